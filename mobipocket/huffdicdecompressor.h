#ifndef MOBIPOCKET_HUFFDICDECOMPRESSOR_H
#define MOBIPOCKET_HUFFDICDECOMPRESSOR_H

#include "decompressor.h"

#include <QList>

namespace Mobipocket
{

class BitReader;

// The HUFF/CDIC decompressor: a canonical Huffman code whose symbols are
// dictionary phrases, which may be compressed themselves. Reads its tables
// from the container when it is made.
class HuffdicDecompressor : public Decompressor
{
public:
    explicit HuffdicDecompressor(const PDB &pdb);
    QByteArray decompress(const QByteArray &record) override;

    // Decoding of one record stops, and the decompressor turns invalid, once
    // its output passes MaxRecordOutput or the number of codes read passes
    // this bound.
    static const int MaxCodesPerRecord = 1 << 18;

private:
    void load();
    void unpack(BitReader reader, int depth);

    QList<QByteArray> dicts;
    quint32 entry_bits = 0;
    quint32 dict1[256] = {};
    quint32 dict2[64] = {};
    QByteArray buf;
    qint64 codesRead = 0;
};

}

#endif
