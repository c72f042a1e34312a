/*
 * Parses vi keys one at a time and runs what they spell: a command, a lone motion, or an operator
 * joined to a motion. handleKeypress() collects digits, a register prefix and the remaining keys,
 * matches them against the command and motion tables, and hands a full match to executeCommand(),
 * runMotion() or runMotionWithOperator(). The parser state lives in members that stay set while
 * the match runs, so it is reset only afterwards. Separately, document signals keep the change
 * marks up to date, and the undo signals switch how those marks are placed.
 */
#include "orvikvinormalmode.h"

#include "orvikcommandlinebar.h"
#include "orvikdocument.h"
#include "orvikkeyparser.h"
#include "orvikrenderer.h"
#include "orviktextfolding.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikviinputmodemanager.h"
#include "orvikvikeymapper.h"
#include "orvikvimotion.h"
#include "orvikvivisualmode.h"

#include <penna/movingrange.h>

#include <QKeyEvent>

namespace
{
// Counts beyond this stay at it: a typed count never overflows.
constexpr int MaximumCount = 99999999;

// Takes 64 bits because two counts at the limit multiply to about 10^16, which overflows a 32-bit
// int but fits a qint64.
int saturatedCount(qint64 value)
{
    return value > MaximumCount ? MaximumCount : int(value);
}

// Control must be the sole modifier, so Control+Shift+C does not abort.
bool isAbortKey(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Escape
           || (e->modifiers() == Qt::ControlModifier && (e->key() == Qt::Key_BracketLeft || e->key() == Qt::Key_C));
}
}

ZazodViNormalMode::ZazodViNormalMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view,
                                     ZazodViewInternal *viewInternal)
    : ZazodViModeBase(viInputModeManager, view, viewInternal)
{
    m_stickyColumn = -1;
    m_lastMotionWasVisualLineUpOrDown = false;
    m_currentMotionWasVisualLineUpOrDown = false;

    m_matchingItems[QStringLiteral("/*")] = QStringLiteral("*/");
    m_matchingItems[QStringLiteral("*/")] = QStringLiteral("-/*");
    // Has to follow the entries above, since the expression covers the items of that table.
    m_matchItemRegex = generateMatchingItemRegex();
    m_defaultRegister = QLatin1Char('"');
    m_scrollCountLimit = 1000;

    initializeCommands();

    m_pendingResetIsDueToExit = false;
    m_lastMotionWasLinewiseInnerBlock = false;
    m_motionCanChangeWholeVisualModeSelection = false;
    m_isRepeatedTFcommand = false;
    resetParser();
    m_isUndo = false;

    ZazodDocument *doc = m_view->doc();
    connect(doc->undoManager(), &ZazodUndoManager::undoStart, this, &ZazodViNormalMode::undoBeginning);
    connect(doc->undoManager(), &ZazodUndoManager::undoEnd, this, &ZazodViNormalMode::undoEnded);
    connect(doc, &ZazodDocument::aboutToInvalidateMovingInterfaceContent, this, &ZazodViNormalMode::clearYankHighlight);
    connect(doc, &ZazodDocument::aboutToDeleteMovingInterfaceContent, this,
            &ZazodViNormalMode::aboutToDeleteMovingInterfaceContent);
    connect(m_view, &ZazodView::configChanged, this, &ZazodViNormalMode::updateYankHighlightAttrib);
    // configChanged reports only later changes, so the attribute gets its first value here.
    updateYankHighlightAttrib();
}

ZazodViNormalMode::~ZazodViNormalMode()
{
    clearCommands();
    // Frees this object's own set. highlightedYankForDocument() would go through the controller
    // and could reach the set of another handler.
    qDeleteAll(m_highlightedYanks);
}

// The tables own their records. Pending matches are stored as indices into these tables, so none
// may be used after this call.
void ZazodViNormalMode::clearCommands()
{
    for (ZazodViCommand *cmd : m_commands)
        delete cmd;
    for (ZazodViMotion *motion : m_motions)
        delete motion;
    m_commands.clear();
    m_motions.clear();
}

bool ZazodViNormalMode::handleKeypress(const QKeyEvent *e)
{
    const int keyCode = e->key();
    // A modifier pressed alone leaves the pending keys and the yank highlight untouched; the key
    // it modifies arrives as its own event.
    if (keyCode == Qt::Key_Shift || keyCode == Qt::Key_Control || keyCode == Qt::Key_Meta || keyCode == Qt::Key_Alt)
        return false;

    // A yank highlight lasts until the next key.
    m_viInputModeManager->getViNormalMode()->clearYankHighlight();

    if (isAbortKey(e)) {
        m_view->setCaretStyle(ZazodRenderer::BlockCaret, true);
        m_pendingResetIsDueToExit = true;
        // Without this, the next command or motion would still end by going back to insert mode.
        m_viInputModeManager->setTemporaryNormalMode(false);
        reset();
        return true;
    }

    const QChar key = ZazodViKeyParser::self()->KeyEventToQChar(*e);
    const QChar lastChar = m_keys.isEmpty() ? QChar() : m_keys.at(m_keys.size() - 1);
    // Taken before the new key is appended, so it tells whether this key is the awaited character:
    // in "f/" the slash is searched for on the line and opens no search.
    const bool waitingForRegisterOrCharToSearch = this->waitingForRegisterOrCharToSearch();

    if (key == QLatin1Char('r') && !waitingForRegisterOrCharToSearch)
        m_view->setCaretStyle(ZazodRenderer::UnderlineCaret, true);

    // Holds every key of the command, digits and register prefix included, while m_keys gets only
    // what is matched against the tables.
    m_keysVerbatim.append(ZazodViKeyParser::self()->decodeKeySequence(QString(key)));

    // Count digits; "0" alone is the motion, and after the register key or
    // a key that waits for a character a digit is that character.
    if (keyCode >= Qt::Key_0 && keyCode <= Qt::Key_9 && lastChar != QLatin1Char('"')
        && !(keyCode == Qt::Key_0 && m_countTemp == 0) && !waitingForRegisterOrCharToSearch
        && e->modifiers() == Qt::NoModifier) {
        // For "10j" the 1 makes 1 and the 0 makes 1 * 10 + 0 = 10, because a 0 counts as a digit
        // once a count has begun.
        m_countTemp = saturatedCount(qint64(m_countTemp) * 10 + (keyCode - Qt::Key_0));
        return true;
    }
    // The first key that is not a digit closes the number. In "2d3w" the 2 is taken in at "d" and
    // the 3 at "w", so the motion runs with 6.
    if (m_countTemp != 0) {
        // Counts before and after an operator multiply.
        m_count = saturatedCount(qint64(m_countTemp) * effectiveCount());
        m_countTemp = 0;
        m_iscounted = true;
    }

    m_keys.append(key);

    if (m_viInputModeManager->isRecordingMacro() && key == QLatin1Char('q')) {
        m_viInputModeManager->finishRecordingMacro();
        resetParser();
        return true;
    }

    if ((key == QLatin1Char('/') || key == QLatin1Char('?')) && !waitingForRegisterOrCharToSearch) {
        // The "/" or "?" stays pending: the search's end completes it.
        m_positionWhenIncrementalSearchBegan = m_view->cursorPosition();
        if (key == QLatin1Char('/'))
            commandSearchForward();
        else
            commandSearchBackward();
        return true;
    }

    // "cw" on a word changes to its end, like "ce"; on its last character
    // only that character.
    if ((m_keys == QLatin1String("cw") || m_keys == QLatin1String("cW")) && !getCharUnderCursor().isSpace()) {
        // The search starts one column back so that the cursor's own character can be the end. In
        // "foo bar" with the cursor at column 2 the end found is 2, giving "cl"; at column 0 it is
        // also 2, giving "ce".
        const Penna::Cursor c = m_view->cursorPosition();
        const Penna::Cursor end = m_keys == QLatin1String("cw") ? findWordEnd(c.line(), c.column() - 1, true)
                                                                : findWORDEnd(c.line(), c.column() - 1, true);
        if (end == c)
            m_keys = QStringLiteral("cl");
        else
            m_keys = m_keys == QLatin1String("cw") ? QStringLiteral("ce") : QStringLiteral("cE");
    }

    // The append above guarantees at least one key here.
    if (m_keys.at(0) == QLatin1Char('"')) {
        if (m_keys.size() < 2)
            return true;
        const QChar r = m_keys.at(1).toLower();
        if ((r >= QLatin1Char('0') && r <= QLatin1Char('9')) || (r >= QLatin1Char('a') && r <= QLatin1Char('z'))
            || QStringLiteral("_+*#^").contains(r)) {
            // Only the keys are cleared, so the register and an earlier count survive: "2"ayy"
            // goes on as "yy" with count 2 and register a. An upper-case name selects the same
            // register as its lower-case form.
            m_register = r;
            m_keys.clear();
            return true;
        }
        // An unknown register name drops the whole pending command, including its count.
        resetParser();
        return true;
    }

    // Later keys only narrow the commands that matched the first one. An operator drops out on the
    // key after its pattern: at "dw" the pattern "d" no longer matches, so its index is kept for
    // the motion "w".
    if (!m_matchingCommands.empty()) {
        // Of several operators that stop matching, the first in the table wins.
        for (int i = int(m_matchingCommands.size()) - 1; i >= 0; --i) {
            // Going backwards keeps the positions still to be visited valid after an erase, and
            // lets the lowest index be the last one assigned.
            const int index = m_matchingCommands.at(i);
            if (!m_commands.at(index)->matches(m_keys)) {
                if (m_commands.at(index)->needsMotion())
                    m_motionOperatorIndex = index;
                m_matchingCommands.erase(m_matchingCommands.begin() + i);
            }
        }
        for (const int index : m_matchingCommands) {
            if (m_commands.at(index)->needsMotion()) {
                // A longer operator such as "gu" gets its motion start here, at key 2, once its
                // last key has come.
                m_awaitingMotionOrTextObject.push_back(m_keys.size());
                break;
            }
        }
    } else {
        for (int i = 0; i < int(m_commands.size()); ++i) {
            if (!m_commands.at(i)->matches(m_keys))
                continue;
            m_matchingCommands.push_back(i);
            // A one-key operator is complete at once, so its motion starts at key 1. Longer ones
            // are only begun and must not claim the next key as a motion yet.
            if (m_commands.at(i)->needsMotion() && m_commands.at(i)->pattern().length() == m_keys.size())
                m_awaitingMotionOrTextObject.push_back(m_keys.size());
        }
    }

    // Zero means no operator is waiting and the keys are tried as a lone motion. After "d" it is
    // 1, equal to the key count, so motions are tried only from the next key on.
    const int checkFrom = m_awaitingMotionOrTextObject.isEmpty() ? 0 : m_awaitingMotionOrTextObject.last();
    if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::NormalMode
        && !m_awaitingMotionOrTextObject.isEmpty())
        m_view->setCaretStyle(ZazodRenderer::HalfBlockCaret, true);

    if (checkFrom < m_keys.size() && !m_motions.empty()) {
        const QString motionKeys = m_keys.mid(checkFrom);
        for (int i = 0; i < int(m_motions.size()); ++i) {
            const ZazodViMotion *motion = m_motions.at(i);
            if (!motion->matches(motionKeys))
                continue;
            // Cleared before the motion runs, so that a value left by an earlier motion does not
            // turn this one linewise in getOperationMode().
            m_lastMotionWasLinewiseInnerBlock = false;
            m_matchingMotions.push_back(i);
            // Motions are tried before commands, and the first exact match in the table ends the
            // parse. In "dd" the second "d" is no motion, so the command check below gets it.
            if (motion->matchesExact(motionKeys))
                return checkFrom != 0 ? runMotionWithOperator(motion) : runMotion(motion);
        }
    }

    // Asked again now that the key is appended: after a lone "f" or "r" the next key is a literal
    // character, and a mapping would replace it.
    if (this->waitingForRegisterOrCharToSearch())
        m_viInputModeManager->keyMapper().setDoNotMapNextKeypress();

    // While several commands still match, the keys may be a prefix of a longer one, so nothing
    // runs yet.
    if (m_matchingCommands.size() == 1) {
        const ZazodViCommand *cmd = m_commands.at(m_matchingCommands.front());
        if (cmd->matchesExact(m_keys) && !cmd->needsMotion()) {
            if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::NormalMode)
                m_view->setCaretStyle(ZazodRenderer::BlockCaret, true);
            executeCommand(cmd);
            if (cmd->shouldReset()) {
                reset();
                m_view->setBlockSelection(false);
            }
            // Comes after the command, which may still need the typed keys, count and register.
            resetParser();
            return true;
        }
    }

    // After "di" no command matches any more, and only the text objects starting with "i" keep the
    // pending keys alive.
    if (m_matchingCommands.empty() && m_matchingMotions.empty()) {
        resetParser();
        return false;
    }

    // The keys begin something longer.
    m_matchingMotions.clear();
    return false;
}

bool ZazodViNormalMode::runMotionWithOperator(const ZazodViMotion *motion)
{
    m_currentMotionWasVisualLineUpOrDown = false;
    m_commandRange = motion->execute();
    m_linewiseCommand = motion->isLineWise();
    // A motion that gives only its end starts at the cursor; a range that brings its own start
    // keeps it.
    if (m_commandRange.startLine == -1) {
        const Penna::Cursor c = m_view->cursorPosition();
        m_commandRange.startLine = c.line();
        m_commandRange.startColumn = c.column();
    }

    // "dw" on a line's last word does not reach into the next line.
    const QString pattern = motion->pattern();
    if ((pattern == QLatin1String("w") || pattern == QLatin1String("W"))
        && m_commandRange.endLine != m_commandRange.startLine
        && m_commandRange.endColumn == getFirstNonBlank(m_commandRange.endLine)) {
        m_commandRange.endLine--;
        m_commandRange.endColumn = m_view->doc()->lineLength(m_commandRange.endLine);
    }

    // A motion that ends past the document or before a line's start has no
    // target: the operator leaves the text alone.
    const bool hasTarget = m_commandRange.endLine >= 0 && m_commandRange.endLine < m_view->doc()->lines()
                           && (m_commandRange.endColumn >= 0 || m_commandRange.endLine != m_commandRange.startLine);

    // Set before the command runs, because getOperationMode() uses it together with
    // m_linewiseCommand to choose between characters and whole lines.
    m_commandWithMotion = true;
    const bool runs = m_commandRange.valid && hasTarget;
    if (runs) {
        executeCommand(m_commands.at(m_motionOperatorIndex));
        if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::NormalMode)
            m_view->setCaretStyle(ZazodRenderer::BlockCaret, true);
    }
    m_commandWithMotion = false;
    reset();
    if (!runs)
        m_viInputModeManager->commandFailed();
    // The keys count as handled even when the operator did not run.
    return true;
}

bool ZazodViNormalMode::runMotion(const ZazodViMotion *motion)
{
    m_currentMotionWasVisualLineUpOrDown = false;
    const Penna::Cursor cursorBefore = m_view->cursorPosition();
    ZazodViRange r = motion->execute();
    m_motionCanChangeWholeVisualModeSelection = motion->canMoveSelectionStart();

    ZazodDocument *doc = m_view->doc();
    // Lines hidden in folds count as one.
    const int cursorLine = m_view->cursorPosition().line();
    if (r.endLine >= 0) {
        const Zazod::TextFolding &folding = m_view->textFolding();
        const int visible = qMax(0, folding.lineToVisibleLine(cursorLine) + (r.endLine - cursorLine));
        r.endLine = folding.visibleLineToLine(visible);
    }
    // A lone motion past the end stops at the last line, while the same range given to an operator
    // is refused.
    if (r.endLine >= doc->lines())
        r.endLine = doc->lines() - 1;

    // A range without a usable end is a failure for any motion; otherwise only a step that left
    // the cursor in place is.
    bool failed = true;
    if (r.valid && r.endLine >= 0 && r.endColumn >= 0) {
        // The cursor stays on a character, or at column 0 of an empty line.
        const int length = doc->lineLength(r.endLine);
        // On a line of 5 characters column 5 becomes 4; on an empty line the result is 0.
        if (r.endColumn >= length)
            r.endColumn = qMax(0, length - 1);
        // Typing resumes after the line's last character when "$" is the one
        // command given from insert mode, as it would at the line's end.
        if (m_viInputModeManager->getTemporaryNormalMode() && motion->pattern() == QLatin1String("$"))
            r.endColumn = length;
        goToPos(r);
        // Outside the visual modes a lone motion is no part of a change, so its logged keys are
        // dropped.
        if (!m_viInputModeManager->isAnyVisualMode())
            m_viInputModeManager->clearCurrentChangeLog();
        failed = motion->stepsFromCursor() && m_view->cursorPosition() == cursorBefore;
    }

    resetParser();
    if (m_viInputModeManager->getTemporaryNormalMode()) {
        startInsertMode();
        m_viewInternal->repaint();
    }
    // Passed on only now: while the motion ran, the member still described the motion before it.
    m_lastMotionWasVisualLineUpOrDown = m_currentMotionWasVisualLineUpOrDown;
    if (failed)
        m_viInputModeManager->commandFailed();
    return true;
}

// The command range is left alone, so a command that does not ask for a reset keeps it for later
// use; reset() clears its start too.
void ZazodViNormalMode::resetParser()
{
    m_keys.clear();
    m_keysVerbatim.clear();
    m_count = 0;
    m_oneTimeCountOverride = -1;
    m_iscounted = false;
    m_countTemp = 0;
    m_register = QChar();
    m_matchingCommands.clear();
    m_matchingMotions.clear();
    m_awaitingMotionOrTextObject.clear();
    m_motionOperatorIndex = 0;
    // The default for commands without a motion, which getOperationMode() then treats as linewise
    // when their range spans lines.
    m_linewiseCommand = true;
    m_commandWithMotion = false;
    m_commandShouldKeepSelection = false;
    m_deleteCommand = false;
    // An invalid cursor equals no insertion's start, so the next inserted text begins a new change
    // and moves the "[" mark.
    m_currentChangeEndMarker = Penna::Cursor::invalid();
}

void ZazodViNormalMode::reset()
{
    resetParser();
    m_commandRange.startLine = -1;
    m_commandRange.startColumn = -1;
}

void ZazodViNormalMode::goToPos(const ZazodViRange &r)
{
    // The jump has to be recorded before the cursor leaves its old place.
    if (r.jump)
        addJump(m_view->cursorPosition());
    Penna::Cursor c(r.endLine, r.endColumn);
    if (c.line() >= m_view->doc()->lines())
        c.setLine(m_view->doc()->lines() - 1);
    updateCursor(c);
}

bool ZazodViNormalMode::waitingForRegisterOrCharToSearch() const
{
    // The length test matters: the "q" that ends "gq" belongs to an operator and waits for no
    // register name.
    return m_keys.size() == 1 && QStringLiteral("ftFTrq@").contains(m_keys.at(0));
}

bool ZazodViNormalMode::commandSearchForward()
{
    if (ZazodViewConfig::global()->viInputModeEmulateCommandBar()) {
        m_view->showViModeEmulatedCommandBar();
        m_view->viModeEmulatedCommandBar()->init(ZazodViEmulatedCommandBar::SearchForward);
    } else {
        m_view->find();
    }
    m_viInputModeManager->setLastSearchBackwards(false);
    return true;
}

bool ZazodViNormalMode::commandSearchBackward()
{
    if (ZazodViewConfig::global()->viInputModeEmulateCommandBar()) {
        // The emulated bar notes the direction itself when it closes.
        m_view->showViModeEmulatedCommandBar();
        m_view->viModeEmulatedCommandBar()->init(ZazodViEmulatedCommandBar::SearchBackward);
    } else {
        m_view->find();
        m_viInputModeManager->setLastSearchBackwards(true);
    }
    return true;
}

bool ZazodViNormalMode::commandSwitchToCmdLine()
{
    QString initialText;
    if (m_viInputModeManager->isAnyVisualMode()) {
        // The selection is the range of the command.
        m_viInputModeManager->getViVisualMode()->saveRangeMarks();
        initialText = QStringLiteral("'<,'>");
    } else if (m_iscounted && effectiveCount() != 1) {
        // "3:" offers ".,.+2", the cursor's line and the two below it.
        initialText = QStringLiteral(".,.+") + QString::number(effectiveCount() - 1);
    }

    if (ZazodViewConfig::global()->viInputModeEmulateCommandBar()) {
        m_view->showViModeEmulatedCommandBar();
        m_view->viModeEmulatedCommandBar()->init(ZazodViEmulatedCommandBar::Command, initialText);
    } else {
        m_view->switchToCmdLine();
        m_view->cmdLineBar()->setText(initialText, false);
    }
    m_commandShouldKeepSelection = true;
    return true;
}

void ZazodViNormalMode::executeCommand(const ZazodViCommand *cmd)
{
    // Read before the command runs, as the command may itself switch modes.
    const ZazodViInputModeManager::ViMode originalViMode = m_viInputModeManager->getCurrentViMode();

    cmd->execute();

    // A command given from insert mode for one command goes back there.
    if (m_viInputModeManager->getTemporaryNormalMode()) {
        startInsertMode();
        m_viewInternal->repaint();
    }

    const ZazodViInputModeManager::ViMode mode = m_viInputModeManager->getCurrentViMode();
    // In insert mode the change is still being typed, so neither storing it nor clearing its log
    // may happen yet.
    if (mode != ZazodViInputModeManager::InsertMode) {
        // Storing during a replay would replace the very change being repeated.
        if (cmd->isChange() && !m_viInputModeManager->isReplayingLastChange())
            m_viInputModeManager->storeLastChangeCommand();
        // Going from normal to a visual mode keeps the log, because those keys begin the selection
        // that a later change works on.
        if (!(originalViMode == ZazodViInputModeManager::NormalMode && m_viInputModeManager->isAnyVisualMode()))
            m_viInputModeManager->clearCurrentChangeLog();
    }

    // The cursor stays on a character.
    if (m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::NormalMode) {
        Penna::Cursor c = m_view->cursorPosition();
        const int length = m_view->doc()->lineLength(c.line());
        // After the last character of a 5-character line is deleted, a cursor at column 4 moves to
        // 3.
        if (c.column() >= length)
            c.setColumn(length > 0 ? length - 1 : 0);
        updateCursor(c);
    }
}

// Later tests override earlier ones. A range over several lines is linewise in normal mode, but a
// motion not marked linewise, such as "w", makes it characterwise again, and an inner block found
// linewise has the last word.
OperationMode ZazodViNormalMode::getOperationMode() const
{
    OperationMode m = CharWise;
    const ZazodViInputModeManager::ViMode mode = m_viInputModeManager->getCurrentViMode();
    if (mode == ZazodViInputModeManager::VisualBlockMode)
        m = Block;
    else if (mode == ZazodViInputModeManager::VisualLineMode)
        m = LineWise;
    else if (m_commandRange.startLine != m_commandRange.endLine && mode != ZazodViInputModeManager::VisualMode)
        m = LineWise;

    if (m_commandWithMotion && !m_linewiseCommand)
        m = CharWise;
    if (m_lastMotionWasLinewiseInnerBlock)
        m = LineWise;
    return m;
}

int ZazodViNormalMode::getFirstNonBlank(int line) const
{
    if (line < 0)
        line = m_view->cursorPosition().line();
    const Zazod::TextLine textLine = m_view->doc()->plainZazodTextLine(line);
    const int c = textLine->firstChar();
    // A line without a non-blank character gives a negative index from firstChar().
    return c < 0 ? 0 : c;
}

ZazodViRange ZazodViNormalMode::invalidRange()
{
    ZazodViRange r;
    r.valid = false;
    return r;
}

// ------------------------------------------------------- change marks

void ZazodViNormalMode::beginMonitoringDocumentChanges()
{
    // Call this once per handler: Qt would deliver each signal twice after a second connect.
    ZazodDocument *doc = m_view->doc();
    connect(doc, &ZazodDocument::textInserted, this, &ZazodViNormalMode::textInserted);
    // textRemoved is overloaded, so the variant with document and range has to be picked
    // explicitly.
    connect(doc, QOverload<Penna::Document *, const Penna::Range &>::of(&ZazodDocument::textRemoved), this,
            &ZazodViNormalMode::textRemoved);
}

void ZazodViNormalMode::setChangeMark(QChar mark, const Penna::Cursor &position, bool moveOnInsert)
{
    m_viInputModeManager->addMark(m_view->doc(), mark, position, moveOnInsert, true);
}

Penna::Cursor ZazodViNormalMode::markPosition(QChar mark) const
{
    return m_viInputModeManager->getMarkPosition(mark);
}

void ZazodViNormalMode::textInserted(Penna::Document *, Penna::Range range)
{
    const bool insertMode = m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::InsertMode;
    // Typing "a" at (2,0) sets "[" there and the end marker to (2,1). A "b" inserted at (2,1)
    // continues that change, so "[" stays and only "]" and "." move.
    const bool continuesLastChange = range.start() == m_currentChangeEndMarker;

    if (!continuesLastChange) {
        Penna::Cursor markerPosition = range.start();
        if (!insertMode && m_view->doc()->text(range, false).startsWith(QLatin1Char('\n')))
            markerPosition = Penna::Cursor(range.start().line() + 1, 0);
        setChangeMark(QLatin1Char('['), markerPosition, false);
    }
    setChangeMark(QLatin1Char('.'), range.start());
    Penna::Cursor end = range.end();
    // The range's end lies behind the last character. Outside insert mode "]" marks the character
    // itself, so an end at column 5 gives 4; while typing it stays at 5.
    if (!insertMode)
        end.setColumn(end.column() - 1);
    setChangeMark(QLatin1Char(']'), end);
    m_currentChangeEndMarker = range.end();

    if (m_isUndo) {
        // After an undo the marks stand at the starts of the lines.
        setChangeMark(QLatin1Char('['), Penna::Cursor(markPosition(QLatin1Char('[')).line(), 0));
        // Restored text that spans lines puts "]" and "." one line further down; within one line
        // only their columns change to 0.
        const int below = range.start().line() == range.end().line() ? 0 : 1;
        setChangeMark(QLatin1Char(']'), Penna::Cursor(markPosition(QLatin1Char(']')).line() + below, 0));
        setChangeMark(QLatin1Char('.'), Penna::Cursor(markPosition(QLatin1Char('.')).line() + below, 0));
    }
}

void ZazodViNormalMode::textRemoved(Penna::Document *, Penna::Range range)
{
    const bool insertMode = m_viInputModeManager->getCurrentViMode() == ZazodViInputModeManager::InsertMode;
    setChangeMark(QLatin1Char('.'), range.start());
    if (insertMode)
        m_currentChangeEndMarker = range.start();
    else
        setChangeMark(QLatin1Char('['), range.start());
    // The removed text has no extent left, so its end mark falls on its start.
    setChangeMark(QLatin1Char(']'), range.start());

    // Here all three marks move to a line's start, one line lower when the removed text spanned
    // lines.
    if (m_isUndo) {
        const int below = range.start().line() == range.end().line() ? 0 : 1;
        for (const QChar mark : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('.')})
            setChangeMark(mark, Penna::Cursor(markPosition(mark).line() + below, 0));
    }
}

void ZazodViNormalMode::undoBeginning()
{
    // Text changes reported until undoEnded() are those of the undo itself.
    m_isUndo = true;
}

void ZazodViNormalMode::undoEnded()
{
    m_isUndo = false;
}

QSet<Penna::MovingRange *> &ZazodViNormalMode::highlightedYankForDocument()
{
    // Asks the controller for the normal-mode handler, so another handler of this type shares that
    // set and does not use its own member.
    return m_viInputModeManager->getViNormalMode()->m_highlightedYanks;
}

void ZazodViNormalMode::clearYankHighlight()
{
    QSet<Penna::MovingRange *> &pHighlightedYanks = highlightedYankForDocument();
    qDeleteAll(pHighlightedYanks);
    pHighlightedYanks.clear();
}

void ZazodViNormalMode::aboutToDeleteMovingInterfaceContent()
{
    // The document deletes the ranges itself.
    highlightedYankForDocument().clear();
}
