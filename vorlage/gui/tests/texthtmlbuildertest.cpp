/*
 * Checks the HTML builder in two ways: by calling it directly, and by letting a MarkupDirector
 * drive it over a QTextDocument. Table rows pair a function with the exact HTML it must yield, so
 * a changed blank or line break fails just as a changed tag does. The round trip instead reads the
 * HTML back with QTextDocument::setHtml() and compares text and character formats. The last two
 * tests look at paragraph borders and at what the builder keeps once its result has been taken.
 */
#include "markupdirector.h"
#include "texthtmlbuilder.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextList>

using Vorlage::MarkupDirector;
using Vorlage::TextHTMLBuilder;

// Plain function pointers, so that captureless lambdas and named functions both fit in a table
// row. The rows convert each lambda explicitly, because a lambda has a type of its own that would
// not match the column's.
typedef void (*DocumentMaker)(QTextDocument *);
typedef void (*Calls)(TextHTMLBuilder &);
// addColumn() and QFETCH pass values through Qt's meta-type system, which has to know both pointer
// types.
Q_DECLARE_METATYPE(DocumentMaker)
Q_DECLARE_METATYPE(Calls)

namespace
{
// A fresh builder for each document keeps the text and the open lists of one conversion out of the
// next.
QString toHtml(QTextDocument *document)
{
    TextHTMLBuilder builder;
    MarkupDirector director(&builder);
    director.processDocument(document);
    return builder.getResult();
}

// summary() compares the weight with the same 75, so the two numbers have to change together.
QTextCharFormat bold()
{
    QTextCharFormat format;
    format.setFontWeight(75);
    return format;
}

// Gives each inline format a run of its own, then adds a plain paragraph and a numbered list of
// two items.
void mixedFormats(QTextDocument *d)
{
    QTextCursor cursor(d);
    cursor.insertText(QStringLiteral("plain "));
    cursor.insertText(QStringLiteral("bold "), bold());
    QTextCharFormat format;
    format.setFontItalic(true);
    cursor.insertText(QStringLiteral("italic "), format);
    // The format still holds italic here, so this run is italic and bold at once.
    format.setFontWeight(75);
    cursor.insertText(QStringLiteral("both "), format);
    // Starting again from an empty format drops italic and bold. Otherwise the later runs would
    // carry the earlier properties along.
    format = QTextCharFormat();
    format.setFontUnderline(true);
    cursor.insertText(QStringLiteral("under "), format);
    format = QTextCharFormat();
    format.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("struck "), format);
    format = QTextCharFormat();
    format.setForeground(QColor(0xc0, 0x10, 0x20));
    cursor.insertText(QStringLiteral("red "), format);
    format = QTextCharFormat();
    format.setAnchor(true);
    // The ampersand and the quotes have to be escaped in the attribute and must come back
    // unchanged when the HTML is read.
    format.setAnchorHref(QStringLiteral("http://example.org/?a=1&b=\"2\""));
    cursor.insertText(QStringLiteral("link"), format);
    // The explicit empty format ends the link; without it the cursor would go on inserting with
    // the link's format. The text looks like a tag to show that literal characters survive.
    cursor.insertText(QStringLiteral(" <tag> & more"), QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("second paragraph"));
    cursor.insertBlock();
    // createList() turns the current, still empty block into the first item.
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("one"));
    // A block inserted without a format takes over the format of the block before it, list
    // included, so "two" becomes the second item.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two "));
    cursor.insertText(QStringLiteral("bold item"), bold());
}

// Lets bold run right up to the end of a block whose last character is an image, so that the
// closing of the inline element and of the paragraph fall together.
void boldThenImage(QTextDocument *d)
{
    QTextCursor cursor(d);
    cursor.insertText(QStringLiteral("x"), bold());
    QTextImageFormat image;
    image.setName(QStringLiteral("i.png"));
    // Without this weight bold would end before the image and not at the block's end.
    image.setFontWeight(75);
    cursor.insertImage(image);
    // The explicit empty formats keep the second block from starting out bold.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("plain after"), QTextCharFormat());
}

// The part of a character format that the round trip has to preserve. Other properties may differ
// between the two documents without failing the test.
struct CharFormatSummary {
    bool bold, italic, underline, strikeOut;
    QString href;
    QString colour;
};

CharFormatSummary summary(const QTextCharFormat &format)
{
    CharFormatSummary s;
    s.bold = format.fontWeight() == 75;
    s.italic = format.fontItalic();
    s.strikeOut = format.fontStrikeOut();
    s.href = format.anchorHref();
    // A link gets the link style when read back: its underline and colour
    // say nothing about what was written.
    s.underline = s.href.isEmpty() && format.fontUnderline();
    // hasProperty() tells a missing colour from black, since the default brush is black too and
    // would give "#000000". A colour that is set is compared by name: (0xc0, 0x10, 0x20) becomes
    // "#c01020".
    s.colour = s.href.isEmpty() && format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name()
                                                                                    : QString();
    return s;
}
}

// QTest runs the private slots. A slot ending in _data fills the table for the slot of the same
// name, which then runs once per row; the last two slots have no table and run once.
class TextHTMLBuilderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operations_data();
    void operations();
    void documents_data();
    void documents();
    void roundTrip_data();
    void roundTrip();
    void noInlineElementCrossesAParagraph();
    void resultStartsAfresh();
};

void TextHTMLBuilderTest::operations_data()
{
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<QString>("expected");

    // The blank before ">" is part of the align attribute as the builder writes it, whether or not
    // a style follows.
    QTest::newRow("right aligned, no margins") << Calls([](TextHTMLBuilder &b) { b.beginParagraph(Qt::AlignRight); })
                                               << QStringLiteral("<p align=\"right\" >");
    QTest::newRow("left aligned") << Calls([](TextHTMLBuilder &b) { b.beginParagraph(Qt::AlignLeft); })
                                  << QStringLiteral("<p>");
    // The align part ends with a blank and the style part starts with one, hence the two blanks
    // between them. The bottom margin is 0 and is left out.
    QTest::newRow("centred with margins")
        << Calls([](TextHTMLBuilder &b) { b.beginParagraph(Qt::AlignCenter, 1.5, 0, 3, 4); })
        << QStringLiteral("<p align=\"center\"  style=\"margin-top:1.5;margin-left:3;margin-right:4;\">");
    QTest::newRow("justified") << Calls([](TextHTMLBuilder &b) { b.beginParagraph(Qt::AlignJustify, 0, 2); })
                               << QStringLiteral("<p align=\"justify\"  style=\"margin-bottom:2;\">");
    QTest::newRow("table") << Calls([](TextHTMLBuilder &b) {
        b.beginTable(2, 3.5, QStringLiteral("50%"));
    }) << QStringLiteral("<table cellpadding=\"2\" cellspacing=\"3.5\" width=\"50%\" border=\"1\">");
    // An empty width is still written, as an empty attribute.
    QTest::newRow("header cell") << Calls([](TextHTMLBuilder &b) { b.beginTableHeaderCell(QString(), 3, 1); })
                                 << QStringLiteral("<th width=\"\" colspan=\"3\" rowspan=\"1\">");
    QTest::newRow("body cell") << Calls([](TextHTMLBuilder &b) { b.beginTableCell(QStringLiteral("40"), 1, 2); })
                               << QStringLiteral("<td width=\"40\" colspan=\"1\" rowspan=\"2\">");
    QTest::newRow("rule") << Calls([](TextHTMLBuilder &b) { b.insertHorizontalRule(-1); })
                          << QStringLiteral("<hr />\n");
    QTest::newRow("rule with width") << Calls([](TextHTMLBuilder &b) { b.insertHorizontalRule(30); })
                                     << QStringLiteral("<hr width=\"30\" />\n");
    QTest::newRow("image without size") << Calls([](TextHTMLBuilder &b) {
        b.insertImage(QStringLiteral("a.png"), 0, 0);
    }) << QStringLiteral("<img src=\"a.png\" />");
    QTest::newRow("image with size") << Calls([](TextHTMLBuilder &b) {
        b.insertImage(QStringLiteral("a.png"), 10, 2.5);
    }) << QStringLiteral("<img src=\"a.png\" width=\"10\" height=\"2.5\" />");
    // Levels 7 and 0 lie outside 1 to 6 and write nothing. The other two calls show that the
    // builder does not match an end level with the level that was begun.
    QTest::newRow("headers") << Calls([](TextHTMLBuilder &b) {
        b.beginHeader(7);
        b.endHeader(0);
        b.beginHeader(1);
        b.endHeader(6);
    }) << QStringLiteral("<h1></h6>");
    // With neither href nor name no tag is written, so the four calls give three tags.
    QTest::newRow("anchors") << Calls([](TextHTMLBuilder &b) {
        b.beginAnchor(QString(), QString());
        b.beginAnchor(QString(), QStringLiteral("n"));
        b.beginAnchor(QStringLiteral("h"), QString());
        b.beginAnchor(QStringLiteral("h"), QStringLiteral("n"));
    }) << QStringLiteral("<a name=\"n\"><a href=\"h\"><a href=\"h\" name=\"n\">");
    QTest::newRow("attributes escaped")
        << Calls([](TextHTMLBuilder &b) {
               b.beginAnchor(QStringLiteral("a\"b<c>&"), QStringLiteral("n&"));
               b.beginFontFamily(QStringLiteral("A&B \"x\""));
               b.insertImage(QStringLiteral("<i>.png"), 0, 0);
               b.beginTableCell(QStringLiteral("\"w\""), 1, 1);
           })
        << QStringLiteral(
               "<a href=\"a&quot;b&lt;c&gt;&amp;\" name=\"n&amp;\"><span style=\"font-family:A&amp;B &quot;x&quot;;\">"
               "<img src=\"&lt;i&gt;.png\" /><td width=\"&quot;w&quot;\" colspan=\"1\" rowspan=\"1\">");
    QTest::newRow("spans") << Calls([](TextHTMLBuilder &b) {
        b.beginForeground(QColor(Qt::red));
        b.beginBackground(QColor(0, 0, 255));
        b.beginFontPointSize(14);
        b.endFontPointSize();
        b.endBackground();
        b.endForeground();
    })
                           << QStringLiteral("<span style=\"color:#ff0000;\"><span style=\"background-color:#0000ff;\">"
                                             "<span style=\"font-size:14pt;\"></span></span></span>");
    // The undefined style writes no tag but is still recorded, so the first endList() uses it up
    // silently. The next two close the "ol" and then the "ul", and the fourth finds nothing open
    // and returns.
    QTest::newRow("lists close by their own kind") << Calls([](TextHTMLBuilder &b) {
        b.beginList(QTextListFormat::ListCircle);
        b.beginList(QTextListFormat::ListLowerRoman);
        b.beginList(QTextListFormat::ListStyleUndefined);
        b.endList();
        b.endList();
        b.endList();
        b.endList(); // none open
    }) << QStringLiteral("\n<ul type=\"circle\">\n\n<ol type=\"i\">\n</ol>\n</ul>\n");
    QTest::newRow("literal and raw text") << Calls([](TextHTMLBuilder &b) {
        b.appendLiteralText(QStringLiteral("a<b>&c"));
        b.appendRawText(QStringLiteral("<br/>"));
    }) << QStringLiteral("a&lt;b&gt;&amp;c<br/>");
}

void TextHTMLBuilderTest::operations()
{
    QFETCH(Calls, calls);
    QFETCH(QString, expected);

    TextHTMLBuilder builder;
    calls(builder);
    QCOMPARE(builder.getResult(), expected);
}

// These rows go through the director, so they pin down the builder calls it makes for a document
// as well as the tags themselves.
void TextHTMLBuilderTest::documents_data()
{
    QTest::addColumn<DocumentMaker>("make");
    QTest::addColumn<QString>("expected");

    // A new QTextDocument already holds one empty block. The expected text is what addNewline()
    // writes, without a closing tag.
    QTest::newRow("empty document") << DocumentMaker([](QTextDocument *) { }) << QStringLiteral("<p>&nbsp;");
    QTest::newRow("entities") << DocumentMaker([](QTextDocument *d) {
        QTextCursor(d).insertText(QStringLiteral("1 < 2 > 0 & x"));
    }) << QStringLiteral("<p>1 &lt; 2 &gt; 0 &amp; x</p>\n");
    // The builder writes no line break before a disc list, unlike the other list styles, so the
    // result starts with the tag itself.
    QTest::newRow("disc list") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("a"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("b"));
    }) << QStringLiteral("<ul type=\"disc\">\n<li>a</li>\n<li>b</li>\n</ul>\n");
    // Formats that all stay open to the block's end open in the reverse of
    // the order in which they are looked for, in every run of the program.
    QTest::newRow("tie order")
        << DocumentMaker([](QTextDocument *d) {
               // One run carries six formats that all end at the block's end, so only the tie rule
               // decides how they nest.
               QTextCharFormat all = bold();
               all.setFontItalic(true);
               all.setFontUnderline(true);
               all.setFontStrikeOut(true);
               all.setForeground(QColor(1, 2, 3));
               all.setBackground(QColor(4, 5, 6));
               QTextCursor(d).insertText(QStringLiteral("t"), all);
           })
        << QStringLiteral(
               "<p><s><u><em><strong><span style=\"background-color:#040506;\"><span style=\"color:#010203;\">t"
               "</span></span></strong></em></u></s></p>\n");
}

void TextHTMLBuilderTest::documents()
{
    QFETCH(DocumentMaker, make);
    QFETCH(QString, expected);

    QTextDocument document;
    make(&document);
    QCOMPARE(toHtml(&document), expected);
}

// There is no column of expected text: the source document itself is the expectation.
void TextHTMLBuilderTest::roundTrip_data()
{
    QTest::addColumn<DocumentMaker>("make");

    QTest::newRow("mixed formats, link, list") << DocumentMaker(mixedFormats);
    QTest::newRow("bold text and an image ending a block") << DocumentMaker(boldThenImage);
}

// What the builder writes reads back into the same text with the same
// formatting at every position.
void TextHTMLBuilderTest::roundTrip()
{
    QFETCH(DocumentMaker, make);

    QTextDocument source;
    make(&source);
    const QString html = toHtml(&source);
    QTextDocument copy;
    copy.setHtml(html);

    // Qt's reader turns the line break after a closing paragraph into a
    // blank when a list or the document's end follows: compare block by
    // block, blanks at a block's end aside.
    QCOMPARE(copy.blockCount(), source.blockCount());
    // The loop tests only a; the equal block counts checked above keep b valid beside it.
    QTextBlock a = source.begin();
    QTextBlock b = copy.begin();
    for (; a.isValid(); a = a.next(), b = b.next()) {
        const QString text = a.text();
        // The copy's block may be longer by blanks, so it is cut to the source's length here and
        // the rest is checked to be blank.
        QCOMPARE(b.text().left(text.size()), text);
        QVERIFY2(b.text().mid(text.size()).trimmed().isEmpty(), qPrintable(b.text()));
        // A cursor's charFormat() describes the character before its position, so offset 1 reads
        // the first character of the block and text.size() the last.
        for (int offset = 1; offset <= text.size(); ++offset) {
            QTextCursor ca(&source);
            ca.setPosition(a.position() + offset);
            QTextCursor cb(&copy);
            cb.setPosition(b.position() + offset);
            const CharFormatSummary expected = summary(ca.charFormat());
            const CharFormatSummary actual = summary(cb.charFormat());
            // Both strings go in through one arg() call, so a marker such as "%3" inside the text
            // is not replaced in its turn.
            const QByteArray where = QStringLiteral("at %1 of \"%2\" in %3").arg(offset).arg(text, html).toUtf8();
            QVERIFY2(actual.bold == expected.bold, where);
            QVERIFY2(actual.italic == expected.italic, where);
            QVERIFY2(actual.underline == expected.underline, where);
            QVERIFY2(actual.strikeOut == expected.strikeOut, where);
            QVERIFY2(actual.href == expected.href, where);
            QVERIFY2(actual.colour == expected.colour, where);
        }
    }
}

void TextHTMLBuilderTest::noInlineElementCrossesAParagraph()
{
    QTextDocument document;
    boldThenImage(&document);
    const QString html = toHtml(&document);
    QCOMPARE(html, QStringLiteral("<p><strong>x<img src=\"i.png\" /></strong></p>\n<p>plain after</p>\n"));

    // The split gives three pieces: two paragraphs without their closing tags, and the final line
    // break, which passes with 0 tags opened and 0 closed.
    const QStringList paragraphs = html.split(QStringLiteral("</p>"));
    for (const QString &paragraph : paragraphs) {
        for (const char *element : {"strong", "em", "u", "s", "a", "span"}) {
            // The blank or ">" after the name keeps short names apart: for "s" the pattern finds
            // "<s>" but neither "<strong>" nor "<span ".
            const QRegularExpression open(QStringLiteral("<%1[ >]").arg(QLatin1String(element)));
            const QString close = QStringLiteral("</%1>").arg(QLatin1String(element));
            QVERIFY2(paragraph.count(open) == paragraph.count(close), qPrintable(paragraph));
        }
    }
}

// Taking the result empties the text, so a second call gives an empty string, which compares equal
// to a null QString.
void TextHTMLBuilderTest::resultStartsAfresh()
{
    TextHTMLBuilder builder;
    builder.beginList(QTextListFormat::ListDecimal);
    builder.appendLiteralText(QStringLiteral("x"));
    QCOMPARE(builder.getResult(), QStringLiteral("\n<ol type=\"1\">\nx"));
    QCOMPARE(builder.getResult(), QString());
    // The open list outlives the result.
    builder.endList();
    QCOMPARE(builder.getResult(), QStringLiteral("</ol>\n"));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc code has
// to be included here, after the class.
QTEST_MAIN(TextHTMLBuilderTest)
#include "texthtmlbuildertest.moc"
