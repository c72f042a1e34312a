#include "range.h"

#include <QDebug>

#include <algorithm>

namespace Penna
{
Range::Range(const Cursor &start, const Cursor &end) noexcept
    : m_start(std::min(start, end))
    , m_end(std::max(start, end))
{
}

Range::Range(const Cursor &start, int width) noexcept
    : Range(start, Cursor(start.line(), start.column() + width))
{
}

Range::Range(int startLine, int startColumn, int endLine, int endColumn) noexcept
    : Range(Cursor(startLine, startColumn), Cursor(endLine, endColumn))
{
}

void Range::setRange(const Cursor &start, const Cursor &end) noexcept
{
    *this = Range(start, end);
}

void Range::setStart(const Cursor &start) noexcept
{
    if (start > m_end)
        m_end = start;
    m_start = start;
}

void Range::setEnd(const Cursor &end) noexcept
{
    if (end < m_start)
        m_start = end;
    m_end = end;
}

bool Range::contains(const Cursor &cursor) const noexcept
{
    return isValid() && cursor.isValid() && cursor >= m_start && cursor < m_end;
}

bool Range::contains(const Range &range) const noexcept
{
    return isValid() && range.isValid() && range.m_start >= m_start && range.m_end <= m_end;
}

bool Range::containsLine(int line) const noexcept
{
    return isValid() && line >= m_start.line() && line <= m_end.line();
}

bool Range::overlaps(const Range &range) const noexcept
{
    if (!isValid() || !range.isValid())
        return false;
    // Empty ranges hold no position; they overlap when they sit strictly inside.
    if (isEmpty())
        return range.m_start < m_start && m_start < range.m_end;
    if (range.isEmpty())
        return m_start < range.m_start && range.m_start < m_end;
    return range.m_start < m_end && m_start < range.m_end;
}

Range Range::intersect(const Range &range) const noexcept
{
    if (!isValid() || !range.isValid())
        return invalid();
    const Cursor s = std::max(m_start, range.m_start);
    const Cursor e = std::min(m_end, range.m_end);
    if (e < s)
        return invalid();
    return Range(s, e, 0);
}

bool Range::expandToRange(const Range &range) noexcept
{
    if (!range.isValid())
        return false;
    if (!isValid()) {
        *this = range;
        return true;
    }
    const Range old = *this;
    if (range.m_start < m_start)
        m_start = range.m_start;
    if (range.m_end > m_end)
        m_end = range.m_end;
    return old != *this;
}

QDebug operator<<(QDebug s, const Range &range)
{
    QDebugStateSaver saver(s);
    s.nospace() << "[" << range.start() << " -> " << range.end() << "]";
    return s;
}
}
