#ifndef VFILTERDEV_H
#define VFILTERDEV_H

// A device that decompresses what it reads from another device, or
// compresses what is written to it, in the gzip, bzip2 or xz format. A
// damaged or truncated stream and a failing underlying device are reported
// as read errors (-1), never as an early end of the data.

#include <QIODevice>
#include <QString>

#include <memory>

class VFilterDevPrivate;

class VFilterDev : public QIODevice
{
    Q_OBJECT
public:
    enum CompressionType { None, GZip, BZip2, Xz };

    // A device over `device` for the given format. With autoDeleteDevice the
    // filter owns the underlying device.
    VFilterDev(QIODevice *device, CompressionType type, bool autoDeleteDevice = true);
    ~VFilterDev() override;

    // The format a MIME type (or one of its aliases or parents) stands for.
    static CompressionType compressionTypeForMimeType(const QString &mimeType);

    // A device for reading or writing the file: a filter for a compressed MIME
    // type (found from the name and content when not given), else the plain
    // file. With forceFilter, null when the type is not a compressed one.
    // The caller owns the result and opens it.
    static QIODevice *deviceForFile(const QString &fileName, const QString &mimeType = QString(),
                                    bool forceFilter = false);

    // A filter over `device` for a compressed MIME type, or null when the type
    // is not one. With autoDeleteDevice the filter owns `device`.
    static QIODevice *device(QIODevice *device, const QString &mimeType, bool autoDeleteDevice = true);

    CompressionType compressionType() const;
    QIODevice *underlyingDevice() const;

    // Opens for reading or for writing (not both). The underlying device is
    // opened too when it is not open yet, and then closed again by close().
    bool open(OpenMode mode) override;
    // Ends a compressed stream (writing its trailer) before closing.
    void close() override;
    bool isSequential() const override;
    bool atEnd() const override;

    // True after a read or write error; errorString() says what happened.
    bool hasError() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(const QString &message);
    bool refill();
    bool writeOutput();
    bool finishWriting();

    std::unique_ptr<VFilterDevPrivate> d;
};

#endif
