#ifndef PENNA_RANGE_H
#define PENNA_RANGE_H

// A stretch of a document from a start to an end position. A range is always
// normalised: its start never lies after its end. The invalid range runs from
// (-1, -1) to (-1, -1); any range with a negative part is invalid.

#include <penna/cursor.h>

namespace Penna
{
class Range
{
public:
    constexpr Range() noexcept = default;
    Range(const Cursor &start, const Cursor &end) noexcept;
    // From a start and a width on the start's line.
    Range(const Cursor &start, int width) noexcept;
    Range(int startLine, int startColumn, int endLine, int endColumn) noexcept;

    static constexpr Range invalid() noexcept { return Range(Cursor::invalid(), Cursor::invalid(), 0); }

    constexpr bool isValid() const noexcept { return m_start.isValid() && m_end.isValid(); }
    constexpr bool isEmpty() const noexcept { return m_start == m_end; }

    constexpr Cursor start() const noexcept { return m_start; }
    constexpr Cursor end() const noexcept { return m_end; }
    void setRange(const Cursor &start, const Cursor &end) noexcept;
    void setRange(const Range &range) noexcept { *this = range; }
    // A start after the end (or an end before the start) collapses the range
    // onto the new position.
    void setStart(const Cursor &start) noexcept;
    void setEnd(const Cursor &end) noexcept;

    constexpr bool onSingleLine() const noexcept { return m_start.line() == m_end.line(); }
    constexpr int numberOfLines() const noexcept { return m_end.line() - m_start.line(); }
    constexpr int columnWidth() const noexcept { return m_end.column() - m_start.column(); }

    // The position lies in [start, end).
    bool contains(const Cursor &cursor) const noexcept;
    // The other range lies within this one (both valid).
    bool contains(const Range &range) const noexcept;
    // The line lies between the start line and the end line, both included.
    bool containsLine(int line) const noexcept;
    // The two ranges share at least one position (touching is not enough).
    bool overlaps(const Range &range) const noexcept;

    // The common part of both ranges; empty when they only touch, invalid
    // when they are apart or either is invalid.
    Range intersect(const Range &range) const noexcept;
    // Grows this range to cover the other (an invalid range is replaced by
    // it, an invalid other changes nothing); true when it changed.
    bool expandToRange(const Range &range) noexcept;

    friend constexpr bool operator==(const Range &a, const Range &b) noexcept
    {
        return a.m_start == b.m_start && a.m_end == b.m_end;
    }
    friend constexpr bool operator!=(const Range &a, const Range &b) noexcept { return !(a == b); }

private:
    // Already ordered: no normalisation.
    constexpr Range(const Cursor &start, const Cursor &end, int) noexcept
        : m_start(start)
        , m_end(end)
    {
    }

    Cursor m_start;
    Cursor m_end;
};

QDebug operator<<(QDebug s, const Range &range);
}

Q_DECLARE_TYPEINFO(Penna::Range, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(Penna::Range)

#endif
