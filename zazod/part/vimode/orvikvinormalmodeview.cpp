// The normal-mode handlers that leave the text alone or only hand it on:
// undo and redo, marks, scrolling and placing the view, the character code,
// jumps, splits and documents through the command line, the fold keys,
// macros and closing.

#include "orvikvinormalmode.h"

#include "orvikcommandlinebar.h"
#include "orvikdocument.h"
#include "orviktextfolding.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviinputmodemanager.h"
#include "orvikvikeymapper.h"

#include <vlocalizedstring.h>

#include <functional>

namespace
{
// Runs a line through the view's classic command line, as if typed there.
void executeCommandLine(ZazodView *view, const QString &command)
{
    // The bar's answer is not handed back, so the split, tab and close handlers below return true
    // however the command went.
    view->cmdLineBar()->execute(command);
}
}

// ------------------------------------------------------------ undo and redo

bool ZazodViNormalMode::commandUndo()
{
    // An undo makes the change being logged meaningless for ".".
    m_viInputModeManager->clearCurrentChangeLog();
    // The log is cleared even when there turns out to be nothing to undo and false is returned.
    return undoOrRedoStep(false);
}

bool ZazodViNormalMode::commandRedo()
{
    return undoOrRedoStep(true);
}

// Shared by undo and redo. An empty stack returns false before the edit is touched, so a failed
// step leaves the nesting of edits as it was.
bool ZazodViNormalMode::undoOrRedoStep(bool redo)
{
    ZazodDocument *doc = m_view->doc();
    if ((redo ? doc->redoCount() : doc->undoCount()) == 0)
        return false;
    // A mapping runs inside one edit of the document, and an undo inside an
    // open edit would undo nothing of it: close it around the step.
    const bool insideMapping = m_viInputModeManager->keyMapper().isExecutingMapping();
    // The answer was read once, before the step, so that this close and the reopening below are
    // either both done or both left out.
    if (insideMapping)
        doc->editEnd();
    if (redo)
        doc->redo();
    else
        doc->undo();
    // Gives back the edit closed above, so that the rest of the mapping runs at the same edit
    // depth as before.
    if (insideMapping)
        doc->editStart();
    return true;
}

// ------------------------------------------------------------ marks

bool ZazodViNormalMode::commandSetMark()
{
    // The mark's name is the last key typed, as in "ma". With no keys the index below would be -1.
    if (m_keys.isEmpty())
        return false;
    m_viInputModeManager->addMark(m_view->doc(), m_keys.at(m_keys.size() - 1), m_view->cursorPosition(), true, true);
    return true;
}

// ------------------------------------------------------------ scrolling

bool ZazodViNormalMode::repeatScroll(const std::function<void()> &step)
{
    const int count = effectiveCount();
    // A count at the limit or above is refused as a whole and nothing is scrolled; it is not cut
    // down to the limit. A smaller count runs the step that many times.
    if (count >= m_scrollCountLimit)
        return false;
    for (int i = 0; i < count; ++i)
        step();
    return true;
}

bool ZazodViNormalMode::commandScrollPageDown()
{
    return repeatScroll([this] { m_view->pageDown(); });
}

bool ZazodViNormalMode::commandScrollPageUp()
{
    return repeatScroll([this] { m_view->pageUp(); });
}

bool ZazodViNormalMode::commandScrollHalfPageUp()
{
    return repeatScroll([this] { m_viewInternal->pageUp(false, true); });
}

bool ZazodViNormalMode::commandScrollHalfPageDown()
{
    return repeatScroll([this] { m_viewInternal->pageDown(false, true); });
}

// ------------------------------------------------------------ placing the view

int ZazodViNormalMode::cursorVisibleLine() const
{
    return m_view->textFolding().lineToVisibleLine(m_view->cursorPosition().line());
}

// Scrolls by the given number of lines, positive towards the end of the document, and puts the
// cursor back on its line. The cursor is read first because the scrolling may move it.
void ZazodViNormalMode::scrollKeepingCursorLine(int lines, bool toFirstNonBlank)
{
    const Penna::Cursor c = m_view->cursorPosition();
    m_viewInternal->scrollViewLines(lines);
    // The first form sets the cursor in any case, since the column may change even where the line
    // did not. The second acts only if the scrolling moved the cursor.
    if (toFirstNonBlank)
        updateCursor(Penna::Cursor(c.line(), getFirstNonBlank(c.line())));
    else if (m_view->cursorPosition() != c)
        updateCursor(c);
}

bool ZazodViNormalMode::commandCenterViewOnNonBlank()
{
    scrollKeepingCursorLine(cursorVisibleLine() - m_viewInternal->startLine() - m_viewInternal->linesDisplayed() / 2,
                            true);
    return true;
}

bool ZazodViNormalMode::commandCenterViewOnCursor()
{
    scrollKeepingCursorLine(cursorVisibleLine() - m_viewInternal->startLine() - m_viewInternal->linesDisplayed() / 2,
                            false);
    return true;
}

bool ZazodViNormalMode::commandTopViewOnNonBlank()
{
    // The distance from the first shown line, so scrolling by it brings the cursor's line to the
    // top.
    scrollKeepingCursorLine(cursorVisibleLine() - m_viewInternal->startLine(), true);
    return true;
}

bool ZazodViNormalMode::commandTopViewOnCursor()
{
    scrollKeepingCursorLine(cursorVisibleLine() - m_viewInternal->startLine(), false);
    return true;
}

bool ZazodViNormalMode::commandBottomViewOnNonBlank()
{
    scrollKeepingCursorLine(cursorVisibleLine() - m_viewInternal->endLine(), true);
    return true;
}

bool ZazodViNormalMode::commandBottomViewOnCursor()
{
    scrollKeepingCursorLine(cursorVisibleLine() - m_viewInternal->endLine(), false);
    return true;
}

// ------------------------------------------------------------ character code

QString ZazodViNormalMode::characterCodeText(QChar ch)
{
    if (ch.isNull())
        return QStringLiteral("NUL");
    const int code = ch.unicode();
    QString hex = QString::number(code, 16);
    QString oct = QString::number(code, 8);
    // A tab, code 9, is 11 in octal and is shown as 011.
    if (oct.length() < 3)
        oct.prepend(QLatin1Char('0'));
    // Hex is filled up to four digits: 233 is e9 and becomes 00e9, 945 is 3b1 and becomes 03b1.
    // From 4096 on there are four digits already.
    if (code > 128 && code < 256)
        hex.prepend(QLatin1String("00"));
    else if (code >= 256 && code < 4096)
        hex.prepend(QLatin1Char('0'));
    return i18n("'%1' %2,  Hex %3,  Octal %4", QString(ch), QString::number(code), hex, oct);
}

bool ZazodViNormalMode::commandPrintCharacterCode()
{
    message(characterCodeText(getCharUnderCursor()));
    return true;
}

// ------------------------------------------------------------ jumps

bool ZazodViNormalMode::commandGoToPrevJump()
{
    updateCursor(m_viInputModeManager->getPrevJump(m_view->cursorPosition()));
    return true;
}

bool ZazodViNormalMode::commandGoToNextJump()
{
    updateCursor(m_viInputModeManager->getNextJump(m_view->cursorPosition()));
    return true;
}

void ZazodViNormalMode::addCurrentPositionToJumpList()
{
    addJump(m_view->cursorPosition());
}

// ------------------------------------------------------------ splits and documents

bool ZazodViNormalMode::commandSplitHoriz()
{
    executeCommandLine(m_view, QStringLiteral("split"));
    return true;
}

bool ZazodViNormalMode::commandSplitVert()
{
    executeCommandLine(m_view, QStringLiteral("vsplit"));
    return true;
}

bool ZazodViNormalMode::commandSwitchToNextTab()
{
    QString command = QStringLiteral("bn");
    // A typed count of 3 makes this "bn 3". Without a count the number is left out, not sent as 1,
    // so the command's own default holds.
    if (m_iscounted)
        command += QLatin1Char(' ') + QString::number(effectiveCount());
    executeCommandLine(m_view, command);
    return true;
}

bool ZazodViNormalMode::commandSwitchToPrevTab()
{
    QString command = QStringLiteral("bp");
    if (m_iscounted)
        command += QLatin1Char(' ') + QString::number(effectiveCount());
    executeCommandLine(m_view, command);
    return true;
}

bool ZazodViNormalMode::commandCloseWrite()
{
    executeCommandLine(m_view, QStringLiteral("wq"));
    return true;
}

bool ZazodViNormalMode::commandCloseNocheck()
{
    executeCommandLine(m_view, QStringLiteral("q!"));
    return true;
}

// ------------------------------------------------------------ fold keys

// The fold keys are taken so that they do not reach other commands; they
// change no fold.
bool ZazodViNormalMode::commandToggleRegionVisibility()
{
    return true;
}

bool ZazodViNormalMode::commandCollapseToplevelNodes()
{
    return true;
}

bool ZazodViNormalMode::commandExpandLocal()
{
    return true;
}

bool ZazodViNormalMode::commandCollapseLocal()
{
    return true;
}

bool ZazodViNormalMode::commandExpandAll()
{
    return true;
}

// ------------------------------------------------------------ macros

bool ZazodViNormalMode::commandStartRecordingMacro()
{
    if (m_keys.isEmpty())
        return false;
    // The register is the last key, the one matched by the dot of a pattern such as "q.".
    m_viInputModeManager->startRecordingMacro(m_keys.at(m_keys.size() - 1));
    return true;
}

bool ZazodViNormalMode::commandReplayMacro()
{
    if (m_keys.isEmpty())
        return false;
    // The keys replayed make their own changes.
    m_viInputModeManager->clearCurrentChangeLog();
    // Register and count are taken before resetParser(), so that they do not depend on what the
    // reset leaves of the typed keys.
    const QChar reg = m_keys.at(m_keys.size() - 1);
    const int count = effectiveCount();
    resetParser();
    ZazodDocument *doc = m_view->doc();
    // One edit encloses all the repeats, so that the document sees a replay with a count as a
    // single change.
    doc->editStart();
    m_viInputModeManager->replayMacro(reg, count);
    doc->editEnd();
    return true;
}
