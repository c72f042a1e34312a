/*
 * Lists a local folder by walking it with QDirIterator inside a single doStart() call. The URL and
 * the folder are checked first, and each failed check ends the job with its own error. Otherwise
 * all entries are collected into one list, sent in one entries() signal, and the job succeeds
 * after that. listDir() and listRecursive() differ only in the recursive flag they pass.
 */
#include "listjob.h"

#include "conduitio_p.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

namespace Conduit
{
class ListJobPrivate
{
public:
    VUrl url;
    bool recursive = false;
    bool includeHidden = true;
};

ListJob::ListJob(const VUrl &url, bool recursive, bool includeHidden, JobFlags flags)
    : Job(flags)
    , d(new ListJobPrivate)
{
    d->url = url;
    d->recursive = recursive;
    d->includeHidden = includeHidden;
    // Registered by name so that the list can travel through queued connections, which look the
    // type up at run time.
    qRegisterMetaType<Conduit::UDSEntryList>("Conduit::UDSEntryList");
}

ListJob::~ListJob() = default;

VUrl ListJob::url() const
{
    return d->url;
}

void ListJob::doStart()
{
    // Checked before isLocalFile(), so a malformed URL gets its own error and not the one for
    // unsupported listing.
    const Io::Failure bad = Io::checkUrl(d->url);
    if (bad.failed()) {
        fail(bad.code, bad.text);
        return;
    }
    if (!d->url.isLocalFile()) {
        fail(ERR_UNSUPPORTED_ACTION, QStringLiteral("Listing %1 is not supported.").arg(d->url.url()));
        return;
    }
    const QString root = d->url.toLocalFile();
    const QFileInfo rootInfo(root);
    // isDir() is also false for a missing path, so existence has to be tested first to tell
    // ERR_DOES_NOT_EXIST from ERR_IS_FILE.
    if (!rootInfo.exists()) {
        fail(ERR_DOES_NOT_EXIST, root);
        return;
    }
    if (!rootInfo.isDir()) {
        fail(ERR_IS_FILE, root);
        return;
    }
    // System brings in sockets, devices and links whose target is gone, which AllEntries alone
    // leaves out.
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    if (d->includeHidden) {
        filters |= QDir::Hidden;
    }
    QDirIterator it(root, filters, d->recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    const QDir base(root);
    UDSEntryList list;
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        UDSEntry entry;
        // Relative to the listed folder: with root /t, the file /t/sub/b.txt is named "sub/b.txt".
        entry.insert(UDSEntry::UDS_NAME, base.relativeFilePath(info.filePath()));
        // Only two types are told apart: whatever isn't a folder counts as a regular file. isDir()
        // follows links, so a link to a folder is a folder here, though the iterator doesn't
        // descend into it.
        entry.insert(UDSEntry::UDS_FILE_TYPE, (long long)(info.isDir() ? S_IFDIR : S_IFREG));
        entry.insert(UDSEntry::UDS_SIZE, (long long)(info.isDir() ? 0 : info.size()));
        entry.insert(UDSEntry::UDS_MODIFICATION_TIME, (long long)info.lastModified().toSecsSinceEpoch());
        entry.insert(UDSEntry::UDS_LOCAL_PATH, info.filePath());
        if (info.isSymLink()) {
            entry.insert(UDSEntry::UDS_LINK_DEST, info.symLinkTarget());
        }
        list << entry;
    }
    // A slot connected to entries() may delete the job; succeed() must then not be called on it.
    // An empty folder still emits an empty list.
    QPointer<ListJob> self(this);
    emit entries(this, list);
    if (self) {
        succeed();
    }
}

ListJob *listDir(const VUrl &url, JobFlags flags, bool includeHidden)
{
    return new ListJob(url, false, includeHidden, flags);
}

ListJob *listRecursive(const VUrl &url, JobFlags flags, bool includeHidden)
{
    return new ListJob(url, true, includeHidden, flags);
}
}
