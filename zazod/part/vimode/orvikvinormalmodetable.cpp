// The normal-mode table: every key pattern with its flags and its handler,
// and the command handlers that only start a mode or forward to the mode
// base. The editing handlers are in orvikvinormalmodeediting.cpp, the view,
// jump, mark and macro handlers in orvikvinormalmodeview.cpp.

#include "orvikvinormalmode.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"
#include "orvikviinsertmode.h"
#include "orvikvimotion.h"
#include "orvikvivisualmode.h"

// The macros and the function below fill two lists, m_commands and m_motions, and the handlers
// after them are what some of those entries call. Each entry ties a key pattern to a pointer to a
// member function, and the optional flags follow as trailing arguments; the ## before __VA_ARGS__
// removes the comma when an entry has none. The pattern must be a string literal, because
// QStringLiteral takes nothing else. Most handlers here place the cursor, pass the count on and
// start a mode, with m_stickyColumn and the input mode manager as the state they share.
#define ADDCMD(STR, FUNC, ...)                                                                                         \
    m_commands.push_back(new ZazodViCommand(this, QStringLiteral(STR), &ZazodViNormalMode::FUNC, ##__VA_ARGS__))
// Motions go to a list of their own, so a key may begin both a command and a motion: "i" starts
// insert mode as a command, while "iw" is a text object among the motions.
#define ADDMOTION(STR, FUNC, ...)                                                                                      \
    m_motions.push_back(new ZazodViMotion(this, QStringLiteral(STR), &ZazodViNormalMode::FUNC, ##__VA_ARGS__))

// The function only appends and does not clear the lists first, so a second call on the same
// object would enter every pattern twice.
void ZazodViNormalMode::initializeCommands()
{
    ADDCMD("a", commandEnterInsertModeAppend, RepeatableChange);
    ADDCMD("A", commandEnterInsertModeAppendEOL, RepeatableChange);
    ADDCMD("i", commandEnterInsertMode, RepeatableChange);
    ADDCMD("<insert>", commandEnterInsertMode, RepeatableChange);
    ADDCMD("I", commandEnterInsertModeBeforeFirstNonBlankInLine, RepeatableChange);
    ADDCMD("gi", commandEnterInsertModeLast, RepeatableChange);
    ADDCMD("v", commandEnterVisualMode);
    ADDCMD("V", commandEnterVisualLineMode);
    ADDCMD("<c-v>", commandEnterVisualBlockMode);
    ADDCMD("gv", commandReselectVisual, NoResetAfterRun);
    ADDCMD("o", commandOpenNewLineUnder, RepeatableChange);
    ADDCMD("O", commandOpenNewLineOver, RepeatableChange);
    ADDCMD("J", commandJoinLines, RepeatableChange);
    // An operator has two entries. The one with AwaitsMotion needs a motion to give it a range;
    // the doubled form, such as "cc" or "guu", is a complete command. A new operator normally
    // needs both, and the line form can fill m_commandRange itself and call the other handler, as
    // commandMakeLowercaseLine does.
    ADDCMD("c", commandChange, AwaitsMotion | RepeatableChange);
    ADDCMD("C", commandChangeToEOL, RepeatableChange);
    ADDCMD("cc", commandChangeLine, RepeatableChange);
    ADDCMD("s", commandSubstituteChar, RepeatableChange);
    ADDCMD("S", commandSubstituteLine, RepeatableChange);
    ADDCMD("dd", commandDeleteLine, RepeatableChange);
    ADDCMD("d", commandDelete, AwaitsMotion | RepeatableChange);
    ADDCMD("D", commandDeleteToEOL, RepeatableChange);
    ADDCMD("x", commandDeleteChar, RepeatableChange);
    ADDCMD("<delete>", commandDeleteChar, RepeatableChange);
    ADDCMD("X", commandDeleteCharBackward, RepeatableChange);
    ADDCMD("gu", commandMakeLowercase, AwaitsMotion | RepeatableChange);
    ADDCMD("guu", commandMakeLowercaseLine, RepeatableChange);
    ADDCMD("gU", commandMakeUppercase, AwaitsMotion | RepeatableChange);
    ADDCMD("gUU", commandMakeUppercaseLine, RepeatableChange);
    // The yank entries carry no RepeatableChange, since they leave the text as it is; undo, redo,
    // scrolling and view commands go without it as well.
    ADDCMD("y", commandYank, AwaitsMotion);
    ADDCMD("yy", commandYankLine);
    ADDCMD("Y", commandYankToEOL);
    ADDCMD("p", commandPaste, RepeatableChange);
    ADDCMD("P", commandPasteBefore, RepeatableChange);
    ADDCMD("gp", commandgPaste, RepeatableChange);
    ADDCMD("gP", commandgPasteBefore, RepeatableChange);
    ADDCMD("]p", commandIndentedPaste, RepeatableChange);
    ADDCMD("[p", commandIndentedPasteBefore, RepeatableChange);
    // With PatternIsRegExp the dot matches whichever key follows, so one entry serves "ra", "rb"
    // and the rest. The handler then reads the actual key from the end of m_keys.
    ADDCMD("r.", commandReplaceCharacter, PatternIsRegExp | RepeatableChange);
    ADDCMD("R", commandEnterReplaceMode, RepeatableChange);
    ADDCMD(":", commandSwitchToCmdLine);
    ADDCMD("u", commandUndo);
    ADDCMD("<c-r>", commandRedo);
    // U is a second key for redo here; it does not restore a single line as it does in Vim.
    ADDCMD("U", commandRedo);
    ADDCMD("m.", commandSetMark, PatternIsRegExp);
    ADDCMD(">>", commandIndentLine, RepeatableChange);
    ADDCMD("<<", commandUnindentLine, RepeatableChange);
    ADDCMD(">", commandIndentLines, AwaitsMotion | RepeatableChange);
    ADDCMD("<", commandUnindentLines, AwaitsMotion | RepeatableChange);
    ADDCMD("<c-f>", commandScrollPageDown);
    ADDCMD("<pagedown>", commandScrollPageDown);
    ADDCMD("<c-b>", commandScrollPageUp);
    ADDCMD("<pageup>", commandScrollPageUp);
    ADDCMD("<c-u>", commandScrollHalfPageUp);
    ADDCMD("<c-d>", commandScrollHalfPageDown);
    // There is no PatternIsRegExp on this entry, so the dot is the full stop key itself. Adding
    // the flag would make the pattern match "zz", "zt" and the other z commands too.
    ADDCMD("z.", commandCenterViewOnNonBlank);
    ADDCMD("zz", commandCenterViewOnCursor);
    ADDCMD("z<return>", commandTopViewOnNonBlank);
    ADDCMD("zt", commandTopViewOnCursor);
    ADDCMD("z-", commandBottomViewOnNonBlank);
    ADDCMD("zb", commandBottomViewOnCursor);
    ADDCMD("ga", commandPrintCharacterCode, NoResetAfterRun);
    ADDCMD(".", commandRepeatLastChange);
    ADDCMD("==", commandAlignLine, RepeatableChange);
    ADDCMD("=", commandAlignLines, AwaitsMotion | RepeatableChange);
    ADDCMD("~", commandChangeCase, RepeatableChange);
    ADDCMD("g~", commandChangeCaseRange, AwaitsMotion | RepeatableChange);
    ADDCMD("g~~", commandChangeCaseLine, RepeatableChange);
    ADDCMD("<c-a>", commandAddToNumber, RepeatableChange);
    ADDCMD("<c-x>", commandSubtractFromNumber, RepeatableChange);
    ADDCMD("<c-o>", commandGoToPrevJump);
    ADDCMD("<c-i>", commandGoToNextJump);
    // Each direction has three spellings: the plain letter, the letter with Control still held
    // down from <c-w>, and the arrow key. All three must name the same handler.
    ADDCMD("<c-w>h", commandSwitchToLeftView);
    ADDCMD("<c-w><c-h>", commandSwitchToLeftView);
    ADDCMD("<c-w><left>", commandSwitchToLeftView);
    ADDCMD("<c-w>j", commandSwitchToDownView);
    ADDCMD("<c-w><c-j>", commandSwitchToDownView);
    ADDCMD("<c-w><down>", commandSwitchToDownView);
    ADDCMD("<c-w>k", commandSwitchToUpView);
    ADDCMD("<c-w><c-k>", commandSwitchToUpView);
    ADDCMD("<c-w><up>", commandSwitchToUpView);
    ADDCMD("<c-w>l", commandSwitchToRightView);
    ADDCMD("<c-w><c-l>", commandSwitchToRightView);
    ADDCMD("<c-w><right>", commandSwitchToRightView);
    ADDCMD("<c-w>w", commandSwitchToNextView);
    ADDCMD("<c-w><c-w>", commandSwitchToNextView);
    ADDCMD("<c-w>s", commandSplitHoriz);
    ADDCMD("<c-w>S", commandSplitHoriz);
    ADDCMD("<c-w><c-s>", commandSplitHoriz);
    ADDCMD("<c-w>v", commandSplitVert);
    ADDCMD("<c-w><c-v>", commandSplitVert);
    ADDCMD("gt", commandSwitchToNextTab);
    ADDCMD("gT", commandSwitchToPrevTab);
    ADDCMD("gqq", commandFormatLine, RepeatableChange);
    ADDCMD("gq", commandFormatLines, AwaitsMotion | RepeatableChange);
    ADDCMD("zo", commandExpandLocal);
    ADDCMD("zc", commandCollapseLocal);
    ADDCMD("za", commandToggleRegionVisibility);
    ADDCMD("zr", commandExpandAll);
    ADDCMD("zm", commandCollapseToplevelNodes);
    ADDCMD("q.", commandStartRecordingMacro, PatternIsRegExp);
    ADDCMD("@.", commandReplayMacro, PatternIsRegExp);
    ADDCMD("ZZ", commandCloseWrite);
    ADDCMD("ZQ", commandCloseNocheck);

    ADDMOTION("h", motionLeft);
    ADDMOTION("<left>", motionLeft);
    ADDMOTION("<backspace>", motionLeft);
    ADDMOTION("j", motionDown);
    ADDMOTION("<down>", motionDown);
    ADDMOTION("<enter>", motionDownToFirstNonBlank);
    ADDMOTION("<return>", motionDownToFirstNonBlank);
    ADDMOTION("k", motionUp);
    ADDMOTION("<up>", motionUp);
    ADDMOTION("-", motionUpToFirstNonBlank);
    ADDMOTION("l", motionRight);
    ADDMOTION("<right>", motionRight);
    ADDMOTION(" ", motionRight);
    ADDMOTION("$", motionToEOL);
    ADDMOTION("<end>", motionToEOL);
    ADDMOTION("0", motionToColumn0);
    ADDMOTION("<home>", motionToColumn0);
    ADDMOTION("^", motionToFirstCharacterOfLine);
    // The dot stands for the character to look for, as in "r."; the four find and till motions all
    // need the flag for that reason.
    ADDMOTION("f.", motionFindChar, PatternIsRegExp);
    ADDMOTION("F.", motionFindCharBackward, PatternIsRegExp);
    ADDMOTION("t.", motionToChar, PatternIsRegExp);
    ADDMOTION("T.", motionToCharBackward, PatternIsRegExp);
    ADDMOTION(";", motionRepeatlastTF);
    ADDMOTION(",", motionRepeatlastTFBackward);
    ADDMOTION("n", motionFindNext);
    ADDMOTION("N", motionFindPrev);
    ADDMOTION("gg", motionToLineFirst);
    ADDMOTION("G", motionToLineLast);
    ADDMOTION("w", motionWordForward, NotLineWise);
    ADDMOTION("W", motionWORDForward, NotLineWise);
    ADDMOTION("<c-right>", motionWordForward, NotLineWise);
    ADDMOTION("<c-left>", motionWordBackward, NotLineWise);
    ADDMOTION("b", motionWordBackward);
    ADDMOTION("B", motionWORDBackward);
    ADDMOTION("e", motionToEndOfWord);
    ADDMOTION("E", motionToEndOfWORD);
    ADDMOTION("ge", motionToEndOfPrevWord);
    ADDMOTION("gE", motionToEndOfPrevWORD);
    ADDMOTION("|", motionToScreenColumn);
    ADDMOTION("%", motionToMatchingItem, NotLineWise);
    // The backslashes are doubled for C++, so the expression sees \. and \[ and \] as plain
    // characters inside the class. The ^ is literal because it is not the first character there.
    // The quote form below accepts fewer marks: it has no full stop and no square brackets.
    ADDMOTION("`[a-zA-Z^><\\.\\[\\]]", motionToMark, PatternIsRegExp);
    ADDMOTION("'[a-zA-Z^><]", motionToMarkLine, PatternIsRegExp);
    ADDMOTION("[[", motionToPreviousBraceBlockStart, NotLineWise);
    ADDMOTION("]]", motionToNextBraceBlockStart, NotLineWise);
    ADDMOTION("[]", motionToPreviousBraceBlockEnd, NotLineWise);
    ADDMOTION("][", motionToNextBraceBlockEnd, NotLineWise);
    ADDMOTION("*", motionToNextOccurrence);
    ADDMOTION("#", motionToPrevOccurrence);
    ADDMOTION("H", motionToFirstLineOfWindow);
    ADDMOTION("M", motionToMiddleLineOfWindow);
    ADDMOTION("L", motionToLastLineOfWindow);
    ADDMOTION("gj", motionToNextVisualLine);
    ADDMOTION("gk", motionToPrevVisualLine);
    ADDMOTION("(", motionToPreviousSentence);
    ADDMOTION(")", motionToNextSentence);
    ADDMOTION("{", motionToBeforeParagraph);
    ADDMOTION("}", motionToAfterParagraph);
    // Text objects are entered as motions, which lets an operator that awaits a motion take them
    // as its range, as in "diw" or "ca(".
    ADDMOTION("iw", textObjectInnerWord);
    ADDMOTION("aw", textObjectAWord, NotLineWise);
    ADDMOTION("iW", textObjectInnerWORD);
    ADDMOTION("aW", textObjectAWORD, NotLineWise);
    ADDMOTION("is", textObjectInnerSentence, NotLineWise);
    ADDMOTION("as", textObjectASentence, NotLineWise);
    ADDMOTION("ip", textObjectInnerParagraph, NotLineWise);
    ADDMOTION("ap", textObjectAParagraph, NotLineWise);
    ADDMOTION("i\"", textObjectInnerQuoteDouble, NotLineWise);
    ADDMOTION("a\"", textObjectAQuoteDouble, NotLineWise);
    ADDMOTION("i'", textObjectInnerQuoteSingle, NotLineWise);
    ADDMOTION("a'", textObjectAQuoteSingle, NotLineWise);
    ADDMOTION("i`", textObjectInnerBackQuote, NotLineWise);
    ADDMOTION("a`", textObjectABackQuote, NotLineWise);
    // The class gives one object several names: "i(", "i)" and "ib" all reach the same handler.
    // The curly bracket entries do the same with a capital B.
    ADDMOTION("i[()b]", textObjectInnerParen, PatternIsRegExp | NotLineWise);
    ADDMOTION("a[()b]", textObjectAParen, PatternIsRegExp | NotLineWise);
    ADDMOTION("i[{}B]", textObjectInnerCurlyBracket, PatternIsRegExp | NotLineWise);
    ADDMOTION("a[{}B]", textObjectACurlyBracket, PatternIsRegExp | NotLineWise);
    ADDMOTION("i[><]", textObjectInnerInequalitySign, PatternIsRegExp | NotLineWise);
    ADDMOTION("a[><]", textObjectAInequalitySign, PatternIsRegExp | NotLineWise);
    // Both square brackets are escaped inside the class, since a bare ] would end it early.
    ADDMOTION("i[\\[\\]]", textObjectInnerBracket, PatternIsRegExp | NotLineWise);
    ADDMOTION("a[\\[\\]]", textObjectABracket, PatternIsRegExp | NotLineWise);
    ADDMOTION("i,", textObjectInnerComma, NotLineWise);
    ADDMOTION("a,", textObjectAComma, NotLineWise);
    ADDMOTION("/<enter>", motionToIncrementalSearchMatch, NotLineWise);
    ADDMOTION("?<enter>", motionToIncrementalSearchMatch, NotLineWise);
}

#undef ADDCMD
#undef ADDMOTION

// The text goes in after the character under the cursor. On "abc" with the cursor at column 2 the
// new column is 3, the line's length, which is the furthest it may go. An empty line has no
// character to step over and keeps column 0.
bool ZazodViNormalMode::commandEnterInsertModeAppend()
{
    Penna::Cursor c = m_view->cursorPosition();
    const int length = m_view->doc()->lineLength(c.line());
    // charColumnAfter steps over a whole character, so the cursor does not land between the halves
    // of a surrogate pair as a plain column + 1 could.
    c.setColumn(length == 0 ? 0 : qMin(charColumnAfter(getLine(c.line()), c.column()), length));
    updateCursor(c);
    m_stickyColumn = -1;
    // The count goes to insert mode, not to a loop here, because the text to repeat has not been
    // typed yet.
    m_viInputModeManager->getViInsertMode()->setInsertRepeatCount(effectiveCount());
    return startInsertMode();
}

// The line length is the column just past the last character, so typing continues the line; on an
// empty line it is 0.
bool ZazodViNormalMode::commandEnterInsertModeAppendEOL()
{
    const Penna::Cursor c = m_view->cursorPosition();
    updateCursor(Penna::Cursor(c.line(), m_view->doc()->lineLength(c.line())));
    m_stickyColumn = -1;
    m_viInputModeManager->getViInsertMode()->setInsertRepeatCount(effectiveCount());
    return startInsertMode();
}

bool ZazodViNormalMode::commandEnterInsertMode()
{
    m_stickyColumn = -1;
    m_viInputModeManager->getViInsertMode()->setInsertRepeatCount(effectiveCount());
    return startInsertMode();
}

bool ZazodViNormalMode::commandEnterInsertModeBeforeFirstNonBlankInLine()
{
    const Penna::Cursor c = m_view->cursorPosition();
    updateCursor(Penna::Cursor(c.line(), getFirstNonBlank(c.line())));
    m_stickyColumn = -1;
    m_viInputModeManager->getViInsertMode()->setInsertRepeatCount(effectiveCount());
    return startInsertMode();
}

// The cursor returns to the position held by the ^ mark. When that mark is not valid the cursor
// stays where it is, and the command then acts like "i".
bool ZazodViNormalMode::commandEnterInsertModeLast()
{
    const Penna::Cursor c = m_viInputModeManager->getMarkPosition(QLatin1Char('^'));
    if (c.isValid())
        updateCursor(c);
    m_stickyColumn = -1;
    m_viInputModeManager->getViInsertMode()->setInsertRepeatCount(effectiveCount());
    return startInsertMode();
}

// The key is a toggle: pressed in its own mode it resets and leaves without starting anything.
// From another visual mode it changes the shape of the selection, and from normal mode it starts a
// new one.
bool ZazodViNormalMode::commandEnterVisualMode()
{
    if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::VisualMode) {
        reset();
        return true;
    }
    // This must be read before the mode starts. Afterwards isAnyVisualMode() would be true on the
    // way in from normal mode as well, and a fresh selection would look like a switch.
    const bool switching = m_viInputModeManager->isAnyVisualMode();
    startVisualMode();
    reselectAfterSwitch(switching);
    return true;
}

// The steps match those of commandEnterVisualMode, with the line mode in both the toggle test and
// the start call; the two must name the same mode, or a second press would not leave it.
bool ZazodViNormalMode::commandEnterVisualLineMode()
{
    if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::VisualLineMode) {
        reset();
        return true;
    }
    const bool switching = m_viInputModeManager->isAnyVisualMode();
    startVisualLineMode();
    reselectAfterSwitch(switching);
    return true;
}

bool ZazodViNormalMode::commandEnterVisualBlockMode()
{
    if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::VisualBlockMode) {
        reset();
        return true;
    }
    const bool switching = m_viInputModeManager->isAnyVisualMode();
    startVisualBlockMode();
    reselectAfterSwitch(switching);
    return true;
}

// Unlike the insert commands, this one hands no repeat count on and leaves m_stickyColumn alone.
bool ZazodViNormalMode::commandEnterReplaceMode()
{
    return startReplaceMode();
}

bool ZazodViNormalMode::commandAddToNumber()
{
    addToNumberUnderCursor(effectiveCount());
    return true;
}

// Subtraction is addition of the negated count: with a count of 5 the helper receives -5.
bool ZazodViNormalMode::commandSubtractFromNumber()
{
    addToNumberUnderCursor(-effectiveCount());
    return true;
}

// The five view handlers differ only in the direction they pass, and each reports success whatever
// switchView finds there.
bool ZazodViNormalMode::commandSwitchToLeftView()
{
    switchView(Left);
    return true;
}

bool ZazodViNormalMode::commandSwitchToDownView()
{
    switchView(Down);
    return true;
}

bool ZazodViNormalMode::commandSwitchToUpView()
{
    switchView(Up);
    return true;
}

bool ZazodViNormalMode::commandSwitchToRightView()
{
    switchView(Right);
    return true;
}

bool ZazodViNormalMode::commandSwitchToNextView()
{
    switchView(Next);
    return true;
}

// Nothing happens unless a visual mode was already active before the key, a keypress is being
// handled, and a visual mode is active now.
void ZazodViNormalMode::reselectAfterSwitch(bool switching)
{
    // A key that changes the shape of the selection shows the new shape at
    // once; a selection made by other means is left as it is.
    if (switching && m_viInputModeManager->isHandlingKeypress() && m_viInputModeManager->isAnyVisualMode()) {
        ZazodViVisualMode *visual = m_viInputModeManager->getViVisualMode();
        // The target is the cursor's present position, so the selection is brought up to date
        // without the cursor moving.
        visual->goToPos(m_view->cursorPosition());
    }
}
