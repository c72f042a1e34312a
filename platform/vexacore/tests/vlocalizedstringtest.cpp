/*
 * Checks how message texts become final strings: filling placeholders, choosing the plural form,
 * writing counts in the locale's format and leaving texts without arguments alone. Where a row
 * holds a finished result, the conversion ran while the data was being built and the test body
 * just compares. The plural and count tests carry the number instead, so that one row can go
 * through several calls that must agree. Expected texts are the English sources, so the tests rely
 * on no translation being in effect.
 */
#include "vlocalizedstring.h"

#include <vglobal.h>
#include <vlocale.h>

#include <QtTest>

#include <climits>

class VLocalizedStringTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void substitution_data();
    void substitution();
    void plurals_data();
    void plurals();
    void countsInTheLocalesFormat_data();
    void countsInTheLocalesFormat();
    void argumentsAreNotSubstitutedAgain();
    void withoutArguments_data();
    void withoutArguments();
    void pluralNumberOnly_data();
    void pluralNumberOnly();
};

void VLocalizedStringTest::substitution_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no arguments") << i18n("Plain text") << QStringLiteral("Plain text");
    QTest::newRow("string") << i18n("Open %1", QStringLiteral("a.txt")) << QStringLiteral("Open a.txt");
    // The digit picks the argument, not the position in the text, so a translation may reorder
    // them.
    QTest::newRow("order") << i18n("%2 then %1", 1, 2) << QStringLiteral("2 then 1");
    // A placeholder without an argument stays visible in the text and is not replaced by nothing.
    QTest::newRow("missing argument stays") << i18n("%1 and %2", 7) << QStringLiteral("7 and %2");
    QTest::newRow("context") << i18nc("menu", "&File") << QStringLiteral("&File");
    QTest::newRow("double") << i18n("%1 m", 2.5) << QStringLiteral("2.5 m");
    QTest::newRow("char") << i18n("[%1]", QChar(QLatin1Char('x'))) << QStringLiteral("[x]");
    // A percent sign with no digit after it is ordinary text.
    QTest::newRow("percent kept") << i18n("100% of %1", 3) << QStringLiteral("100% of 3");
    QTest::newRow("ten arguments") << i18n("%10%1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10) << QStringLiteral("101");
    QTest::newRow("ki18n subs") << ki18n("%1-%2").subs(QStringLiteral("a")).subs(5).toString() << QStringLiteral("a-5");
    // The second argument is a minimum width: 5 is padded on the left with two blanks to fill
    // three places.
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
    // Zero takes the plural form; the singular is for exactly 1.
    QTest::newRow("zero") << 0 << QStringLiteral("0 files in x");
    QTest::newRow("one") << 1 << QStringLiteral("1 file in x");
    QTest::newRow("many") << 5 << QStringLiteral("5 files in x");
}

void VLocalizedStringTest::plurals()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    // The number that picks the form also fills %1, so the further argument is %2.
    QCOMPARE(i18np("%1 file in %2", "%1 files in %2", n, QStringLiteral("x")), expected);
    QCOMPARE(i18ncp("ctx", "%1 file in %2", "%1 files in %2", n, QStringLiteral("x")), expected);
}

void VLocalizedStringTest::countsInTheLocalesFormat_data()
{
    QTest::addColumn<qlonglong>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << qlonglong(1) << QStringLiteral("Replace cancelled: 1 replacement made");
    QTest::newRow("thousands") << qlonglong(240959) << QStringLiteral("Replace cancelled: 240,959 replacements made");
    // The value does not fit into 32 bits; cut down to them it would read 705,032,704.
    QTest::newRow("past 32 bits") << qlonglong(5000000000LL)
                                  << QStringLiteral("Replace cancelled: 5,000,000,000 replacements made");
}

// A count reads as the status bar's figures do, and still picks the form.
void VLocalizedStringTest::countsInTheLocalesFormat()
{
    QFETCH(qlonglong, n);
    QFETCH(QString, expected);
    // The singular has no placeholder, so for 1 the count chooses the form without appearing as an
    // argument.
    QCOMPARE(
        ki18ncp("short translation", "Replace cancelled: 1 replacement made", "Replace cancelled: %1 replacements made")
            .subsCount(n)
            .toString(),
        expected);
    // The values in the table are small enough for a double to hold exactly, so the conversion
    // cannot change a digit.
    QCOMPARE(ki18n("%1").subsCount(n).toString(), VGlobal::locale()->formatNumber(double(n), 0));
}

void VLocalizedStringTest::argumentsAreNotSubstitutedAgain()
{
    // All placeholders must be filled in one pass. Replacing them one after the other would first
    // give "%2 %2" and then "b b".
    QCOMPARE(i18n("%1 %2", QStringLiteral("%2"), QStringLiteral("b")), QStringLiteral("%2 b"));
}

// A text given no arguments comes out as written, placeholders and all.
void VLocalizedStringTest::withoutArguments_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");

    QTest::newRow("placeholder alone") << i18n("%1") << QStringLiteral("%1");
    QTest::newRow("two placeholders") << i18n("%1 of %2") << QStringLiteral("%1 of %2");
    QTest::newRow("not placeholders") << i18n("100% %0 %") << QStringLiteral("100% %0 %");
    QTest::newRow("three digits") << i18n("%100") << QStringLiteral("%100");
    QTest::newRow("context") << i18nc("@action", "Go to %1") << QStringLiteral("Go to %1");
    // With no number to decide, the singular text is used and its placeholder stays.
    QTest::newRow("plural without its number") << i18np("%1 file", "%1 files") << QStringLiteral("%1 file");
    QTest::newRow("plural in a context without its number")
        << i18ncp("@info", "%1 file", "%1 files") << QStringLiteral("%1 file");
    QTest::newRow("made first") << vi18n("%1 and %2").toString() << QStringLiteral("%1 and %2");
    QTest::newRow("made first, context") << ki18nc("@info", "%2").toString() << QStringLiteral("%2");
    // The source bytes are UTF-8: c3 bc is U+00FC and c3 9f is U+00DF. Reading them as Latin-1
    // would give four characters instead of two.
    QTest::newRow("UTF-8") << i18n("Gr\xc3\xbc\xc3\x9f %1") << QStringLiteral("Gr\u00fc\u00df %1");
    QTest::newRow("empty") << i18n("") << QStringLiteral("");
    QTest::newRow("empty, context") << i18nc("@info", "") << QStringLiteral("");
    // A null pointer is accepted and gives an empty text.
    QTest::newRow("no text") << i18n(nullptr) << QStringLiteral("");
}

void VLocalizedStringTest::withoutArguments()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
    // QCOMPARE treats a null and an empty QString as equal, so the rows with empty results need
    // this separate check.
    QVERIFY(!result.isNull());
}

// A plural text whose only argument is its number: the form and the number
// as substituting the number into the text made first gives them.
void VLocalizedStringTest::pluralNumberOnly_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one") << 1 << QStringLiteral("One file (1)");
    QTest::newRow("zero") << 0 << QStringLiteral("0 files (0)");
    QTest::newRow("two") << 2 << QStringLiteral("2 files (2)");
    QTest::newRow("negative") << -3 << QStringLiteral("-3 files (-3)");
    // The sign counts: -1 is not 1, so it takes the plural.
    QTest::newRow("minus one") << -1 << QStringLiteral("-1 files (-1)");
    // A plain number is written without group separators here, unlike one passed through
    // subsCount.
    QTest::newRow("large") << 1000000 << QStringLiteral("1000000 files (1000000)");
    // INT_MIN has no positive counterpart in an int, so writing it by negating first would
    // overflow.
    QTest::newRow("smallest") << INT_MIN << QStringLiteral("-2147483648 files (-2147483648)");
}

void VLocalizedStringTest::pluralNumberOnly()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    // %1 occurs twice in the plural text, and both places must be filled.
    QCOMPARE(i18np("One file (%1)", "%1 files (%1)", n), expected);
    QCOMPARE(i18ncp("@info", "One file (%1)", "%1 files (%1)", n), expected);
    QCOMPARE(ki18np("One file (%1)", "%1 files (%1)").subs(n).toString(), expected);
    // The number is the sole argument, so %2 stays as written: 1 gives "%2" and 5 gives "5 %2".
    QCOMPARE(i18np("%2", "%1 %2", n), n == 1 ? QStringLiteral("%2") : QString::number(n) + QStringLiteral(" %2"));
}

QTEST_GUILESS_MAIN(VLocalizedStringTest)
#include "vlocalizedstringtest.moc"
