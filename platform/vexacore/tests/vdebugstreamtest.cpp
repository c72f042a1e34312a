// Debug streams by level and area, as a test sees them through Qt's
// message handler.

#include "messagecapture.h"
#include "vdebug.h"

#include <QtTest>

// Each test creates its MessageCapture before streaming, as a message sent earlier would not be in
// it.
class VDebugStreamTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levels_data();
    void levels();
    void debugOffByDefault();
};

void VDebugStreamTest::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("category");

    QTest::newRow("warning, default area") << int(QtWarningMsg) << 0 << QStringLiteral("vexa.area.0");
    QTest::newRow("error, default area") << int(QtCriticalMsg) << 0 << QStringLiteral("vexa.area.0");
    QTest::newRow("warning, 300106") << int(QtWarningMsg) << 300106 << QStringLiteral("vexa.area.300106");
    QTest::newRow("error, 300106") << int(QtCriticalMsg) << 300106 << QStringLiteral("vexa.area.300106");
    // Qt ends the process after a message of type QtFatalMsg, so this row can finish only because
    // the stream sends the message on as QtCriticalMsg.
    QTest::newRow("fatal comes out as an error") << int(QtFatalMsg) << 7 << QStringLiteral("vexa.area.7");
}

void VDebugStreamTest::levels()
{
    QFETCH(int, level);
    QFETCH(int, area);
    QFETCH(QString, category);

    VexaTest::MessageCapture capture;
    vDebugStream(QtMsgType(level), area) << "Could not parse:" << QStringLiteral("x y");
    const QtMsgType expected = level == QtFatalMsg ? QtCriticalMsg : QtMsgType(level);
    const QList<VexaTest::MessageCapture::Message> got = capture.messages();
    // The count comes first because first() needs a list that is not empty; it also catches a
    // message sent twice.
    QCOMPARE(got.size(), 1);
    QCOMPARE(int(got.first().type), int(expected));
    QCOMPARE(got.first().category, category);
    // QDebug puts a space between items and quotes a QString but not a plain literal, hence quotes
    // round x y alone.
    QCOMPARE(got.first().text, QStringLiteral("Could not parse: \"x y\""));
}

void VDebugStreamTest::debugOffByDefault()
{
    VexaTest::MessageCapture capture;
    vDebugStream(QtDebugMsg, 300106) << "hidden";
    vDebugStream(QtWarningMsg, 300106) << "shown";
    // Without a category argument this covers debug messages of any area, while the next check
    // names the area it expects.
    QCOMPARE(capture.texts(QtDebugMsg), QStringList());
    QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.300106")), QStringList{QStringLiteral("shown")});
}

QTEST_GUILESS_MAIN(VDebugStreamTest)
#include "vdebugstreamtest.moc"
