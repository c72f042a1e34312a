#include "rledecompressor.h"

namespace Mobipocket
{

RLEDecompressor::RLEDecompressor(const PDB &pdb)
    : Decompressor(pdb)
{
}

QByteArray RLEDecompressor::decompress(const QByteArray &record)
{
    QByteArray out;
    out.reserve(8192);
    const int n = record.size();
    const unsigned char *in = reinterpret_cast<const unsigned char *>(record.constData());
    int i = 0;
    // A run or pair is applied only when at least one byte of the record
    // follows it, hence n - 1 as the bound below.
    while (i < n) {
        const unsigned char byte = in[i];
        if (byte == 0x00 || (byte >= 0x09 && byte <= 0x7f)) {
            out.append(char(byte));
            ++i;
        } else if (byte >= 0xc0) {
            out.append(' ');
            out.append(char(byte ^ 0x80));
            ++i;
        } else if (byte <= 0x08) {
            if (i + 1 + byte > n - 1)
                break;
            out.append(reinterpret_cast<const char *>(in + i + 1), byte);
            i += 1 + byte;
        } else {
            if (i + 2 > n - 1)
                break;
            const unsigned char b2 = in[i + 1];
            const int distance = (((byte & 0x3f) << 8) | b2) >> 3;
            const int length = (b2 & 7) + 3;
            const int outLength = out.size();
            const int start = quint16(outLength - distance);
            if (start > outLength - 1)
                break;
            for (int k = 0; k < length; ++k)
                out.append(out.at(start + k));
            i += 2;
        }
    }
    return out;
}

}
