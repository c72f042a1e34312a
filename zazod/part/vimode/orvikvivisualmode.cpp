/*
 * Keeps a selection between a fixed end, m_start, and a moving end, the view's cursor, in
 * character, line or block form. Motions arrive in goToPos(), which moves the ends, redraws the
 * selection and writes the same ends to m_commandRange, where the inherited normal-mode commands
 * find their operand. init() opens a selection and reset() closes it, saving the marks before it
 * moves the cursor, changes the mode and forgets m_start. Selections made elsewhere come in
 * through the view's signal to updateSelection(); m_settingSelection is raised around this class's
 * own selection changes so that they are not taken for foreign ones.
 */
#include "orvikvivisualmode.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikvimotion.h"

#include <QScopedValueRollback>

ZazodViVisualMode::ZazodViVisualMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                     ZazodViewInternal *viewInternal)
    : ZazodViNormalMode(viInputModeManager, view, viewInternal)
{
    // An invalid start means that no selection is open; init() tests for it.
    m_start = Penna::Cursor::invalid();
    m_mode = ZazodViInputModeManager::VisualMode;
    initializeCommands();
    connect(m_view, &ZazodView::selectionChanged, this, &ZazodViVisualMode::updateSelection);
}

ZazodViVisualMode::~ZazodViVisualMode() = default;

// Opens a selection at the cursor, or goes on with the open one: a valid m_start is kept, so
// changing between the visual modes does not lose the fixed end. The command range starts out as
// that single position and grows with the motions.
void ZazodViVisualMode::init()
{
    if (!m_start.isValid())
        m_start = m_view->cursorPosition();
    // Line mode covers the cursor's whole line before any motion is made, so the selection has to
    // be drawn here already.
    if (m_mode == ZazodViInputModeManager::VisualLineMode) {
        const Penna::Cursor c = m_view->cursorPosition();
        SelectLines(Penna::Range(c, c));
    }
    m_commandRange.startLine = m_start.line();
    m_commandRange.startColumn = m_start.column();
    m_commandRange.endLine = m_start.line();
    m_commandRange.endColumn = m_start.column();
    // A selection holds both its ends, whatever a command left behind.
    m_commandRange.motionType = ViMotion::InclusiveMotion;
    // A motion that found nothing may have cleared this, and the next command would inherit it.
    m_commandRange.valid = true;
}

// Ends visual mode, or only drops the selection and the parser's state when the controller is in
// no visual mode. The order matters: marks and cursor placement need m_start and the old cursor,
// so m_start is forgotten near the end.
void ZazodViVisualMode::reset()
{
    m_mode = ZazodViInputModeManager::VisualMode;

    if (m_viInputModeManager->isAnyVisualMode()) {
        saveRangeMarks();
        // Asked of the controller, because m_mode has just been set back to VisualMode and no
        // longer tells which form was in use.
        m_lastVisualMode = m_viInputModeManager->getCurrentViMode();

        // A command that ends visual mode leaves the cursor at the
        // selection's beginning; Escape leaves it where it is.
        if (!m_pendingResetIsDueToExit && m_start.line() != -1 && m_start.column() != -1) {
            const Penna::Cursor c = m_view->cursorPosition();
            if (m_lastVisualMode == ZazodViInputModeManager::VisualLineMode) {
                if (m_start.line() < c.line()) {
                    updateCursor(Penna::Cursor(m_start.line(), 0));
                    m_stickyColumn = -1;
                }
            } else {
                if (m_start < c)
                    updateCursor(m_start);
                m_stickyColumn = -1;
            }
        }

        // Visual mode entered from insert mode goes back there, and the clamping below is left
        // out, as an inserting cursor may stand behind the last character.
        if (m_viInputModeManager->getPreviousViMode() == ZazodViInputModeManager::InsertMode) {
            startInsertMode();
        } else {
            startNormalMode();
            // In normal mode the cursor stands on a character: the start of
            // a selection deleted to its line's end is past the last one.
            Penna::Cursor c = m_view->cursorPosition();
            const int length = m_view->doc()->lineLength(c.line());
            // On a line of 5 characters column 5 becomes 4. On an empty line column 0 is left
            // alone, and a larger column becomes 0, not -1.
            if (c.column() > 0 && c.column() >= length) {
                c.setColumn(qMax(0, length - 1));
                updateCursor(c);
            }
        }
    }

    // The request to keep the selection holds for one reset only; the next one removes the
    // selection again.
    if (m_commandShouldKeepSelection) {
        m_commandShouldKeepSelection = false;
    } else {
        // Without the guard updateSelection() could take the removal for one made outside and call
        // reset() again from within.
        const QScopedValueRollback<bool> setting(m_settingSelection, true);
        m_view->removeSelection();
    }

    m_start = Penna::Cursor::invalid();
    m_pendingResetIsDueToExit = false;
    resetParser();
    // Back to a range without start, so that the old selection is not taken for the operand of a
    // later command.
    m_commandRange.startLine = -1;
    m_commandRange.startColumn = -1;
}

void ZazodViVisualMode::saveRangeMarks()
{
    // A deletion leaves the marks of the last selection in place.
    if (m_deleteCommand)
        return;
    m_viInputModeManager->addMark(m_view->doc(), QLatin1Char('<'), m_start, true, true);
    m_viInputModeManager->addMark(m_view->doc(), QLatin1Char('>'), m_view->cursorPosition(), true, true);
}

// The range has no start, so the other overload takes its last case: only the moving end goes to c
// and m_start stays.
void ZazodViVisualMode::goToPos(const Penna::Cursor &c)
{
    ZazodViRange r;
    r.endLine = c.line();
    r.endColumn = c.column();
    goToPos(r);
}

// Moves the selection's ends to a motion's target. A range without start moves the cursor alone; a
// text object, which has a start, may move m_start too, depending on how much is selected already.
void ZazodViVisualMode::goToPos(const ZazodViRange &r)
{
    Penna::Cursor c = m_view->cursorPosition();
    const Penna::Cursor rangeStart(r.startLine, r.startColumn);
    const Penna::Cursor rangeEnd(r.endLine, r.endColumn);

    if (r.startLine != -1 && r.startColumn != -1 && c == m_start) {
        // A selection of one position takes the whole text object.
        m_start = rangeStart;
        c = rangeEnd;
    } else if (r.startLine != -1 && r.startColumn != -1 && m_motionCanChangeWholeVisualModeSelection) {
        // The fixed end only ever moves backwards here. With m_start at column 10 and an object
        // from 5 to 20, the selection becomes 5 to 20. If the object does not begin before
        // m_start, neither end moves.
        if (rangeStart < m_start) {
            m_start = rangeStart;
            c = rangeEnd;
        }
    } else {
        c = rangeEnd;
    }

    ZazodDocument *doc = m_view->doc();
    if (c.line() >= doc->lines())
        c.setLine(doc->lines() - 1);

    updateCursor(c);
    const QScopedValueRollback<bool> setting(m_settingSelection, true);

    // The ends are stored in the order of selecting, not of the text: after a motion upwards the
    // start lies behind the end.
    m_commandRange.startLine = m_start.line();
    m_commandRange.startColumn = m_start.column();
    m_commandRange.endLine = c.line();
    m_commandRange.endColumn = c.column();

    // A block from (2,8) to (5,3) has its corners at top right and bottom left. Swapping the
    // columns gives (2,3) to (5,8), the corners a block command works between.
    if (m_mode == ZazodViInputModeManager::VisualBlockMode) {
        SelectBlockInclusive(m_start, c);
        // The command range runs between the block's top-left and
        // bottom-right corners once ordered.
        if ((c.line() < m_start.line() && c.column() > m_start.column())
            || (c.line() > m_start.line() && c.column() < m_start.column()))
            qSwap(m_commandRange.startColumn, m_commandRange.endColumn);
        return;
    }

    // Block selection may still be on from block mode and has to go before the new selection is
    // set, or that would be drawn as a block.
    m_view->setBlockSelection(false);
    if (m_mode == ZazodViInputModeManager::VisualLineMode)
        SelectLines(Penna::Range(m_start, c));
    else
        SelectInclusive(m_start, c);
}

// Exchanges the fixed and the moving end. The selected text stays the same, so neither the
// selection nor m_commandRange is rewritten here; the next goToPos() builds both from the new
// ends.
void ZazodViVisualMode::switchStartEnd()
{
    const Penna::Cursor oldStart = m_start;
    m_start = m_view->cursorPosition();
    updateCursor(oldStart);
    m_stickyColumn = -1;
}

// The view's ranges leave out their end column, so the later of the two ends is moved one to the
// right. From column 3 to 6 the range is 3 to 7, and from 6 back to 3 it has the ends 7 and 3:
// both cover the characters 3 to 6. Equal cursors take the first branch and select one character.
void ZazodViVisualMode::SelectInclusive(const Penna::Cursor &c1, const Penna::Cursor &c2)
{
    const QScopedValueRollback<bool> setting(m_settingSelection, true);
    if (c1 >= c2)
        m_view->setSelection(Penna::Range(c1.line(), c1.column() + 1, c2.line(), c2.column()));
    else
        m_view->setSelection(Penna::Range(c1.line(), c1.column(), c2.line(), c2.column() + 1));
}

void ZazodViVisualMode::SelectBlockInclusive(const Penna::Cursor &c1, const Penna::Cursor &c2)
{
    const QScopedValueRollback<bool> setting(m_settingSelection, true);
    m_view->setBlockSelection(true);
    // In a block the columns alone decide which end is the right edge, whatever the lines are.
    // From (2,8) to (5,3) the 8 becomes 9, so columns 3 to 8 are covered.
    if (c1.column() < c2.column())
        m_view->setSelection(Penna::Range(c1.line(), c1.column(), c2.line(), c2.column() + 1));
    else
        m_view->setSelection(Penna::Range(c1.line(), c1.column() + 1, c2.line(), c2.column()));
}

void ZazodViVisualMode::SelectLines(const Penna::Range &range)
{
    const QScopedValueRollback<bool> setting(m_settingSelection, true);
    const int top = qMin(range.start().line(), range.end().line());
    const int bottom = qMax(range.start().line(), range.end().line());
    // Columns of the given range are ignored. The end lies one past the line's length to take in
    // the line end; an empty bottom line thus still gets the columns 0 to 1 and is not an empty
    // selection.
    m_view->setSelection(Penna::Range(top, 0, bottom, m_view->doc()->lineLength(bottom) + 1));
}

// Takes over a selection that the vi handlers did not make. Changes during a key press are left
// out, except while an undo is in progress, as are those made under m_settingSelection.
void ZazodViVisualMode::updateSelection()
{
    if (!m_view->viInputMode())
        return;
    // Selections the vi handlers make themselves are theirs already.
    if (m_viInputModeManager->isHandlingKeypress() && !isUndoInProgress())
        return;
    if (m_settingSelection)
        return;

    // A selection taken over is handled by characters, even if block mode was on before.
    m_view->setBlockSelection(false);
    const Penna::Range r = m_view->selectionRange();
    if (!r.isValid()) {
        // The selection went: visual mode ends, the cursor stays.
        m_pendingResetIsDueToExit = true;
        reset();
        return;
    }

    // Line and block mode change to plain visual mode too. This comes before m_start and the range
    // are set, so that the selection's own ends replace whatever entering the mode stored.
    if (m_viInputModeManager->getCurrentViMode() != ZazodViInputModeManager::VisualMode)
        commandEnterVisualMode();
    // The fixed end is the one away from the cursor: with the cursor at the selection's start it
    // is the end, otherwise the start.
    m_start = m_view->cursorPosition() == r.start() ? r.end() : r.start();
    // The view's end column is exclusive and the command range's is inclusive: columns 3 to 7 are
    // stored as 3 to 6.
    m_commandRange = ZazodViRange(r.start().line(), r.start().column(), r.end().line(), r.end().column() - 1,
                                  ViMotion::InclusiveMotion);
}

// The handlers are named as members of ZazodViNormalMode, so a new entry needs its method declared
// there, even if only visual mode uses it.
#define ADDCMD(STR, FUNC, FLAGS)                                                                                       \
    m_commands.push_back(new ZazodViCommand(this, QStringLiteral(STR), &ZazodViNormalMode::FUNC, FLAGS))
#define ADDMOTION(STR, FUNC, FLAGS)                                                                                    \
    m_motions.push_back(new ZazodViMotion(this, QStringLiteral(STR), &ZazodViNormalMode::FUNC, FLAGS))

void ZazodViVisualMode::initializeCommands()
{
    // Drops what was registered before, so that visual mode knows only the entries below.
    clearCommands();

    // Commands run at once on the selection: no operator waits here.
    ADDCMD("J", commandJoinLines, RepeatableChange);
    ADDCMD("c", commandChange, RepeatableChange);
    ADDCMD("s", commandChange, RepeatableChange);
    ADDCMD("C", commandChangeToEOL, RepeatableChange);
    ADDCMD("S", commandChangeToEOL, RepeatableChange);
    ADDCMD("d", commandDelete, RepeatableChange);
    ADDCMD("<delete>", commandDelete, RepeatableChange);
    ADDCMD("D", commandDeleteToEOL, RepeatableChange);
    ADDCMD("x", commandDeleteChar, RepeatableChange);
    ADDCMD("X", commandDeleteCharBackward, RepeatableChange);
    ADDCMD("gu", commandMakeLowercase, RepeatableChange);
    ADDCMD("u", commandMakeLowercase, RepeatableChange);
    ADDCMD("gU", commandMakeUppercase, RepeatableChange);
    ADDCMD("g~", commandChangeCaseRange, RepeatableChange);
    ADDCMD("U", commandMakeUppercase, RepeatableChange);
    ADDCMD("y", commandYank, 0);
    ADDCMD("Y", commandYankToEOL, 0);
    ADDCMD("p", commandPaste, RepeatableChange);
    ADDCMD("P", commandPasteBefore, RepeatableChange);
    // The pattern is a regular expression whose dot takes any key, so the command waits for one
    // key after "r".
    ADDCMD("r.", commandReplaceCharacter, PatternIsRegExp | RepeatableChange);
    // NoResetAfterRun is for commands after which the selection is to go on, such as those that
    // only change its form or its moving end.
    ADDCMD(":", commandSwitchToCmdLine, NoResetAfterRun);
    ADDCMD("m.", commandSetMark, PatternIsRegExp | NoResetAfterRun);
    ADDCMD(">", commandIndentLines, RepeatableChange);
    ADDCMD("<", commandUnindentLines, RepeatableChange);
    ADDCMD("<c-c>", commandAbort, 0);
    ADDCMD("<c-[>", commandAbort, 0);
    ADDCMD("ga", commandPrintCharacterCode, NoResetAfterRun);
    ADDCMD("v", commandEnterVisualMode, NoResetAfterRun);
    ADDCMD("V", commandEnterVisualLineMode, NoResetAfterRun);
    ADDCMD("o", commandToOtherEnd, NoResetAfterRun);
    ADDCMD("=", commandAlignLines, NoResetAfterRun);
    ADDCMD("~", commandChangeCase, RepeatableChange);
    ADDCMD("I", commandPrependToBlock, RepeatableChange);
    ADDCMD("A", commandAppendToBlock, RepeatableChange);
    ADDCMD("gq", commandFormatLines, RepeatableChange);
    ADDCMD("q.", commandStartRecordingMacro, PatternIsRegExp | NoResetAfterRun);
    // commandReplayMacro() resets the parser itself before the replayed keys come in.
    ADDCMD("@.", commandReplayMacro, PatternIsRegExp | NoResetAfterRun);
    ADDCMD("z.", commandCenterViewOnNonBlank, 0);
    ADDCMD("zz", commandCenterViewOnCursor, 0);
    ADDCMD("z<return>", commandTopViewOnNonBlank, 0);
    ADDCMD("zt", commandTopViewOnCursor, 0);
    ADDCMD("z-", commandBottomViewOnNonBlank, 0);
    ADDCMD("zb", commandBottomViewOnCursor, 0);

    // Every motion moves the selection's moving end.
    ADDMOTION("h", motionLeft, 0);
    ADDMOTION("<left>", motionLeft, 0);
    ADDMOTION("<backspace>", motionLeft, 0);
    ADDMOTION("j", motionDown, 0);
    ADDMOTION("<down>", motionDown, 0);
    ADDMOTION("k", motionUp, 0);
    ADDMOTION("<up>", motionUp, 0);
    ADDMOTION("l", motionRight, 0);
    ADDMOTION("<right>", motionRight, 0);
    ADDMOTION(" ", motionRight, 0);
    ADDMOTION("$", motionToEOL, 0);
    ADDMOTION("<end>", motionToEOL, 0);
    ADDMOTION("0", motionToColumn0, 0);
    ADDMOTION("<home>", motionToColumn0, 0);
    ADDMOTION("^", motionToFirstCharacterOfLine, 0);
    ADDMOTION("f.", motionFindChar, PatternIsRegExp);
    ADDMOTION("F.", motionFindCharBackward, PatternIsRegExp);
    ADDMOTION("t.", motionToChar, PatternIsRegExp);
    ADDMOTION("T.", motionToCharBackward, PatternIsRegExp);
    ADDMOTION(";", motionRepeatlastTF, 0);
    ADDMOTION(",", motionRepeatlastTFBackward, 0);
    ADDMOTION("n", motionFindNext, 0);
    ADDMOTION("N", motionFindPrev, 0);
    ADDMOTION("gg", motionToLineFirst, 0);
    ADDMOTION("G", motionToLineLast, 0);
    ADDMOTION("w", motionWordForward, 0);
    ADDMOTION("W", motionWORDForward, 0);
    ADDMOTION("<c-right>", motionWordForward, NotLineWise);
    ADDMOTION("<c-left>", motionWordBackward, NotLineWise);
    ADDMOTION("b", motionWordBackward, 0);
    ADDMOTION("B", motionWORDBackward, 0);
    ADDMOTION("e", motionToEndOfWord, 0);
    ADDMOTION("E", motionToEndOfWORD, 0);
    ADDMOTION("ge", motionToEndOfPrevWord, 0);
    ADDMOTION("gE", motionToEndOfPrevWORD, 0);
    ADDMOTION("|", motionToScreenColumn, 0);
    ADDMOTION("%", motionToMatchingItem, 0);
    // Any key names a mark here.
    ADDMOTION("`.", motionToMark, PatternIsRegExp);
    ADDMOTION("'.", motionToMarkLine, PatternIsRegExp);
    ADDMOTION("[[", motionToPreviousBraceBlockStart, 0);
    ADDMOTION("]]", motionToNextBraceBlockStart, 0);
    ADDMOTION("[]", motionToPreviousBraceBlockEnd, 0);
    ADDMOTION("][", motionToNextBraceBlockEnd, 0);
    ADDMOTION("*", motionToNextOccurrence, 0);
    ADDMOTION("#", motionToPrevOccurrence, 0);
    ADDMOTION("<c-f>", motionPageDown, 0);
    ADDMOTION("<pagedown>", motionPageDown, 0);
    ADDMOTION("<c-b>", motionPageUp, 0);
    ADDMOTION("<pageup>", motionPageUp, 0);
    ADDMOTION("gj", motionToNextVisualLine, 0);
    ADDMOTION("gk", motionToPrevVisualLine, 0);
    ADDMOTION("(", motionToPreviousSentence, 0);
    ADDMOTION(")", motionToNextSentence, 0);
    ADDMOTION("{", motionToBeforeParagraph, 0);
    ADDMOTION("}", motionToAfterParagraph, 0);
    // Neither "i" nor "a" is a command in this table, so both are free to begin a text object;
    // inserting beside a block is on "I" and "A".
    ADDMOTION("iw", textObjectInnerWord, 0);
    ADDMOTION("aw", textObjectAWord, 0);
    ADDMOTION("iW", textObjectInnerWORD, 0);
    ADDMOTION("aW", textObjectAWORD, NotLineWise);
    ADDMOTION("is", textObjectInnerSentence, NotLineWise);
    ADDMOTION("as", textObjectASentence, NotLineWise);
    ADDMOTION("ip", textObjectInnerParagraph, NotLineWise);
    ADDMOTION("ap", textObjectAParagraph, NotLineWise);
    // MayMoveSelectionStart is meant for objects that may pull m_start back to their own
    // beginning, the second case in goToPos(). The "a" forms do not carry it.
    ADDMOTION("i\"", textObjectInnerQuoteDouble, MayMoveSelectionStart);
    ADDMOTION("a\"", textObjectAQuoteDouble, 0);
    ADDMOTION("i'", textObjectInnerQuoteSingle, MayMoveSelectionStart);
    ADDMOTION("a'", textObjectAQuoteSingle, 0);
    ADDMOTION("i[()b]", textObjectInnerParen, PatternIsRegExp | MayMoveSelectionStart);
    ADDMOTION("a[()b]", textObjectAParen, PatternIsRegExp);
    ADDMOTION("i[{}B]", textObjectInnerCurlyBracket, PatternIsRegExp | NotLineWise | MayMoveSelectionStart);
    ADDMOTION("a[{}B]", textObjectACurlyBracket, PatternIsRegExp | NotLineWise);
    ADDMOTION("i[><]", textObjectInnerInequalitySign, PatternIsRegExp | NotLineWise | MayMoveSelectionStart);
    // The doubled backslashes leave the expression i[\[\]], which matches "i[" as well as "i]".
    ADDMOTION("i[\\[\\]]", textObjectInnerBracket, PatternIsRegExp | MayMoveSelectionStart);
    ADDMOTION("a[\\[\\]]", textObjectABracket, PatternIsRegExp);
    ADDMOTION("i,", textObjectInnerComma, 0);
    ADDMOTION("a,", textObjectAComma, 0);
    ADDMOTION("/<enter>", motionToIncrementalSearchMatch, 0);
    ADDMOTION("?<enter>", motionToIncrementalSearchMatch, 0);
}

#undef ADDCMD
#undef ADDMOTION
