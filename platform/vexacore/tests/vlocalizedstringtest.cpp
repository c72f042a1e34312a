#include "vlocalizedstring.h"

#include <QtTest>

class VLocalizedStringTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void substitution_data();
    void substitution();
    void plurals_data();
    void plurals();
    void argumentsAreNotSubstitutedAgain();
};

void VLocalizedStringTest::substitution_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no arguments") << i18n("Plain text") << QStringLiteral("Plain text");
    QTest::newRow("string") << i18n("Open %1", QStringLiteral("a.txt")) << QStringLiteral("Open a.txt");
    QTest::newRow("order") << i18n("%2 then %1", 1, 2) << QStringLiteral("2 then 1");
    QTest::newRow("missing argument stays") << i18n("%1 and %2", 7) << QStringLiteral("7 and %2");
    QTest::newRow("context") << i18nc("menu", "&File") << QStringLiteral("&File");
    QTest::newRow("double") << i18n("%1 m", 2.5) << QStringLiteral("2.5 m");
    QTest::newRow("char") << i18n("[%1]", QChar(QLatin1Char('x'))) << QStringLiteral("[x]");
    QTest::newRow("percent kept") << i18n("100% of %1", 3) << QStringLiteral("100% of 3");
    QTest::newRow("ten arguments") << i18n("%10%1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10) << QStringLiteral("101");
    QTest::newRow("ki18n subs") << ki18n("%1-%2").subs(QStringLiteral("a")).subs(5).toString() << QStringLiteral("a-5");
    QTest::newRow("field width") << ki18n("<%1>").subs(5, 3).toString() << QStringLiteral("<  5>");
}

void VLocalizedStringTest::substitution()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

void VLocalizedStringTest::plurals_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0 << QStringLiteral("0 files in x");
    QTest::newRow("one") << 1 << QStringLiteral("1 file in x");
    QTest::newRow("many") << 5 << QStringLiteral("5 files in x");
}

void VLocalizedStringTest::plurals()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(i18np("%1 file in %2", "%1 files in %2", n, QStringLiteral("x")), expected);
    QCOMPARE(i18ncp("ctx", "%1 file in %2", "%1 files in %2", n, QStringLiteral("x")), expected);
}

void VLocalizedStringTest::argumentsAreNotSubstitutedAgain()
{
    QCOMPARE(i18n("%1 %2", QStringLiteral("%2"), QStringLiteral("b")), QStringLiteral("%2 b"));
}

QTEST_GUILESS_MAIN(VLocalizedStringTest)
#include "vlocalizedstringtest.moc"
