// The view's user commands: clipboard, editing, cursor movement, bars and
// search, settings switches, end of line and byte-order mark, folding, the
// status texts and the view's own event reactions. The actions, the command
// line, the vi input mode and scripts all call these slots.

#include "orvikview.h"
#include "orvikview_p.h"

#include "orvikcommandlinebar.h"
#include "orvikcompletionwidget.h"
#include "orvikconfig.h"
#include "orvikdictionarybar.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikgotobar.h"
#include "orvikrendererconfig.h"
#include "orviksearchbar.h"
#include "orviksnippetglobal.h"
#include "orvikspellingmenu.h"
#include "orviktextrange.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikviewbar.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orvikviinputmodemanager.h"
#include "orvikviewediting.h"

#include <plexa/browserextension.h>
#include <plexa/openurlarguments.h>

#include <vglobal.h>
#include <vmessagebox.h>
#include <vurl.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

namespace
{

// The range the indentation commands work on: the selection, or the empty
// range at the start of the cursor line.
Penna::Range indentRange(ZazodView *view)
{
    if (view->selection())
        return view->selectionRange();
    const int line = view->cursorPosition().line();
    return Penna::Range(line, 0, line, 0);
}

} // namespace

// The last argument is the change of depth: 1 here, -1 in unIndent and 0 in cleanIndent.
// indentRange picks the lines, so the three commands differ in that number alone.
void ZazodView::indent()
{
    d->m_doc->indent(indentRange(this), 1);
}

void ZazodView::unIndent()
{
    d->m_doc->indent(indentRange(this), -1);
}

void ZazodView::cleanIndent()
{
    d->m_doc->indent(indentRange(this), 0);
}

// Runs a comment command while both edges of the selection grow with inserted text. The change
// goes through unaltered: 1 from comment, 0 from toggleComment. uncomment calls the editing class
// directly, as taking markers out inserts nothing that the selection would have to take in.
void ZazodViewPrivate::commentWithGrowth(int change)
{
    // Markers inserted at either edge join the selection; afterwards only
    // text typed at its end does, until the next comment command.
    if (m_selection)
        m_selection->setInsertBehaviors(Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight);
    const Penna::Cursor cursor = q->cursorPosition();
    ZazodViewEditing(m_doc, q).comment(cursor.line(), cursor.column(), change);
    if (m_selection)
        m_selection->setInsertBehaviors(Penna::MovingRange::ExpandRight);
}

void ZazodView::comment()
{
    d->commentWithGrowth(1);
}

void ZazodView::uncomment()
{
    const Penna::Cursor cursor = cursorPosition();
    ZazodViewEditing(d->m_doc, this).comment(cursor.line(), cursor.column(), -1);
}

void ZazodView::toggleComment()
{
    d->commentWithGrowth(0);
}

// Removes whole lines, whatever columns the selection covers. Without a selection the cursor line
// goes.
void ZazodView::killLine()
{
    const Penna::Range range = selectionRange();
    // Start equals end for an empty selection and also for the invalid range that stands for no
    // selection, so one test covers both.
    if (range.start() == range.end()) {
        d->m_doc->removeLine(cursorPosition().line());
        return;
    }

    // A selection that ends at column 0 of a later line does not take that
    // line: a triple-clicked line runs to the start of the next one.
    int last = range.end().line();
    if (range.end().column() == 0 && last > range.start().line())
        --last;

    d->m_doc->editStart();
    for (int line = last; line >= selectionRange().start().line() && line >= 0; --line)
        d->m_doc->removeLine(line);
    d->m_doc->editEnd();
}

// ---------------------------------------------------------------- clipboard and selection

void ZazodView::paste(const QString *text)
{
    // Automatic completion would pop up over pasted words.
    const bool completionWasOn = isAutomaticInvocationEnabled();
    // Switched off only if it was on, so that the matching call below does not turn completion on
    // for a user who had it off. No return may come between the two calls, or completion would
    // stay off.
    if (completionWasOn)
        setAutomaticInvocationEnabled(false);

    // A null pointer means the clipboard. A pointer to an empty string is not the same: the
    // clipboard is not read then, and the paste does nothing.
    if (text)
        ZazodViewEditing(d->m_doc, this).paste(*text);
    else
        ZazodViewEditing(d->m_doc, this).paste(QApplication::clipboard()->text(QClipboard::Clipboard));

    if (completionWasOn)
        setAutomaticInvocationEnabled(true);
}

// With smart copy on, a copy without a selection takes the cursor line plus a line feed, so that
// pasting it gives a complete line. With it off, the clipboard keeps what it had.
void ZazodView::copy() const
{
    QString text = selectionText();
    if (!selection()) {
        if (!d->m_config->smartCopyCut())
            return;
        text = d->m_doc->line(cursorPosition().line()) + QLatin1Char('\n');
        // A plain copy thus moves the cursor too, to the left edge and without extending a
        // selection. The method can still be const, because the move happens in the inner widget
        // that d points to.
        d->m_viewInternal->moveEdge(ZazodViewInternal::left, false);
    }
    ZazodGlobal::self()->copyToClipboard(text);
}

void ZazodView::cut()
{
    // Without this test a cut with smart copy off would go on to select and delete the line
    // although copy had put nothing on the clipboard.
    if (!selection() && !d->m_config->smartCopyCut())
        return;

    // Copying comes before selecting and removing. With no selection the order also decides what
    // is copied: copy must still see that nothing is selected to take its whole-line branch, and
    // only then is the line selected for removal.
    copy();
    if (!selection())
        selectLine(cursorPosition());
    removeSelectedText();
}

// Built from two cursor moves: to the top without selecting, then to the bottom while extending,
// so the cursor ends at the bottom. Block mode goes off first, because a block between those two
// corners would cover only the columns up to the end of the last line.
bool ZazodView::selectAll()
{
    setBlockSelection(false);
    d->m_viewInternal->top_home(false);
    d->m_viewInternal->bottom_end(true);
    return true;
}

void ZazodView::toggleBlockSelection()
{
    // The new state is worked out once, before the action is touched, so that the action and the
    // view get the same value. The action may be null; it is set here because the command can also
    // come from elsewhere than the action.
    const bool on = !blockSelection();
    if (d->actions.m_toggleBlockSelection)
        d->actions.m_toggleBlockSelection->setChecked(on);
    setBlockSelection(on);
}

// ---------------------------------------------------------------- editing commands

void ZazodView::applyWordWrap()
{
    if (selection())
        d->m_doc->wrapText(selectionRange().start().line(), selectionRange().end().line());
    else
        d->m_doc->wrapText(0, d->m_doc->lines() - 1);
}

// Unlike the indent commands, which change the depth by a given step, this hands the same lines to
// the automatic indenter.
void ZazodView::align()
{
    ZazodViewEditing(d->m_doc, this).align(indentRange(this));
}

// transform changes the selection if there is one and otherwise the character at the given
// position. After changing a selection it also puts the cursor back to that position.
void ZazodView::uppercase()
{
    ZazodViewEditing(d->m_doc, this).transform(cursorPosition(), ZazodDocument::Uppercase);
}

void ZazodView::lowercase()
{
    ZazodViewEditing(d->m_doc, this).transform(cursorPosition(), ZazodDocument::Lowercase);
}

// Takes two passes, since Capitalize raises letters but never lowers one: a selected "fOO bAR"
// becomes "foo bar" and then "Foo Bar". transform restores the selection, so the second pass works
// on the same text. The outer bracket joins both passes into one transaction.
void ZazodView::capitalize()
{
    d->m_doc->editStart();
    ZazodViewEditing(d->m_doc, this).transform(cursorPosition(), ZazodDocument::Lowercase);
    ZazodViewEditing(d->m_doc, this).transform(cursorPosition(), ZazodDocument::Capitalize);
    d->m_doc->editEnd();
}

void ZazodView::joinLines()
{
    // No selection is the invalid range, whose lines are equal too.
    int first = selectionRange().start().line();
    int last = selectionRange().end().line();
    if (first == last) {
        first = cursorPosition().line();
        last = first + 1;
    }
    d->m_doc->joinLines(first, last);
}

void ZazodView::createSnippet()
{
    ZazodGlobal::self()->snippetGlobal()->createSnippet(this);
}

void ZazodView::showSnippetsDialog()
{
    ZazodGlobal::self()->snippetGlobal()->showDialog(this);
}

void ZazodView::userInvokedCompletion()
{
    completionWidget()->userInvokedCompletion();
}

// ---------------------------------------------------------------- keys and cursor movement

namespace
{

using Move = void (ZazodViewInternal::*)(bool extend);

// Left and right on screen: on a right-to-left cursor line the moves swap.
void moveInReadingOrder(ZazodView *view, Move leftToRight, Move rightToLeft, bool extend)
{
    // The direction is asked anew for each move, as lines of one document can differ. On a
    // right-to-left line cursorLeft ends up in cursorNextChar, because the next character stands
    // to the left there.
    const bool rtl = view->doc()->line(view->cursorPosition().line()).isRightToLeft();
    (view->viewInternal()->*(rtl ? rightToLeft : leftToRight))(extend);
}

} // namespace

// The key slots from here to insertTab hold no logic of their own. They forward to the inner
// widget, so a change in what a key does belongs there.
void ZazodView::keyReturn()
{
    d->m_viewInternal->doReturn();
}
void ZazodView::smartNewline()
{
    d->m_viewInternal->doSmartNewline();
}
void ZazodView::backspace()
{
    d->m_viewInternal->doBackspace();
}
void ZazodView::deleteWordLeft()
{
    d->m_viewInternal->doDeletePrevWord();
}
void ZazodView::keyDelete()
{
    d->m_viewInternal->doDelete();
}
void ZazodView::deleteWordRight()
{
    d->m_viewInternal->doDeleteNextWord();
}
void ZazodView::transpose()
{
    d->m_viewInternal->doTranspose();
}
void ZazodView::insertTab()
{
    d->m_viewInternal->doTabulator();
}

// The first move passed is the one for left-to-right text, the second the one for right-to-left
// text. The shift twin passes the same pair and differs only in the last argument, which extends
// the selection. The word moves follow the same pattern.
void ZazodView::cursorLeft()
{
    moveInReadingOrder(this, &ZazodViewInternal::cursorPrevChar, &ZazodViewInternal::cursorNextChar, false);
}

void ZazodView::shiftCursorLeft()
{
    moveInReadingOrder(this, &ZazodViewInternal::cursorPrevChar, &ZazodViewInternal::cursorNextChar, true);
}

void ZazodView::cursorRight()
{
    moveInReadingOrder(this, &ZazodViewInternal::cursorNextChar, &ZazodViewInternal::cursorPrevChar, false);
}

void ZazodView::shiftCursorRight()
{
    moveInReadingOrder(this, &ZazodViewInternal::cursorNextChar, &ZazodViewInternal::cursorPrevChar, true);
}

void ZazodView::wordLeft()
{
    moveInReadingOrder(this, &ZazodViewInternal::wordPrev, &ZazodViewInternal::wordNext, false);
}

void ZazodView::shiftWordLeft()
{
    moveInReadingOrder(this, &ZazodViewInternal::wordPrev, &ZazodViewInternal::wordNext, true);
}

void ZazodView::wordRight()
{
    moveInReadingOrder(this, &ZazodViewInternal::wordNext, &ZazodViewInternal::wordPrev, false);
}

void ZazodView::shiftWordRight()
{
    moveInReadingOrder(this, &ZazodViewInternal::wordNext, &ZazodViewInternal::wordPrev, true);
}

// From here on a plain slot and its shift twin share one function of the inner widget: false moves
// the cursor, true extends the selection. Home and end do not swap on right-to-left lines as the
// left and right moves do.
void ZazodView::home()
{
    d->m_viewInternal->home(false);
}
void ZazodView::shiftHome()
{
    d->m_viewInternal->home(true);
}
void ZazodView::end()
{
    d->m_viewInternal->end(false);
}
void ZazodView::shiftEnd()
{
    d->m_viewInternal->end(true);
}
void ZazodView::up()
{
    d->m_viewInternal->cursorUp(false);
}
void ZazodView::shiftUp()
{
    d->m_viewInternal->cursorUp(true);
}
void ZazodView::down()
{
    d->m_viewInternal->cursorDown(false);
}
void ZazodView::shiftDown()
{
    d->m_viewInternal->cursorDown(true);
}
void ZazodView::scrollUp()
{
    d->m_viewInternal->scrollUp();
}
void ZazodView::scrollDown()
{
    d->m_viewInternal->scrollDown();
}
void ZazodView::topOfView()
{
    d->m_viewInternal->topOfView(false);
}
void ZazodView::shiftTopOfView()
{
    d->m_viewInternal->topOfView(true);
}
void ZazodView::bottomOfView()
{
    d->m_viewInternal->bottomOfView(false);
}
void ZazodView::shiftBottomOfView()
{
    d->m_viewInternal->bottomOfView(true);
}
// Of the two flags the first is the one that extends the selection; the second is the same for all
// four page slots.
void ZazodView::pageUp()
{
    d->m_viewInternal->pageUp(false, false);
}
void ZazodView::shiftPageUp()
{
    d->m_viewInternal->pageUp(true, false);
}
void ZazodView::pageDown()
{
    d->m_viewInternal->pageDown(false, false);
}
void ZazodView::shiftPageDown()
{
    d->m_viewInternal->pageDown(true, false);
}
void ZazodView::top()
{
    d->m_viewInternal->top_home(false);
}
void ZazodView::shiftTop()
{
    d->m_viewInternal->top_home(true);
}
void ZazodView::bottom()
{
    d->m_viewInternal->bottom_end(false);
}
void ZazodView::shiftBottom()
{
    d->m_viewInternal->bottom_end(true);
}
void ZazodView::toMatchingBracket()
{
    d->m_viewInternal->cursorToMatchingBracket(false);
}
void ZazodView::shiftToMatchingBracket()
{
    d->m_viewInternal->cursorToMatchingBracket(true);
}

// ---------------------------------------------------------------- navigation, bars and search

namespace
{

void goToModifiedLine(ZazodViewInternal *area, int line)
{
    // A negative line means that the search found no modified line. Cursor and selection then stay
    // as they are.
    if (line < 0)
        return;
    const Penna::Cursor position(line, 0);
    // The selection is updated before the cursor is moved, and false keeps the jump from extending
    // it.
    area->updateSelection(position, false);
    area->updateCursor(position, false, false, false);
}

} // namespace

// The search starts one line above the cursor, so that a modified cursor line is not found again
// and repeated calls move on. The last argument gives the direction: false searches upwards, true
// downwards.
void ZazodView::toPrevModifiedLine()
{
    goToModifiedLine(d->m_viewInternal, d->m_doc->findModifiedLine(cursorPosition().line() - 1, false));
}

void ZazodView::toNextModifiedLine()
{
    goToModifiedLine(d->m_viewInternal, d->m_doc->findModifiedLine(cursorPosition().line() + 1, true));
}

void ZazodView::gotoLine()
{
    // The data is refreshed before the bar is shown, so that it opens with values that fit the
    // document as it is now. changeDictionary keeps the same order.
    gotoBar()->updateData();
    d->bars.m_bottomViewBar->showBarWidget(gotoBar());
}

void ZazodView::changeDictionary()
{
    dictionaryBar()->updateData();
    d->bars.m_bottomViewBar->showBarWidget(dictionaryBar());
}

void ZazodView::find()
{
    // The bar is put in its mode and added to the bottom bar before it is shown, and focus comes
    // last, once it is on screen. replace runs the same steps in power mode. As addBarWidget is
    // called each time, it may be given a widget it already holds.
    ZazodSearchBar *bar = searchBar(false);
    bar->enterIncrementalMode();
    d->bars.m_bottomViewBar->addBarWidget(bar);
    d->bars.m_bottomViewBar->showBarWidget(bar);
    bar->setFocus(Qt::OtherFocusReason);
}

void ZazodView::replace()
{
    ZazodSearchBar *bar = searchBar(true);
    bar->enterPowerMode();
    d->bars.m_bottomViewBar->addBarWidget(bar);
    d->bars.m_bottomViewBar->showBarWidget(bar);
    bar->setFocus(Qt::OtherFocusReason);
}

// Searches through the search bar object without adding it to the bottom bar or showing it, so the
// command also works while no bar is open.
void ZazodView::findNext()
{
    searchBar(false)->findNext();
}

void ZazodView::findPrevious()
{
    searchBar(false)->findPrevious();
}

// Uses a static function that is given the view, so the search bar object is not fetched for this
// command.
void ZazodView::findSelectedForwards()
{
    ZazodSearchBar::nextMatchForSelection(this, ZazodSearchBar::SearchForward);
}

void ZazodView::findSelectedBackwards()
{
    ZazodSearchBar::nextMatchForSelection(this, ZazodSearchBar::SearchBackward);
}

void ZazodView::switchToCmdLine()
{
    const Penna::Range range = selectionRange();
    if (range.start().line() != -1 && range.end().line() != -1) {
        const QString text = QString::number(range.start().line() + 1) + QLatin1Char(',')
                             + QString::number(range.end().line() + 1);
        cmdLineBar()->setText(text, true);
    }
    // The classic line also in vi input mode; vi opens its own bar through
    // showViModeEmulatedCommandBar.
    d->bars.m_bottomViewBar->showBarWidget(cmdLineBar());
    cmdLineBar()->setFocus(Qt::OtherFocusReason);
}

void ZazodView::showViModeEmulatedCommandBar()
{
    // Both conditions are needed: vi input mode must be on, and its emulated bar must be enabled
    // in the view's settings. There is no fall back to the classic command line.
    if (!viInputMode() || !d->m_config->viInputModeEmulateCommandBar())
        return;
    d->bars.m_bottomViewBar->addBarWidget(viModeEmulatedCommandBar());
    d->bars.m_bottomViewBar->showBarWidget(viModeEmulatedCommandBar());
}

// ---------------------------------------------------------------- settings switches

void ZazodView::setFoldingMarkersOn(bool enable)
{
    // The switches in this section only write to the config object and do not touch the display.
    // The toggles read the current value from that same object, so there is no second copy of the
    // state to keep in step.
    d->m_config->setFoldingBar(enable);
}
void ZazodView::toggleFoldingMarkers()
{
    d->m_config->setFoldingBar(!d->m_config->foldingBar());
}
void ZazodView::setIconBorder(bool enable)
{
    d->m_config->setIconBar(enable);
}
void ZazodView::toggleIconBorder()
{
    d->m_config->setIconBar(!d->m_config->iconBar());
}
void ZazodView::setLineNumbersOn(bool enable)
{
    d->m_config->setLineNumbers(enable);
}
void ZazodView::toggleLineNumbersOn()
{
    d->m_config->setLineNumbers(!d->m_config->lineNumbers());
}
void ZazodView::setScrollBarMarks(bool enable)
{
    d->m_config->setScrollBarMarks(enable);
}
void ZazodView::toggleScrollBarMarks()
{
    d->m_config->setScrollBarMarks(!d->m_config->scrollBarMarks());
}
void ZazodView::setScrollBarMiniMap(bool enable)
{
    d->m_config->setScrollBarMiniMap(enable);
}
void ZazodView::toggleScrollBarMiniMap()
{
    d->m_config->setScrollBarMiniMap(!d->m_config->scrollBarMiniMap());
}
void ZazodView::setScrollBarMiniMapAll(bool enable)
{
    d->m_config->setScrollBarMiniMapAll(enable);
}
void ZazodView::toggleScrollBarMiniMapAll()
{
    d->m_config->setScrollBarMiniMapAll(!d->m_config->scrollBarMiniMapAll());
}
void ZazodView::setScrollBarMiniMapWidth(int width)
{
    d->m_config->setScrollBarMiniMapWidth(width);
}
void ZazodView::toggleDynWordWrap()
{
    d->m_config->setDynWordWrap(!d->m_config->dynWordWrap());
}
void ZazodView::setDynWrapIndicators(int mode)
{
    d->m_config->setDynWordWrapIndicators(mode);
}

// The word wrap marker is a setting of the renderer, so this goes through the renderer's config
// and not through the view's.
void ZazodView::toggleWWMarker()
{
    d->m_renderer->config()->setWordWrapMarker(!d->m_renderer->config()->wordWrapMarker());
}

// ---------------------------------------------------------------- other state

void ZazodView::toggleInsert()
{
    // Overwrite mode lives in the document's config and not in the view. The action, which may be
    // null, is set from the value read back after the flip. The signals go out last, so a slot
    // that asks for viewMode() or viewEditMode() gets the new state.
    d->m_doc->config()->setOvr(!d->m_doc->config()->ovr());
    if (d->actions.m_toggleInsert)
        d->actions.m_toggleInsert->setChecked(d->m_doc->config()->ovr());
    emit viewModeChanged(this);
    emit viewEditModeChanged(this, viewEditMode());
}

void ZazodView::toggleViInputMode()
{
    d->m_config->setViInputMode(!d->m_config->viInputMode());
    // The branch follows the state read back after the change. Going into vi mode starts in normal
    // mode and turns the edit actions off while vi handles the keys; leaving it turns them on
    // again.
    if (viInputMode()) {
        getViInputModeManager()->viEnterNormalMode();
        deactivateEditActions();
    } else {
        activateEditActions();
    }
    emit viewModeChanged(this);
    emit viewEditModeChanged(this, viewEditMode());
}

void ZazodView::activateEditActions()
{
    // The flag has to be set first, because applyEditActionsState takes no argument and works from
    // the stored state.
    d->actions.m_editActionsOn = true;
    d->applyEditActionsState();
}

void ZazodView::deactivateEditActions()
{
    d->actions.m_editActionsOn = false;
    d->applyEditActionsState();
}

void ZazodView::toggleWriteLock()
{
    d->m_doc->setReadWrite(!d->m_doc->isReadWrite());
}

void ZazodView::setEol(int eol)
{
    // A set m_updatingDocumentConfig blocks the change just as a read-only document does.
    // setAddBom keeps the same rule.
    if (!d->m_doc->isReadWrite() || d->m_updatingDocumentConfig)
        return;
    // Choosing the value already in force ends here, so the document is not marked as modified for
    // nothing.
    if (eol == d->m_doc->config()->eol())
        return;
    // A new end of line leaves the text in memory as it is, so no edit marks the document as
    // modified; it has to be done by hand.
    d->m_doc->setModified(true);
    d->m_doc->config()->setEol(eol);
}

void ZazodView::setAddBom(bool enabled)
{
    if (!d->m_doc->isReadWrite() || d->m_updatingDocumentConfig)
        return;
    d->m_doc->config()->setBom(enabled);
    // Tells the document that this value was chosen by the user, once the config holds it.
    d->m_doc->bomSetByUser();
}

void ZazodView::reloadFile()
{
    d->m_doc->documentReload();
}

// Sets the state to the given value; it does not flip the present one.
void ZazodView::toggleOnTheFlySpellCheck(bool on)
{
    d->m_doc->onTheFlySpellCheckingEnabled(on);
}

void ZazodView::slotConfigDialog()
{
    ZazodGlobal::self()->configDialog(this);
    // The config is written as soon as the dialog call returns, whatever was chosen in it, as no
    // result is looked at.
    ZazodGlobal::self()->writeConfig(VGlobal::config().data());
}

// ---------------------------------------------------------------- folding

void ZazodView::slotFoldToplevelNodes()
{
    // lines() is read again: folding changes nothing of it, but the loop
    // stays right if a fold ever edits.
    for (int line = 0; line < d->m_doc->lines(); ++line) {
        if (d->folding.m_textFolding.isLineVisible(line))
            foldLine(line);
    }
}

void ZazodView::slotCollapseLocal()
{
    foldLine(cursorPosition().line());
}

void ZazodView::slotExpandLocal()
{
    unfoldLine(cursorPosition().line());
}

void ZazodView::slotCollapseLevel() { }

void ZazodView::slotExpandLevel() { }

// ---------------------------------------------------------------- status

QString ZazodView::viewMode() const
{
    // The text grows from the inside out: the mode, the macro note, the pending keys, then the
    // bold markup around them and the read-only note last. In vi mode the mode name replaces OVR
    // or INS.
    QString text = d->m_doc->config()->ovr() ? tr("OVR") : tr("INS");

    if (viInputMode()) {
        // The cast is needed because the getter for the vi manager is not const, while this method
        // is.
        ZazodViInputModeManager *vi = const_cast<ZazodView *>(this)->getViInputModeManager();
        text = ZazodViInputModeManager::modeToString(vi->getCurrentViMode());
        if (vi->isRecordingMacro())
            text += QLatin1String(" (") + tr("recording") + QLatin1String(") ");
        // The pending keys are typed text: "<" and ">" would break the markup.
        const QString keys = vi->getVerbatimKeys();
        if (!keys.isEmpty())
            text += QStringLiteral(" <em>%1</em>").arg(keys.toHtmlEscaped());
        // Only the vi text carries markup; in the other modes the result is plain text.
        text = QStringLiteral("<b>%1</b>").arg(text);
    }

    if (!d->m_doc->isReadWrite())
        text = tr("%1 (R/O)").arg(text);
    return text;
}

Penna::View::EditMode ZazodView::viewEditMode() const
{
    // Vi mode wins over the overwrite setting, so isOverwriteMode() can be true while this returns
    // EditViMode.
    if (viInputMode())
        return EditViMode;
    return d->m_doc->config()->ovr() ? EditOverwrite : EditInsert;
}

bool ZazodView::isOverwriteMode() const
{
    return d->m_doc->config()->ovr();
}

ZazodViInputModeManager::ViMode ZazodView::getCurrentViMode()
{
    return d->m_viewInternal->getCurrentViMode();
}

// Puts the columns of a block in order and keeps its lines: a block from (2,10) to (5,4) becomes
// (2,4) to (5,10), the same rectangle seen from its upper left corner. The range is changed in
// place, and the lines must already be in order.
void ZazodView::blockFix(Penna::Range &range)
{
    if (range.end().column() < range.start().column()) {
        const int startColumn = range.start().column();
        range.setRange(Penna::Cursor(range.start().line(), range.end().column()),
                       Penna::Cursor(range.end().line(), startColumn));
    }
}

// ---------------------------------------------------------------- events and reactions

void ZazodView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!d->m_doc)
        return;
    // The menu is the host's business: the document's browser extension only sends the request on
    // as a signal. Without an extension no menu is asked for.
    Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(d->m_doc);
    if (!extension)
        return;

    Plexa::OpenUrlArguments args;
    args.setMimeType(QStringLiteral("text/plain"));
    emit extension->popupMenu(event->globalPos(), d->m_doc->url(), 0x8000, args, Plexa::BrowserArguments(),
                              Plexa::BrowserExtension::DefaultPopupItems, Plexa::BrowserExtension::ActionGroupMap());
    event->accept();
}

void ZazodView::aboutToShowContextMenu()
{
    // sender() is set only while the slot runs because of a signal. On a direct call, or when the
    // sender is not a menu, the cast gives null and nothing is emitted.
    if (auto *menu = qobject_cast<QMenu *>(sender()))
        emit contextMenuAboutToShow(this, menu);
}

void ZazodView::aboutToHideContextMenu()
{
    d->m_spellingMenu->setUseMouseForMisspelledRange(false);
}

void ZazodView::slotDropEventPass(QDropEvent *event)
{
    const VUrl::List urls = VUrl::List::fromMimeData(event->mimeData());
    Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(d->m_doc);
    // Only the first URL is opened, even when several were dropped. A drop without URLs, or a
    // document without a browser extension, is ignored.
    if (extension && !urls.isEmpty())
        emit extension->openUrlRequest(urls.first(), Plexa::OpenUrlArguments(), Plexa::BrowserArguments());
}

void ZazodView::slotSaveCanceled(const QString &error)
{
    // An empty text means that there is nothing to tell, so no empty message box appears.
    if (!error.isEmpty())
        VMessageBox::error(this, error);
}
