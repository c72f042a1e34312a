#include "orviktextloader.h"

#include "orviktextdigester.h"

#include <vfilterdev.h>
#include <vmimetype.h>
#include <vregularfile.h>

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Zazod
{
namespace
{
// Bytes per read of the device.
constexpr int ReadBufferSize = 262144;
// Bytes that content sniffing looks at.
constexpr int SniffSize = 16384;
constexpr ushort LineSeparator = 0x2028;
// Bare line feeds from which readLines() leaves a run to readEmptyLines().
constexpr int EmptyRun = 8;
// Reads that wait for their digest at most; more would only add to the
// memory of a load while the digest is behind.
constexpr size_t DigestWaitingReads = 4;

// The first of from..end that ends a line (line feed, carriage return or
// line separator), or end.
int findLineEnd(const ushort *text, int from, int end)
{
    int i = from;
#ifdef __SSE2__
    const __m128i lineFeed = _mm_set1_epi16('\n');
    const __m128i carriageReturn = _mm_set1_epi16('\r');
    const __m128i separator = _mm_set1_epi16(short(LineSeparator));
    for (; i + 8 <= end; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(chars, lineFeed), _mm_cmpeq_epi16(chars, carriageReturn)),
            _mm_cmpeq_epi16(chars, separator));
        const int mask = _mm_movemask_epi8(hits);
        if (mask)
            return i + __builtin_ctz(mask) / 2;
    }
#endif
    for (; i < end; ++i) {
        const ushort c = text[i];
        if (c == '\n' || c == '\r' || c == LineSeparator)
            return i;
    }
    return end;
}

// How many bytes at the start are ASCII.
int asciiPrefix(const char *bytes, int length)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 16 <= length; i += 16) {
        const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i)));
        if (mask)
            return i + __builtin_ctz(mask);
    }
#endif
    while (i < length && uchar(bytes[i]) < 0x80)
        ++i;
    return i;
}

// Appends ASCII bytes to text as characters.
void appendAscii(QString &text, const char *bytes, int length)
{
    const int start = text.size();
    text.resize(start + length);
    ushort *out = reinterpret_cast<ushort *>(text.data()) + start;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < length; ++i)
        out[i] = uchar(bytes[i]);
}

// Replaces every surrogate of text[from, end) that has no partner by U+FFFD
// and returns where the check got to: a high surrogate at the end waits for
// the next read unless the text is final. *found tells whether one was
// replaced.
int replaceLoneSurrogates(QString &text, int from, bool final, bool *found)
{
    const int end = text.size();
    const ushort *units = text.utf16();
    int i = from;
    while (i < end) {
#ifdef __SSE2__
        // Runs without surrogates are passed over eight at a time.
        const __m128i mask = _mm_set1_epi16(short(0xf800));
        const __m128i surrogate = _mm_set1_epi16(short(0xd800));
        while (i + 8 <= end) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, mask), surrogate)))
                break;
            i += 8;
        }
        if (i >= end)
            break;
#endif
        const ushort u = units[i];
        if ((u & 0xf800) != 0xd800) {
            ++i;
            continue;
        }
        if (u < 0xdc00) {
            if (i + 1 == end && !final)
                return i;
            if (i + 1 < end && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000) {
                i += 2;
                continue;
            }
        }
        text[i] = QChar::ReplacementCharacter;
        units = text.utf16();
        *found = true;
        ++i;
    }
    return end;
}

// How often U+FFFD stands in text.
int replacementCount(const QString &text)
{
    return int(std::count(text.utf16(), text.utf16() + text.size(), ushort(QChar::ReplacementCharacter)));
}

// The length of the byte-order mark of a codec found by its mark.
int byteOrderMarkLength(const QTextCodec *codec)
{
    const int mib = codec->mibEnum();
    if (mib == 106)
        return 3;
    if (mib >= 1013 && mib <= 1015)
        return 2;
    if (mib >= 1017 && mib <= 1019)
        return 4;
    return 0;
}
}

TextLoader::TextLoader(const QString &filename, VEncodingProber::ProberType proberType)
    : m_proberType(proberType)
{
    // The content decides when the file can be read; its name otherwise.
    QFile plain(filename);
    VMimeType::Ptr mime;
    if (VRegularFile::open(plain))
        mime = VMimeType::findByContent(plain.read(SniffSize));
    else
        mime = VMimeType::findByPath(filename);
    m_mimeType = mime ? mime->name() : VMimeType::defaultMimeType();

    // Only a regular file is read: a FIFO would wait for a writer, a device
    // such as /dev/zero would never end.
    if (VRegularFile::isRegularFile(filename))
        m_file.reset(VFilterDev::deviceForFile(filename, m_mimeType, false));
}

TextLoader::~TextLoader() = default;

QByteArray TextLoader::digest()
{
    return m_digester ? m_digester->result() : QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5);
}

bool TextLoader::open(QTextCodec *codec)
{
    m_codec = codec;
    m_eof = false;
    m_lastWasEndOfLine = true;
    m_lastWasR = false;
    m_position = 0;
    m_lastLineStart = 0;
    m_eol = -1;
    m_text.clear();
    // Bytes the codec cannot decode become U+FFFD, counted in the state: a
    // text that is kept with them (a reload in a chosen encoding) shows
    // where they were, and a NUL stays what the file holds.
    m_converterState.reset(new QTextCodec::ConverterState(QTextCodec::DefaultConversion));
    m_bomFound = false;
    m_firstRead = true;
    m_surrogatesCheckedTo = 0;
    m_damage = Damage::Counted;
    m_utf32Unit = 0;
    m_utf32Bytes = 0;
    m_readFailed = false;
    m_noCodec = false;
    m_digester.reset(new TextDigester(DigestWaitingReads));

    if (!m_file)
        return false;
    if (m_file->isOpen())
        m_file->close();
    return m_file->open(QIODevice::ReadOnly);
}

bool TextLoader::readChunk(bool &encodingError, bool &emptyRead)
{
    // Cut the lines already handed out off the front.
    if (m_lastLineStart > 0) {
        m_text.remove(0, m_lastLineStart);
        m_position -= m_lastLineStart;
        m_surrogatesCheckedTo = qMax(0, m_surrogatesCheckedTo - m_lastLineStart);
        m_lastLineStart = 0;
    }

    // A chunk of its own each time: the digester may still be reading the
    // one before. One it is done with is read into again.
    QByteArray buffer = m_digester->spareChunk();
    if (buffer.isDetached() && buffer.capacity() >= ReadBufferSize)
        buffer.resize(ReadBufferSize);
    else
        buffer = QByteArray(ReadBufferSize, Qt::Uninitialized);
    const qint64 count = m_file->read(buffer.data(), buffer.size());
    if (count > 0) {
        buffer.resize(int(count));
        const char *data = buffer.constData();
        int skip = 0;
        m_digester->add(buffer);

        if (m_firstRead) {
            QTextCodec *markCodec = QTextCodec::codecForUtfText(
                QByteArray::fromRawData(data, int(qMin<qint64>(16, count))), nullptr);
            if (markCodec) {
                m_bomFound = true;
                skip = byteOrderMarkLength(markCodec);
                // The byte order of UTF-16 or UTF-32 without a stated one is
                // the mark's: decoding in the machine's order would garble
                // the text without a single error.
                if (m_codec && ((m_codec->mibEnum() == 1015 && skip == 2) || (m_codec->mibEnum() == 1017 && skip == 4)))
                    m_codec = markCodec;
            }
            if (!m_codec) {
                if (markCodec) {
                    m_codec = markCodec;
                } else {
                    VEncodingProber prober(m_proberType);
                    prober.feed(data, int(count));
                    if (prober.confidence() > 0.5f)
                        m_codec = QTextCodec::codecForName(prober.encoding());
                }
            }
            if (!m_codec) {
                // Nothing to decode with: this try is over.
                m_noCodec = true;
                m_eof = true;
                m_lastWasEndOfLine = false;
                m_lastLineStart = m_position = m_text.length();
                return false;
            }
            m_firstRead = false;
            const int mib = m_codec->mibEnum();
            m_replacementBytes.clear();
            if (mib == 106 || mib == 4) {
                // UTF-8 counts what it cannot decode; Latin-1 decodes everything.
                m_damage = Damage::Counted;
            } else if ((mib >= 1013 && mib <= 1015) || (mib >= 1017 && mib <= 1019)) {
                m_damage = Damage::Surrogates;
                if (mib >= 1017) {
                    // Decoded here in the byte order the codec reads without
                    // a mark.
                    m_utf32BigEndian = m_codec->toUnicode(QByteArray("\0\0\0A", 4)) == QLatin1String("A");
                    m_utf32Unit = 0;
                    m_utf32Bytes = 0;
                }
            } else {
                m_damage = Damage::Replacement;
                const QString replacement(QChar::ReplacementCharacter);
                const QByteArray encoded = m_codec->fromUnicode(replacement);
                if (!encoded.isEmpty() && m_codec->toUnicode(encoded) == replacement)
                    m_replacementBytes = encoded;
            }
        }

        const int decodable = int(count) - skip;
        const char *bytes = data + skip;
        // Once the codec has looked for its mark and no sequence is left
        // unfinished, a part of the bytes is taken without it: ASCII is
        // UTF-8 as it stands, widened straight onto the text; little-endian
        // UTF-16 is the characters as they stand on this machine, copied a
        // whole code unit at a time. The codec decodes the rest.
        const bool past = (m_converterState->flags & QTextCodec::IgnoreHeader) && m_converterState->remainingChars == 0;
        const bool rawUtf16 = past && m_codec->mibEnum() == 1014 && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
        const int direct = past && m_codec->mibEnum() == 106 ? asciiPrefix(bytes, decodable)
                           : rawUtf16                        ? (decodable & ~1)
                                                             : 0;
        if (direct > 0 && rawUtf16) {
            const int start = m_text.size();
            m_text.resize(start + direct / 2);
            ushort *units = reinterpret_cast<ushort *>(m_text.data()) + start;
            memcpy(units, bytes, size_t(direct));
            if (std::find(units, units + direct / 2, ushort(0)) != units + direct / 2)
                encodingError = true;
        } else if (direct > 0) {
            if (memchr(bytes, 0, size_t(direct)))
                encodingError = true;
            appendAscii(m_text, bytes, direct);
        }
        if (direct < decodable || direct == 0) {
            const int invalidBefore = m_converterState->invalidChars;
            const bool utf32 = m_damage == Damage::Surrogates && m_codec->mibEnum() >= 1017;
            const QString unicode = utf32 ? decodeUtf32(bytes + direct, decodable - direct, &encodingError)
                                          : m_codec->toUnicode(bytes + direct, decodable - direct,
                                                               m_converterState.get());
            if (m_converterState->invalidChars != invalidBefore)
                encodingError = true;
            // Only the first bytes decoded can hold the mark. The codec says
            // so in the state, except after bytes it took for plain ASCII
            // in one stride: then a mark's bytes at the start of a later
            // read would be dropped from the text.
            if (m_codec->mibEnum() == 106 && decodable > direct)
                m_converterState->flags |= QTextCodec::IgnoreHeader;
            if (unicode.contains(QChar::Null))
                encodingError = true;
            // A U+FFFD that the file's bytes do not spell is a byte the codec
            // could not decode.
            if (m_damage == Damage::Replacement && unicode.contains(QChar::ReplacementCharacter)
                && (m_replacementBytes.isEmpty()
                    || replacementCount(unicode)
                           > QByteArray::fromRawData(bytes + direct, decodable - direct).count(m_replacementBytes)))
                encodingError = true;
            if (m_text.isEmpty())
                m_text = unicode;
            else
                m_text.append(unicode);
            // Only bytes that are not the mark count when nothing came out.
            if (unicode.isEmpty() && direct == 0 && decodable > 0)
                emptyRead = true;
        }
        if (m_damage == Damage::Surrogates)
            m_surrogatesCheckedTo = replaceLoneSurrogates(m_text, m_surrogatesCheckedTo, false, &encodingError);
    } else {
        m_eof = true;
        // A failing read is no end of the file: what follows is unknown.
        if (count < 0)
            m_readFailed = true;
        // Bytes of an unfinished sequence at the very end are damage too.
        if (m_utf32Bytes > 0) {
            m_utf32Bytes = 0;
            m_utf32Unit = 0;
            m_text.append(QChar::ReplacementCharacter);
            encodingError = true;
        }
        if (m_converterState && m_converterState->remainingChars > 0) {
            m_converterState->remainingChars = 0;
            m_text.append(QChar::ReplacementCharacter);
            encodingError = true;
        }
        if (m_damage == Damage::Surrogates && m_codec)
            m_surrogatesCheckedTo = replaceLoneSurrogates(m_text, m_surrogatesCheckedTo, true, &encodingError);
    }
    return true;
}

QString TextLoader::decodeUtf32(const char *bytes, int length, bool *damaged)
{
    QString text;
    text.reserve(length / 2 + 2);
    for (int i = 0; i < length; ++i) {
        const quint32 byte = uchar(bytes[i]);
        m_utf32Unit = m_utf32BigEndian ? (m_utf32Unit << 8) | byte : m_utf32Unit | (byte << (8 * m_utf32Bytes));
        if (++m_utf32Bytes < 4)
            continue;
        if (m_utf32Unit > 0x10ffff || (m_utf32Unit >= 0xd800 && m_utf32Unit < 0xe000)) {
            text += QChar::ReplacementCharacter;
            *damaged = true;
        } else if (QChar::requiresSurrogates(m_utf32Unit)) {
            text += QChar(QChar::highSurrogate(m_utf32Unit));
            text += QChar(QChar::lowSurrogate(m_utf32Unit));
        } else {
            text += QChar(ushort(m_utf32Unit));
        }
        m_utf32Unit = 0;
        m_utf32Bytes = 0;
    }
    return text;
}

int TextLoader::readLines(int *offsets, int *lengths, int max)
{
    // The state is kept in locals while the scan runs.
    const ushort *text = m_text.utf16();
    const int end = m_text.length();
    int position = m_position;
    int lineStart = m_lastLineStart;
    int eol = m_eol;
    bool lastWasR = m_lastWasR;
    bool lastWasEndOfLine = m_lastWasEndOfLine;
    int count = 0;
    while (count < max && position < end) {
        // Characters that end no line are passed over in one scan; a run of
        // line ends needs none.
        ushort c = text[position];
        // A run of bare line feeds at the start of a line is left to
        // readEmptyLines(), which takes it without a line each.
        if (c == '\n' && !lastWasR && position == lineStart && count > 0 && position + EmptyRun <= end
            && std::all_of(text + position, text + position + EmptyRun, [](ushort u) { return u == '\n'; }))
            break;
        if (c != '\n' && c != '\r' && c != LineSeparator) {
            lastWasEndOfLine = false;
            lastWasR = false;
            position = findLineEnd(text, position + 1, end);
            if (position == end)
                break;
            c = text[position];
        }

        lastWasEndOfLine = true;
        if (c == '\n') {
            if (lastWasR) {
                // The line feed belongs to the line the carriage return ended.
                ++lineStart;
                ++position;
                lastWasR = false;
                eol = 1;
                continue;
            }
            if (eol != 1)
                eol = 0;
        } else if (c == '\r') {
            lastWasR = true;
            if (eol == -1)
                eol = 2;
        }
        // A line separator ends the line and leaves the rest as it was.
        offsets[count] = lineStart;
        lengths[count] = position - lineStart;
        ++count;
        lineStart = ++position;
    }
    m_position = position;
    m_lastLineStart = lineStart;
    m_eol = eol;
    m_lastWasR = lastWasR;
    m_lastWasEndOfLine = lastWasEndOfLine;
    return count;
}

int TextLoader::readEmptyLines()
{
    const ushort *text = m_text.utf16();
    const int end = m_text.length();
    int position = m_position;
    if (position >= end || position != m_lastLineStart || m_lastWasR || text[position] != '\n')
        return 0;
#ifdef __SSE2__
    const __m128i lineFeed = _mm_set1_epi16('\n');
    while (position + 8 <= end) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + position));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(chars, lineFeed)) != 0xffff)
            break;
        position += 8;
    }
#endif
    while (position < end && text[position] == '\n')
        ++position;
    const int count = position - m_position;
    m_position = m_lastLineStart = position;
    m_lastWasEndOfLine = true;
    if (m_eol != 1)
        m_eol = 0;
    return count;
}

bool TextLoader::readLine(int &offset, int &length, bool *partial)
{
    offset = 0;
    length = 0;
    bool encodingError = false;
    bool emptyRead = false;
    if (partial)
        *partial = false;

    while (m_position <= m_text.length()) {
        if (m_position == m_text.length()) {
            // Everything up to here lies inside one line: a long one is
            // handed out in parts rather than held whole.
            if (partial && m_partLength > 0 && m_position - m_lastLineStart >= m_partLength) {
                *partial = true;
                offset = m_lastLineStart;
                length = m_position - m_lastLineStart;
                return !encodingError;
            }
            if (!m_eof && !readChunk(encodingError, emptyRead))
                return false;
            if (m_readFailed) {
                offset = m_lastLineStart;
                m_lastWasEndOfLine = false;
                m_lastLineStart = m_position = m_text.length();
                return false;
            }

            if (m_eof && m_position == m_text.length()) {
                m_lastWasEndOfLine = false;
                offset = m_lastLineStart;
                length = m_position - m_lastLineStart;
                m_lastLineStart = m_position;
                return !encodingError && !emptyRead;
            }

            // Bytes came but decoded to nothing yet.
            if (m_position == m_text.length())
                continue;
        }

        if (readLines(&offset, &length, 1))
            return !encodingError;
    }

    return !encodingError;
}
}
