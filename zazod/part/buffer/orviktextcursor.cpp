/*
 * Keeps a position in the buffer registered where edits can find it: in the cursor set of the
 * block that holds its line or, for an invalid free cursor, in the buffer's set of invalid
 * cursors. The constructors and the public setPosition() go through place(), which does this
 * bookkeeping. The line is stored relative to the block's start, so it follows when that start
 * line changes.
 */
#include "orviktextcursor.h"

#include "orvikdocument.h"

#include "orviktextblock.h"
#include "orviktextbuffer.h"
#include "orviktextrange.h"

namespace Zazod
{
TextCursor::TextCursor(TextBuffer &buffer, const Penna::Cursor &position, InsertBehavior insertBehavior)
    : m_buffer(buffer)
    , m_moveOnInsert(insertBehavior == MoveOnInsert)
{
    place(position, true);
}

TextCursor::TextCursor(TextBuffer &buffer, TextRange *range, const Penna::Cursor &position,
                       InsertBehavior insertBehavior)
    : m_buffer(buffer)
    , m_range(range)
    , m_moveOnInsert(insertBehavior == MoveOnInsert)
{
    place(position, true);
}

TextCursor::~TextCursor()
{
    // An invalid boundary of a range is in neither set, so there is nothing to take it out of.
    if (m_block)
        m_block->m_cursors.remove(this);
    else if (!m_range)
        m_buffer.m_invalidCursors.remove(this);
}

void TextCursor::setInsertBehavior(InsertBehavior insertBehavior)
{
    m_moveOnInsert = insertBehavior == MoveOnInsert;
}

Penna::MovingCursor::InsertBehavior TextCursor::insertBehavior() const
{
    return m_moveOnInsert ? MoveOnInsert : StayOnInsert;
}

Penna::Document *TextCursor::document() const
{
    return m_buffer.document();
}

Penna::MovingRange *TextCursor::range() const
{
    return m_range;
}

int TextCursor::line() const
{
    return m_block ? m_block->startLine() + m_line : -1;
}

void TextCursor::setPosition(const Penna::Cursor &position)
{
    place(position, false);
}

void TextCursor::place(const Penna::Cursor &position, bool init)
{
    // During construction the cursor is not registered yet, so a position equal to the initial
    // -1:-1 must not end the work early.
    if (!init && position.line() == line() && position.column() == m_column)
        return;

    const bool wasInvalid = !m_block;
    if (m_block)
        m_block->m_cursors.remove(this);

    if (position.isValid() && position.line() < m_buffer.lines()) {
        TextBlock *block = m_buffer.blockAt(position.line());
        if (!init && !m_range && wasInvalid)
            m_buffer.m_invalidCursors.remove(this);
        m_block = block;
        m_line = position.line() - block->startLine();
        m_column = position.column();
        block->m_cursors.insert(this);
        return;
    }

    if (!m_range)
        m_buffer.m_invalidCursors.insert(this);
    m_block = nullptr;
    m_line = -1;
    m_column = -1;
}

void TextCursor::setPosition(const TextCursor &position)
{
    if (m_block && m_block != position.m_block)
        m_block->m_cursors.remove(this);
    m_line = position.m_line;
    m_column = position.m_column;
    m_block = position.m_block;
    if (m_block)
        m_block->m_cursors.insert(this);
}
}
