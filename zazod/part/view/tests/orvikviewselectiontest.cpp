// The view's selection and cursor interface: which lines a selection change
// marks, block mode, the renderer's line queries, word and line selection,
// and the checks of the cursor operations.

#include "orvikbuffer.h"
#include "orviklayoutcache.h"
#include "orviktextlayout.h"
#include "viewfixture.h"

#include <QSignalSpy>

using namespace ViewFixture;

namespace
{
// The document lines of the dirty view lines of the text area.
QList<int> dirtyLines(ZazodViewInternal *area)
{
    // Kept in display order and without repeats: a wrapped document line fills several view lines,
    // and two dirty ones still give a single entry. A mark on a line that has no view line in the
    // cache can't be seen here.
    QList<int> lines;
    ZazodLayoutCache *cache = area->cache();
    for (int z = 0; z < cache->viewCacheLineCount(); ++z) {
        const ZazodTextLayout &line = cache->viewLine(z);
        if (line.isValid() && line.line() >= 0 && line.isDirty() && !lines.contains(line.line()))
            lines << line.line();
    }
    return lines;
}

// Paints now, so that every shown view line is clean.
void paintAll(ZazodView *view)
{
    // A call to update() would merely queue the painting for the event loop, and the dirty flags
    // left by the setup would then be mistaken for marks of the change under test.
    view->viewInternal()->repaint();
}

QList<int> span(int first, int last)
{
    QList<int> lines;
    for (int i = first; i <= last; ++i)
        lines << i;
    return lines;
}
}

// Runs each test on a new Fixture, which supplies the document, the view and its text area. The
// tests put the view into a known state, call one operation and compare what the view, the
// document or the dirty view lines then report. Where signals are counted, the spy is either
// created after the setup or cleared, so that the count belongs to the operation alone. Block mode
// is set before the selection unless the switch itself is tested.
class ViewSelectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void setSelectionMarks_data();
    void setSelectionMarks();
    void blockModeSwitch();
    void blockModeOffMovesCursor();
    void setCursorPosition_data();
    void setCursorPosition();
    void setCursorPositionVisual();
    void cursorSelected_data();
    void cursorSelected();
    void lineQueries();
    void lineEndSelected_data();
    void lineEndSelected();
    void selectWord_data();
    void selectWord();
    void selectLine_data();
    void selectLine();
    void selectionRangeIsHeld();
    void selectionFollowsEdits();
    void removeSelectedText_data();
    void removeSelectedText();
    void killLine_data();
    void killLine();
    void visibleRange();
    void coordinatesRoundTrip_data();
    void coordinatesRoundTrip();

private:
    // Empty between tests, so a test must fill it before using it.
    std::unique_ptr<Fixture> f;
};

// Qt Test calls this slot after every test function and every data row, also after a failed one.
// As reset(new Fixture) builds the new object before it deletes the old, emptying the pointer here
// keeps two fixtures from existing side by side.
void ViewSelectionTest::cleanup()
{
    f.reset();
}

void ViewSelectionTest::setSelectionMarks_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<Penna::Range>("before");
    QTest::addColumn<Penna::Range>("after");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<bool>("hasSelection");

    const Penna::Range none = Penna::Range::invalid();
    // Setting the range that is already selected is a success without effect: no line is marked
    // and no signal is sent.
    QTest::newRow("same again") << false << Penna::Range(1, 0, 2, 3) << Penna::Range(1, 0, 2, 3) << QList<int>() << 0
                                << true;
    QTest::newRow("empty removes") << false << Penna::Range(1, 0, 2, 3) << Penna::Range(1, 1, 1, 1) << span(1, 2) << 1
                                   << false;
    // With nothing to clear no line is marked, yet one signal is still expected. Listeners may
    // thus hear of a change when there was no selection before or after.
    QTest::newRow("empty without selection") << false << none << Penna::Range(3, 1, 3, 1) << QList<int>() << 1 << false;
    QTest::newRow("new selection") << false << none << Penna::Range(3, 1, 5, 0) << span(3, 5) << 1 << true;
    QTest::newRow("only start differs") << false << Penna::Range(2, 5, 4, 1) << Penna::Range(2, 7, 4, 1) << span(2, 2)
                                        << 1 << true;
    QTest::newRow("only end differs") << false << Penna::Range(1, 0, 2, 3) << Penna::Range(1, 0, 4, 2) << span(2, 4)
                                      << 1 << true;
    QTest::newRow("block end column") << true << Penna::Range(1, 1, 3, 3) << Penna::Range(1, 1, 3, 5) << span(1, 3) << 1
                                      << true;
    QTest::newRow("block columns, other lines")
        << true << Penna::Range(1, 1, 2, 3) << Penna::Range(4, 1, 5, 5) << QList<int>{4, 5, 1, 2} << 1 << true;
}

void ViewSelectionTest::setSelectionMarks()
{
    QFETCH(bool, block);
    QFETCH(Penna::Range, before);
    QFETCH(Penna::Range, after);
    QFETCH(QList<int>, marked);
    QFETCH(int, emitted);
    QFETCH(bool, hasSelection);

    f.reset(new Fixture(numberedLines(10)));
    f->view->setBlockSelection(block);
    if (before.isValid())
        f->view->setSelection(before);
    // The first selection marks lines too. They have to be painted before the second call, and the
    // check that follows proves that the marks found later come from that call.
    paintAll(f->view);
    QCOMPARE(dirtyLines(f->area()), QList<int>());

    QSignalSpy changed(f->view, &Penna::View::selectionChanged);
    QVERIFY(f->view->setSelection(after));
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(f->view->selection(), hasSelection);
    // Read before anything paints again, since painting would clear the flags. Both lists are
    // sorted because the test is about which lines are marked and not about their order.
    QList<int> got = dirtyLines(f->area());
    std::sort(got.begin(), got.end());
    std::sort(marked.begin(), marked.end());
    QCOMPARE(got, marked);
    if (!hasSelection)
        QCOMPARE(f->view->selectionRange(), Penna::Range::invalid());
}

// Switching the mode sends one signal even with no selection, and cursor wrapping goes off with
// block mode and comes back after it.
void ViewSelectionTest::blockModeSwitch()
{
    f.reset(new Fixture(numberedLines(5)));
    QSignalSpy changed(f->view, &Penna::View::selectionChanged);
    QVERIFY(f->view->setBlockSelection(true));
    QCOMPARE(changed.count(), 1);
    QVERIFY(f->view->blockSelection());
    QVERIFY(!f->view->wrapCursor());
    QVERIFY(!f->view->selection());

    // The same mode again changes nothing.
    QVERIFY(f->view->setBlockSelection(true));
    // The spy has not been cleared, so a count still at 1 means that the second call sent nothing.
    QCOMPARE(changed.count(), 1);

    // With a selection its corners stay and the change is told once.
    f->view->setSelection(Penna::Range(1, 2, 3, 4));
    // Drops what setSelection sent, which leaves the switch alone to be counted.
    changed.clear();
    QVERIFY(f->view->setBlockSelection(false));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f->view->selectionRange(), Penna::Range(1, 2, 3, 4));
    QVERIFY(f->view->wrapCursor());
}

void ViewSelectionTest::blockModeOffMovesCursor()
{
    f.reset(new Fixture({QStringLiteral("short"), QStringLiteral("a much longer line")}));
    f->view->setBlockSelection(true);
    // Block mode lets the cursor stand beyond the text: "short" has 5 characters and column 12 is
    // accepted. Normal mode has no such places, so leaving block mode pulls the cursor back to
    // column 5.
    QVERIFY(f->view->setCursorPosition(Penna::Cursor(0, 12)));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 12));
    f->view->setBlockSelection(false);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 5));
}

void ViewSelectionTest::setCursorPosition_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<Penna::Cursor>("target");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Penna::Cursor>("expected");
    QTest::newRow("inside") << false << Penna::Cursor(1, 3) << true << Penna::Cursor(1, 3);
    // The line has 10 characters, so column 100 becomes 10 and the call still succeeds; in block
    // mode 100 is kept as it is.
    QTest::newRow("past the end") << false << Penna::Cursor(1, 100) << true << Penna::Cursor(1, 10);
    QTest::newRow("past the end, block") << true << Penna::Cursor(1, 100) << true << Penna::Cursor(1, 100);
    QTest::newRow("line beyond the last") << false << Penna::Cursor(3, 0) << false << Penna::Cursor(0, 2);
    QTest::newRow("negative line") << false << Penna::Cursor(-1, 0) << false << Penna::Cursor(0, 2);
}

void ViewSelectionTest::setCursorPosition()
{
    QFETCH(bool, block);
    QFETCH(Penna::Cursor, target);
    QFETCH(bool, ok);
    QFETCH(Penna::Cursor, expected);

    f.reset(new Fixture({QStringLiteral("first"), QStringLiteral("0123456789"), QStringLiteral("third")}));
    f->view->setBlockSelection(block);
    // A starting place other than (0, 0) shows that a refused call leaves the cursor alone and
    // does not send it to the document start.
    QVERIFY(f->view->setCursorPosition(Penna::Cursor(0, 2)));
    QCOMPARE(f->view->setCursorPosition(target), ok);
    QCOMPARE(f->view->cursorPosition(), expected);
}

void ViewSelectionTest::setCursorPositionVisual()
{
    // The columns before the position are counted with tabs expanded; a tab
    // width below one counts as one.
    f.reset(new Fixture({QStringLiteral("\tab\tcdefgh"), QStringLiteral("x")}));
    f->doc->config()->setTabWidth(4);
    // Before column 3 stand a tab and two letters, which take 4 + 1 + 1 = 6 columns, and the
    // cursor goes to column 6. Seen from there, the second tab reaches from 6 to 8 and two more
    // letters give the virtual column 10.
    QVERIFY(f->view->setCursorPositionVisual(Penna::Cursor(0, 3)));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 6));
    QCOMPARE(f->view->virtualCursorColumn(), 10);
    QCOMPARE(f->view->cursorPositionVirtual(), Penna::Cursor(0, 10));

    // With the width 0 taken as 1, the four characters before column 4, two of them tabs, count as
    // 4, so the column stays the same.
    QVERIFY(f->view->setCursorPositionInternal(Penna::Cursor(0, 4), 0, true));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 4));
    QVERIFY(!f->view->setCursorPositionVisual(Penna::Cursor(2, 0)));
}

void ViewSelectionTest::cursorSelected_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<bool>("selected");
    // Selection (1,0)-(3,2).
    QTest::newRow("start") << false << Penna::Cursor(1, 0) << true;
    // Both ends belong to the selection here: (3, 2) is inside and (3, 3) is not.
    QTest::newRow("end") << false << Penna::Cursor(3, 2) << true;
    QTest::newRow("before start") << false << Penna::Cursor(0, 5) << false;
    QTest::newRow("after end") << false << Penna::Cursor(3, 3) << false;
    QTest::newRow("column -1 on the start line counts as 0") << false << Penna::Cursor(1, -1) << true;
    QTest::newRow("column -1 on a middle line") << false << Penna::Cursor(2, -1) << true;
    QTest::newRow("block inside") << true << Penna::Cursor(2, 3) << true;
    QTest::newRow("block left of the columns") << true << Penna::Cursor(2, 1) << false;
    QTest::newRow("block corner") << true << Penna::Cursor(3, 4) << true;
    QTest::newRow("block right of the columns") << true << Penna::Cursor(3, 5) << false;
}

void ViewSelectionTest::cursorSelected()
{
    QFETCH(bool, block);
    QFETCH(Penna::Cursor, position);
    QFETCH(bool, selected);
    f.reset(new Fixture(numberedLines(6)));
    f->view->setBlockSelection(block);
    // In block mode the corners give columns 2 to 4.
    f->view->setSelection(block ? Penna::Range(1, 2, 3, 4) : Penna::Range(1, 0, 3, 2));
    QCOMPARE(f->view->cursorSelected(position), selected);
}

void ViewSelectionTest::lineQueries()
{
    f.reset(new Fixture(numberedLines(6)));
    f->view->setSelection(Penna::Range(1, 2, 3, 1));
    QVERIFY(!f->view->lineSelected(0));
    QVERIFY(f->view->lineSelected(2));
    QVERIFY(f->view->lineHasSelected(1));
    QVERIFY(f->view->lineHasSelected(3));
    QVERIFY(!f->view->lineHasSelected(4));
    QVERIFY(!f->view->lineIsSelection(1));

    f->view->setSelection(Penna::Range(4, 1, 4, 3));
    QVERIFY(f->view->lineIsSelection(4));

    f->view->setBlockSelection(true);
    QVERIFY2(!f->view->lineSelected(4), "no whole line is selected in block mode");
    QVERIFY(f->view->lineHasSelected(4));

    f->view->removeSelection();
    QVERIFY(!f->view->lineHasSelected(4));
}

// The same rules as for the renderer, asked here of a view in the full fixture: after the start,
// not beyond the end, and never in block mode.
void ViewSelectionTest::lineEndSelected_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<bool>("selected");
    // Selection (1,4)-(3,2).
    QTest::newRow("end line, -1") << false << Penna::Cursor(3, -1) << false;
    QTest::newRow("inner line, -1") << false << Penna::Cursor(2, -1) << true;
    QTest::newRow("start line, -1") << false << Penna::Cursor(1, -1) << true;
    QTest::newRow("start line, past the start") << false << Penna::Cursor(1, 6) << true;
    QTest::newRow("start line, at the start") << false << Penna::Cursor(1, 4) << false;
    QTest::newRow("end line, before the end") << false << Penna::Cursor(3, 1) << true;
    QTest::newRow("line before") << false << Penna::Cursor(0, -1) << false;
    QTest::newRow("line after") << false << Penna::Cursor(4, -1) << false;
    QTest::newRow("block mode") << true << Penna::Cursor(2, -1) << false;
}

void ViewSelectionTest::lineEndSelected()
{
    QFETCH(bool, block);
    QFETCH(Penna::Cursor, position);
    QFETCH(bool, selected);
    f.reset(new Fixture(numberedLines(6)));
    f->view->setBlockSelection(block);
    f->view->setSelection(Penna::Range(1, 4, 3, 2));
    QCOMPARE(f->view->lineEndSelected(position), selected);
}

void ViewSelectionTest::selectWord_data()
{
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<Penna::Range>("expected");
    // In the text, "alpha" takes columns 0 to 5, "beta_2" 7 to 13 and "gamma" 15 to 20, with the
    // end column not included. Digits and the underscore belong to a word, brackets do not.
    const Penna::Range none = Penna::Range::invalid();
    // "alpha  beta_2 (gamma)"
    QTest::newRow("first column of a word") << Penna::Cursor(0, 7) << Penna::Range(0, 7, 0, 13);
    QTest::newRow("inside a word") << Penna::Cursor(0, 9) << Penna::Range(0, 7, 0, 13);
    QTest::newRow("word at column 0") << Penna::Cursor(0, 0) << Penna::Range(0, 0, 0, 5);
    // A position directly behind a word still takes that word. Column 6 has a space on both sides,
    // and column 21 follows a bracket, so neither finds one.
    QTest::newRow("just after a word") << Penna::Cursor(0, 5) << Penna::Range(0, 0, 0, 5);
    QTest::newRow("between words") << Penna::Cursor(0, 6) << none;
    QTest::newRow("inside brackets") << Penna::Cursor(0, 16) << Penna::Range(0, 15, 0, 20);
    QTest::newRow("line end") << Penna::Cursor(0, 21) << none;
    QTest::newRow("missing line") << Penna::Cursor(5, 0) << none;
}

void ViewSelectionTest::selectWord()
{
    QFETCH(Penna::Cursor, position);
    QFETCH(Penna::Range, expected);
    f.reset(new Fixture({QStringLiteral("alpha  beta_2 (gamma)"), QStringLiteral("x")}));
    QSignalSpy changed(f->view, &Penna::View::selectionChanged);
    f->view->selectWord(position);
    QCOMPARE(f->view->selectionRange(), expected);
    // When no word is found the view must stay silent, not send a signal for an unchanged
    // selection.
    QCOMPARE(changed.count(), expected.isValid() ? 1 : 0);
}

void ViewSelectionTest::selectLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<Penna::Range>("expected");
    // The range runs to column 0 of the next line and so takes in the line break. The last line
    // has no next line and ends at its own length, 4.
    QTest::newRow("first line") << 0 << Penna::Range(0, 0, 1, 0);
    QTest::newRow("middle line") << 1 << Penna::Range(1, 0, 2, 0);
    QTest::newRow("last line") << 2 << Penna::Range(2, 0, 2, 4);
}

void ViewSelectionTest::selectLine()
{
    QFETCH(int, line);
    QFETCH(Penna::Range, expected);
    f.reset(new Fixture({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("last")}));
    // Column 1 is inside the line on purpose: the selection must begin at column 0 wherever the
    // position stands.
    f->view->selectLine(Penna::Cursor(line, 1));
    QCOMPARE(f->view->selectionRange(), expected);
}

void ViewSelectionTest::selectionRangeIsHeld()
{
    f.reset(new Fixture({QStringLiteral("hello world"), QStringLiteral("x")}));
    f->view->setSelection(Penna::Range(0, 6, 0, 11));
    // Bound as a reference, so the test sees whether the range changes under a caller who holds on
    // to it.
    const Penna::Range &held = f->view->selectionRange();
    // Straight into the buffer, so that nothing asks the view in between.
    f->doc->buffer().startEditing();
    f->doc->buffer().insertText(Penna::Cursor(0, 0), QStringLiteral(">> "));
    f->doc->buffer().finishEditing();
    // This comparison has to come before the next call of selectionRange(), as that call is what
    // brings the range up to date: the three inserted characters move 6 and 11 to 9 and 14.
    QCOMPARE(held, Penna::Range(0, 6, 0, 11));
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 9, 0, 14));
}

void ViewSelectionTest::selectionFollowsEdits()
{
    // Text typed at the start joins the selection, text at its end does not;
    // removing its text leaves an empty selection, not none.
    f.reset(new Fixture({QStringLiteral("abcdef"), QStringLiteral("x")}));
    f->view->setSelection(Penna::Range(0, 2, 0, 4));
    // The start stays at column 2 when text is put in there and the end moves from 4 to 5. An
    // insertion at the end, column 5, moves neither.
    f->doc->insertText(Penna::Cursor(0, 2), QStringLiteral("X"));
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 2, 0, 5));
    f->doc->insertText(Penna::Cursor(0, 5), QStringLiteral("Y"));
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 2, 0, 5));
    f->doc->removeText(Penna::Range(0, 2, 0, 5));
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 2, 0, 2));
    // Here selection() is true for an empty range, while setSelection() with an empty range
    // removes the selection. Code that needs selected text can't rely on this flag alone.
    QVERIFY(f->view->selection());
}

void ViewSelectionTest::removeSelectedText_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Range>("after");
    QTest::newRow("normal") << false << Penna::Range(0, 1, 1, 2) << QStringLiteral("a2345\n6789")
                            << Penna::Range::invalid();
    // Columns 1 and 2 are cut from both lines and the line break stays. An empty column from (0,
    // 1) to (1, 1) remains selected, where the normal mode leaves no selection.
    QTest::newRow("block") << true << Penna::Range(0, 1, 1, 3) << QStringLiteral("a345\n0345\n6789")
                           << Penna::Range(0, 1, 1, 1);
}

void ViewSelectionTest::removeSelectedText()
{
    QFETCH(bool, block);
    QFETCH(Penna::Range, selection);
    QFETCH(QString, text);
    QFETCH(Penna::Range, after);
    f.reset(new Fixture({QStringLiteral("abc345"), QStringLiteral("012345"), QStringLiteral("6789")}));
    // Without a selection the call reports false, and the text compared below shows that it
    // removed nothing.
    QVERIFY(!f->view->removeSelectionText());
    f->view->setBlockSelection(block);
    f->view->setSelection(selection);
    QVERIFY(f->view->removeSelectionText());
    QCOMPARE(f->doc->text(), text);
    QCOMPARE(f->view->selectionRange(), after);
    if (block)
        QCOMPARE(f->view->cursorPosition(), after.start());
}

void ViewSelectionTest::killLine_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<QString>("remaining");

    // The cursor stands in line 1 when nothing is selected.
    QTest::newRow("no selection") << Penna::Range::invalid() << "0 2 3 4 5";
    QTest::newRow("inside one line") << Penna::Range(2, 1, 2, 3) << "0 1 3 4 5";
    QTest::newRow("into a later line") << Penna::Range(2, 5, 4, 1) << "0 1 5";
    QTest::newRow("to column 0 of a later line") << Penna::Range(2, 5, 4, 0) << "0 1 4 5";
    QTest::newRow("a triple-clicked line") << Penna::Range(3, 0, 4, 0) << "0 1 2 4 5";
}

void ViewSelectionTest::killLine()
{
    QFETCH(Penna::Range, selection);
    QFETCH(QString, remaining);

    f.reset(new Fixture(numberedLines(6)));
    // Names the line to remove for the row without a selection.
    f->view->setCursorPosition(Penna::Cursor(1, 2));
    if (selection.isValid())
        f->view->setSelection(selection);
    f->view->killLine();

    QStringList numbers;
    for (int i = 0; i < f->doc->lines(); ++i)
        numbers << f->doc->line(i).mid(5);
    QCOMPARE(numbers.join(QLatin1Char(' ')), remaining);
}

void ViewSelectionTest::visibleRange()
{
    f.reset(new Fixture(numberedLines(40)));
    f->setRows(5);
    const Penna::Range range = f->view->visibleRange();
    QCOMPARE(range.start(), Penna::Cursor(0, 0));
    QCOMPARE(range.end().line(), 4);
}

void ViewSelectionTest::coordinatesRoundTrip_data()
{
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<bool>("found");
    QTest::newRow("document start") << Penna::Cursor(0, 0) << true;
    QTest::newRow("inside a line") << Penna::Cursor(2, 3) << true;
    // The end of a line names no character under the pointer.
    QTest::newRow("line end") << Penna::Cursor(4, 6) << false;
}

void ViewSelectionTest::coordinatesRoundTrip()
{
    QFETCH(Penna::Cursor, position);
    QFETCH(bool, found);
    f.reset(new Fixture(numberedLines(6)));
    const QPoint point = f->view->cursorToCoordinate(position);
    // Checked first, so that a position without a usable point fails with its coordinates and not
    // as a puzzling mismatch below.
    QVERIFY2(point.x() >= 0 && point.y() >= 0,
             qPrintable(QStringLiteral("point (%1, %2)").arg(point.x()).arg(point.y())));
    // A little into the character cell, as a pointer would be.
    QCOMPARE(f->view->coordinatesToCursor(point + QPoint(1, 2)), found ? position : Penna::Cursor::invalid());
    QVERIFY2(f->view->coordinatesToCursor(QPoint(5, -50)) == Penna::Cursor::invalid(),
             "a point above the text names no position");

    // The cursor's own coordinates must agree with the mapping above, also at the line end, which
    // has a point although that point leads back to no position.
    f->view->setCursorPosition(position);
    QCOMPARE(f->view->cursorPositionCoordinates(), point);
    QCOMPARE(f->view->currentTextLine(), QStringLiteral("line %1").arg(position.line()));
}

QTEST_MAIN(ViewSelectionTest)
#include "orvikviewselectiontest.moc"
