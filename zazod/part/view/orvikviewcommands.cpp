// The view's user commands: clipboard, editing, cursor movement, bars and
// search, settings switches, end of line and byte-order mark, folding, the
// status texts and the view's own event reactions. The actions, the command
// line, the vi input mode and scripts all call these slots.

#include "orvikview.h"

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

namespace {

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

void ZazodView::indent()
{
    m_doc->indent(indentRange(this), 1);
}

void ZazodView::unIndent()
{
    m_doc->indent(indentRange(this), -1);
}

void ZazodView::cleanIndent()
{
    m_doc->indent(indentRange(this), 0);
}

void ZazodView::commentWithGrowth(int change)
{
    // Markers inserted at either edge join the selection; afterwards only
    // text typed at its end does, until the next comment command.
    if (m_selection)
        m_selection->setInsertBehaviors(Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight);
    const Penna::Cursor cursor = cursorPosition();
    m_doc->comment(this, cursor.line(), cursor.column(), change);
    if (m_selection)
        m_selection->setInsertBehaviors(Penna::MovingRange::ExpandRight);
}

void ZazodView::comment()
{
    commentWithGrowth(1);
}

void ZazodView::uncomment()
{
    const Penna::Cursor cursor = cursorPosition();
    m_doc->comment(this, cursor.line(), cursor.column(), -1);
}

void ZazodView::toggleComment()
{
    commentWithGrowth(0);
}

void ZazodView::killLine()
{
    const Penna::Range range = selectionRange();
    if (range.start() == range.end()) {
        m_doc->removeLine(cursorPosition().line());
        return;
    }

    // A selection that ends at column 0 of a later line does not take that
    // line: a triple-clicked line runs to the start of the next one.
    int last = range.end().line();
    if (range.end().column() == 0 && last > range.start().line())
        --last;

    m_doc->editStart();
    for (int line = last; line >= selectionRange().start().line() && line >= 0; --line)
        m_doc->removeLine(line);
    m_doc->editEnd();
}

// ---------------------------------------------------------------- clipboard and selection

void ZazodView::paste(const QString *text)
{
    // Automatic completion would pop up over pasted words.
    const bool completionWasOn = isAutomaticInvocationEnabled();
    if (completionWasOn)
        setAutomaticInvocationEnabled(false);

    if (text)
        m_doc->paste(this, *text);
    else
        m_doc->paste(this, QApplication::clipboard()->text(QClipboard::Clipboard));

    if (completionWasOn)
        setAutomaticInvocationEnabled(true);
}

void ZazodView::copy() const
{
    QString text = selectionText();
    if (!selection()) {
        if (!m_config->smartCopyCut())
            return;
        text = m_doc->line(cursorPosition().line()) + QLatin1Char('\n');
        m_viewInternal->moveEdge(ZazodViewInternal::left, false);
    }
    ZazodGlobal::self()->copyToClipboard(text);
}

void ZazodView::cut()
{
    if (!selection() && !m_config->smartCopyCut())
        return;

    copy();
    if (!selection())
        selectLine(cursorPosition());
    removeSelectedText();
}

bool ZazodView::selectAll()
{
    setBlockSelection(false);
    m_viewInternal->top_home(false);
    m_viewInternal->bottom_end(true);
    return true;
}

void ZazodView::toggleBlockSelection()
{
    const bool on = !blockSelection();
    if (m_toggleBlockSelection)
        m_toggleBlockSelection->setChecked(on);
    setBlockSelection(on);
}

// ---------------------------------------------------------------- editing commands

void ZazodView::applyWordWrap()
{
    if (selection())
        m_doc->wrapText(selectionRange().start().line(), selectionRange().end().line());
    else
        m_doc->wrapText(0, m_doc->lines() - 1);
}

void ZazodView::align()
{
    m_doc->align(this, indentRange(this));
}

void ZazodView::uppercase()
{
    m_doc->transform(this, cursorPosition(), ZazodDocument::Uppercase);
}

void ZazodView::lowercase()
{
    m_doc->transform(this, cursorPosition(), ZazodDocument::Lowercase);
}

void ZazodView::capitalize()
{
    m_doc->editStart();
    m_doc->transform(this, cursorPosition(), ZazodDocument::Lowercase);
    m_doc->transform(this, cursorPosition(), ZazodDocument::Capitalize);
    m_doc->editEnd();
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
    m_doc->joinLines(first, last);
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

namespace {

using Move = void (ZazodViewInternal::*)(bool extend);

// Left and right on screen: on a right-to-left cursor line the moves swap.
void moveInReadingOrder(ZazodView *view, Move leftToRight, Move rightToLeft, bool extend)
{
    const bool rtl = view->doc()->line(view->cursorPosition().line()).isRightToLeft();
    (view->viewInternal()->*(rtl ? rightToLeft : leftToRight))(extend);
}

} // namespace

void ZazodView::keyReturn() { m_viewInternal->doReturn(); }
void ZazodView::smartNewline() { m_viewInternal->doSmartNewline(); }
void ZazodView::backspace() { m_viewInternal->doBackspace(); }
void ZazodView::deleteWordLeft() { m_viewInternal->doDeletePrevWord(); }
void ZazodView::keyDelete() { m_viewInternal->doDelete(); }
void ZazodView::deleteWordRight() { m_viewInternal->doDeleteNextWord(); }
void ZazodView::transpose() { m_viewInternal->doTranspose(); }
void ZazodView::insertTab() { m_viewInternal->doTabulator(); }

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

void ZazodView::home() { m_viewInternal->home(false); }
void ZazodView::shiftHome() { m_viewInternal->home(true); }
void ZazodView::end() { m_viewInternal->end(false); }
void ZazodView::shiftEnd() { m_viewInternal->end(true); }
void ZazodView::up() { m_viewInternal->cursorUp(false); }
void ZazodView::shiftUp() { m_viewInternal->cursorUp(true); }
void ZazodView::down() { m_viewInternal->cursorDown(false); }
void ZazodView::shiftDown() { m_viewInternal->cursorDown(true); }
void ZazodView::scrollUp() { m_viewInternal->scrollUp(); }
void ZazodView::scrollDown() { m_viewInternal->scrollDown(); }
void ZazodView::topOfView() { m_viewInternal->topOfView(false); }
void ZazodView::shiftTopOfView() { m_viewInternal->topOfView(true); }
void ZazodView::bottomOfView() { m_viewInternal->bottomOfView(false); }
void ZazodView::shiftBottomOfView() { m_viewInternal->bottomOfView(true); }
void ZazodView::pageUp() { m_viewInternal->pageUp(false, false); }
void ZazodView::shiftPageUp() { m_viewInternal->pageUp(true, false); }
void ZazodView::pageDown() { m_viewInternal->pageDown(false, false); }
void ZazodView::shiftPageDown() { m_viewInternal->pageDown(true, false); }
void ZazodView::top() { m_viewInternal->top_home(false); }
void ZazodView::shiftTop() { m_viewInternal->top_home(true); }
void ZazodView::bottom() { m_viewInternal->bottom_end(false); }
void ZazodView::shiftBottom() { m_viewInternal->bottom_end(true); }
void ZazodView::toMatchingBracket() { m_viewInternal->cursorToMatchingBracket(false); }
void ZazodView::shiftToMatchingBracket() { m_viewInternal->cursorToMatchingBracket(true); }

// ---------------------------------------------------------------- navigation, bars and search

namespace {

void goToModifiedLine(ZazodViewInternal *area, int line)
{
    if (line < 0)
        return;
    const Penna::Cursor position(line, 0);
    area->updateSelection(position, false);
    area->updateCursor(position, false, false, false);
}

} // namespace

void ZazodView::toPrevModifiedLine()
{
    goToModifiedLine(m_viewInternal, m_doc->findModifiedLine(cursorPosition().line() - 1, false));
}

void ZazodView::toNextModifiedLine()
{
    goToModifiedLine(m_viewInternal, m_doc->findModifiedLine(cursorPosition().line() + 1, true));
}

void ZazodView::gotoLine()
{
    gotoBar()->updateData();
    m_bottomViewBar->showBarWidget(gotoBar());
}

void ZazodView::changeDictionary()
{
    dictionaryBar()->updateData();
    m_bottomViewBar->showBarWidget(dictionaryBar());
}

void ZazodView::find()
{
    ZazodSearchBar *bar = searchBar(false);
    bar->enterIncrementalMode();
    m_bottomViewBar->addBarWidget(bar);
    m_bottomViewBar->showBarWidget(bar);
    bar->setFocus(Qt::OtherFocusReason);
}

void ZazodView::replace()
{
    ZazodSearchBar *bar = searchBar(true);
    bar->enterPowerMode();
    m_bottomViewBar->addBarWidget(bar);
    m_bottomViewBar->showBarWidget(bar);
    bar->setFocus(Qt::OtherFocusReason);
}

void ZazodView::findNext()
{
    searchBar(false)->findNext();
}

void ZazodView::findPrevious()
{
    searchBar(false)->findPrevious();
}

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
    m_bottomViewBar->showBarWidget(cmdLineBar());
    cmdLineBar()->setFocus(Qt::OtherFocusReason);
}

void ZazodView::showViModeEmulatedCommandBar()
{
    if (!viInputMode() || !m_config->viInputModeEmulateCommandBar())
        return;
    m_bottomViewBar->addBarWidget(viModeEmulatedCommandBar());
    m_bottomViewBar->showBarWidget(viModeEmulatedCommandBar());
}

// ---------------------------------------------------------------- settings switches

void ZazodView::setFoldingMarkersOn(bool enable) { m_config->setFoldingBar(enable); }
void ZazodView::toggleFoldingMarkers() { m_config->setFoldingBar(!m_config->foldingBar()); }
void ZazodView::setIconBorder(bool enable) { m_config->setIconBar(enable); }
void ZazodView::toggleIconBorder() { m_config->setIconBar(!m_config->iconBar()); }
void ZazodView::setLineNumbersOn(bool enable) { m_config->setLineNumbers(enable); }
void ZazodView::toggleLineNumbersOn() { m_config->setLineNumbers(!m_config->lineNumbers()); }
void ZazodView::setScrollBarMarks(bool enable) { m_config->setScrollBarMarks(enable); }
void ZazodView::toggleScrollBarMarks() { m_config->setScrollBarMarks(!m_config->scrollBarMarks()); }
void ZazodView::setScrollBarMiniMap(bool enable) { m_config->setScrollBarMiniMap(enable); }
void ZazodView::toggleScrollBarMiniMap() { m_config->setScrollBarMiniMap(!m_config->scrollBarMiniMap()); }
void ZazodView::setScrollBarMiniMapAll(bool enable) { m_config->setScrollBarMiniMapAll(enable); }
void ZazodView::toggleScrollBarMiniMapAll() { m_config->setScrollBarMiniMapAll(!m_config->scrollBarMiniMapAll()); }
void ZazodView::setScrollBarMiniMapWidth(int width) { m_config->setScrollBarMiniMapWidth(width); }
void ZazodView::toggleDynWordWrap() { m_config->setDynWordWrap(!m_config->dynWordWrap()); }
void ZazodView::setDynWrapIndicators(int mode) { m_config->setDynWordWrapIndicators(mode); }

void ZazodView::toggleWWMarker()
{
    m_renderer->config()->setWordWrapMarker(!m_renderer->config()->wordWrapMarker());
}

// ---------------------------------------------------------------- other state

void ZazodView::toggleInsert()
{
    m_doc->config()->setOvr(!m_doc->config()->ovr());
    if (m_toggleInsert)
        m_toggleInsert->setChecked(m_doc->config()->ovr());
    emit viewModeChanged(this);
    emit viewEditModeChanged(this, viewEditMode());
}

void ZazodView::toggleViInputMode()
{
    m_config->setViInputMode(!m_config->viInputMode());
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
    for (QAction *action : qAsConst(m_editActions))
        action->setEnabled(true);
}

void ZazodView::deactivateEditActions()
{
    for (QAction *action : qAsConst(m_editActions))
        action->setEnabled(false);
}

void ZazodView::toggleWriteLock()
{
    m_doc->setReadWrite(!m_doc->isReadWrite());
}

void ZazodView::setEol(int eol)
{
    if (!m_doc->isReadWrite() || m_updatingDocumentConfig)
        return;
    if (eol == m_doc->config()->eol())
        return;
    m_doc->setModified(true);
    m_doc->config()->setEol(eol);
}

void ZazodView::setAddBom(bool enabled)
{
    if (!m_doc->isReadWrite() || m_updatingDocumentConfig)
        return;
    m_doc->config()->setBom(enabled);
    m_doc->bomSetByUser();
}

void ZazodView::reloadFile()
{
    m_doc->documentReload();
}

void ZazodView::toggleOnTheFlySpellCheck(bool on)
{
    m_doc->onTheFlySpellCheckingEnabled(on);
}

void ZazodView::slotConfigDialog()
{
    ZazodGlobal::self()->configDialog(this);
    ZazodGlobal::self()->writeConfig(VGlobal::config().data());
}

// ---------------------------------------------------------------- folding

void ZazodView::slotFoldToplevelNodes()
{
    // lines() is read again: folding changes nothing of it, but the loop
    // stays right if a fold ever edits.
    for (int line = 0; line < m_doc->lines(); ++line) {
        if (m_textFolding.isLineVisible(line))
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

void ZazodView::slotCollapseLevel()
{
}

void ZazodView::slotExpandLevel()
{
}

// ---------------------------------------------------------------- status

QString ZazodView::viewMode() const
{
    QString text = m_doc->config()->ovr() ? tr("OVR") : tr("INS");

    if (viInputMode()) {
        ZazodViInputModeManager *vi = const_cast<ZazodView *>(this)->getViInputModeManager();
        text = ZazodViInputModeManager::modeToString(vi->getCurrentViMode());
        if (vi->isRecordingMacro())
            text += QLatin1String(" (") + tr("recording") + QLatin1String(") ");
        // The pending keys are typed text: "<" and ">" would break the markup.
        const QString keys = vi->getVerbatimKeys();
        if (!keys.isEmpty())
            text += QStringLiteral(" <em>%1</em>").arg(keys.toHtmlEscaped());
        text = QStringLiteral("<b>%1</b>").arg(text);
    }

    if (!m_doc->isReadWrite())
        text = tr("%1 (R/O)").arg(text);
    return text;
}

Penna::View::EditMode ZazodView::viewEditMode() const
{
    if (viInputMode())
        return EditViMode;
    return m_doc->config()->ovr() ? EditOverwrite : EditInsert;
}

bool ZazodView::isOverwriteMode() const
{
    return m_doc->config()->ovr();
}

ZazodViInputModeManager::ViMode ZazodView::getCurrentViMode()
{
    return m_viewInternal->getCurrentViMode();
}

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
    if (!m_doc)
        return;
    Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(m_doc);
    if (!extension)
        return;

    Plexa::OpenUrlArguments args;
    args.setMimeType(QStringLiteral("text/plain"));
    emit extension->popupMenu(event->globalPos(), m_doc->url(), 0x8000, args, Plexa::BrowserArguments(),
                              Plexa::BrowserExtension::DefaultPopupItems,
                              Plexa::BrowserExtension::ActionGroupMap());
    event->accept();
}

void ZazodView::aboutToShowContextMenu()
{
    if (auto *menu = qobject_cast<QMenu *>(sender()))
        emit contextMenuAboutToShow(this, menu);
}

void ZazodView::aboutToHideContextMenu()
{
    m_spellingMenu->setUseMouseForMisspelledRange(false);
}

void ZazodView::slotDropEventPass(QDropEvent *event)
{
    const VUrl::List urls = VUrl::List::fromMimeData(event->mimeData());
    Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(m_doc);
    if (extension && !urls.isEmpty())
        emit extension->openUrlRequest(urls.first(), Plexa::OpenUrlArguments(), Plexa::BrowserArguments());
}

void ZazodView::slotSaveCanceled(const QString &error)
{
    if (!error.isEmpty())
        VMessageBox::error(this, error);
}
