#include "rledecompressor.h"

#include <algorithm>
#include <cstring>

namespace Mobipocket
{

namespace
{
// Bytes of a copy from far back, at least the longest copy of a pair (10).
constexpr int CopySlack = 16;
// How far the steps of one stretch (below) may write past its room: its last
// step may start on the stretch's last byte and read up to nine bytes.
constexpr int StretchSlack = 5 * 9;
}

RLEDecompressor::RLEDecompressor(const PDB &pdb)
    : Decompressor(pdb)
{
}

QByteArray RLEDecompressor::decompress(const QByteArray &record)
{
    const qint64 n = record.size();
    // No step yields more than five bytes per byte read (a pair of two
    // bytes copies at most ten), so the output never passes 5 n. Taken in 64
    // bits, and held to what any record may decode to: a record of hundreds
    // of megabytes is decoded up to that bound and no further.
    const qint64 bound = std::min<qint64>(5 * n, MaxRecordOutput);
    QByteArray out(int(bound + StretchSlack + CopySlack), Qt::Uninitialized);
    char *const first = out.data();
    char *o = first;
    const unsigned char *in = reinterpret_cast<const unsigned char *>(record.constData());
    qint64 i = 0;
    while (i < n) {
        // The input is decoded in stretches whose output cannot pass the
        // bound by more than the slack, so that the steps need no room check;
        // a whole record of the usual size is one stretch.
        const qint64 room = bound - qint64(o - first);
        if (room <= 0)
            break;
        const qint64 stretchEnd = std::min(n, i + std::max<qint64>(room / 5, 1));
        // A run or pair is applied only when at least one byte of the record
        // follows it, hence n - 1 as the bound below.
        bool stopped = false;
        while (i < stretchEnd) {
            const unsigned char byte = in[i];
            if (byte == 0x00 || (byte >= 0x09 && byte <= 0x7f)) {
                *o++ = char(byte);
                ++i;
            } else if (byte >= 0xc0) {
                *o++ = ' ';
                *o++ = char(byte ^ 0x80);
                ++i;
            } else if (byte <= 0x08) {
                if (i + 1 + byte > n - 1) {
                    stopped = true;
                    break;
                }
                memcpy(o, in + i + 1, byte);
                o += byte;
                i += 1 + byte;
            } else {
                if (i + 2 > n - 1) {
                    stopped = true;
                    break;
                }
                const unsigned char b2 = in[i + 1];
                const qint64 distance = (((byte & 0x3f) << 8) | b2) >> 3;
                const qint64 length = (b2 & 7) + 3;
                const qint64 outLength = qint64(o - first);
                const qint64 start = quint16(outLength - distance);
                if (start > outLength - 1) {
                    stopped = true;
                    break;
                }
                const char *from = first + start;
                if (o - from >= CopySlack) {
                    // Far enough back not to overlap: one fixed-size copy, of
                    // which only length bytes count.
                    memcpy(o, from, CopySlack);
                    o += length;
                } else {
                    // The source overlaps what is written: byte by byte.
                    for (qint64 k = 0; k < length; ++k)
                        *o++ = from[k];
                }
                i += 2;
            }
        }
        if (stopped)
            break;
    }
    out.resize(int(std::min<qint64>(qint64(o - first), bound)));
    return out;
}

}
