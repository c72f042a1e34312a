/*
 * Checks the edit history of a text buffer: how long entries are kept, and how a cursor or range
 * is carried from one revision to another, forwards or backwards. The usual path is to lock the
 * current revision, apply edits, then transform a position between the locked revision and the
 * current one, which is passed as -1. Without the lock the history drops old entries as the buffer
 * changes and the transformation has nothing to work on. The remaining tests cover the counting of
 * locks, revisions outside the kept history and the reset when the buffer is cleared.
 */
#include "orviktextbuffer.h"
#include "orviktexthistory.h"
#include "textbufferfixture.h"

#include "pennatest.h"

#include <QtTest>

using namespace Zazod;
using Penna::Cursor;
using Penna::MovingCursor;
using Penna::MovingRange;
using Penna::Range;

class TextHistoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unlockedHistoryKeepsOneEntry();
    void transformCursor_data();
    void transformCursor();
    void roundTripOverSeveralEdits();
    void transformRange_data();
    void transformRange();
    void locking();
    void revisionsOutsideTheHistoryAreIgnored_data();
    void revisionsOutsideTheHistoryAreIgnored();
    void unlockOfAnUnlockedRevisionIsIgnored();
    void clearStartsAFreshHistory();
};

// Ten lines of twelve characters "aaaaaaaaaaaa", line 5 of ten.
static void fillTen(TextBuffer &buffer)
{
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QString(12, QLatin1Char('a' + i));
    lines[5] = QStringLiteral("0123456789");
    TextBufferFixture::fill(buffer, lines);
}

static void applyEdit(TextBuffer &buffer, const QString &edit)
{
    const QStringList p = edit.split(QLatin1Char(' '));
    if (p.first() == QLatin1String("insert"))
        buffer.insertText(Cursor(p.at(1).toInt(), p.at(2).toInt()), QString(p.at(3).toInt(), QLatin1Char('x')));
    else if (p.first() == QLatin1String("remove"))
        buffer.removeText(Range(p.at(1).toInt(), p.at(2).toInt(), p.at(1).toInt(), p.at(3).toInt()));
    else if (p.first() == QLatin1String("wrap"))
        buffer.wrapLine(Cursor(p.at(1).toInt(), p.at(2).toInt()));
    else if (p.first() == QLatin1String("unwrap"))
        buffer.unwrapLine(p.at(1).toInt());
}

void TextHistoryTest::unlockedHistoryKeepsOneEntry()
{
    TextBuffer buffer(nullptr);
    for (int i = 0; i < 100; ++i)
        buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    QCOMPARE(buffer.revision(), qint64(100));
    // A new buffer starts at revision 0 and each insertion adds one. With nothing locked, only the
    // entry of the current revision is kept, however many edits went before.
    QCOMPARE(buffer.history().entryCount(), 1);
    QCOMPARE(buffer.history().firstRevision(), buffer.revision());
}

void TextHistoryTest::transformCursor_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<Cursor>("position");
    // Decides the result only when the position is exactly at the edit: a moving cursor goes
    // behind the text, a staying one remains in front of it.
    QTest::addColumn<bool>("moveOnInsert");
    // For a forward row, position is meant before the edit and expected after it. For a reversed
    // row it is the other way round.
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Cursor>("expected");

    QTest::newRow("insert 3 at (0,4): moving cursor at it")
        << "insert 0 4 3" << Cursor(0, 4) << true << true << Cursor(0, 7);
    QTest::newRow("insert 3 at (0,4): staying cursor at it")
        << "insert 0 4 3" << Cursor(0, 4) << false << true << Cursor(0, 4);
    QTest::newRow("insert 3 at (0,4): before it") << "insert 0 4 3" << Cursor(0, 2) << true << true << Cursor(0, 2);
    QTest::newRow("insert 3 at (0,4): other line") << "insert 0 4 3" << Cursor(1, 4) << true << true << Cursor(1, 4);
    QTest::newRow("insert: past the old end moves to the new end")
        << "insert 0 12 3" << Cursor(0, 14) << false << true << Cursor(0, 15);
    QTest::newRow("insert: far past the end stays")
        << "insert 0 12 3" << Cursor(0, 20) << false << true << Cursor(0, 20);
    QTest::newRow("insert reversed: after it") << "insert 0 4 3" << Cursor(0, 9) << false << false << Cursor(0, 6);
    // The inserted text fills columns 4 to 7. Undoing it leaves no place for column 5, so the
    // cursor falls back to where the insertion began; column 9 in the row above simply loses
    // three.
    QTest::newRow("insert reversed: inside it") << "insert 0 4 3" << Cursor(0, 5) << false << false << Cursor(0, 4);
    // Columns inside the removed part collapse to its start, so 4 becomes 2. Columns after it move
    // back by the removed length, 9 - 4 = 5.
    QTest::newRow("remove 2-6: inside") << "remove 0 2 6" << Cursor(0, 4) << false << true << Cursor(0, 2);
    QTest::newRow("remove 2-6: after") << "remove 0 2 6" << Cursor(0, 9) << false << true << Cursor(0, 5);
    QTest::newRow("remove 2-6: at its start") << "remove 0 2 6" << Cursor(0, 2) << true << true << Cursor(0, 2);
    QTest::newRow("remove 2-6 reversed: after") << "remove 0 2 6" << Cursor(0, 5) << false << false << Cursor(0, 9);
    QTest::newRow("remove 2-6 reversed: staying at its start")
        << "remove 0 2 6" << Cursor(0, 2) << false << false << Cursor(0, 2);
    // Undoing a removal puts the text back, so it acts like an insertion of four characters at
    // column 2: a moving cursor ends at 6, a staying one remains at 2.
    QTest::newRow("remove 2-6 reversed: moving at its start")
        << "remove 0 2 6" << Cursor(0, 2) << true << false << Cursor(0, 6);
    QTest::newRow("split (3,5): after") << "wrap 3 5" << Cursor(3, 7) << false << true << Cursor(4, 2);
    QTest::newRow("split (3,5): staying at it") << "wrap 3 5" << Cursor(3, 5) << false << true << Cursor(3, 5);
    QTest::newRow("split (3,5): moving at it") << "wrap 3 5" << Cursor(3, 5) << true << true << Cursor(4, 0);
    QTest::newRow("split (3,5): later line") << "wrap 3 5" << Cursor(8, 1) << false << true << Cursor(9, 1);
    QTest::newRow("split (3,5): earlier line") << "wrap 3 5" << Cursor(2, 9) << false << true << Cursor(2, 9);
    QTest::newRow("split (3,5) reversed") << "wrap 3 5" << Cursor(4, 2) << false << false << Cursor(3, 7);
    QTest::newRow("split (3,5) reversed: later line") << "wrap 3 5" << Cursor(9, 1) << false << false << Cursor(8, 1);
    QTest::newRow("join 6 onto 5 of length 10") << "unwrap 6" << Cursor(6, 1) << false << true << Cursor(5, 11);
    QTest::newRow("join 6 onto 5: later line") << "unwrap 6" << Cursor(7, 0) << false << true << Cursor(6, 0);
    QTest::newRow("join 6 onto 5: on line 5") << "unwrap 6" << Cursor(5, 3) << false << true << Cursor(5, 3);
    QTest::newRow("join reversed: joined part") << "unwrap 6" << Cursor(5, 11) << false << false << Cursor(6, 1);
    QTest::newRow("join reversed: first part") << "unwrap 6" << Cursor(5, 3) << false << false << Cursor(5, 3);
    QTest::newRow("join reversed: staying at the seam")
        << "unwrap 6" << Cursor(5, 10) << false << false << Cursor(5, 10);
    QTest::newRow("join reversed: moving at the seam") << "unwrap 6" << Cursor(5, 10) << true << false << Cursor(6, 0);
    QTest::newRow("join reversed: later line") << "unwrap 6" << Cursor(6, 0) << false << false << Cursor(7, 0);
}

void TextHistoryTest::transformCursor()
{
    QFETCH(QString, edit);
    QFETCH(Cursor, position);
    QFETCH(bool, moveOnInsert);
    QFETCH(bool, forward);
    QFETCH(Cursor, expected);

    TextBuffer buffer(nullptr);
    fillTen(buffer);
    const qint64 before = buffer.revision();
    // The lock has to come before the edit. Otherwise the edit would discard the entry for this
    // revision and the transformation below would find it outside the history.
    buffer.history().lockRevision(before);
    applyEdit(buffer, edit);
    // Each row must be exactly one history step, so that its expected value reflects that single
    // edit.
    QCOMPARE(buffer.revision(), before + 1);

    int line = position.line(), column = position.column();
    const MovingCursor::InsertBehavior behavior = moveOnInsert ? MovingCursor::MoveOnInsert
                                                               : MovingCursor::StayOnInsert;
    // -1 stands for the current revision. Line and column are changed in place, and giving the
    // older revision as the target runs the edit backwards.
    if (forward)
        buffer.history().transformCursor(line, column, behavior, before, -1);
    else
        buffer.history().transformCursor(line, column, behavior, -1, before);
    QCOMPARE(Cursor(line, column), expected);
}

void TextHistoryTest::roundTripOverSeveralEdits()
{
    TextBuffer buffer(nullptr);
    fillTen(buffer);
    for (int i = 0; i < 5 - int(buffer.revision()); ++i)
        buffer.insertText(Cursor(9, 0), QStringLiteral("y"));
    // Read after the preparing edits, so the transformation covers just the three edits that
    // follow the lock.
    const qint64 locked = buffer.revision();
    buffer.history().lockRevision(locked);
    applyEdit(buffer, QStringLiteral("insert 0 1 2"));
    applyEdit(buffer, QStringLiteral("wrap 1 3"));
    applyEdit(buffer, QStringLiteral("remove 7 0 4"));

    int line = 2, column = 4;
    buffer.history().transformCursor(line, column, MovingCursor::StayOnInsert, locked, -1);
    QCOMPARE(Cursor(line, column), Cursor(3, 4));
    buffer.history().transformCursor(line, column, MovingCursor::StayOnInsert, -1, locked);
    QCOMPARE(Cursor(line, column), Cursor(2, 4));
}

void TextHistoryTest::transformRange_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<Range>("range");
    // The insert behaviors as numbers: 0 for no expansion, 1 to expand left, 2 to expand right. In
    // the next column, 1 makes an empty range invalid and 0 allows it.
    QTest::addColumn<int>("behaviors");
    QTest::addColumn<int>("emptyBehavior");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Range>("expected");

    // Both ends lie inside the removed columns 1 to 5 and collapse to column 1. Whether that empty
    // range is kept or becomes invalid depends on the empty behavior alone.
    QTest::newRow("removal over it, invalidate if empty")
        << "remove 0 1 5" << Range(0, 2, 0, 4) << 0 << 1 << true << Range::invalid();
    QTest::newRow("removal over it, allow empty")
        << "remove 0 1 5" << Range(0, 2, 0, 4) << 0 << 0 << true << Range(0, 1, 0, 1);
    // A range that is empty to begin with is invalidated as well, although the edit did not empty
    // it.
    QTest::newRow("empty given, invalidate if empty")
        << "insert 0 0 1" << Range(0, 2, 0, 2) << 0 << 1 << true << Range::invalid();
    // Without expansion new text at a border stays outside: the start moves behind it, 2 to 5, and
    // the end is pushed from 5 to 8. Expanding left keeps the start at 2, so the text is taken in.
    QTest::newRow("insert at the start, no expansion")
        << "insert 0 2 3" << Range(0, 2, 0, 5) << 0 << 0 << true << Range(0, 5, 0, 8);
    QTest::newRow("insert at the start, expand left")
        << "insert 0 2 3" << Range(0, 2, 0, 5) << 1 << 0 << true << Range(0, 2, 0, 8);
    QTest::newRow("insert at the end, expand right")
        << "insert 0 5 3" << Range(0, 2, 0, 5) << 2 << 0 << true << Range(0, 2, 0, 8);
    QTest::newRow("insert at the end, no expansion")
        << "insert 0 5 3" << Range(0, 2, 0, 5) << 0 << 0 << true << Range(0, 2, 0, 5);
    QTest::newRow("split inside") << "wrap 0 3" << Range(0, 2, 0, 5) << 0 << 0 << true << Range(0, 2, 1, 2);
    QTest::newRow("reverse of a split") << "wrap 0 3" << Range(0, 2, 1, 2) << 0 << 0 << false << Range(0, 2, 0, 5);
}

void TextHistoryTest::transformRange()
{
    QFETCH(QString, edit);
    QFETCH(Range, range);
    QFETCH(int, behaviors);
    QFETCH(int, emptyBehavior);
    QFETCH(bool, forward);
    QFETCH(Range, expected);

    TextBuffer buffer(nullptr);
    fillTen(buffer);
    const qint64 before = buffer.revision();
    buffer.history().lockRevision(before);
    applyEdit(buffer, edit);
    buffer.history().transformRange(range, MovingRange::InsertBehaviors(behaviors),
                                    MovingRange::EmptyBehavior(emptyBehavior), forward ? before : -1,
                                    forward ? -1 : before);
    QCOMPARE(range, expected);
}

void TextHistoryTest::locking()
{
    TextBuffer buffer(nullptr);
    for (int i = 0; i < 3; ++i)
        buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.history().lockRevision(3);
    for (int i = 0; i < 4; ++i)
        buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.history().lockRevision(7);
    for (int i = 0; i < 2; ++i)
        buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    QCOMPARE(buffer.history().firstRevision(), qint64(3));
    // The lowest locked revision holds back everything after it: the buffer is at 9, so revisions
    // 3 to 9 are kept, seven entries.
    QCOMPARE(buffer.history().entryCount(), 7);

    buffer.history().unlockRevision(3);
    // With 3 released, entries are dropped up to the next lock, leaving 7, 8 and 9.
    QCOMPARE(buffer.history().firstRevision(), qint64(7));
    QCOMPARE(buffer.history().entryCount(), 3);

    buffer.history().unlockRevision(7);
    QCOMPARE(buffer.history().entryCount(), 1);
    QCOMPARE(buffer.history().firstRevision(), buffer.revision());

    // A revision locked twice needs two unlocks.
    const qint64 r = buffer.revision();
    buffer.history().lockRevision(r);
    buffer.history().lockRevision(r);
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.history().unlockRevision(r);
    // Locks are counted. After one of two unlocks, revision r and the one following it are still
    // kept.
    QCOMPARE(buffer.history().entryCount(), 2);
    buffer.history().unlockRevision(r);
    QCOMPARE(buffer.history().entryCount(), 1);
}

void TextHistoryTest::revisionsOutsideTheHistoryAreIgnored_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    // The history starts at 5 here, so 2 is too old. In the other column -1 still means the
    // current revision.
    QTest::newRow("from before the first revision") << qint64(2) << qint64(-1);
    QTest::newRow("to before the first revision") << qint64(-1) << qint64(0);
    QTest::newRow("from after the current revision") << qint64(50) << qint64(-1);
    QTest::newRow("to after the current revision") << qint64(6) << qint64(7);
    // Only -1 has the special meaning; other negative numbers are refused.
    QTest::newRow("a negative revision") << qint64(-7) << qint64(-1);
}

void TextHistoryTest::revisionsOutsideTheHistoryAreIgnored()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);

    TextBuffer buffer(nullptr);
    for (int i = 0; i < 5; ++i)
        buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.history().lockRevision(5); // history spans revisions 5 and 6
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    QCOMPARE(buffer.history().firstRevision(), qint64(5));

    // Each ignoreMessage() covers one warning and fails the test if it does not come, so the
    // warning is part of the expected behavior and the call is repeated before each operation.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the history")));
    int line = 0, column = 3;
    buffer.history().transformCursor(line, column, MovingCursor::MoveOnInsert, from, to);
    // A refused transformation must leave its arguments exactly as they were, not partly
    // transformed.
    QCOMPARE(Cursor(line, column), Cursor(0, 3));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the history")));
    Range range(0, 1, 0, 3);
    buffer.history().transformRange(range, MovingRange::DoNotExpand, MovingRange::AllowEmpty, from, to);
    QCOMPARE(range, Range(0, 1, 0, 3));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the history")));
    buffer.history().lockRevision(99);
    // Locking revision 99, which does not exist yet, must neither add an entry nor drop one.
    QCOMPARE(buffer.history().entryCount(), 2);
}

void TextHistoryTest::unlockOfAnUnlockedRevisionIsIgnored()
{
    TextBuffer buffer(nullptr);
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.history().lockRevision(1);
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    QCOMPARE(buffer.history().entryCount(), 3);

    // Revision 2 is known but not locked: unlocking it must not release
    // the lock on revision 1.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not locked")));
    buffer.history().unlockRevision(2);
    QCOMPARE(buffer.history().entryCount(), 3);
    QCOMPARE(buffer.history().firstRevision(), qint64(1));

    int line = 0, column = 0;
    // Proves that the entries are still usable and not just counted: from revision 1 two single
    // characters were inserted at column 0, and the moving cursor goes 0, 1, 2.
    buffer.history().transformCursor(line, column, MovingCursor::MoveOnInsert, 1, -1);
    QCOMPARE(column, 2);
}

void TextHistoryTest::clearStartsAFreshHistory()
{
    TextBuffer buffer(nullptr);
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.history().lockRevision(1);
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    buffer.clear();
    // Clearing drops the entries in spite of the lock on revision 1. Numbering starts again at 0,
    // so revision numbers noted before clear() no longer mean the same state, and the last saved
    // revision goes back to -1.
    QCOMPARE(buffer.history().entryCount(), 1);
    QCOMPARE(buffer.history().firstRevision(), qint64(0));
    QCOMPARE(buffer.history().lastSavedRevision(), qint64(-1));
    QCOMPARE(buffer.history().revision(), qint64(0));
}

QTEST_GUILESS_MAIN(TextHistoryTest)
#include "orviktexthistorytest.moc"
