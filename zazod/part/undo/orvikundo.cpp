/*
 * The plain undo items: each keeps the arguments of one edit and replays it by calling the
 * document's edit methods, with undo calling the opposite of what redo calls. Text items can also
 * absorb a directly adjoining edit of the same kind, so that a run of them becomes one item. The
 * base class supplies the defaults and the marker helpers that derived items use to write line
 * markers and to claim lines after a save.
 */
#include "orvikundo.h"

#include "orvikdocument.h"

#include <QBitArray>

ZazodUndo::ZazodUndo(ZazodDocument *document)
    : m_document(document)
{
}

ZazodUndo::~ZazodUndo() = default;

bool ZazodUndo::isEmpty() const
{
    return false;
}

bool ZazodUndo::mergeWith(const ZazodUndo *)
{
    return false;
}

void ZazodUndo::updateUndoSavedOnDiskFlag(QBitArray &) { }

void ZazodUndo::updateRedoSavedOnDiskFlag(QBitArray &) { }

// Converts only the byte held here; an item that keeps further flag bytes has to override this.
void ZazodUndo::flagSavedAsModified()
{
    m_lineModFlags = savedAsModified(m_lineModFlags);
}

// Swaps every saved flag for its modified partner and leaves the rest alone: UndoLine1Saved with
// RedoLine1Modified becomes UndoLine1Modified with RedoLine1Modified.
quint8 ZazodUndo::savedAsModified(quint8 flags)
{
    static const ModificationFlag pairs[4][2] = {
        {UndoLine1Saved, UndoLine1Modified},
        {UndoLine2Saved, UndoLine2Modified},
        {RedoLine1Saved, RedoLine1Modified},
        {RedoLine2Saved, RedoLine2Modified},
    };
    for (const auto &pair : pairs) {
        if (flags & pair[0])
            flags = quint8((flags & ~pair[0]) | pair[1]);
    }
    return flags;
}

// Writes both markers, so passing false clears one that was set. Call it after the edit, as line
// numbers refer to the text the edit leaves. A line that cannot be fetched is skipped.
void ZazodUndo::applyLineFlags(int line, bool modified, bool saved)
{
    Zazod::TextLine textLine = m_document->plainZazodTextLine(line);
    if (!textLine)
        return;
    textLine->markAsModified(modified);
    textLine->markAsSavedOnDisk(saved);
}

// Returns true only for the first caller to ask for a line. The array grows as needed, with new
// bits clear, and a negative line is refused before it could be used as an index.
bool ZazodUndo::claimLine(QBitArray &lines, int line)
{
    if (line < 0)
        return false;
    if (lines.size() <= line)
        lines.resize(line + 1);
    if (lines.testBit(line))
        return false;
    lines.setBit(line);
    return true;
}

ZazodEditInsertTextUndo::ZazodEditInsertTextUndo(ZazodDocument *document, int line, int col, const QString &text)
    : ZazodUndo(document)
    , m_line(line)
    , m_col(col)
    , m_text(text)
{
}

bool ZazodEditInsertTextUndo::isEmpty() const
{
    return m_text.isEmpty();
}

// Merges only an insertion that starts where this one ends: "ab" at column 3 takes in "c" at
// column 5 and becomes "abc" at column 3.
bool ZazodEditInsertTextUndo::mergeWith(const ZazodUndo *undo)
{
    // The type first: most items met here are of another kind.
    if (undo->type() != editInsertText)
        return false;
    const auto *u = dynamic_cast<const ZazodEditInsertTextUndo *>(undo);
    if (u && m_line == u->m_line && (m_col + m_text.length()) == u->m_col) {
        m_text += u->m_text;
        return true;
    }
    return false;
}

void ZazodEditInsertTextUndo::undo()
{
    document()->editRemoveText(m_line, m_col, m_text.length());
}

void ZazodEditInsertTextUndo::redo()
{
    document()->editInsertText(m_line, m_col, m_text);
}

ZazodEditRemoveTextUndo::ZazodEditRemoveTextUndo(ZazodDocument *document, int line, int col, const QString &text)
    : ZazodUndo(document)
    , m_line(line)
    , m_col(col)
    , m_text(text)
{
}

bool ZazodEditRemoveTextUndo::isEmpty() const
{
    return m_text.isEmpty();
}

// Merges a removal that ends where this one starts, as with repeated backspace: "c" removed at
// column 5, then "b" at column 4, becomes "bc" at column 4. The column has to move along, or undo
// would insert the text one place too far right.
bool ZazodEditRemoveTextUndo::mergeWith(const ZazodUndo *undo)
{
    if (undo->type() != editRemoveText)
        return false;
    const auto *u = dynamic_cast<const ZazodEditRemoveTextUndo *>(undo);
    if (u && m_line == u->m_line && m_col == (u->m_col + u->m_text.length())) {
        m_text.prepend(u->m_text);
        m_col = u->m_col;
        return true;
    }
    return false;
}

void ZazodEditRemoveTextUndo::undo()
{
    document()->editInsertText(m_line, m_col, m_text);
}

void ZazodEditRemoveTextUndo::redo()
{
    document()->editRemoveText(m_line, m_col, m_text.length());
}

ZazodEditWrapLineUndo::ZazodEditWrapLineUndo(ZazodDocument *document, int line, int col, int len, bool newLine)
    : ZazodUndo(document)
    , m_line(line)
    , m_col(col)
    , m_len(len)
    , m_newLine(newLine)
{
}

void ZazodEditWrapLineUndo::undo()
{
    // Undoing a wrap is an unwrap with the same line and length; m_newLine is handed over as the
    // flag for removing the line.
    document()->editUnWrapLine(m_line, m_newLine, m_len);
}

void ZazodEditWrapLineUndo::redo()
{
    document()->editWrapLine(m_line, m_col, m_newLine);
}

ZazodEditUnWrapLineUndo::ZazodEditUnWrapLineUndo(ZazodDocument *document, int line, int col, int len, bool removeLine)
    : ZazodUndo(document)
    , m_line(line)
    , m_col(col)
    , m_len(len)
    , m_removeLine(removeLine)
{
}

void ZazodEditUnWrapLineUndo::undo()
{
    // The mirror of the wrap item: the stored column says where to break the line again.
    document()->editWrapLine(m_line, m_col, m_removeLine);
}

void ZazodEditUnWrapLineUndo::redo()
{
    document()->editUnWrapLine(m_line, m_removeLine, m_len);
}

ZazodEditInsertLineUndo::ZazodEditInsertLineUndo(ZazodDocument *document, int line, const QString &text)
    : ZazodUndo(document)
    , m_line(line)
    , m_text(text)
{
}

void ZazodEditInsertLineUndo::undo()
{
    document()->editRemoveLine(m_line);
}

void ZazodEditInsertLineUndo::redo()
{
    document()->editInsertLine(m_line, m_text);
}

// Keeps the text of the line, since undo has to insert the line again from this copy.
ZazodEditRemoveLineUndo::ZazodEditRemoveLineUndo(ZazodDocument *document, int line, const QString &text)
    : ZazodUndo(document)
    , m_line(line)
    , m_text(text)
{
}

void ZazodEditRemoveLineUndo::undo()
{
    document()->editInsertLine(m_line, m_text);
}

void ZazodEditRemoveLineUndo::redo()
{
    document()->editRemoveLine(m_line);
}

ZazodEditMarkLineAutoWrappedUndo::ZazodEditMarkLineAutoWrappedUndo(ZazodDocument *document, int line, bool autowrapped)
    : ZazodUndo(document)
    , m_line(line)
    , m_autowrapped(autowrapped)
{
}

void ZazodEditMarkLineAutoWrappedUndo::undo()
{
    document()->editMarkLineAutoWrapped(m_line, m_autowrapped);
}

void ZazodEditMarkLineAutoWrappedUndo::redo()
{
    document()->editMarkLineAutoWrapped(m_line, m_autowrapped);
}
