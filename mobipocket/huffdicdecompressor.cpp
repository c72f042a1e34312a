#include "huffdicdecompressor.h"

#include "bitreader.h"
#include "pdb.h"

#include <QtEndian>

#include <algorithm>

namespace Mobipocket
{

namespace
{
quint32 readBE32(const QByteArray &data, qint64 pos)
{
    return qFromBigEndian<quint32>(data.constData() + pos);
}

// The two code tables are stored little-endian whatever the host.
void copyTable(quint32 *table, int entries, const QByteArray &data, qint64 offset)
{
    for (int i = 0; i < entries; ++i)
        table[i] = qFromLittleEndian<quint32>(data.constData() + offset + 4 * i);
}

const int MaxDepth = 32;
}

HuffdicDecompressor::HuffdicDecompressor(const PDB &pdb)
    : Decompressor(pdb)
{
    load();
}

void HuffdicDecompressor::load()
{
    const QByteArray header = pdb.getRecord(0);
    if (header.size() < 120) {
        valid = false;
        return;
    }
    const quint32 huffIndex = readBE32(header, 112);
    const quint32 huffCount = readBE32(header, 116);
    if (huffIndex >= quint32(pdb.recordCount())) {
        valid = false;
        return;
    }
    // Each table is checked as soon as it is read, before the next record is
    // fetched: a damaged book is refused after one record, not after all.
    const QByteArray huff = pdb.getRecord(int(huffIndex));
    if (huff.isNull() || !huff.startsWith("HUFF") || huff.size() < 24) {
        valid = false;
        return;
    }
    const qint64 cacheOffset = readBE32(huff, 16);
    const qint64 rangeOffset = readBE32(huff, 20);
    if (cacheOffset + 1024 > huff.size() || rangeOffset + 256 > huff.size()) {
        valid = false;
        return;
    }
    // The dictionaries stay in memory for the life of the document. Records
    // of a real book follow one another; a record table whose entries point
    // at the same bytes again would make a small file claim gigabytes, so a
    // dictionary record that starts inside the bytes already taken is refused
    // and what is held stays below the size of the file.
    qint64 takenEnd = qint64(pdb.recordOffset(int(huffIndex))) + huff.size();
    for (quint32 k = 1; k < huffCount; ++k) {
        const qint64 index = qint64(huffIndex) + k;
        if (index >= pdb.recordCount()) {
            valid = false;
            return;
        }
        const QByteArray dict = pdb.getRecord(int(index));
        const qint64 offset = pdb.recordOffset(int(index));
        if (dict.isNull() || (!dict.isEmpty() && offset < takenEnd)) {
            valid = false;
            return;
        }
        if (dicts.isEmpty()) {
            if (!dict.startsWith("CDIC") || dict.size() < 16) {
                valid = false;
                return;
            }
            entry_bits = readBE32(dict, 12);
            if (entry_bits >= 32) {
                valid = false;
                return;
            }
        }
        if (!dict.isEmpty())
            takenEnd = offset + dict.size();
        dicts.append(dict);
    }
    if (dicts.isEmpty()) {
        valid = false;
        return;
    }
    copyTable(dict1, 256, huff, cacheOffset);
    copyTable(dict2, 64, huff, rangeOffset);
}

QByteArray HuffdicDecompressor::decompress(const QByteArray &record)
{
    buf.clear();
    if (!valid)
        return QByteArray(0, Qt::Uninitialized);
    codesRead = 0;
    unpack(BitReader(record), 0);
    return buf;
}

void HuffdicDecompressor::unpack(BitReader reader, int depth)
{
    if (depth > MaxDepth) {
        valid = false;
        return;
    }
    while (reader.bitsLeft() > 0) {
        if (buf.size() > MaxRecordOutput || codesRead > MaxCodesPerRecord) {
            valid = false;
            return;
        }
        ++codesRead;
        ++work;
        const quint32 word = reader.peekWord();
        const quint32 entry = dict1[word >> 24];
        quint32 codeLength = entry & 0x1f;
        if (codeLength == 0) {
            valid = false;
            return;
        }
        quint32 code = quint32(quint64(word) >> (32 - codeLength));
        quint32 base;
        if (entry & 0x80) {
            base = entry >> 8;
        } else {
            while (code < dict2[(codeLength - 1) * 2]) {
                ++codeLength;
                if (codeLength > 32) {
                    valid = false;
                    return;
                }
                code = quint32(quint64(word) >> (32 - codeLength));
            }
            base = dict2[(codeLength - 1) * 2 + 1];
        }
        if (!reader.advance(int(codeLength)))
            return; // an incomplete last code is padding
        const quint32 symbol = base - code;
        const quint32 dictNumber = symbol >> entry_bits;
        const quint32 entryNumber = symbol - (dictNumber << entry_bits);
        if (dictNumber >= quint32(dicts.size())) {
            valid = false;
            return;
        }
        const QByteArray &dict = dicts.at(int(dictNumber));
        const qint64 p = 16 + 2 * qint64(entryNumber);
        if (p + 2 > dict.size()) {
            valid = false;
            return;
        }
        const qint64 q = 16 + qint64(qFromBigEndian<quint16>(dict.constData() + p));
        if (q + 2 > dict.size()) {
            valid = false;
            return;
        }
        const quint16 entryHeader = qFromBigEndian<quint16>(dict.constData() + q);
        const qint64 length = std::min<qint64>(entryHeader & 0x7fff, dict.size() - (q + 2));
        if (entryHeader & 0x8000) {
            buf.append(dict.constData() + q + 2, int(length));
        } else {
            // dicts never change, so a raw slice of one stays valid
            unpack(BitReader(QByteArray::fromRawData(dict.constData() + q + 2, int(length))), depth + 1);
        }
    }
}

}
