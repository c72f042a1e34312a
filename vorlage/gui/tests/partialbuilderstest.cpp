/*
 * Checks two markup builders by comparing the text they give back, character for character. Some
 * slots call the builder directly; the others fill a QTextDocument and let a MarkupDirector make
 * the calls. Either way the markup gathers in the builder until getResult() hands it over and
 * leaves the builder empty. Each test makes its own builder, so nothing carries over to the next.
 */
#include "bbcodebuilder.h"
#include "markupdirector.h"
#include "mediawikimarkupbuilder.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using Vorlage::MarkupDirector;

namespace
{
// The two builders leave some operations to their users; these supply
// them as doing nothing.
class BBCode : public Vorlage::BBCodeBuilder
{
public:
    void beginBackground(const QBrush &) override { }
    void endBackground() override { }
    void beginFontFamily(const QString &) override { }
    void endFontFamily() override { }
    void insertHorizontalRule(int) override { }
    void endListItem() override { }
    void beginTableHeaderCell(const QString &, int, int) override { }
    void beginTableCell(const QString &, int, int) override { }
    void endTable() override { }
    void endTableRow() override { }
    void endTableHeaderCell() override { }
    void endTableCell() override { }
    void beginHeader(int) override { }
    void endHeader(int) override { }
    void appendRawText(const QString &) override { }
};

class Wiki : public Vorlage::MediaWikiMarkupBuilder
{
public:
    void beginForeground(const QBrush &) override { }
    void endForeground() override { }
    void beginBackground(const QBrush &) override { }
    void endBackground() override { }
    void beginFontFamily(const QString &) override { }
    void endFontFamily() override { }
    void beginFontPointSize(int) override { }
    void endFontPointSize() override { }
    void beginParagraph(Qt::Alignment, qreal, qreal, qreal, qreal) override { }
    void insertHorizontalRule(int) override { }
    void insertImage(const QString &, qreal, qreal) override { }
    void beginSuperscript() override { }
    void endSuperscript() override { }
    void beginSubscript() override { }
    void endSubscript() override { }
    void beginTable(qreal, qreal, const QString &) override { }
    void beginTableRow() override { }
    void beginTableHeaderCell(const QString &, int, int) override { }
    void beginTableCell(const QString &, int, int) override { }
    void endTable() override { }
    void endTableRow() override { }
    void endTableHeaderCell() override { }
    void endTableCell() override { }
    void appendRawText(const QString &) override { }
};

// Fills the document in place and returns the same pointer, so the call can stand as the argument
// of processDocument(); the caller keeps ownership. A new QTextDocument holds one empty block,
// where the cursor starts, so alignment and text land in a single paragraph.
QTextDocument *paragraph(QTextDocument *document, Qt::Alignment alignment, const QString &text)
{
    QTextCursor cursor(document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
    cursor.insertText(text);
    return document;
}
}

// Slots ending in _data are not tests: Qt Test calls them to fill the table for the slot of the
// same name, which then runs once for each row.
class PartialBuildersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bbcodeOperations();
    void bbcodeParagraphs_data();
    void bbcodeParagraphs();
    void bbcodeLists_data();
    void bbcodeLists();
    void wikiOperations();
    void wikiThroughDirector();
    void wikiLists();
};

void PartialBuildersTest::bbcodeOperations()
{
    BBCode b;
    // Text with square brackets goes out whole inside one NOPARSE pair, while the bracket-free
    // "plain" gets no wrapping.
    b.appendLiteralText(QStringLiteral("a [b] c"));
    b.appendLiteralText(QStringLiteral("plain"));
    b.beginStrong();
    b.beginEmph();
    b.beginUnderline();
    b.beginStrikeout();
    b.endStrikeout();
    b.endUnderline();
    b.endEmph();
    b.endStrong();
    b.beginForeground(QColor(0x12, 0x34, 0x56));
    b.endForeground();
    // Only the address gets into the URL tag. The second argument leaves no mark, and neither does
    // the image size below.
    b.beginAnchor(QStringLiteral("http://x/"), QStringLiteral("ignored"));
    b.endAnchor();
    b.beginFontPointSize(9);
    b.endFontPointSize();
    b.insertImage(QStringLiteral("p.png"), 3, 4);
    b.beginSuperscript();
    b.endSuperscript();
    b.beginSubscript();
    b.endSubscript();
    b.addNewline();
    b.beginTable(1, 2, QStringLiteral("50%"));
    b.beginTableRow();
    QCOMPARE(b.getResult(), QStringLiteral("[NOPARSE]a [b] c[/NOPARSE]plain[B][I][U][S][/S][/U][/I][/B]"
                                           "[COLOR=#123456][/COLOR][URL=http://x/][/URL][SIZE=9][/SIZE]"
                                           "[IMG]p.png[/IMG][SUP][/SUP][SUB][/SUB]\n[TABLE]\n[TR]"));
    // The first read emptied the builder. QString() is null but compares equal to an empty string,
    // so either would pass.
    QCOMPARE(b.getResult(), QString());
    QCOMPARE(b.escape(QStringLiteral("]")), QStringLiteral("]"));
}

void PartialBuildersTest::bbcodeParagraphs_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("expected");

    // Centre and right put a line break before the opening tag and the closing tag on a line of
    // its own. The comparison is case-sensitive, so "[Right]" must match as spelled.
    QTest::newRow("centred") << int(Qt::AlignHCenter) << QStringLiteral("\n[CENTER]t\n[/CENTER]\n");
    QTest::newRow("right") << int(Qt::AlignRight) << QStringLiteral("\n[Right]t\n[/Right]\n");
    QTest::newRow("left") << int(Qt::AlignLeft) << QStringLiteral("t\n");
    QTest::newRow("justified") << int(Qt::AlignJustify) << QStringLiteral("t\n");
}

void PartialBuildersTest::bbcodeParagraphs()
{
    QFETCH(int, alignment);
    QFETCH(QString, expected);

    QTextDocument document;
    BBCode b;
    MarkupDirector director(&b);
    director.processDocument(paragraph(&document, Qt::Alignment(alignment), QStringLiteral("t")));
    QCOMPARE(b.getResult(), expected);
}

void PartialBuildersTest::bbcodeLists_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");

    // Here beginList() gives "[LIST=1]" and a line break, beginListItem() gives "[*] " and
    // endList() gives "[/LIST]" and a line break. The alpha rows differ in the case of the letter
    // alone; square has no value after LIST.
    QTest::newRow("decimal") << int(QTextListFormat::ListDecimal) << QStringLiteral("[LIST=1]\n[*] [/LIST]\n");
    QTest::newRow("upper alpha") << int(QTextListFormat::ListUpperAlpha) << QStringLiteral("[LIST=A]\n[*] [/LIST]\n");
    QTest::newRow("lower alpha") << int(QTextListFormat::ListLowerAlpha) << QStringLiteral("[LIST=a]\n[*] [/LIST]\n");
    QTest::newRow("square") << int(QTextListFormat::ListSquare) << QStringLiteral("[LIST]\n[*] [/LIST]\n");
    QTest::newRow("roman") << int(QTextListFormat::ListLowerRoman) << QStringLiteral("[*] [/LIST]\n");
}

void PartialBuildersTest::bbcodeLists()
{
    QFETCH(int, style);
    QFETCH(QString, expected);

    BBCode b;
    b.beginList(QTextListFormat::Style(style));
    b.beginListItem();
    b.endList();
    QCOMPARE(b.getResult(), expected);
}

void PartialBuildersTest::wikiOperations()
{
    Wiki w;
    // Level 2 puts two equals signs on each side and ends the line. Level 7 adds neither marks nor
    // a break, so "seven" runs into the next text.
    w.beginHeader(2);
    w.appendLiteralText(QStringLiteral("Title"));
    w.endHeader(2);
    w.beginHeader(7);
    w.appendLiteralText(QStringLiteral("seven"));
    w.endHeader(7);
    w.appendLiteralText(QStringLiteral("a < b"));
    w.beginUnderline();
    w.endUnderline();
    w.beginStrikeout();
    w.endStrikeout();
    w.beginAnchor(QStringLiteral("http://x/"), QStringLiteral("name"));
    w.appendLiteralText(QStringLiteral("x"));
    w.endAnchor();
    w.addNewline();
    w.endList(); // none open: only the line break
    w.beginListItem(); // none open: nothing
    QCOMPARE(w.getResult(), QStringLiteral("== Title ==\nseven<nowiki>a < b</nowiki><u></u><s></s>[http://x/ x]\n\n"));
    QCOMPARE(w.getResult(), QString());
}

void PartialBuildersTest::wikiThroughDirector()
{
    QTextDocument document;
    QTextCharFormat format;
    // Weight 75 comes out as strong and combines with italic: three apostrophes for bold and two
    // for italic make the five on each side of "both".
    format.setFontWeight(75);
    format.setFontItalic(true);
    QTextCursor(&document).insertText(QStringLiteral("both"), format);

    Wiki w;
    MarkupDirector director(&w);
    director.processDocument(&document);
    QCOMPARE(w.getResult(), QStringLiteral("'''''both'''''\n"));
}

void PartialBuildersTest::wikiLists()
{
    Wiki w;
    // Three line breaks follow "nested": one from endListItem() and one from each endList(), which
    // closes the inner list first. The upper roman list adds no mark and no leading break, so
    // "roman" comes directly after them.
    w.beginList(QTextListFormat::ListDecimal);
    w.beginListItem();
    w.appendLiteralText(QStringLiteral("one"));
    w.endListItem();
    w.beginList(QTextListFormat::ListDisc);
    w.beginListItem();
    w.appendLiteralText(QStringLiteral("nested"));
    w.endListItem();
    w.endList();
    w.endList();
    w.beginList(QTextListFormat::ListUpperRoman);
    w.beginListItem();
    w.appendLiteralText(QStringLiteral("roman"));
    w.endListItem();
    w.endList();
    QCOMPARE(w.getResult(), QStringLiteral("\n# one\n\n* nested\n\n\nroman\n\n"));
}

QTEST_MAIN(PartialBuildersTest)
#include "partialbuilderstest.moc"
