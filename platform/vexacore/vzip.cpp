/*
 * Reads and writes zip archives through zlib. Opening for reading loads the central directory into
 * an index of records and entries, and each member's data is then streamed by a device that opens
 * the archive file for itself. Opening for writing sends members one after another to the file or
 * to the caller's device, remembering a record for each, and close() turns those records into the
 * directory. An archive being written is therefore complete only after close() has returned true.
 * A failure while a member is being written sticks until the next open().
 */
#include "vzip.h"

#include "vregularfile.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVector>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{

// Signatures and numbers lie in the file lowest byte first, so 0x04034b50 appears there as the
// bytes 50 4b 03 04.
const quint32 localHeaderSignature = 0x04034b50;
const quint32 centralHeaderSignature = 0x02014b50;
const quint32 endOfDirectorySignature = 0x06054b50;
const quint32 dataDescriptorSignature = 0x08074b50;
const quint32 zip64EndSignature = 0x06064b50;
const quint32 zip64LocatorSignature = 0x07064b50;
const quint16 zip64ExtraId = 0x0001;
// A 32-bit (or 16-bit) field that holds this says the value is in the zip64
// records.
const quint32 zip64Marker = 0xffffffff;
const quint16 zip64Marker16 = 0xffff;
// The directory is read whole: a bound far above any real archive's (a
// million members take about 60 MB), far below what would take the
// process's memory.
const qint64 maximumDirectorySize = qint64(256) * 1024 * 1024;
const int chunkSize = 65536;
// With this bit set the local header may leave CRC and sizes at zero, and a descriptor behind the
// data gives them. The writer needs that because it learns them only after streaming the source.
const quint16 flagDataDescriptor = 0x0008;
const quint16 flagUtf8 = 0x0800;

quint16 get16(const char *p)
{
    // Going through uchar matters where plain char is signed: a byte such as 0xff would otherwise
    // widen to -1 and spoil the bits above it. The bytes 50 4b give 0x4b50.
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint16(u[0] | (u[1] << 8));
}

quint32 get32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

quint64 get64(const char *p)
{
    return quint64(get32(p)) | (quint64(get32(p + 4)) << 32);
}

// Opens a file for reading only when it is a regular file, never waiting
// (a FIFO would wait for a writer for ever); false with the reason.
bool openRegular(QFile &file, QString *error)
{
    if (VRegularFile::open(file))
        return true;
    // Saved before anything else runs, because the QFileInfo and VRegularFile calls below may
    // change errno.
    const int why = errno;
    *error = QFileInfo::exists(file.fileName()) && !VRegularFile::isRegularFile(file.fileName())
                 ? QStringLiteral("%1 is not a regular file").arg(file.fileName())
                 : QStringLiteral("%1: %2").arg(file.fileName(), qt_error_string(why));
    return false;
}

void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

// Packs a time into the two 16-bit DOS fields. 2024-03-15 13:45:31 gives the date (44 << 9) | (3
// << 5) | 15 = 22639 and the time (13 << 11) | (45 << 5) | 15 = 28079. Seconds are stored halved,
// so 31 reads back as 30.
void dosDateTime(const QDateTime &when, quint16 *time, quint16 *date)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // Seven bits hold the year counted from 1980, so 2107 is the last one that fits; years outside
    // the range are pulled to its nearer end.
    const int year = std::max(1980, std::min(2107, d.year()));
    *date = quint16(((year - 1980) << 9) | (d.month() << 5) | d.day());
    *time = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

// One member as the central directory describes it, filled by readDirectory() when reading and by
// writeEntry() when writing. Sizes and offset are 64 bits wide for zip64 archives that are read;
// the writer keeps all three below 0xffffffff.
struct Record {
    QString path;
    // The name's bytes exactly as stored. The writer puts the same bytes into the local header and
    // the directory, so that the two agree.
    QByteArray encodedName;
    quint16 flags = 0;
    quint16 method = 0;
    quint16 time = 0;
    quint16 date = 0;
    quint32 crc = 0;
    qint64 compressedSize = 0;
    qint64 size = 0;
    quint32 externalAttributes = 0;
    qint64 localOffset = 0;
    mode_t permissions = 0;
    bool isDirectory = false;
};

// Reads one entry's data from the archive file, inflating when it is
// deflated, and checks its size and CRC at the end.
class ZipEntryDevice : public QIODevice
{
public:
    ZipEntryDevice(const QString &archive, const Record &record, qint64 maxSize)
        : m_file(archive)
        , m_record(record)
        , m_maxSize(maxSize)
    {
    }

    ~ZipEntryDevice() override
    {
        // m_stream is set up only by an open() that reached inflateInit2, so the flag guards
        // against ending a stream that was never started.
        if (m_inflating)
            inflateEnd(&m_stream);
    }

    // Data can only be streamed forward: there is no seeking, and the CRC covers the bytes in the
    // order they are read.
    bool isSequential() const override { return true; }

    bool open(OpenMode mode) override
    {
        if ((mode & ReadWrite) != ReadOnly)
            return false;
        QString error;
        if (!openRegular(m_file, &error)) {
            setErrorString(error);
            return false;
        }
        char header[30];
        if (!m_file.seek(m_record.localOffset) || m_file.read(header, 30) != 30
            || get32(header) != localHeaderSignature) {
            setErrorString(QStringLiteral("Damaged local header of %1").arg(m_record.path));
            return false;
        }
        // The lengths of name and extra field come from the local header, since its extra field
        // may differ in length from the directory's. A header at 100 with an 8-byte name and no
        // extra field puts the data at 138.
        const qint64 dataStart = m_record.localOffset + 30 + get16(header + 26) + get16(header + 28);
        if (!m_file.seek(dataStart))
            return false;
        if (m_record.method == Z_DEFLATED) {
            std::memset(&m_stream, 0, sizeof(m_stream));
            // Negative window bits select raw deflate data without a zlib header or trailer, which
            // is how zip stores it; writeEntry() compresses with the same setting.
            if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK)
                return false;
            m_inflating = true;
        } else if (m_record.method != 0) {
            setErrorString(QStringLiteral("Unsupported compression method %1").arg(m_record.method));
            return false;
        }
        m_compressedLeft = m_record.compressedSize;
        m_crc = crc32(0L, Z_NULL, 0);
        return QIODevice::open(mode);
    }

protected:
    // Both ways of reading report their end through m_streamEnded, and size and CRC are compared
    // only then. Earlier chunks have already been handed out by that time, so a caller may rely on
    // the data only after reading to the end without an error. Once failed, the device keeps
    // returning -1.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_failed)
            return -1;
        // A clean end reads 0; only damage reads -1.
        if (m_finished || maxSize <= 0)
            return 0;
        qint64 produced = m_record.method == Z_DEFLATED ? inflateSome(data, maxSize) : readStored(data, maxSize);
        if (produced < 0)
            return fail();
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef *>(data), uInt(produced));
        m_produced += produced;
        // Checked on each call, so data that inflates beyond its declared size or the caller's
        // bound stops at the call that crosses it instead of running on to the end. A negative
        // m_maxSize means no bound beyond the declared size.
        if (m_produced > m_record.size || (m_maxSize >= 0 && m_produced > m_maxSize))
            return fail();
        if (m_streamEnded) {
            if (m_produced != m_record.size || m_crc != m_record.crc)
                return fail();
            m_finished = true;
        }
        return produced;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 fail()
    {
        m_failed = true;
        setErrorString(QStringLiteral("Damaged or truncated data of %1").arg(m_record.path));
        return -1;
    }

    qint64 readStored(char *data, qint64 maxSize)
    {
        // At most what one CRC update takes.
        const qint64 want = std::min<qint64>(std::min<qint64>(maxSize, 1 << 30), m_compressedLeft);
        // Reached at once for an empty stored member: it ends with 0 bytes, and readData() still
        // checks its size and CRC.
        if (want == 0) {
            m_streamEnded = true;
            return 0;
        }
        const qint64 got = m_file.read(data, want);
        // Compressed bytes are still owed here, so an end of file means a truncated archive and
        // counts as an error, just like a failed read.
        if (got <= 0)
            return -1;
        m_compressedLeft -= got;
        if (m_compressedLeft == 0)
            m_streamEnded = true;
        return got;
    }

    qint64 inflateSome(char *data, qint64 maxSize)
    {
        // The output goes straight into the caller's buffer, while m_stream keeps its unread input
        // between calls. When the output fills up exactly at the end of the data, the next call
        // may produce 0 bytes and only then meet Z_STREAM_END.
        m_stream.next_out = reinterpret_cast<Bytef *>(data);
        m_stream.avail_out = uInt(std::min<qint64>(maxSize, 1 << 30));
        while (m_stream.avail_out > 0) {
            // Without input left, inflate still gives out what the last
            // buffer had no room for; a stream that needs more input than
            // the entry holds fails with Z_BUF_ERROR.
            if (m_stream.avail_in == 0 && m_compressedLeft > 0) {
                const qint64 want = std::min<qint64>(m_compressedLeft, chunkSize);
                // m_stream.next_in points into this buffer across calls, so it may be resized or
                // refilled only once avail_in has dropped to 0.
                m_input.resize(int(want));
                const qint64 got = m_file.read(m_input.data(), want);
                if (got <= 0)
                    return -1;
                m_compressedLeft -= got;
                m_stream.next_in = reinterpret_cast<Bytef *>(m_input.data());
                m_stream.avail_in = uInt(got);
            }
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                m_streamEnded = true;
                break;
            }
            if (result != Z_OK)
                return -1;
            // Some output is enough for one call.
            if (m_stream.avail_out < uInt(std::min<qint64>(maxSize, 1 << 30)))
                break;
        }
        return qint64(reinterpret_cast<char *>(m_stream.next_out) - data);
    }

    QFile m_file;
    // A copy, so the device does not depend on the archive's list of records, which the next
    // open() clears.
    Record m_record;
    qint64 m_maxSize = -1;
    z_stream m_stream;
    bool m_inflating = false;
    QByteArray m_input;
    qint64 m_compressedLeft = 0;
    qint64 m_produced = 0;
    uLong m_crc = 0;
    bool m_streamEnded = false;
    bool m_finished = false;
    bool m_failed = false;
};

}

// State shared by reading and writing. A read fills records, byPath, topLevel, entries and
// duplicates from the directory; a write fills only records, so lookups by path find nothing in an
// archive being written.
class VZipPrivate
{
public:
    bool readDirectory();
    bool writeEntry(const QString &name, QIODevice *source, mode_t permissions, const QDateTime &modified);
    bool writeAll(const QByteArray &bytes);

    QString fileName;
    QFile file;
    // Where entries are written: the file, or a device of the caller's.
    QIODevice *device = &file;
    // False when the caller supplied the device: it is then neither opened, flushed nor closed
    // here, and the archive can only be written.
    bool ownDevice = true;
    QIODevice::OpenMode mode = QIODevice::NotOpen;
    QString error;
    QVector<Record> records;
    // Maps a path without its trailing slash to its index in records. When a path occurs more than
    // once, the last record wins.
    QHash<QString, int> byPath;
    QStringList topLevel;
    QHash<QString, VZip::Entry> entries;
    QStringList duplicates;
    // Set once the output may end in a partial member. From then on writeEntry() refuses more
    // members and close() writes no directory, until open() clears it.
    bool writeFailed = false;
};

bool VZipPrivate::writeAll(const QByteArray &bytes)
{
    // A short write counts as a failure too, since the offsets of all later members would no
    // longer be right.
    if (device->write(bytes) != bytes.size()) {
        error = device->errorString();
        writeFailed = true;
        return false;
    }
    return true;
}

// The zip64 extra field's values for the fields of a directory record that
// hold the marker, in their fixed order; false when the record lacks them.
bool readZip64Extra(const char *extra, int length, Record *record, bool needSize, bool needCompressed,
                    bool needOffset)
{
    // The extra field is a chain of blocks, each with a 2-byte id, a 2-byte length and its data.
    // Blocks with other ids are skipped, and a block reaching past the field ends the search as
    // damaged.
    for (int at = 0; at + 4 <= length;) {
        const quint16 id = get16(extra + at);
        const int size = get16(extra + at + 2);
        if (at + 4 + size > length)
            return false;
        if (id == zip64ExtraId) {
            const char *field = extra + at + 4;
            // The block holds 8 bytes only for each value whose 32-bit field held the marker. With
            // size and offset needed but not the compressed size, 16 bytes are required: the first
            // 8 are the size, the next 8 the offset.
            const int needed = 8 * (int(needSize) + int(needCompressed) + int(needOffset));
            if (size < needed)
                return false;
            auto next = [&field]() {
                const quint64 value = get64(field);
                field += 8;
                return value;
            };
            // Below 2^62 the values stay positive as qint64, and small additions such as the 30
            // bytes of a local header cannot overflow. The record is changed only after all three
            // have passed.
            const quint64 limit = quint64(1) << 62;
            const quint64 usize = needSize ? next() : quint64(record->size);
            const quint64 compressed = needCompressed ? next() : quint64(record->compressedSize);
            const quint64 offset = needOffset ? next() : quint64(record->localOffset);
            if (usize >= limit || compressed >= limit || offset >= limit)
                return false;
            record->size = qint64(usize);
            record->compressedSize = qint64(compressed);
            record->localOffset = qint64(offset);
            return true;
        }
        at += 4 + size;
    }
    return false;
}

// Expects the file open for reading and the containers empty, as open() leaves them. It finds the
// end record, takes position and size of the directory from it or from the zip64 record, then
// walks the directory header by header. On false, error is set and open() closes the file.
bool VZipPrivate::readDirectory()
{
    const qint64 size = file.size();
    if (size < 22) {
        error = QStringLiteral("Not a zip archive");
        return false;
    }
    // The end record has 22 fixed bytes and a comment of at most 65535, so it must start within
    // this tail.
    const qint64 tailSize = std::min<qint64>(size, 22 + 65535);
    if (!file.seek(size - tailSize)) {
        error = file.errorString();
        return false;
    }
    const QByteArray tail = file.read(tailSize);
    int eocd = -1;
    // Searches backwards from the last place where 22 bytes still fit, so the signature nearest
    // the end of the file is taken.
    for (int i = tail.size() - 22; i >= 0; --i) {
        if (get32(tail.constData() + i) == endOfDirectorySignature) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0) {
        error = QStringLiteral("Not a zip archive");
        return false;
    }
    const char *end = tail.constData() + eocd;
    const qint64 eocdPosition = size - tailSize + eocd;
    quint64 disk = get16(end + 4);
    quint64 directoryDisk = get16(end + 6);
    quint64 countHere = get16(end + 8);
    quint64 count = get16(end + 10);
    quint64 directorySize = get32(end + 12);
    quint64 directoryOffset = get32(end + 16);
    // Where the directory ends at the latest: before the zip64 end record
    // when there is one, else before the end record.
    qint64 directoryLimit = eocdPosition;

    // An archive of 65,535 members or more, or past 4 GB, says so in the
    // zip64 end record, which the locator just before the end record finds.
    if (eocdPosition >= 20 && eocd >= 20 && get32(end - 20) == zip64LocatorSignature) {
        const char *locator = end - 20;
        const quint64 zip64End = get64(locator + 8);
        if (get32(locator + 4) != 0 || get32(locator + 16) > 1) {
            error = QStringLiteral("The zip archive is split across several files");
            return false;
        }
        // The 56 bytes read from the zip64 end record must end before the 20-byte locator. With
        // the end record at 1000, the zip64 record may start at 924 at the latest. The limit is
        // tested for being negative before it is converted to unsigned.
        const qint64 zip64EndLimit = eocdPosition - 20 - 56;
        QByteArray record;
        if (zip64EndLimit < 0 || zip64End > quint64(zip64EndLimit) || !file.seek(qint64(zip64End))
            || (record = file.read(56)).size() != 56 || get32(record.constData()) != zip64EndSignature) {
            error = QStringLiteral("Damaged zip directory: the zip64 end record is missing or damaged");
            return false;
        }
        const char *r = record.constData();
        disk = get32(r + 16);
        directoryDisk = get32(r + 20);
        countHere = get64(r + 24);
        count = get64(r + 32);
        directorySize = get64(r + 40);
        directoryOffset = get64(r + 48);
        directoryLimit = qint64(zip64End);
    } else if (directorySize == zip64Marker || directoryOffset == zip64Marker) {
        error = QStringLiteral("Damaged zip directory: the zip64 end record is missing");
        return false;
    }
    if (disk != 0 || directoryDisk != 0 || countHere != count) {
        error = QStringLiteral("The zip archive is split across several files");
        return false;
    }
    // Comes before the directory is read and before its size is narrowed to int, both of which
    // rely on this bound.
    if (directorySize > quint64(maximumDirectorySize)) {
        error = QStringLiteral("The zip directory is too large: %1 bytes, at most %2")
                    .arg(directorySize)
                    .arg(maximumDirectorySize);
        return false;
    }
    // The offset is tested alone first, so the sum in the second test cannot wrap: the offset is
    // then within the file and the size at most 256 MB.
    if (directoryOffset > quint64(directoryLimit) || directoryOffset + directorySize > quint64(directoryLimit)
        || !file.seek(qint64(directoryOffset))) {
        error = QStringLiteral("Damaged zip directory");
        return false;
    }
    const QByteArray directory = file.read(qint64(directorySize));
    if (directory.size() != int(directorySize)) {
        error = QStringLiteral("Damaged zip directory");
        return false;
    }

    int pos = 0;
    // The count is taken from the file and may be huge, but each round needs 46 more bytes of
    // directory, so the loop cannot outrun the data.
    for (quint64 n = 0; n < count; ++n) {
        if (pos + 46 > directory.size() || get32(directory.constData() + pos) != centralHeaderSignature) {
            error = QStringLiteral("Damaged zip directory");
            return false;
        }
        const char *h = directory.constData() + pos;
        Record record;
        const quint16 madeBy = get16(h + 4);
        record.flags = get16(h + 8);
        record.method = get16(h + 10);
        record.time = get16(h + 12);
        record.date = get16(h + 14);
        record.crc = get32(h + 16);
        record.compressedSize = get32(h + 20);
        record.size = get32(h + 24);
        const int nameLength = get16(h + 28);
        const int extraLength = get16(h + 30);
        const int commentLength = get16(h + 32);
        record.externalAttributes = get32(h + 38);
        record.localOffset = get32(h + 42);
        if (pos + 46 + nameLength + extraLength + commentLength > directory.size()) {
            error = QStringLiteral("Damaged zip directory");
            return false;
        }
        // Noted before readZip64Extra() overwrites the fields. Only these values are fetched from
        // the extra field; the others keep what the header says.
        const bool needSize = record.size == zip64Marker;
        const bool needCompressed = record.compressedSize == zip64Marker;
        const bool needOffset = record.localOffset == zip64Marker;
        if (get16(h + 34) == zip64Marker16) {
            error = QStringLiteral("The zip archive is split across several files");
            return false;
        }
        if ((needSize || needCompressed || needOffset)
            && !readZip64Extra(h + 46 + nameLength, extraLength, &record, needSize, needCompressed, needOffset)) {
            error = QStringLiteral("Damaged zip directory: a member lacks its zip64 sizes");
            return false;
        }
        if (record.localOffset + 30 > directoryLimit) {
            error = QStringLiteral("Damaged zip directory");
            return false;
        }
        record.encodedName = directory.mid(pos + 46, nameLength);
        record.path = (record.flags & flagUtf8) ? QString::fromUtf8(record.encodedName)
                                                : QString::fromLocal8Bit(record.encodedName);
        // Moved on before the record can be skipped below, so that the next round still starts at
        // the next header.
        pos += 46 + nameLength + extraLength + commentLength;

        record.isDirectory = record.path.endsWith(QLatin1Char('/'));
        // Paths are kept without the slash, so the folder "a/" and a file "a" share one path and
        // count as duplicates. A record named just "/" becomes empty and is skipped.
        if (record.isDirectory)
            record.path.chop(1);
        // Only with this value in the high byte are the upper 16 bits of the attributes taken as a
        // Unix mode; otherwise permissions stays 0. The mode 0100644 is stored as 0x81a4 in that
        // upper half.
        if ((madeBy >> 8) == 3)
            record.permissions = mode_t(record.externalAttributes >> 16);
        if (record.path.isEmpty())
            continue;
        if (byPath.contains(record.path) && !duplicates.contains(record.path))
            duplicates.append(record.path);
        byPath.insert(record.path, records.size());
        records.append(record);

        const int slash = record.path.indexOf(QLatin1Char('/'));
        const QString top = slash < 0 ? record.path : record.path.left(slash);
        // A member such as "docs/a.txt" makes a folder entry "docs" even when the archive has no
        // record for it. Only the first part is treated so: "a/b/c.txt" creates "a" but not "a/b".
        // A record of the folder's own, before or after, supplies its details.
        if (!entries.contains(top)) {
            VZip::Entry entry;
            entry.name = top;
            entry.path = top;
            entry.isDirectory = slash >= 0 || record.isDirectory;
            topLevel.append(top);
            entries.insert(top, entry);
        }
        // Fetched after the insertion above, which could move the hash's contents. For a repeated
        // path the later record overwrites the entry, in step with byPath.
        VZip::Entry &entry = entries[record.path];
        entry.name = record.path.mid(record.path.lastIndexOf(QLatin1Char('/')) + 1);
        entry.path = record.path;
        entry.isDirectory = record.isDirectory;
        entry.permissions = record.permissions;
        entry.size = record.size;
    }
    // More members than the end record counts: only part of the archive
    // would be opened.
    if (pos + 4 <= directory.size() && get32(directory.constData() + pos) == centralHeaderSignature) {
        error = QStringLiteral("Damaged zip directory: it holds more members than its end record counts");
        return false;
    }
    return true;
}

// Writes local header, deflated data and descriptor in one forward pass, so neither source nor
// target has to seek. The record joins the list only when the whole member is out.
bool VZipPrivate::writeEntry(const QString &name, QIODevice *source, mode_t permissions, const QDateTime &modified)
{
    if (writeFailed)
        return false;
    const qint64 offset = device->pos();
    // The writer makes no zip64 records, so the offset must fit in 32 bits, and 0xffffffff itself
    // is excluded because readers take it for the marker.
    if (offset >= 0xffffffffLL) {
        error = QStringLiteral("Archive too large");
        writeFailed = true;
        return false;
    }
    Record record;
    record.path = name;
    record.encodedName = name.toUtf8();
    record.flags = flagDataDescriptor | flagUtf8;
    record.method = Z_DEFLATED;
    dosDateTime(modified, &record.time, &record.date);
    record.localOffset = offset;
    record.permissions = permissions;
    record.externalAttributes = quint32(permissions) << 16;

    QByteArray header;
    put32(header, localHeaderSignature);
    put16(header, 20);
    put16(header, record.flags);
    put16(header, record.method);
    put16(header, record.time);
    put16(header, record.date);
    // CRC and both sizes stay zero here; the descriptor after the data and the directory carry the
    // real values.
    put32(header, 0);
    put32(header, 0);
    put32(header, 0);
    put16(header, quint16(record.encodedName.size()));
    put16(header, 0);
    header.append(record.encodedName);
    if (!writeAll(header))
        return false;

    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        writeFailed = true;
        return false;
    }
    QByteArray input(chunkSize, Qt::Uninitialized);
    QByteArray output(chunkSize, Qt::Uninitialized);
    uLong crc = crc32(0L, Z_NULL, 0);
    qint64 total = 0;
    qint64 compressed = 0;
    bool ok = true;
    bool atEnd = false;
    while (ok && !atEnd) {
        const qint64 got = source->read(input.data(), chunkSize);
        if (got < 0) {
            error = source->errorString();
            ok = false;
            break;
        }
        // A read of 0 bytes is the end of the source, and one more round then runs with Z_FINISH.
        // An empty source goes through it as well, so its compressed data still holds deflate's
        // closing block.
        atEnd = got == 0;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(input.constData()), uInt(got));
        total += got;
        stream.next_in = reinterpret_cast<Bytef *>(input.data());
        stream.avail_in = uInt(got);
        int result;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = uInt(chunkSize);
            result = deflate(&stream, atEnd ? Z_FINISH : Z_NO_FLUSH);
            // Z_BUF_ERROR is deliberately let through: when the output was filled exactly, the
            // extra call finds nothing to do and reports that, which is no failure.
            if (result == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            const int have = chunkSize - int(stream.avail_out);
            compressed += have;
            if (have > 0 && !writeAll(output.left(have))) {
                ok = false;
                break;
            }
        } while (stream.avail_out == 0 || (atEnd && result != Z_STREAM_END));
    }
    // Reached from success and from each failure in the loop alike, so zlib's memory is released
    // once.
    deflateEnd(&stream);
    // The sizes are known only after the data has been written, so a member that is too large
    // spoils the archive rather than just being left out.
    if (ok && (total >= 0xffffffffLL || compressed >= 0xffffffffLL)) {
        error = QStringLiteral("Entry too large: %1").arg(name);
        ok = false;
    }
    if (!ok) {
        writeFailed = true;
        return false;
    }
    record.crc = quint32(crc);
    record.size = total;
    record.compressedSize = compressed;

    QByteArray descriptor;
    put32(descriptor, dataDescriptorSignature);
    put32(descriptor, record.crc);
    // The compressed size comes first, then the original size, the same order as in the directory
    // record.
    put32(descriptor, quint32(record.compressedSize));
    put32(descriptor, quint32(record.size));
    if (!writeAll(descriptor))
        return false;
    records.append(record);
    return true;
}

VZip::VZip(const QString &fileName)
    : d(new VZipPrivate)
{
    d->fileName = fileName;
    d->file.setFileName(fileName);
}

// The device stays the caller's. It must be open for writing before open() is called and must
// outlive this object's use of it.
VZip::VZip(QIODevice *device)
    : d(new VZipPrivate)
{
    d->device = device;
    d->ownDevice = false;
}

VZip::~VZip()
{
    // Finishes an archive that is still being written, but the result is lost here; a caller who
    // needs to know whether it was completed calls close() itself.
    if (isOpen())
        close();
}

QString VZip::fileName() const
{
    return d->fileName;
}

// Starts from a clean state, closing an archive that is still open first. The mode is set last, so
// isOpen() stays false after a failure.
bool VZip::open(QIODevice::OpenMode mode)
{
    if (isOpen())
        close();
    d->records.clear();
    d->byPath.clear();
    d->topLevel.clear();
    d->entries.clear();
    d->duplicates.clear();
    d->writeFailed = false;
    d->error.clear();
    // A read opens the file on a handle, which leaves it without its name.
    if (d->ownDevice)
        d->file.setFileName(d->fileName);
    // ReadWrite contains this bit too, so it starts a new archive and truncates the old file
    // instead of reading it.
    if (mode & QIODevice::WriteOnly) {
        if (!d->ownDevice) {
            if (!d->device || !d->device->isWritable())
                return false;
        } else if (!VRegularFile::mayReplace(d->fileName)) {
            // Opening a FIFO to write waits for a reader; nothing is
            // written into a device or a folder.
            d->error = QStringLiteral("%1 is not a regular file").arg(d->fileName);
            return false;
        } else if (!d->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            d->error = d->file.errorString();
            return false;
        }
        d->mode = QIODevice::WriteOnly;
        return true;
    }
    // Reading needs a file name, because createDevice() opens the archive again by name for each
    // member.
    if (!d->ownDevice)
        return false;
    if (!openRegular(d->file, &d->error))
        return false;
    if (!d->readDirectory()) {
        d->file.close();
        return false;
    }
    d->mode = QIODevice::ReadOnly;
    return true;
}

bool VZip::isOpen() const
{
    return d->mode != QIODevice::NotOpen;
}

QIODevice::OpenMode VZip::mode() const
{
    return d->mode;
}

bool VZip::close()
{
    if (!isOpen())
        return false;
    const bool writing = d->mode == QIODevice::WriteOnly;
    // Reset before anything is written, so the archive counts as closed even when finishing it
    // fails.
    d->mode = QIODevice::NotOpen;
    if (!writing) {
        d->file.close();
        return true;
    }
    bool ok = !d->writeFailed;
    if (ok) {
        const qint64 directoryOffset = d->device->pos();
        QByteArray directory;
        for (const Record &record : qAsConst(d->records)) {
            put32(directory, centralHeaderSignature);
            // The high byte 3 is what readDirectory() looks for before it takes permissions from
            // the external attributes.
            put16(directory, (3 << 8) | 20);
            put16(directory, 20);
            put16(directory, record.flags);
            put16(directory, record.method);
            put16(directory, record.time);
            put16(directory, record.date);
            put32(directory, record.crc);
            put32(directory, quint32(record.compressedSize));
            put32(directory, quint32(record.size));
            put16(directory, quint16(record.encodedName.size()));
            // Four empty fields: extra length, comment length, disk number and internal
            // attributes, at offsets 30, 32, 34 and 36 of the header.
            put16(directory, 0);
            put16(directory, 0);
            put16(directory, 0);
            put16(directory, 0);
            put32(directory, record.externalAttributes);
            put32(directory, quint32(record.localOffset));
            directory.append(record.encodedName);
        }
        QByteArray end;
        put32(end, endOfDirectorySignature);
        put16(end, 0);
        put16(end, 0);
        put16(end, quint16(d->records.size()));
        put16(end, quint16(d->records.size()));
        put32(end, quint32(directory.size()));
        put32(end, quint32(directoryOffset));
        put16(end, 0);
        // The limits are tested before either write, so an archive beyond them gets no directory
        // at all. At most 65534 members fit, as 65535 is the zip64 marker for the count.
        ok = d->records.size() < 0xffff && directoryOffset < 0xffffffffLL && d->writeAll(directory) && d->writeAll(end);
    }
    if (!d->ownDevice)
        return ok;
    // Flushing stands first so that it runs even when ok is already false. Buffered data may fail
    // to reach the disk only now, or on closing, hence the error checks after both steps.
    ok = d->file.flush() && ok;
    if (d->file.error() != QFileDevice::NoError) {
        d->error = d->file.errorString();
        ok = false;
    }
    d->file.close();
    if (d->file.error() != QFileDevice::NoError)
        ok = false;
    return ok;
}

QString VZip::errorString() const
{
    return d->error;
}

QStringList VZip::topLevelEntries() const
{
    return d->topLevel;
}

// Finds members at any depth, with folders named without a trailing slash. The pointer refers into
// the index and is valid only until the next open() or the end of this object.
const VZip::Entry *VZip::entry(const QString &path) const
{
    auto top = d->entries.constFind(path);
    if (top != d->entries.constEnd())
        return &top.value();
    return nullptr;
}

// The caller owns the returned device. It has its own file handle, so several members can be read
// side by side. A negative maxSize means no limit.
QIODevice *VZip::createDevice(const QString &path, qint64 maxSize) const
{
    const int index = d->byPath.value(path, -1);
    // A folder known only from its members' paths has an entry but no record, so it ends here
    // rather than at the folder check.
    if (index < 0) {
        d->error = QStringLiteral("No entry %1").arg(path);
        return nullptr;
    }
    const Record &record = d->records.at(index);
    if (record.isDirectory) {
        d->error = QStringLiteral("%1 is a folder").arg(path);
        return nullptr;
    }
    // Refuses by the declared size before any data is read; the device then holds the data to that
    // size while it is read.
    if (maxSize >= 0 && record.size > maxSize) {
        d->error = QStringLiteral("%1 is too large: %2 bytes, at most %3").arg(path).arg(record.size).arg(maxSize);
        return nullptr;
    }
    auto *device = new ZipEntryDevice(d->fileName, record, maxSize);
    if (!device->open(QIODevice::ReadOnly)) {
        d->error = device->errorString().isEmpty() ? QStringLiteral("%1 cannot be read").arg(path)
                                                   : device->errorString();
        delete device;
        return nullptr;
    }
    return device;
}

QStringList VZip::duplicatePaths() const
{
    return d->duplicates;
}

bool VZip::writeFile(const QString &name, const QString &user, const QString &group, const QByteArray &data,
                     mode_t permissions)
{
    Q_UNUSED(user)
    Q_UNUSED(group)
    if (d->mode != QIODevice::WriteOnly)
        return false;
    // QBuffer wants a pointer to an array it may modify, and data is const. The copy shares its
    // bytes with data, so this costs little.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return d->writeEntry(name, &buffer, permissions, QDateTime::currentDateTime());
}

bool VZip::addLocalFile(const QString &fileName, const QString &destName)
{
    if (d->mode != QIODevice::WriteOnly)
        return false;
    QFile source(fileName);
    // A source that cannot be opened leaves the archive untouched, and further members can still
    // be added. A read error later, inside writeEntry(), spoils the whole archive.
    if (!openRegular(source, &d->error))
        return false;
    const QFileInfo info(fileName);
    // Starts from the Unix type bit for a regular file. Qt's permission flags have other values
    // than the Unix mode bits, so each is translated singly: rw-r--r-- becomes 0100644.
    mode_t permissions = 0100000;
    const QFileDevice::Permissions p = info.permissions();
    if (p & QFileDevice::ReadOwner)
        permissions |= 0400;
    if (p & QFileDevice::WriteOwner)
        permissions |= 0200;
    if (p & QFileDevice::ExeOwner)
        permissions |= 0100;
    if (p & QFileDevice::ReadGroup)
        permissions |= 040;
    if (p & QFileDevice::WriteGroup)
        permissions |= 020;
    if (p & QFileDevice::ExeGroup)
        permissions |= 010;
    if (p & QFileDevice::ReadOther)
        permissions |= 04;
    if (p & QFileDevice::WriteOther)
        permissions |= 02;
    if (p & QFileDevice::ExeOther)
        permissions |= 01;
    return d->writeEntry(destName, &source, permissions, info.lastModified());
}
