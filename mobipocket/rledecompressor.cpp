#include "rledecompressor.h"

#include <cstring>

namespace Mobipocket
{

namespace
{
// Bytes of a copy from far back, at least the longest copy of a pair (10).
constexpr int CopySlack = 16;
}

RLEDecompressor::RLEDecompressor(const PDB &pdb)
    : Decompressor(pdb)
{
}

QByteArray RLEDecompressor::decompress(const QByteArray &record)
{
    const int n = record.size();
    // No step yields more than five bytes per byte read (a pair of two
    // bytes copies at most ten), so the output is sized once, with room for
    // the whole-word copies below.
    QByteArray out(5 * n + CopySlack, Qt::Uninitialized);
    char *const first = out.data();
    char *o = first;
    const unsigned char *in = reinterpret_cast<const unsigned char *>(record.constData());
    int i = 0;
    // A run or pair is applied only when at least one byte of the record
    // follows it, hence n - 1 as the bound below.
    while (i < n) {
        const unsigned char byte = in[i];
        if (byte == 0x00 || (byte >= 0x09 && byte <= 0x7f)) {
            *o++ = char(byte);
            ++i;
        } else if (byte >= 0xc0) {
            *o++ = ' ';
            *o++ = char(byte ^ 0x80);
            ++i;
        } else if (byte <= 0x08) {
            if (i + 1 + byte > n - 1)
                break;
            memcpy(o, in + i + 1, byte);
            o += byte;
            i += 1 + byte;
        } else {
            if (i + 2 > n - 1)
                break;
            const unsigned char b2 = in[i + 1];
            const int distance = (((byte & 0x3f) << 8) | b2) >> 3;
            const int length = (b2 & 7) + 3;
            const int outLength = int(o - first);
            const int start = quint16(outLength - distance);
            if (start > outLength - 1)
                break;
            const char *from = first + start;
            if (o - from >= CopySlack) {
                // Far enough back not to overlap: one fixed-size copy, of
                // which only length bytes count.
                memcpy(o, from, CopySlack);
                o += length;
            } else {
                // The source overlaps what is written: byte by byte.
                for (int k = 0; k < length; ++k)
                    *o++ = from[k];
            }
            i += 2;
        }
    }
    out.resize(int(o - first));
    return out;
}

}
