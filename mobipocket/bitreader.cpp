/*
 * Peeking and moving are separate, so a decoder can inspect the coming bits before it knows how
 * many to consume.
 */
#include "bitreader.h"

namespace Mobipocket
{

BitReader::BitReader(const QByteArray &data)
    : pos(0)
    , len(qint64(data.size()) * 8)
    , data(data)
{
}

quint32 BitReader::peekWord() const
{
    if (pos < 0 || pos >= len)
        return 0;
    const qint64 byteIndex = pos / 8;
    const int shift = int(pos % 8);
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const qint64 size = data.size();
    quint64 window = 0;
    for (int k = 0; k < 5; ++k) {
        window <<= 8;
        if (byteIndex + k < size)
            window |= bytes[byteIndex + k];
    }
    // At bit 13 the shift is 5: the cast drops those five used bits, and the fifth byte fills the
    // low end.
    return quint32((window << shift) >> 8);
}

bool BitReader::advance(int n)
{
    pos += n;
    return pos <= len;
}

}
