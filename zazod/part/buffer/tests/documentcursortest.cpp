// The document cursor over the lines "abc", "" and "xy": moves with and
// without wrapping, making positions valid, and the line tests.

#include "orvikdocument.h"

#include "pennatest.h"

#include <penna/documentcursor.h>

#include <QtTest>

#include <memory>

// Test tables keep their cells in QVariants, so this enum must be known to the meta-type system
// before addColumn() and QFETCH can carry it.
Q_DECLARE_METATYPE(Penna::DocumentCursor::WrapBehavior)

class DocumentCursorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // QtTest runs a slot whose name ends in _data first, then calls the slot of the same name once
    // for each row it made.
    void move_data();
    void move();
    void makeValid_data();
    void makeValid();
    void lineTests_data();
    void lineTests();
    void gotoLine_data();
    void gotoLine();
    void setPosition();

private:
    std::unique_ptr<ZazodDocument> m_doc;
};

// QtTest calls this before each test function and again for each data row, so no row sees a
// document that an earlier one used.
void DocumentCursorTest::init()
{
    m_doc.reset(new ZazodDocument());
    // The line lengths are 3, 0 and 2. With the two line ends, that puts (2, 2) seven steps from
    // (0, 0), the number the move rows rely on.
    QVERIFY(m_doc->setText(QStringLiteral("abc\n\nxy")));
    QCOMPARE(m_doc->lines(), 3);
}

void DocumentCursorTest::cleanup()
{
    m_doc.reset();
}

void DocumentCursorTest::move_data()
{
    const auto wrap = Penna::DocumentCursor::Wrap;
    const auto noWrap = Penna::DocumentCursor::NoWrap;
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<int>("chars");
    QTest::addColumn<Penna::DocumentCursor::WrapBehavior>("behavior");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Penna::Cursor>("to");
    // Each line end costs one step, also that of an empty line: (0, 2) goes to (0, 3), then (1,
    // 0), then (2, 0).
    QTest::newRow("over a line end and an empty line")
        << Penna::Cursor(0, 2) << 3 << wrap << true << Penna::Cursor(2, 0);
    QTest::newRow("back over an empty line's start")
        << Penna::Cursor(2, 0) << -1 << wrap << true << Penna::Cursor(1, 0);
    QTest::newRow("back two lines") << Penna::Cursor(2, 0) << -2 << wrap << true << Penna::Cursor(0, 3);
    QTest::newRow("within the line") << Penna::Cursor(0, 0) << 2 << wrap << true << Penna::Cursor(0, 2);
    // Without wrapping, a forward move just adds to the column: 2 + 5 = 7, though the line has 3
    // characters.
    QTest::newRow("no wrap passes the line end") << Penna::Cursor(0, 2) << 5 << noWrap << true << Penna::Cursor(0, 7);
    QTest::newRow("no wrap, back at document start")
        << Penna::Cursor(0, 0) << -1 << noWrap << false << Penna::Cursor(0, 0);
    QTest::newRow("no wrap, back crosses line start")
        << Penna::Cursor(1, 0) << -1 << noWrap << true << Penna::Cursor(0, 3);
    QTest::newRow("at the document end") << Penna::Cursor(2, 2) << 1 << wrap << false << Penna::Cursor(2, 2);
    // Nine steps exceed the seven there are. The move fails as a whole and leaves the cursor where
    // it was, not at the document end.
    QTest::newRow("too far forward") << Penna::Cursor(0, 0) << 9 << wrap << false << Penna::Cursor(0, 0);
    QTest::newRow("exactly to the end") << Penna::Cursor(0, 0) << 7 << wrap << true << Penna::Cursor(2, 2);
    // Column 6 is first brought back to the line's length, 3. The one step then crosses the line
    // end to (1, 0).
    QTest::newRow("past the line end, wrap clamps first")
        << Penna::Cursor(0, 6) << 1 << wrap << true << Penna::Cursor(1, 0);
    QTest::newRow("nothing, valid") << Penna::Cursor(1, 0) << 0 << wrap << true << Penna::Cursor(1, 0);
    // A move of 0 changes nothing and reports whether the position was valid to begin with.
    QTest::newRow("nothing, invalid") << Penna::Cursor(-1, -1) << 0 << wrap << false << Penna::Cursor(-1, -1);
    QTest::newRow("negative column") << Penna::Cursor(1, -1) << 1 << noWrap << false << Penna::Cursor(1, -1);
    QTest::newRow("line past the text") << Penna::Cursor(5, 0) << 1 << wrap << false << Penna::Cursor(5, 0);
}

void DocumentCursorTest::move()
{
    QFETCH(Penna::Cursor, from);
    QFETCH(int, chars);
    QFETCH(Penna::DocumentCursor::WrapBehavior, behavior);
    QFETCH(bool, ok);
    QFETCH(Penna::Cursor, to);
    Penna::DocumentCursor c(m_doc.get(), from.line(), from.column());
    QCOMPARE(c.move(chars, behavior), ok);
    QCOMPARE(c.toCursor(), to);
    // The cast gives both sides the type Penna::Document *, as QCOMPARE wants operands of one
    // type.
    QCOMPARE(c.document(), static_cast<Penna::Document *>(m_doc.get()));
}

void DocumentCursorTest::makeValid_data()
{
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<Penna::Cursor>("to");
    // A negative line goes to the document start whatever its column, and a line past the text
    // goes to the document end. On an existing line a column that is too large is cut to the line
    // length, while a negative one is left alone, so a cursor can still be invalid after
    // makeValid().
    QTest::newRow("negative line") << Penna::Cursor(-5, 3) << Penna::Cursor(0, 0);
    QTest::newRow("line past the text") << Penna::Cursor(7, 0) << Penna::Cursor(2, 2);
    QTest::newRow("column past the line end") << Penna::Cursor(0, 9) << Penna::Cursor(0, 3);
    QTest::newRow("inside stays") << Penna::Cursor(2, 1) << Penna::Cursor(2, 1);
    QTest::newRow("negative column stays") << Penna::Cursor(1, -2) << Penna::Cursor(1, -2);
}

void DocumentCursorTest::makeValid()
{
    QFETCH(Penna::Cursor, from);
    QFETCH(Penna::Cursor, to);
    Penna::DocumentCursor c(m_doc.get(), from);
    c.makeValid();
    QCOMPARE(Penna::Cursor(c), to);
}

void DocumentCursorTest::lineTests_data()
{
    QTest::addColumn<Penna::Cursor>("at");
    QTest::addColumn<bool>("startOfLine");
    QTest::addColumn<bool>("endOfLine");
    QTest::addColumn<bool>("startOfDocument");
    QTest::addColumn<bool>("endOfDocument");
    QTest::newRow("document start") << Penna::Cursor(0, 0) << true << false << true << false;
    QTest::newRow("line end") << Penna::Cursor(0, 3) << false << true << false << false;
    // The end of a line is exactly its length: column 3 of "abc" counts, column 4 does not.
    QTest::newRow("past the line end") << Penna::Cursor(0, 4) << false << false << false << false;
    QTest::newRow("empty line") << Penna::Cursor(1, 0) << true << true << false << false;
    QTest::newRow("document end") << Penna::Cursor(2, 2) << false << true << false << true;
    QTest::newRow("line past the text") << Penna::Cursor(3, 0) << false << false << false << false;
    QTest::newRow("invalid") << Penna::Cursor(-1, -1) << false << false << false << false;
}

void DocumentCursorTest::lineTests()
{
    QFETCH(Penna::Cursor, at);
    QFETCH(bool, startOfLine);
    QFETCH(bool, endOfLine);
    QFETCH(bool, startOfDocument);
    QFETCH(bool, endOfDocument);
    const Penna::DocumentCursor c(m_doc.get(), at.line(), at.column());
    QCOMPARE(c.atStartOfLine(), startOfLine);
    QCOMPARE(c.atEndOfLine(), endOfLine);
    QCOMPARE(c.atStartOfDocument(), startOfDocument);
    QCOMPARE(c.atEndOfDocument(), endOfDocument);
}

void DocumentCursorTest::gotoLine_data()
{
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Penna::Cursor>("to");
    // A successful jump sets the column to 0. A failed one keeps line and column as they were,
    // even a column past the line end such as (0, 5).
    QTest::newRow("next from the first line") << Penna::Cursor(0, 2) << true << true << Penna::Cursor(1, 0);
    QTest::newRow("next from the last line") << Penna::Cursor(2, 0) << true << false << Penna::Cursor(2, 0);
    QTest::newRow("next from an invalid position") << Penna::Cursor(-1, -1) << true << false << Penna::Cursor(-1, -1);
    QTest::newRow("previous from the first line") << Penna::Cursor(0, 5) << false << false << Penna::Cursor(0, 5);
    QTest::newRow("previous from the last line") << Penna::Cursor(2, 1) << false << true << Penna::Cursor(1, 0);
    QTest::newRow("previous with a negative column") << Penna::Cursor(2, -1) << false << false << Penna::Cursor(2, -1);
}

void DocumentCursorTest::gotoLine()
{
    QFETCH(Penna::Cursor, from);
    QFETCH(bool, next);
    QFETCH(bool, ok);
    QFETCH(Penna::Cursor, to);
    Penna::DocumentCursor c(m_doc.get(), from.line(), from.column());
    QCOMPARE(next ? c.gotoNextLine() : c.gotoPreviousLine(), ok);
    QCOMPARE(c.toCursor(), to);
}

void DocumentCursorTest::setPosition()
{
    Penna::DocumentCursor c(m_doc.get());
    // A cursor built from a document alone starts out invalid, not at (0, 0).
    QCOMPARE(c.toCursor(), Penna::Cursor::invalid());
    c.setPosition(Penna::Cursor(1, -3));
    QCOMPARE(c.toCursor(), Penna::Cursor::invalid());
    c.setPosition(1, -3); // unchecked
    QCOMPARE(c.toCursor(), Penna::Cursor(1, -3));
    c.setPosition(Penna::Cursor(9, 9)); // valid, though outside the text
    QCOMPARE(c.toCursor(), Penna::Cursor(9, 9));
    c.setLine(2);
    c.setColumn(1);
    const Penna::DocumentCursor copy(c);
    QCOMPARE(copy.line(), 2);
    QCOMPARE(copy.column(), 1);
    // Equality is tested between the two document cursors themselves; the message spells out both
    // positions, as QVERIFY2 would not show them.
    QVERIFY2(copy == c, qPrintable(QStringLiteral("copy at (%1, %2), original at (%3, %4)")
                                       .arg(copy.line())
                                       .arg(copy.column())
                                       .arg(c.line())
                                       .arg(c.column())));
}

QTEST_MAIN(DocumentCursorTest)

#include "documentcursortest.moc"
