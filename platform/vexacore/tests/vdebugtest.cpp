/*
 * Checks that numbered debug areas become logging categories which filter rules can switch on and
 * off. A message handler puts whatever Qt lets through into one global list, and the tests read
 * that list after streaming. Handler and rules belong to the whole process, so init() and
 * cleanup() set and reset them around every test row.
 */
#include "vdebug.h"

#include <QLoggingCategory>
#include <QtTest>

namespace
{
struct Captured {
    QtMsgType type;
    QString category;
    QString text;
};
QList<Captured> captured;

// Stores every message whatever its category, so a stray message from elsewhere would upset the
// size checks too.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    captured.append({type, QString::fromLatin1(context.category), text});
}
}

class VDebugTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void streams_data();
    void streams();
    void sameAreaSameCategory();
    void namedArea();
};

void VDebugTest::init()
{
    // The list outlives a row; without this the size checks would count messages from earlier
    // rows.
    captured.clear();
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(capture);
}

void VDebugTest::cleanup()
{
    // A null handler brings back Qt's default one.
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

void VDebugTest::streams_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("shown");

    QTest::newRow("debug is off by default") << QString() << false << 13020 << false;
    QTest::newRow("warning is on by default") << QString() << true << 13020 << true;
    QTest::newRow("debug switched on for its area")
        << QStringLiteral("vexa.area.13020.debug=true") << false << 13020 << true;
    QTest::newRow("other area stays off") << QStringLiteral("vexa.area.13020.debug=true") << false << 13000 << false;
    // No rule names area 4700, so it is shown only if the wildcard reaches it.
    QTest::newRow("all areas on") << QStringLiteral("vexa.area.*.debug=true") << false << 4700 << true;
    QTest::newRow("warning switched off") << QStringLiteral("vexa.area.181.warning=false") << true << 181 << false;
    QTest::newRow("area 0") << QStringLiteral("vexa.area.0.debug=true") << false << 0 << true;
}

void VDebugTest::streams()
{
    QFETCH(QString, rules);
    QFETCH(bool, warning);
    QFETCH(int, area);
    QFETCH(bool, shown);
    // Area 13020 may already have its category from an earlier row. Qt applies new rules to
    // existing categories as well, so the rows do not depend on their order.
    QLoggingCategory::setFilterRules(rules);
    if (warning)
        vWarning(area) << "text" << 42;
    else
        vDebug(area) << "text" << 42;
    QCOMPARE(captured.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(captured.first().type, warning ? QtWarningMsg : QtDebugMsg);
        QCOMPARE(captured.first().category, QStringLiteral("vexa.area.%1").arg(area));
        QCOMPARE(captured.first().text, QStringLiteral("text 42"));
    }
}

void VDebugTest::sameAreaSameCategory()
{
    // Compares addresses: repeated calls must return the same category object, not just one with
    // an equal name.
    QCOMPARE(&vDebugArea(13033), &vDebugArea(13033));
    QVERIFY(&vDebugArea(13033) != &vDebugArea(13030));
    QCOMPARE(QByteArray(vDebugArea(13033).categoryName()), QByteArray("vexa.area.13033"));
    vDebug() << "default area";
    // The message may be evaluated even when the check passes, so first() is reached only with a
    // non-empty list.
    QVERIFY2(captured.isEmpty(), qPrintable(captured.isEmpty() ? QString() : captured.first().text));
}

void VDebugTest::namedArea()
{
    // The category comes from the name in lower case, with each run of other characters turned
    // into one hyphen and none left at the end: " (" becomes "-" and the closing ")" disappears.
    const int area = vDebugAreaNumber(QStringLiteral("Zazod (On-The-Fly Spellcheck)"));
    QCOMPARE(vDebugAreaNumber(QStringLiteral("Zazod (On-The-Fly Spellcheck)")), area);
    QVERIFY2(vDebugAreaNumber(QStringLiteral("Another Area")) != area, qPrintable(QString::number(area)));
    // Keeps named areas clear of the fixed numbers used in these tests, the highest of which is
    // 13033.
    QVERIFY2(area > 13999, qPrintable(QString::number(area)));
    QCOMPARE(QByteArray(vDebugArea(area).categoryName()), QByteArray("vexa.area.zazod-on-the-fly-spellcheck"));
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.zazod-on-the-fly-spellcheck.debug=true"));
    vDebug(area) << "created";
    vDebug(13000) << "not this one";
    QCOMPARE(captured.size(), 1);
    QCOMPARE(captured.first().text, QStringLiteral("created"));
}

QTEST_GUILESS_MAIN(VDebugTest)
#include "vdebugtest.moc"
