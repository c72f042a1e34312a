/*
 * Checks cursor and range arithmetic, ordering, containment, overlap, intersection and expansion
 * through one data table. The data slot streams rows that name an operation; the test slot picks
 * the matching branch by that string, stores the answer in a QVariant and compares it according to
 * the type of the expected value. Operands that an operation does not read are filled with
 * placeholders. A new operation needs both a row and a branch, since an unknown name fails the
 * test.
 */
#include <penna/cursor.h>
#include <penna/range.h>

#include <QtTest>

#include "pennatest.h"

using Penna::Cursor;
using Penna::Range;

// Every cursor and range operation is one row: the operation's name, its
// operands and the expected answer (a bool, an int, a Cursor or a Range).
class CursorRangeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with operations() by the _data suffix and runs that slot once per row.
    void operations_data();
    void operations();
};

// Wraps a range for the expected and result columns; fromValue relies on the metatype declaration
// in range.h.
static QVariant v(const Range &r)
{
    return QVariant::fromValue(r);
}

static QVariant v(const Cursor &c)
{
    return QVariant::fromValue(c);
}

void CursorRangeTest::operations_data()
{
    // The order and types here must match what the rows stream. QFETCH later looks the columns up
    // by these names.
    QTest::addColumn<QString>("op");
    QTest::addColumn<Range>("a");
    QTest::addColumn<Range>("b");
    QTest::addColumn<Cursor>("c");
    QTest::addColumn<Cursor>("d");
    QTest::addColumn<int>("line");
    QTest::addColumn<QVariant>("expected");

    // Placeholder for unused range operands. It is default-constructed, which makes it a valid
    // empty range and not Range::invalid().
    const Range none;
    const Cursor origin;
    const Range r(2, 4, 5, 1); // (2,4) to (5,1)

    // Cursors.
    QTest::newRow("cursor default is the document start")
        << "cursor.isValid" << none << none << Cursor() << origin << 0 << QVariant(true);
    QTest::newRow("invalid cursor is -1,-1")
        << "cursor.equal" << none << none << Cursor::invalid() << Cursor(-1, -1) << 0 << QVariant(true);
    QTest::newRow("invalid cursor not valid")
        << "cursor.isValid" << none << none << Cursor::invalid() << origin << 0 << QVariant(false);
    // One negative part is enough, even with a valid line.
    QTest::newRow("negative column invalid")
        << "cursor.isValid" << none << none << Cursor(3, -1) << origin << 0 << QVariant(false);
    QTest::newRow("negative line invalid")
        << "cursor.isValid" << none << none << Cursor(-2, 3) << origin << 0 << QVariant(false);
    QTest::newRow("line orders first") << "cursor.less" << none << none << Cursor(1, 99) << Cursor(2, 0) << 0
                                       << QVariant(true);
    QTest::newRow("then the column") << "cursor.less" << none << none << Cursor(2, 3) << Cursor(2, 4) << 0
                                     << QVariant(true);
    QTest::newRow("equal is not less") << "cursor.less" << none << none << Cursor(2, 3) << Cursor(2, 3) << 0
                                       << QVariant(false);
    // The reverse case: the smaller column, 0 against 9, must not outweigh the later line.
    QTest::newRow("later line not less") << "cursor.less" << none << none << Cursor(3, 0) << Cursor(2, 9) << 0
                                         << QVariant(false);
    // The same operands as the strict comparison above, which gives false; equality is what
    // separates the two operators.
    QTest::newRow("less or equal on equal")
        << "cursor.lessEqual" << none << none << Cursor(2, 3) << Cursor(2, 3) << 0 << QVariant(true);
    QTest::newRow("greater") << "cursor.greater" << none << none << Cursor(4, 0) << Cursor(3, 7) << 0 << QVariant(true);
    QTest::newRow("invalid sorts before start")
        << "cursor.less" << none << none << Cursor::invalid() << Cursor(0, 0) << 0 << QVariant(true);
    // Lines and columns are added separately: 1+3 is 4 and 2+4 is 6.
    QTest::newRow("sum") << "cursor.plus" << none << none << Cursor(1, 2) << Cursor(3, 4) << 0 << v(Cursor(4, 6));
    // The columns are subtracted even though the lines differ: 5-3 is 2 and 5-1 is 4.
    QTest::newRow("difference") << "cursor.minus" << none << none << Cursor(5, 5) << Cursor(3, 1) << 0
                                << v(Cursor(2, 4));
    QTest::newRow("start of line") << "cursor.atStartOfLine" << none << none << Cursor(7, 0) << origin << 0
                                   << QVariant(true);
    QTest::newRow("not start of line") << "cursor.atStartOfLine" << none << none << Cursor(7, 1) << origin << 0
                                       << QVariant(false);
    QTest::newRow("start of document") << "cursor.atStartOfDocument" << none << none << Cursor(0, 0) << origin << 0
                                       << QVariant(true);
    // Column 0 alone is not enough: (1,0) starts a line but not the document.
    QTest::newRow("not start of document")
        << "cursor.atStartOfDocument" << none << none << Cursor(1, 0) << origin << 0 << QVariant(false);

    // Construction and normalisation.
    QTest::newRow("construct ordered") << "range.make" << none << none << Cursor(1, 2) << Cursor(3, 4) << 0
                                       << v(Range(Cursor(1, 2), Cursor(3, 4)));
    // The operands are given in reverse, so the smaller one, (1,2), must come out as the start.
    QTest::newRow("end before start is swapped")
        << "range.start" << none << none << Cursor(3, 4) << Cursor(1, 2) << 0 << v(Cursor(1, 2));
    // The same reversed operands seen from the other side: the larger position is kept as the end
    // and not dropped.
    QTest::newRow("swapped end") << "range.end" << none << none << Cursor(3, 4) << Cursor(1, 2) << 0 << v(Cursor(3, 4));
    // With equal lines the columns decide the order, so 1 becomes the start and 9 the end.
    QTest::newRow("same line swapped") << "range.start" << none << none << Cursor(2, 9) << Cursor(2, 1) << 0
                                       << v(Cursor(2, 1));
    QTest::newRow("width constructor") << "range.width" << none << none << Cursor(4, 2) << Cursor(0, 5) << 0
                                       << v(Range(4, 2, 4, 7));
    QTest::newRow("invalid range is -1,-1 to -1,-1")
        << "range.isInvalidRange" << Range::invalid() << none << origin << origin << 0 << QVariant(true);
    QTest::newRow("invalid not valid") << "range.isValid" << Range::invalid() << none << origin << origin << 0
                                       << QVariant(false);
    // Contrast with the invalid range: a default range sits at the document start and counts as
    // valid.
    QTest::newRow("default range valid and empty")
        << "range.isValid" << Range() << none << origin << origin << 0 << QVariant(true);
    QTest::newRow("negative start column invalid")
        << "range.isValid" << Range(1, -1, 2, 0) << none << origin << origin << 0 << QVariant(false);
    // The end lies before the start here, so normalising swaps them; the negative line must make
    // the range invalid from either side.
    QTest::newRow("negative end line invalid")
        << "range.isValid" << Range(1, 1, -3, 0) << none << origin << origin << 0 << QVariant(false);
    QTest::newRow("empty") << "range.isEmpty" << Range(3, 3, 3, 3) << none << origin << origin << 0 << QVariant(true);
    QTest::newRow("one character not empty")
        << "range.isEmpty" << Range(3, 3, 3, 4) << none << origin << origin << 0 << QVariant(false);
    QTest::newRow("single line") << "range.onSingleLine" << Range(3, 1, 3, 8) << none << origin << origin << 0
                                 << QVariant(true);
    QTest::newRow("two lines") << "range.onSingleLine" << r << none << origin << origin << 0 << QVariant(false);
    // Counts line steps and not lines touched: 5-2 is 3, although the range reaches into four
    // lines.
    QTest::newRow("number of lines") << "range.numberOfLines" << r << none << origin << origin << 0 << QVariant(3);
    // 8-1 is 7, the end column being excluded.
    QTest::newRow("column width") << "range.columnWidth" << Range(3, 1, 3, 8) << none << origin << origin << 0
                                  << QVariant(7);
    // The new start (2,0) lies past the end (1,5). Both ends move to it, where swapping would have
    // left a range from (1,5) to (2,0).
    QTest::newRow("setStart after end collapses")
        << "range.setStart" << Range(1, 0, 1, 5) << none << Cursor(2, 0) << origin << 0 << v(Range(2, 0, 2, 0));
    // A start that stays before the end leaves the end alone.
    QTest::newRow("setStart inside") << "range.setStart" << Range(1, 0, 1, 5) << none << Cursor(1, 3) << origin << 0
                                     << v(Range(1, 3, 1, 5));
    // The mirror case: (1,2) lies before the start (1,4), so the start is pulled back with the
    // end.
    QTest::newRow("setEnd before start collapses")
        << "range.setEnd" << Range(1, 4, 1, 5) << none << Cursor(1, 2) << origin << 0 << v(Range(1, 2, 1, 2));
    // The end may move to another line without affecting the start.
    QTest::newRow("setEnd later") << "range.setEnd" << Range(1, 4, 1, 5) << none << Cursor(6, 0) << origin << 0
                                  << v(Range(1, 4, 6, 0));

    // Containment of positions: start included, end excluded.
    QTest::newRow("contains start") << "range.containsCursor" << r << none << Cursor(2, 4) << origin << 0
                                    << QVariant(true);
    QTest::newRow("contains middle") << "range.containsCursor" << r << none << Cursor(3, 100) << origin << 0
                                     << QVariant(true);
    // The end (5,1) is the first position outside the range.
    QTest::newRow("excludes end") << "range.containsCursor" << r << none << Cursor(5, 1) << origin << 0
                                  << QVariant(false);
    // One column short of the start on the same line.
    QTest::newRow("excludes before") << "range.containsCursor" << r << none << Cursor(2, 3) << origin << 0
                                     << QVariant(false);
    // Start and end coincide, so the half-open interval has no room even for its own start.
    QTest::newRow("empty range holds no position")
        << "range.containsCursor" << Range(2, 2, 2, 2) << none << Cursor(2, 2) << origin << 0 << QVariant(false);
    // By comparison alone (-1,-1) would fall between the start (-1,-1) and the end (5,0), so
    // validity has to be considered too.
    QTest::newRow("invalid cursor never contained")
        << "range.containsCursor" << Range(-1, -1, 5, 0) << none << Cursor(-1, -1) << origin << 0 << QVariant(false);

    // Containment of ranges.
    QTest::newRow("contains itself") << "range.containsRange" << r << r << origin << origin << 0 << QVariant(true);
    QTest::newRow("contains inner") << "range.containsRange" << r << Range(3, 0, 4, 0) << origin << origin << 0
                                    << QVariant(true);
    // The position (5,1) is not contained, yet an empty range there is: for ranges the ends may
    // coincide.
    QTest::newRow("contains empty at end")
        << "range.containsRange" << r << Range(5, 1, 5, 1) << origin << origin << 0 << QVariant(true);
    // The end (5,2) is one column beyond (5,1), which is enough to fail.
    QTest::newRow("not a range sticking out")
        << "range.containsRange" << r << Range(3, 0, 5, 2) << origin << origin << 0 << QVariant(false);
    QTest::newRow("not an invalid range")
        << "range.containsRange" << r << Range::invalid() << origin << origin << 0 << QVariant(false);
    // The operands are equal, as in the row where a range contains itself, but invalid ranges must
    // still give false.
    QTest::newRow("invalid contains nothing")
        << "range.containsRange" << Range::invalid() << Range::invalid() << origin << origin << 0 << QVariant(false);

    // Lines: start and end line both count.
    QTest::newRow("start line") << "range.containsLine" << r << none << origin << origin << 2 << QVariant(true);
    QTest::newRow("inner line") << "range.containsLine" << r << none << origin << origin << 4 << QVariant(true);
    QTest::newRow("end line") << "range.containsLine" << r << none << origin << origin << 5 << QVariant(true);
    QTest::newRow("line before") << "range.containsLine" << r << none << origin << origin << 1 << QVariant(false);
    QTest::newRow("line after") << "range.containsLine" << r << none << origin << origin << 6 << QVariant(false);
    // Line -1 equals both the start line and the end line of the invalid range, so a plain
    // comparison of lines would wrongly accept it.
    QTest::newRow("invalid range holds no line")
        << "range.containsLine" << Range::invalid() << none << origin << origin << -1 << QVariant(false);

    // Overlap: touching ranges do not overlap.
    QTest::newRow("overlap partly") << "range.overlaps" << r << Range(4, 0, 8, 0) << origin << origin << 0
                                    << QVariant(true);
    // One range lying wholly inside the other counts as overlap, as does the reverse in the next
    // row.
    QTest::newRow("overlap inner") << "range.overlaps" << r << Range(3, 0, 3, 1) << origin << origin << 0
                                   << QVariant(true);
    QTest::newRow("overlap outer") << "range.overlaps" << r << Range(0, 0, 9, 0) << origin << origin << 0
                                   << QVariant(true);
    // The position (5,1) is excluded from the first range and included in the second, so nothing
    // is shared.
    QTest::newRow("touching at end") << "range.overlaps" << r << Range(5, 1, 6, 0) << origin << origin << 0
                                     << QVariant(false);
    // Here the other range ends exactly where this one starts, and its end is excluded.
    QTest::newRow("touching at start") << "range.overlaps" << r << Range(1, 0, 2, 4) << origin << origin << 0
                                       << QVariant(false);
    QTest::newRow("apart") << "range.overlaps" << r << Range(7, 0, 8, 0) << origin << origin << 0 << QVariant(false);
    // An empty range strictly between the ends counts as overlapping, although it holds no
    // position itself.
    QTest::newRow("empty inside") << "range.overlaps" << r << Range(3, 3, 3, 3) << origin << origin << 0
                                  << QVariant(true);
    // At the boundary the same kind of empty range does not count: its end (2,4) is not after the
    // start (2,4).
    QTest::newRow("empty at the start") << "range.overlaps" << r << Range(2, 4, 2, 4) << origin << origin << 0
                                        << QVariant(false);
    QTest::newRow("invalid never overlaps")
        << "range.overlaps" << Range::invalid() << Range(0, 0, 9, 9) << origin << origin << 0 << QVariant(false);

    // Intersection.
    QTest::newRow("intersect partly") << "range.intersect" << r << Range(4, 0, 8, 0) << origin << origin << 0
                                      << v(Range(4, 0, 5, 1));
    QTest::newRow("intersect inner") << "range.intersect" << r << Range(3, 0, 3, 1) << origin << origin << 0
                                     << v(Range(3, 0, 3, 1));
    // The later start and the earlier end are both (5,1), giving a valid empty range, unlike the
    // invalid one for ranges that are apart.
    QTest::newRow("intersect touching is empty")
        << "range.intersect" << r << Range(5, 1, 6, 0) << origin << origin << 0 << v(Range(5, 1, 5, 1));
    // The later start (7,0) lies past the earlier end (5,1). Passing these to the normalising
    // constructor would swap them into the gap between the ranges, so this case needs its own
    // answer.
    QTest::newRow("intersect apart is invalid")
        << "range.intersect" << r << Range(7, 0, 8, 0) << origin << origin << 0 << v(Range::invalid());
    QTest::newRow("intersect with invalid")
        << "range.intersect" << r << Range::invalid() << origin << origin << 0 << v(Range::invalid());

    // Expansion.
    QTest::newRow("expand both ends") << "range.expand" << Range(3, 0, 3, 5) << Range(1, 0, 9, 0) << origin << origin
                                      << 0 << v(Range(1, 0, 9, 0));
    // The other range starts inside, at (3,2), so the start must stay at (3,0) while the end moves
    // to (4,0).
    QTest::newRow("expand the end") << "range.expand" << Range(3, 0, 3, 5) << Range(3, 2, 4, 0) << origin << origin << 0
                                    << v(Range(3, 0, 4, 0));
    // Tests the return value instead of the resulting range: no end moves, so it is false.
    QTest::newRow("expand by inner changes nothing")
        << "range.expandChanged" << Range(3, 0, 3, 5) << Range(3, 1, 3, 2) << origin << origin << 0 << QVariant(false);
    // The end column grows from 5 to 9 while the start stays, and moving one end is enough to
    // report a change.
    QTest::newRow("expand reports a change")
        << "range.expandChanged" << Range(3, 0, 3, 5) << Range(3, 1, 3, 9) << origin << origin << 0 << QVariant(true);
    // Taking the smaller start without a validity check would drag the range back to (-1,-1).
    QTest::newRow("expand by invalid changes nothing")
        << "range.expand" << Range(3, 0, 3, 5) << Range::invalid() << origin << origin << 0 << v(Range(3, 0, 3, 5));
    // The invalid range has to be replaced and not merged, or its start (-1,-1) would survive as
    // the smaller one.
    QTest::newRow("invalid expands to the other")
        << "range.expand" << Range::invalid() << Range(3, 1, 3, 2) << origin << origin << 0 << v(Range(3, 1, 3, 2));
}

void CursorRangeTest::operations()
{
    // Each QFETCH makes a local copy, so branches that modify a do not disturb the table.
    QFETCH(QString, op);
    QFETCH(Range, a);
    QFETCH(Range, b);
    QFETCH(Cursor, c);
    QFETCH(Cursor, d);
    QFETCH(int, line);
    QFETCH(QVariant, expected);

    // One variant holds a bool, an int, a cursor or a range, which lets all the branches share the
    // comparison at the end.
    QVariant result;
    if (op == QLatin1String("cursor.isValid"))
        result = c.isValid();
    else if (op == QLatin1String("cursor.equal"))
        result = (c == d);
    else if (op == QLatin1String("cursor.less"))
        result = (c < d);
    else if (op == QLatin1String("cursor.lessEqual"))
        result = (c <= d);
    else if (op == QLatin1String("cursor.greater"))
        result = (c > d);
    else if (op == QLatin1String("cursor.plus"))
        result = v(c + d);
    else if (op == QLatin1String("cursor.minus"))
        result = v(c - d);
    else if (op == QLatin1String("cursor.atStartOfLine"))
        result = c.atStartOfLine();
    else if (op == QLatin1String("cursor.atStartOfDocument"))
        result = c.atStartOfDocument();
    else if (op == QLatin1String("range.make"))
        result = v(Range(c, d));
    else if (op == QLatin1String("range.start"))
        result = v(Range(c, d).start());
    else if (op == QLatin1String("range.end"))
        result = v(Range(c, d).end());
    else if (op == QLatin1String("range.width"))
        result = v(Range(c, d.column()));
    else if (op == QLatin1String("range.isInvalidRange"))
        result = (a.start() == Cursor(-1, -1) && a.end() == Cursor(-1, -1));
    else if (op == QLatin1String("range.isValid"))
        result = a.isValid();
    else if (op == QLatin1String("range.isEmpty"))
        result = a.isEmpty();
    else if (op == QLatin1String("range.onSingleLine"))
        result = a.onSingleLine();
    else if (op == QLatin1String("range.numberOfLines"))
        result = a.numberOfLines();
    else if (op == QLatin1String("range.columnWidth"))
        result = a.columnWidth();
    else if (op == QLatin1String("range.setStart")) {
        // The setter changes the range in place and returns nothing, so the modified range becomes
        // the result.
        a.setStart(c);
        result = v(a);
    } else if (op == QLatin1String("range.setEnd")) {
        a.setEnd(c);
        result = v(a);
    } else if (op == QLatin1String("range.containsCursor"))
        result = a.contains(c);
    else if (op == QLatin1String("range.containsRange"))
        result = a.contains(b);
    else if (op == QLatin1String("range.containsLine"))
        result = a.containsLine(line);
    else if (op == QLatin1String("range.overlaps")) {
        // Checked in both directions, so each overlap row also covers its operands swapped. A
        // failing QCOMPARE leaves the slot at once.
        result = a.overlaps(b);
        QCOMPARE(b.overlaps(a), result.toBool()); // symmetric
    } else if (op == QLatin1String("range.intersect")) {
        result = v(a.intersect(b));
        QCOMPARE(b.intersect(a), a.intersect(b)); // symmetric
    } else if (op == QLatin1String("range.expand")) {
        // The return value is ignored here; the rows for range.expandChanged test it separately.
        a.expandToRange(b);
        result = v(a);
    } else if (op == QLatin1String("range.expandChanged"))
        result = a.expandToRange(b);
    else
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));

    // Ranges and cursors are unwrapped so that their own operator== decides, whatever QVariant
    // does for custom types.
    if (expected.userType() == qMetaTypeId<Range>()) {
        QCOMPARE(result.value<Range>(), expected.value<Range>());
    } else if (expected.userType() == qMetaTypeId<Cursor>()) {
        QCOMPARE(result.value<Cursor>(), expected.value<Cursor>());
    } else {
        // Bools and ints compare directly as variants, and the message names the operation with
        // both values because many rows share this check.
        QVERIFY2(result == expected,
                 qPrintable(QStringLiteral("%1: expected %2, got %3").arg(op, expected.toString(), result.toString())));
    }
}

// Cursors and ranges need no GUI, so a plain QCoreApplication is enough to run the table.
QTEST_GUILESS_MAIN(CursorRangeTest)
#include "cursorrangetest.moc"
