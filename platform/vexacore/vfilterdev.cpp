/*
 * Puts gzip, bzip2 and xz streams behind a sequential QIODevice that decompresses while reading or
 * compresses while writing. open() picks a codec for the type, opens the underlying device if
 * necessary and clears the state of an earlier use. Reading pulls compressed chunks into the
 * shared buffer and lets the codec write straight into the caller's memory; writing runs the other
 * way and uses the same buffer for the codec's output. close() has to run the final codec steps
 * before it ends the codec and closes the device. The first failure sets a flag that blocks
 * further reading and writing until the next open().
 */
#include "vfilterdev.h"

#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>

#include <cstring>

namespace
{
const int ChunkSize = 64 * 1024;

// Ok also covers a step that moved nothing; the caller has to compare the windows to notice. End
// means that one stream is complete, although input may be left over.
enum class Step { Ok, End, Error };

// One compression library behind a common face: input and output windows
// and a step that moves data from one to the other.
class Codec
{
public:
    virtual ~Codec() = default;
    // Starts a fresh stream; false (with errorText) when the library refuses.
    virtual bool begin(bool compress) = 0;
    virtual void end() = 0;
    // Only the pointer is kept, so the memory must stay valid until the input is used up or
    // replaced. The same holds for the output window.
    virtual void setInput(const char *data, size_t size) = 0;
    virtual void setOutput(char *data, size_t size) = 0;
    virtual size_t availableIn() const = 0;
    virtual size_t availableOut() const = 0;
    // `finish` says that no more input follows.
    virtual Step step(bool finish) = 0;
    // Prepares for a further stream in the same data (gzip members, bzip2
    // streams), keeping the input window.
    virtual bool restart() = 0;

    // Set when begin() fails or step() returns Error; success does not clear it.
    QString errorText;
};

class ZlibCodec : public Codec
{
public:
    ~ZlibCodec() override { end(); }

    bool begin(bool compress) override
    {
        // Releases an earlier stream first. This must come before m_compress changes, because
        // end() uses the flag to choose the matching zlib call.
        end();
        // The null allocator fields make zlib use its own memory functions.
        std::memset(&m_stream, 0, sizeof m_stream);
        m_compress = compress;
        // 15 window bits plus 16: the gzip wrapper rather than zlib's own.
        const int ret = compress
                            ? deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
                            : inflateInit2(&m_stream, 15 + 16);
        m_active = ret == Z_OK;
        if (!m_active)
            errorText = QStringLiteral("zlib could not be initialised (%1)").arg(ret);
        return m_active;
    }

    void end() override
    {
        // Before the first successful begin() m_stream holds nothing zlib could free. The check
        // also lets begin(), close() and the destructor all call end() without freeing twice.
        if (!m_active)
            return;
        if (m_compress)
            deflateEnd(&m_stream);
        else
            inflateEnd(&m_stream);
        m_active = false;
    }

    void setInput(const char *data, size_t size) override
    {
        // The cast is for zlib's non-const field; zlib only reads from the input.
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        // uInt is narrower than size_t on 64-bit systems. Callers pass at most 1 << 30 bytes at a
        // time, so nothing is cut off.
        m_stream.avail_in = static_cast<uInt>(size);
    }
    void setOutput(char *data, size_t size) override
    {
        m_stream.next_out = reinterpret_cast<Bytef *>(data);
        m_stream.avail_out = static_cast<uInt>(size);
    }
    size_t availableIn() const override { return m_stream.avail_in; }
    size_t availableOut() const override { return m_stream.avail_out; }

    Step step(bool finish) override
    {
        // finish matters only for compressing. inflate() finds the end in the data itself, and
        // readData() notices when the input stops too soon.
        const int ret = m_compress ? deflate(&m_stream, finish ? Z_FINISH : Z_NO_FLUSH)
                                   : inflate(&m_stream, Z_NO_FLUSH);
        switch (ret) {
        case Z_OK:
        case Z_BUF_ERROR: // no progress possible now; the caller decides
            return Step::Ok;
        case Z_STREAM_END:
            return Step::End;
        default:
            // zlib does not set a message for every error, hence the number as a fallback.
            errorText = m_stream.msg ? QString::fromLatin1(m_stream.msg) : QStringLiteral("zlib error %1").arg(ret);
            return Step::Error;
        }
    }

    bool restart() override
    {
        if (m_compress)
            return false;
        // inflateReset() leaves next_in and avail_in alone, so the next gzip member is read from
        // where the last one ended.
        return inflateReset(&m_stream) == Z_OK;
    }

private:
    z_stream m_stream;
    bool m_compress = false;
    bool m_active = false;
};

class Bzip2Codec : public Codec
{
public:
    ~Bzip2Codec() override { end(); }

    bool begin(bool compress) override
    {
        end();
        std::memset(&m_stream, 0, sizeof m_stream);
        m_compress = compress;
        // Compresses with the largest block size, 900 kB, so much input may go in before any
        // output comes out.
        const int ret = compress ? BZ2_bzCompressInit(&m_stream, 9, 0, 0) : BZ2_bzDecompressInit(&m_stream, 0, 0);
        m_active = ret == BZ_OK;
        if (!m_active)
            errorText = QStringLiteral("libbz2 could not be initialised (%1)").arg(ret);
        return m_active;
    }

    void end() override
    {
        if (!m_active)
            return;
        if (m_compress)
            BZ2_bzCompressEnd(&m_stream);
        else
            BZ2_bzDecompressEnd(&m_stream);
        m_active = false;
    }

    void setInput(const char *data, size_t size) override
    {
        m_stream.next_in = const_cast<char *>(data);
        m_stream.avail_in = static_cast<unsigned int>(size);
    }
    void setOutput(char *data, size_t size) override
    {
        m_stream.next_out = data;
        m_stream.avail_out = static_cast<unsigned int>(size);
    }
    size_t availableIn() const override { return m_stream.avail_in; }
    size_t availableOut() const override { return m_stream.avail_out; }

    Step step(bool finish) override
    {
        const int ret = m_compress ? BZ2_bzCompress(&m_stream, finish ? BZ_FINISH : BZ_RUN)
                                   : BZ2_bzDecompress(&m_stream);
        switch (ret) {
        // The three good codes belong to decompressing, to BZ_RUN and to BZ_FINISH with output
        // still pending.
        case BZ_OK:
        case BZ_RUN_OK:
        case BZ_FINISH_OK:
            return Step::Ok;
        case BZ_STREAM_END:
            return Step::End;
        // Bytes that do not begin a bzip2 stream end up here too, including stray ones that follow
        // a complete stream.
        case BZ_DATA_ERROR:
        case BZ_DATA_ERROR_MAGIC:
            errorText = QStringLiteral("the bzip2 data is damaged");
            return Step::Error;
        default:
            errorText = QStringLiteral("libbz2 error %1").arg(ret);
            return Step::Error;
        }
    }

    bool restart() override
    {
        if (m_compress)
            return false;
        // libbz2 has no reset, and begin() clears the whole structure, so the unread input is
        // saved first and put back afterwards. The output window is lost, which is fine because
        // readData() sets it before each step.
        const char *in = m_stream.next_in;
        const unsigned int avail = m_stream.avail_in;
        if (!begin(false))
            return false;
        setInput(in, avail);
        return true;
    }

private:
    bz_stream m_stream;
    bool m_compress = false;
    bool m_active = false;
};

class XzCodec : public Codec
{
public:
    ~XzCodec() override { end(); }

    // Compresses at preset 6 with a CRC64 check. Decoding sets no memory limit (UINT64_MAX).
    bool begin(bool compress) override
    {
        end();
        m_stream = LZMA_STREAM_INIT;
        m_compress = compress;
        // Concatenated streams decode as one, as the xz program does.
        const lzma_ret ret = compress ? lzma_easy_encoder(&m_stream, 6, LZMA_CHECK_CRC64)
                                      : lzma_stream_decoder(&m_stream, UINT64_MAX, LZMA_CONCATENATED);
        m_active = ret == LZMA_OK;
        if (!m_active)
            errorText = QStringLiteral("liblzma could not be initialised (%1)").arg(int(ret));
        return m_active;
    }

    void end() override
    {
        if (!m_active)
            return;
        // lzma_end() serves both directions, so m_compress is not needed here.
        lzma_end(&m_stream);
        m_active = false;
    }

    void setInput(const char *data, size_t size) override
    {
        m_stream.next_in = reinterpret_cast<const uint8_t *>(data);
        m_stream.avail_in = size;
    }
    void setOutput(char *data, size_t size) override
    {
        m_stream.next_out = reinterpret_cast<uint8_t *>(data);
        m_stream.avail_out = size;
    }
    size_t availableIn() const override { return m_stream.avail_in; }
    size_t availableOut() const override { return m_stream.avail_out; }

    Step step(bool finish) override
    {
        // With LZMA_CONCATENATED the decoder reports the end only once it is told LZMA_FINISH,
        // since another stream could follow. readData() therefore has to pass on that the device
        // has run dry.
        const lzma_ret ret = lzma_code(&m_stream, finish ? LZMA_FINISH : LZMA_RUN);
        switch (ret) {
        case LZMA_OK:
            return Step::Ok;
        case LZMA_BUF_ERROR:
            // Decoding with the input finished and no progress: truncated.
            if (finish && !m_compress) {
                errorText = QStringLiteral("the xz data ends early");
                return Step::Error;
            }
            // Not an error by itself: the coder can go on with more input or more room.
            return Step::Ok;
        case LZMA_STREAM_END:
            return Step::End;
        case LZMA_FORMAT_ERROR:
            errorText = QStringLiteral("the data is not in the xz format");
            return Step::Error;
        case LZMA_DATA_ERROR:
        case LZMA_OPTIONS_ERROR:
            errorText = QStringLiteral("the xz data is damaged");
            return Step::Error;
        case LZMA_MEM_ERROR:
        case LZMA_MEMLIMIT_ERROR:
            errorText = QStringLiteral("liblzma ran out of memory");
            return Step::Error;
        default:
            errorText = QStringLiteral("liblzma error %1").arg(int(ret));
            return Step::Error;
        }
    }

    // The decoder already reads through concatenated streams, so there is nothing left to restart.
    bool restart() override { return false; }

private:
    lzma_stream m_stream = LZMA_STREAM_INIT;
    bool m_compress = false;
    bool m_active = false;
};

// The caller owns the codec. None gives nullptr, which open() reports as a missing format.
Codec *createCodec(VFilterDev::CompressionType type)
{
    switch (type) {
    case VFilterDev::GZip:
        return new ZlibCodec;
    case VFilterDev::BZip2:
        return new Bzip2Codec;
    case VFilterDev::Xz:
        return new XzCodec;
    case VFilterDev::None:
        break;
    }
    return nullptr;
}
}

class VFilterDevPrivate
{
public:
    QIODevice *device = nullptr;
    VFilterDev::CompressionType type = VFilterDev::None;
    // Whether the destructor deletes the underlying device.
    bool autoDeleteDevice = true;
    // True only if open() opened the device itself; close() then closes it as well, while a device
    // that was already open stays open.
    bool openedDevice = false;
    std::unique_ptr<Codec> codec;
    // Holds compressed bytes in both directions: the codec's input when reading, its output when
    // writing. The codec points into it, so it must not be resized in the middle of a stream.
    QByteArray buffer;
    bool writing = false;
    bool inputEnded = false; // the underlying device has no more bytes
    bool streamEnded = false; // the decompressed data is complete
    // Stays set after close(), so hasError() still tells of a failure in the last writes; open()
    // clears it.
    bool failed = false;
};

VFilterDev::VFilterDev(QIODevice *device, CompressionType type, bool autoDeleteDevice)
    : d(new VFilterDevPrivate)
{
    d->device = device;
    d->type = type;
    d->autoDeleteDevice = autoDeleteDevice;
}

// Closes before deleting, as the end of a compressed stream is still to be written to the device.
VFilterDev::~VFilterDev()
{
    if (isOpen())
        close();
    if (d->autoDeleteDevice)
        delete d->device;
}

VFilterDev::CompressionType VFilterDev::compressionTypeForMimeType(const QString &mimeType)
{
    if (mimeType.isEmpty())
        return None;
    QMimeDatabase db;
    const QMimeType type = db.mimeTypeForName(mimeType);
    if (!type.isValid())
        return None;
    const struct {
        const char *name;
        CompressionType type;
    } formats[] = {
        {"application/gzip", GZip},
        {"application/x-bzip", BZip2},
        {"application/x-xz", Xz},
    };
    for (const auto &format : formats) {
        const QString name = QString::fromLatin1(format.name);
        // Derived types count as well: application/x-compressed-tar inherits application/gzip and
        // so gives GZip.
        if (type.name() == name || type.inherits(name))
            return format.type;
    }
    return None;
}

// A given MIME type takes precedence over the one found from the file. An uncompressed type yields
// a plain QFile, or nullptr with forceFilter. The result is not open yet and belongs to the
// caller; the filter device in turn owns its QFile.
QIODevice *VFilterDev::deviceForFile(const QString &fileName, const QString &mimeType, bool forceFilter)
{
    QString type = mimeType;
    if (type.isEmpty())
        type = QMimeDatabase().mimeTypeForFile(fileName).name();
    const CompressionType compression = compressionTypeForMimeType(type);
    if (compression == None)
        return forceFilter ? nullptr : new QFile(fileName);
    return new VFilterDev(new QFile(fileName), compression, true);
}

// When this returns nullptr the device has not been taken over, so the caller still owns it even
// with autoDeleteDevice set.
QIODevice *VFilterDev::device(QIODevice *device, const QString &mimeType, bool autoDeleteDevice)
{
    if (!device)
        return nullptr;
    const CompressionType compression = compressionTypeForMimeType(mimeType);
    if (compression == None)
        return nullptr;
    return new VFilterDev(device, compression, autoDeleteDevice);
}

VFilterDev::CompressionType VFilterDev::compressionType() const
{
    return d->type;
}

QIODevice *VFilterDev::underlyingDevice() const
{
    return d->device;
}

bool VFilterDev::hasError() const
{
    return d->failed;
}

// Returns false so that callers can report and leave in one statement.
bool VFilterDev::fail(const QString &message)
{
    d->failed = true;
    setErrorString(message);
    return false;
}

bool VFilterDev::open(OpenMode mode)
{
    if (isOpen()) {
        setErrorString(QStringLiteral("The device is already open"));
        return false;
    }
    const bool reading = mode & ReadOnly;
    const bool writing = mode & WriteOnly;
    // Equal flags mean either ReadWrite or no direction at all; a codec stream runs one way only.
    if (reading == writing || !d->device) {
        setErrorString(QStringLiteral("A compressed stream is opened either for reading or for writing"));
        return false;
    }
    // Done before the device is touched, so an unsupported type does not truncate an existing
    // file.
    d->codec.reset(createCodec(d->type));
    if (!d->codec) {
        setErrorString(QStringLiteral("No compression format"));
        return false;
    }
    d->failed = false;
    d->inputEnded = false;
    d->streamEnded = false;
    d->writing = writing;
    d->openedDevice = false;

    if (!d->device->isOpen()) {
        // The flags in mode are not passed on: writing replaces the old content even if Append was
        // asked for.
        OpenMode deviceMode = writing ? (WriteOnly | Truncate) : ReadOnly;
        if (!d->device->open(deviceMode)) {
            setErrorString(d->device->errorString());
            return false;
        }
        d->openedDevice = true;
    } else if (writing ? !d->device->isWritable() : !d->device->isReadable()) {
        setErrorString(QStringLiteral("The underlying device is not open for this direction"));
        return false;
    }

    if (!d->codec->begin(writing)) {
        setErrorString(d->codec->errorText);
        // Undoes only what this call did; a device the caller had opened stays open.
        if (d->openedDevice)
            d->device->close();
        return false;
    }
    d->buffer.resize(ChunkSize);
    // The empty window makes the first read call refill().
    d->codec->setInput(nullptr, 0);
    // Text mode would translate line ends in the compressed bytes.
    return QIODevice::open((mode & ~(Text | Append | Truncate)) | Unbuffered);
}

void VFilterDev::close()
{
    if (!isOpen())
        return;
    // Needs the codec and the device still open, hence the order here. After a failure the stream
    // is broken anyway and its end is not written.
    if (d->writing && !d->failed)
        finishWriting();
    if (d->codec)
        d->codec->end();
    d->codec.reset();
    if (d->openedDevice)
        d->device->close();
    d->openedDevice = false;
    QIODevice::close();
}

bool VFilterDev::isSequential() const
{
    return true;
}

bool VFilterDev::atEnd() const
{
    if (!isOpen())
        return true;
    if (d->writing)
        return true;
    // Turns true only after a read has met the end of the stream or a failure, so a loop may see
    // one last read that returns 0 bytes. Bytes that QIODevice itself still holds count as unread.
    return (d->streamEnded || d->failed) && QIODevice::bytesAvailable() == 0;
}

// Reads the next chunk of compressed bytes into the input window.
bool VFilterDev::refill()
{
    const qint64 n = d->device->read(d->buffer.data(), d->buffer.size());
    if (n < 0)
        return fail(QStringLiteral("Could not read the compressed data: %1").arg(d->device->errorString()));
    // A read of 0 bytes is taken as the end and is not a failure; whether the stream was complete
    // is for readData() to judge.
    if (n == 0)
        d->inputEnded = true;
    else
        d->codec->setInput(d->buffer.constData(), size_t(n));
    return true;
}

// Steps the codec until the caller's memory is full, the data ends or something fails. An empty
// underlying device counts as data that ends early, not as an empty stream.
qint64 VFilterDev::readData(char *data, qint64 maxSize)
{
    if (d->failed || !d->codec)
        return -1;
    qint64 produced = 0;
    while (produced < maxSize && !d->streamEnded && !d->failed) {
        // Refills only an empty window, since setInput() would discard bytes not yet decoded.
        if (d->codec->availableIn() == 0 && !d->inputEnded && !refill())
            break;
        // Capped at 1 GiB because zlib and libbz2 count in 32 bits; the loop goes round again for
        // larger requests.
        const size_t room = size_t(qMin<qint64>(maxSize - produced, 1 << 30));
        d->codec->setOutput(data + produced, room);
        const size_t inBefore = d->codec->availableIn();
        const Step step = d->codec->step(d->inputEnded);
        // What the step used of the room: with 4096 bytes offered and 1000 left, it made 3096.
        // Output of a failing step is counted too and still reaches the caller.
        const size_t made = room - d->codec->availableOut();
        produced += qint64(made);
        if (step == Step::Error) {
            fail(QStringLiteral("The compressed data is damaged: %1").arg(d->codec->errorText));
            break;
        }
        if (step == Step::End) {
            // Another member may follow (gzip, bzip2); anything else after
            // the end is damage and fails in the next step.
            if (d->codec->availableIn() == 0 && !d->inputEnded && !refill())
                break;
            // Still empty after the refill, so the device is finished and the stream end is the
            // real end.
            if (d->codec->availableIn() == 0) {
                d->streamEnded = true;
                break;
            }
            if (!d->codec->restart()) {
                fail(QStringLiteral("The compressed data is followed by other data"));
                break;
            }
            continue;
        }
        // Input taken without output is progress too, for instance while a header is read.
        const bool progress = made > 0 || d->codec->availableIn() != inBefore;
        // Nothing moved and nothing more will come, yet the codec has not seen its end mark: the
        // data was cut off.
        if (!progress && d->inputEnded) {
            fail(QStringLiteral("The compressed data ends early"));
            break;
        }
        // Without this check a codec that neither takes input nor makes output would keep the loop
        // running forever.
        if (!progress && d->codec->availableIn() > 0) {
            fail(QStringLiteral("The compressed data cannot be decoded"));
            break;
        }
    }
    if (produced > 0)
        return produced; // a failure is reported by the next read
    return d->failed ? -1 : 0;
}

// Writes what the codec put into the output window to the underlying device.
bool VFilterDev::writeOutput()
{
    // The used part of the buffer: with 60000 of 65536 bytes still free, 5536 are written. A step
    // without output writes nothing and succeeds.
    const qint64 size = qint64(d->buffer.size() - qint64(d->codec->availableOut()));
    qint64 written = 0;
    while (written < size) {
        const qint64 n = d->device->write(d->buffer.constData() + written, size - written);
        // The device may take only part of the data, so the loop goes on; a result of 0 counts as
        // failure, or it would not end.
        if (n <= 0)
            return fail(QStringLiteral("Could not write the compressed data: %1").arg(d->device->errorString()));
        written += n;
    }
    return true;
}

// Either all of the data is accepted or the result is -1; there are no partial writes. The codec
// may hold bytes back, so they can reach the device in a later call or only in finishWriting().
qint64 VFilterDev::writeData(const char *data, qint64 size)
{
    if (d->failed || !d->codec)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const qint64 piece = qMin<qint64>(size - done, 1 << 30);
        d->codec->setInput(data + done, size_t(piece));
        // One step may fill the buffer before the piece is used up, so the buffer is emptied after
        // each step.
        while (d->codec->availableIn() > 0) {
            d->codec->setOutput(d->buffer.data(), size_t(d->buffer.size()));
            if (d->codec->step(false) == Step::Error) {
                fail(QStringLiteral("Could not compress the data: %1").arg(d->codec->errorText));
                return -1;
            }
            if (!writeOutput())
                return -1;
        }
        done += piece;
    }
    // The caller's memory may be gone after the return, so the codec must not keep pointing to it.
    d->codec->setInput(nullptr, 0);
    return size;
}

// Brings out what the codec still holds, together with the end of the stream; without it the file
// would read as cut off. This can take many rounds, as a bzip2 block may be larger than the
// buffer. If nothing was written, the result is a valid empty stream.
bool VFilterDev::finishWriting()
{
    d->codec->setInput(nullptr, 0);
    for (;;) {
        d->codec->setOutput(d->buffer.data(), size_t(d->buffer.size()));
        const Step step = d->codec->step(true);
        if (step == Step::Error)
            return fail(QStringLiteral("Could not compress the data: %1").arg(d->codec->errorText));
        // Comes before the test for End, because the last step can produce output too.
        if (!writeOutput())
            return false;
        if (step == Step::End)
            return true;
    }
}
