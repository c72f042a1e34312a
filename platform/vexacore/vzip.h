#ifndef VZIP_H
#define VZIP_H

// A zip archive on disk, read through its central directory or written
// entry by entry (deflated, streamed, with data descriptors). Reading gives
// the top-level directory of file and folder entries and a read device per
// file that fails (returns -1) on damaged or truncated data. Archives of
// 65,535 members or more and members or offsets past 4 GB are read through
// their zip64 records; a directory that says less than the whole archive
// (a member count short of its records, zip64 markers without the zip64
// records, a part of a split archive) or is larger than 256 MB is refused
// with the reason, never opened in part. Only a regular file is read or
// written as an archive or added as a member: a FIFO is never waited for.
// Writing keeps to the 32-bit format (fewer than 65,535 members, 4 GB).
// Owner and group names are not recorded: entries carry Unix permissions in
// their external attributes only.

#include <QIODevice>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class VZipPrivate;

class VZip
{
public:
    // One name of a directory level.
    struct Entry {
        QString name; // without the folder part
        QString path; // the whole name in the archive
        bool isDirectory = false;
        mode_t permissions = 0;
        qint64 size = 0;
    };

    explicit VZip(const QString &fileName);
    // Writes into a device already open for writing (not owned, left open).
    explicit VZip(QIODevice *device);
    ~VZip();

    QString fileName() const;
    // ReadOnly reads the directory; WriteOnly creates (truncates) the file.
    bool open(QIODevice::OpenMode mode);
    bool isOpen() const;
    QIODevice::OpenMode mode() const;
    // Writing: writes the central directory; false when anything written
    // failed or the file could not be completed.
    bool close();
    QString errorString() const;

    // Reading: the names at the top level (files and folders, the folders
    // implied by deeper names included), in archive order.
    QStringList topLevelEntries() const;
    // The entry of a whole path, or null.
    const Entry *entry(const QString &path) const;
    // A new device reading the file's data, for the caller to delete; null
    // for a folder or an unknown name, or (with maxSize 0 or more) for an
    // entry whose declared size is larger than maxSize; errorString() then
    // says why. A read fails on damaged data, a CRC or size mismatch, a
    // truncated archive, or once more than maxSize bytes (or more than the
    // declared size) came out, so that an entry never inflates beyond
    // either.
    QIODevice *createDevice(const QString &path, qint64 maxSize = -1) const;
    // Whole paths that name more than one entry; createDevice() and entry()
    // give the last of them.
    QStringList duplicatePaths() const;

    // Writing. user and group are accepted for the callers' records.
    bool writeFile(const QString &name, const QString &user, const QString &group, const QByteArray &data,
                   mode_t permissions = 0100644);
    // Adds the local file's content under destName; false when it cannot be
    // read or written.
    bool addLocalFile(const QString &fileName, const QString &destName);

private:
    Q_DISABLE_COPY(VZip)
    QScopedPointer<VZipPrivate> d;
};

#endif
