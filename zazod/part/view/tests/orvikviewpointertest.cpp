// The pointer over the text area: clicks, double and triple clicks,
// Shift-clicks, presses on the selection, the pointer shape and position,
// the middle button, positions under points, drops of text and URL lists,
// the wheel and the context menu.

#include "inputfixture.h"

#include "orvikrendererconfig.h"
#include "orvikspellingmenu.h"

#include <vglobalsettings.h>
#include <vurl.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

using namespace ViewFixture;
using namespace InputFixture;

namespace
{
// Sends a drop from outside the view at a point; returns whether it was
// accepted.
bool drop(Fixture &f, const QPoint &p, QMimeData *mime, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QDropEvent event(p, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, modifiers);
    // Starts out ignored, so that a true result can only come from the area's own handler.
    event.ignore();
    // The toolkit delivers drop events only while it runs a drag.
    static_cast<QObject *>(f.area())->event(&event);
    return event.isAccepted();
}

// Drag events as the toolkit delivers them during a drag (which it does
// only while it runs one): a move that places the cursor, then the drop.
bool dropAt(Fixture &f, const QPoint &p, QMimeData *mime, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QDragMoveEvent move(p, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, modifiers);
    // event() is protected in the widget class but public in QObject, and the virtual call still
    // reaches the area's handler.
    static_cast<QObject *>(f.area())->event(&move);
    return drop(f, p, mime, modifiers);
}

// Builds a wheel turn at a fixed point near the top left. Qt gives the angle in eighths of a
// degree, so 120 is one usual notch, and a negative y scrolls down. The pixel delta is left null,
// so only the angle can tell how far to scroll.
QWheelEvent wheelEvent(const QPoint &angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                       false);
}
}

// Each test makes its own local Fixture and sends synthetic events to the text area, at points
// worked out from a line and column. Only the global settings outlive a test, and init() puts them
// back.
class ZazodViewPointerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void clicksSelectWordThenLine();
    void shiftClick();
    void shiftClickAfterDoubleClick();
    void clickOnSelectionWithoutMoving();
    void pressOnSelectionThenMovingStartsDrag();
    void pointerShapeAndPosition();
    void middleButtonOnReadOnlyDocument();
    void clickBelowLastLine();
    void coordinatesToCursor_data();
    void coordinatesToCursor();
    void dragEnter_data();
    void dragEnter();
    void dropOwnSelection_data();
    void dropOwnSelection();
    void dropFromOutsideCopies();
    void dropBlockKeepsShape();
    void dropUrls();
    void refusedDropEndsDrag();
    void ctrlWheel_data();
    void ctrlWheel();
    void wheelSteps_data();
    void wheelSteps();
    void horizontalWheelWithWrap();
    void contextMenuFromKeyboard();
    void rightClickWithPersistentSelection();
};

// Runs before each test function and each data row. The settings are global to the process and
// ctrlWheel() changes one of them, so without this the outcome would depend on the order of the
// tests.
void ZazodViewPointerTest::init()
{
    // The distance in pixels that the pointer must travel before a press on the selection becomes
    // a drag. The drag tests choose their moves to stay below it or to pass it.
    VGlobalSettings::setDndEventDelay(10);
    VGlobalSettings::setWheelMouseZooms(true);
}

void ZazodViewPointerTest::clicksSelectWordThenLine()
{
    Fixture f(QStringList{QStringLiteral("one two three"), QStringLiteral("four")});
    const QPoint onTwo = pointAt(f, 0, 5);
    doubleClick(f.area(), onTwo);
    QCOMPARE(f.view->selectionText(), QStringLiteral("two"));

    // This press follows the double click within the interval, so it counts as the third click.
    // The line selection runs to (1, 0) and so takes in the line break.
    press(f.area(), onTwo);
    release(f.area(), onTwo);
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 0, 1, 0));

    doubleClick(f.area(), onTwo);
    // Calls the timeout by hand instead of waiting for it, after which the next press no longer
    // counts as a third click.
    f.area()->tripleClickTimeout();
    click(f.area(), onTwo);
    QVERIFY2(!f.view->selection(), "a press after the interval is a plain click");
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 5));
}

void ZazodViewPointerTest::shiftClick()
{
    Fixture f(QStringList{QStringLiteral("hello world")});
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 2)));
    click(f.area(), pointAt(f, 0, 8), Qt::ShiftModifier);
    // The old cursor position, column 2, becomes the fixed end of the selection, and the click
    // sets the moving end.
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 2, 0, 8));
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 8));
}

void ZazodViewPointerTest::shiftClickAfterDoubleClick()
{
    Fixture f(QStringList{QStringLiteral("alpha beta gamma delta")});
    doubleClick(f.area(), pointAt(f, 0, 13));
    QCOMPARE(f.view->selectionText(), QStringLiteral("gamma"));
    // Without this the next click could still be taken for the third of a triple click.
    f.area()->tripleClickTimeout();

    click(f.area(), pointAt(f, 0, 2), Qt::ShiftModifier);
    // "gamma" covers columns 11 to 16. A click to its left keeps the whole word selected by
    // holding on to its far end, 16.
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 2, 0, 16));
    click(f.area(), pointAt(f, 0, 19), Qt::ShiftModifier);
    // A click to the right holds on to the word's start, 11. The reach back to column 2 is
    // dropped, since the fixed part is still the double-clicked word and not the last selection.
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 11, 0, 19));
}

// A press on the selection may be the start of a drag, so the selection has to survive it. Only
// the release without movement turns it into a plain click that clears the selection and places
// the cursor.
void ZazodViewPointerTest::clickOnSelectionWithoutMoving()
{
    Fixture f(QStringList{QStringLiteral("hello world")});
    f.view->setSelection(Penna::Range(0, 0, 0, 5));
    press(f.area(), pointAt(f, 0, 2));
    QCOMPARE(f.area()->currentDragState(), ZazodViewInternal::dragPending);
    QVERIFY2(f.view->selection(), "the press alone keeps the selection");
    release(f.area(), pointAt(f, 0, 2));
    QCOMPARE(f.area()->currentDragState(), ZazodViewInternal::noDrag);
    QVERIFY(!f.view->selection());
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 2));
}

void ZazodViewPointerTest::pressOnSelectionThenMovingStartsDrag()
{
    Fixture f(QStringList{QStringLiteral("hello world")});
    f.view->setSelection(Penna::Range(0, 0, 0, 5));
    const QPoint start = pointAt(f, 0, 1);
    press(f.area(), start);
    // Three pixels are less than the ten set in init(), so the drag stays pending, and the release
    // returns the state to noDrag.
    dragTo(f.area(), start + QPoint(3, 0));
    QCOMPARE(f.area()->currentDragState(), ZazodViewInternal::dragPending);
    release(f.area(), start + QPoint(3, 0));
    QCOMPARE(f.area()->currentDragState(), ZazodViewInternal::noDrag);
}

void ZazodViewPointerTest::pointerShapeAndPosition()
{
    Fixture f(QStringList{QStringLiteral("hello world")});
    f.view->setSelection(Penna::Range(0, 0, 0, 5));
    QSignalSpy positions(f.view, &Penna::View::mousePositionChanged);

    hover(f.area(), pointAt(f, 0, 2));
    // Over selected text, which could be dragged, the pointer is an arrow; elsewhere it is the
    // text beam.
    QCOMPARE(f.area()->cursor().shape(), Qt::ArrowCursor);
    hover(f.area(), pointAt(f, 0, 8));
    QCOMPARE(f.area()->cursor().shape(), Qt::IBeamCursor);

    // One signal for each new text position. Hovering over the same position again, below, must
    // add none.
    QCOMPARE(positions.count(), 2);
    QCOMPARE(positions.last().at(1).value<Penna::Cursor>(), Penna::Cursor(0, 8));
    hover(f.area(), pointAt(f, 0, 8));
    QCOMPARE(positions.count(), 2);
}

void ZazodViewPointerTest::middleButtonOnReadOnlyDocument()
{
    Fixture f(QStringList{QStringLiteral("hello world")});
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
    // Read-only must block the paste but not the placing of the cursor, which is why both are
    // checked.
    f.doc->setReadWrite(false);
    const QPoint p = pointAt(f, 0, 6);
    press(f.area(), p, Qt::NoModifier, Qt::MiddleButton);
    release(f.area(), p, Qt::NoModifier, Qt::MiddleButton);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 6));
    QCOMPARE(f.doc->text(), QStringLiteral("hello world"));

    // The skip comes only after the read-only half, so that part is checked on all platforms; the
    // paste needs a selection clipboard, which X11 has and many others lack.
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard to paste from on this platform (the run on an X server checks it)");
    f.doc->setReadWrite(true);
    press(f.area(), p, Qt::NoModifier, Qt::MiddleButton);
    release(f.area(), p, Qt::NoModifier, Qt::MiddleButton);
    QCOMPARE(f.doc->text(), QStringLiteral("hello pastedworld"));
}

void ZazodViewPointerTest::clickBelowLastLine()
{
    Fixture f(QStringList{QStringLiteral("one"), QStringLiteral("two")});
    // Two pixels above the lower edge is far below both lines of text, and the click has to settle
    // on the last line.
    click(f.area(), QPoint(1, f.area()->height() - 2));
    QCOMPARE(f.view->cursorPosition().line(), 1);
}

void ZazodViewPointerTest::coordinatesToCursor_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("valid");

    QTest::newRow("inside a line") << 0 << 2 << true;
    // "hello" has columns 0 to 4 for its characters, so column 5 is already past the text and
    // gives an invalid cursor, not one at the line's end.
    QTest::newRow("exactly at the line's end") << 0 << 5 << false;
    QTest::newRow("below the text") << 5 << 0 << false;
}

void ZazodViewPointerTest::coordinatesToCursor()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(bool, valid);

    Fixture f(QStringList{QStringLiteral("hello"), QStringLiteral("x")});
    // One pixel to the right of the column's left edge and half way down the row, so that the
    // point is clearly inside one character cell and no rounding can pick a neighbour.
    QPoint p(f.area()->cursorToCoordinate(Penna::Cursor(0, column), true, false).x() + 1,
             line * f.lineHeight() + f.lineHeight() / 2);
    if (line > 1)
        p.setY(f.area()->height() + 10);
    const Penna::Cursor result = f.area()->coordinatesToCursor(p, false);
    QCOMPARE(result.isValid(), valid);
    if (valid)
        QCOMPARE(result, Penna::Cursor(line, column));
}

void ZazodViewPointerTest::dragEnter_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("urls");
    QTest::addColumn<bool>("readWrite");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("text, writable") << true << false << true << true;
    QTest::newRow("text, read-only") << true << false << false << false;
    // URLs are taken even on a read-only document, because they are passed on and not inserted as
    // text; see dropUrls().
    QTest::newRow("URLs, read-only") << false << true << false << true;
    QTest::newRow("neither") << false << false << true << false;
}

void ZazodViewPointerTest::dragEnter()
{
    QFETCH(bool, text);
    QFETCH(bool, urls);
    QFETCH(bool, readWrite);
    QFETCH(bool, accepted);

    Fixture f(QStringList{QStringLiteral("hello")});
    f.doc->setReadWrite(readWrite);
    QMimeData mime;
    if (text)
        mime.setText(QStringLiteral("x"));
    if (urls)
        mime.setUrls({QUrl(QStringLiteral("file:///tmp/a.txt"))});
    // Gives the data some format, but neither text nor URLs, so the refusal does not rest on an
    // empty object.
    if (!text && !urls)
        mime.setData(QStringLiteral("application/octet-stream"), "1");

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
    enter.ignore();
    static_cast<QObject *>(f.area())->event(&enter);
    QCOMPARE(enter.isAccepted(), accepted);

    // What is refused on entering must also be refused when a drop arrives all the same, and the
    // text must stay as it is.
    if (!accepted) {
        QVERIFY(!drop(f, pointAt(f, 0, 1), &mime));
        QCOMPARE(f.doc->text(), QStringLiteral("hello"));
    }
}

void ZazodViewPointerTest::dropOwnSelection_data()
{
    QTest::addColumn<int>("dropColumn");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Penna::Range>("selection");

    QTest::newRow("onto itself") << 2 << int(Qt::NoModifier) << QStringLiteral("hello world")
                                 << Penna::Range(0, 0, 0, 5);
    // Column 9 counts before the move. Taking "hello" out shifts it to 9 - 5 = 4, so the word goes
    // in after " wor" and the selection runs from 4 to 9.
    QTest::newRow("elsewhere moves") << 9 << int(Qt::NoModifier) << QStringLiteral(" worhellold")
                                     << Penna::Range(0, 4, 0, 9);
    // A copy removes nothing, so the target stays at column 9 and the selection covers 9 to 14.
    QTest::newRow("with Alt copies") << 9 << int(Qt::AltModifier) << QStringLiteral("hello worhellold")
                                     << Penna::Range(0, 9, 0, 14);
}

// Runs press, move and drop on the view's own selection. The drop has to know that the drag began
// in this view, as only then may it move the text instead of copying it.
void ZazodViewPointerTest::dropOwnSelection()
{
    QFETCH(int, dropColumn);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    QFETCH(Penna::Range, selection);

    Fixture f(QStringList{QStringLiteral("hello world")});
    f.view->setSelection(Penna::Range(0, 0, 0, 5));
    const QPoint start = pointAt(f, 0, 1);
    press(f.area(), start);
    // Moving far enough starts the drag; under the offscreen platform the
    // toolkit's part of it ends at once and the area's drag stays active.
    dragTo(f.area(), start + QPoint(0, VGlobalSettings::dndEventDelay() + 2));
    if (f.area()->currentDragState() != ZazodViewInternal::dragActive)
        QSKIP("the platform ran a drag of its own");
    // Starts the edge scrolling by hand, so that the last check shows the drop stopped the timer
    // and not merely that it never ran.
    f.area()->startDragScroll();

    QMimeData mime;
    mime.setText(f.view->selectionText());
    // The drop onto the selection itself, column 2, need not be accepted. As dropAt() is the left
    // operand, it runs for that row too.
    QVERIFY2(dropAt(f, pointAt(f, 0, dropColumn), &mime, Qt::KeyboardModifiers(modifiers)) || dropColumn == 2,
             qPrintable(QStringLiteral("the drop at column %1 was refused").arg(dropColumn)));

    QCOMPARE(f.doc->text(), expected);
    QCOMPARE(f.view->selectionRange(), selection);
    QCOMPARE(f.area()->currentDragState(), ZazodViewInternal::noDrag);
    QVERIFY2(!f.area()->dragScrollTimer().isActive(), "every drop ends the edge scrolling");
}

void ZazodViewPointerTest::dropFromOutsideCopies()
{
    Fixture f(QStringList{QStringLiteral("hello world")});
    f.view->setSelection(Penna::Range(0, 0, 0, 5));
    QMimeData mime;
    mime.setText(QStringLiteral("ab\ncd"));
    QVERIFY(dropAt(f, pointAt(f, 0, 6), &mime));
    // The drop goes in at column 6 and leaves the earlier selection's text in place, since the
    // drag did not come from this view. The new text is selected from (0, 6) to (1, 2), with the
    // cursor at its end.
    QCOMPARE(f.doc->text(), QStringLiteral("hello ab\ncdworld"));
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 6, 1, 2));
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 2));
}

void ZazodViewPointerTest::dropBlockKeepsShape()
{
    Fixture f(QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ijkl")});
    f.view->setBlockSelection(true);
    f.view->setSelection(Penna::Range(0, 1, 2, 3));
    QMimeData mime;
    mime.setText(QStringLiteral("xy\nzw\nuv"));
    QVERIFY(dropAt(f, pointAt(f, 0, 4), &mime));
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 4, 2, 6));
}

void ZazodViewPointerTest::dropUrls()
{
    Fixture f(QStringList{QStringLiteral("hello")});
    QSignalSpy passed(f.area(), &ZazodViewInternal::dropEventPass);
    f.area()->startDragScroll();
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("file:///tmp/a.txt"))});
    drop(f, pointAt(f, 0, 1), &mime);
    // The list of URLs is handed on through one signal, and the document stays unchanged.
    QCOMPARE(passed.count(), 1);
    QCOMPARE(f.doc->text(), QStringLiteral("hello"));
    QVERIFY(!f.area()->dragScrollTimer().isActive());
}

void ZazodViewPointerTest::refusedDropEndsDrag()
{
    Fixture f(QStringList{QStringLiteral("hello")});
    f.doc->setReadWrite(false);
    // The timer must be running before the drop, or the check that a refused drop stops it would
    // pass by itself.
    f.area()->startDragScroll();
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QVERIFY(!drop(f, pointAt(f, 0, 1), &mime));
    QCOMPARE(f.doc->text(), QStringLiteral("hello"));
    QVERIFY(!f.area()->dragScrollTimer().isActive());
}

void ZazodViewPointerTest::ctrlWheel_data()
{
    QTest::addColumn<bool>("zooms");
    QTest::newRow("zoom allowed") << true;
    QTest::newRow("zoom not allowed") << false;
}

// One notch down with Ctrl either makes the font smaller or scrolls, never both: with zooming the
// start line stays 0, and without it the point size stays the same.
void ZazodViewPointerTest::ctrlWheel()
{
    QFETCH(bool, zooms);

    Fixture f(numberedLines(200));
    f.setRows(10);
    // Comes after init(), which has switched zooming on for each row.
    VGlobalSettings::setWheelMouseZooms(zooms);
    const qreal pointSize = f.view->renderer()->currentFont().pointSizeF();

    QWheelEvent down = wheelEvent(QPoint(0, -120), Qt::ControlModifier);
    QApplication::sendEvent(f.area(), &down);
    if (zooms) {
        QVERIFY2(f.view->renderer()->currentFont().pointSizeF() < pointSize,
                 qPrintable(QStringLiteral("point size %1, before %2")
                                .arg(f.view->renderer()->currentFont().pointSizeF())
                                .arg(pointSize)));
        QCOMPARE(f.area()->startLine(), 0);
    } else {
        QCOMPARE(f.view->renderer()->currentFont().pointSizeF(), pointSize);
        QVERIFY2(f.area()->startLine() > 0, qPrintable(QStringLiteral("start line %1").arg(f.area()->startLine())));
    }
}

void ZazodViewPointerTest::wheelSteps_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");

    // The platform decides how many lines one notch scrolls, so the number is read and not
    // assumed.
    const int lines = QApplication::wheelScrollLines();
    QTest::newRow("one step down") << QList<int>{-120} << int(Qt::NoModifier) << lines;
    // Two turns of -60 make one full -120, so what remains of a notch has to be kept between
    // events.
    QTest::newRow("half steps add up") << QList<int>{-60, -60} << int(Qt::NoModifier) << lines;
    QTest::newRow("a half step alone does nothing") << QList<int>{-60} << int(Qt::NoModifier) << 0;
    // The turns never add up to a full notch in one direction, so nothing may scroll.
    QTest::newRow("a turn back starts anew") << QList<int>{-60, 60, -60} << int(Qt::NoModifier) << 0;
    // -1 stands for one page, whose size is known only once the test has a view.
    QTest::newRow("Shift pages") << QList<int>{-120} << int(Qt::ShiftModifier) << -1;
}

void ZazodViewPointerTest::wheelSteps()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, modifiers);
    QFETCH(int, expected);

    Fixture f(numberedLines(200));
    f.setRows(10);
    // A page is one line less than the lines shown, so the last line of the old page stays in
    // sight as the first of the new.
    if (expected == -1)
        expected = f.area()->linesDisplayed() - 1;
    for (int delta : deltas) {
        QWheelEvent event = wheelEvent(QPoint(0, delta), Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(f.area(), &event);
    }
    QCOMPARE(f.area()->startLine(), expected);
}

void ZazodViewPointerTest::horizontalWheelWithWrap()
{
    Fixture f(numberedLines(200));
    f.setRows(10);
    // With dynamic word wrap the lines fit the width, so there is nothing to scroll sideways.
    f.view->config()->setDynWordWrap(true);
    QWheelEvent event = wheelEvent(QPoint(-120, 0));
    // Set to accepted beforehand, so that the check below can succeed only if the area itself
    // refused the event.
    event.accept();
    QApplication::sendEvent(f.area(), &event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(f.area()->startLine(), 0);
}

void ZazodViewPointerTest::contextMenuFromKeyboard()
{
    Fixture f(numberedLines(200));
    f.setRows(10);
    QMenu menu;
    menu.addAction(QStringLiteral("entry"));
    f.view->setContextMenu(&menu);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 2)));
    f.area()->scrollLines(100);
    QCOMPARE(f.area()->startLine(), 100);

    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0));
    QApplication::sendEvent(f.area(), &event);
    QVERIFY(menu.isVisible());
    QVERIFY2(f.area()->startLine() <= 0 + f.area()->linesDisplayed(), "the caret was scrolled into view");
    // This flag tells a menu opened by key from one opened by mouse;
    // rightClickWithPersistentSelection() checks the other value.
    QVERIFY(!f.view->spellingMenu()->useMouseForMisspelledRange());
    menu.hide();
}

void ZazodViewPointerTest::rightClickWithPersistentSelection()
{
    for (bool persistent : {false, true}) {
        Fixture f(QStringList{QStringLiteral("hello world")});
        f.view->config()->setPersistentSelection(persistent);
        QMenu menu;
        menu.addAction(QStringLiteral("entry"));
        f.view->setContextMenu(&menu);
        f.view->setSelection(Penna::Range(0, 0, 0, 2));
        QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 2)));

        // Column 8 lies outside the selected columns 0 to 2, so the click is not on the selection.
        const QPoint p = pointAt(f, 0, 8);
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, f.area()->mapToGlobal(p));
        QApplication::sendEvent(f.area(), &event);
        // With a persistent selection the right click moves the cursor to the pointer, at column
        // 8. Without it the cursor stays at column 2.
        QCOMPARE(f.view->cursorPosition(), persistent ? Penna::Cursor(0, 8) : Penna::Cursor(0, 2));
        QVERIFY(f.view->spellingMenu()->useMouseForMisspelledRange());
        menu.hide();
    }
}

QTEST_MAIN(ZazodViewPointerTest)

#include "orvikviewpointertest.moc"
