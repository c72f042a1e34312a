/*
 * Builds an item from a listing entry or from a mode and URL, and keeps the result in a private
 * object shared between copies. Accessors for the name and local path prefer the entry's field and
 * fall back on the URL. If the file type is unknown, the constructor asks the disk, for local URLs
 * only. The MIME type is worked out on the first request and then kept.
 */
#include "vfileitem.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QSharedData>

#include <sys/stat.h>

class VFileItemPrivate : public QSharedData
{
public:
    // Only the default constructor leaves this true.
    bool null = true;
    VUrl url;
    Conduit::UDSEntry entry;
    // Holds just the file type bits, or Unknown; permission bits are kept apart.
    int mode = VFileItem::Unknown;
    int permissions = VFileItem::Unknown;
    // Mutable so that the const mimetype() can store its result; this does not detach, so copies
    // sharing the object get it too.
    mutable QString mimeType;

    // A local item with an unknown mode learns it from the disk.
    void fillFromDisk()
    {
        if (!url.isLocalFile()) {
            return;
        }
        // QFileInfo follows symbolic links: a link to a folder is recorded as a folder, and a
        // broken link counts as missing and leaves the mode Unknown.
        const QFileInfo info(url.toLocalFile());
        if (!info.exists()) {
            return;
        }
        if (mode == VFileItem::Unknown) {
            mode = info.isDir() ? S_IFDIR : S_IFREG;
        }
        // What the listing told wins; the disk fills only the gaps. Folders get size 0.
        if (!entry.contains(Conduit::UDSEntry::UDS_SIZE)) {
            entry.insert(Conduit::UDSEntry::UDS_SIZE, (long long)(info.isDir() ? 0 : info.size()));
        }
        if (!entry.contains(Conduit::UDSEntry::UDS_MODIFICATION_TIME)) {
            entry.insert(Conduit::UDSEntry::UDS_MODIFICATION_TIME, (long long)info.lastModified().toSecsSinceEpoch());
        }
    }
};

VFileItem::VFileItem()
    : d(new VFileItemPrivate)
{
}

VFileItem::VFileItem(const Conduit::UDSEntry &entry, const VUrl &itemOrDirUrl, bool delayedMimeTypes,
                     bool urlIsDirectory)
    : d(new VFileItemPrivate)
{
    Q_UNUSED(delayedMimeTypes)
    d->null = false;
    d->entry = entry;
    d->url = itemOrDirUrl;
    // Here the URL names the listed folder, so the entry's own name is added to reach the item.
    if (urlIsDirectory) {
        d->url.addPath(entry.stringValue(Conduit::UDSEntry::UDS_NAME));
    }
    const long long type = entry.numberValue(Conduit::UDSEntry::UDS_FILE_TYPE, -1);
    // Masking drops any permission bits: octal 0100644 becomes 0100000, a regular file. A missing
    // field comes back as -1 and must be tested before masking.
    d->mode = type >= 0 ? int(type & S_IFMT) : Unknown;
    const long long access = entry.numberValue(Conduit::UDSEntry::UDS_ACCESS, -1);
    d->permissions = access >= 0 ? int(access) : Unknown;
    d->mimeType = entry.stringValue(Conduit::UDSEntry::UDS_MIME_TYPE);
    if (d->mode == Unknown) {
        d->fillFromDisk();
    }
}

VFileItem::VFileItem(int mode, int permissions, const VUrl &url, bool delayedMimeTypes)
    : d(new VFileItemPrivate)
{
    Q_UNUSED(delayedMimeTypes)
    d->null = false;
    d->url = url;
    // Unknown is tested first because -1 masked with S_IFMT would no longer equal Unknown, and the
    // disk would not be asked.
    d->mode = mode == Unknown ? Unknown : (mode & S_IFMT);
    d->permissions = permissions;
    // The name goes into the entry, but the mode and permissions do not, so entry() lacks them for
    // such an item.
    d->entry.insert(Conduit::UDSEntry::UDS_NAME, url.fileName());
    if (d->mode == Unknown) {
        d->fillFromDisk();
    }
}

VFileItem::VFileItem(const VFileItem &other) = default;
VFileItem &VFileItem::operator=(const VFileItem &other) = default;
VFileItem::~VFileItem() = default;

bool VFileItem::isNull() const
{
    return d->null;
}
VUrl VFileItem::url() const
{
    return d->url;
}

QString VFileItem::name() const
{
    const QString name = d->entry.stringValue(Conduit::UDSEntry::UDS_NAME);
    return name.isEmpty() ? d->url.fileName() : name;
}

QString VFileItem::text() const
{
    const QString display = d->entry.stringValue(Conduit::UDSEntry::UDS_DISPLAY_NAME);
    if (!display.isEmpty()) {
        return display;
    }
    const QString n = name();
    // A URL without a file name is shown whole.
    return n.isEmpty() ? d->url.url() : n;
}

bool VFileItem::isDir() const
{
    return d->mode != Unknown && (d->mode & S_IFMT) == S_IFDIR;
}
bool VFileItem::isFile() const
{
    // An item of unknown type counts as a file too, so true does not prove that a regular file
    // exists.
    return !d->null && !isDir();
}
bool VFileItem::isLink() const
{
    return d->entry.isLink();
}
bool VFileItem::isLocalFile() const
{
    return d->url.isLocalFile();
}

QString VFileItem::localPath() const
{
    const QString path = d->entry.stringValue(Conduit::UDSEntry::UDS_LOCAL_PATH);
    if (!path.isEmpty()) {
        return path;
    }
    return d->url.isLocalFile() ? d->url.toLocalFile() : QString();
}

qint64 VFileItem::size() const
{
    return qMax<qint64>(0, d->entry.numberValue(Conduit::UDSEntry::UDS_SIZE, 0));
}

QDateTime VFileItem::time() const
{
    const long long t = d->entry.numberValue(Conduit::UDSEntry::UDS_MODIFICATION_TIME, -1);
    // A missing time gives an invalid QDateTime, while 0 is a valid time, the epoch itself.
    return t < 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(t);
}

int VFileItem::mode() const
{
    return d->mode;
}
int VFileItem::permissions() const
{
    return d->permissions;
}

QString VFileItem::mimetype() const
{
    // Folders are settled by mode, existing local files by name and content, and the rest by
    // extension alone: a remote "notes.txt" is text/plain without being read. The answer is kept,
    // so later changes to the file do not show. A null item stays without a type.
    if (d->mimeType.isEmpty() && !d->null) {
        QMimeDatabase db;
        if (isDir()) {
            d->mimeType = QStringLiteral("inode/directory");
        } else if (d->url.isLocalFile() && QFileInfo::exists(d->url.toLocalFile())) {
            d->mimeType = db.mimeTypeForFile(d->url.toLocalFile()).name();
        } else {
            d->mimeType = db.mimeTypeForFile(name(), QMimeDatabase::MatchExtension).name();
        }
    }
    return d->mimeType;
}

QString VFileItem::iconName() const
{
    const QString icon = d->entry.stringValue(Conduit::UDSEntry::UDS_ICON_NAME);
    if (!icon.isEmpty()) {
        return icon;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimetype());
    // A null item has an empty MIME type, which is not valid, so it ends up here with "unknown".
    return type.isValid() ? type.iconName() : QStringLiteral("unknown");
}

Conduit::UDSEntry VFileItem::entry() const
{
    return d->entry;
}
