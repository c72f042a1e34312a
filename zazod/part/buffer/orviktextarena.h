#ifndef ORVIK_TEXTARENA_H
#define ORVIK_TEXTARENA_H

// Room for the text of loaded lines, filled from the front by one load and
// shared by the blocks whose lines it holds; freed when the last of them
// lets go. A large one is mapped on its own and asks for huge pages, so that
// a load of a large file does not fault in its text a small page at a time.

#include <QChar>
#include <QtGlobal>

#include <cstring>

namespace Zazod
{
class TextArena
{
public:
    explicit TextArena(int capacity);
    ~TextArena();
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;

    int room() const { return m_capacity - m_size; }
    const QChar *end() const { return m_data + m_size; }
    // Room for length characters at the end, for the caller to fill; the
    // caller made sure of the room.
    QChar *take(int length)
    {
        QChar *at = m_data + m_size;
        m_size += length;
        return at;
    }
    // Copies length characters to the end; the caller made sure of the
    // room. Returns where they went.
    const QChar *append(const QChar *text, int length)
    {
        QChar *at = take(length);
        if (length > 0)
            std::memcpy(at, text, size_t(length) * sizeof(QChar));
        return at;
    }

private:
    QChar *m_data = nullptr;
    int m_capacity = 0;
    int m_size = 0;
    size_t m_mappedBytes = 0;
};

// How large the arenas of one run of text are made: each as large as the
// text still expected, up to a largest size, and past the expectation (or
// without one) growing from 64K by doubling up to that size.
class TextArenaSizes
{
public:
    explicit TextArenaSizes(qint64 largest, qint64 expectedCharacters = -1)
        : m_largest(largest)
        , m_expected(expectedCharacters)
    {
    }
    // The capacity of the next arena, which holds at least needed characters.
    int next(qint64 needed)
    {
        qint64 capacity;
        if (m_expected >= 0) {
            capacity = qMin(m_expected + 16, m_largest);
            m_expected -= capacity;
            if (m_expected <= 0)
                m_expected = -1;
        } else {
            capacity = m_next;
            m_next = qMin(2 * m_next, m_largest);
        }
        return int(qMax(needed, capacity));
    }

private:
    qint64 m_largest;
    qint64 m_expected;
    qint64 m_next = 65536;
};
}

#endif
