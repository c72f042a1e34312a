/*
 * Gives a walk its next starting place, keeping in m_lastMatchEnd where a non-empty match ended.
 */
#include "orvikmatchwalk.h"

#include <penna/document.h>

ZazodMatchWalk::ZazodMatchWalk(const Penna::Document *document)
    : m_document(document)
{
}

bool ZazodMatchWalk::continuesLastMatch(const Penna::Range &match) const
{
    return match.isEmpty() && match.start() == m_lastMatchEnd;
}

Penna::Cursor ZazodMatchWalk::nextStart(const Penna::Range &match, const Penna::Cursor &end)
{
    const bool empty = match.isEmpty();
    m_lastMatchEnd = empty ? Penna::Cursor::invalid() : end;
    return empty ? pastEmptyMatch(end) : end;
}

Penna::Cursor ZazodMatchWalk::pastEmptyMatch(const Penna::Cursor &position) const
{
    // In a line of five characters column 4 goes on to 5, and 5 to column 0 of the next line.
    if (position.line() < m_document->lines() && position.column() >= m_document->lineLength(position.line()))
        return Penna::Cursor(position.line() + 1, 0);
    return Penna::Cursor(position.line(), position.column() + 1);
}
