/*
 * Checks that a text cursor is registered in exactly one place, either the cursor set of the block
 * it stands in or its buffer's set of invalid cursors, and that moving or destroying it keeps
 * those sets right. The tests fill a buffer through the fixture, create cursors on it, then
 * compare the reported position with the registration. A buffer deletes the free cursors still
 * alive when it is destroyed, so cursors on the stack are declared after their buffer and are gone
 * before it.
 */
#include "orviktextblock.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "textbufferfixture.h"

#include "pennatest.h"

#include <QtTest>

#include <memory>

using namespace Zazod;
using Penna::Cursor;
using Penna::MovingCursor;

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row.
class TextCursorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void samePositionChangesNothing();
    void insertBehavior_data();
    void insertBehavior();
    void interfaceHelpers();
    void destroyedCursorsAreNeverTouched();
    void bufferDestructionDeletesFreeCursors();
};

// Adds up the sets that hold this pointer: 0 means the cursor was lost, 2 means a move entered it
// in a new set without taking it out of the old one. Only 1 is right, whether the cursor is valid
// or not.
static bool registeredOnce(const TextBuffer &buffer, TextCursor *cursor)
{
    int count = buffer.invalidCursors().contains(cursor) ? 1 : 0;
    for (const TextBlock *block : buffer.blocks())
        count += block->cursors().contains(cursor) ? 1 : 0;
    return count == 1;
}

// A two-line buffer "0123456789" / "ab"; a cursor created at one position and
// then moved to another.
void TextCursorTest::placement_data()
{
    QTest::addColumn<Cursor>("created");
    QTest::addColumn<Cursor>("movedTo");
    QTest::addColumn<Cursor>("expected");

    const Cursor invalid = Cursor::invalid();
    QTest::newRow("line 3 of two lines is invalid") << Cursor(3, 0) << Cursor(3, 0) << invalid;
    QTest::newRow("invalid, then set to (1, 0)") << Cursor(3, 0) << Cursor(1, 0) << Cursor(1, 0);
    // Columns are not limited by the line's text, while lines are limited by the buffer: (0, 50)
    // survives on a ten-character line, but (2, 0) in the two-line buffer becomes invalid.
    QTest::newRow("column 50 of a ten-character line stays") << Cursor(0, 0) << Cursor(0, 50) << Cursor(0, 50);
    QTest::newRow("negative column is invalid") << Cursor(0, 0) << Cursor(0, -1) << invalid;
    QTest::newRow("negative line is invalid") << Cursor(1, 1) << Cursor(-1, 4) << invalid;
    QTest::newRow("line count is invalid") << Cursor(1, 1) << Cursor(2, 0) << invalid;
    QTest::newRow("invalid to invalid") << Cursor(-5, -5) << Cursor(9, 9) << invalid;
    QTest::newRow("valid to valid") << Cursor(0, 3) << Cursor(1, 2) << Cursor(1, 2);
}

void TextCursorTest::placement()
{
    QFETCH(Cursor, created);
    QFETCH(Cursor, movedTo);
    QFETCH(Cursor, expected);

    TextBuffer buffer(nullptr);
    TextBufferFixture::fill(buffer, {QStringLiteral("0123456789"), QStringLiteral("ab")});
    TextCursor cursor(buffer, created, MovingCursor::StayOnInsert);
    // Cursor knows nothing of the buffer's size, so the line bound is tested separately: with two
    // lines, Cursor(3, 0) must end up in the invalid set.
    const bool createdValid = created.isValid() && created.line() < buffer.lines();
    QCOMPARE(cursor.isValid(), createdValid);
    QCOMPARE(buffer.invalidCursors().contains(&cursor), !createdValid);
    QVERIFY(registeredOnce(buffer, &cursor));

    cursor.setPosition(movedTo);
    QCOMPARE(cursor.toCursor(), expected);
    // An invalid position is normalised: after moving to (0, -1) the cursor reports the line and
    // column of Cursor::invalid(), not the values it was given.
    QCOMPARE(cursor.line(), expected.line());
    QCOMPARE(cursor.column(), expected.column());
    QCOMPARE(buffer.invalidCursors().contains(&cursor), !expected.isValid());
    QVERIFY2(registeredOnce(buffer, &cursor), "in its block or in the invalid set, never both");
    if (expected.isValid())
        QVERIFY2(cursor.block()->cursors().contains(&cursor),
                 qPrintable(QStringLiteral("cursor at (%1, %2) missing from its block starting at line %3")
                                .arg(cursor.line())
                                .arg(cursor.column())
                                .arg(cursor.block()->startLine())));
    else
        QVERIFY(!cursor.block());
}

void TextCursorTest::samePositionChangesNothing()
{
    TextBuffer buffer(nullptr, 2);
    TextBufferFixture::fill(buffer, TextBufferFixture::numberedLines(6));
    TextCursor cursor(buffer, Cursor(3, 0), MovingCursor::StayOnInsert);
    // Setting the position it already has must leave the cursor in the same block object and must
    // not register it a second time.
    TextBlock *block = cursor.block();
    cursor.setPosition(Cursor(3, 0));
    QCOMPARE(cursor.block(), block);
    QVERIFY(registeredOnce(buffer, &cursor));

    TextCursor invalid(buffer, Cursor(20, 0), MovingCursor::StayOnInsert);
    invalid.setPosition(Cursor::invalid());
    QVERIFY2(buffer.invalidCursors().contains(&invalid),
             qPrintable(QStringLiteral("cursor at (%1, %2) missing from the %3 invalid cursors")
                            .arg(invalid.line())
                            .arg(invalid.column())
                            .arg(buffer.invalidCursors().size())));
    QVERIFY(registeredOnce(buffer, &invalid));
}

void TextCursorTest::insertBehavior_data()
{
    // Held as an int rather than the enum so that a row can pass 7, a value outside the two
    // behaviors.
    QTest::addColumn<int>("behavior");
    QTest::addColumn<Cursor>("expected");
    QTest::newRow("move on insert") << 1 << Cursor(0, 3);
    QTest::newRow("stay on insert") << 0 << Cursor(0, 2);
    QTest::newRow("any other value stays") << 7 << Cursor(0, 2);
}

void TextCursorTest::insertBehavior()
{
    QFETCH(int, behavior);
    QFETCH(Cursor, expected);
    TextBuffer buffer(nullptr);
    TextBufferFixture::fill(buffer, {QStringLiteral("abcd")});
    TextCursor cursor(buffer, Cursor(0, 2), MovingCursor::InsertBehavior(behavior));
    QCOMPARE(int(cursor.insertBehavior()), behavior == 1 ? 1 : 0);
    // The text goes in exactly at the cursor, the one spot where the behaviors differ: column 2
    // becomes 3 for a moving cursor and stays 2 for a staying one.
    buffer.insertText(Cursor(0, 2), QStringLiteral("x"));
    QCOMPARE(cursor.toCursor(), expected);

    // Flips 0 to 1 and 1 to 0. The stored value is used, not the row's: 7 was stored as 0, so it
    // flips to 1.
    cursor.setInsertBehavior(MovingCursor::InsertBehavior(1 - int(cursor.insertBehavior())));
    QCOMPARE(int(cursor.insertBehavior()), behavior == 1 ? 0 : 1);
}

void TextCursorTest::interfaceHelpers()
{
    TextBuffer buffer(nullptr);
    TextBufferFixture::fill(buffer, {QStringLiteral("abcd"), QStringLiteral("ef"), QStringLiteral("g")});
    TextCursor a(buffer, Cursor(1, 1), MovingCursor::StayOnInsert);
    TextCursor b(buffer, Cursor(2, 0), MovingCursor::StayOnInsert);
    // Calls go through the base class reference, so the helpers of the MovingCursor interface are
    // tested on top of TextCursor's own position handling.
    MovingCursor &m = a;

    QVERIFY(!m.range());
    // A lambda, because m moves between the checks: each call formats the positions as they are
    // then.
    const auto positions = [&] {
        return QStringLiteral("m at (%1, %2), b at (%3, %4)")
            .arg(m.line())
            .arg(m.column())
            .arg(b.line())
            .arg(b.column());
    };
    QVERIFY2(m < b, qPrintable(positions()));
    QVERIFY2(b > m, qPrintable(positions()));
    QVERIFY2(m != b, qPrintable(positions()));
    // Changes the line and keeps the column, so (1, 1) becomes (2, 1). Setting column 0 next puts
    // m exactly on b.
    m.setLine(2);
    QCOMPARE(m.toCursor(), Cursor(2, 1));
    m.setColumn(0);
    QVERIFY2(m == b, qPrintable(positions()));
    QVERIFY(m.atStartOfLine());
    QVERIFY(!m.atStartOfDocument());
    m.setPosition(0, 0);
    QVERIFY(m.atStartOfDocument());
    m.setLine(5);
    QVERIFY(!m.isValid());
    QVERIFY(!m.atStartOfLine());
    QCOMPARE(Cursor(m), Cursor::invalid());
}

void TextCursorTest::destroyedCursorsAreNeverTouched()
{
    TextBuffer buffer(nullptr, 2);
    TextBufferFixture::fill(buffer, TextBufferFixture::numberedLines(8));
    auto valid = std::make_unique<TextCursor>(buffer, Cursor(5, 0), MovingCursor::StayOnInsert);
    auto invalid = std::make_unique<TextCursor>(buffer, Cursor(50, 0), MovingCursor::StayOnInsert);
    // Kept only to compare addresses after the cursors are gone; they must never be dereferenced.
    TextCursor *validPointer = valid.get();
    TextCursor *invalidPointer = invalid.get();
    TextBlock *block = valid->block();

    valid.reset();
    invalid.reset();
    QVERIFY2(!block->cursors().contains(validPointer), "a destroyed cursor is still in its block");
    QVERIFY2(!buffer.invalidCursors().contains(invalidPointer), "a destroyed cursor is still in the invalid set");

    // Edits that would have moved them (ASan reports any touch).
    buffer.wrapLine(Cursor(5, 0));
    buffer.unwrapLine(5);
    buffer.insertText(Cursor(5, 0), QStringLiteral("x"));
    buffer.clear();
    for (const TextBlock *b : buffer.blocks())
        QVERIFY2(
            !b->cursors().contains(validPointer),
            qPrintable(QStringLiteral("a destroyed cursor is in the block starting at line %1").arg(b->startLine())));
}

// Records its own destruction.
class TrackedCursor : public TextCursor
{
public:
    // The flag is written from the destructor, so the bool must outlive the cursor.
    TrackedCursor(TextBuffer &buffer, const Cursor &position, bool *deleted)
        : TextCursor(buffer, position, StayOnInsert)
        , m_deleted(deleted)
    {
    }
    ~TrackedCursor() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

void TextCursorTest::bufferDestructionDeletesFreeCursors()
{
    // Declared outside the inner scope because the cursors write to the flags while the buffer is
    // being destroyed.
    bool validDeleted = false;
    bool invalidDeleted = false;
    {
        TextBuffer buffer(nullptr, 2);
        TextBufferFixture::fill(buffer, TextBufferFixture::numberedLines(8));
        new TrackedCursor(buffer, Cursor(6, 0), &validDeleted);
        new TrackedCursor(buffer, Cursor(60, 0), &invalidDeleted);
    }
    QVERIFY(validDeleted);
    QVERIFY(invalidDeleted);
}

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without that include its meta-object code is missing and the program does not link.
QTEST_GUILESS_MAIN(TextCursorTest)
#include "orviktextcursortest.moc"
