#ifndef MOBIPOCKET_BITREADER_H
#define MOBIPOCKET_BITREADER_H

#include <QByteArray>

namespace Mobipocket
{

// A cursor over a byte array read as a big-endian bit string; copied freely,
// so each nested level of HUFF/CDIC decoding has its own.
class BitReader
{
public:
    explicit BitReader(const QByteArray &data);

    // The 32 bits from the current position, the first as the most
    // significant; bits past the end read as 0. Does not move.
    quint32 peekWord() const;
    // Moves n bits on; false when that passes the end (the move happens anyway).
    bool advance(int n);
    qint64 bitsLeft() const { return len - pos; }

private:
    qint64 pos;
    qint64 len;
    QByteArray data;
};

}

#endif
