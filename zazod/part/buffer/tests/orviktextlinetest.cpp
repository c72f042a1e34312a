/*
 * Checks TextLineData through its public calls: finding text between blanks, turning columns into
 * tab-expanded display columns and back, matching substrings, merging attribute runs and keeping
 * the line's flags. A slot ending in _data fills a table, and QtTest then runs the slot of the
 * same name once per row. The checking slot fetches that row by column name and builds a fresh
 * line, so no state passes from one row to the next. The closing test has no table and works on
 * one line through two shared handles instead.
 */
#include "orviktextline.h"

#include <QtTest>

using Zazod::TextLineData;

// QtTest pairs a test with its table purely by name, so renaming a slot without its _data partner
// leaves the test without rows. The column names given to addColumn must likewise agree in
// spelling and type with the QFETCH lines.
class TextLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nonSpaceColumns_data();
    void nonSpaceColumns();
    void neighbouringNonSpace_data();
    void neighbouringNonSpace();
    void whiteSpace_data();
    void whiteSpace();
    void indentation_data();
    void indentation();
    void virtualColumns_data();
    void virtualColumns();
    void columnAfterVirtualWidth_data();
    void columnAfterVirtualWidth();
    void matchesAt_data();
    void matchesAt();
    void addAttribute_data();
    void addAttribute();
    void attributeAtColumn_data();
    void attributeAtColumn();
    void modificationFlags_data();
    void modificationFlags();
    void sharedLineIsEditedInPlace();
};

void TextLineTest::nonSpaceColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // With nothing but blanks, or nothing at all, there is no column to report and both ends are
    // -1.
    QTest::newRow("empty line") << QString() << -1 << -1;
    QTest::newRow("three spaces") << QStringLiteral("   ") << -1 << -1;
    QTest::newRow("word") << QStringLiteral("abc") << 0 << 2;
    // The tab and two spaces fill columns 0 to 2, a and b stand at 3 and 4, and the blanks at 5
    // and 6 are not counted. These are text columns, so the tab counts as one.
    QTest::newRow("indented word with trailing blanks") << QStringLiteral("\t  ab \t") << 3 << 4;
    QTest::newRow("no-break spaces around") << QStringLiteral("\u00a0x\u00a0") << 1 << 1;
    QTest::newRow("ideographic space") << QStringLiteral("\u3000y") << 1 << 1;
}

void TextLineTest::nonSpaceColumns()
{
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    const TextLineData line(text);
    QCOMPARE(line.firstChar(), first);
    QCOMPARE(line.lastChar(), last);
}

void TextLineTest::neighbouringNonSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");

    // The search includes the starting column itself, in both directions.
    QTest::newRow("next at the column") << QStringLiteral("a b") << true << 0 << 0;
    // Columns 1 and 2 are blank, so the search from 1 moves on to the b at 3.
    QTest::newRow("next skips blanks") << QStringLiteral("a  b") << true << 1 << 3;
    QTest::newRow("next none after") << QStringLiteral("ab  ") << true << 2 << -1;
    QTest::newRow("next at the end") << QStringLiteral("ab") << true << 2 << -1;
    // A forward start beyond the text finds nothing; it is not pulled back to the last column.
    QTest::newRow("next past the end") << QStringLiteral("ab") << true << 50 << -1;
    // A backward start beyond the text is first lowered to the last column, 3, and then passes the
    // blanks at 3 and 2 to reach the b at 1.
    QTest::newRow("previous lowered to the last column") << QStringLiteral("ab  ") << false << 100 << 1;
    QTest::newRow("previous negative") << QStringLiteral("ab  ") << false << -1 << -1;
    QTest::newRow("previous at the column") << QStringLiteral("ab  ") << false << 1 << 1;
    // Going back from 3 passes a space, a tab and a space before it reaches the a at 0.
    QTest::newRow("previous skips blanks") << QStringLiteral("a \t b") << false << 3 << 0;
    QTest::newRow("previous none before") << QStringLiteral("   x") << false << 2 << -1;
    QTest::newRow("previous on an empty line") << QString() << false << 0 << -1;
}

void TextLineTest::neighbouringNonSpace()
{
    QFETCH(QString, text);
    QFETCH(bool, forward);
    QFETCH(int, column);
    QFETCH(int, expected);
    const TextLineData line(text);
    QCOMPARE(forward ? line.nextNonSpaceChar(column) : line.previousNonSpaceChar(column), expected);
}

// White space is Unicode's White_Space property (PropList.txt): these code
// units count as blanks, those just outside the property do not.
void TextLineTest::whiteSpace_data()
{
    QTest::addColumn<uint>("codeUnit");
    QTest::addColumn<bool>("isWhiteSpace");

    const uint spaces[] = {0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
                           0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    // The code unit is padded to four hex digits, so 9 gives a row named "U+0009 is white space"
    // and a failing unit can be read off the row name.
    for (uint u : spaces)
        QTest::newRow(qPrintable(QStringLiteral("U+%1 is white space").arg(u, 4, 16, QLatin1Char('0')))) << u << true;
    // Several of these sit right beside a unit of the first list: 0x0008 and 0x000E enclose the
    // run from 0x0009 to 0x000D, 0x0084 comes just before 0x0085 and 0x200B just after 0x200A. A
    // range check that is off by one fails here.
    const uint others[] = {0x0008, 0x000E, 0x001C, 0x001F, 0x0021, 0x0084, 0x00AD,
                           0x180E, 0x200B, 0x200C, 0x2060, 0xFEFF, 0x0041};
    for (uint u : others)
        QTest::newRow(qPrintable(QStringLiteral("U+%1 is not").arg(u, 4, 16, QLatin1Char('0')))) << u << false;
}

void TextLineTest::whiteSpace()
{
    QFETCH(uint, codeUnit);
    QFETCH(bool, isWhiteSpace);
    // Every value in the two lists fits in 16 bits, so one QChar holds it and the cast loses
    // nothing.
    const QChar c = QChar(ushort(codeUnit));
    // The x gives the line a sure non-blank at column 1. The first non-blank column is therefore 1
    // when the unit before it is blank and 0 when it is not. With tab width 4 the display length
    // is 4 + 1 = 5 for a tab and 1 + 1 = 2 for anything else.
    const TextLineData line(QString(c) + QLatin1Char('x'));
    QCOMPARE(line.firstChar(), isWhiteSpace ? 1 : 0);
    QCOMPARE(line.leadingWhitespace(), isWhiteSpace ? QString(c) : QString());
    // Only the tab expands: any other code unit is one display column.
    QCOMPARE(line.virtualLength(4), codeUnit == 0x0009 ? 5 : 2);
}

void TextLineTest::indentation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<QString>("leading");
    QTest::addColumn<int>("depth");

    QTest::newRow("empty") << QString() << 4 << QString() << 0;
    // A line of blanks only is all indentation, unlike in firstChar(), which reports -1 for it.
    QTest::newRow("three spaces") << QStringLiteral("   ") << 4 << QStringLiteral("   ") << 3;
    // The space takes display column 0, the tab then runs to the stop at 8, and the last space
    // makes 9.
    QTest::newRow("space tab space") << QStringLiteral(" \t x") << 8 << QStringLiteral(" \t ") << 9;
    QTest::newRow("two tabs") << QStringLiteral("\t\tx") << 4 << QStringLiteral("\t\t") << 8;
    // A tab goes to the next stop instead of adding a full width: after three spaces it adds one
    // column, giving 4 and not 7.
    QTest::newRow("tab after three spaces") << QStringLiteral("   \tx") << 4 << QStringLiteral("   \t") << 4;
    // The tab after the a is not indentation and adds nothing to the depth.
    QTest::newRow("stops at the text") << QStringLiteral("  a\t") << 4 << QStringLiteral("  ") << 2;
    QTest::newRow("no-break space counts one") << QStringLiteral("\u00a0\tx") << 4 << QStringLiteral("\u00a0\t") << 4;
}

void TextLineTest::indentation()
{
    QFETCH(QString, text);
    QFETCH(int, tabWidth);
    QFETCH(QString, leading);
    QFETCH(int, depth);
    const TextLineData line(text);
    QCOMPARE(line.leadingWhitespace(), leading);
    QCOMPARE(line.indentDepth(tabWidth), depth);
}

void TextLineTest::virtualColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toVirtual");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");

    // With tab width 4 the tab covers virtual columns 0 to 3, a starts at 4, b at 5, and the line
    // ends at text column 3, virtual column 6. The rows below follow from these numbers.
    const QString tabAb = QStringLiteral("\tab");
    QTest::newRow("empty to 5") << QString() << true << 5 << 5;
    QTest::newRow("empty from 5") << QString() << false << 5 << 5;
    QTest::newRow("tab ab to 0") << tabAb << true << 0 << 0;
    QTest::newRow("tab ab to 1") << tabAb << true << 1 << 4;
    QTest::newRow("tab ab to 3") << tabAb << true << 3 << 6;
    // Past the end each column counts as one: the end is at 3 and 6, so two more columns give 6 +
    // 2 = 8.
    QTest::newRow("tab ab to 5 past the end") << tabAb << true << 5 << 8;
    // Negative columns are taken as 0, in this direction and in the other.
    QTest::newRow("tab ab to negative") << tabAb << true << -3 << 0;
    QTest::newRow("tab ab from 0") << tabAb << false << 0 << 0;
    // A virtual column inside a tab gives the tab's own column plus the distance into it, here 0 +
    // 2 = 2, and 1 + 2 = 3 in the mid-line row below. The two conversions are therefore not
    // inverses there: text column 2 of this line maps to virtual column 5.
    QTest::newRow("tab ab from 2 inside the tab") << tabAb << false << 2 << 2;
    QTest::newRow("tab ab from 4") << tabAb << false << 4 << 1;
    QTest::newRow("tab ab from 5") << tabAb << false << 5 << 2;
    // One beyond the virtual end at 6 becomes one beyond the text end at 3, so 4.
    QTest::newRow("tab ab from 7 past the end") << tabAb << false << 7 << 4;
    QTest::newRow("tab ab from negative") << tabAb << false << -1 << 0;
    QTest::newRow("mid-line tab to") << QStringLiteral("a\tb") << true << 2 << 4;
    QTest::newRow("mid-line tab from inside") << QStringLiteral("a\tb") << false << 3 << 3;
    QTest::newRow("mid-line tab from its end") << QStringLiteral("a\tb") << false << 4 << 2;
}

void TextLineTest::virtualColumns()
{
    QFETCH(QString, text);
    QFETCH(bool, toVirtual);
    QFETCH(int, column);
    QFETCH(int, expected);
    const TextLineData line(text);
    QCOMPARE(toVirtual ? line.toVirtualColumn(column, 4) : line.fromVirtualColumn(column, 4), expected);
    // The tab's 4 columns plus one each for a and b.
    if (text == QLatin1String("\tab"))
        QCOMPARE(line.virtualLength(4), 6);
    if (text.isEmpty()) {
        QCOMPARE(line.virtualLength(4), 0);
        QCOMPARE(line.indentDepth(4), 0);
    }
}

void TextLineTest::columnAfterVirtualWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("virtualColumn");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");

    const QString tabAb = QStringLiteral("\tab");
    QTest::newRow("plain text") << QStringLiteral("abcdef") << 3 << 0 << 3;
    QTest::newRow("the start") << tabAb << 0 << 0 << 0;
    // The tab ends at 4, so the first column that reaches 2 is the one after the tab.
    // fromVirtualColumn() answers 2 for the same input.
    QTest::newRow("inside the tab: the column after it") << tabAb << 2 << 0 << 1;
    QTest::newRow("the tab's end") << tabAb << 4 << 0 << 1;
    QTest::newRow("after the tab") << tabAb << 5 << 0 << 2;
    // The text ends at column 3, virtual column 6, and three more columns are needed to reach 9.
    QTest::newRow("past the end, a column each") << tabAb << 9 << 0 << 6;
    // Column 2 already stands at virtual column 5, so the width passed is 2 - 5 = -3 and the start
    // comes back unchanged.
    QTest::newRow("already reached at from") << tabAb << 2 << 2 << 2;
    // Column 1 is at virtual column 1, which leaves a width of 4. The tab at column 2 runs from 2
    // to 4, c is at 4 and d, in column 4, at 5.
    QTest::newRow("from inside the text") << QStringLiteral("ab\tcd") << 5 << 1 << 4;
    QTest::newRow("mid-line tab reached inside") << QStringLiteral("a\tb") << 3 << 0 << 2;
    QTest::newRow("negative from") << tabAb << 4 << -2 << 1;
    QTest::newRow("empty line") << QString() << 3 << 0 << 3;
}

void TextLineTest::columnAfterVirtualWidth()
{
    QFETCH(QString, text);
    QFETCH(int, virtualColumn);
    QFETCH(int, from);
    QFETCH(int, expected);
    const TextLineData line(text);
    // The table holds an absolute virtual column while the method takes a width counted from the
    // starting column, so the start's own virtual column is subtracted first.
    QCOMPARE(line.columnAfterVirtualWidth(from, virtualColumn - line.toVirtualColumn(from, 4), 4), expected);
    // The answer is the first column from `from` on whose virtual column
    // reaches the one asked for.
    const int start = qMax(from, 0);
    // This plain search checks the table's expected value against toVirtualColumn(), independently
    // of the method under test. It ends for any target because columns past the text keep adding
    // one each.
    int first = start;
    while (line.toVirtualColumn(first, 4) < virtualColumn)
        ++first;
    QCOMPARE(expected, first);
}

void TextLineTest::matchesAt_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("match");
    QTest::addColumn<bool>("expected");

    QTest::newRow("cd at 2") << 2 << QStringLiteral("cd") << true;
    // A match must fit in the line: 3 + 2 = 5 exceeds the length of 4.
    QTest::newRow("cd at 3 runs past the end") << 3 << QStringLiteral("cd") << false;
    QTest::newRow("cd at 1") << 1 << QStringLiteral("cd") << false;
    QTest::newRow("whole line") << 0 << QStringLiteral("abcd") << true;
    QTest::newRow("empty at 0") << 0 << QString() << true;
    // An empty match still needs a valid column. It fits at the end, where 4 + 0 is the length,
    // but not at 5 or at -1.
    QTest::newRow("empty at the end") << 4 << QString() << true;
    QTest::newRow("empty past the end") << 5 << QString() << false;
    QTest::newRow("empty at -1") << -1 << QString() << false;
    QTest::newRow("text at -1") << -1 << QStringLiteral("a") << false;
    QTest::newRow("case matters") << 0 << QStringLiteral("AB") << false;
}

void TextLineTest::matchesAt()
{
    QFETCH(int, column);
    QFETCH(QString, match);
    QFETCH(bool, expected);
    const TextLineData line(QStringLiteral("abcd"));
    QCOMPARE(line.matchesAt(column, match), expected);
}

typedef QVector<TextLineData::Attribute> Runs;
// QtTest stores table values by meta type, so the list of runs has to be declared as one before it
// can be a column.
Q_DECLARE_METATYPE(Runs)

static Runs runs(std::initializer_list<std::initializer_list<int>> list)
{
    // Turns lists of offset, length, attribute and an optional folding value into runs. An inner
    // list needs at least three numbers; a missing fourth becomes 0.
    Runs r;
    for (auto &t : list) {
        auto it = t.begin();
        // The declarators are evaluated from left to right, so each step of the iterator is
        // complete before the next one reads.
        const int o = *it++, l = *it++, a = *it++, f = it != t.end() ? *it : 0;
        r.append(TextLineData::Attribute(o, l, short(a), short(f)));
    }
    return r;
}

void TextLineTest::addAttribute_data()
{
    QTest::addColumn<Runs>("added");
    QTest::addColumn<Runs>("expected");

    // The first run ends at 0 + 3 = 3, just where the second starts, so they become one run of
    // length 5.
    QTest::newRow("adjacent same attribute merges") << runs({{0, 3, 5}, {3, 2, 5}}) << runs({{0, 5, 5}});
    // The run with folding value 1 neither joins the run before it nor takes in the one after it,
    // though all touch and share attribute 5.
    QTest::newRow("a folding run stays apart both ways")
        << runs({{0, 3, 5}, {3, 2, 5}, {5, 1, 5, 1}, {6, 2, 5, 0}}) << runs({{0, 5, 5}, {5, 1, 5, 1}, {6, 2, 5}});
    QTest::newRow("a gap keeps two runs") << runs({{0, 3, 5}, {4, 1, 5}}) << runs({{0, 3, 5}, {4, 1, 5}});
    QTest::newRow("other attribute appends") << runs({{0, 3, 5}, {3, 1, 6}}) << runs({{0, 3, 5}, {3, 1, 6}});
    QTest::newRow("first run is appended") << runs({{2, 3, 1}}) << runs({{2, 3, 1}});
    QTest::newRow("negative folding value stays apart")
        << runs({{0, 1, 2, -1}, {1, 1, 2}}) << runs({{0, 1, 2, -1}, {1, 1, 2}});
    QTest::newRow("merging goes on") << runs({{0, 1, 2}, {1, 1, 2}, {2, 4, 2}}) << runs({{0, 6, 2}});
}

void TextLineTest::addAttribute()
{
    QFETCH(Runs, added);
    QFETCH(Runs, expected);
    TextLineData line(QStringLiteral("0123456789"));
    for (const TextLineData::Attribute &a : added)
        line.addAttribute(a);
    // The sizes are compared first, since a failed QCOMPARE leaves the test and so keeps the loop
    // below within both lists.
    QCOMPARE(line.attributesList().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const TextLineData::Attribute &got = line.attributesList().at(i);
        QVERIFY2(got == expected.at(i), qPrintable(QStringLiteral("run %1: got (%2, %3, %4, %5)")
                                                       .arg(i)
                                                       .arg(got.offset)
                                                       .arg(got.length)
                                                       .arg(got.attributeValue)
                                                       .arg(got.foldingValue)));
    }
    line.clearAttributes();
    QCOMPARE(line.attributesList().size(), 0);
}

void TextLineTest::attributeAtColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    // A column that no run covers has attribute 0, whether it lies before, between or after the
    // runs.
    QTest::newRow("before every run") << 0 << 0;
    QTest::newRow("first column of a run") << 2 << 7;
    QTest::newRow("last column of a run") << 4 << 7;
    QTest::newRow("in the gap") << 5 << 0;
    QTest::newRow("second run") << 6 << 9;
    QTest::newRow("past every run") << 20 << 0;
}

void TextLineTest::attributeAtColumn()
{
    QFETCH(int, column);
    QFETCH(int, expected);
    TextLineData line(QStringLiteral("0123456789"));
    // A run covers its offset up to, but not including, offset plus length: this one holds columns
    // 2 to 4 and the next 6 and 7, which leaves 5 as a gap.
    line.addAttribute(TextLineData::Attribute(2, 3, 7));
    line.addAttribute(TextLineData::Attribute(6, 2, 9));
    QCOMPARE(int(line.attribute(column)), expected);
}

void TextLineTest::modificationFlags_data()
{
    QTest::addColumn<QString>("steps"); // m modified, n not modified, s saved, u not saved
    QTest::addColumn<uint>("expected");

    QTest::newRow("new line") << QString() << 0u;
    // In the expected values 0x10 stands for modified and 0x20 for saved on disk.
    QTest::newRow("modified") << "m" << 0x10u;
    QTest::newRow("saved then modified") << "sm" << 0x10u;
    // Modifying had already cleared the saved flag, and taking the modification back does not
    // restore it.
    QTest::newRow("saved, modified, not modified") << "smn" << 0x00u;
    QTest::newRow("modified then saved") << "ms" << 0x20u;
    QTest::newRow("not modified keeps saved") << "sn" << 0x20u;
    QTest::newRow("not saved keeps modified") << "mu" << 0x10u;
    QTest::newRow("saved twice") << "ss" << 0x20u;
}

void TextLineTest::modificationFlags()
{
    QFETCH(QString, steps);
    QFETCH(uint, expected);
    TextLineData line(QStringLiteral("x"));
    // Set before the steps so that the end of the test can tell whether they touched a flag
    // outside the 0x30 mask.
    line.setFlag(TextLineData::AutoWrapped);
    for (const QChar s : steps) {
        switch (s.toLatin1()) {
        case 'm':
            line.markAsModified(true);
            break;
        case 'n':
            line.markAsModified(false);
            break;
        case 's':
            line.markAsSavedOnDisk(true);
            break;
        case 'u':
            line.markAsSavedOnDisk(false);
            break;
        }
        // Checked after each step, so that a wrong state in between is not hidden by a later step.
        QVERIFY2((line.flags() & 0x30) != 0x30, "modified and saved on disk are never set together");
    }
    QCOMPARE(line.flags() & 0x30, expected);
    QVERIFY2(line.flags() & TextLineData::AutoWrapped, "other flags are left alone");
    QCOMPARE(line.markedAsModified(), bool(expected & 0x10));
    QCOMPARE(line.markedAsSavedOnDisk(), bool(expected & 0x20));
}

void TextLineTest::sharedLineIsEditedInPlace()
{
    Zazod::TextLine line(new TextLineData(QStringLiteral("abc")));
    // Copying the handle shares the line and does not copy its text, so a change made through
    // either handle must show through the other.
    Zazod::TextLine holder = line;
    line->textRef().insert(1, QStringLiteral("XY"));
    QCOMPARE(holder->text(), QStringLiteral("aXYbc"));
    QCOMPARE(holder->at(1), QLatin1Char('X'));
    // Reading past the text yields a null character, not an error.
    QCOMPARE(holder->at(99), QChar());

    // The order matters: the second call has to replace the kind set by the first.
    line->markAsFoldingStartIndentation();
    line->markAsFoldingStartAttribute();
    QVERIFY(holder->markedAsFoldingStartAttribute());
    QVERIFY2(!holder->markedAsFoldingStartIndentation(), "at most one folding start kind is set");

    holder->setContextStack({1, 4, 2});
    QCOMPARE(line->contextStack(), QVector<short>({1, 4, 2}));
}

QTEST_GUILESS_MAIN(TextLineTest)
#include "orviktextlinetest.moc"
