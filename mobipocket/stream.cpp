#include "stream.h"

#include <algorithm>

namespace Mobipocket
{

namespace
{
// A size comes from the difference of two record offsets in the file, so it
// may be far larger than the bytes that really follow: read it in pieces and
// let memory grow only with what arrives.
const int ReadChunk = 64 * 1024;
}

Stream::~Stream() = default;

QByteArray Stream::read(int size)
{
    QByteArray result(0, Qt::Uninitialized);
    if (size <= 0)
        return result;
    result.reserve(std::min(size, ReadChunk));
    int total = 0;
    while (total < size) {
        const int want = std::min(size - total, ReadChunk);
        result.resize(total + want);
        const int got = read(result.data() + total, want);
        if (got < 0) {
            result.resize(0);
            return result;
        }
        total += std::min(got, want);
        if (got < want)
            break;
    }
    result.resize(total);
    return result;
}

QByteArray Stream::readAll()
{
    QByteArray result;
    for (;;) {
        const QByteArray chunk = read(4096);
        if (chunk.isEmpty())
            break;
        result.append(chunk);
    }
    return result;
}

}
