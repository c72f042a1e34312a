#ifndef ZIPBOMB_H
#define ZIPBOMB_H

// Writes zip archives whose entries inflate to far more than they take on
// disk, for the tests of what reads archives. A test that includes this
// links zlib (ZLIB::ZLIB).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace VexaTest
{
struct ZipMember {
    QByteArray name;
    // Stored as it is when zeros is 0; else deflated zeros.
    QByteArray data;
    qint64 zeros = 0;
    // What the directory says the member inflates to; -1: the truth (what
    // 32 bits keep of it).
    qint64 declaredSize = -1;
    // Stored zeros written as a hole in the file (sparse, so that gigabytes
    // take no disk), after data.
    qint64 holeZeros = 0;
    // Sizes and offset given in a zip64 extra field, the 32-bit fields
    // holding 0xffffffff, as streaming writers do; a member whose size or
    // offset does not fit 32 bits always is.
    bool zip64 = false;
};

namespace ZipBombDetail
{
inline void put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

inline void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

inline void put64(QByteArray &out, quint64 v)
{
    put32(out, quint32(v & 0xffffffffu));
    put32(out, quint32(v >> 32));
}

// The CRC of count zero bytes, without reading them.
inline quint32 zerosCrc(quint32 crc, qint64 count)
{
    const int block = 1 << 20;
    const QByteArray zeros(block, '\0');
    const quint32 blockCrc = crc32(0L, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(block));
    for (; count >= block; count -= block)
        crc = quint32(crc32_combine(crc, blockCrc, block));
    return quint32(crc32(crc, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(count)));
}

// Deflate's output for 1 MiB of zeros after a full flush is the same every
// time: it is made once and repeated, so that gigabytes of zeros cost
// megabytes of disk and no time.
inline bool deflatedZeros(qint64 count, QFile *out, qint64 *written, quint32 *crc)
{
    const int block = 1 << 20;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    QByteArray zeros(block, '\0');
    QByteArray buffer(block + 1024, '\0');
    auto pass = [&](int size, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(zeros.data());
        stream.avail_in = uInt(size);
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        deflate(&stream, flush);
        return buffer.left(buffer.size() - int(stream.avail_out));
    };
    *crc = crc32(0L, Z_NULL, 0);
    const quint32 blockCrc = crc32(0L, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(block));
    QByteArray steady;
    qint64 left = count;
    *written = 0;
    bool ok = true;
    while (ok && left >= block) {
        // The second block's output stands for every later one.
        const QByteArray chunk = steady.isEmpty() ? pass(block, Z_FULL_FLUSH) : steady;
        if (*written > 0 && steady.isEmpty())
            steady = chunk;
        ok = out->write(chunk) == chunk.size();
        *written += chunk.size();
        *crc = crc32_combine(*crc, blockCrc, block);
        left -= block;
    }
    const QByteArray tail = pass(int(left), Z_FINISH);
    *crc = crc32(*crc, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(left));
    ok = ok && out->write(tail) == tail.size();
    *written += tail.size();
    deflateEnd(&stream);
    return ok;
}
}

// Writes the members into a zip file at path; false on any failure. An
// archive of 65,535 members or more, or whose directory starts past 32 bits,
// or with a zip64 member, gets the zip64 end records; the classic end record
// then holds 0xffff and 0xffffffff where its fields overflow.
inline bool writeZipBomb(const QString &path, const QList<ZipMember> &members)
{
    using namespace ZipBombDetail;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const quint32 marker = 0xffffffffu;
    QByteArray directory;
    bool anyZip64 = false;
    for (const ZipMember &member : members) {
        const qint64 offset = out.pos();
        const bool deflated = member.zeros > 0;
        // What is known before the data: a member that may not fit 32 bits
        // is written as zip64 from its local header on.
        const bool zip64 = member.zip64 || member.holeZeros >= qint64(marker) || offset >= qint64(marker);
        anyZip64 = anyZip64 || zip64;
        QByteArray header;
        put32(header, 0x04034b50);
        put16(header, zip64 ? 45 : 20);
        put16(header, 0x0808); // sizes in the data descriptor, UTF-8 names
        put16(header, deflated ? 8 : 0);
        put32(header, 0);
        put32(header, 0);
        put32(header, zip64 ? marker : 0);
        put32(header, zip64 ? marker : 0);
        put16(header, quint32(member.name.size()));
        put16(header, zip64 ? 20 : 0);
        header += member.name;
        if (zip64) {
            put16(header, 1);
            put16(header, 16);
            put64(header, 0);
            put64(header, 0);
        }
        if (out.write(header) != header.size())
            return false;
        qint64 compressed = member.data.size();
        quint32 crc = crc32(0L, reinterpret_cast<const Bytef *>(member.data.constData()), uInt(member.data.size()));
        if (deflated) {
            if (!deflatedZeros(member.zeros, &out, &compressed, &crc))
                return false;
        } else if (out.write(member.data) != member.data.size()) {
            return false;
        }
        if (member.holeZeros > 0) {
            if (!out.seek(out.pos() + member.holeZeros))
                return false;
            compressed += member.holeZeros;
            crc = zerosCrc(crc, member.holeZeros);
        }
        const qint64 size = deflated ? member.zeros : member.data.size() + member.holeZeros;
        const qint64 declared = member.declaredSize >= 0 ? member.declaredSize : size;
        QByteArray descriptor;
        put32(descriptor, 0x08074b50);
        put32(descriptor, crc);
        if (zip64) {
            put64(descriptor, quint64(compressed));
            put64(descriptor, quint64(declared));
        } else {
            put32(descriptor, quint32(compressed));
            put32(descriptor, quint32(declared));
        }
        if (out.write(descriptor) != descriptor.size())
            return false;

        put32(directory, 0x02014b50);
        put16(directory, (3 << 8) | (zip64 ? 45 : 20));
        put16(directory, zip64 ? 45 : 20);
        put16(directory, 0x0808);
        put16(directory, deflated ? 8 : 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, zip64 ? marker : quint32(compressed));
        put32(directory, zip64 ? marker : quint32(declared));
        put16(directory, quint32(member.name.size()));
        put16(directory, zip64 ? 28 : 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0100644u << 16);
        put32(directory, zip64 ? marker : quint32(offset));
        directory += member.name;
        if (zip64) {
            // The three fields in their fixed order: size, compressed, offset.
            put16(directory, 1);
            put16(directory, 24);
            put64(directory, quint64(declared));
            put64(directory, quint64(compressed));
            put64(directory, quint64(offset));
        }
    }
    const qint64 directoryOffset = out.pos();
    const qint64 count = members.size();
    const bool zip64End = anyZip64 || count >= 0xffff || directoryOffset >= qint64(marker);
    QByteArray end;
    if (zip64End) {
        const qint64 zip64EndOffset = directoryOffset + directory.size();
        put32(end, 0x06064b50);
        put64(end, 44);
        put16(end, (3 << 8) | 45);
        put16(end, 45);
        put32(end, 0);
        put32(end, 0);
        put64(end, quint64(count));
        put64(end, quint64(count));
        put64(end, quint64(directory.size()));
        put64(end, quint64(directoryOffset));
        put32(end, 0x07064b50);
        put32(end, 0);
        put64(end, quint64(zip64EndOffset));
        put32(end, 1);
    }
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, quint32(std::min<qint64>(count, 0xffff)));
    put16(end, quint32(std::min<qint64>(count, 0xffff)));
    put32(end, quint32(directory.size()));
    put32(end, directoryOffset >= qint64(marker) ? marker : quint32(directoryOffset));
    put16(end, 0);
    return out.write(directory) == directory.size() && out.write(end) == end.size() && out.flush();
}
}

#endif
