/*
 * Builds small documents with a text cursor, runs a director over them and compares the exact
 * sequence of builder calls, recorded as strings such as "text(a)". Most cases are table rows that
 * pair a function filling an empty document with the expected calls; record() does the run in
 * between. The rows cover the walk over blocks and lists, the nesting of character formats, and
 * table widths. Two further tests use a director of their own, to check the hook for custom
 * objects and to see that nothing carries over between documents.
 */
#include "markupdirector.h"
#include "recordingbuilder.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using Vorlage::MarkupDirector;

// A plain function pointer, so the lambdas in the data rows must not capture anything. The
// metatype declaration lets Qt Test store it in a data column.
typedef void (*DocumentMaker)(QTextDocument *);
Q_DECLARE_METATYPE(DocumentMaker)

namespace
{
// The Unicode line separator, which breaks a line within a text block without starting a new
// block.
const QChar LS(0x2028);
// The call for an ordinary paragraph: 1 is Qt::AlignLeft and the four margins are zero.
const QString P = QStringLiteral("beginParagraph(1,0,0,0,0)");

QTextCharFormat bold()
{
    // 75 is the weight that counts as strong; the row on weights in formats_data() pins down its
    // neighbours.
    QTextCharFormat format;
    format.setFontWeight(75);
    return format;
}

QTextCharFormat italic()
{
    QTextCharFormat format;
    format.setFontItalic(true);
    return format;
}

QTextCharFormat link(const QString &href)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(href);
    return format;
}

// Returns everything the builder has recorded, including calls from earlier runs if it is reused.
// A director passed in must write to the builder passed with it, since the result is read from
// that builder.
QStringList record(QTextDocument *document, MarkupDirector *director = nullptr, RecordingBuilder *builder = nullptr)
{
    RecordingBuilder ownBuilder;
    if (!builder)
        builder = &ownBuilder;
    MarkupDirector ownDirector(builder);
    (director ? director : &ownDirector)->processDocument(document);
    return builder->calls;
}

// Keeps the calls that start with the prefix, in their order, so a call can be counted whatever
// its arguments are.
QStringList only(const QStringList &calls, const QString &prefix)
{
    QStringList kept;
    for (const QString &call : calls) {
        if (call.startsWith(prefix))
            kept << call;
    }
    return kept;
}

// Renders application-defined objects as a mark of their own.
class CustomDirector : public MarkupDirector
{
public:
    explicit CustomDirector(RecordingBuilder *builder)
        : MarkupDirector(builder)
        , recorder(builder)
    {
    }
    void processCustomFragment(const QTextFragment &fragment, const QTextDocument *) override
    {
        recorder->calls << QStringLiteral("custom(%1)").arg(fragment.charFormat().objectType());
    }
    // The same object as the base class's builder, kept under its concrete type because the
    // override writes to its call list directly. It is not owned and must outlive the director.
    RecordingBuilder *recorder;
};
}

// Qt Test runs each private slot as a test and takes the rows for walk() from walk_data(), so the
// two names must stay in step. The class is declared in a source file, which is why the moc output
// is included at the end.
class MarkupDirectorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walk_data();
    void walk();
    void formats_data();
    void formats();
    void tables_data();
    void tables();
    void customFragments();
    void severalDocumentsAccumulate();
};

void MarkupDirectorTest::walk_data()
{
    // The column names and types must match the QFETCH lines in walk().
    QTest::addColumn<DocumentMaker>("make");
    QTest::addColumn<QStringList>("expected");

    // A new document still holds one empty block, which comes out as a newline and not as an empty
    // paragraph.
    QTest::newRow("empty document") << DocumentMaker([](QTextDocument *) { }) << QStringList{"addNewline"};
    // The rule replaces the block's contents: the inserted text must not show up. The 100 percent
    // width is not handed on either; the call carries -1.
    QTest::newRow("horizontal rule") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        QTextBlockFormat format;
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, 100));
        cursor.setBlockFormat(format);
        cursor.insertText(QStringLiteral("hidden"));
    }) << QStringList{"insertHorizontalRule(-1)"};
    // Text in a list item gets no paragraph calls of its own, and the paragraph before it is
    // closed before the list opens. -1 is ListDisc.
    QTest::newRow("paragraph, then list item") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        cursor.insertText(QStringLiteral("x"));
        cursor.insertBlock();
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("y"));
    }) << QStringList{P,         "text(x)",     "endParagraph", "beginList(-1)", "beginListItem",
                      "text(y)", "endListItem", "endList"};
    // 2 is Qt::AlignRight. The margins 7 and 3 are set only to show that they arrive as 0.
    QTest::newRow("alignment, margins not passed on") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignRight);
        format.setTopMargin(7);
        format.setLeftMargin(3);
        cursor.setBlockFormat(format);
        cursor.insertText(QStringLiteral("r"));
    }) << QStringList{"beginParagraph(2,0,0,0,0)", "text(r)", "endParagraph"};
    // The separator splits the text into two calls within one paragraph.
    QTest::newRow("one separator between text") << DocumentMaker([](QTextDocument *d) {
        QTextCursor(d).insertText(QLatin1String("a") + LS + QLatin1String("b"));
    }) << QStringList{P, "text(a)", "text(b)", "endParagraph"};
    // Between the two separators lies an empty piece. The paragraph closes there, a newline and an
    // empty text are recorded, and b gets a paragraph of its own.
    QTest::newRow("two separators between text") << DocumentMaker([](QTextDocument *d) {
        QTextCursor(d).insertText(QLatin1String("a") + LS + LS + QLatin1String("b"));
    }) << QStringList{P, "text(a)", "endParagraph", "addNewline", "text()", P, "text(b)", "endParagraph"};
    QTest::newRow("text ending in a separator")
        << DocumentMaker([](QTextDocument *d) { QTextCursor(d).insertText(QLatin1String("a") + LS); })
        << QStringList{P, "text(a)", "endParagraph", "addNewline", "text()", "endParagraph"};
    // The change from bold to plain puts the separator at the start of a fragment. The row checks
    // that b, which follows it in the same fragment, is not lost.
    QTest::newRow("leading separator keeps the text after it") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        cursor.insertText(QStringLiteral("x"), bold());
        cursor.insertText(LS + QLatin1String("b"), QTextCharFormat());
    }) << QStringList{P, "beginStrong", "text(x)", "endStrong", "addNewline", "text(b)", "endParagraph"};
    // Bold text on both sides keeps the plain separator a fragment by itself. Strong closes before
    // it and opens again after it.
    QTest::newRow("a separator alone") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        cursor.insertText(QStringLiteral("x"), bold());
        cursor.insertText(QString(LS), QTextCharFormat());
        cursor.insertText(QStringLiteral("y"), bold());
    }) << QStringList{P,         "beginStrong", "text(x)",     "endStrong", "addNewline", "beginStrong",
                      "text(y)", "endStrong",   "endParagraph"};
    // The height is left unset and is recorded as 0.
    QTest::newRow("image") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        QTextImageFormat image;
        image.setName(QStringLiteral("pic.png"));
        image.setWidth(20);
        cursor.insertImage(image);
    }) << QStringList{P, "insertImage(pic.png,20,0)", "endParagraph"};
    // Three blocks belong to lists A, B and A again. Going back to A opens it anew inside B, so
    // three lists are open at the end and all three must close before the next paragraph. -4 is
    // ListDecimal.
    QTest::newRow("items of another list inside a list") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        QTextList *a = cursor.createList(QTextListFormat::ListDecimal);
        cursor.insertText(QStringLiteral("A1"));
        cursor.insertBlock();
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("B1"));
        // The new block takes over the block format and so starts out in the disc list; adding it
        // to the first list moves it there.
        cursor.insertBlock();
        a->add(cursor.block());
        cursor.insertText(QStringLiteral("A2"));
        // A fresh block format takes the block out of the list, so "after" is an ordinary
        // paragraph.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("after"));
    }) << QStringList{"beginList(-4)", "beginListItem", "text(A1)", "endListItem",
                      "beginList(-1)", "beginListItem", "text(B1)", "endListItem",
                      "beginList(-4)", "beginListItem", "text(A2)", "endListItem",
                      "endList",       "endList",       "endList",  P,
                      "text(after)",   "endParagraph"};
}

void MarkupDirectorTest::walk()
{
    QFETCH(DocumentMaker, make);
    QFETCH(QStringList, expected);

    // Each row gets a new document, so no formatting or list survives from the row before.
    QTextDocument document;
    make(&document);
    QCOMPARE(record(&document), expected);
}

void MarkupDirectorTest::formats_data()
{
    QTest::addColumn<DocumentMaker>("make");
    QTest::addColumn<QStringList>("expected");

    // Italic ends after a while bold lasts through b, so strong has to open outside emphasis. The
    // other order would force strong to close and open again at b.
    QTest::newRow("longer element opens first") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        QTextCharFormat both = bold();
        both.setFontItalic(true);
        cursor.insertText(QStringLiteral("a"), both);
        cursor.insertText(QStringLiteral("b"), bold());
        cursor.insertText(QStringLiteral("c"), QTextCharFormat());
    }) << QStringList{P,         "beginStrong", "beginEmph", "text(a)",     "endEmph",
                      "text(b)", "endStrong",   "text(c)",   "endParagraph"};
    // At c emphasis ends, but strong was opened inside it. Strong closes first, then emphasis, and
    // strong opens again for c, so that the calls stay properly nested.
    QTest::newRow("overlap closes what stands in the way") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        QTextCharFormat both = bold();
        both.setFontItalic(true);
        cursor.insertText(QStringLiteral("a"), italic());
        cursor.insertText(QStringLiteral("b"), both);
        cursor.insertText(QStringLiteral("c"), bold());
    }) << QStringList{P,         "beginEmph",   "text(a)", "beginStrong", "text(b)",     "endStrong",
                      "endEmph", "beginStrong", "text(c)", "endStrong",   "endParagraph"};
    // All five formats end at the same place, so how long they last cannot order them. The kind
    // with the highest enum value, strikeout, then opens first, and superscript, with the lowest,
    // ends up innermost.
    QTest::newRow("ties open in reverse order of kinds") << DocumentMaker([](QTextDocument *d) {
        QTextCharFormat all = bold();
        all.setFontItalic(true);
        all.setFontUnderline(true);
        all.setFontStrikeOut(true);
        all.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        QTextCursor(d).insertText(QStringLiteral("t"), all);
    })
                                                         << QStringList{P,
                                                                        "beginStrikeout",
                                                                        "beginUnderline",
                                                                        "beginEmph",
                                                                        "beginStrong",
                                                                        "beginSuperscript",
                                                                        "text(t)",
                                                                        "endSuperscript",
                                                                        "endStrong",
                                                                        "endEmph",
                                                                        "endUnderline",
                                                                        "endStrikeout",
                                                                        "endParagraph"};
    // Within a link the underline and the colour are taken as part of the link's look and are not
    // reported.
    QTest::newRow("underlined coloured link opens the anchor only") << DocumentMaker([](QTextDocument *d) {
        QTextCharFormat format = link(QStringLiteral("L"));
        format.setFontUnderline(true);
        format.setForeground(Qt::red);
        QTextCursor(d).insertText(QStringLiteral("t"), format);
    }) << QStringList{P, "beginAnchor(L,)", "text(t)", "endAnchor", "endParagraph"};
    // One anchor call carries one name. The names after the first become empty anchors ahead of
    // the link, last name first, and x goes with the target.
    QTest::newRow("anchor names") << DocumentMaker([](QTextDocument *d) {
        QTextCharFormat format = link(QStringLiteral("L"));
        format.setAnchorNames({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        QTextCursor(d).insertText(QStringLiteral("t"), format);
    }) << QStringList{P,         "beginAnchor(,z)", "endAnchor",   "beginAnchor(,y)", "endAnchor", "beginAnchor(L,x)",
                      "text(t)", "endAnchor",       "endParagraph"};
    // Both fragments need the same kind of element, so comparing kinds alone would leave b inside
    // the link to L1. The changed target must close the first anchor and open another.
    QTest::newRow("link right after link") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        cursor.insertText(QStringLiteral("a"), link(QStringLiteral("L1")));
        cursor.insertText(QStringLiteral("b"), link(QStringLiteral("L2")));
    }) << QStringList{P,         "beginAnchor(L1,)", "text(a)",     "endAnchor", "beginAnchor(L2,)",
                      "text(b)", "endAnchor",        "endParagraph"};
    // The test is for exactly 75, so 74 and 76 must stay plain. The differing weights also keep
    // the three numbers in separate fragments.
    QTest::newRow("only weight 75 is strong") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        for (int weight : {74, 75, 76}) {
            QTextCharFormat format;
            format.setFontWeight(weight);
            cursor.insertText(QString::number(weight), format);
        }
    }) << QStringList{P, "text(74)", "beginStrong", "text(75)", "endStrong", "text(76)", "endParagraph"};
    // The foreground changes after t while the rest lasts through u, so it opens last and is the
    // only element closed and reopened. The other four tie and open from the highest enum value to
    // the lowest: size, family, background, subscript.
    QTest::newRow("colour, family, size, background, subscript") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        QTextCharFormat format;
        format.setForeground(QColor(0x11, 0x22, 0x33));
        format.setBackground(QColor(0x44, 0x55, 0x66));
        format.setFontFamily(QStringLiteral("Serif"));
        format.setFontPointSize(31);
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        cursor.insertText(QStringLiteral("t"), format);
        // Only the colour differs from the format used for t; the other properties are carried
        // along.
        format.setForeground(QColor(0x77, 0x88, 0x99));
        cursor.insertText(QStringLiteral("u"), format);
    })
                                                                 << QStringList{P,
                                                                                "beginFontPointSize(31)",
                                                                                "beginFontFamily(Serif)",
                                                                                "beginBackground(#445566)",
                                                                                "beginSubscript",
                                                                                "beginForeground(#112233)",
                                                                                "text(t)",
                                                                                "endForeground",
                                                                                "beginForeground(#778899)",
                                                                                "text(u)",
                                                                                "endForeground",
                                                                                "endSubscript",
                                                                                "endBackground",
                                                                                "endFontFamily",
                                                                                "endFontPointSize",
                                                                                "endParagraph"};
    // Whatever a block ends with, nothing it opened reaches the next block.
    QTest::newRow("block ending in an image") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        cursor.insertText(QStringLiteral("x"), bold());
        QTextImageFormat image;
        image.setName(QStringLiteral("i.png"));
        // With the same weight as x, strong stays open across the image, so only the end of the
        // block can close it.
        image.setFontWeight(75);
        cursor.insertImage(image);
        // The plain formats keep bold from being inherited by the next block; an extra strong call
        // around y could then come only from the director's state.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QStringLiteral("y"), QTextCharFormat());
    }) << QStringList{P, "beginStrong", "text(x)",     "insertImage(i.png,0,0)", "endStrong", "endParagraph",
                      P, "text(y)",     "endParagraph"};
    QTest::newRow("block ending in a separator") << DocumentMaker([](QTextDocument *d) {
        QTextCursor cursor(d);
        cursor.insertText(QStringLiteral("x"), bold());
        // Underline begins on the separator, the last thing in the block. It must neither open
        // there nor stay pending and turn up around y, while strong, open since x, closes after
        // the newline.
        QTextCharFormat boldUnderline = bold();
        boldUnderline.setFontUnderline(true);
        cursor.insertText(QString(LS), boldUnderline);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QStringLiteral("y"), QTextCharFormat());
    }) << QStringList{P, "beginStrong", "text(x)",     "addNewline", "endStrong", "endParagraph",
                      P, "text(y)",     "endParagraph"};
}

void MarkupDirectorTest::formats()
{
    QFETCH(DocumentMaker, make);
    QFETCH(QStringList, expected);

    QTextDocument document;
    make(&document);
    QCOMPARE(record(&document), expected);
}

void MarkupDirectorTest::tables_data()
{
    // Each row gives the table's width and the text expected for it in the beginTable call: a
    // percentage keeps its sign, a fixed width is a bare number, and a variable width is empty.
    QTest::addColumn<QTextLength>("tableWidth");
    QTest::addColumn<QString>("widthText");

    QTest::newRow("percentage") << QTextLength(QTextLength::PercentageLength, 50) << QStringLiteral("50%");
    QTest::newRow("fixed") << QTextLength(QTextLength::FixedLength, 400) << QStringLiteral("400");
    QTest::newRow("variable") << QTextLength() << QString();
}

void MarkupDirectorTest::tables()
{
    QFETCH(QTextLength, tableWidth);
    QFETCH(QString, widthText);

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setWidth(tableWidth);
    format.setHeaderRowCount(1);
    format.setCellPadding(3);
    format.setCellSpacing(4);
    // Fewer constraints than columns: the others get no width.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 120)});
    QTextTable *table = cursor.insertTable(3, 3, format);
    // The whole first row becomes one cell, expected as a single header cell with column span 3
    // and row span 1. It takes the width of the column it starts in, 120.
    table->mergeCells(0, 0, 1, 3);
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("mid"));

    const QStringList calls = record(&document);
    // The expected calls for the table alone. As in an empty document, a cell without text gives
    // just a newline.
    QStringList table3x3{QStringLiteral("beginTable(3,4,%1)").arg(widthText),
                         "beginTableRow",
                         "beginTableHeaderCell(120,3,1)",
                         "addNewline",
                         "endTableHeaderCell",
                         "endTableRow"};
    // The two body rows differ only in the middle cell, where row 1 holds the text. Column 0 has
    // the only width constraint, so the other two columns pass an empty width.
    for (int row = 1; row < 3; ++row) {
        table3x3 << "beginTableRow"
                 << "beginTableCell(120,1,1)" << "addNewline" << "endTableCell"
                 << "beginTableCell(,1,1)";
        if (row == 1)
            table3x3 << P << "text(mid)" << "endParagraph";
        else
            table3x3 << "addNewline";
        table3x3 << "endTableCell"
                 << "beginTableCell(,1,1)" << "addNewline" << "endTableCell"
                 << "endTableRow";
    }
    table3x3 << "endTable";

    // The document also has blocks outside the table, so the search finds where the table starts
    // and only a slice of the table's length is compared.
    const int start = calls.indexOf(table3x3.first());
    // Stops the test when no such call was recorded, because the slice below needs a valid start;
    // the message shows what came instead.
    QVERIFY2(start >= 0, qPrintable(calls.join(QLatin1Char(' '))));
    QCOMPARE(calls.mid(start, table3x3.size()), table3x3);
    // Counted over the whole recording and not just the slice: the two columns covered by the
    // merged cell must not give header cells of their own.
    QCOMPARE(only(calls, QStringLiteral("beginTableHeaderCell")).size(), 1);
}

void MarkupDirectorTest::customFragments()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    QTextCharFormat object;
    // Types from UserObject upwards are reserved for applications, so the director has no
    // rendering of its own for this one.
    object.setObjectType(QTextFormat::UserObject + 1);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    cursor.insertText(QStringLiteral("b"), QTextCharFormat());

    // The plain director skips the object without disturbing the paragraph around it. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    QCOMPARE(record(&document), (QStringList{P, "text(a)", "text(b)", "endParagraph"}));

    RecordingBuilder builder;
    CustomDirector director(&builder);
    director.processDocument(&document);
    // The same document with the hook overridden: the mark lands between a and b, so custom
    // fragments are visited in their place in the text.
    QCOMPARE(builder.calls, (QStringList{P, "text(a)", QStringLiteral("custom(%1)").arg(QTextFormat::UserObject + 1),
                                         "text(b)", "endParagraph"}));
}

void MarkupDirectorTest::severalDocumentsAccumulate()
{
    QTextDocument first;
    // Bold runs to the end of the first document, so an element left open would show up in the
    // calls for the second.
    QTextCursor(&first).insertText(QStringLiteral("one"), bold());
    QTextDocument second;
    QTextCursor(&second).insertText(QStringLiteral("two"));

    RecordingBuilder builder;
    MarkupDirector director(&builder);
    director.processDocument(&first);
    director.processDocument(&second);
    // Neither run clears the builder: the calls of the second document follow those of the first,
    // and each document opens and closes its own elements.
    QCOMPARE(builder.calls,
             (QStringList{P, "beginStrong", "text(one)", "endStrong", "endParagraph", P, "text(two)", "endParagraph"}));
}

// Supplies main() with an application object, which Qt's text and font classes rely on.
QTEST_MAIN(MarkupDirectorTest)
#include "markupdirectortest.moc"
