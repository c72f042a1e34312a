#ifndef ORVIK_VIMODEBASE_H
#define ORVIK_VIMODEBASE_H

// The common base of the vi mode handlers: the state that key parsing and
// commands share (count, chosen register, the range of the last motion,
// the sticky column, the pending keys) and the primitives every handler
// uses on the view's document and cursor.

#include "orvikvirange.h"

#include <penna/cursor.h>
#include <penna/range.h>
#include <penna/searchinterface.h>

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QRegExp;
class ZazodView;
class ZazodViewInternal;
class ZazodViInputModeManager;

namespace Penna
{
class Message;
}

class ZazodViModeBase : public QObject
{
    Q_OBJECT

public:
    ZazodViModeBase(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViModeBase() override;

    // True when the key was consumed.
    virtual bool handleKeypress(const QKeyEvent *e) = 0;

    // The text of range; line-wise ranges are widened to whole lines and an
    // inclusive end takes its character, both in the caller's range.
    QString getRange(ZazodViRange &range, OperationMode mode = CharWise) const;
    // Removes the text of range into a register; the document's result.
    bool deleteRange(ZazodViRange &range, OperationMode mode = LineWise, bool addToRegister = true);
    // Texts of more than one character that are not only blanks, put into
    // "0" or "-", also go to the system clipboard.
    void yankToClipBoard(QChar chosenRegister, QString text);

    QChar getChosenRegister(const QChar &defaultReg) const;
    void fillRegister(const QChar &reg, const QString &text, OperationMode flag = CharWise);
    // The null string, with a message, for a register that holds nothing.
    QString getRegisterContent(const QChar &reg);
    OperationMode getRegisterFlag(const QChar &reg) const;

    // A negative line is the cursor's line.
    QString getLine(int line = -1) const;
    QChar getCharUnderCursor() const;
    // The word at or after the cursor; moves the cursor onto its start.
    Penna::Range getWordRangeUnderCursor() const;
    QString getWordUnderCursor() const;
    // The character of line that covers virtualColumn, tabs expanded.
    QChar getCharAtVirtualColumn(const QString &line, int virtualColumn, int tabWidth) const;
    // The character at the cursor's virtual column on the line offset lines
    // from the cursor's; null outside the document or past that line's end.
    QChar getCharAtCursorColumnOfLine(int offset) const;

    // All cursor placement of the vi handlers: the cursor never stops
    // between the two halves of a character.
    void updateCursor(const Penna::Cursor &c) const;
    void addJump(const Penna::Cursor &c);

    void error(const QString &errorMsg);
    void message(const QString &msg);

    bool startNormalMode();
    bool startInsertMode();
    bool startReplaceMode();
    bool startVisualMode();
    bool startVisualLineMode();
    bool startVisualBlockMode();

    QString getVerbatimKeys() const { return m_keysVerbatim; }
    int effectiveCount() const;

    // ---- finders: each computes a position and moves nothing; a missing
    // position is the invalid cursor. A word is a run of word characters,
    // a WORD a run of non-blanks.
    Penna::Cursor findNextWordStart(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    // At the document end the last character, on one line column -1.
    Penna::Cursor findNextWORDStart(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    Penna::Cursor findPrevWordStart(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    Penna::Cursor findPrevWORDStart(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    Penna::Cursor findWordEnd(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    Penna::Cursor findWORDEnd(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    Penna::Cursor findPrevWordEnd(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    Penna::Cursor findPrevWORDEnd(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;

    // Insert and replace mode's word moves: to the previous or next word
    // start, or to the document's start or end when there is none.
    bool commandMoveOneWordLeft();
    bool commandMoveOneWordRight();
    // The count-th match of a regular expression from startFrom, wrapping
    // around the document; count -1 is the effective count.
    Penna::Range findPattern(const QString &pattern, bool backwards, bool caseSensitive, const Penna::Cursor &startFrom,
                             int count = -1) const;
    // The search options of the pattern finder: always a regular expression.
    static Penna::Search::SearchOptions patternSearchOptions(bool backwards, bool caseSensitive);
    ZazodViRange findPatternForMotion(const QString &pattern, bool backwards, bool caseSensitive,
                                      const Penna::Cursor &startFrom, int count = -1) const;
    // The count-th line below (forward) or above the cursor's line that
    // starts with c; -1 when there are fewer.
    int findLineStartingWitchChar(const QChar &c, int count, bool forward = true) const;

    // ---- surrounding pairs; the invalid result when incomplete
    ZazodViRange findSurroundingQuotes(const QChar &c, bool inner = false) const;
    ZazodViRange findSurroundingBrackets(const QChar &c1, const QChar &c2, bool inner, const QChar &nested1,
                                         const QChar &nested2) const;
    ZazodViRange findSurrounding(const QRegExp &c1, const QRegExp &c2, bool inner = false) const;

    // ---- vertical moves; they keep the sticky column
    ZazodViRange goLineUp();
    ZazodViRange goLineDown();
    ZazodViRange goLineUpDown(int lines);
    // By display lines of dynamic word wrap; past the first or last line
    // the end is (-1, -1).
    ZazodViRange goVisualLineUpDown(int lines);

    // Adds count (negative to subtract) to the number at or after the
    // cursor and puts the cursor on its last character.
    void addToNumberUnderCursor(int count);

    enum Direction { Up = 0, Down = 1, Left = 2, Right = 3, Next = 4 };
    // Gives the focus to the visible view in that direction.
    void switchView(Direction direction = Next);

    // The pending register and count, set by callers that run a command
    // directly (the command line's vi commands).
    void setCount(int count) { m_count = count; }
    int getCount() const { return m_count; }
    void setRegister(QChar reg) { m_register = reg; }
    int stickyColumn() const { return m_stickyColumn; }

    // The sticky column that stands for the end of every line.
    static constexpr int EndOfLineColumn = 99999;
    // Repeated text (a paste or an insertion with a count) longer than this
    // is refused, the document unchanged.
    static constexpr int MaximumInsertedLength = 32 * 1024 * 1024;

protected:
    // The column of the character before (after) the one at column, a
    // surrogate pair counting as one character.
    static int charColumnBefore(const QString &line, int column);
    static int charColumnAfter(const QString &line, int column);
    // The column count whole characters away from column (backward: before
    // it), stopping at either end of the line; steps, when given, is how
    // many characters were passed.
    static int charColumnsAway(const QString &line, int column, int count, bool backward, int *steps = nullptr);
    // One step of findPattern: the nearest match after (or before) origin,
    // wrapping around; invalid when there is none.
    Penna::Range findNextMatch(const QString &pattern, bool backwards, bool caseSensitive,
                               const Penna::Cursor &origin) const;
    static bool isWordChar(const QChar &c);
    void showMessage(const QString &text, int type);
    // From character-wise visual mode to another visual mode, or back,
    // only the type changes; other switches enter the mode afresh.
    void switchVisualMode(int mode, bool typeOnly);

    QChar m_register;
    ZazodViRange m_commandRange;
    int m_count = 0;
    int m_oneTimeCountOverride = -1;
    bool m_iscounted = false;
    QString m_keysVerbatim;
    int m_stickyColumn = -1;
    bool m_lastMotionWasVisualLineUpOrDown = false;
    bool m_currentMotionWasVisualLineUpOrDown = false;

    ZazodView *m_view = nullptr;
    ZazodViewInternal *m_viewInternal = nullptr;
    ZazodViInputModeManager *m_viInputModeManager = nullptr;

    QPointer<Penna::Message> m_infoMessage;
};

#endif
