#include "orviktextlinerun.h"

#include "orviktextarena.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Zazod
{
namespace
{
bool isAscii(const char *bytes, int size)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 16 <= size; i += 16) {
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i))))
            return false;
    }
#endif
    for (; i < size; ++i) {
        if (uchar(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

// Widens ASCII bytes to UTF-16, sixteen at a time.
void widenAscii(const char *bytes, int size, QChar *out)
{
    int i = 0;
    auto *to = reinterpret_cast<char16_t *>(out);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < size; ++i)
        to[i] = char16_t(uchar(bytes[i]));
}
}

TextLineRun::TextLineRun(int pieceLines, quint32 lineFlags, qint64 expectedCharacters)
    : m_pieceLines(qMax(pieceLines, 1))
    , m_lineFlags(lineFlags)
    , m_arenaSizes(qint64(2) << 20, expectedCharacters)
{
}

TextLineRun::~TextLineRun() = default;
TextLineRun::TextLineRun(TextLineRun &&) noexcept = default;
TextLineRun &TextLineRun::operator=(TextLineRun &&) noexcept = default;

void TextLineRun::reserve(int lines)
{
    m_ends.reserve(lines);
    m_pieces.reserve(lines / m_pieceLines + 1);
}

QChar *TextLineRun::take(int length)
{
    const int line = m_ends.size();
    const bool firstOfPiece = line % m_pieceLines == 0;
    if (firstOfPiece)
        m_pieces.append(Piece());
    const int size = firstOfPiece ? 0 : m_ends.last();
    m_ends.append(size + length);
    if (length == 0)
        return nullptr;
    Piece &piece = m_pieces.last();
    if (piece.arena && piece.arena->end() == piece.text + size && piece.arena->room() >= length)
        return piece.arena->take(length);
    // The piece's text stays in one piece: moved to the end of an arena
    // with room for it and the new line.
    if (!m_arena || m_arena->room() < size + length) {
        // As large as the text still to come, up to 2M characters (past
        // the expectation, growing from 64K to that): each then is a mapping
        // of its own, given back as soon as the last of its blocks lets go,
        // as an undo that takes the lines away again makes their objects
        // block by block.
        m_arena = std::make_shared<TextArena>(m_arenaSizes.next(size + length));
    }
    piece.text = m_arena->append(piece.text, size);
    piece.arena = m_arena;
    return piece.arena->take(length);
}

void TextLineRun::append(const QChar *text, int length)
{
    if (QChar *out = take(length))
        std::memcpy(out, text, size_t(length) * sizeof(QChar));
}

void TextLineRun::appendUtf8(const char *bytes, int size)
{
    if (!isAscii(bytes, size)) {
        const QString text = QString::fromUtf8(bytes, size);
        append(text.constData(), text.size());
        return;
    }
    if (QChar *out = take(size))
        widenAscii(bytes, size, out);
}

QString TextLineRun::textOf(int line) const
{
    const int length = lengthOf(line);
    if (length == 0)
        return QString(0, QChar());
    return QString(m_pieces.at(line / m_pieceLines).text + startOf(line), length);
}
}
