/*
 * Takes the key presses of one view, logs them, offers them to a key mapper and hands the rest to
 * the active command bar or the handler of the current mode. The logs become strings of encoded
 * keys, from which a change is repeated and a macro replayed: feedKeyPresses sends them as key
 * events to the focused widget, so they can come back through handleKeypress like typed ones.
 * Flags and counters set around a replay tell the two apart and must be balanced on every way out.
 * The same object keeps the view's marks in step with the document's bookmarks, holds the jump
 * list, and saves both with the registers in the session.
 */
#include "orvikviinputmodemanager.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikkeyparser.h"
#include "orviklongoperation.h"
#include "orvikrenderer.h"
#include "orviksearchbar.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikviglobal.h"
#include "orvikviinsertmode.h"
#include "orvikvikeymapper.h"
#include "orvikvinormalmode.h"
#include "orvikvirange.h"
#include "orvikvireplacemode.h"
#include "orvikvivisualmode.h"

#include <penna/movingcursor.h>
#include <vconfiggroup.h>
#include <vlocalizedstring.h>

#include <QApplication>

// The handlers and the first key mapper exist before the document's signals are connected, because
// markChanged may report through the normal mode handler. The mapper made here stays at the bottom
// of the stack, and macro replays push theirs on top of it.
ZazodViInputModeManager::ZazodViInputModeManager(ZazodView *view, ZazodViewInternal *viewInternal)
    : m_view(view)
    , m_viewInternal(viewInternal)
{
    m_viNormalMode = new ZazodViNormalMode(this, view, viewInternal);
    m_viInsertMode = new ZazodViInsertMode(this, view, viewInternal);
    m_viVisualMode = new ZazodViVisualMode(this, view, viewInternal);
    m_viReplaceMode = new ZazodViReplaceMode(this, view, viewInternal);

    m_currentViMode = NormalMode;
    m_previousViMode = NormalMode;
    m_view->setCaretStyle(ZazodRenderer::BlockCaret, true);
    m_keyMapperStack.push_back(std::make_shared<ZazodViKeyMapper>(this, m_view->doc(), m_view));

    connect(m_view->doc(), &ZazodDocument::markChanged, this, &ZazodViInputModeManager::markChanged);
    connect(m_view->doc(), &ZazodDocument::aboutToDeleteMovingInterfaceContent, this,
            &ZazodViInputModeManager::aboutToDeleteMovingInterfaceContent);
    m_viNormalMode->beginMonitoringDocumentChanges();

    // A view that already has a selection starts in visual mode, the cursor
    // on the selection's last character.
    if (m_view->selection()) {
        changeViMode(VisualMode);
        const Penna::Cursor end = m_view->selectionRange().end();
        m_view->setCursorPosition(Penna::Cursor(end.line(), end.column() - 1));
        m_viVisualMode->updateSelection();
    }
}

ZazodViInputModeManager::~ZazodViInputModeManager()
{
    // The handlers go first: their slots must not see the marks go.
    disconnect(m_view->doc(), nullptr, this, nullptr);
    delete m_viNormalMode;
    delete m_viInsertMode;
    delete m_viVisualMode;
    delete m_viReplaceMode;
    // The mark cursors belong to this object until aboutToDeleteMovingInterfaceContent empties
    // m_marks. If that has happened, nothing is left here to delete a second time.
    qDeleteAll(m_marks);
}

// The logs outlive the event being delivered, so they need a copy of their own. Only the type,
// key, modifiers and text are carried over, which is what storing a change reads back.
QKeyEvent ZazodViInputModeManager::copyOf(const QKeyEvent &event)
{
    return QKeyEvent(event.type(), event.key(), event.modifiers(), event.text());
}

// AltGr is not in this list: handleKeypress consumes it, while the four keys here skip the mapper
// and the change log but still reach the mode handler.
bool ZazodViInputModeManager::isBareModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt;
}

// Returns true when the key is used up. The order matters: the macro log gets the key before
// mapping and the change log only what the mapper did not take. Replays match that: a macro's keys
// are mapped again, those of a repeated change are not.
bool ZazodViInputModeManager::handleKeypress(const QKeyEvent *e)
{
    // Replayed keys can enter this method while an outer key is still being handled, hence a
    // counter and not a flag. Each return below has to lower it again.
    ++m_keypressDepth;
    const bool bareModifier = isBareModifier(e->key());
    ZazodViEmulatedCommandBar *bar = m_view->viModeEmulatedCommandBar();
    const bool synthetic = bar->isSendingSyntheticSearchCompletedKeypress();

    // Only keys from outside are recorded. Keys produced by a mapping or by another macro are left
    // out, because the keys that started them are in the log already and a replay would otherwise
    // run them twice.
    if (m_isRecordingMacro && m_macrosBeingReplayedCount == 0 && !synthetic && !keyMapper().isExecutingMapping()
        && !keyMapper().isPlayingBackRejectedKeys())
        m_currentMacroKeyEventsLog.append(copyOf(*e));

    if (!m_isReplayingLastChange && !synthetic && !bareModifier) {
        if (e->key() == Qt::Key_AltGr) {
            --m_keypressDepth;
            return true;
        }
        const QChar key = ZazodViKeyParser::self()->KeyEventToQChar(*e);
        if (keyMapper().handleKeypress(key)) {
            --m_keypressDepth;
            return true;
        }
    }

    // This test repeats the one above on purpose: the append has to come after the mapper declined
    // the key, and before the dispatch, so that the handler finds the current key as the log's
    // last entry.
    if (!m_isReplayingLastChange && !synthetic && !bareModifier)
        m_currentChangeKeyEventsLog.append(copyOf(*e));

    const bool res = bar->isActive() ? bar->handleKeyPress(e) : getCurrentViModeHandler()->handleKeypress(e);
    --m_keypressDepth;
    return res;
}

// The last mapper is kept, since handleKeypress asks the current mapper on each key and needs one
// to be there.
void ZazodViInputModeManager::popKeyMapper()
{
    if (m_keyMapperStack.size() > 1)
        m_keyMapperStack.pop_back();
}

// The three visual modes share one handler, which viEnterVisualMode tells the kind of selection. A
// value outside the enum falls back to the normal mode handler.
ZazodViModeBase *ZazodViInputModeManager::getCurrentViModeHandler() const
{
    switch (m_currentViMode) {
    case InsertMode:
        return m_viInsertMode;
    case VisualMode:
    case VisualLineMode:
    case VisualBlockMode:
        return m_viVisualMode;
    case ReplaceMode:
        return m_viReplaceMode;
    case NormalMode:
    default:
        return m_viNormalMode;
    }
}

bool ZazodViInputModeManager::isAnyVisualMode() const
{
    return m_currentViMode == VisualMode || m_currentViMode == VisualLineMode || m_currentViMode == VisualBlockMode;
}

// Only the two mode fields change here; caret style, marks and the set-up of visual mode are left
// to the viEnter methods. One step is remembered, so entering the same mode twice makes previous
// and current equal.
void ZazodViInputModeManager::changeViMode(ViMode mode)
{
    m_previousViMode = m_currentViMode;
    m_currentViMode = mode;
}

// Leaving insert mode also saves the inserted text in register '^' and moves the mark '^' to where
// the insertion ended. A repeat of the last change skips this, so the register and mark of the
// typed insertion survive.
void ZazodViInputModeManager::viEnterNormalMode()
{
    // Must be worked out before changeViMode overwrites the mode. After typing up to column 5 the
    // cursor steps back to 4, while at column 0 it stays, so it does not leave the line.
    const bool moveCursorLeft = (m_currentViMode == InsertMode || m_currentViMode == ReplaceMode)
                                && m_viewInternal->getCursor().column() > 0;

    if (!m_isReplayingLastChange && m_currentViMode == InsertMode) {
        const Penna::Cursor mark = getMarkPosition(QLatin1Char('^'));
        if (mark.isValid()) {
            const Penna::Cursor cursor = m_view->cursorPosition();
            ZazodViRange r(mark.line(), mark.column(), cursor.line(), cursor.column(), ViMotion::ExclusiveMotion);
            // The cursor may have moved in front of the starting mark, so the ends are put in
            // order first. With the mark at column 3 and the cursor at 7, the register receives
            // columns 3 to 6.
            r.normalize();
            const Penna::Range range(r.startLine, r.startColumn, r.endLine, r.endColumn);
            ZazodGlobal::self()->viInputModeGlobal()->fillRegister(QLatin1Char('^'), m_view->doc()->text(range, false),
                                                                   CharWise);
        }
        addMark(m_view->doc(), QLatin1Char('^'), m_view->cursorPosition(), false, false);
    }

    changeViMode(NormalMode);
    if (moveCursorLeft)
        m_viewInternal->cursorPrevChar();
    m_view->setCaretStyle(ZazodRenderer::BlockCaret, true);
    m_viewInternal->update();
}

void ZazodViInputModeManager::viEnterInsertMode()
{
    changeViMode(InsertMode);
    // The mark is set with StayOnInsert, so text typed at it goes behind it. It therefore still
    // shows the start of the insertion when viEnterNormalMode reads it.
    addMark(m_view->doc(), QLatin1Char('^'), m_view->cursorPosition(), false, false);
    if (m_temporaryNormalMode) {
        // A repeat of the change enters insert mode again here. The code is
        // the letter's own, lower case.
        m_currentChangeKeyEventsLog.append(QKeyEvent(QEvent::KeyPress, 0x69, Qt::NoModifier, QStringLiteral("i")));
    }
    m_view->setCaretStyle(ZazodRenderer::LineCaret, true);
    m_temporaryNormalMode = false;
    m_viewInternal->update();
}

void ZazodViInputModeManager::viEnterVisualMode(ViMode mode)
{
    changeViMode(mode);
    m_view->setCaretStyle(ZazodRenderer::BlockCaret, true);
    m_viewInternal->update();
    m_viVisualMode->setVisualModeType(mode);
    m_viVisualMode->init();
}

void ZazodViInputModeManager::viEnterReplaceMode()
{
    changeViMode(ReplaceMode);
    m_view->setCaretStyle(ZazodRenderer::UnderlineCaret, true);
    m_viewInternal->update();
}

void ZazodViInputModeManager::reset()
{
    m_viVisualMode->reset();
}

// There is no default case, which lets a compiler that checks enum switches point out a mode added
// without a name. Any other value gives a null string.
QString ZazodViInputModeManager::modeToString(ViMode mode)
{
    switch (mode) {
    case NormalMode:
        return i18n("VI: NORMAL MODE");
    case InsertMode:
        return i18n("VI: INSERT MODE");
    case VisualMode:
        return i18n("VI: VISUAL");
    case VisualLineMode:
        return i18n("VI: VISUAL LINE");
    case VisualBlockMode:
        return i18n("VI: VISUAL BLOCK");
    case ReplaceMode:
        return i18n("VI: REPLACE");
    }
    return QString();
}

// Insert and replace mode have no pending command to show and give a null string.
QString ZazodViInputModeManager::getVerbatimKeys() const
{
    if (isAnyVisualMode())
        return m_viVisualMode->getVerbatimKeys();
    if (m_currentViMode == NormalMode)
        return m_viNormalMode->getVerbatimKeys();
    return QString();
}

// Turns the logged events into the string that repeatLastChange feeds. It is rebuilt from nothing
// each time, so an empty log leaves nothing to repeat.
void ZazodViInputModeManager::storeLastChangeCommand()
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    m_lastChange.clear();
    for (const QKeyEvent &e : qAsConst(m_currentChangeKeyEventsLog)) {
        const QString text = e.text();
        const Qt::KeyboardModifiers mods = e.modifiers();
        // A key is stored as its text only if that text says everything. Shift+D gives "D", where
        // the capital already holds the Shift, but Ctrl+D, an arrow key without text and Escape
        // with its control character 0x1b have to be encoded.
        const bool special = text.isEmpty() || (text.length() == 1 && text.at(0).unicode() < 0x20)
                             || (mods != Qt::NoModifier && mods != Qt::ShiftModifier);
        if (!special) {
            m_lastChange += text.at(0);
            continue;
        }
        m_lastChange += parser->encodedKey(e.key(), mods);
    }
    // The completions are kept along with the keys, because the string holds only a placeholder
    // for each of them.
    m_lastChangeCompletionsLog = m_currentChangeCompletionsLog;
}

// Both lists are emptied together: the placeholders in one are matched to the entries of the other
// by their order.
void ZazodViInputModeManager::clearCurrentChangeLog()
{
    m_currentChangeKeyEventsLog.clear();
    m_currentChangeCompletionsLog.clear();
}

// While the flag is set, handleKeypress neither maps the keys nor logs them, as they were logged
// after mapping. The index goes back to 0 so that each repeat hands out the completions from the
// first one on.
void ZazodViInputModeManager::repeatLastChange()
{
    m_isReplayingLastChange = true;
    m_nextLoggedLastChangeCompletionIndex = 0;
    feedKeyPresses(m_lastChange);
    m_isReplayingLastChange = false;
}

// Takes back what handleKeypress appended for the key being handled. It removes the last entry of
// each log, so it has to be called before another key is logged.
void ZazodViInputModeManager::doNotLogCurrentKeypress()
{
    if (!m_currentChangeKeyEventsLog.isEmpty())
        m_currentChangeKeyEventsLog.removeLast();
    if (m_isRecordingMacro && !m_currentMacroKeyEventsLog.isEmpty())
        m_currentMacroKeyEventsLog.removeLast();
}

// Sends one key event per character of the encoded string. sendEvent returns only when the key has
// been handled, so a key that starts another feed runs it inside this loop; m_feedDepth counts
// that nesting. The progress fields change although the method is const.
void ZazodViInputModeManager::feedKeyPresses(const QString &keyPresses) const
{
    if (keyPresses.isEmpty() || m_feedAborted)
        return;
    if (m_feedDepth >= MaximumFeedDepth) {
        // A mapping that leads back to itself or a macro that replays its
        // own register would feed until the stack runs out.
        m_feedAborted = true;
        for (const std::shared_ptr<ZazodViKeyMapper> &mapper : m_keyMapperStack)
            mapper->clearPendingKeys();
        getCurrentViModeHandler()->error(i18n("Mappings or macros nest too deeply: the remaining keys are dropped."));
        return;
    }
    ++m_feedDepth;
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    for (const QChar c : keyPresses) {
        // The long operation exists only during a macro replay and is asked before each key
        // whether to go on. Stopping ends the loops; the second flag records that it was a cancel,
        // so that replayMacro reports it, unlike a failed command.
        if (m_replayRun && !m_replayRun->proceed()) {
            m_replayStopped = true;
            m_replayCancelled = true;
        }
        if (m_feedAborted || m_replayStopped)
            break;
        QString decoded = parser->decodeKeySequence(QString(c));
        int key = -1;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        QString text;

        // A character that decodes to itself is sent with its own code: "d" goes out as 0x64, not
        // as Qt::Key_D, which is 0x44. Handlers have to go by the text for such keys.
        if (decoded.length() < 2) {
            key = c.unicode();
            text = c;
        } else {
            // The brackets go first and then the modifiers. "<c-a>" becomes "c-a", the loop takes
            // off "c-" and sets Control, and "a" remains, which is sent as key 0x41 with the text
            // "a".
            decoded.remove(0, 1);
            decoded.remove(decoded.indexOf(QLatin1Char('>')), 1);
            static const struct {
                const char *prefix;
                Qt::KeyboardModifier modifier;
            } prefixes[] = {{"s-", Qt::ShiftModifier},
                            {"c-", Qt::ControlModifier},
                            {"a-", Qt::AltModifier},
                            {"m-", Qt::MetaModifier}};
            bool prefixed = false;
            for (const auto &p : prefixes) {
                // The prefix is looked for anywhere, so the order in which modifiers are written
                // does not matter: in "c-s-x" the "s-" at 2 is taken out first, then the "c-" at
                // 0, leaving "x".
                const int at = decoded.indexOf(QLatin1String(p.prefix));
                if (at < 0)
                    continue;
                decoded.remove(at, 2);
                mods |= p.modifier;
                prefixed = true;
            }
            // What is left is either a key name, which vi2qt translates and which carries no text,
            // or a single character after a modifier. Qt's codes for letters are those of the
            // capitals, hence toUpper.
            if (!prefixed) {
                key = parser->vi2qt(decoded);
            } else if (decoded.length() > 1) {
                key = parser->vi2qt(decoded);
            } else if (decoded.length() == 1) {
                key = decoded.at(0).toUpper().toLatin1();
                text = decoded;
            }
        }

        // The receiver is looked up anew for each key, because the key before may have opened a
        // popup or moved the focus. An open popup comes first, then the focused widget or its
        // proxy, and the view's own widgets serve when nothing has the focus.
        QWidget *receiver = QApplication::activePopupWidget();
        if (!receiver) {
            receiver = QApplication::focusWidget();
            if (receiver && receiver->focusProxy())
                receiver = receiver->focusProxy();
        }
        if (!receiver)
            receiver = m_view->focusProxy();
        if (!receiver)
            receiver = m_viewInternal;
        QKeyEvent press(QEvent::KeyPress, key, mods, text, false, 1);
        QApplication::sendEvent(receiver, &press);
    }
    // The early exits of the loop come through here too, so the depth is restored after an abort
    // as well, and the next typed key can feed again.
    if (--m_feedDepth == 0)
        m_feedAborted = false;
}

// The keys that led here were handled before the flag was set, so they are not part of the
// recording. The old macro is cleared at the start, not when the recording ends.
void ZazodViInputModeManager::startRecordingMacro(QChar reg)
{
    m_isRecordingMacro = true;
    m_recordingMacroRegister = reg;
    ZazodGlobal::self()->viInputModeGlobal()->clearMacro(reg);
    m_currentMacroKeyEventsLog.clear();
    m_currentMacroCompletionsLog.clear();
}

// The key that ends the recording was logged before its handler ran, so it is the last entry of
// the log passed on here; storeMacro drops it.
void ZazodViInputModeManager::finishRecordingMacro()
{
    m_isRecordingMacro = false;
    ZazodGlobal::self()->viInputModeGlobal()->storeMacro(m_recordingMacroRegister, m_currentMacroKeyEventsLog,
                                                         m_currentMacroCompletionsLog);
}

void ZazodViInputModeManager::replayMacro(QChar reg, int count)
{
    // Replays nest (a macro may replay another): the outermost one keeps the
    // state of the whole.
    const bool outermost = !m_replayRun;
    // Only the replay that finds no long operation creates one and resets the flags. Nested
    // replays share them, so a cancel or a failed command inside an inner macro also ends the
    // outer loops.
    if (outermost) {
        m_replayRun = std::make_unique<ZazodLongOperation>(m_view->doc());
        m_replayStopped = false;
        m_replayCancelled = false;
    }
    // A register without keys ends the count at once: nothing would change
    // however often it is replayed.
    for (int i = 0; i < count && !m_feedAborted && !m_replayStopped; ++i) {
        if (!replayMacroOnce(reg))
            break;
    }
    if (!outermost)
        return;
    m_replayStopped = false;
    if (m_replayCancelled) {
        m_replayCancelled = false;
        getCurrentViModeHandler()->error(i18n("The replay of the macro was cancelled."));
    }
    // The keys typed during the replay come now.
    m_replayRun.reset();
}

// A command that fails during a replay drops the remaining keys and repetitions without a message.
// Outside a replay this does nothing.
void ZazodViInputModeManager::commandFailed()
{
    if (m_replayRun)
        m_replayStopped = true;
}

// Plays the register a single time and gives false if it has no keys. '@' stands for the register
// played last and is replaced before being remembered, so it does not come to refer to itself.
bool ZazodViInputModeManager::replayMacroOnce(QChar reg)
{
    if (reg == QLatin1Char('@'))
        reg = m_lastPlayedMacroRegister;
    m_lastPlayedMacroRegister = reg;
    ZazodViGlobal *global = ZazodGlobal::self()->viInputModeGlobal();
    // Held by value: a replayed key may start a recording into the same register, which clears the
    // stored macro while this one is still being fed.
    const QString macro = global->getMacro(reg);
    if (macro.isEmpty())
        return false;

    ++m_macrosBeingReplayedCount;
    // One index and one completion list are pushed per replay. An inner macro uses up its own
    // completions, and the outer one carries on at its own index after the pops.
    m_nextLoggedMacroCompletionIndex.push(0);
    m_macroCompletionsToReplay.push(global->getMacroCompletions(reg));
    // The replayed keys are mapped afresh, apart from whatever the typed
    // keys left buffered.
    m_keyMapperStack.push_back(std::make_shared<ZazodViKeyMapper>(this, m_view->doc(), m_view));
    feedKeyPresses(macro);
    m_keyMapperStack.pop_back();
    m_macroCompletionsToReplay.pop();
    m_nextLoggedMacroCompletionIndex.pop();
    --m_macrosBeingReplayedCount;
    return true;
}

// The placeholder and its completion are appended as a pair, since the nth placeholder of a key
// log belongs to the nth entry of the completion log next to it.
void ZazodViInputModeManager::logCompletionEvent(const Completion &completion)
{
    // Control+Space stands for the completion in the logs.
    const QKeyEvent placeholder(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    if (m_isRecordingMacro) {
        m_currentMacroKeyEventsLog.append(placeholder);
        m_currentMacroCompletionsLog.append(completion);
    }
    m_currentChangeKeyEventsLog.append(placeholder);
    m_currentChangeCompletionsLog.append(completion);
}

// A repeated change comes before a macro, so a macro that repeats the last change takes
// completions from the change's list during that part. When the list in use has run out, an empty
// plain text completion is returned.
ZazodViInputModeManager::Completion ZazodViInputModeManager::nextLoggedCompletion()
{
    if (m_isReplayingLastChange) {
        if (m_nextLoggedLastChangeCompletionIndex < m_lastChangeCompletionsLog.size())
            return m_lastChangeCompletionsLog.at(m_nextLoggedLastChangeCompletionIndex++);
    } else if (!m_macroCompletionsToReplay.isEmpty()) {
        // A reference, so that the increment below advances the index on the stack and not a copy.
        int &next = m_nextLoggedMacroCompletionIndex.last();
        if (next < m_macroCompletionsToReplay.last().size())
            return m_macroCompletionsToReplay.last().at(next++);
    }
    return Completion(QString(), false, Completion::PlainText);
}

QString ZazodViInputModeManager::getLastSearchPattern() const
{
    if (ZazodViewConfig::global()->viInputModeEmulateCommandBar())
        return m_lastSearchPattern;
    return m_view->searchPattern();
}

// The pattern is stored here in both cases, so that getLastSearchPattern has it even if the
// emulated command bar is switched on later.
void ZazodViInputModeManager::setLastSearchPattern(const QString &p)
{
    if (!ZazodViewConfig::global()->viInputModeEmulateCommandBar())
        m_view->setSearchPattern(p);
    m_lastSearchPattern = p;
}

// Sets the mark c or moves it if it exists. moveOnInsert decides whether text inserted right at
// the mark pushes it along; showMark asks for a bookmark on the line and a message.
void ZazodViInputModeManager::addMark(ZazodDocument *doc, const QChar &c, const Penna::Cursor &pos, bool moveOnInsert,
                                      bool showMark)
{
    // The bookmark calls below make the document report changes. Without this flag markChanged
    // would answer them, giving the line another letter or deleting marks while they are being
    // moved.
    m_settingMark = true;
    const uint marksOnLine = m_view->doc()->mark(pos.line());

    // Marks that never bookmark their line never take a bookmark away.
    const bool bookmarking = !QStringLiteral("<>[].^").contains(c);
    const Penna::MovingCursor::InsertBehavior behavior = moveOnInsert ? Penna::MovingCursor::MoveOnInsert
                                                                      : Penna::MovingCursor::StayOnInsert;
    Penna::MovingCursor *old = m_marks.value(c);
    if (old) {
        // The bookmark of the old line goes when no other mark keeps it.
        if (bookmarking && pos.line() != old->line()) {
            int sameLine = 0;
            for (const Penna::MovingCursor *mark : qAsConst(m_marks))
                sameLine += mark->line() == old->line() ? 1 : 0;
            if (sameLine == 1)
                m_view->doc()->removeMark(old->line(), Penna::MarkInterface::markType01);
        }
        // The change marks move with every edit: their cursors are reused.
        if (old->document() != doc) {
            delete m_marks.take(c);
            old = nullptr;
        }
    }
    if (old) {
        old->setInsertBehavior(behavior);
        old->setPosition(pos);
    } else {
        m_marks.insert(c, doc->newMovingCursor(pos, behavior));
    }

    if (showMark && !QStringLiteral("><[.]").contains(c)) {
        if (marksOnLine == 0)
            m_view->doc()->addMark(pos.line(), Penna::MarkInterface::markType01);
        if (m_view->doc()->activeView() == m_view)
            m_viNormalMode->message(i18n("Mark set: %1", c));
    }
    m_settingMark = false;
}

// Gives the first letter from a to z not in use, or a null character when all 26 are taken, which
// callers have to check for.
QChar ZazodViInputModeManager::freeLetterMark() const
{
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (!m_marks.contains(QLatin1Char(letter)))
            return QLatin1Char(letter);
    }
    return QChar();
}

// Answers bookmarks changed from outside addMark. A removed one takes all marks on its line with
// it, whatever their character; a new one gets the next free letter at column 0, or stays without
// a mark when none is free.
void ZazodViInputModeManager::markChanged(Penna::Document *, Penna::Mark mark,
                                          Penna::MarkInterface::MarkChangeAction action)
{
    if (mark.type != Penna::MarkInterface::markType01 || m_settingMark)
        return;
    if (action == Penna::MarkInterface::MarkRemoved) {
        for (auto it = m_marks.begin(); it != m_marks.end();) {
            if (it.value()->line() == mark.line) {
                delete it.value();
                // erase returns the next entry, so the loop advances by itself only in the other
                // branch.
                it = m_marks.erase(it);
            } else {
                ++it;
            }
        }
        return;
    }
    const QChar letter = freeLetterMark();
    if (letter.isNull()) {
        m_viNormalMode->error(i18n("There are no more chars for the next bookmark."));
        return;
    }
    addMark(m_view->doc(), letter, Penna::Cursor(mark.line, 0), true, true);
}

// The cursors are dropped without being deleted, unlike in the destructor, so that no later lookup
// or delete touches them.
void ZazodViInputModeManager::aboutToDeleteMovingInterfaceContent()
{
    m_marks.clear();
}

// An unknown mark gives an invalid cursor, which callers must test before using the position.
Penna::Cursor ZazodViInputModeManager::getMarkPosition(const QChar &c) const
{
    const Penna::MovingCursor *mark = m_marks.value(c);
    return mark ? mark->toCursor() : Penna::Cursor::invalid();
}

// Lists the marks as character, colon and column, each followed by a space: "a:5 b:0 " for two
// marks. The string is empty when the view is not in vi mode.
QString ZazodViInputModeManager::getMarksOnTheLine(int line) const
{
    QString res;
    if (!m_view->viInputMode())
        return res;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) {
        if (it.value()->line() == line)
            res += it.key() + QLatin1Char(':') + QString::number(it.value()->column()) + QLatin1Char(' ');
    }
    return res;
}

void ZazodViInputModeManager::addJump(const Penna::Cursor &cursor)
{
    for (int i = 0; i < m_jumps.size(); ++i) {
        if (m_jumps.at(i).line == cursor.line()) {
            m_jumps.removeAt(i);
            break;
        }
    }
    m_jumps.append(ZazodViJump{cursor.line(), cursor.column()});
    m_currentJump = m_jumps.size();
}

// Gives the cursor back unchanged unless getPrevJump has begun a walk. At the newest entry the
// index stays put, so further calls return that same entry.
Penna::Cursor ZazodViInputModeManager::getNextJump(Penna::Cursor cursor)
{
    if (m_currentJump != m_jumps.size()) {
        if (m_currentJump + 1 < m_jumps.size())
            ++m_currentJump;
        cursor.setPosition(m_jumps.at(m_currentJump).line, m_jumps.at(m_currentJump).column);
    }
    return cursor;
}

Penna::Cursor ZazodViInputModeManager::getPrevJump(Penna::Cursor cursor)
{
    if (m_currentJump == m_jumps.size()) {
        addJump(cursor);
        m_currentJump = m_jumps.size() - 1;
    }
    if (m_currentJump != 0) {
        --m_currentJump;
        cursor.setPosition(m_jumps.at(m_currentJump).line, m_jumps.at(m_currentJump).column);
    }
    return cursor;
}

// ---------------------------------------------------------------- session

namespace
{
// Longer register texts stay out of the session.
constexpr int MaximumSessionRegisterLength = 1000;

// A number of a session list; anything else is 0.
int sessionNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}
}

void ZazodViInputModeManager::readSessionConfig(const VConfigGroup &config)
{
    ZazodViGlobal *global = ZazodGlobal::self()->viInputModeGlobal();

    // The flags are read as texts: an integer list with one bad entry would
    // read as nothing at all.
    const QStringList names = config.readEntry("ViRegisterNames", QStringList());
    const QStringList contents = config.readEntry("ViRegisterContents", QStringList());
    const QStringList flags = config.readEntry("ViRegisterFlags", QStringList());
    // The three lists describe one register per index, so they are used only if their lengths
    // agree. Otherwise a text could end up under the wrong name.
    if (!names.isEmpty() && names.size() == contents.size() && contents.size() == flags.size()) {
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).isEmpty())
                continue;
            const int flag = sessionNumber(flags.at(i));
            const OperationMode mode = flag >= CharWise && flag <= Block ? OperationMode(flag) : CharWise;
            // The registers are shared by all views, so restoring this session overwrites what
            // they hold under the same names.
            global->fillRegister(names.at(i).at(0), contents.at(i), mode);
        }
    }

    m_jumps.clear();
    const QStringList jumps = config.readEntry("JumpList", QStringList());
    // Jumps are stored flat as line and column in turn. The bound i + 1 leaves out a last line
    // number that has no column.
    for (int i = 0; i + 1 < jumps.size(); i += 2)
        m_jumps.append(ZazodViJump{sessionNumber(jumps.at(i)), sessionNumber(jumps.at(i + 1))});
    m_currentJump = m_jumps.size();

    ZazodDocument *doc = m_view->doc();
    const QStringList marks = config.readEntry("ViMarks", QStringList());
    // Each mark takes three entries: character, line and column. An incomplete group at the end is
    // ignored.
    for (int i = 0; i + 2 < marks.size(); i += 3) {
        if (marks.at(i).isEmpty())
            continue;
        const Penna::Cursor position(sessionNumber(marks.at(i + 1)), sessionNumber(marks.at(i + 2)));
        // The file may have been shorter when the session was saved.
        if (position.line() < 0 || position.line() >= doc->lines() || position.column() < 0
            || position.column() > doc->lineLength(position.line()))
            continue;
        addMark(doc, marks.at(i).at(0), position, true, true);
    }

    // Comes after the marks are restored, so that a bookmark on a line with a restored mark does
    // not use up another letter.
    syncViMarksAndBookmarks();
}

// Jumps and marks are written even when empty, which clears those of an earlier session. The
// register entries are left untouched if there are no named registers.
void ZazodViInputModeManager::writeSessionConfig(VConfigGroup &config)
{
    const QMap<QChar, ZazodViGlobal::ZazodViRegister>
        &registers = ZazodGlobal::self()->viInputModeGlobal()->namedRegisters();
    if (!registers.isEmpty()) {
        QStringList names;
        QStringList contents;
        QList<int> flags;
        for (auto it = registers.cbegin(); it != registers.cend(); ++it) {
            // A long register is left out of all three lists at once, which keeps their lengths
            // equal, as readSessionConfig requires.
            if (it.value().first.length() > MaximumSessionRegisterLength)
                continue;
            names.append(QString(it.key()));
            contents.append(it.value().first);
            flags.append(int(it.value().second));
        }
        config.writeEntry("ViRegisterNames", names);
        config.writeEntry("ViRegisterContents", contents);
        config.writeEntry("ViRegisterFlags", flags);
    }

    QStringList jumps;
    for (const ZazodViJump &jump : qAsConst(m_jumps))
        jumps << QString::number(jump.line) << QString::number(jump.column);
    config.writeEntry("JumpList", jumps);

    QStringList marks;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        marks << QString(it.key()) << QString::number(it.value()->line()) << QString::number(it.value()->column());
    config.writeEntry("ViMarks", marks);
}

void ZazodViInputModeManager::syncViMarksAndBookmarks()
{
    ZazodDocument *doc = m_view->doc();

    // The document's marks change while this runs: each pass visits the
    // lines they stood on when it began.
    auto bookmarkedLines = [doc] {
        QList<int> lines;
        for (const Penna::Mark *mark : doc->marks()) {
            // The type is a set of bits, and a line may carry other kinds of marks beside the
            // bookmark.
            if (mark->type & Penna::MarkInterface::markType01)
                lines.append(mark->line);
        }
        return lines;
    };

    // This pass gives a letter to each bookmarked line on which no mark stands. When the letters
    // run out, the remaining bookmarks stay without one.
    for (const int line : bookmarkedLines()) {
        bool marked = false;
        for (const Penna::MovingCursor *mark : qAsConst(m_marks))
            marked = marked || mark->line() == line;
        if (marked)
            continue;
        const QChar letter = freeLetterMark();
        if (letter.isNull())
            continue;
        addMark(doc, letter, Penna::Cursor(line, 0), true, true);
    }

    // The letters are copied first, because adding a bookmark calls markChanged, which may insert
    // into m_marks and upset an iteration over it. Each mark is then looked up again by its
    // letter.
    QList<QChar> letters;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) {
        if (it.key() >= QLatin1Char('a') && it.key() <= QLatin1Char('z'))
            letters.append(it.key());
    }
    for (const QChar letter : qAsConst(letters)) {
        const Penna::MovingCursor *mark = m_marks.value(letter);
        if (!mark)
            continue;
        const int markLine = mark->line();
        for (const int line : bookmarkedLines()) {
            if (line == markLine)
                break;
            // The new bookmark is answered by markChanged like any other.
            doc->addMark(markLine, Penna::MarkInterface::markType01);
        }
    }
}
