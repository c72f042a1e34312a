#ifndef ORVIK_VIMODEBASE_H
#define ORVIK_VIMODEBASE_H

// The common base of the vi mode handlers: the state that key parsing and
// commands share (count, chosen register, the range of the last motion,
// the sticky column, the pending keys) and the primitives every handler
// uses on the view's document and cursor.

#include "orvikvirange.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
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

    // The words of the base start with these; later finders use them.
    Penna::Cursor findPrevWordStart(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;
    Penna::Cursor findWordEnd(int fromLine, int fromColumn, bool onlyCurrentLine = false) const;

protected:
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
