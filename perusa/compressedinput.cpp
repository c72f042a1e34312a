/*
 * Finds the filter type that decompresses a document's MIME type, and copies a device's bytes to
 * another in blocks. The lookup tries a table built on first use, then asks VMimeType about the
 * type. The copy shares no state with the lookup.
 */
#include "compressedinput.h"

#include <vfilterdev.h>
#include <vmimetype.h>

#include <QBuffer>
#include <QFileDevice>
#include <QHash>

#include <memory>

namespace
{
const QString gzipFilter = QStringLiteral("application/x-gzip");
const QString bzip2Filter = QStringLiteral("application/x-bzip");
const QString xzFilter = QStringLiteral("application/x-xz");

// Whether the platform has a filter for the type: a filter object is asked
// for and dropped at once.
bool probeFilter(const QString &type)
{
    QBuffer empty;
    // Declared after the buffer, so it is destroyed first, while the device under it still exists.
    std::unique_ptr<QIODevice> filter(VFilterDev::device(&empty, type, false));
    return filter != nullptr;
}

struct Table {
    QHash<QString, QString> filters;
    bool bzip2 = false;
    bool xz = false;

    Table()
    {
        bzip2 = probeFilter(bzip2Filter);
        xz = probeFilter(xzFilter);
        // Gzip is entered without a probe. Xz has no entries here and is found only through the
        // VMimeType check.
        filters.insert(QStringLiteral("image/x-gzeps"), gzipFilter);
        if (bzip2) {
            for (const char *type :
                 {"application/x-bzpdf", "application/x-bzpostscript", "application/x-bzdvi", "image/x-bzeps"}) {
                filters.insert(QString::fromLatin1(type), bzip2Filter);
            }
        }
    }
};

const Table &table()
{
    static const Table instance;
    return instance;
}
}

namespace Perusa
{
namespace CompressedInput
{
QString compressedMimeFor(const QString &mimeName)
{
    const Table &t = table();
    const auto it = t.filters.constFind(mimeName);
    if (it != t.filters.constEnd()) {
        return it.value();
    }
    const VMimeType::Ptr mime = VMimeType::mimeType(mimeName);
    // An unknown type gives the same empty result as one that needs no filter.
    if (!mime) {
        return QString();
    }
    if (mime->is(gzipFilter)) {
        return gzipFilter;
    }
    if (t.bzip2 && mime->is(bzip2Filter)) {
        return bzip2Filter;
    }
    if (t.xz && mime->is(xzFilter)) {
        return xzFilter;
    }
    return QString();
}

bool hasBzip2Filter()
{
    return table().bzip2;
}

bool hasXzFilter()
{
    return table().xz;
}

CopyResult copy(QIODevice *from, QIODevice *to, qint64 *written)
{
    QByteArray buffer(BufferSize, Qt::Uninitialized);
    qint64 total = 0;
    qint64 read = 0;
    for (;;) {
        read = from->read(buffer.data(), BufferSize);
        if (read <= 0) {
            break;
        }
        // A short write counts as failure, and its block is left out of the total: if the second
        // block of 100000 bytes fails, *written is 65536.
        if (to->write(buffer.constData(), read) != read) {
            if (written) {
                *written = total;
            }
            return WriteFailed;
        }
        total += read;
    }
    if (written) {
        *written = total;
    }
    // Tested before the total, so an error on the first read is not reported as NothingCopied.
    if (read < 0) {
        return ReadFailed;
    }
    if (total == 0) {
        return NothingCopied;
    }
    // The name of the copy is handed on next: its bytes must be on disk.
    if (auto *file = qobject_cast<QFileDevice *>(to)) {
        if (!file->flush()) {
            return WriteFailed;
        }
    }
    return Copied;
}
}
}
