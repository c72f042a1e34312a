/*
 * Exercises text ranges against a live buffer: how their two ends move under edits, when their
 * receiver is told that they became empty or invalid, how blocks cache them for lookup by line,
 * and which lines a view is asked to repaint. Most tests build a small buffer, put ranges on it,
 * edit or change them, and compare the result with positions worked out by hand. The cache tests
 * instead compare the line lookup with the range's own cursors after every edit. View tests first
 * run the event loop to flush updates queued during setup, then look at the pending update before
 * the loop runs again.
 */
#include "orvikdocument.h"
#include "orviktextblock.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"
#include "orvikview.h"
#include "textbufferfixture.h"

#include "pennatest.h"

#include <penna/movingrangefeedback.h>

#include <QtTest>

#include <cmath>
#include <random>
#include <memory>

using namespace Zazod;
using Penna::Cursor;
using Penna::MovingRange;
using Penna::Range;

// Counts the notices; optionally deletes the range from inside them and
// checks that the notice comes after the range reached its final state.
class Feedback : public Penna::MovingRangeFeedback
{
public:
    // Both notices share one handler and differ only in the counter passed by address, so a test
    // can tell which kind arrived and how often.
    void rangeEmpty(MovingRange *range) override { handle(range, &empty); }
    void rangeInvalid(MovingRange *range) override { handle(range, &invalid); }

    int empty = 0;
    int invalid = 0;
    // When set, ranges using this receiver must be allocated with new and owned by nobody else,
    // since the handler deletes them.
    bool deleteRange = false;
    TextBuffer *buffer = nullptr;
    // Position of the range at the latest notice. Comparing it with the range after the edit shows
    // whether the notice came too early.
    Range seen;

private:
    void handle(MovingRange *range, int *counter)
    {
        // Counting and copying the position must come before the delete: afterwards the pointer
        // dangles. The counter belongs to the receiver, not to the range, so it survives.
        ++*counter;
        seen = range->toRange();
        if (deleteRange)
            delete range;
    }
};

// QtTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Buffers and ranges are locals of each test, so
// nothing carries over from one row to the next.
class TextRangeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void creation_data();
    void creation();
    void emptyRangeCrossedByAnInsert();
    void expansion_data();
    void expansion();
    void removingTheTextNotifiesOnce_data();
    void removingTheTextNotifiesOnce();
    void receiverMayDeleteTheRange();
    void switchingToInvalidateIfEmpty();
    void blockCaches();
    void cachesFollowEditsAcrossBlocks();
    void blockSplitMovesCachedRanges();
    void longRangeFollowsEditsEverywhere();
    void lookupFollowsMixedEdits_data();
    void lookupFollowsMixedEdits();
    void viewNotices_data();
    void viewNotices();
    void deletingARangeRepaintsWithoutFeedback();
    void rangeBoundToAView();
    void bufferDestructionDeletesRanges();

private:
    void fillLines(TextBuffer &buffer, int n) { TextBufferFixture::fill(buffer, TextBufferFixture::numberedLines(n)); }
};

void TextRangeTest::creation_data()
{
    QTest::addColumn<Range>("range");
    // Held as a plain int and cast to the enum in the test: 0 allows an empty range, 1 invalidates
    // it.
    QTest::addColumn<int>("emptyBehavior");
    QTest::addColumn<Range>("expected");

    QTest::newRow("empty, allow empty") << Range(1, 5, 1, 5) << 0 << Range(1, 5, 1, 5);
    QTest::newRow("empty, invalidate if empty") << Range(1, 5, 1, 5) << 1 << Range::invalid();
    QTest::newRow("non-empty") << Range(0, 1, 2, 0) << 1 << Range(0, 1, 2, 0);
    QTest::newRow("end past the buffer") << Range(1, 5, 9, 0) << 0 << Range::invalid();
    QTest::newRow("negative start") << Range(-1, 0, 1, 2) << 0 << Range::invalid();
    QTest::newRow("invalid given") << Range::invalid() << 0 << Range::invalid();
    // Lines are checked against the buffer, columns are not: both ends keep columns far beyond the
    // text of their lines.
    QTest::newRow("columns past the line ends are kept") << Range(0, 40, 1, 50) << 1 << Range(0, 40, 1, 50);
}

void TextRangeTest::creation()
{
    QFETCH(Range, range);
    QFETCH(int, emptyBehavior);
    QFETCH(Range, expected);

    TextBuffer buffer(nullptr);
    fillLines(buffer, 3);
    TextRange r(buffer, range, MovingRange::DoNotExpand, MovingRange::EmptyBehavior(emptyBehavior));
    QCOMPARE(r.toRange(), expected);
    // Holds for the rows with an invalid position too: the buffer is asked whether it knows this
    // range object, not whether the range covers text.
    QVERIFY(buffer.isValidTextRange(&r));
    QCOMPARE(int(r.emptyBehavior()), emptyBehavior);

    // setRange follows the same rules.
    TextRange other(buffer, Range(0, 0, 0, 1), MovingRange::DoNotExpand, MovingRange::EmptyBehavior(emptyBehavior));
    // Starts from a valid one-character range, so rows expecting an invalid result also cover the
    // change from valid to invalid.
    other.setRange(range);
    QCOMPARE(other.toRange(), expected);
    QVERIFY2(!buffer.invalidCursors().contains(const_cast<TextCursor *>(&other.startInternal())),
             "range cursors never sit in the invalid-cursor set");
}

void TextRangeTest::emptyRangeCrossedByAnInsert()
{
    TextBuffer buffer(nullptr);
    TextBufferFixture::fill(buffer, {QStringLiteral("abcdef")});
    // The start moves on insert, the end stays: the end would fall before
    // the start, so it moves onto it.
    TextRange r(buffer, Range(0, 2, 0, 2), MovingRange::DoNotExpand);
    Feedback feedback;
    r.setFeedback(&feedback);
    // Inserting two characters at column 2 takes the start to 4 while the end stays at 2. The end
    // is then pulled up to 4, giving an empty range behind the new text.
    buffer.insertText(Cursor(0, 2), QStringLiteral("xy"));
    QCOMPARE(r.toRange(), Range(0, 4, 0, 4));
    // The range was already empty before the insert, yet exactly one notice is expected for this
    // correction.
    QCOMPARE(feedback.empty, 1);
}

void TextRangeTest::expansion_data()
{
    // Bit flags as an int: 1 expands left, 2 expands right, 3 does both. Expanding left keeps the
    // start in place on an insert exactly there; expanding right lets the end move with an insert
    // exactly there.
    QTest::addColumn<int>("behaviors");
    QTest::addColumn<Cursor>("insertAt");
    QTest::addColumn<Range>("expected");

    // Every row starts from columns 2 to 5 and inserts one character. Here the start does not
    // expand, so it moves to 3, and the end, lying behind the insert, moves to 6.
    QTest::newRow("no expansion, insert at the start") << 0 << Cursor(0, 2) << Range(0, 3, 0, 6);
    QTest::newRow("no expansion, insert at the end") << 0 << Cursor(0, 5) << Range(0, 2, 0, 5);
    QTest::newRow("both, insert at the start") << 3 << Cursor(0, 2) << Range(0, 2, 0, 6);
    QTest::newRow("both, insert at the end") << 3 << Cursor(0, 5) << Range(0, 2, 0, 6);
    QTest::newRow("left only, insert at the end") << 1 << Cursor(0, 5) << Range(0, 2, 0, 5);
    QTest::newRow("right only, insert at the start") << 2 << Cursor(0, 2) << Range(0, 3, 0, 6);
    QTest::newRow("insert inside") << 0 << Cursor(0, 3) << Range(0, 2, 0, 6);
    QTest::newRow("insert before") << 0 << Cursor(0, 0) << Range(0, 3, 0, 6);
    // Column 7 lies beyond the end at 5, so even a range expanding both ways keeps its columns.
    // Expansion matters only for an insert exactly at an end.
    QTest::newRow("insert after") << 3 << Cursor(0, 7) << Range(0, 2, 0, 5);
}

void TextRangeTest::expansion()
{
    QFETCH(int, behaviors);
    QFETCH(Cursor, insertAt);
    QFETCH(Range, expected);

    TextBuffer buffer(nullptr);
    TextBufferFixture::fill(buffer, {QStringLiteral("0123456789")});
    TextRange r(buffer, Range(0, 2, 0, 5), MovingRange::InsertBehaviors(behaviors));
    QCOMPARE(int(r.insertBehaviors()), behaviors);
    buffer.insertText(insertAt, QStringLiteral("x"));
    QCOMPARE(r.toRange(), expected);
}

void TextRangeTest::removingTheTextNotifiesOnce_data()
{
    QTest::addColumn<int>("emptyBehavior");
    QTest::addColumn<int>("empty");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<Range>("expected");
    QTest::newRow("allow empty") << 0 << 1 << 0 << Range(0, 2, 0, 2);
    QTest::newRow("invalidate if empty") << 1 << 0 << 1 << Range::invalid();
}

void TextRangeTest::removingTheTextNotifiesOnce()
{
    QFETCH(int, emptyBehavior);
    QFETCH(int, empty);
    QFETCH(int, invalid);
    QFETCH(Range, expected);

    TextBuffer buffer(nullptr, 2);
    fillLines(buffer, 4);
    buffer.insertText(Cursor(2, 0), QStringLiteral("abcdef"));
    TextRange r(buffer, Range(2, 2, 2, 5), MovingRange::DoNotExpand, MovingRange::EmptyBehavior(emptyBehavior));
    Feedback feedback;
    r.setFeedback(&feedback);

    buffer.removeText(Range(2, 2, 2, 5));
    QCOMPARE(feedback.empty, empty);
    QCOMPARE(feedback.invalid, invalid);
    // The position recorded inside the notice must equal the one after the edit, which shows that
    // the receiver sees the final state.
    QCOMPARE(feedback.seen, r.toRange());
    // Only the validity of the expected range counts: a negative line is compared as it is, any
    // other end is replaced by (2, 2), where the range collapses in this buffer.
    QCOMPARE(r.toRange(), Range(expected.start().line() < 0 ? expected.start() : Cursor(2, 2),
                                expected.end().line() < 0 ? expected.end() : Cursor(2, 2)));
    // Checked only for the invalidating row; a range that is allowed to stay empty still has a
    // line and may remain cached.
    if (emptyBehavior == 1) {
        for (const TextBlock *block : buffer.blocks()) {
            QVERIFY2(!block->hasMultiLineRange(&r) && block->cachedLineForRange(&r) == -1,
                     "an invalidated range leaves every block cache");
        }
    }

    // Later edits elsewhere do not repeat the notice.
    buffer.insertText(Cursor(0, 0), QStringLiteral("z"));
    // The sum is 1 in both rows, as each expects one notice of one kind.
    QCOMPARE(feedback.empty + feedback.invalid, 1);
}

void TextRangeTest::receiverMayDeleteTheRange()
{
    TextBuffer buffer(nullptr);
    TextBufferFixture::fill(buffer, {QStringLiteral("abcdef"), QStringLiteral("x")});
    Feedback feedback;
    feedback.deleteRange = true;
    // Two ranges with the same position collapse in the same edit. The first receiver call deletes
    // its range while the second is still to be told, so the buffer must cope with its ranges
    // changing during the notices.
    TextRange *doomed = new TextRange(buffer, Range(0, 1, 0, 3), MovingRange::DoNotExpand,
                                      MovingRange::InvalidateIfEmpty);
    TextRange *other = new TextRange(buffer, Range(0, 1, 0, 3), MovingRange::DoNotExpand,
                                     MovingRange::InvalidateIfEmpty);
    doomed->setFeedback(&feedback);
    other->setFeedback(&feedback);

    buffer.removeText(Range(0, 0, 0, 4));
    // Two notices prove that deleting one range did not make the other lose its own.
    QCOMPARE(feedback.invalid, 2);
    // Both pointers dangle by now, so they may only be handed to this lookup and never
    // dereferenced.
    QVERIFY(!buffer.isValidTextRange(doomed));
    QVERIFY(!buffer.isValidTextRange(other));
    QCOMPARE(buffer.rangesForLine(0, nullptr, false).size(), 0);
    // The buffer has to stay usable after the deletions: removing "abcd" left "ef", and "more"
    // goes in front of it.
    buffer.insertText(Cursor(0, 0), QStringLiteral("more"));
    QCOMPARE(buffer.text(), QStringLiteral("moreef\nx"));
}

void TextRangeTest::switchingToInvalidateIfEmpty()
{
    TextBuffer buffer(nullptr);
    fillLines(buffer, 3);
    TextRange r(buffer, Range(1, 1, 1, 1), MovingRange::DoNotExpand);
    Feedback feedback;
    r.setFeedback(&feedback);
    // No edit happens here. Changing the behaviour must itself look at the current position, find
    // it empty, and invalidate the range with one notice.
    r.setEmptyBehavior(MovingRange::InvalidateIfEmpty);
    QCOMPARE(r.toRange(), Range::invalid());
    QCOMPARE(feedback.invalid, 1);
    // The same behaviour again changes nothing.
    r.setEmptyBehavior(MovingRange::InvalidateIfEmpty);
    QCOMPARE(feedback.invalid, 1);
}

void TextRangeTest::blockCaches()
{
    TextBuffer buffer(nullptr, 64);
    fillLines(buffer, 256);
    QCOMPARE(TextBufferFixture::blockSizes(buffer), QStringLiteral("64 64 64 64"));

    TextRange r(buffer, Range(10, 0, 200, 0), MovingRange::DoNotExpand);
    for (const TextBlock *block : buffer.blocks()) {
        QVERIFY2(block->hasMultiLineRange(&r), "a long range is in every block it touches");
        // -1 means that the block does not hold the range as a single-line one. A range is kept
        // either in the multi-line set or under one line, not in both.
        QCOMPARE(block->cachedLineForRange(&r), -1);
    }

    r.setRange(Range(5, 0, 5, 3));
    const QVector<TextBlock *> &blocks = buffer.blocks();
    QCOMPARE(blocks.at(0)->cachedLineForRange(&r), 5);
    for (int i = 0; i < blocks.size(); ++i) {
        QVERIFY2(!blocks.at(i)->hasMultiLineRange(&r), qPrintable(QStringLiteral("block %1").arg(i)));
        if (i > 0)
            QCOMPARE(blocks.at(i)->cachedLineForRange(&r), -1);
    }
    QCOMPARE(buffer.rangesForLine(5, nullptr, false), QList<TextRange *>{&r});
    QCOMPARE(buffer.rangesForLine(6, nullptr, false).size(), 0);

    // An invalid range lies on no line, so it has to leave the caches entirely.
    r.setRange(Range::invalid());
    for (const TextBlock *block : blocks)
        QVERIFY2(!block->hasMultiLineRange(&r) && block->cachedLineForRange(&r) == -1,
                 qPrintable(QStringLiteral("block starting at line %1: multi-line %2, cached line %3")
                                .arg(block->startLine())
                                .arg(block->hasMultiLineRange(&r))
                                .arg(block->cachedLineForRange(&r))));
}

// Ranges are found on their lines after splits, merges and joins across
// blocks, and a range spanning a split point is in both blocks.
void TextRangeTest::cachesFollowEditsAcrossBlocks()
{
    TextBuffer buffer(nullptr, 4);
    fillLines(buffer, 6);
    TextRange single(buffer, Range(5, 0, 5, 1), MovingRange::DoNotExpand);
    TextRange spanning(buffer, Range(1, 0, 6, 0), MovingRange::DoNotExpand);
    TextRange joined(buffer, Range(3, 0, 4, 0), MovingRange::DoNotExpand);

    // Compares two independent answers for every line: the lookup, which relies on the block
    // caches, and the range's own cursors. An invalid range must be found nowhere.
    auto check = [&](const QString &when) {
        for (TextRange *r : {&single, &spanning, &joined}) {
            for (int line = 0; line < buffer.lines(); ++line) {
                const bool found = buffer.rangesForLine(line, nullptr, false).contains(r);
                const bool on = r->toRange().isValid() && r->startInternal().line() <= line
                                && line <= r->endInternal().line();
                QVERIFY2(found == on, qPrintable(QStringLiteral("%1: line %2").arg(when).arg(line)));
            }
        }
    };
    check(QStringLiteral("filled"));
    // Each split at the very start pushes all the text down one line. The second brings the buffer
    // to 8 lines, the count at which a block of size 4 splits in blockSplitMovesCachedRanges.
    for (int i = 0; i < 6; ++i) {
        buffer.wrapLine(Cursor(0, 0));
        check(QStringLiteral("wrap %1").arg(i));
    }
    // Joins a middle line to the one before it until two lines remain. With at least 3 lines the
    // index is at least 1, so there is always a preceding line to join to.
    while (buffer.lines() > 2) {
        buffer.unwrapLine(buffer.lines() / 2);
        check(QStringLiteral("unwrap to %1 lines").arg(buffer.lines()));
    }
}

// A range over many blocks is found on every one of its lines while lines
// are joined and split at its ends, inside it, at block boundaries and
// outside it, down to the blocks merging.
void TextRangeTest::longRangeFollowsEditsEverywhere()
{
    TextBuffer buffer(nullptr, 4);
    fillLines(buffer, 40);
    TextRange range(buffer, Range(2, 1, 37, 2), MovingRange::DoNotExpand);
    TextRange other(buffer, Range(10, 0, 30, 0), MovingRange::ExpandLeft | MovingRange::ExpandRight);
    auto check = [&](const QString &when) {
        for (TextRange *r : {&range, &other}) {
            for (int line = 0; line < buffer.lines(); ++line) {
                const bool found = buffer.rangesForLine(line, nullptr, false).contains(r);
                const bool on = r->toRange().isValid() && r->startInternal().line() <= line
                                && line <= r->endInternal().line();
                QVERIFY2(found == on, qPrintable(QStringLiteral("%1: line %2").arg(when).arg(line)));
            }
        }
    };
    check(QStringLiteral("filled"));
    int step = 0;
    // Terminates because three steps make three joins but only one split, a net loss of two lines.
    while (buffer.lines() > 3) {
        const int lines = buffer.lines();
        const int end = range.endInternal().line();
        // In turn: the range's last line, its first, a line in the middle,
        // and the line after it.
        const int joins[] = {qMax(1, end), qMax(1, range.startInternal().line() + 1), qMax(1, lines / 2),
                             qMin(lines - 1, end + 1)};
        buffer.unwrapLine(joins[step % 4]);
        check(QStringLiteral("join %1 at %2").arg(step).arg(joins[step % 4]));
        if (step % 3 == 0) {
            buffer.wrapLine(Cursor(qMin(buffer.lines() - 1, end), 0));
            check(QStringLiteral("split %1").arg(step));
        }
        ++step;
    }
}

void TextRangeTest::lookupFollowsMixedEdits_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<bool>("invalidateIfEmpty");
    // The u suffix is needed: QtTest insists that a row's value has exactly the type of its
    // column.
    QTest::newRow("seed 1") << 1u << false;
    QTest::newRow("seed 7") << 7u << false;
    QTest::newRow("seed 42, ranges die when empty") << 42u << true;
    QTest::newRow("seed 1234, ranges die when empty") << 1234u << true;
}

void TextRangeTest::lookupFollowsMixedEdits()
{
    QFETCH(uint, seed);
    QFETCH(bool, invalidateIfEmpty);

    // Blocks of four lines and ranges of every shape: on one line, over a
    // block boundary, inside one block, over many blocks. Edits of every
    // kind land at their ends, inside and around them, and after every one
    // each range is found on exactly its lines.
    TextBuffer buffer(nullptr, 4);
    fillLines(buffer, 60);
    const MovingRange::EmptyBehavior empty = invalidateIfEmpty ? MovingRange::InvalidateIfEmpty
                                                               : MovingRange::AllowEmpty;
    // Declared after the buffer, so the ranges are destroyed before it. Holding them by pointer
    // keeps their addresses fixed while the vector grows, which matters because the lookup returns
    // those addresses.
    std::vector<std::unique_ptr<TextRange>> ranges;
    // The range at (33, 3) is empty from the start. In the rows where ranges die when empty it is
    // invalid at once and must never be found.
    for (const Range &r : {Range(5, 1, 5, 4), Range(6, 2, 9, 1), Range(12, 0, 14, 3), Range(2, 1, 50, 2),
                           Range(20, 0, 21, 0), Range(33, 3, 33, 3), Range(40, 0, 58, 1)}) {
        ranges.emplace_back(new TextRange(buffer, r, MovingRange::ExpandLeft | MovingRange::ExpandRight, empty));
    }
    ranges.emplace_back(new TextRange(buffer, Range(8, 1, 25, 0), MovingRange::DoNotExpand, empty));

    std::mt19937 random(seed);
    // Yields 0 to n - 1, and 0 without drawing when n is 0 or 1, which also avoids a modulo by
    // zero. The plain modulo keeps a run repeatable everywhere: the standard fixes the output of
    // mt19937 but not that of its distributions.
    auto pick = [&](int n) { return n <= 1 ? 0 : int(random() % uint(n)); };
    for (int step = 0; step < 400 && buffer.lines() > 2; ++step) {
        // Most edits at or next to an end of some range.
        const TextRange *near = ranges.at(pick(int(ranges.size()))).get();
        int line = pick(buffer.lines());
        // An invalid range has no usable line, so the random line stands. Otherwise three edits
        // out of four go to the line of an end or a direct neighbour, clamped to the buffer.
        if (near->toRange().isValid() && pick(4) != 0) {
            const TextCursor &end = pick(2) ? near->startInternal() : near->endInternal();
            line = qBound(0, end.line() + pick(3) - 1, buffer.lines() - 1);
        }
        const int length = buffer.line(line)->length();
        // Counts the line end as a position: a line of length 5 gives columns 0 to 5.
        const int column = pick(length + 1);
        const int kind = pick(5);
        QString what;
        if (kind == 0) {
            buffer.insertText(Cursor(line, column), QStringLiteral("ab"));
            what = QStringLiteral("insert at %1,%2").arg(line).arg(column);
        } else if (kind == 1 && length > 0) {
            // Removes at least one character and never runs past the line. With length 5 and from
            // 3, pick(2) gives 0 or 1, so the removal ends at column 4 or 5.
            const int from = pick(length);
            buffer.removeText(Range(line, from, line, from + 1 + pick(length - from)));
            what = QStringLiteral("remove on %1 from %2").arg(line).arg(from);
        } else if (kind == 2 && buffer.lines() < 80) {
            buffer.wrapLine(Cursor(line, column));
            what = QStringLiteral("split %1 at %2").arg(line).arg(column);
        } else {
            const int joined = qMax(1, line);
            buffer.unwrapLine(joined);
            what = QStringLiteral("join %1").arg(joined);
        }
        for (const auto &r : ranges) {
            for (int l = 0; l < buffer.lines(); ++l) {
                const bool found = buffer.rangesForLine(l, nullptr, false).contains(r.get());
                const bool on = r->toRange().isValid() && r->startInternal().line() <= l
                                && l <= r->endInternal().line();
                // The last argument is the index of the range: r refers to an element of the
                // vector, whose storage is contiguous, so subtracting the first address gives its
                // position.
                QVERIFY2(found == on, qPrintable(QStringLiteral("step %1, %2: line %3 of range %4")
                                                     .arg(step)
                                                     .arg(what)
                                                     .arg(l)
                                                     .arg(int(&r - &ranges.front()))));
            }
        }
    }
}

void TextRangeTest::blockSplitMovesCachedRanges()
{
    TextBuffer buffer(nullptr, 4);
    fillLines(buffer, 7); // one block of 7 lines
    QCOMPARE(TextBufferFixture::blockSizes(buffer), QStringLiteral("7"));
    // The three objects cover the cases of a split: a single-line range that lands in the new
    // block, a range lying across the split point, and a bare cursor that has to change blocks.
    TextRange moved(buffer, Range(6, 0, 6, 1), MovingRange::DoNotExpand);
    TextRange spanning(buffer, Range(2, 0, 5, 0), MovingRange::DoNotExpand);
    TextCursor cursor(buffer, Cursor(5, 1), Penna::MovingCursor::StayOnInsert);

    buffer.wrapLine(Cursor(0, 0)); // 8 lines: the block splits into 4 and 4
    QCOMPARE(TextBufferFixture::blockSizes(buffer), QStringLiteral("4 4"));
    const TextBlock *first = buffer.blocks().at(0);
    const TextBlock *second = buffer.blocks().at(1);
    QCOMPARE(second->cachedLineForRange(&moved), 3);
    QCOMPARE(first->cachedLineForRange(&moved), -1);
    QVERIFY2(first->hasMultiLineRange(&spanning) && second->hasMultiLineRange(&spanning),
             "a range across the split point is in both blocks");
    QVERIFY2(second->cursors().contains(&cursor),
             qPrintable(QStringLiteral("cursor at (%1, %2) missing from the block starting at line %3")
                            .arg(cursor.line())
                            .arg(cursor.column())
                            .arg(second->startLine())));
    QCOMPARE(cursor.toCursor(), Cursor(6, 1));
    QCOMPARE(buffer.rangesForLine(7, nullptr, false), QList<TextRange *>{&moved});
}

void TextRangeTest::viewNotices_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("notifies");
    // First and last line waiting for repaint; -1 in both means that no lines are pending.
    QTest::addColumn<int>("minLine");
    QTest::addColumn<int>("maxLine");

    QTest::newRow("the same attribute again") << "sameAttribute" << true << 2 << 4;
    // Clearing the attribute triggers an update but adds no lines to it, so the trigger and the
    // line span have to be checked separately.
    QTest::newRow("no attribute") << "clearAttribute" << true << -1 << -1;
    QTest::newRow("the same z-depth") << "sameZDepth" << false << -1 << -1;
    QTest::newRow("another z-depth") << "otherZDepth" << true << 2 << 4;
    QTest::newRow("NaN z-depth") << "nanZDepth" << true << 2 << 4;
    QTest::newRow("moving the range repaints both spans") << "move" << true << 2 << 7;
    QTest::newRow("the same range") << "sameRange" << false << -1 << -1;
    QTest::newRow("insert behaviours") << "behaviors" << true << 2 << 4;
    QTest::newRow("the same insert behaviours") << "sameBehaviors" << false << -1 << -1;
    QTest::newRow("views only flag") << "viewsOnly" << false << -1 << -1;
}

void TextRangeTest::viewNotices()
{
    QFETCH(QString, change);
    QFETCH(bool, notifies);
    QFETCH(int, minLine);
    QFETCH(int, maxLine);

    ZazodDocument document;
    ZazodView view(&document);
    TextBuffer buffer(&document);
    fillLines(buffer, 10);
    Penna::Attribute::Ptr attribute(new Penna::Attribute);
    TextRange r(buffer, Range(2, 0, 4, 1), MovingRange::DoNotExpand);
    r.setAttribute(attribute);
    if (change == QLatin1String("nanZDepth"))
        r.setZDepth(std::nan("")); // NaN never equals itself
    // Setting the attribute has queued an update of its own. Unless it runs now, the checks below
    // could not tell it from the one caused by the tested change.
    QCoreApplication::processEvents();
    QVERIFY2(!view.delayedUpdateTriggered(), "the queued update ran");

    if (change == QLatin1String("sameAttribute"))
        r.setAttribute(attribute);
    else if (change == QLatin1String("clearAttribute"))
        r.setAttribute(Penna::Attribute::Ptr());
    else if (change == QLatin1String("sameZDepth"))
        r.setZDepth(0.0);
    else if (change == QLatin1String("otherZDepth"))
        r.setZDepth(-5.0);
    else if (change == QLatin1String("nanZDepth"))
        r.setZDepth(std::nan(""));
    else if (change == QLatin1String("move"))
        r.setRange(Range(6, 0, 7, 0));
    else if (change == QLatin1String("sameRange"))
        r.setRange(Range(2, 0, 4, 1));
    else if (change == QLatin1String("behaviors"))
        r.setInsertBehaviors(MovingRange::ExpandLeft);
    else if (change == QLatin1String("sameBehaviors"))
        r.setInsertBehaviors(MovingRange::DoNotExpand);
    else if (change == QLatin1String("viewsOnly"))
        r.setAttributeOnlyForViews(true);

    // The update is only queued, so its state can still be read here; the next run of the event
    // loop clears it.
    QCOMPARE(view.delayedUpdateTriggered(), notifies);
    QCOMPARE(view.lineToUpdateMin(), minLine);
    QCOMPARE(view.lineToUpdateMax(), maxLine);
    QCoreApplication::processEvents();
    QVERIFY(!view.delayedUpdateTriggered());
}

void TextRangeTest::deletingARangeRepaintsWithoutFeedback()
{
    ZazodDocument document;
    ZazodView view(&document);
    TextBuffer buffer(&document);
    fillLines(buffer, 10);
    Feedback feedback;
    auto r = std::make_unique<TextRange>(buffer, Range(3, 0, 5, 0), MovingRange::DoNotExpand,
                                         MovingRange::InvalidateIfEmpty);
    r->setAttribute(Penna::Attribute::Ptr(new Penna::Attribute));
    r->setFeedback(&feedback);
    QCoreApplication::processEvents();

    r.reset();
    QVERIFY(view.delayedUpdateTriggered());
    QCOMPARE(view.lineToUpdateMin(), 3);
    QCOMPARE(view.lineToUpdateMax(), 5);
    QCOMPARE(feedback.empty + feedback.invalid, 0);
    QCOMPARE(buffer.ranges().size(), 0);
}

void TextRangeTest::rangeBoundToAView()
{
    ZazodDocument document;
    ZazodView first(&document);
    ZazodView second(&document);
    QCOMPARE(document.views().size(), 2);
    // Each view's word completion highlight is set up at construction and
    // asks for one delayed update; let it run first.
    QCoreApplication::processEvents();
    TextBuffer buffer(&document);
    fillLines(buffer, 10);
    TextRange r(buffer, Range(1, 0, 2, 0), MovingRange::DoNotExpand);
    // Binding comes before the attribute on purpose for the checks below: the attribute's notice
    // then reaches the second view alone.
    r.setView(second.pennaView());
    r.setAttribute(Penna::Attribute::Ptr(new Penna::Attribute));
    QVERIFY(!first.delayedUpdateTriggered());
    QVERIFY(second.delayedUpdateTriggered());
    QCOMPARE(buffer.rangesForLine(1, first.pennaView(), false).size(), 0);
    QCOMPARE(buffer.rangesForLine(1, second.pennaView(), false).size(), 1);
    // A lookup without a view does not return a range bound to one, although it does find unbound
    // ranges in the tests above.
    QCOMPARE(buffer.rangesForLine(1, nullptr, false).size(), 0);

    // Several notices widen one pending span; ranges without an attribute
    // do not widen it.
    TextRange plain(buffer, Range(0, 0, 9, 0), MovingRange::DoNotExpand);
    plain.setView(second.pennaView());
    plain.setFeedback(nullptr);
    r.setRange(Range(5, 0, 6, 0));
    QCOMPARE(second.lineToUpdateMin(), 1);
    QCOMPARE(second.lineToUpdateMax(), 6);

    // Unbinding tells every view.
    QCoreApplication::processEvents();
    // The pending update was flushed just before, so both flags can only come from the unbinding.
    r.setView(nullptr);
    QVERIFY(first.delayedUpdateTriggered());
    QVERIFY(second.delayedUpdateTriggered());
}

void TextRangeTest::bufferDestructionDeletesRanges()
{
    ZazodDocument document;
    ZazodView view(&document);
    Feedback feedback;
    auto buffer = std::make_unique<TextBuffer>(&document, 2);
    fillLines(*buffer, 9);
    // Not deleted here: the buffer takes its remaining ranges with it, so this pointer must not be
    // used after the reset.
    TextRange *r = new TextRange(*buffer, Range(1, 0, 7, 0), MovingRange::DoNotExpand);
    r->setAttribute(Penna::Attribute::Ptr(new Penna::Attribute));
    r->setFeedback(&feedback);
    QCoreApplication::processEvents();
    buffer.reset();
    QVERIFY2(!view.delayedUpdateTriggered(), "a dying buffer no longer reaches the views");
    QCOMPARE(feedback.empty + feedback.invalid, 0);
}

// Provides main() with an application object, which the processEvents() calls rely on. The moc
// file included below carries the meta-object code for the Q_OBJECT class defined in this source;
// without it the test would not link.
QTEST_MAIN(TextRangeTest)
#include "orviktextrangetest.moc"
