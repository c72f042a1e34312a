#include "orvikmodifiedundo.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"

#include <QBitArray>

namespace
{
struct LineState {
    bool modified = false;
    bool saved = false;
    int length = 0;
};

LineState stateOf(ZazodDocument *document, int line)
{
    LineState state;
    const ZazodBuffer &buffer = document->buffer();
    if (line < 0 || line >= buffer.lines())
        return state;
    // Read without taking a share: an item samples several lines per edit.
    if (const Zazod::TextLineData *textLine = buffer.lineData(line)) {
        state.modified = textLine->markedAsModified();
        state.saved = textLine->markedAsSavedOnDisk();
        state.length = textLine->length();
    }
    return state;
}
}

// Insert and remove text share their sampling, flags and walks.
#define ORVIK_TEXT_ITEM_BODY(Class, Base)                                                       \
    Class::Class(ZazodDocument *document, int line, int col, const QString &text)               \
        : Base(document, line, col, text)                                                       \
    {                                                                                           \
        setFlag(RedoLine1Modified);                                                             \
        if (stateOf(document, line).modified)                                                   \
            setFlag(UndoLine1Modified);                                                         \
        else                                                                                    \
            setFlag(UndoLine1Saved);                                                            \
    }                                                                                           \
    void Class::undo()                                                                          \
    {                                                                                           \
        Base::undo();                                                                           \
        applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));        \
    }                                                                                           \
    void Class::redo()                                                                          \
    {                                                                                           \
        Base::redo();                                                                           \
        applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));        \
    }                                                                                           \
    void Class::updateRedoSavedOnDiskFlag(QBitArray &lines)                                     \
    {                                                                                           \
        if (claimLine(lines, m_line)) {                                                         \
            unsetFlag(RedoLine1Modified);                                                       \
            setFlag(RedoLine1Saved);                                                            \
        }                                                                                       \
    }                                                                                           \
    void Class::updateUndoSavedOnDiskFlag(QBitArray &lines)                                     \
    {                                                                                           \
        if (claimLine(lines, m_line)) {                                                         \
            unsetFlag(UndoLine1Modified);                                                       \
            setFlag(UndoLine1Saved);                                                            \
        }                                                                                       \
    }

ORVIK_TEXT_ITEM_BODY(ZazodModifiedInsertText, ZazodEditInsertTextUndo)
ORVIK_TEXT_ITEM_BODY(ZazodModifiedRemoveText, ZazodEditRemoveTextUndo)

#undef ORVIK_TEXT_ITEM_BODY

ZazodModifiedWrapLine::ZazodModifiedWrapLine(ZazodDocument *document, int line, int col, int len, bool newLine)
    : ZazodEditWrapLineUndo(document, line, col, len, newLine)
{
    const LineState state = stateOf(document, line);
    if (len > 0 || state.modified)
        setFlag(RedoLine1Modified);
    else if (state.saved)
        setFlag(RedoLine1Saved);

    if (state.modified || col > 0 || len == 0)
        setFlag(RedoLine2Modified);
    else if (state.saved)
        setFlag(RedoLine2Saved);

    if (state.modified)
        setFlag(UndoLine1Modified);
    else if ((len > 0 && col > 0) || state.saved)
        setFlag(UndoLine1Saved);
}

void ZazodModifiedWrapLine::undo()
{
    ZazodEditWrapLineUndo::undo();
    applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));
}

void ZazodModifiedWrapLine::redo()
{
    ZazodEditWrapLineUndo::redo();
    applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));
    applyLineFlags(m_line + 1, isFlagSet(RedoLine2Modified), isFlagSet(RedoLine2Saved));
}

void ZazodModifiedWrapLine::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    if (lines.size() <= m_line + 1)
        lines.resize(m_line + 2);
    if (isFlagSet(RedoLine1Modified) && claimLine(lines, m_line)) {
        unsetFlag(RedoLine1Modified);
        setFlag(RedoLine1Saved);
    }
    if (isFlagSet(RedoLine2Modified) && claimLine(lines, m_line + 1)) {
        unsetFlag(RedoLine2Modified);
        setFlag(RedoLine2Saved);
    }
}

void ZazodModifiedWrapLine::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    if (isFlagSet(UndoLine1Modified) && claimLine(lines, m_line)) {
        unsetFlag(UndoLine1Modified);
        setFlag(UndoLine1Saved);
    }
}

ZazodModifiedUnWrapLine::ZazodModifiedUnWrapLine(ZazodDocument *document, int line, int col, int len, bool removeLine)
    : ZazodEditUnWrapLineUndo(document, line, col, len, removeLine)
{
    const LineState first = stateOf(document, line);
    const LineState next = stateOf(document, line + 1);

    if (first.length > 0 && next.length > 0) {
        setFlag(RedoLine1Modified);
        setFlag(first.modified ? UndoLine1Modified : UndoLine1Saved);
        setFlag(next.modified ? UndoLine2Modified : UndoLine2Saved);
    } else if (first.length > 0) {
        if (next.modified)
            setFlag(RedoLine1Modified);
        else if (next.saved)
            setFlag(RedoLine1Saved);
        if (first.modified)
            setFlag(UndoLine1Modified);
        else if (first.saved)
            setFlag(UndoLine1Saved);
        setFlag(next.modified ? UndoLine2Modified : UndoLine2Saved);
    } else {
        if (next.modified)
            setFlag(RedoLine1Modified);
        else if (next.saved)
            setFlag(RedoLine1Saved);
        setFlag(first.modified ? UndoLine1Modified : UndoLine1Saved);
        if (next.modified)
            setFlag(UndoLine2Modified);
        else if (next.saved)
            setFlag(UndoLine2Saved);
    }
}

void ZazodModifiedUnWrapLine::undo()
{
    ZazodEditUnWrapLineUndo::undo();
    applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));
    applyLineFlags(m_line + 1, isFlagSet(UndoLine2Modified), isFlagSet(UndoLine2Saved));
}

void ZazodModifiedUnWrapLine::redo()
{
    ZazodEditUnWrapLineUndo::redo();
    applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));
}

void ZazodModifiedUnWrapLine::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    if (isFlagSet(RedoLine1Modified) && claimLine(lines, m_line)) {
        unsetFlag(RedoLine1Modified);
        setFlag(RedoLine1Saved);
    }
}

void ZazodModifiedUnWrapLine::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    if (lines.size() <= m_line + 1)
        lines.resize(m_line + 2);
    if (isFlagSet(UndoLine1Modified) && claimLine(lines, m_line)) {
        unsetFlag(UndoLine1Modified);
        setFlag(UndoLine1Saved);
    }
    if (isFlagSet(UndoLine2Modified) && claimLine(lines, m_line + 1)) {
        unsetFlag(UndoLine2Modified);
        setFlag(UndoLine2Saved);
    }
}

ZazodModifiedInsertLine::ZazodModifiedInsertLine(ZazodDocument *document, int line, const QString &text)
    : ZazodEditInsertLineUndo(document, line, text)
{
    setFlag(RedoLine1Modified);
}

void ZazodModifiedInsertLine::redo()
{
    ZazodEditInsertLineUndo::redo();
    applyLineFlags(m_line, isFlagSet(RedoLine1Modified), isFlagSet(RedoLine1Saved));
}

void ZazodModifiedInsertLine::updateRedoSavedOnDiskFlag(QBitArray &lines)
{
    if (claimLine(lines, m_line)) {
        unsetFlag(RedoLine1Modified);
        setFlag(RedoLine1Saved);
    }
}

ZazodModifiedRemoveLine::ZazodModifiedRemoveLine(ZazodDocument *document, int line, const QString &text)
    : ZazodEditRemoveLineUndo(document, line, text)
{
    setFlag(stateOf(document, line).modified ? UndoLine1Modified : UndoLine1Saved);
}

void ZazodModifiedRemoveLine::undo()
{
    ZazodEditRemoveLineUndo::undo();
    applyLineFlags(m_line, isFlagSet(UndoLine1Modified), isFlagSet(UndoLine1Saved));
}

void ZazodModifiedRemoveLine::updateUndoSavedOnDiskFlag(QBitArray &lines)
{
    if (claimLine(lines, m_line)) {
        unsetFlag(UndoLine1Modified);
        setFlag(UndoLine1Saved);
    }
}
