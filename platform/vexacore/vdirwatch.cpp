/*
 * Reports paths as created, deleted or dirty by comparing stat() results, with QFileSystemWatcher
 * only as the trigger to look again. Each added path becomes a reference-counted entry holding its
 * last known signature, and its folder is watched too, so that a missing or replaced path is still
 * noticed. Notices go through pathChanged() to check(), which stores the new signature, lets
 * syncWatch() adjust the system watch and then emits at most one signal. While scanning is
 * stopped, notices are dropped and startScan() catches up.
 */
#include "vdirwatch.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>

#include <sys/stat.h>

namespace
{
// What identifies one state of a path on disk: a rename over it changes the
// inode, a write the size or the times.
struct Signature {
    bool exists = false;
    bool isDir = false;
    quint64 inode = 0;
    quint64 device = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;

    bool operator==(const Signature &o) const
    {
        return exists == o.exists && isDir == o.isDir && inode == o.inode && device == o.device && size == o.size
               && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs;
    }
    bool operator!=(const Signature &o) const { return !(*this == o); }
};

// A path that stat() fails on keeps the defaults, so two missing states compare equal. Symbolic
// links are followed: the signature is the target's.
Signature signatureOf(const QString &path)
{
    Signature s;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.isDir = S_ISDIR(st.st_mode);
    s.inode = st.st_ino;
    s.device = st.st_dev;
    s.size = st.st_size;
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

QString normalized(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// For "/" the result is "/" again, which add() and remove() check so that the root is not counted
// as its own parent.
QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}
}

class VDirWatchPrivate
{
public:
    struct Entry {
        QString reportedPath; // as the caller gave it first
        int fileRefs = 0;
        int dirRefs = 0;
        Signature signature;
        quint64 watchedInode = 0; // the inode the system watch sits on
        bool watched = false;
    };

    explicit VDirWatchPrivate(VDirWatch *q)
        : q(q)
    {
    }

    void add(const QString &path, bool asDir);
    void remove(const QString &path, bool asDir);
    void syncWatch(const QString &path);
    void check(const QString &path, bool own, bool notify);
    void pathChanged(const QString &path, bool isDirectory);

    VDirWatch *q;
    QFileSystemWatcher watcher;
    QHash<QString, Entry> entries;
    // Counts entries, not calls: adding /a/b twice as a file gives fileRefs 2 but adds only 1 for
    // /a.
    QHash<QString, int> parentRefs; // folders watched for the entries inside them
    bool stopped = false;
};

void VDirWatchPrivate::add(const QString &given, bool asDir)
{
    if (given.isEmpty())
        return;
    const QString path = normalized(given);
    Entry &entry = entries[path];
    const bool fresh = entry.fileRefs + entry.dirRefs == 0;
    if (fresh) {
        entry.reportedPath = given;
        entry.signature = signatureOf(path);
    }
    (asDir ? entry.dirRefs : entry.fileRefs) += 1;
    if (fresh) {
        const QString parent = parentOf(path);
        if (parent != path) {
            parentRefs[parent] += 1;
            syncWatch(parent);
        }
    }
    syncWatch(path);
}

void VDirWatchPrivate::remove(const QString &given, bool asDir)
{
    const QString path = normalized(given);
    auto it = entries.find(path);
    if (it == entries.end())
        return;
    int &refs = asDir ? it->dirRefs : it->fileRefs;
    if (refs == 0)
        return;
    --refs;
    if (it->fileRefs + it->dirRefs > 0)
        return;
    // The entry goes first because syncWatch() reads entries to decide: the path then stays
    // watched only if other entries still need it as their folder.
    entries.erase(it);
    syncWatch(path);
    const QString parent = parentOf(path);
    if (parent != path) {
        auto p = parentRefs.find(parent);
        if (p != parentRefs.end() && --p.value() == 0)
            parentRefs.erase(p);
        syncWatch(parent);
    }
}

// Puts the path under the system watch when something needs it and it is
// there, takes it off otherwise, and moves the watch to a new inode when
// the path was replaced.
void VDirWatchPrivate::syncWatch(const QString &path)
{
    const auto it = entries.find(path);
    const Signature now = signatureOf(path);
    const bool wanted = now.exists && (it != entries.end() || parentRefs.value(path) > 0);
    const bool watched = watcher.files().contains(path) || watcher.directories().contains(path);
    quint64 *watchedInode = it != entries.end() ? &it->watchedInode : nullptr;
    // A folder first watched as a parent has watchedInode 0 when it gets its own entry, so the
    // watch is renewed here once and the real inode recorded.
    if (wanted && watched && watchedInode && *watchedInode != now.inode) {
        watcher.removePath(path);
        watcher.addPath(path);
        *watchedInode = now.inode;
    } else if (wanted && !watched) {
        watcher.addPath(path);
        if (watchedInode)
            *watchedInode = now.inode;
    } else if (!wanted && watched) {
        // Also taken off when the path has vanished, so that it counts as unwatched and is added
        // again once it reappears.
        watcher.removePath(path);
    }
}

// Compares an entry with the disk and reports the difference. `own` says
// that the notice was about the path itself rather than its folder; a folder
// is dirty only through its own notices.
void VDirWatchPrivate::check(const QString &path, bool own, bool notify)
{
    auto it = entries.find(path);
    if (it == entries.end())
        return;
    const Signature before = it->signature;
    const Signature now = signatureOf(path);
    // Stored even without notify, so startScan(false) silently accepts what happened during the
    // pause.
    it->signature = now;
    // Copied before any signal, since a connected slot may remove the entry and invalidate the
    // iterator.
    const QString reported = it->reportedPath;
    const bool isDirEntry = it->dirRefs > 0;
    syncWatch(path);
    if (!notify)
        return;
    // A saved file can bring one notice for itself and one for its folder. If its size went from
    // 10 to 12, the first reports dirty and stores 12; the second finds the same signature on both
    // sides and stays silent.
    if (!before.exists && now.exists)
        Q_EMIT q->created(reported);
    else if (before.exists && !now.exists)
        Q_EMIT q->deleted(reported);
    else if (now.exists && isDirEntry && now.isDir && own)
        Q_EMIT q->dirty(reported);
    else if (now.exists && before != now && !now.isDir)
        Q_EMIT q->dirty(reported);
}

void VDirWatchPrivate::pathChanged(const QString &path, bool isDirectory)
{
    if (stopped)
        return;
    check(path, true, true);
    if (!isDirectory)
        return;
    // Something in the folder changed: look at the watched entries inside it.
    const QStringList paths = entries.keys();
    // The loop runs over a copy of the keys, as slots may add or remove entries; check() skips
    // those gone.
    for (const QString &entry : paths) {
        if (entry != path && parentOf(entry) == path)
            check(entry, false, true);
    }
    // A folder watched only as a parent has no entry, so check() returned before syncing its
    // watch.
    syncWatch(path);
}

VDirWatch::VDirWatch(QObject *parent)
    : QObject(parent)
    , d(new VDirWatchPrivate(this))
{
    connect(&d->watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString &path) { d->pathChanged(path, false); });
    connect(&d->watcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString &path) { d->pathChanged(path, true); });
}

VDirWatch::~VDirWatch() = default;

void VDirWatch::addFile(const QString &file)
{
    d->add(file, false);
}

// The modes have no effect here; paths inside the folder get no signals of their own unless they
// are added.
void VDirWatch::addDir(const QString &path, WatchModes)
{
    d->add(path, true);
}

void VDirWatch::removeFile(const QString &file)
{
    d->remove(file, false);
}

void VDirWatch::removeDir(const QString &path)
{
    d->remove(path, true);
}

bool VDirWatch::contains(const QString &path) const
{
    return !path.isEmpty() && d->entries.contains(normalized(path));
}

void VDirWatch::stopScan()
{
    d->stopped = true;
}

void VDirWatch::startScan(bool notify)
{
    if (!d->stopped)
        return;
    d->stopped = false;
    const QStringList paths = d->entries.keys();
    // With own false, a folder whose contents changed during the pause is not reported dirty; only
    // its creation or deletion is.
    for (const QString &path : paths)
        d->check(path, false, notify);
    for (auto it = d->parentRefs.constBegin(); it != d->parentRefs.constEnd(); ++it)
        d->syncWatch(it.key());
}

bool VDirWatch::isStopped() const
{
    return d->stopped;
}
