// The text-level face of the document: reading by range, line and
// character, the text operations in normal and block mode, static word
// wrap and the search entry.

#include "documentfixture.h"

#include "orvikconfig.h"

#include <penna/movingrange.h>

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace DocumentFixture;

// Lets the option flags travel in a QVariant. The macro specializes a template and must stand at
// global scope, outside a namespace. The rows of searchText_data carry the options as int, which
// searchText converts.
Q_DECLARE_METATYPE(Penna::Search::SearchOptions)

class ZazodDocumentTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test function builds its own documents, so apart from this first slot the order of
    // declaration carries no meaning here.
    void initTestCase();
    void textOfRange_data();
    void textOfRange();
    void textLinesOfRange_data();
    void textLinesOfRange();
    void invalidRangeWarns();
    void lineAccess_data();
    void lineAccess();
    void virtualColumns_data();
    void virtualColumns();
    void insertText_data();
    void insertText();
    void insertTextIsOneUndoStep();
    void removeText_data();
    void removeText();
    void removeTextMarksAndSignal();
    void setTextKeepsMarks_data();
    void setTextKeepsMarks();
    void clearResetsEverything();
    void replaceText_data();
    void replaceText();
    void lineOperations_data();
    void lineOperations();
    void readOnlyRefuses_data();
    void readOnlyRefuses();
    void wrapText_data();
    void wrapText();
    void wrapTextRefuses();
    void wrapOnEdit();
    void searchText_data();
    void searchText();
    void callableByName_data();
    void callableByName();
};

namespace
{
// Builds the long lines of the wrap rows and the padding of the block rows, where the exact number
// of characters decides the result.
QString times(char c, int n)
{
    return QString(n, QLatin1Char(c));
}
}

// QSignalSpy stores signal arguments as QVariants and needs their types registered by name.
// Without this the spies on textChanged and aboutToRemoveText could not record ranges, cursors or
// document pointers.
void ZazodDocumentTextTest::initTestCase()
{
    qRegisterMetaType<Penna::Range>();
    qRegisterMetaType<Penna::Cursor>();
    qRegisterMetaType<Penna::Document *>();
}

// Each row gives a range as start line, start column, end line, end column. In normal mode the
// columns cut only the first and last line; in block mode they cut every line of the range.
void ZazodDocumentTextTest::textOfRange_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<bool>("block");
    QTest::addColumn<QString>("expected");

    const QStringList four{QStringLiteral("zero"), QStringLiteral("abcdef"), QStringLiteral("ghij"),
                           QStringLiteral("klm")};
    QTest::newRow("three lines") << four << Penna::Range(1, 3, 3, 2) << false << QStringLiteral("def\nghij\nkl");
    QTest::newRow("one line") << four << Penna::Range(1, 1, 1, 4) << false << QStringLiteral("bcd");
    QTest::newRow("one line, clipped by its end") << four << Penna::Range(1, 4, 1, 40) << false << QStringLiteral("ef");
    QTest::newRow("past the last line: no line feed after it")
        << four << Penna::Range(2, 2, 9, 1) << false << QStringLiteral("ij\nklm");
    QTest::newRow("a line outside") << four << Penna::Range(7, 0, 7, 3) << false << QString();
    QTest::newRow("start below the document") << four << Penna::Range(7, 0, 9, 3) << false << QString();
    // Columns 1 to 3 are cut out of every line: "bc" of "abcdef", "hi" of "ghij", "lm" of "klm".
    QTest::newRow("block") << four << Penna::Range(1, 1, 3, 3) << true << QStringLiteral("bc\nhi\nlm");
    // The edges of a block are virtual columns. With tab stops of 8, column 3 of "\tXYZ" is
    // virtual column 10, so the block runs from 8 to 10: nothing of "abcdefgh", which ends at 8,
    // and "XY" after the tab. Hence the empty first piece.
    QTest::newRow("block lined up across a tab") << QStringList{QStringLiteral("abcdefgh"), QStringLiteral("\tXYZ")}
                                                 << Penna::Range(0, 8, 1, 3) << true << QStringLiteral("\nXY");
}

void ZazodDocumentTextTest::textOfRange()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, range);
    QFETCH(bool, block);
    QFETCH(QString, expected);

    ZazodDocument doc;
    fill(doc, lines);
    QCOMPARE(doc.text(range, block), expected);
}

// The list counterpart of the text rows: the same cuts, but one entry per line and no line feeds.
void ZazodDocumentTextTest::textLinesOfRange_data()
{
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<bool>("block");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("three lines") << Penna::Range(1, 3, 3, 2) << false
                                 << QStringList{QStringLiteral("def"), QStringLiteral("ghij"), QStringLiteral("kl")};
    QTest::newRow("past the last line") << Penna::Range(2, 2, 9, 1) << false
                                        << QStringList{QStringLiteral("ij"), QStringLiteral("klm")};
    // A missing line gives an empty list, not a list with one empty string, so a caller can tell
    // it from an empty line.
    QTest::newRow("a missing line") << Penna::Range(8, 0, 8, 2) << false << QStringList();
    QTest::newRow("block") << Penna::Range(1, 1, 2, 3) << true
                           << QStringList{QStringLiteral("bc"), QStringLiteral("hi")};
    // A block that ends left of its start yields nothing here, whereas removeText in block mode
    // swaps the two columns and does remove text.
    QTest::newRow("block, end column left of the start") << Penna::Range(1, 3, 3, 1) << true << QStringList();
}

void ZazodDocumentTextTest::textLinesOfRange()
{
    QFETCH(Penna::Range, range);
    QFETCH(bool, block);
    QFETCH(QStringList, expected);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("zero"), QStringLiteral("abcdef"), QStringLiteral("ghij"), QStringLiteral("klm")});
    QCOMPARE(doc.textLines(range, block), expected);
}

void ZazodDocumentTextTest::invalidRangeWarns()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    // One announcement covers one message, so it is repeated before the second call. Each call has
    // to warn by itself, or the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Text requested for invalid range")));
    QCOMPARE(doc.text(Penna::Range::invalid()), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Text requested for invalid range")));
    // A negative start line alone makes the range invalid, although its end, (0, 2), lies within
    // the text.
    QCOMPARE(doc.textLines(Penna::Range(-1, 0, 0, 2)), QStringList());
}

void ZazodDocumentTextTest::lineAccess_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    QTest::newRow("inside") << 1 << 1 << QChar(QLatin1Char('e')) << QStringLiteral("def") << 3;
    // "def" has the columns 0 to 2, so column 3 is already outside and gives a null QChar, as
    // column -1 does.
    QTest::newRow("at the line length") << 1 << 3 << QChar() << QStringLiteral("def") << 3;
    QTest::newRow("negative column") << 1 << -1 << QChar() << QStringLiteral("def") << 3;
    // Length 0 stands for an existing empty line; the rows below get -1, for a line that does not
    // exist. The text is empty in both cases, so only the length tells them apart.
    QTest::newRow("empty line") << 2 << 0 << QChar() << QString() << 0;
    QTest::newRow("line -1") << -1 << 0 << QChar() << QString() << -1;
    QTest::newRow("line count") << 3 << 0 << QChar() << QString() << -1;
}

void ZazodDocumentTextTest::lineAccess()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QChar, character);
    QFETCH(QString, text);
    QFETCH(int, length);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcd"), QStringLiteral("def"), QString()});
    QCOMPARE(doc.character(Penna::Cursor(line, column)), character);
    QCOMPARE(doc.line(line), text);
    QCOMPARE(doc.lineLength(line), length);
    // The last line is empty, so the document ends at its column 0.
    QCOMPARE(doc.documentEnd(), Penna::Cursor(2, 0));
    // 4 + 3 + 0 characters: the line ends are not counted.
    QCOMPARE(doc.totalCharacters(), 7);
}

// In "a\tbc" with tab stops of 4, the tab stands at virtual column 1 and reaches to 4, so column 2
// becomes 4. The last column of each row is the result of the way back.
void ZazodDocumentTextTest::virtualColumns_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("virtualColumn");
    QTest::addColumn<int>("back");

    QTest::newRow("before the tab") << 0 << 1 << 1 << 1;
    QTest::newRow("after the tab") << 0 << 2 << 4 << 2;
    // The line is 4 characters long and 6 columns wide. Column 5 is one past its end and becomes 6
    // + 1 = 7; beyond the text each column counts as one.
    QTest::newRow("past the line end") << 0 << 5 << 7 << 5;
    // A line that does not exist gives 0 in both directions, so the way back does not return the
    // column 2 it started from.
    QTest::newRow("line outside") << 4 << 2 << 0 << 0;
    QTest::newRow("line -1") << -1 << 2 << 0 << 0;
}

void ZazodDocumentTextTest::virtualColumns()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, virtualColumn);
    QFETCH(int, back);

    ZazodDocument doc;
    doc.config()->setTabWidth(4);
    fill(doc, {QStringLiteral("a\tbc")});
    // The cursor overload and the overload with two numbers have to agree, and the same holds for
    // the way back.
    QCOMPARE(doc.toVirtualColumn(Penna::Cursor(line, column)), virtualColumn);
    QCOMPARE(doc.toVirtualColumn(line, column), virtualColumn);
    QCOMPARE(doc.fromVirtualColumn(line, virtualColumn), back);
    QCOMPARE(doc.fromVirtualColumn(Penna::Cursor(line, virtualColumn)), back);
}

// The rows use tab stops of 4. In normal mode a line feed splits the line at the cursor; in block
// mode each piece goes into the next line at the same virtual column.
void ZazodDocumentTextTest::insertText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("replaceTabs");
    QTest::addColumn<QStringList>("expected");

    const QStringList abc{QStringLiteral("abc")};
    QTest::newRow("line feeds split lines") << abc << Penna::Cursor(0, 1) << QStringLiteral("X\nY") << false << false
                                            << QStringList{QStringLiteral("aX"), QStringLiteral("Ybc")};
    // The trailing line feed splits as well: "X" ends the first line and the rest, "bc", moves to
    // the next.
    QTest::newRow("ending in a line feed") << abc << Penna::Cursor(0, 1) << QStringLiteral("X\n") << false << false
                                           << QStringList{QStringLiteral("aX"), QStringLiteral("bc")};
    QTest::newRow("only a line feed") << abc << Penna::Cursor(0, 3) << QStringLiteral("\n") << false << false
                                      << QStringList{QStringLiteral("abc"), QString()};
    // A replaced tab fills up to the next stop, not a fixed width: from virtual column 1 to 4
    // takes 3 spaces.
    QTest::newRow("tab at virtual column 1 becomes 3 spaces")
        << QStringList{QStringLiteral("a")} << Penna::Cursor(0, 1) << QStringLiteral("\tb") << false << true
        << QStringList{QStringLiteral("a   b")};
    QTest::newRow("tabs kept without replacing")
        << QStringList{QStringLiteral("a")} << Penna::Cursor(0, 1) << QStringLiteral("\tb") << false << false
        << QStringList{QStringLiteral("a\tb")};
    // After the line feed the count starts again with the new line. "ab" ends at column 2, so the
    // tab becomes 2 spaces.
    QTest::newRow("tabs on the second line")
        << QStringList{QStringLiteral("a")} << Penna::Cursor(0, 1) << QStringLiteral("x\nab\tc") << false << true
        << QStringList{QStringLiteral("ax"), QStringLiteral("ab  c")};
    // The line has 3 characters and the cursor stands at column 5, so 2 blanks are put in before
    // the text.
    QTest::newRow("past the line end pads")
        << abc << Penna::Cursor(0, 5) << QStringLiteral("X") << false << false << QStringList{QStringLiteral("abc  X")};
    QTest::newRow("past the last line appends lines")
        << abc << Penna::Cursor(2, 0) << QStringLiteral("x") << false << false
        << QStringList{QStringLiteral("abc"), QString(), QStringLiteral("x")};
    QTest::newRow("block: three pieces at (5, 10) in six lines")
        << QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                       QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("0123456789abc")}
        << Penna::Cursor(5, 10) << QStringLiteral("X\nY\nZ") << true << false
        << QStringList{QStringLiteral("0"),
                       QStringLiteral("1"),
                       QStringLiteral("2"),
                       QStringLiteral("3"),
                       QStringLiteral("4"),
                       QStringLiteral("0123456789Xabc"),
                       times(' ', 10) + QLatin1Char('Y'),
                       times(' ', 10) + QLatin1Char('Z')};
    QTest::newRow("block: existing lines are not split")
        << QStringList{QStringLiteral("aaaa"), QStringLiteral("bbbb")} << Penna::Cursor(0, 2) << QStringLiteral("X\nY")
        << true << false << QStringList{QStringLiteral("aaXaa"), QStringLiteral("bbYbb")};
    // Column 5 of the first line is virtual column 5. In "\txyz" the tab reaches to 4, so virtual
    // column 5 is column 2, right after the x.
    QTest::newRow("block: lined up across a tab") << QStringList{QStringLiteral("abcdefgh"), QStringLiteral("\txyz")}
                                                  << Penna::Cursor(0, 5) << QStringLiteral("X\nY") << true << false
                                                  << QStringList{QStringLiteral("abcdeXfgh"), QStringLiteral("\txYyz")};
}

void ZazodDocumentTextTest::insertText()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, position);
    QFETCH(QString, text);
    QFETCH(bool, block);
    QFETCH(bool, replaceTabs);
    QFETCH(QStringList, expected);

    ZazodDocument doc;
    // The tab settings come before the insertion because they decide how a tab is written and
    // where a block lines up.
    doc.config()->setTabWidth(4);
    doc.config()->setReplaceTabsDyn(replaceTabs);
    fill(doc, lines);
    QVERIFY(doc.insertText(position, text, block));
    QCOMPARE(linesOf(doc), expected);

    // The list form joins its lines with line feeds.
    ZazodDocument listDoc;
    listDoc.config()->setTabWidth(4);
    listDoc.config()->setReplaceTabsDyn(replaceTabs);
    fill(listDoc, lines);
    // split keeps empty pieces: "X\n" becomes "X" and an empty string, so the list form can still
    // express the trailing line feed and must give the same lines.
    QVERIFY(listDoc.insertText(position, text.split(QLatin1Char('\n')), block));
    QCOMPARE(linesOf(listDoc), expected);
}

void ZazodDocumentTextTest::insertTextIsOneUndoStep()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    QSignalSpy changed(&doc, &ZazodDocument::textChanged);
    // Four pieces and a tab go in, but as one edit: one textChanged signal and one undo step. The
    // step count of 1 also means that fill left no step of its own.
    QVERIFY(doc.insertText(Penna::Cursor(0, 1), QStringLiteral("1\n2\n3\t\n4")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.undoCount(), 1);
    doc.undo();
    QCOMPARE(linesOf(doc), QStringList{QStringLiteral("abc")});

    QVERIFY2(doc.insertText(Penna::Cursor(0, 0), QString()), "an empty text is inserted without a change");
    // The insertion made it 1 and the undo 2. The empty text adds nothing, although insertText
    // still reports success.
    QCOMPARE(changed.count(), 2);
}

// The removal runs from the start position up to, but not including, the end position. The result
// column is false only where the range starts outside the document.
void ZazodDocumentTextTest::removeText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");

    const QStringList six{QStringLiteral("l0"), QStringLiteral("l1"), QStringLiteral("l2"),
                          QStringLiteral("l3"), QStringLiteral("l4"), QStringLiteral("l5")};
    QTest::newRow("(2,0)-(4,1): two lines and a character")
        << six << Penna::Range(2, 0, 4, 1) << false << true
        << QStringList{QStringLiteral("l0"), QStringLiteral("l1"), QStringLiteral("4"), QStringLiteral("l5")};
    // Ending at column 0 of the next line means that the line end is removed too, so no empty line
    // stays behind.
    QTest::newRow("(0,0)-(1,0): line 1 becomes line 0")
        << six << Penna::Range(0, 0, 1, 0) << false << true
        << QStringList{QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3"), QStringLiteral("l4"),
                       QStringLiteral("l5")};
    QTest::newRow("inside one line") << QStringList{QStringLiteral("abcdef")} << Penna::Range(0, 1, 0, 3) << false
                                     << true << QStringList{QStringLiteral("adef")};
    // What is left of the first line, "ab", and of the last, "jkl", end up in one line.
    QTest::newRow("joining the rest of two lines")
        << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ijkl")}
        << Penna::Range(0, 2, 2, 1) << false << true << QStringList{QStringLiteral("abjkl")};
    QTest::newRow("end past the document, from a column")
        << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ijkl")}
        << Penna::Range(1, 2, 9, 0) << false << true << QStringList{QStringLiteral("abcd"), QStringLiteral("ef")};
    QTest::newRow("end past the document, from a line start")
        << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ijkl")}
        << Penna::Range(1, 0, 9, 0) << false << true << QStringList{QStringLiteral("abcd")};
    // Removing the whole text leaves one empty line, not a document without lines.
    QTest::newRow("everything") << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh")}
                                << Penna::Range(0, 0, 9, 0) << false << true << QStringList{QString()};
    // An end past the document is cut back, but a start past it is refused: the result is false
    // and the text stays.
    QTest::newRow("start past the last line") << QStringList{QStringLiteral("abcd")} << Penna::Range(1, 0, 2, 0)
                                              << false << false << QStringList{QStringLiteral("abcd")};
    // "ab" ends within the block and loses only what it has there, the b.
    QTest::newRow("block") << QStringList{QStringLiteral("abcdef"), QStringLiteral("ab"), QStringLiteral("abcdef")}
                           << Penna::Range(0, 1, 2, 3) << true << true
                           << QStringList{QStringLiteral("adef"), QStringLiteral("a"), QStringLiteral("adef")};
    // Column 2 of "\txyz" is virtual column 5, so the block covers just virtual column 4: the e of
    // the first line and the x of the second.
    QTest::newRow("block lined up across a tab")
        << QStringList{QStringLiteral("abcdefgh"), QStringLiteral("\txyz")} << Penna::Range(0, 4, 1, 2) << true << true
        << QStringList{QStringLiteral("abcdfgh"), QStringLiteral("\tyz")};
    // The columns are swapped to 1 and 4, which takes "bcd" out of both lines.
    QTest::newRow("block, end column left of the start")
        << QStringList{QStringLiteral("abcdef"), QStringLiteral("abcdef")} << Penna::Range(0, 4, 1, 1) << true << true
        << QStringList{QStringLiteral("aef"), QStringLiteral("aef")};
}

void ZazodDocumentTextTest::removeText()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, range);
    QFETCH(bool, block);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);

    ZazodDocument doc;
    doc.config()->setTabWidth(4);
    fill(doc, lines);
    QSignalSpy changed(&doc, &ZazodDocument::textChanged);
    QCOMPARE(doc.removeText(range, block), result);
    QCOMPARE(linesOf(doc), expected);
    // The bound is an upper one because the refused row sends no signal. Where a signal did come,
    // the whole removal must also be one undo step.
    QVERIFY2(changed.count() <= 1, "one transaction for the whole removal");
    if (changed.count() == 1)
        QCOMPARE(doc.undoCount(), 1);
}

// Marks belong to lines: those on removed lines disappear, and those below move up with their
// text.
void ZazodDocumentTextTest::removeTextMarksAndSignal()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("l0"), QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3"),
               QStringLiteral("l4"), QStringLiteral("l5")});
    doc.addMark(2, 1);
    doc.addMark(3, 2);
    doc.addMark(5, 4);

    // The signal comes before anything changed.
    QString textAtSignal;
    Penna::Range rangeAtSignal = Penna::Range::invalid();
    // Takes copies during the signal. Text read after removeText has returned would be the changed
    // one and would prove nothing about the order.
    connect(&doc, &ZazodDocument::aboutToRemoveText, this, [&](const Penna::Range &range) {
        textAtSignal = doc.text();
        rangeAtSignal = range;
    });
    const QString before = doc.text();
    QVERIFY(doc.removeText(Penna::Range(2, 0, 4, 1)));
    QCOMPARE(textAtSignal, before);
    QCOMPARE(rangeAtSignal, Penna::Range(2, 0, 4, 1));

    QCOMPARE(doc.marks().size(), 1);
    QCOMPARE(doc.mark(3), 4u);

    // Block mode announces nothing.
    rangeAtSignal = Penna::Range::invalid();
    // The recorded range was reset just before, so a range left from the first removal cannot pass
    // for a second signal.
    QVERIFY(doc.removeText(Penna::Range(0, 0, 1, 1), true));
    QVERIFY(!rangeAtSignal.isValid());
}

void ZazodDocumentTextTest::setTextKeepsMarks_data()
{
    QTest::addColumn<int>("newLines");
    QTest::addColumn<uint>("markOnSeven");

    QTest::newRow("eight lines keep the mark") << 8 << 5u;
    QTest::newRow("seven lines drop it") << 7 << 0u;
}

void ZazodDocumentTextTest::setTextKeepsMarks()
{
    QFETCH(int, newLines);
    QFETCH(uint, markOnSeven);

    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("old %1").arg(i));
    QStringList fresh;
    for (int i = 0; i < newLines; ++i)
        fresh.append(QStringLiteral("new %1").arg(i));

    // Pass 0 hands over one string, pass 1 a list of lines. Each pass uses a fresh document, as
    // the undo count and the signal count must start at zero.
    for (int form = 0; form < 2; ++form) {
        ZazodDocument doc;
        fill(doc, ten);
        doc.setMark(7, 5);
        QSignalSpy changed(&doc, &ZazodDocument::textChanged);
        QVERIFY(form == 0 ? doc.setText(fresh.join(QLatin1Char('\n'))) : doc.setText(fresh));
        QCOMPARE(linesOf(doc), fresh);
        QCOMPARE(doc.mark(7), markOnSeven);
        QCOMPARE(doc.marks().size(), markOnSeven ? 1 : 0);
        QCOMPARE(changed.count(), 1);
        // Replacing the text removes the old lines and inserts the new ones, yet a single undo
        // brings back all ten.
        QCOMPARE(doc.undoCount(), 1);
        doc.undo();
        QCOMPARE(linesOf(doc), ten);
    }
}

// Follows clear() through its signals, whose order matters to listeners: marks first, then the
// warning that moving ranges become invalid, and last the removal itself, while the range is still
// valid at the warning.
void ZazodDocumentTextTest::clearResetsEverything()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("de")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->setCursorPosition(Penna::Cursor(1, 2));
    doc.addMark(1, 1);
    // Declared after the document, so it is destroyed before the text it refers to.
    std::unique_ptr<Penna::MovingRange> range(doc.newMovingRange(Penna::Range(0, 1, 1, 1)));

    QStringList order;
    Penna::Range removed = Penna::Range::invalid();
    connect(&doc, &ZazodDocument::marksChanged, this, [&] { order << QStringLiteral("marks"); });
    connect(&doc, &ZazodDocument::aboutToInvalidateMovingInterfaceContent, this, [&] {
        order << QStringLiteral("invalidate");
        // QVERIFY2 in a lambda returns only from the lambda. A failure is still recorded, but the
        // test function runs on.
        QVERIFY2(range->toRange().isValid(), "ranges are invalidated after the signal");
    });
    connect(&doc, &ZazodDocument::aboutToRemoveText, this, [&](const Penna::Range &r) {
        order << QStringLiteral("remove");
        removed = r;
    });

    QVERIFY(doc.clear());
    QCOMPARE(order, (QStringList{QStringLiteral("marks"), QStringLiteral("invalidate"), QStringLiteral("remove")}));
    QCOMPARE(removed, Penna::Range(0, 0, 1, 2));
    QCOMPARE(linesOf(doc), QStringList{QString()});
    QCOMPARE(doc.marks().size(), 0);
    // The range becomes invalid instead of shrinking to an empty one at (0, 0), whereas the cursor
    // of the view does move to (0, 0).
    QVERIFY(!range->toRange().isValid());
    QCOMPARE(view->cursorPosition(), Penna::Cursor(0, 0));
}

void ZazodDocumentTextTest::replaceText_data()
{
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");

    // Removing from (0, 1) to (1, 1) joins the rest to "aef"; the insertion at (0, 1) then splits
    // it into "aX" and "Yef".
    QTest::newRow("remove and insert") << Penna::Range(0, 1, 1, 1) << QStringLiteral("X\nY") << true
                                       << QStringList{QStringLiteral("aX"), QStringLiteral("Yef")};
    QTest::newRow("only remove") << Penna::Range(0, 1, 0, 3) << QString() << true
                                 << QStringList{QStringLiteral("a"), QStringLiteral("def")};
    QTest::newRow("only insert (start past the end)")
        << Penna::Range(4, 0, 4, 0) << QStringLiteral("x") << true
        << QStringList{QStringLiteral("abc"), QStringLiteral("def"), QString(), QString(), QStringLiteral("x")};
}

void ZazodDocumentTextTest::replaceText()
{
    QFETCH(Penna::Range, range);
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});
    QSignalSpy changed(&doc, &ZazodDocument::textChanged);
    QCOMPARE(doc.replaceText(range, text), result);
    QCOMPARE(linesOf(doc), expected);
    // Removing and inserting count as one change: one signal, one undo step.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.undoCount(), 1);
}

void ZazodDocumentTextTest::lineOperations_data()
{
    QTest::addColumn<int>("operation"); // 0 insertLine, 1 insertLines, 2 removeLine
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");

    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("insertLine at the top")
        << 0 << 0 << true << QStringList{QStringLiteral("N"), QStringLiteral("a"), QStringLiteral("b")};
    // insertLine accepts the line count itself, 2 here, and appends there; 3 would leave a gap and
    // is refused.
    QTest::newRow("insertLine at the end")
        << 0 << 2 << true << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("N")};
    QTest::newRow("insertLine past the end") << 0 << 3 << false << ab;
    QTest::newRow("insertLine at -1") << 0 << -1 << false << ab;
    QTest::newRow("insertLines in the middle")
        << 1 << 1 << true
        << QStringList{QStringLiteral("a"), QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("b")};
    QTest::newRow("insertLines past the end") << 1 << 3 << false << ab;
    QTest::newRow("removeLine") << 2 << 0 << true << QStringList{QStringLiteral("b")};
    // Unlike insertLine, removeLine refuses the line count, since no line stands there to be
    // removed.
    QTest::newRow("removeLine at the line count") << 2 << 2 << false << ab;
    QTest::newRow("removeLine at -1") << 2 << -1 << false << ab;
}

void ZazodDocumentTextTest::lineOperations()
{
    QFETCH(int, operation);
    QFETCH(int, line);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("a"), QStringLiteral("b")});
    bool ok = false;
    switch (operation) {
    case 0:
        ok = doc.insertLine(line, QStringLiteral("N"));
        break;
    case 1:
        ok = doc.insertLines(line, {QStringLiteral("N1"), QStringLiteral("N2")});
        break;
    // Operation 2, removeLine, is the remaining value in the table.
    default:
        ok = doc.removeLine(line);
        break;
    }
    QCOMPARE(ok, result);
    QCOMPARE(linesOf(doc), expected);
}

void ZazodDocumentTextTest::readOnlyRefuses_data()
{
    QTest::addColumn<int>("operation");
    // The position of a name is the operation number that the switch in readOnlyRefuses uses. A
    // name added or moved here needs the same change there, or a row would test something other
    // than its name says.
    const char *names[] = {"setText",
                           "setText (lines)",
                           "clear",
                           "insertText",
                           "insertText (lines)",
                           "removeText",
                           "removeText (block)",
                           "replaceText",
                           "insertLine",
                           "insertLines",
                           "removeLine",
                           "wrapText"};
    for (int i = 0; i < int(sizeof(names) / sizeof(names[0])); ++i)
        QTest::newRow(names[i]) << i;
}

void ZazodDocumentTextTest::readOnlyRefuses()
{
    QFETCH(int, operation);

    ZazodDocument doc;
    // With a wrap column of 2, "abcdef" is too long, so wrapText would have something to do. Only
    // the read-only state can account for the refusal.
    doc.config()->setWordWrapAt(2);
    fill(doc, {QStringLiteral("abcdef"), QStringLiteral("ghi")});
    // Switched off after the text is in place, because a read-only document refuses new text; the
    // spies follow, so the setup is not counted.
    doc.setReadWrite(false);
    QSignalSpy changed(&doc, &ZazodDocument::textChanged);
    QSignalSpy removing(&doc, &ZazodDocument::aboutToRemoveText);
    QSignalSpy invalidating(&doc, &ZazodDocument::aboutToInvalidateMovingInterfaceContent);

    // A range within the text: the refusal cannot come from its bounds.
    const Penna::Range range(0, 1, 1, 1);
    // Starts as true, so the check at the end fails unless the chosen operation has returned
    // false.
    bool ok = true;
    switch (operation) {
    case 0:
        ok = doc.setText(QStringLiteral("x"));
        break;
    case 1:
        ok = doc.setText(QStringList{QStringLiteral("x")});
        break;
    case 2:
        ok = doc.clear();
        break;
    case 3:
        ok = doc.insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
        break;
    case 4:
        ok = doc.insertText(Penna::Cursor(0, 0), QStringList{QStringLiteral("x")});
        break;
    case 5:
        ok = doc.removeText(range);
        break;
    case 6:
        ok = doc.removeText(range, true);
        break;
    case 7:
        ok = doc.replaceText(range, QStringLiteral("x"));
        break;
    case 8:
        ok = doc.insertLine(0, QStringLiteral("x"));
        break;
    case 9:
        ok = doc.insertLines(0, {QStringLiteral("x")});
        break;
    case 10:
        ok = doc.removeLine(0);
        break;
    default:
        ok = doc.wrapText(0, 1);
        break;
    }
    QVERIFY(!ok);
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("abcdef"), QStringLiteral("ghi")}));
    // A refusal must come before the first signal, too: listeners would otherwise prepare for a
    // removal that never happens.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(removing.count(), 0);
    QCOMPARE(invalidating.count(), 0);
}

// The rows use a wrap column of 80 and tab stops of 8. A line that is too long breaks after white
// space if there is a suitable place, else after a break character, else right at column 80. The
// tail becomes a line of its own or flows into the next line.
void ZazodDocumentTextTest::wrapText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("nextAutoWrapped");
    QTest::addColumn<QStringList>("expected");

    const QString hundred = times('a', 100);
    QTest::newRow("no white space: 80 stay, 20 move")
        << QStringList{hundred} << false << QStringList{times('a', 80), times('a', 20)};
    // The line breaks after the hyphen, which stays behind: 51 characters, then 49.
    QTest::newRow("a break character: just after it")
        << QStringList{times('a', 50) + QLatin1Char('-') + times('a', 49)} << false
        << QStringList{times('a', 50) + QLatin1Char('-'), times('a', 49)};
    QTest::newRow("the rightmost break character wins")
        << QStringList{times('a', 30) + QLatin1Char('-') + times('a', 30) + QLatin1Char('+') + times('a', 38)} << false
        << QStringList{times('a', 30) + QLatin1Char('-') + times('a', 30) + QLatin1Char('+'), times('a', 38)};
    // The quotation mark at column 50 is passed over, so the plain cut at 80 applies: 50 + 1 + 29
    // characters stay.
    QTest::newRow("quotes are no break") << QStringList{times('a', 50) + QLatin1Char('"') + times('a', 49)} << false
                                         << QStringList{times('a', 50) + QLatin1Char('"') + times('a', 29),
                                                        times('a', 20)};
    QTest::newRow("a blank stays at the end of the line")
        << QStringList{times('a', 70) + QLatin1Char(' ') + times('b', 29)} << false
        << QStringList{times('a', 70) + QLatin1Char(' '), times('b', 29)};
    // Breaking after the blank would leave nothing for the next line. The cut falls at 80 instead
    // and the blank moves down alone.
    QTest::newRow("a trailing blank is no break")
        << QStringList{times('a', 80) + QLatin1Char(' ')} << false << QStringList{times('a', 80), QStringLiteral(" ")};
    // Only 77 characters, but the tab reaches to column 8, so the line is 8 + 75 = 83 columns wide
    // and has to wrap. The width counts, not the number of characters.
    QTest::newRow("a tab widens the line and is white space")
        << QStringList{QStringLiteral("a\t") + times('b', 75)} << false
        << QStringList{QStringLiteral("a\t"), times('b', 75)};
    QTest::newRow("a plain next line gets a line of its own")
        << QStringList{hundred, QStringLiteral("next")} << false
        << QStringList{times('a', 80), times('a', 20), QStringLiteral("next")};
    // An auto-wrapped next line is taken as the continuation of this one, so the tail goes in
    // front of it, with a space to keep the words apart.
    QTest::newRow("the tail flows into a wrapped next line with a space")
        << QStringList{hundred, QStringLiteral("tail")} << true
        << QStringList{times('a', 80), times('a', 20) + QStringLiteral(" tail")};
    QTest::newRow("no space added when the next line starts with one")
        << QStringList{hundred, QStringLiteral(" tail")} << true
        << QStringList{times('a', 80), times('a', 20) + QStringLiteral(" tail")};
    QTest::newRow("long tails wrap again")
        << QStringList{times('a', 200)} << false << QStringList{times('a', 80), times('a', 80), times('a', 40)};
    const QString words = QStringLiteral("word ");
    // 16 times "word " fills exactly 80 columns, so 40 words make lines of 16, 16 and 8.
    QTest::newRow("a paragraph breaks after the last blank of each line")
        << QStringList{words.repeated(40)} << false
        << QStringList{words.repeated(16), words.repeated(16), words.repeated(8)};
    // Each tail is judged afresh: the first line breaks after its blank, the next 141 characters
    // after the hyphen, and the 100 that are left have neither and are cut at 80.
    QTest::newRow("a blank, then a break character, then a plain cut")
        << QStringList{times('a', 70) + QLatin1Char(' ') + times('b', 40) + QLatin1Char('-') + times('c', 100)} << false
        << QStringList{times('a', 70) + QLatin1Char(' '), times('b', 40) + QLatin1Char('-'), times('c', 80),
                       times('c', 20)};
    // The last tail ends in a blank already, so no further space goes between it and "tail".
    QTest::newRow("a tail that flows into a wrapped next line wraps again")
        << QStringList{words.repeated(40), QStringLiteral("tail")} << true
        << QStringList{words.repeated(16), words.repeated(16), words.repeated(8) + QStringLiteral("tail")};
    // A line of exactly 80 is not too long; wrapping starts beyond the wrap column.
    QTest::newRow("short lines stay") << QStringList{times('a', 80), QStringLiteral("b")} << false
                                      << QStringList{times('a', 80), QStringLiteral("b")};
}

void ZazodDocumentTextTest::wrapText()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, nextAutoWrapped);
    QFETCH(QStringList, expected);

    ZazodDocument doc;
    doc.config()->setTabWidth(8);
    doc.config()->setWordWrapAt(80);
    fill(doc, lines);
    // The flag is no part of the text, so it is set directly on the line in the buffer once fill
    // has made it.
    if (nextAutoWrapped)
        doc.buffer().line(1)->setAutoWrapped(true);

    QSignalSpy changed(&doc, &ZazodDocument::textChanged);
    QVERIFY(doc.wrapText(0, 0));
    QCOMPARE(linesOf(doc), expected);
    // The row whose lines are short enough changes nothing, so there would be no signal to count
    // and no step to undo.
    if (expected != lines) {
        QCOMPARE(changed.count(), 1);
        QVERIFY2(doc.plainZazodTextLine(1)->isAutoWrapped(), "the line made by the wrap is marked auto-wrapped");
        doc.undo();
        QCOMPARE(linesOf(doc), lines);
    }
}

void ZazodDocumentTextTest::wrapTextRefuses()
{
    ZazodDocument doc;
    fill(doc, {times('a', 100)});
    doc.config()->setWordWrapAt(80);
    QVERIFY(!doc.wrapText(-1, 0));
    QVERIFY(!doc.wrapText(0, -1));
    QCOMPARE(doc.lines(), 1);
    QVERIFY2(doc.wrapText(3, 9), "lines past the document are no error");
    QCOMPARE(doc.lines(), 1);
}

void ZazodDocumentTextTest::wrapOnEdit()
{
    ZazodDocument doc;
    doc.config()->setWordWrapAt(10);
    doc.config()->setWordWrap(true);
    // Five characters fit into 10 columns, so the starting text stays in one line even with
    // wrapping switched on.
    fill(doc, {QStringLiteral("start")});

    QVERIFY(doc.insertText(Penna::Cursor(0, 5), QStringLiteral(" of a longer line")));
    // "start of a" is exactly 10 wide and the blank after it still stays on the line, which makes
    // 11 characters. "longer line" is 11 wide as well and breaks after its blank.
    QCOMPARE(linesOf(doc),
             (QStringList{QStringLiteral("start of a "), QStringLiteral("longer "), QStringLiteral("line")}));
    // The wrapping belongs to the insertion that caused it, so one undo takes back both.
    QCOMPARE(doc.undoCount(), 1);
    doc.undo();
    QCOMPARE(linesOf(doc), QStringList{QStringLiteral("start")});
}

// The first range of a result is the whole match, followed by one range for each group of a
// regular expression. The options are written as numbers; the row names tell what each one
// switches on.
void ZazodDocumentTextTest::searchText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("options");
    QTest::addColumn<QVector<Penna::Range>>("expected");

    using R = Penna::Range;
    QTest::newRow("plain") << QStringLiteral("foo") << 0 << QVector<R>{R(0, 0, 0, 3)};
    QTest::newRow("plain backwards: the last match") << QStringLiteral("foo") << 32 << QVector<R>{R(2, 4, 2, 7)};
    QTest::newRow("case matters") << QStringLiteral("FOO") << 0 << QVector<R>{R(1, 0, 1, 3)};
    QTest::newRow("ignoring case") << QStringLiteral("FOO") << 16 << QVector<R>{R(0, 0, 0, 3)};
    QTest::newRow("whole words") << QStringLiteral("oo") << 2048 << QVector<R>{R(1, 4, 1, 6)};
    // The pattern holds a backslash and a t, which this option turns into a tab, so it matches the
    // tab and the x at columns 7 and 8.
    QTest::newRow("escape sequences") << QStringLiteral("\\tx") << 1024 << QVector<R>{R(1, 7, 1, 9)};
    QTest::newRow("escape sequences taken literally otherwise")
        << QStringLiteral("\\tx") << 0 << QVector<R>{R::invalid()};
    QTest::newRow("regular expression with groups")
        << QStringLiteral("(b)a(r)") << 2 << QVector<R>{R(0, 4, 0, 7), R(0, 4, 0, 5), R(0, 6, 0, 7)};
    QTest::newRow("regular expression backwards") << QStringLiteral("f.o") << 2 + 32 << QVector<R>{R(2, 4, 2, 7)};
    QTest::newRow("regular expression across lines") << QStringLiteral("bar\\nF") << 2 << QVector<R>{R(0, 4, 1, 1)};
    // No match is reported as one invalid range, not as an empty vector, so the first entry can be
    // read in either case.
    QTest::newRow("no match") << QStringLiteral("zzz") << 0 << QVector<R>{R::invalid()};
    QTest::newRow("no regular-expression match") << QStringLiteral("z+") << 2 << QVector<R>{R::invalid()};
}

void ZazodDocumentTextTest::searchText()
{
    QFETCH(QString, pattern);
    QFETCH(int, options);
    QFETCH(QVector<Penna::Range>, expected);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("foo bar"), QStringLiteral("FOO oo \tx"), QStringLiteral("bar foo")});
    const QVector<Penna::Range> found = doc.searchText(Penna::Range(0, 0, 2, 7), pattern,
                                                       Penna::Search::SearchOptions(options));
    QCOMPARE(found, expected);
    // The sum of the options used in the rows: 2 + 16 + 32 + 1024 + 2048 = 3122.
    QCOMPARE(int(doc.supportedSearchOptions()), 3122);
}

void ZazodDocumentTextTest::callableByName_data()
{
    QTest::addColumn<QString>("signature");
    // These signatures are plain strings that the compiler does not check: a renamed slot or a
    // changed parameter type would still build and only fail when called by name. Default
    // arguments such as the bool are written out in full.
    for (const char *s : {"setText(QString)", "setText(QStringList)", "clear()",
                          "insertText(Penna::Cursor,QString,bool)", "insertText(Penna::Cursor,QStringList,bool)",
                          "removeText(Penna::Range,bool)", "replaceText(Penna::Range,QString,bool)",
                          "insertLine(int,QString)", "insertLines(int,QStringList)", "removeLine(int)", "undo()",
                          "redo()", "setWordWrap(bool)", "setWordWrapAt(uint)", "setPageUpDownMovesCursor(bool)"}) {
        QTest::newRow(s) << QString::fromLatin1(s);
    }
}

void ZazodDocumentTextTest::callableByName()
{
    QFETCH(QString, signature);

    ZazodDocument doc;
    // The lookup compares text, so both sides need the same normalized form, without superfluous
    // spaces, const or references. indexOfMethod gives -1 if nothing matches.
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.toLatin1().constData());
    const int index = doc.metaObject()->indexOfMethod(normalized.constData());
    QVERIFY2(index >= 0, qPrintable(signature + QStringLiteral(" is no method of the meta-object")));
    QCOMPARE(doc.metaObject()->method(index).methodType(), QMetaMethod::Slot);

    // And one real call through the meta-object.
    bool ok = false;
    // The return value of invokeMethod only says that a matching method was found and called;
    // whether the text went in comes back through ok. The type names in the argument macros must
    // match the declaration.
    QVERIFY(QMetaObject::invokeMethod(&doc, "insertText", Q_RETURN_ARG(bool, ok),
                                      Q_ARG(Penna::Cursor, Penna::Cursor(0, 0)), Q_ARG(QString, QStringLiteral("hi")),
                                      Q_ARG(bool, false)));
    QVERIFY(ok);
    QCOMPARE(doc.text(), QStringLiteral("hi"));
    // The argument has to be a uint as in the slot's signature, since invokeMethod does not
    // convert an int.
    QVERIFY(QMetaObject::invokeMethod(&doc, "setWordWrapAt", Q_ARG(uint, 33u)));
    QCOMPARE(doc.config()->wordWrapAt(), 33);
}

QTEST_MAIN(ZazodDocumentTextTest)

#include "orvikdocumenttexttest.moc"
