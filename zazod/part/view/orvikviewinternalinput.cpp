// Input of the text area: the keys that the view's shortcuts leave over, the
// event filter (Escape and stolen keys before shortcuts, drag edge
// scrolling), the pointer with its click, word and line selection, dragging
// text out and dropping text or URL lists in, the wheel and the context
// menu.

#include "orvikviewinternal.h"
#include "orvikviewinternal_p.h"

#include "orvikcompletionwidget.h"
#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikiconborder.h"
#include "orviklayoutcache.h"
#include "orvikrenderer.h"
#include "orvikscrollbar.h"
#include "orvikspellingmenu.h"
#include "orviktextline.h"
#include "orviktextlayout.h"
#include "orvikview.h"
#include "orvikviewbar.h"
#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikviewediting.h"

#include <penna/movingcursor.h>

#include <vdebug.h>
#include <vglobalsettings.h>
#include <vurl.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

namespace
{
// A hovering drag this close to an edge scrolls the text.
const int dragEdgeInset = 16;
// Alt held longer than this (ms) is not a tap.
const int altTapTime = 300;
// Wheel units of one step.
const int wheelStep = 120;
// While a button is held after a click, the selection follows a pointer
// outside the text this often (ms): about twenty steps a second scrolls at a
// pace the eye still follows, and costs nothing while the pointer is inside.
const int selectionScrollInterval = 50;
}

// ---------------------------------------------------------------- vi input mode

ZazodViInputModeManager::ViMode ZazodViewInternal::getCurrentViMode()
{
    return getViInputModeManager()->getCurrentViMode();
}

// Sends a key on to the parent of the text area as an event of its own. The event goes through the
// queue, so the parent handles it only after the current key handling has returned.
void ZazodViewInternalPrivate::postKeyToView(const QKeyEvent *event)
{
    // The copy has to live on the heap: the queue takes ownership of a posted event and deletes it
    // after delivery, while the original is gone as soon as its handler returns.
    auto *copy = new QKeyEvent(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                               ushort(event->count()));
    QCoreApplication::postEvent(q->parent(), copy);
}

// ---------------------------------------------------------------- keys

void ZazodViewInternal::keyPressEvent(QKeyEvent *e)
{
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();

    // The completion popup's navigation, whether or not it is shown.
    if (m == Qt::AltModifier) {
        // Stays null for a key that is no navigation key, and such an Alt combination goes on
        // through the rest of the method. The modifiers must be Alt alone; Shift+Alt+Left, for
        // example, does not get here.
        void (ZazodView::*navigate)() = nullptr;
        switch (k) {
        case Qt::Key_Left:
            navigate = &ZazodView::navigateLeft;
            break;
        case Qt::Key_Right:
            navigate = &ZazodView::navigateRight;
            break;
        case Qt::Key_Up:
            navigate = &ZazodView::navigateUp;
            break;
        case Qt::Key_Down:
            navigate = &ZazodView::navigateDown;
            break;
        case Qt::Key_Return:
            navigate = &ZazodView::navigateAccept;
            break;
        case Qt::Key_Backspace:
            navigate = &ZazodView::navigateBack;
            break;
        default:
            break;
        }
        if (navigate) {
            (d->m_view->*navigate)();
            e->accept();
            return;
        }
    }

    // The first half of the Alt tap that keyReleaseEvent completes. The result of the toggle and
    // the time are kept for it, and the navigation flag is cleared so that the release sees just
    // what happened while Alt was down.
    if (k == Qt::Key_Alt && d->m_view->isCompletionActive()) {
        ZazodCompletionWidget *popup = d->m_view->completionWidget();
        d->completionRowExpanded = popup->toggleExpanded(true, false);
        popup->resetHadNavigation();
        d->altPressTime = QTime::currentTime();
    }

    // Shift is folded into the key code so that one comparison tells Return from Shift+Return.
    // Control and Alt are not folded in and have to be tested through m.
    int key = k;
    if (m & Qt::ShiftModifier)
        key |= Qt::SHIFT;

    // Shift+Return does not match here and makes a new line further down, even with the popup
    // open. In vi mode the vi controller gets Return first.
    if (d->m_view->isCompletionActive() && (key == Qt::Key_Return || key == Qt::Key_Enter) && !d->vi.viInputModeOn) {
        d->m_view->completionWidget()->execute();
        e->accept();
        return;
    }

    // In the insert and replace modes a key that the controller leaves over goes on to the
    // ordinary typing below. In the other modes the method returns in either case, since an
    // unhandled letter there must not end up in the text.
    if (d->vi.viInputModeOn) {
        ZazodViInputModeManager *vi = getViInputModeManager();
        const ZazodViInputModeManager::ViMode mode = vi->getCurrentViMode();
        if (mode == ZazodViInputModeManager::InsertMode || mode == ZazodViInputModeManager::ReplaceMode) {
            if (vi->handleKeypress(e))
                return;
            // A chord the controller does not want, such as one with Control, is also offered to
            // the view. Plain and shifted keys are left out because they are text to type.
            if (m != Qt::NoModifier && m != Qt::ShiftModifier)
                d->postKeyToView(e);
        } else {
            if (!vi->handleKeypress(e))
                d->postKeyToView(e);
            d->m_view->updateViModeBarCmd();
            return;
        }
    }

    ZazodDocument *doc = d->m_view->doc();
    // This test comes after the vi block, so vi commands still work in a read-only document.
    // Ignoring the event lets Qt offer it to the parent widget.
    if (!doc->isReadWrite()) {
        e->ignore();
        return;
    }

    // Takes Shift out again, so that Return and Enter make a new line with or without it.
    const int plainKey = key & ~Qt::SHIFT;
    if (plainKey == Qt::Key_Return || plainKey == Qt::Key_Enter) {
        doReturn();
        e->accept();
        return;
    }

    // Has to end here: Backspace carries a control character as its text, which would otherwise
    // reach typeChars at the end of the method.
    if (k == Qt::Key_Backspace) {
        // The view's backspace action does the work through its shortcut.
        e->accept();
        return;
    }

    // Backtab can come with or without the Shift modifier, hence the two forms of it.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == (Qt::SHIFT | Qt::Key_Backtab)) {
        // An open popup takes the key before any indentation; the argument is false for Tab and
        // true for Backtab.
        if (d->m_view->isCompletionActive()) {
            e->accept();
            d->m_view->completionWidget()->tab(k != Qt::Key_Tab);
            return;
        }

        uint tabHandling = doc->config()->tabHandling();
        // Indenting works on whole selected lines, or without a selection on the cursor's line
        // alone.
        const Penna::Range indentRange = d->m_view->selection()
                                             ? d->m_view->selectionRange()
                                             : Penna::Range(Penna::Cursor(d->textCursor.line(), 0), 0);

        if (key == Qt::Key_Tab) {
            // The smart setting is resolved into one of the two plain ones, so the code after it
            // has to tell just those apart. A selection over several lines is indented rather than
            // replaced by a tab.
            if (tabHandling == ZazodDocumentConfig::tabSmart) {
                const Penna::Range selection = d->m_view->selectionRange();
                if (d->m_view->selection() && !selection.onSingleLine()) {
                    tabHandling = ZazodDocumentConfig::tabIndents;
                } else {
                    // Tab indents while the cursor is in the leading blanks and inserts a tab
                    // behind them. In a line with text from column 2, the cursor at column 2 still
                    // indents and at column 3 inserts. A line without text, or a missing one,
                    // gives -1 and indents.
                    const Zazod::TextLine line = doc->zazodTextLine(d->textCursor.line());
                    const int first = line ? line->firstChar() : -1;
                    tabHandling = (first == -1 || d->textCursor.column() <= first) ? ZazodDocumentConfig::tabIndents
                                                                                   : ZazodDocumentConfig::tabInsertsTab;
                }
            }
            if (tabHandling == ZazodDocumentConfig::tabInsertsTab)
                ZazodViewEditing(doc, d->m_view).typeChars(QStringLiteral("\t"));
            else
                doc->indent(indentRange, 1);
            e->accept();
            return;
        }

        // The smart setting was resolved for Tab alone, so here it still has its own value and
        // unindents just as the indenting one does.
        if (tabHandling != ZazodDocumentConfig::tabInsertsTab) {
            doc->indent(indentRange, -1);
            e->accept();
            return;
        }
        // Backtab without indentation goes on as typed text.
    }

    // Keys with Control are kept out of the first attempt because their text is often a control
    // character: Ctrl+A, for example, carries U+0001. When typeChars refuses the text, the key is
    // not consumed.
    const QString text = e->text();
    if (!(m & Qt::ControlModifier) && !text.isEmpty() && ZazodViewEditing(doc, d->m_view).typeChars(text)) {
        e->accept();
        return;
    }

    // AltGr characters arrive with Control and Alt.
    if ((m & Qt::ControlModifier) && (m & Qt::AltModifier) && !text.isEmpty() && ZazodViewEditing(doc, d->m_view).typeChars(text)) {
        e->accept();
        return;
    }

    // Nobody wanted the key; ignored, it travels on to the parent widget.
    e->ignore();
}

// Finishes two things that a key press began: the Alt tap on the completion popup and a selection
// made with Shift held. The event itself is ignored in the end, so the parent sees the release as
// well.
void ZazodViewInternal::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Alt && d->m_view->isCompletionActive()) {
        ZazodCompletionWidget *popup = d->m_view->completionWidget();
        // If the press expanded the row, a short tap leaves it expanded, while navigation or a
        // longer hold folds it again on release. With 300 ms as the limit, a release after 200 ms
        // keeps the row and one after 450 ms folds it. If the press expanded nothing, a release
        // without navigation makes the folding call.
        const bool held = d->altPressTime.isValid() && d->altPressTime.msecsTo(QTime::currentTime()) > altTapTime;
        if ((d->completionRowExpanded && (popup->hadNavigation() || held))
            || (!d->completionRowExpanded && !popup->hadNavigation()))
            popup->toggleExpanded(false, true);
    }

    // Releasing another key while Shift is down only notes that Shift is held. The first release
    // without Shift then copies the selection once: three times Shift+Right gives one copy at the
    // end, not three.
    if (e->modifiers() & Qt::ShiftModifier) {
        d->shiftHeld = true;
    } else if (d->shiftHeld) {
        d->shiftHeld = false;
        if (d->userChangedSelection) {
            d->copySelectionToSelectionClipboard();
            d->userChangedSelection = false;
        }
    }

    e->ignore();
}

// Serves the platforms that have a separate mouse selection, such as X11. Without a selection it
// leaves the clipboard as it is, so clearing the selection does not wipe text that could still be
// pasted with the middle button.
void ZazodViewInternalPrivate::copySelectionToSelectionClipboard()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (m_view->selection() && clipboard->supportsSelection())
        clipboard->setText(m_view->selectionText(), QClipboard::Selection);
}

// ---------------------------------------------------------------- event filter

bool ZazodViewInternal::eventFilter(QObject *watched, QEvent *e)
{
    // The wheel over the scroll bar takes the same path as over the text and so shares its step
    // counting. A bar without any range is left to handle the event itself, and no event of the
    // bar reaches the switch below.
    if (watched == d->lineScrollBar) {
        if (e->type() == QEvent::Wheel && d->lineScrollBar->minimum() != d->lineScrollBar->maximum()) {
            wheelEvent(static_cast<QWheelEvent *>(e));
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }

    switch (e->type()) {
    case QEvent::ChildAdded:
    // Keeps the filter on the whole tree of children: a watched child reports its own new children
    // here too. The pointer stays a plain QObject because ChildAdded can arrive before the child's
    // constructor has finished.
    case QEvent::ChildRemoved: {
        QObject *child = static_cast<QChildEvent *>(e)->child();
        if (child) {
            if (e->type() == QEvent::ChildAdded)
                child->installEventFilter(this);
            else
                child->removeEventFilter(this);
        }
        break;
    }

    // Qt sends this event before it looks for a matching shortcut. Accepting it keeps the shortcut
    // from firing, and the key then arrives as an ordinary key press; returning true ends the
    // handling here.
    case QEvent::ShortcutOverride: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            // One Escape does one thing. The completion popup comes first, then the vi command
            // bar, the bottom bar and last the selection; the first one that applies takes the
            // key.
            if (d->m_view->isCompletionActive()) {
                d->m_view->abortCompletion();
                k->accept();
                return true;
            }
            // The vi command bar closes on the key itself, which the vi
            // controller hands to it alone; hiding it here first would let
            // the key on to the mode behind it and end insert mode too.
            if (d->vi.viInputModeOn && d->m_view->viModeEmulatedCommandBarActive()) {
                k->accept();
                return true;
            }
            ZazodViewBar *bar = d->m_view->bottomViewBar();
            if (bar && bar->isVisible()) {
                // Inside the bar the key itself reaches the bar, which hides
                // its widget; hiding here too would close that widget twice.
                auto *widget = qobject_cast<QWidget *>(watched);
                if (!widget || (widget != bar && !bar->isAncestorOf(widget)))
                    bar->hideCurrentBarWidget();
                k->accept();
                return true;
            }
            // In vi mode the selection stays, but the key is still accepted, so it arrives as a
            // key press and the vi controller can decide what Escape means.
            if (!d->m_view->config()->persistentSelection() && d->m_view->selection()) {
                if (!d->vi.viInputModeOn)
                    d->m_view->clearSelection();
                k->accept();
                return true;
            }
        }

        // The vi command bar edits its line with control keys of its own
        // (Ctrl+B, Ctrl+F, ...), which no action may take from it.
        if (d->vi.viInputModeOn && d->m_view->viModeEmulatedCommandBarActive()) {
            k->accept();
            return true;
        }

        // Outside insert mode the controller takes every key from the shortcuts. In insert mode it
        // takes the Insert key and chords with Control alone, so Ctrl+Shift combinations remain
        // with the actions.
        if (d->vi.viInputModeOn && d->m_view->viInputModeStealKeys()
            && (getCurrentViMode() != ZazodViInputModeManager::InsertMode || k->modifiers() == Qt::ControlModifier
                || k->key() == Qt::Key_Insert)) {
            k->accept();
            return true;
        }
        break;
    }

    // Keys without modifiers or with Shift are handled ahead of QWidget's own event code, which
    // would use Tab and Backtab to move the focus. A key that keyPressEvent accepts ends here.
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (watched == this && (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::ShiftModifier)) {
            keyPressEvent(k);
            if (k->isAccepted())
                return true;
        }
        break;
    }

    case QEvent::DragMove: {
        auto *dragMove = static_cast<QDragMoveEvent *>(e);
        const QPoint p = dragMove->pos();
        // The inner part of the area where a hovering drag does not scroll. In an area of 400 by
        // 300 pixels it spans x from 16 to 383 and y from 16 to 283.
        const QRect doNotScroll(dragEdgeInset, dragEdgeInset, width() - 2 * dragEdgeInset,
                                height() - 2 * dragEdgeInset);
        if (!doNotScroll.contains(p)) {
            startDragScroll();
            // An empty answer rectangle keeps move events coming while the
            // pointer rests.
            dragMove->accept(QRect());
        }
        dragMoveEvent(dragMove);
        break;
    }

    case QEvent::DragLeave:
        stopDragScroll();
        break;

    case QEvent::WindowBlocked:
        // The focus that comes back next comes from that modal dialog.
        if (isVisible())
            d->m_view->doc()->ignoreModifiedOnDiskOnce();
        break;

    default:
        break;
    }

    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------- positions under the pointer

void ZazodViewInternal::placeCursor(const QPoint &p, bool extendSelection, bool changeSelection)
{
    // A point below the last line is treated as lying on the last view line of the document, so a
    // click under the text still places the cursor.
    ZazodDocument *doc = d->m_view->doc();
    ZazodTextLayout layout = yToZazodTextLayout(p.y());
    if (!layout.isValid())
        layout = cache()->textLayout(unsigned(doc->lines() - 1), -1);

    const Penna::Cursor pos = renderer()->xToCursor(layout, d->horizontalOffset + p.x(), !d->m_view->wrapCursor());
    if (pos.line() < 0 || pos.line() >= doc->lines())
        return;

    // Must come before updateCursor: a selection that starts here takes the cursor's old position
    // as its anchor.
    if (changeSelection)
        updateSelection(pos, extendSelection);

    // A click or a drag scrolls only as far as needed, without the margin.
    const int savedMargin = d->scrollMargin;
    d->scrollMargin = 0;
    updateCursor(pos);
    d->scrollMargin = savedMargin;

    // Selecting by words or lines may have carried the selection beyond the point itself, so the
    // cursor follows to the edge that moved.
    if (changeSelection && extendSelection)
        moveCursorToSelectionEdge();
}

// Tells whether the point lies on selected text. mousePressEvent uses it to choose between a
// possible drag and a new selection, mouseMoveEvent to choose the pointer's shape. Unlike
// placeCursor it does not fall back to the last line: below the text the answer is no.
bool ZazodViewInternal::isTargetSelected(const QPoint &p)
{
    const ZazodTextLayout layout = yToZazodTextLayout(p.y());
    if (!layout.isValid())
        return false;
    return d->m_view->cursorSelected(
        renderer()->xToCursor(layout, d->horizontalOffset + p.x(), !d->m_view->wrapCursor()));
}

// Gives the text position under a point, or an invalid cursor where there is no character. Pass
// withBorder when x is counted from the left edge of the icon border instead of the text.
Penna::Cursor ZazodViewInternal::coordinatesToCursor(const QPoint &p, bool withBorder) const
{
    int x = p.x();
    if (withBorder)
        x -= d->iconBorder->width();
    x += d->horizontalOffset;

    Penna::Cursor result = Penna::Cursor::invalid();
    const ZazodTextLayout layout = yToZazodTextLayout(p.y());
    if (layout.isValid())
        result = renderer()->xToCursor(layout, x, !d->m_view->wrapCursor());

    // The column at the line's length has no character under it. In a line of ten characters,
    // column 9 is returned and column 10 is not; in an empty line column 0 already gives an
    // invalid cursor.
    if (!result.isValid() || result.column() == d->m_view->doc()->lineLength(result.line()))
        return Penna::Cursor::invalid();
    return result;
}

// Puts the cursor on the end of the selection that lies away from the anchor. With the anchor at
// column 4 and columns 0 to 4 selected, the selection grew backwards and the cursor goes to column
// 0. The scroll margin is lifted for the move, as in placeCursor.
void ZazodViewInternal::moveCursorToSelectionEdge()
{
    if (!d->m_view->selection())
        return;

    const Penna::Range selection = d->m_view->selectionRange();
    const int savedMargin = d->scrollMargin;
    d->scrollMargin = 0;
    updateCursor(selection.start() < d->selectionAnchor ? selection.start() : selection.end());
    d->scrollMargin = savedMargin;
}

void ZazodViewInternal::mouseMoved()
{
    d->m_view->notifyMousePositionChanged(d->pointerPosition);
    d->m_view->updateRangesIn(Penna::Attribute::ActivateMouseIn);
}

// ---------------------------------------------------------------- buttons

void ZazodViewInternal::mousePressEvent(QMouseEvent *e)
{
    // The middle button acts on its release and the other buttons do nothing here; ignored, their
    // presses go to the parent.
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }

    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // From here on the flag tells whether this click or drag changed the selection;
    // mouseReleaseEvent copies the selection only then.
    d->userChangedSelection = false;

    // mouseDoubleClickEvent sets this flag, so a press that still finds it set is the third click.
    // Mode 3 makes growSelection work in whole lines and must be set before updateSelection runs.
    // The modes are 0 for the keyboard, 1 for characters, 2 for words and 3 for lines.
    if (d->tripleClickPossible) {
        d->tripleClickPossible = false;
        d->dragSelectionMode = 3;

        if (shift) {
            updateSelection(d->textCursor.toCursor(), true);
        } else {
            d->m_view->selectLine(d->textCursor.toCursor());
            if (d->m_view->selection())
                d->selectionAnchor = d->m_view->selectionRange().start();
        }

        d->copySelectionToSelectionClipboard();

        // The clicked line stays selected whichever way the pointer goes.
        const Penna::Range selection = d->m_view->selectionRange();
        if (d->selectionAnchor.line() > selection.start().line()) {
            if (d->selectionAnchor == selection.end() && d->selectionAnchor.column() == 0)
                d->clickSelection.setStart(Penna::Cursor(d->selectionAnchor.line() - 1, 0));
            else
                d->clickSelection.setStart(Penna::Cursor(d->selectionAnchor.line(), 0));
            d->clickSelection.setEnd(selection.end());
        } else {
            d->clickSelection.setStart(selection.start());
            if (selection.end().line() > selection.start().line())
                d->clickSelection.setEnd(Penna::Cursor(selection.start().line() + 1, 0));
            else
                d->clickSelection.setEnd(selection.end());
        }

        moveCursorToSelectionEdge();
    } else {
        // A mode that is already set stays; just the keyboard's mode gives way to selecting by
        // characters.
        if (d->dragSelectionMode == 0)
            d->dragSelectionMode = 1;

        // Qt asks for the on-screen keyboard through an event of its own; it is sent when the area
        // has the focus or the style wants the panel on any click.
        if (qApp->autoSipEnabled()) {
            const auto behavior = QStyle::RequestSoftwareInputPanel(
                style()->styleHint(QStyle::SH_RequestSoftwareInputPanel));
            if (hasFocus() || behavior == QStyle::RSIP_OnMouseClick) {
                QEvent panelEvent(QEvent::RequestSoftwareInputPanel);
                QApplication::sendEvent(this, &panelEvent);
            }
        }

        // With Shift the selection stretches from the existing anchor, or from the cursor's
        // present place if there is none, which has to be read before placeCursor moves it.
        // Without Shift the word or line of an earlier click no longer counts.
        if (shift) {
            if (!d->selectionAnchor.isValid())
                d->selectionAnchor = d->textCursor.toCursor();
        } else {
            d->clickSelection = Penna::Range::invalid();
        }

        // A press on selected text may be the start of a drag, so cursor and selection stay
        // untouched. mouseMoveEvent starts the drag once the pointer has moved far enough; without
        // that, mouseReleaseEvent treats it as a simple click.
        if (!shift && isTargetSelected(e->pos())) {
            d->drag.dragState = dragPending;
            d->drag.dragStartPoint = e->pos();
            e->accept();
            return;
        }

        d->drag.dragState = noDrag;
        if (shift) {
            // Moves the cursor alone; the selection is set below, once the anchor is known.
            placeCursor(e->pos(), true, false);
            // The anchor goes to the far side of the earlier clicked word or line, which therefore
            // stays selected. With columns 4 to 9 chosen by a double click, Shift+click at column
            // 2 anchors at 9 and selects 2 to 9, at column 15 it anchors at 4 and selects 4 to 15.
            if (d->clickSelection.start().isValid()) {
                d->selectionAnchor = d->textCursor.toCursor() < d->clickSelection.start() ? d->clickSelection.end()
                                                                                          : d->clickSelection.start();
            }
            setSelection(Penna::Range(d->selectionAnchor, d->textCursor.toCursor()));
        } else {
            placeCursor(e->pos());
        }
    }

    // The timer runs from the press on, but there is nothing to scroll until mouseMoveEvent finds
    // the pointer outside the area and sets a distance.
    d->autoScrollX = 0;
    d->autoScrollY = 0;
    d->selectionScrollTimer.start(selectionScrollInterval);
    e->accept();
}

// Selects the word at the pointer, or with Shift extends the selection word by word, and leaves
// behind what a following drag or third click needs: mode 2, the anchor and clickSelection.
void ZazodViewInternal::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }

    d->dragSelectionMode = 2;

    if (e->modifiers() & Qt::ShiftModifier) {
        // Word by word from the anchor's word to the pointer.
        const int length = d->m_view->doc()->lineLength(d->selectionAnchor.line());
        const auto wordAt = [this](int column) {
            return d->isWordCharacter(d->characterAt(d->selectionAnchor.line(), column));
        };
        // Looks for the word around the anchor, ce running to its end and cs to the place before
        // its start. In "foo bar" with the anchor at column 5, ce stops at 7 and cs at 3, so the
        // range is 4 to 7.
        int ce = d->selectionAnchor.column();
        if (ce > 0 && wordAt(ce)) {
            while (ce < length && wordAt(ce))
                ++ce;
        }
        // With the anchor at column 0 this starts at -1, a column for which wordAt must answer
        // false.
        int cs = d->selectionAnchor.column() - 1;
        if (d->selectionAnchor.column() <= length && wordAt(cs)) {
            while (cs >= 0 && wordAt(cs))
                --cs;
        }
        // If neither search moved, the anchor is not inside a word, and an empty range at the
        // anchor takes the word's place.
        if (cs + 1 < ce)
            d->clickSelection = Penna::Range(Penna::Cursor(d->selectionAnchor.line(), cs + 1),
                                             Penna::Cursor(d->selectionAnchor.line(), ce));
        else
            d->clickSelection = Penna::Range(d->selectionAnchor, d->selectionAnchor);

        // Grows the selection through growSelection, which reads the mode and clickSelection; both
        // have to be set by now.
        placeCursor(e->pos(), true, true);
    } else {
        d->m_view->clearSelection(false, false);
        placeCursor(e->pos());
        // selectWord works from the cursor, so the cursor is placed first. Next to a bracket the
        // selection then reaches to its partner; elsewhere cursorToMatchingBracket does nothing.
        d->m_view->selectWord(d->textCursor.toCursor());
        cursorToMatchingBracket(true);

        // Whatever got selected becomes the part that a further drag never gives up. With nothing
        // selected, an empty range at the cursor serves the same purpose.
        if (d->m_view->selection()) {
            d->selectionAnchor = d->m_view->selectionRange().start();
            d->clickSelection = d->m_view->selectionRange();
        } else {
            d->selectionAnchor = d->textCursor.toCursor();
            d->clickSelection = Penna::Range(d->selectionAnchor, d->selectionAnchor);
        }
    }

    d->copySelectionToSelectionClipboard();

    moveCursorToSelectionEdge();
    // Opens the time in which the next press counts as the third click. Since this object is the
    // timer's context, the call is dropped if the area is destroyed before the time is up.
    d->tripleClickPossible = true;
    QTimer::singleShot(QApplication::doubleClickInterval(), this, &ZazodViewInternal::tripleClickTimeout);

    d->autoScrollX = 0;
    d->autoScrollY = 0;
    d->selectionScrollTimer.start(selectionScrollInterval);
    e->accept();
}

// Ends what the press began. The left button finishes a selection or a press on selected text; the
// middle button pastes the mouse selection at the pointer.
void ZazodViewInternal::mouseReleaseEvent(QMouseEvent *e)
{
    switch (e->button()) {
    case Qt::LeftButton:
        // Back to the keyboard's mode, or the next Shift+arrow would still select by words or
        // lines.
        d->dragSelectionMode = 0;
        // The copy to the mouse selection waits for the release, so a long drag does not write to
        // the clipboard at every move.
        if (d->userChangedSelection) {
            d->copySelectionToSelectionClipboard();
            moveCursorToSelectionEdge();
            d->userChangedSelection = false;
        }
        // The pointer never moved far enough for a drag, so the press on the selection was a plain
        // click, and the cursor placement that mousePressEvent put off is done now.
        if (d->drag.dragState == dragPending)
            placeCursor(e->pos(), e->modifiers() & Qt::ShiftModifier);
        else if (d->drag.dragState == noDrag)
            d->selectionScrollTimer.stop();
        d->drag.dragState = noDrag;
        e->accept();
        break;

    // The paste goes in at the cursor, hence the order. In a read-only document the button merely
    // moves the cursor.
    case Qt::MiddleButton: {
        placeCursor(e->pos());
        if (d->m_view->doc()->isReadWrite()) {
            const QString text = QApplication::clipboard()->text(QClipboard::Selection);
            ZazodViewEditing(d->m_view->doc(), d->m_view).paste(text);
        }
        e->accept();
        break;
    }

    default:
        e->ignore();
        break;
    }
}

void ZazodViewInternal::mouseMoveEvent(QMouseEvent *e)
{
    const Penna::Cursor pos = coordinatesToCursor(e->pos(), false);
    // The notification goes out only when the position in the text changes, not for every pixel.
    // Places without a character are all the same invalid cursor, so wandering over empty space is
    // reported once.
    if (pos != d->pointerPosition) {
        d->pointerPosition = pos;
        mouseMoved();
    }

    if (e->buttons() & Qt::LeftButton) {
        if (d->drag.dragState == dragActive)
            return;

        // The length is the sum of both directions: 3 pixels right and 4 down count as 7. doDrag
        // returns only when the drag is over.
        if (d->drag.dragState == dragPending) {
            if ((e->pos() - d->drag.dragStartPoint).manhattanLength() > VGlobalSettings::dndEventDelay())
                doDrag();
            return;
        }

        // Selecting; beyond the top or bottom the selection timer scrolls.
        d->pointerX = e->x();
        d->pointerY = e->y();
        // The selection timer scrolls by these distances, one row's height per tick, and each move
        // computes them afresh, so scrolling ends when the pointer comes back inside.
        d->autoScrollX = 0;
        d->autoScrollY = 0;
        const int rowHeight = renderer()->lineHeight();
        if (d->pointerX < 0)
            d->autoScrollX = -rowHeight;
        if (d->pointerX > width())
            d->autoScrollX = rowHeight;
        // y is held inside the area, so that placeCursor below picks the first or last row on
        // display while the timer brings in new ones. x is not limited.
        if (d->pointerY < 0) {
            d->pointerY = 0;
            d->autoScrollY = -rowHeight;
        }
        if (d->pointerY > height()) {
            d->pointerY = height();
            d->autoScrollY = rowHeight;
        }
        placeCursor(QPoint(d->pointerX, d->pointerY), true, true);
        return;
    }

    // Over selected text the arrow shows that it can be dragged. The last shape is remembered so
    // that setCursor is called only on a change.
    const Qt::CursorShape shape = isTargetSelected(e->pos()) ? Qt::ArrowCursor : Qt::IBeamCursor;
    if (shape != d->pointerShape) {
        d->pointerShape = shape;
        setCursor(shape);
    }

    if (d->textHints.textHintsEnabled) {
        // Other widgets (the left border) forward their moves here; those
        // start no hint.
        const QPoint inView = parentWidget() ? parentWidget()->mapFromGlobal(e->globalPos()) : e->pos();
        if (geometry().contains(inView)) {
            // Each move hides the old hint and starts the delay again, so a hint is due only after
            // the pointer has rested for the whole delay.
            QToolTip::hideText();
            d->textHints.hintDelayTimer.start(d->textHints.textHintDelay);
            d->textHints.textHintPosition = e->pos();
        }
    }
}

void ZazodViewInternal::leaveEvent(QEvent *)
{
    d->textHints.hintDelayTimer.stop();
    // Scrolling started by a selection stops when another button was
    // pressed outside the area.
    if (d->drag.dragState == noDrag)
        d->selectionScrollTimer.stop();
}

// ---------------------------------------------------------------- drag and drop

void ZazodViewInternal::doDrag()
{
    // Must be set before exec(), which does not return until the drop: the move and drop events
    // that reach this area meanwhile recognise its own drag by this state.
    d->drag.dragState = dragActive;
    // Neither object is deleted here: QDrag owns the mime data, and Qt disposes of the QDrag
    // itself after the drag.
    auto *drag = new QDrag(this);
    auto *mimeData = new QMimeData;
    mimeData->setText(d->m_view->selectionText());
    drag->setMimeData(mimeData);
    // The drop decides between moving and copying; copying (Alt at the
    // drop) must be among the allowed actions for it to be chosen.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

bool ZazodViewInternalPrivate::isOwnDrag(const QDropEvent *event) const
{
    // A drag runs modally: while this area's own drag is running, a drop
    // here is that drag's even when the platform names no source.
    return event->source() == q || drag.dragState == ZazodViewInternal::dragActive;
}

void ZazodViewInternal::dragEnterEvent(QDragEnterEvent *event)
{
    if (d->isOwnDrag(event))
        event->setDropAction(Qt::MoveAction);
    const QMimeData *mime = event->mimeData();
    // Text needs a document that can be written to. URL lists are welcome in a read-only one too,
    // because dropEvent does not insert them but passes them on by signal.
    event->setAccepted((mime->hasText() && d->m_view->doc()->isReadWrite()) || VUrl::List::canDecode(mime));
}

void ZazodViewInternal::dragMoveEvent(QDragMoveEvent *event)
{
    // The cursor follows the drag and shows where the text would land; dropEvent reads its target
    // from there. The selection must not change, as it is the text being dragged.
    placeCursor(event->pos(), true, false);
    // Without an action on every move the toolkit would always copy.
    fixDropEvent(event);
}

// Text from elsewhere is always copied. A drag of this area's own moves the text, unless Alt is
// held, which makes it a copy.
void ZazodViewInternal::fixDropEvent(QDropEvent *event)
{
    if (!d->isOwnDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        return;
    }
    event->setDropAction(event->keyboardModifiers() & Qt::AltModifier ? Qt::CopyAction : Qt::MoveAction);
}

void ZazodViewInternalPrivate::endDrop()
{
    // No drag-leave follows a drop.
    drag.dragState = ZazodViewInternal::noDrag;
    q->stopDragScroll();
}

// Inserts dropped text at the cursor that dragMoveEvent has been moving along, and for a move
// removes the original. Each way out calls endDrop, or the drag state and the edge scrolling would
// outlive the drop.
void ZazodViewInternal::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    // Tested before the text, because data with URLs usually offers them as text too and would
    // otherwise be inserted.
    if (VUrl::List::canDecode(mime)) {
        emit dropEventPass(event);
        d->endDrop();
        return;
    }

    ZazodDocument *doc = d->m_view->doc();
    if (!mime->hasText() || !doc->isReadWrite()) {
        d->endDrop();
        return;
    }

    const QString text = mime->text();
    auto *sourceArea = qobject_cast<ZazodViewInternal *>(event->source());
    const bool own = d->isOwnDrag(event) || (sourceArea && doc->ownedView(sourceArea->d->m_view));
    const bool onSelection = d->m_view->cursorSelected(d->textCursor.toCursor());
    fixDropEvent(event);

    // The selection dropped onto itself: nothing changes.
    if (own && onSelection && event->dropAction() != Qt::CopyAction) {
        d->endDrop();
        return;
    }

    const Penna::Cursor target = d->textCursor.toCursor();
    // The extent of the selection is taken now, since the edits below change it; a block drop
    // needs it to find its end.
    const Penna::Range selection = d->m_view->selectionRange();
    const int selectionWidth = selection.end().column() - selection.start().column();
    const int selectionHeight = selection.end().line() - selection.start().line();
    const bool move = event->dropAction() != Qt::CopyAction && d->m_view->selection();

    if (!move)
        d->m_view->clearSelection();
    else
        // Undo puts the cursor back there.
        editSetCursor(selection.end());

    // Insertion and removal share one edit, so that one undo takes back the whole drop.
    doc->editStart();
    doc->insertText(target, text, d->m_view->blockSelection());

    // Created after the insertion, so the inserted text does not push it along, and it then
    // follows the removal. In "abc def" with "abc " moved to column 7, it starts at 7; taking out
    // columns 0 to 4 brings it to 3, where the moved text now begins.
    std::unique_ptr<Penna::MovingCursor> start(doc->newMovingCursor(target, Penna::MovingCursor::MoveOnInsert));
    // doDrag does nothing with the result of exec(), so the removal that makes this a move has to
    // happen here.
    if (move)
        d->m_view->removeSelectedText();

    const Penna::Cursor from = start->toCursor();
    Penna::Cursor to;
    if (d->m_view->blockSelection()) {
        to = Penna::Cursor(from.line() + selectionHeight, from.column() + selectionWidth);
    } else {
        // The end lies as many lines down as the text has breaks, at the length of what follows
        // the last one. "ab\ncde" dropped at (4, 7) has one break and a tail of 3 and ends at (5,
        // 3). Without a break lastIndexOf gives -1, the tail is the whole length, and "abc" ends
        // at (4, 10).
        const int breaks = text.count(QLatin1Char('\n'));
        const int tail = text.length() - text.lastIndexOf(QLatin1Char('\n')) - 1;
        to = breaks ? Penna::Cursor(from.line() + breaks, tail) : Penna::Cursor(from.line(), from.column() + tail);
    }

    vDebug(ZazodDebugArea::TextArea) << from << "---(" << text.length() << ")---" << to;
    setSelection(Penna::Range(from, to));
    editSetCursor(to);
    doc->editEnd();

    event->setDropAction(event->proposedAction());
    event->accept();
    updateView();
    d->endDrop();
}

// ---------------------------------------------------------------- wheel

void ZazodViewInternal::wheelEvent(QWheelEvent *e)
{
    const QPoint angle = e->angleDelta();
    // The larger movement decides the direction; equal ones count as vertical.
    const bool horizontal = qAbs(angle.x()) > qAbs(angle.y());
    const int delta = horizontal ? angle.x() : angle.y();

    if (e->modifiers() == Qt::ControlModifier && VGlobalSettings::wheelMouseZooms()) {
        if (delta > 0)
            slotIncFontSizes();
        else
            slotDecFontSizes();
        e->accept();
        return;
    }

    if (d->lineScrollBar->minimum() != d->lineScrollBar->maximum() && !horizontal) {
        // High-resolution wheels send parts of a step: they add up, and a
        // turn back starts counting anew.
        if ((d->wheelRemainder > 0 && delta < 0) || (d->wheelRemainder < 0 && delta > 0))
            d->wheelRemainder = 0;
        d->wheelRemainder += delta;
        // Two events of 80 units show the counting: the first gives no step and leaves 80, the
        // second makes 160, which is one step with 40 left over. The division rounds towards zero,
        // so it works the same way for negative values.
        const int steps = d->wheelRemainder / wheelStep;
        d->wheelRemainder -= steps * wheelStep;

        if (steps) {
            // Shift scrolls by a page less one line, which keeps a line of context; the limit of 0
            // stops a tiny view from scrolling the wrong way. The sign is turned because a
            // positive delta means towards the start of the text.
            const int perStep = (e->modifiers() & Qt::ShiftModifier) ? qMax(0, linesDisplayed() - 1)
                                                                     : QApplication::wheelScrollLines();
            scrollViewLines(-steps * perStep);
        }
        e->accept();
        return;
    }

    // Reached by sideways movement, or when all lines fit on the screen. The bar gets a copy, so
    // what it does with the event leaves the original unchanged.
    if (columnScrollingPossible()) {
        QWheelEvent copy(*e);
        QApplication::sendEvent(d->columnScrollBar, &copy);
        return;
    }

    // Nothing to scroll in this direction: ignored, the event can scroll a surrounding widget.
    e->ignore();
}

// ---------------------------------------------------------------- context menu

void ZazodViewInternal::contextMenuEvent(QContextMenuEvent *e)
{
    // A browser-like host shows its own menu through the view.
    if (d->m_view->doc()->isBrowserView()) {
        QCoreApplication::sendEvent(d->m_view, e);
        return;
    }

    QPoint p = e->pos();
    const bool fromPointer = e->reason() != QContextMenuEvent::Keyboard;

    if (!fromPointer) {
        // The cursor has to be on screen before its coordinates are asked for, as they decide
        // where the menu opens.
        makeVisible(d->visualCursor, 0);
        // Already in text-area pixels, the horizontal scrolling applied.
        p = cursorToCoordinate(d->visualCursor, false, false);
    } else if (!d->m_view->selection() || d->m_view->config()->persistentSelection()) {
        // The cursor moves to the pointer only if that costs no selection. A selection that
        // placeCursor would clear stays, so the menu's commands can work on it.
        placeCursor(e->pos());
    }

    if (QMenu *menu = d->m_view->contextMenu()) {
        // Tells the spelling menu whether the word in question is the one under the pointer or the
        // one at the cursor. It has to know before the menu opens.
        if (d->m_view->spellingMenu())
            d->m_view->spellingMenu()->setUseMouseForMisspelledRange(fromPointer);
        menu->popup(mapToGlobal(p));
        e->accept();
    }
}
