#ifndef ORVIK_VIINPUTMODEMANAGER_H
#define ORVIK_VIINPUTMODEMANAGER_H

// The vi controller of one view: created by the view's text area on first
// use of vi input mode and owned by it.

#include "orvikvimodes.h"

#include <penna/cursor.h>
#include <penna/mark.h>
#include <penna/markinterface.h>

#include <QKeyEvent>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStack>
#include <QString>

#include <memory>
#include <vector>

class VConfigGroup;
class ZazodDocument;
class ZazodLongOperation;
class ZazodView;
class ZazodViewInternal;
class ZazodViInsertMode;
class ZazodViKeyMapper;
class ZazodViModeBase;
class ZazodViNormalMode;
class ZazodViReplaceMode;
class ZazodViVisualMode;

namespace Penna
{
class Document;
class MovingCursor;
}

// One entry of a view's jump list.
struct ZazodViJump {
    int line;
    int column;
};

class ZazodViInputModeManager : public QObject, public ZazodViModes
{
    Q_OBJECT

public:
    // A code completion chosen while a change or a macro was recorded, so
    // that replaying it chooses the same one.
    class Completion
    {
    public:
        enum CompletionType { PlainText = 0, FunctionWithoutArgs = 1, FunctionWithArgs = 2 };
        // A function completion always replaces the word tail.
        Completion(const QString &completedText, bool removeTail, CompletionType completionType)
            : m_completedText(completedText)
            , m_removeTail(completionType == PlainText ? removeTail : true)
            , m_completionType(completionType)
        {
        }
        QString completedText() const { return m_completedText; }
        bool removeTail() const { return m_removeTail; }
        CompletionType completionType() const { return m_completionType; }

    private:
        QString m_completedText;
        bool m_removeTail;
        CompletionType m_completionType;
    };

    ZazodViInputModeManager(ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViInputModeManager() override;

    ZazodView *view() const { return m_view; }
    ZazodViewInternal *viewInternal() const { return m_viewInternal; }

    // ---- keys
    // Every key press of the view in vi input mode; true when consumed.
    bool handleKeypress(const QKeyEvent *event);
    // A key press is being handled (nested ones through key feeding too).
    bool isHandlingKeypress() const { return m_keypressDepth > 0; }
    ZazodViKeyMapper &keyMapper() { return *m_keyMapperStack.back(); }
    void pushKeyMapper(std::shared_ptr<ZazodViKeyMapper> mapper) { m_keyMapperStack.push_back(std::move(mapper)); }
    // The first mapper stays.
    void popKeyMapper();
    int keyMapperCount() const { return int(m_keyMapperStack.size()); }
    ZazodViModeBase *getCurrentViModeHandler() const;

    // ---- modes
    ViMode getCurrentViMode() const { return m_currentViMode; }
    ViMode getPreviousViMode() const { return m_previousViMode; }
    bool isAnyVisualMode() const;
    ZazodViNormalMode *getViNormalMode() const { return m_viNormalMode; }
    ZazodViInsertMode *getViInsertMode() const { return m_viInsertMode; }
    ZazodViVisualMode *getViVisualMode() const { return m_viVisualMode; }
    ZazodViReplaceMode *getViReplaceMode() const { return m_viReplaceMode; }
    // The mode changes, and nothing else: the caller completes the switch.
    void changeViMode(ViMode mode);
    void viEnterNormalMode();
    void viEnterInsertMode();
    void viEnterVisualMode(ViMode visualMode = VisualMode);
    void viEnterReplaceMode();
    void reset();
    bool isRecordingMacro() const { return m_isRecordingMacro; }

    // The status text of a mode; empty for a value that is no mode.
    static QString modeToString(ViMode mode);
    // The keys of the pending command in key notation.
    QString getVerbatimKeys() const;

    // ---- the change log and the last change
    bool isReplayingLastChange() const { return m_isReplayingLastChange; }
    void setReplayingLastChange(bool replaying) { m_isReplayingLastChange = replaying; }
    const QList<QKeyEvent> &currentChangeKeyEventsLog() const { return m_currentChangeKeyEventsLog; }
    // The keys of the change just made become the last change.
    void storeLastChangeCommand();
    void clearCurrentChangeLog();
    const QString &getLastChange() const { return m_lastChange; }
    // Feeds the last change's keys again; they are not logged themselves.
    void repeatLastChange();
    // The key being handled leaves the change log (and a macro's log).
    void doNotLogCurrentKeypress();
    // Sends encoded keys as key presses, one by one, each fully handled
    // before the next. Feeds nest (a mapping, a macro or a repeat inside a
    // fed key); past MaximumFeedDepth levels the rest of every running feed
    // is dropped, with an error shown.
    void feedKeyPresses(const QString &keyPresses) const;
    static constexpr int MaximumFeedDepth = 100;
    // The running feeds stopped at the nesting bound.
    bool isFeedAborted() const { return m_feedAborted; }
    // A completion accepted or replayed: a placeholder key (Control+Space)
    // with the completion beside it.
    void logCompletionEvent(const Completion &completion);
    // The next logged completion of the change or macro being replayed; an
    // empty one when they are used up.
    Completion nextLoggedCompletion();

    // ---- search state
    QString getLastSearchPattern() const;
    void setLastSearchPattern(const QString &p);
    bool lastSearchBackwards() const { return m_lastSearchBackwards; }
    void setLastSearchBackwards(bool b) { m_lastSearchBackwards = b; }
    bool lastSearchCaseSensitive() const { return m_lastSearchCaseSensitive; }
    void setLastSearchCaseSensitive(bool b) { m_lastSearchCaseSensitive = b; }
    bool lastSearchPlacesCursorAtEndOfMatch() const { return m_lastSearchPlacedCursorAtEndOfMatch; }
    void setLastSearchPlacesCursorAtEndOfMatch(bool b) { m_lastSearchPlacedCursorAtEndOfMatch = b; }

    // ---- macros
    // Keys typed from now on go into the macro of reg.
    void startRecordingMacro(QChar reg);
    // The keys typed since, without the one that ended the recording, become
    // the macro.
    void finishRecordingMacro();
    QChar recordingMacroRegister() const { return m_recordingMacroRegister; }
    // The macro of reg replayed count times, one replay after the other; "@"
    // stands for the register replayed last. The replay stops at the first
    // command of the macro that fails (commandFailed()), and when the user
    // presses Escape or Control+C: a long replay lets the event loop run now
    // and then, so that the window is painted and answers (a
    // ZazodLongOperation). Keys typed meanwhile are held and handled after
    // the replay; other input waits for nothing and is dropped.
    void replayMacro(QChar reg, int count = 1);
    bool isReplayingMacro() const { return m_macrosBeingReplayedCount > 0; }
    // A command or motion had nothing to act on (a motion that cannot move,
    // a search without a match): a running replay goes no further.
    void commandFailed();
    // The running replay was stopped and feeds no more keys.
    bool isReplayStopped() const { return m_replayStopped; }
    QChar lastReplayedMacroRegister() const { return m_lastPlayedMacroRegister; }

    // Normal mode was entered from insert mode for one command only.
    bool getTemporaryNormalMode() const { return m_temporaryNormalMode; }
    void setTemporaryNormalMode(bool b) { m_temporaryNormalMode = b; }

    // ---- marks and jumps
    // Sets mark c at pos; moveOnInsert chooses how it follows insertions.
    // A shown letter mark bookmarks its line and says so.
    void addMark(ZazodDocument *doc, const QChar &c, const Penna::Cursor &pos, bool moveOnInsert = true,
                 bool showMark = true);
    // Invalid when there is no such mark.
    Penna::Cursor getMarkPosition(const QChar &c) const;
    // The marks of a line as "a:2 b:0 "; empty outside vi input mode.
    QString getMarksOnTheLine(int line) const;
    void addJump(const Penna::Cursor &cursor);
    Penna::Cursor getNextJump(Penna::Cursor cursor);
    Penna::Cursor getPrevJump(Penna::Cursor cursor);
    const QList<ZazodViJump> &jumps() const { return m_jumps; }

    // ---- session
    // The vi state's part of the view's session group.
    void readSessionConfig(const VConfigGroup &config);
    void writeSessionConfig(VConfigGroup &config);
    // After marks were restored: bookmarks without a vi mark get a free
    // letter, and letter marks a bookmark where the document has some.
    void syncViMarksAndBookmarks();

public Q_SLOTS:
    // Bookmarks set or removed by other means follow into the letter marks.
    void markChanged(Penna::Document *doc, Penna::Mark mark, Penna::MarkInterface::MarkChangeAction action);
    // The document deletes its moving cursors itself: the marks only go.
    void aboutToDeleteMovingInterfaceContent();

private:
    // One replay of the macro of reg; false when reg holds no keys.
    bool replayMacroOnce(QChar reg);
    // The first letter without a mark; null when all are taken.
    QChar freeLetterMark() const;
    static QKeyEvent copyOf(const QKeyEvent &event);
    static bool isBareModifier(int key);

    ZazodViNormalMode *m_viNormalMode = nullptr;
    ZazodViInsertMode *m_viInsertMode = nullptr;
    ZazodViVisualMode *m_viVisualMode = nullptr;
    ZazodViReplaceMode *m_viReplaceMode = nullptr;
    ViMode m_currentViMode = NormalMode;
    ViMode m_previousViMode = NormalMode;
    ZazodView *m_view;
    ZazodViewInternal *m_viewInternal;
    std::vector<std::shared_ptr<ZazodViKeyMapper>> m_keyMapperStack;
    int m_keypressDepth = 0;
    bool m_isReplayingLastChange = false;
    bool m_isRecordingMacro = false;
    QChar m_recordingMacroRegister;
    QChar m_lastPlayedMacroRegister;
    QList<QKeyEvent> m_currentMacroKeyEventsLog;
    mutable int m_feedDepth = 0;
    mutable bool m_feedAborted = false;
    int m_macrosBeingReplayedCount = 0;
    // From the start to the end of the outermost replayMacro(): it turns
    // the event loop, holds the keys typed and tells of the cancel.
    std::unique_ptr<ZazodLongOperation> m_replayRun;
    mutable bool m_replayStopped = false;
    mutable bool m_replayCancelled = false;
    QList<QKeyEvent> m_currentChangeKeyEventsLog;
    QList<Completion> m_currentChangeCompletionsLog;
    QList<Completion> m_lastChangeCompletionsLog;
    int m_nextLoggedLastChangeCompletionIndex = 0;
    QList<Completion> m_currentMacroCompletionsLog;
    // One entry per running macro replay.
    QStack<QList<Completion>> m_macroCompletionsToReplay;
    QStack<int> m_nextLoggedMacroCompletionIndex;
    QString m_lastChange;
    QString m_lastSearchPattern;
    bool m_lastSearchBackwards = false;
    bool m_lastSearchCaseSensitive = false;
    bool m_lastSearchPlacedCursorAtEndOfMatch = false;
    bool m_temporaryNormalMode = false;
    bool m_settingMark = false;
    QList<ZazodViJump> m_jumps;
    // An index into m_jumps; its size while the user is not moving through it.
    int m_currentJump = 0;
    QMap<QChar, Penna::MovingCursor *> m_marks;
};

#endif
