/*
 * Builds Mobipocket books as byte arrays, and supplies a stream that serves such an array while
 * counting its calls and bytes. The book functions cut the text into pieces, compress each one,
 * fill the counts and indexes in a by-value Record0, and pass the finished records to pdbFile,
 * which works out the offsets. Record order matters throughout: record 0 comes first, then text,
 * then dictionaries or extras, because record 0 refers to the others by position. Integers are
 * written big-endian, apart from the little-endian tables of the HUFF record.
 */
#include "mobiwriter.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <queue>
#include <vector>

namespace MobiWriter
{

MemoryStream::MemoryStream(const QByteArray &data, bool seekable)
    : m_data(data)
    , m_seekable(seekable)
{
}

// A negative size gives -1, and a read at the end gives 0. The call counter goes up in both cases,
// while bytesRead grows only by what was really copied.
int MemoryStream::read(char *buffer, int size)
{
    ++readCalls;
    if (size < 0)
        return -1;
    const qint64 n = std::min<qint64>(size, std::max<qint64>(0, m_data.size() - m_pos));
    if (n > 0)
        std::memcpy(buffer, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
    bytesRead += n;
    return int(n);
}

// The position just past the last byte is allowed, and the next read there returns 0. A refused
// seek leaves the position unchanged.
bool MemoryStream::seek(int pos)
{
    if (!m_seekable || pos < 0 || pos > m_data.size())
        return false;
    m_pos = pos;
    return true;
}

// A write that doesn't fit entirely inside the array is dropped. Record0::build relies on this:
// with a short headerLength, the fields beyond the end simply vanish.
void putBE16(QByteArray &data, int pos, quint16 value)
{
    if (pos >= 0 && pos + 2 <= data.size())
        qToBigEndian(value, data.data() + pos);
}

void putBE32(QByteArray &data, int pos, quint32 value)
{
    if (pos >= 0 && pos + 4 <= data.size())
        qToBigEndian(value, data.data() + pos);
}

QByteArray be16(quint16 value)
{
    QByteArray b(2, '\0');
    putBE16(b, 0, value);
    return b;
}

QByteArray be32(quint32 value)
{
    QByteArray b(4, '\0');
    putBE32(b, 0, value);
    return b;
}

// The name field stays zero-padded because the header starts zero-filled. Each record adds 8 bytes
// after the fixed 78, so three records give a 102-byte header.
QByteArray pdbHeader(const QList<quint32> &offsets, const QByteArray &typeCreator)
{
    QByteArray header(78, '\0');
    std::memcpy(header.data(), "test book", 9);
    std::memcpy(header.data() + 60, typeCreator.constData(), size_t(std::min(8, typeCreator.size())));
    putBE16(header, 76, quint16(offsets.size()));
    for (int i = 0; i < offsets.size(); ++i) {
        header += be32(offsets.at(i));
        header += be32(quint32(i) * 2); // attributes and unique id
    }
    return header;
}

QByteArray pdbFile(const QList<QByteArray> &records, const QByteArray &typeCreator)
{
    QList<quint32> offsets;
    // The first record follows the 78-byte header, the 8-byte entries and two padding bytes. With
    // three records it starts at 78 + 24 + 2 = 104. The padding appended below must match the 2
    // counted here.
    quint32 at = 78 + 8 * quint32(records.size()) + 2;
    for (const QByteArray &r : records) {
        offsets.append(at);
        at += quint32(r.size());
    }
    QByteArray file = pdbHeader(offsets, typeCreator);
    file += QByteArray(2, '\0');
    for (const QByteArray &r : records)
        file += r;
    return file;
}

// The stored length includes the 8 bytes of type and length, so a four-byte number is recorded as
// 12.
QByteArray exthRecord(quint32 type, const QByteArray &data)
{
    return be32(type) + be32(quint32(data.size()) + 8) + data;
}

QByteArray exthNumber(quint32 type, quint32 value)
{
    return exthRecord(type, be32(value));
}

// The fixed part is 16 bytes plus headerLength. The EXTH block and the full name are appended
// behind it and aren't counted in headerLength.
QByteArray Record0::build() const
{
    QByteArray rec(int(16 + headerLength), '\0');
    putBE16(rec, 0, compression);
    putBE16(rec, 8, textRecordCount);
    putBE16(rec, 10, textRecordSize);
    // memcpy has no bounds check of its own, unlike the putBE helpers, so a record too short for
    // the magic needs this test.
    if (rec.size() >= 20)
        std::memcpy(rec.data() + 16, "MOBI", 4);
    putBE32(rec, 20, headerLength);
    putBE32(rec, 24, 2);
    putBE32(rec, 28, encoding);
    putBE32(rec, 112, huffIndex);
    putBE32(rec, 116, huffCount);
    if (writeExth && !exth.isEmpty()) {
        QByteArray records;
        for (const auto &e : exth)
            records += exthRecord(e.first, e.second);
        rec += "EXTH";
        // The block length covers its own 12-byte head: magic, length and entry count.
        rec += be32(quint32(records.size()) + 12);
        rec += be32(quint32(exth.size()));
        rec += records;
    }
    if (writeFullName) {
        // The name offset is the current record size, so this must run after the EXTH block is
        // appended and before the name is.
        putBE32(rec, 84, quint32(rec.size()));
        putBE32(rec, 88, quint32(fullName.size()));
        rec += fullName;
        rec += QByteArray(2, '\0');
    }
    // Applied last, so it can cut off parts that the fields above still describe. A negative
    // totalSize keeps the natural length.
    if (totalSize >= 0)
        rec.resize(totalSize);
    return rec;
}

// True for bytes that stand for themselves in PalmDoc data. Values 0x01 to 0x08 announce a raw
// run, and those from 0x80 up encode pairs.
bool isPalmDocLiteral(unsigned char byte)
{
    return byte == 0x00 || (byte >= 0x09 && byte <= 0x7f);
}

// Greedy compressor. At each position it tries a back reference, then a space pair, then a plain
// literal, and last a counted raw run. Every position passed over is entered in the hash chains so
// that later matches can start there.
QByteArray palmDocCompress(const QByteArray &text)
{
    const int n = text.size();
    const unsigned char *in = reinterpret_cast<const unsigned char *>(text.constData());
    QByteArray out;
    out.reserve(n);
    // Hash chains over three-byte prefixes; the window is 2047 bytes back.
    std::vector<int> head(1 << 12, -1);
    std::vector<int> prev(size_t(std::max(n, 1)), -1);
    auto hashAt = [&](int i) { return ((in[i] << 7) ^ (in[i + 1] << 4) ^ in[i + 2]) & 0xfff; };
    auto insert = [&](int i) {
        if (i + 2 < n) {
            const int h = hashAt(i);
            prev[size_t(i)] = head[size_t(h)];
            head[size_t(h)] = i;
        }
    };
    int i = 0;
    while (i < n) {
        // Pairs and runs never cover the last byte, so the record ends with a
        // literal that the decoder applies.
        const int limit = n - 1;
        int bestLength = 0;
        int bestDistance = 0;
        // A match needs three bytes before the limit. This also keeps hashAt from reading past the
        // end.
        if (i + 3 <= limit) {
            int candidate = head[size_t(hashAt(i))];
            for (int chain = 0; candidate >= 0 && chain < 32; ++chain, candidate = prev[size_t(candidate)]) {
                const int distance = i - candidate;
                // Chains run from the nearest position to the farthest, so all later candidates
                // would be too far away as well.
                if (distance > 2047)
                    break;
                int length = 0;
                // Different prefixes can share a hash, so the bytes themselves are compared. The
                // match may run on past i, which gives an overlapping copy: in "aaaaaaa" position
                // 1 matches position 0 for five bytes.
                while (length < 10 && i + length < limit && in[candidate + length] == in[i + length])
                    ++length;
                if (length >= 3 && length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == 10)
                        break;
                }
            }
        }
        if (bestLength >= 3) {
            // Eleven bits of distance sit above three bits of length minus 3. Distance 1 and
            // length 5 give 10, stored as 0x80 0x0a. The largest value, 0x3fff, gives a first byte
            // of 0xbf, just below the space pairs.
            const int value = (bestDistance << 3) | (bestLength - 3);
            out.append(char(0x80 | (value >> 8)));
            out.append(char(value & 0xff));
            for (int k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
        } else if (in[i] == ' ' && i + 1 < n && in[i + 1] >= 0x40 && in[i + 1] <= 0x7f) {
            // A space and the following character share one byte: " a" becomes 0x61 ^ 0x80 = 0xe1.
            out.append(char(in[i + 1] ^ 0x80));
            insert(i);
            insert(i + 1);
            i += 2;
        } else if (isPalmDocLiteral(in[i]) || i == n - 1) {
            out.append(char(in[i]));
            insert(i);
            ++i;
        } else {
            // The run holds at least one byte, because the branch above takes literals and the
            // last byte. That guarantees progress. The bytes e2 80 94 followed by text become 03
            // e2 80 94.
            int r = 0;
            while (r < 8 && i + r < limit && !isPalmDocLiteral(in[i + r]))
                ++r;
            out.append(char(r));
            out.append(text.constData() + i, r);
            for (int k = 0; k < r; ++k)
                insert(i + k);
            i += r;
        }
    }
    return out;
}

// Cuts text into pieces of at most size bytes, which must be positive. The cut moves back to a
// byte that is its own code, since palmDocCompress emits the last byte unchanged. With size 4, the
// bytes 'a' 'b' c3 a9 'c' 'd' split after 'b', then after 'd'. Empty text gives no pieces.
QList<QByteArray> splitText(const QByteArray &text, int size)
{
    QList<QByteArray> pieces;
    int start = 0;
    while (start < text.size()) {
        int end = std::min(start + size, text.size());
        int cut = end;
        while (cut > start + 1 && !isPalmDocLiteral(uchar(text.at(cut - 1))))
            --cut;
        // If the whole window holds no such byte, the full size is kept.
        if (isPalmDocLiteral(uchar(text.at(cut - 1))))
            end = cut;
        pieces.append(text.mid(start, end - start));
        start = end;
    }
    return pieces;
}

// Lengths run parallel to entries and may not exceed 32; zero or a missing length means no code.
// Lengths 1, 2, 2 give the codes 1, 00 and 01, with bases 1 and 2, and so the symbols 0, 2 and 1.
HuffdicWriter::HuffdicWriter(const QList<Entry> &entries, const QList<int> &lengths, int indexBits)
    : m_entries(entries)
    , m_indexBits(indexBits)
{
    // Canonical assignment from the longest length down: within one length
    // codes count up, and every longer code cut to a shorter length stays
    // below that length's smallest code, which is what the decoder's range
    // search relies on. Symbols then follow symbol = base - code.
    int counts[33] = {};
    for (int l : lengths)
        if (l > 0)
            ++counts[l];
    quint64 next = 0;
    quint32 firstCode[33] = {};
    for (int l = 32; l >= 1; --l) {
        firstCode[l] = quint32(next);
        m_minCode[l] = quint32(next);
        next += quint64(counts[l]);
        // Rounding up skips a half-used pair, so a shorter code never becomes the prefix of a
        // longer one.
        next = (next + 1) >> 1;
    }
    quint32 symbolStart[33] = {};
    quint32 s = 0;
    for (int l = 1; l <= 32; ++l) {
        symbolStart[l] = s;
        s += quint32(counts[l]);
        m_base[l] = counts[l] ? symbolStart[l] + quint32(counts[l]) - 1 + firstCode[l] : 0;
    }
    int used[33] = {};
    m_symbols.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const int l = lengths.value(i);
        if (l <= 0) {
            m_codes.append({0, 0});
            m_symbols.append(0xffffffffu);
            continue;
        }
        const quint32 code = firstCode[l] + quint32(used[l]++);
        m_codes.append({code, l});
        m_symbols.append(m_base[l] - code);
    }
}

// Layout: a 24-byte head, 256 cache entries of 4 bytes, then 32 pairs of smallest code and base,
// for lengths 1 to 32.
QByteArray HuffdicWriter::huffRecord() const
{
    QByteArray rec(24, '\0');
    std::memcpy(rec.data(), "HUFF", 4);
    putBE32(rec, 4, 24);
    putBE32(rec, 8, 24);
    putBE32(rec, 12, 24 + 1024);
    putBE32(rec, 16, 24);
    putBE32(rec, 20, 24 + 1024);
    quint32 cache[256] = {};
    for (int i = 0; i < m_codes.size(); ++i) {
        const quint32 code = m_codes.at(i).first;
        const int l = m_codes.at(i).second;
        if (l <= 0)
            continue;
        if (l <= 8) {
            // The cache is indexed by the next eight bits, so a short code fills every slot that
            // begins with it. Code 1 of length 1 fills slots 128 to 255.
            const quint32 first = code << (8 - l);
            for (quint32 t = first; t < first + (1u << (8 - l)); ++t)
                cache[t] = quint32(l) | 0x80 | (m_base[l] << 8);
        } else {
            // Without the 0x80 flag the entry is no final answer, only the length at which the
            // range search starts.
            cache[code >> (l - 8)] = 9;
        }
    }
    for (quint32 v : cache) {
        QByteArray le(4, '\0');
        qToLittleEndian(v, le.data());
        rec += le;
    }
    for (int l = 1; l <= 32; ++l) {
        QByteArray le(8, '\0');
        qToLittleEndian(m_minCode[l], le.data());
        qToLittleEndian(m_base[l], le.data() + 4);
        rec += le;
    }
    return rec;
}

// Inverts the entry-to-symbol map, since phrases must be stored in symbol order. Each record holds
// up to 2^m_indexBits phrases, and one empty record is written when there are no symbols.
QList<QByteArray> HuffdicWriter::cdicRecords() const
{
    quint32 symbolCount = 0;
    for (quint32 s : m_symbols)
        if (s != 0xffffffffu)
            symbolCount = std::max(symbolCount, s + 1);
    QList<int> bySymbol;
    for (quint32 i = 0; i < symbolCount; ++i)
        bySymbol.append(-1);
    for (int i = 0; i < m_symbols.size(); ++i)
        if (m_symbols.at(i) != 0xffffffffu)
            bySymbol[int(m_symbols.at(i))] = i;

    QList<QByteArray> records;
    const quint32 perRecord = 1u << m_indexBits;
    for (quint32 first = 0; first < std::max<quint32>(symbolCount, 1); first += perRecord) {
        const quint32 count = std::min(perRecord, symbolCount - first);
        QByteArray rec(16, '\0');
        std::memcpy(rec.data(), "CDIC", 4);
        putBE32(rec, 4, 16);
        putBE32(rec, 8, symbolCount);
        putBE32(rec, 12, quint32(m_indexBits));
        QByteArray table;
        QByteArray body;
        for (quint32 k = 0; k < count; ++k) {
            const int index = bySymbol.at(int(first + k));
            const Entry e = index >= 0 ? m_entries.at(index) : Entry();
            // Offsets count from the start of this table, not of the record. They have 16 bits, so
            // table and phrases together must stay below 64 KiB.
            table += be16(quint16(2 * count + quint32(body.size())));
            // The top bit marks a final phrase, so five final bytes are stored as 0x8005.
            body += be16(quint16(e.bytes.size() | (e.final ? 0x8000 : 0)));
            body += e.bytes;
        }
        rec += table;
        rec += body;
        records.append(rec);
        if (symbolCount == 0)
            break;
    }
    return records;
}

// Packs codes from the highest bit down and pads the last byte with zeros. Codes 1, 00 and 01 give
// 10001, padded to 0x88. An entry without a code adds nothing.
QByteArray HuffdicWriter::encode(const QList<int> &entryIndexes) const
{
    QByteArray out;
    quint64 acc = 0;
    int bits = 0;
    for (int index : entryIndexes) {
        const auto c = m_codes.at(index);
        acc = (acc << c.second) | c.first;
        bits += c.second;
        while (bits >= 8) {
            out.append(char((acc >> (bits - 8)) & 0xff));
            bits -= 8;
        }
        // Drops the bits already written. At most seven remain, so a 32-bit code always fits in
        // the accumulator.
        acc &= (quint64(1) << bits) - 1;
    }
    if (bits > 0)
        out.append(char((acc << (8 - bits)) & 0xff));
    return out;
}

// Builds a Huffman tree and takes each leaf's depth as its length. If the tree is too deep, the
// weights are flattened and it is built again. The limit must leave room for a nearly balanced
// tree, or the loop can't end.
QList<int> HuffdicWriter::lengthsFor(const QList<qint64> &frequencies, int maxLength)
{
    QList<qint64> freq = frequencies;
    for (;;) {
        struct Node {
            qint64 weight;
            int index;
        };
        auto cmp = [](const Node &a, const Node &b) { return a.weight > b.weight; };
        std::priority_queue<Node, std::vector<Node>, decltype(cmp)> queue(cmp);
        std::vector<int> parent;
        for (int i = 0; i < freq.size(); ++i) {
            parent.push_back(-1);
            // A weight of at least 1 gives unseen entries a code too.
            queue.push({std::max<qint64>(freq.at(i), 1), i});
        }
        while (queue.size() > 1) {
            const Node a = queue.top();
            queue.pop();
            const Node b = queue.top();
            queue.pop();
            const int joined = int(parent.size());
            parent.push_back(-1);
            parent[size_t(a.index)] = joined;
            parent[size_t(b.index)] = joined;
            queue.push({a.weight + b.weight, joined});
        }
        QList<int> lengths;
        int longest = 0;
        for (int i = 0; i < freq.size(); ++i) {
            int depth = 0;
            for (int p = parent[size_t(i)]; p >= 0; p = parent[size_t(p)])
                ++depth;
            // A lone entry is its own root at depth 0, but still needs one bit.
            lengths.append(std::max(depth, 1));
            longest = std::max(longest, depth);
        }
        if (longest <= maxLength)
            return lengths;
        // Halving draws the weights together, 1000 becoming 501 and 1 staying 1, until only 1 and
        // 2 are left.
        for (qint64 &f : freq)
            f = f / 2 + 1;
    }
}

QByteArray imageRecord(const QColor &color, int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Takes text records as they are and leaves header.compression to the caller. Extra records start
// at index textRecords.size() + 1.
QByteArray storedBook(const QList<QByteArray> &textRecords, Record0 header, const QList<QByteArray> &extraRecords)
{
    header.textRecordCount = quint16(textRecords.size());
    QList<QByteArray> records;
    records.append(header.build());
    records += textRecords;
    records += extraRecords;
    return pdbFile(records);
}

// The split uses the uncompressed size, so textRecordSize limits the decoded piece rather than the
// stored record.
QByteArray palmDocBook(const QByteArray &text, Record0 header, const QList<QByteArray> &extraRecords)
{
    header.compression = 2;
    QList<QByteArray> compressed;
    for (const QByteArray &piece : splitText(text, header.textRecordSize))
        compressed.append(palmDocCompress(piece));
    return storedBook(compressed, header, extraRecords);
}

// Works in two passes: the first turns the text into entry indexes and counts them, the second
// encodes them with lengths drawn from those counts. Entries 0 to 255 equal their byte value, so
// any byte can be coded, and the words follow from 256.
QByteArray huffdicBook(const QByteArray &text, Record0 header)
{
    static const char *const words[] = {"the ", "and ", "of ", "to ", "in ", "that ", "with ", "was "};
    const int wordCount = int(sizeof(words) / sizeof(words[0]));
    QList<HuffdicWriter::Entry> entries;
    for (int b = 0; b < 256; ++b)
        entries.append({QByteArray(1, char(b)), true});
    for (const char *w : words)
        entries.append({QByteArray(w), true});

    const QList<QByteArray> pieces = splitText(text, header.textRecordSize);
    QList<QList<int>> symbols;
    QList<qint64> freq;
    for (int i = 0; i < entries.size(); ++i)
        freq.append(0);
    for (const QByteArray &piece : pieces) {
        QList<int> seq;
        int i = 0;
        while (i < piece.size()) {
            int chosen = -1;
            for (int w = 0; w < wordCount; ++w) {
                const int len = int(std::strlen(words[w]));
                if (piece.size() - i >= len && std::memcmp(piece.constData() + i, words[w], size_t(len)) == 0) {
                    chosen = 256 + w;
                    i += len;
                    break;
                }
            }
            if (chosen < 0)
                chosen = uchar(piece.at(i++));
            seq.append(chosen);
            ++freq[chosen];
        }
        symbols.append(seq);
    }
    const HuffdicWriter writer(entries, HuffdicWriter::lengthsFor(freq), 8);

    header.compression = 0x4448; // "DH": the low byte selects HUFF/CDIC
    header.textRecordCount = quint16(pieces.size());
    const QList<QByteArray> dicts = writer.cdicRecords();
    // Record 0 and the text pieces come first, so the HUFF record has index pieces + 1. The count
    // includes it: 264 entries at 256 per dictionary make two CDIC records and a count of 3.
    header.huffIndex = quint32(pieces.size()) + 1;
    header.huffCount = quint32(1 + dicts.size());
    QList<QByteArray> records;
    records.append(header.build());
    for (const QList<int> &seq : symbols)
        records.append(writer.encode(seq));
    records.append(writer.huffRecord());
    records += dicts;
    return pdbFile(records);
}

}
