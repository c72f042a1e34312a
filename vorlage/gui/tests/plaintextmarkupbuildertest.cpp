/*
 * Checks the plain text builder in three ways: through a MarkupDirector walking a document, by
 * direct calls, and by comparing its list markers with numbers worked out separately here. The
 * tests lean on getResult() clearing the text and the references but not the state of open lists,
 * which lets them read one marker at a time from a list that is still running.
 */
#include "markupdirector.h"
#include "plaintextmarkupbuilder.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using Vorlage::MarkupDirector;
using Vorlage::PlainTextMarkupBuilder;

namespace
{
// Independent forms of the two numbering schemes, for the cross-checks.
QString letters(int n) // n >= 1: a .. z, aa .. zz, aaa ..
{
    QString s;
    while (n > 0) {
        // There is no digit for zero, so n is lowered before each digit is taken. For 27, 26 % 26
        // gives "a" and leaves 1, which gives another "a": "aa". Without the step, 26 would come
        // out as "ba", not "z".
        --n;
        s.prepend(QLatin1Char(char('a' + n % 26)));
        n /= 26;
    }
    return s;
}

QString roman(int n)
{
    // Works greedily, so the rows must stay in falling order with the subtractive pairs among
    // them: 14 takes "x", then "iv" before "i" is reached. There is no upper limit; 4999 gives
    // "mmmmcmxcix".
    const struct {
        int value;
        const char *symbol;
    } table[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                 {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString s;
    for (const auto &row : table) {
        while (n >= row.value) {
            s += QLatin1String(row.symbol);
            n -= row.value;
        }
    }
    return s;
}

// The marker of the last item of a list of the given style and length.
QString lastItemMarker(QTextListFormat::Style style, int items)
{
    PlainTextMarkupBuilder builder;
    builder.beginList(style);
    for (int i = 1; i < items; ++i) {
        builder.beginListItem();
        builder.endListItem();
    }
    // Throws away the earlier items so that the result holds the last marker alone. The count goes
    // on: for 12 items, eleven are dropped here and the next begins as "12.". With one item the
    // loop does not run.
    builder.getResult();
    builder.beginListItem();
    return builder.getResult();
}
}

class PlainTextMarkupBuilderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void throughDirector();
    void references();
    void listMarkers_data();
    void listMarkers();
    void numberingAgainstIndependentForms();
    void nestedListsAndOtherOperations();
};

void PlainTextMarkupBuilderTest::throughDirector()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontWeight(75);
    cursor.insertText(QStringLiteral("b"), format);
    // Starts from a fresh format; otherwise the weight would carry over and "i" would be bold too.
    format = QTextCharFormat();
    format.setFontItalic(true);
    cursor.insertText(QStringLiteral("i"), format);

    PlainTextMarkupBuilder builder;
    MarkupDirector director(&builder);
    director.processDocument(&document);
    QCOMPARE(builder.getResult(), QStringLiteral("*b*/i/\n"));
    QCOMPARE(builder.getResult(), QString());
}

void PlainTextMarkupBuilderTest::references()
{
    PlainTextMarkupBuilder builder;
    // Both anchors share number 1, as their address is the same, and the image takes 2 from the
    // same numbering. The number follows the text, at the end of the anchor. An anchor with no
    // address gets no number, so "!" stands bare.
    builder.appendLiteralText(QStringLiteral("see "));
    builder.beginAnchor(QStringLiteral("http://a/"), QStringLiteral("name"));
    builder.appendLiteralText(QStringLiteral("this"));
    builder.endAnchor();
    builder.beginAnchor(QStringLiteral("http://a/"));
    builder.appendLiteralText(QStringLiteral("that"));
    builder.endAnchor();
    builder.insertImage(QStringLiteral("pic.png"), 10, 10);
    builder.beginAnchor(QString(), QStringLiteral("only a name"));
    builder.appendLiteralText(QStringLiteral("!"));
    builder.endAnchor();
    // A known address returns its old number instead of a new 3. This has to come before
    // getResult(), which restarts the numbering.
    QCOMPARE(builder.addReference(QStringLiteral("pic.png")), 2);
    QCOMPARE(builder.getResult(), QStringLiteral("see this[1]that[1][2]!\n--------\n[1] http://a/\n[2] pic.png\n"));

    // Numbering starts afresh; no references, no separator.
    builder.insertImage(QStringLiteral("other.png"), 0, 0);
    QCOMPARE(builder.getResult(), QStringLiteral("[1]\n--------\n[1] other.png\n"));
    builder.appendLiteralText(QStringLiteral("plain"));
    QCOMPARE(builder.getResult(), QStringLiteral("plain"));
}

void PlainTextMarkupBuilderTest::listMarkers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("marker");

    // One level of list indents by four spaces. Bullets add a space, the sign and two spaces;
    // numbered styles add a space, the number, a full stop and a space. An undefined style leaves
    // the indent alone.
    QTest::newRow("disc") << int(QTextListFormat::ListDisc) << 1 << QStringLiteral("     *  ");
    QTest::newRow("circle") << int(QTextListFormat::ListCircle) << 1 << QStringLiteral("     o  ");
    QTest::newRow("square") << int(QTextListFormat::ListSquare) << 1 << QStringLiteral("     -  ");
    QTest::newRow("decimal 12") << int(QTextListFormat::ListDecimal) << 12 << QStringLiteral("     12. ");
    QTest::newRow("27th lower alpha") << int(QTextListFormat::ListLowerAlpha) << 27 << QStringLiteral("     aa. ");
    QTest::newRow("2nd upper alpha") << int(QTextListFormat::ListUpperAlpha) << 2 << QStringLiteral("     B. ");
    QTest::newRow("4th upper roman") << int(QTextListFormat::ListUpperRoman) << 4 << QStringLiteral("     IV. ");
    QTest::newRow("14th lower roman") << int(QTextListFormat::ListLowerRoman) << 14 << QStringLiteral("     xiv. ");
    // Roman markers end at 4999; from the next item on a question mark stands in.
    QTest::newRow("5000th roman") << int(QTextListFormat::ListLowerRoman) << 5000 << QStringLiteral("     ?. ");
    QTest::newRow("unknown style") << int(QTextListFormat::ListStyleUndefined) << 1 << QStringLiteral("    ");
}

void PlainTextMarkupBuilderTest::listMarkers()
{
    QFETCH(int, style);
    QFETCH(int, item);
    QFETCH(QString, marker);
    QCOMPARE(lastItemMarker(QTextListFormat::Style(style), item), marker);
}

// Letters through the first three digits (zzz is 18278), roman numerals
// through 4999, as the list markers show them.
void PlainTextMarkupBuilderTest::numberingAgainstIndependentForms()
{
    PlainTextMarkupBuilder alpha;
    PlainTextMarkupBuilder romans;
    alpha.beginList(QTextListFormat::ListLowerAlpha);
    romans.beginList(QTextListFormat::ListLowerRoman);
    for (int n = 1; n <= 18278; ++n) {
        alpha.beginListItem();
        const QString marker = alpha.getResult();
        QCOMPARE(marker, QStringLiteral("     %1. ").arg(letters(n)));
        alpha.endListItem();
        // Drops what endListItem() wrote, or it would stand in front of the next marker and break
        // the comparison.
        alpha.getResult();
        if (n < 5000) {
            romans.beginListItem();
            QCOMPARE(romans.getResult(), QStringLiteral("     %1. ").arg(roman(n)));
            romans.endListItem();
            romans.getResult();
        }
    }
}

void PlainTextMarkupBuilderTest::nestedListsAndOtherOperations()
{
    PlainTextMarkupBuilder builder;
    builder.beginList(QTextListFormat::ListDecimal);
    builder.beginListItem();
    builder.appendLiteralText(QStringLiteral("outer"));
    builder.endListItem();
    builder.beginList(QTextListFormat::ListDisc);
    builder.beginListItem();
    builder.appendLiteralText(QStringLiteral("inner"));
    builder.endListItem();
    builder.endList();
    // The outer list kept its own count while the inner one was open, so this item is 2.
    builder.beginListItem();
    builder.appendLiteralText(QStringLiteral("outer again"));
    builder.endListItem();
    builder.endList();
    builder.endList(); // none open
    builder.insertHorizontalRule(300);
    builder.beginSuperscript();
    builder.appendRawText(QStringLiteral("2"));
    builder.endSuperscript();
    builder.beginSubscript();
    builder.appendRawText(QStringLiteral("i"));
    builder.endSubscript();
    // Underline and strikeout give "_" and "-" around "cell". The colour, table and header calls
    // between them write nothing; any output from them would show inside those signs.
    builder.beginUnderline();
    builder.beginStrikeout();
    builder.beginForeground(QColor(Qt::red));
    builder.beginTable(1, 1, QStringLiteral("50%"));
    builder.beginTableCell(QString(), 1, 1);
    builder.appendLiteralText(QStringLiteral("cell"));
    builder.endTableCell();
    builder.endTable();
    builder.beginHeader(1);
    builder.endStrikeout();
    builder.endUnderline();
    QCOMPARE(builder.getResult(), QStringLiteral("     1. outer\n"
                                                 "         *  inner\n"
                                                 "     2. outer again\n"
                                                 "--------------------\n"
                                                 "^{2}_{i}_-cell-_"));
}

QTEST_MAIN(PlainTextMarkupBuilderTest)
#include "plaintextmarkupbuildertest.moc"
