#ifndef PENNA_CURSOR_H
#define PENNA_CURSOR_H

// A line and column position in a document, the coordinate of every editor
// interface. Lines and columns count from 0; (-1, -1) is the invalid position.

#include <QHashFunctions>
#include <QMetaType>
#include <QtGlobal>

class QDebug;

namespace Penna
{
class Cursor
{
public:
    constexpr Cursor() noexcept = default;
    constexpr Cursor(int line, int column) noexcept
        : m_line(line)
        , m_column(column)
    {
    }

    static constexpr Cursor invalid() noexcept { return Cursor(-1, -1); }
    static constexpr Cursor start() noexcept { return Cursor(0, 0); }

    // Both parts 0 or more.
    constexpr bool isValid() const noexcept { return m_line >= 0 && m_column >= 0; }

    constexpr int line() const noexcept { return m_line; }
    constexpr int column() const noexcept { return m_column; }
    void setLine(int line) noexcept { m_line = line; }
    void setColumn(int column) noexcept { m_column = column; }
    void setPosition(int line, int column) noexcept
    {
        m_line = line;
        m_column = column;
    }
    void setPosition(const Cursor &position) noexcept { *this = position; }

    constexpr bool atStartOfLine() const noexcept { return m_column == 0; }
    constexpr bool atStartOfDocument() const noexcept { return m_line == 0 && m_column == 0; }

    friend constexpr bool operator==(const Cursor &a, const Cursor &b) noexcept
    {
        return a.m_line == b.m_line && a.m_column == b.m_column;
    }
    friend constexpr bool operator!=(const Cursor &a, const Cursor &b) noexcept { return !(a == b); }
    // Ordered by line, then by column.
    friend constexpr bool operator<(const Cursor &a, const Cursor &b) noexcept
    {
        return a.m_line < b.m_line || (a.m_line == b.m_line && a.m_column < b.m_column);
    }
    friend constexpr bool operator>(const Cursor &a, const Cursor &b) noexcept { return b < a; }
    friend constexpr bool operator<=(const Cursor &a, const Cursor &b) noexcept { return !(b < a); }
    friend constexpr bool operator>=(const Cursor &a, const Cursor &b) noexcept { return !(a < b); }

    friend constexpr Cursor operator+(const Cursor &a, const Cursor &b) noexcept
    {
        return Cursor(a.m_line + b.m_line, a.m_column + b.m_column);
    }
    friend constexpr Cursor operator-(const Cursor &a, const Cursor &b) noexcept
    {
        return Cursor(a.m_line - b.m_line, a.m_column - b.m_column);
    }
    Cursor &operator+=(const Cursor &b) noexcept { return *this = *this + b; }
    Cursor &operator-=(const Cursor &b) noexcept { return *this = *this - b; }

private:
    int m_line = 0;
    int m_column = 0;
};

inline uint qHash(const Cursor &c, uint seed = 0) noexcept
{
    return ::qHash((quint64(quint32(c.line())) << 32) | quint32(c.column()), seed);
}

QDebug operator<<(QDebug s, const Cursor &cursor);
}

Q_DECLARE_TYPEINFO(Penna::Cursor, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(Penna::Cursor)

#endif
