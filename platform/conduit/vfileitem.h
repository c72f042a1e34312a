#ifndef VFILEITEM_H
#define VFILEITEM_H

// A file or folder known by URL, with what a stat or listing told about it
// (or, for a local file with an unknown mode, what the disk tells on demand).
// An implicitly shared value.

#include <conduit/udsentry.h>

#include <vurl.h>

#include <QDateTime>
#include <QSharedDataPointer>

class VFileItemPrivate;

class VFileItem
{
public:
    enum { Unknown = -1 };

    VFileItem();
    VFileItem(const Conduit::UDSEntry &entry, const VUrl &itemOrDirUrl, bool delayedMimeTypes = false,
              bool urlIsDirectory = false);
    // mode and permissions as stat gives them, or Unknown.
    VFileItem(int mode, int permissions, const VUrl &url, bool delayedMimeTypes = false);
    VFileItem(const VFileItem &other);
    VFileItem &operator=(const VFileItem &other);
    ~VFileItem();

    bool isNull() const;
    VUrl url() const;
    // The file name.
    QString name() const;
    // The name to show.
    QString text() const;
    bool isDir() const;
    bool isFile() const;
    bool isLink() const;
    bool isLocalFile() const;
    QString localPath() const;
    // Bytes; 0 when unknown.
    qint64 size() const;
    QDateTime time() const;
    int mode() const;
    int permissions() const;
    QString mimetype() const;
    QString iconName() const;
    Conduit::UDSEntry entry() const;

private:
    QSharedDataPointer<VFileItemPrivate> d;
};

#endif
