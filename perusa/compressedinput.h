#ifndef PERUSA_COMPRESSEDINPUT_H
#define PERUSA_COMPRESSEDINPUT_H

// How the viewer component reads compressed documents: which MIME types it
// decompresses before opening, and the streaming copy from a decompressing
// device into a temporary file.

#include <QString>

class QIODevice;

namespace Perusa
{
namespace CompressedInput
{
// The copy buffer: the whole of what a decompression holds in memory.
constexpr int BufferSize = 65536;

// The filter type ("application/x-gzip", "application/x-bzip" or
// "application/x-xz") for a document type, or empty when it is read as it
// is. The table and the filter probes are made once per process.
QString compressedMimeFor(const QString &mimeName);
// Whether the platform decompresses bzip2 and xz (asked once per process).
bool hasBzip2Filter();
bool hasXzFilter();

enum CopyResult { Copied, ReadFailed, WriteFailed, NothingCopied };
// Copies everything that can be read from `from` into `to` through one
// buffer of BufferSize bytes; Copied only when the last read returned 0 and
// something was written. `to` is flushed before Copied is returned.
CopyResult copy(QIODevice *from, QIODevice *to, qint64 *written = nullptr);
}
}

#endif
