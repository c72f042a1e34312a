#ifndef ORVIK_TEXTARENA_H
#define ORVIK_TEXTARENA_H

// Room for the text of loaded lines, filled from the front by one load and
// shared by the blocks whose lines it holds; freed when the last of them
// lets go. A large one is mapped on its own and asks for huge pages, so that
// a load of a large file does not fault in its text a small page at a time.

#include <QChar>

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
}

#endif
