#ifndef ORVIK_VIINSERTMODE_H
#define ORVIK_VIINSERTMODE_H

// The handler of a view's vi insert mode, owned by the view's vi controller.
// Typed text goes to the text area; the handler takes the keys that move,
// delete, indent, complete, insert a register or leave the mode, repeats
// the typed text or copies it into a visual block when the mode is left,
// and records code completions for the repeat command and macros.

#include "orvikvimodebase.h"

#include <penna/cursor.h>
#include <penna/range.h>

namespace Penna
{
class Document;
}

class ZazodViInsertMode : public ZazodViModeBase
{
    Q_OBJECT

public:
    // What happens to a visual block when insert mode is left.
    enum BlockInsert { NoBlockInsert = 0, BlockPrepend = 1, BlockAppend = 2, BlockAppendAtLineEnds = 3 };

    ZazodViInsertMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViInsertMode() override;

    bool handleKeypress(const QKeyEvent *e) override;

    // Repeats the typed text or fills the block, then goes to normal mode.
    bool leaveInsertMode(bool force = false);
    // A block of one line needs nothing copied and changes nothing.
    void setBlockPrependMode(ZazodViRange blockRange);
    void setBlockAppendMode(ZazodViRange blockRange, BlockInsert b);
    void setInsertRepeatCount(int count) { m_repeatCount = count; }
    int insertRepeatCount() const { return m_repeatCount; }
    void setRepeatsStartOnNewLine(bool b) { m_countedRepeatsBeginOnNewLine = b; }
    bool repeatsStartOnNewLine() const { return m_countedRepeatsBeginOnNewLine; }
    BlockInsert blockInsert() const { return m_blockInsert; }

    // ---- commands
    bool commandInsertFromAbove();
    bool commandInsertFromBelow();
    bool commandDeleteWord();
    bool commandDeleteLine();
    bool commandNewLine();
    bool commandDeleteCharBackward();
    bool commandIndent();
    bool commandUnindent();
    bool commandToFirstCharacterInFile();
    bool commandToLastCharacterInFile();
    bool commandCompleteNext();
    bool commandCompletePrevious();
    bool commandInsertContentOfRegister();
    bool commandSwitchToNormalModeForJustOneCommand();

    // The completion just executed is logged for its replay.
    void completionFinished();
    // Replays the next logged completion instead of opening the popup.
    void replayCompletion();
    // The offset of a "(" that only blanks separate from cursor; -1 if none.
    int findNextMergeableBracketPos(const Penna::Cursor &cursor) const;

public Q_SLOTS:
    void textInserted(Penna::Document *document, Penna::Range range);

private:
    // The character of the line above (offset -1) or below (+1) at the
    // cursor's virtual column, inserted at the cursor.
    bool insertFromLine(int offset);
    // Character-wise deletion without a register.
    bool deleteWithoutRegister(const Penna::Cursor &from, const Penna::Cursor &to);
    // The typed text inserted again count - 1 times; refused when too long.
    void repeatTypedText(const QString &text);
    void insertIntoBlock();
    // One item down (up) in the popup, wrapping round at its ends.
    void moveInCompletion(bool down);

    BlockInsert m_blockInsert = NoBlockInsert;
    int m_eolPos = 0;
    ZazodViRange m_blockRange;
    QString m_keys;
    // The count of the command that entered insert mode; the mode base's
    // count is that of a command given in this mode.
    int m_repeatCount = 1;
    bool m_countedRepeatsBeginOnNewLine = false;
    bool m_isExecutingCompletion = false;
    QString m_textInsertedByCompletion;
    Penna::Cursor m_textInsertedByCompletionEndPos;
};

#endif
