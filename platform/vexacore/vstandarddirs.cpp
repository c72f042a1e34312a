/*
 * Turns a resource type name into an ordered list of folders and builds lookups, searches and user
 * paths on that list. The built-in folders come from environment variables and from the place the
 * library was loaded from, which is worked out once per process; folders and types added at run
 * time are kept per object under a mutex. The list is put together anew for each request, so an
 * addition shows in the next lookup. Resource folders carry a trailing slash, which lets a file
 * name be appended directly. Searches touch the disk after the mutex has been released.
 */
#include "vstandarddirs.h"

#include "vdebug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegExp>
#include <QSet>
#include <QTextStream>
#include <QVector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An empty name stays empty instead of becoming "/", the root folder; defaultDirs relies on this
// to notice a missing component name.
QString withSlash(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

// An unset, empty or relative value falls back to the folder below home: XDG_CACHE_HOME=cache
// still gives ~/.cache/.
QString envDir(const char *name, const QString &fallbackBelowHome)
{
    const QString value = QFile::decodeName(qgetenv(name));
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withSlash(QDir::cleanPath(value));
    return withSlash(QDir::homePath() + QLatin1Char('/') + fallbackBelowHome);
}

// The fallback replaces an empty value only. A value whose parts are all relative gives an empty
// list, because relative parts are dropped after that choice.
QStringList envDirList(const char *name, const QString &fallback)
{
    QString value = QFile::decodeName(qgetenv(name));
    if (value.isEmpty())
        value = fallback;
    QStringList result;
    for (const QString &part : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(part))
            result.append(withSlash(QDir::cleanPath(part)));
    }
    return result;
}

// The first occurrence keeps its place, so the order of the calls is the order of precedence.
// Folders are compared as text, which is why they are cleaned and given their slash beforehand.
void appendUnique(QStringList &list, const QString &dir)
{
    if (!dir.isEmpty() && !list.contains(dir))
        list.append(dir);
}

// Where this library was loaded from: a build tree or an installed prefix.
struct Location {
    bool buildTree = false;
    QStringList dataDirs;
    QStringList pluginDirs;
    QString binDir;
};

// Exists for its address, which dladdr maps back to the file that holds this code.
void locationAnchor() { }

// A library below the build folder selects the build tree's folders. Otherwise the folders are
// derived from the library's own place, so an installed prefix that was moved as a whole is still
// found.
Location computeLocation()
{
    Location loc;
    QString libraryFile;
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&locationAnchor), &info) && info.dli_fname)
        libraryFile = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
    const QString buildDir = QFileInfo(QStringLiteral(VEXA_BUILD_DIR)).canonicalFilePath();
    // Both paths have their links resolved, and the added slash keeps /a/build2/lib from passing
    // as a file below /a/build.
    loc.buildTree = !libraryFile.isEmpty() && !buildDir.isEmpty()
                    && libraryFile.startsWith(buildDir + QLatin1Char('/'));

    if (loc.buildTree) {
        // The build writes the list of the source tree's data folders once
        // every folder of the tree has been configured.
        QFile list(QStringLiteral(VEXA_DATA_DIRS_FILE));
        // Without a readable list dataDirs stays empty, and lookups are left with the user's and
        // the XDG folders.
        if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&list);
            in.setCodec("UTF-8");
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                if (!line.isEmpty() && QDir::isAbsolutePath(line))
                    appendUnique(loc.dataDirs, withSlash(QDir::cleanPath(line)));
            }
        }
        appendUnique(loc.pluginDirs, withSlash(QStringLiteral(VEXA_BUILD_PLUGIN_DIR)));
        loc.binDir = withSlash(QStringLiteral(VEXA_BUILD_BIN_DIR));
    } else {
        const QString libDir = libraryFile.isEmpty() ? QString() : QFileInfo(libraryFile).absolutePath();
        QString dataDir;
        QString pluginDir;
        QString binDir;
        if (!libDir.isEmpty()) {
            dataDir = QDir::cleanPath(libDir + QLatin1Char('/') + QStringLiteral(VEXA_LIB_TO_DATADIR));
            pluginDir = QDir::cleanPath(libDir + QLatin1Char('/') + QStringLiteral(VEXA_LIB_TO_PLUGINDIR));
            binDir = QDir::cleanPath(libDir + QLatin1Char('/') + QStringLiteral(VEXA_LIB_TO_BINDIR));
        }
        // Data, plug-in and program folders fall back separately: one that is missing next to the
        // library is replaced by its compiled-in path while the others stay as derived.
        if (dataDir.isEmpty() || !QFileInfo(dataDir).isDir())
            dataDir = QStringLiteral(VEXA_INSTALL_DATADIR);
        if (pluginDir.isEmpty() || !QFileInfo(pluginDir).isDir())
            pluginDir = QStringLiteral(VEXA_INSTALL_PLUGINDIR);
        if (binDir.isEmpty() || !QFileInfo(binDir).isDir())
            binDir = QStringLiteral(VEXA_INSTALL_BINDIR);
        appendUnique(loc.dataDirs, withSlash(dataDir));
        appendUnique(loc.pluginDirs, withSlash(pluginDir));
        loc.binDir = withSlash(binDir);
    }
    return loc;
}

// Never destroyed: configurations flushed at exit still look folders up.
const Location &location()
{
    // A local static is initialised once even when several threads arrive together, so no lock is
    // needed here. The result then stays fixed for the life of the process.
    static const Location *loc = new Location(computeLocation());
    return *loc;
}

QString userDataDir()
{
    return envDir("XDG_DATA_HOME", QStringLiteral(".local/share"));
}
QString userConfigDir()
{
    return envDir("XDG_CONFIG_HOME", QStringLiteral(".config"));
}
QString userCacheDir()
{
    return envDir("XDG_CACHE_HOME", QStringLiteral(".cache"));
}

QString mainComponentName()
{
    return QString::fromUtf8(VGlobal::mainComponent().componentName());
}

// Whether a relative file name stays below its folder: no "..", not absolute.
bool isSafeRelative(const QString &name)
{
    // Whole parts are compared: "a/../b" is refused but "a..b/c" passes. An empty name is refused
    // as well, so callers that accept one test for it first.
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}
}

class VStandardDirsPrivate
{
public:
    // Guards the three tables below. The methods of this class do not lock it themselves: the
    // caller holds it, and dirs() calls itself, which would deadlock on this non-recursive mutex
    // if it locked.
    mutable QMutex mutex;
    QHash<QByteArray, QStringList> priorityDirs;
    QHash<QByteArray, QStringList> extraDirs;
    struct Relative {
        QByteArray base;
        QString rel;
    };
    // Types defined as the sub-folder rel of another type's folders. They are resolved at lookup
    // time, so folders added to the base type later count too.
    QHash<QByteArray, QList<Relative>> relatives;

    QString userDir(const QByteArray &type) const;
    QStringList defaultDirs(const QByteArray &type) const;
    QStringList dirs(const QByteArray &type, int depth = 0) const;
};

// Gives the one folder of a type that the user writes to. Where defaultDirs lists that folder it
// must come first and be spelled the same, since dirs() compares the two as text.
QString VStandardDirsPrivate::userDir(const QByteArray &type) const
{
    if (type == "data")
        return userDataDir();
    if (type == "config")
        return userConfigDir();
    if (type == "cache")
        return userCacheDir();
    if (type == "tmp")
        return withSlash(QDir::tempPath());
    if (type == "socket") {
        const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
        // Without a runtime folder sockets go to the temporary folder.
        return withSlash(runtime.isEmpty() ? QDir::tempPath() : runtime);
    }
    if (type == "appdata")
        return userDataDir() + withSlash(mainComponentName());
    if (type == "icon")
        return userDataDir() + QStringLiteral("icons/");
    if (type == "locale")
        return userDataDir() + QStringLiteral("locale/");
    // Types without a case above share this pattern: a type "foo" is written to vexa4/foo/ below
    // the user's data folder.
    return userDataDir() + QStringLiteral("vexa4/") + QString::fromLatin1(type) + QLatin1Char('/');
}

// The order is the precedence of a lookup. Shipped data comes before the system-wide XDG folders,
// while shipped configuration comes after them, so that a file in /etc/xdg wins over the shipped
// copy.
QStringList VStandardDirsPrivate::defaultDirs(const QByteArray &type) const
{
    const Location &loc = location();
    QStringList result;
    if (type == "data") {
        appendUnique(result, userDataDir());
        for (const QString &d : loc.dataDirs)
            appendUnique(result, d);
        for (const QString &d : envDirList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
            appendUnique(result, d);
    } else if (type == "config") {
        appendUnique(result, userConfigDir());
        for (const QString &d : envDirList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
            appendUnique(result, d);
        // The configuration copies the system ships, below its data folders.
        for (const QString &d : loc.dataDirs)
            appendUnique(result, d + QStringLiteral("config/"));
    } else if (type == "appdata" || type == "icon" || type == "locale") {
        const QString sub = type == "appdata" ? withSlash(mainComponentName())
                            : type == "icon"  ? QStringLiteral("icons/")
                                              : QStringLiteral("locale/");
        // Without a component name "appdata" has no folders at all; going on would list the bare
        // data folders as if they belonged to the component.
        if (sub.isEmpty())
            return result;
        for (const QString &d : defaultDirs("data"))
            appendUnique(result, d + sub);
    } else if (type == "cache" || type == "tmp" || type == "socket") {
        appendUnique(result, userDir(type));
    } else if (type == "module" || type == "services") {
        // These come ahead of the library's own plug-in folders, so a file found here hides one of
        // the same name there. With the variable unset nothing is added.
        for (const QString &d : envDirList("VEXA_PLUGIN_PATH", QString()))
            appendUnique(result, d);
        for (const QString &d : loc.pluginDirs)
            appendUnique(result, d);
    } else if (type == "exe") {
        appendUnique(result, loc.binDir);
    }
    return result;
}

// Merges the built-in, derived and added folders of a type. With the user's folder U and a system
// folder S built in, P added with priority and E without, the result is U, P, S, E.
QStringList VStandardDirsPrivate::dirs(const QByteArray &type, int depth) const
{
    QStringList base = defaultDirs(type);
    for (const Relative &r : relatives.value(type)) {
        // Ends the recursion for types defined through themselves or through one another, which
        // would otherwise never stop.
        if (depth > 8)
            break;
        for (const QString &d : dirs(r.base, depth + 1))
            appendUnique(base, withSlash(d + r.rel));
    }
    QStringList result;
    // The user's folder keeps its place in front; added folders follow it.
    const QString user = base.isEmpty() ? QString() : base.first();
    // Types whose list does not begin with the user's folder, such as "module", skip this, and
    // their priority folders then go to the very front.
    if (!user.isEmpty() && base.first() == userDir(type))
        appendUnique(result, user);
    for (const QString &d : priorityDirs.value(type))
        appendUnique(result, d);
    for (const QString &d : base)
        appendUnique(result, d);
    for (const QString &d : extraDirs.value(type))
        appendUnique(result, d);
    return result;
}

VStandardDirs::VStandardDirs()
    : d(new VStandardDirsPrivate)
{
}

VStandardDirs::~VStandardDirs()
{
    delete d;
}

// A folder already in the chosen list is refused and keeps its place. Priority folders are
// prepended, so the one added last is searched first; the others are searched in the order they
// were added. The folder need not exist, since the searches test for that.
bool VStandardDirs::addResourceDir(const char *type, const QString &absdir, bool priority)
{
    if (!type || !*type || !QDir::isAbsolutePath(absdir))
        return false;
    QMutexLocker lock(&d->mutex);
    const QString dir = withSlash(QDir::cleanPath(absdir));
    QStringList &list = priority ? d->priorityDirs[type] : d->extraDirs[type];
    if (list.contains(dir))
        return false;
    if (priority)
        list.prepend(dir);
    else
        list.append(dir);
    return true;
}

// The base type need not have been registered. An empty relativename makes type list the same
// folders as its base. The name is stored with its slash, so "a" and "a/" count as the same
// definition and the second is refused.
bool VStandardDirs::addResourceType(const char *type, const char *basetype, const QString &relativename, bool priority)
{
    if (!type || !*type || !basetype || !*basetype || QDir::isAbsolutePath(relativename))
        return false;
    QMutexLocker lock(&d->mutex);
    QList<VStandardDirsPrivate::Relative> &list = d->relatives[type];
    const VStandardDirsPrivate::Relative r{QByteArray(basetype), withSlash(relativename)};
    for (const auto &existing : list) {
        if (existing.base == r.base && existing.rel == r.rel)
            return false;
    }
    if (priority)
        list.prepend(r);
    else
        list.append(r);
    return true;
}

// The list is a copy made under the mutex, so callers can walk it and touch the disk without
// holding the lock.
QStringList VStandardDirs::resourceDirs(const char *type) const
{
    if (!type)
        return QStringList();
    QMutexLocker lock(&d->mutex);
    return d->dirs(type);
}

// The fixed names mirror the branches of defaultDirs, so a type given a branch there belongs here
// too. Sorting hides the arbitrary order of the hash tables.
QStringList VStandardDirs::allTypes() const
{
    QStringList types = {QStringLiteral("appdata"), QStringLiteral("cache"),  QStringLiteral("config"),
                         QStringLiteral("data"),    QStringLiteral("exe"),    QStringLiteral("icon"),
                         QStringLiteral("locale"),  QStringLiteral("module"), QStringLiteral("services"),
                         QStringLiteral("socket"),  QStringLiteral("tmp")};
    QMutexLocker lock(&d->mutex);
    for (auto it = d->relatives.cbegin(); it != d->relatives.cend(); ++it)
        appendUnique(types, QString::fromLatin1(it.key()));
    for (auto it = d->priorityDirs.cbegin(); it != d->priorityDirs.cend(); ++it)
        appendUnique(types, QString::fromLatin1(it.key()));
    for (auto it = d->extraDirs.cbegin(); it != d->extraDirs.cend(); ++it)
        appendUnique(types, QString::fromLatin1(it.key()));
    types.sort();
    return types;
}

QString VStandardDirs::findResource(const char *type, const QString &filename) const
{
    // An existing absolute path is returned as it is, whatever the type. A relative name with a
    // ".." part, or an empty name, finds nothing.
    if (!isSafeRelative(filename)) {
        if (QDir::isAbsolutePath(filename) && QFileInfo::exists(filename))
            return filename;
        return QString();
    }
    for (const QString &dir : resourceDirs(type)) {
        const QString path = dir + filename;
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

// Unlike findResource this gives an empty result for an absolute filename, since no folder of the
// type was searched for it.
QString VStandardDirs::findResourceDir(const char *type, const QString &filename) const
{
    if (!isSafeRelative(filename))
        return QString();
    for (const QString &dir : resourceDirs(type)) {
        if (QFileInfo::exists(dir + filename))
            return dir;
    }
    return QString();
}

QStringList VStandardDirs::findDirs(const char *type, const QString &reldir) const
{
    QStringList result;
    // An empty reldir is allowed and lists the type's own folders, as far as they exist.
    if (!reldir.isEmpty() && !isSafeRelative(reldir))
        return result;
    for (const QString &dir : resourceDirs(type)) {
        const QString path = withSlash(dir + reldir);
        if (QFileInfo(path).isDir())
            appendUnique(result, path);
    }
    return result;
}

QStringList VStandardDirs::findAllResources(const char *type, const QString &filter, SearchOptions options) const
{
    QStringList relPaths;
    return findAllResources(type, filter, options, relPaths);
}

// relPaths is filled in step with the result: entry i of one belongs to entry i of the other. It
// is cleared first, so it ends up empty on an early return too.
QStringList VStandardDirs::findAllResources(const char *type, const QString &filter, SearchOptions options,
                                            QStringList &relPaths) const
{
    relPaths.clear();
    QString folder;
    QString pattern = filter;
    const int slash = filter.lastIndexOf(QLatin1Char('/'));
    // The filter is cut after its last slash: "icons/" gives the folder "icons/" and an empty
    // pattern, which then becomes "*".
    if (slash >= 0) {
        folder = filter.left(slash + 1);
        pattern = filter.mid(slash + 1);
    }
    if (pattern.isEmpty())
        pattern = QStringLiteral("*");
    if (!folder.isEmpty()
        && (QDir::isAbsolutePath(folder) || folder.split(QLatin1Char('/')).contains(QStringLiteral(".."))))
        return QStringList();
    const QRegExp wildcard(pattern, Qt::CaseSensitive, QRegExp::Wildcard);

    QStringList result;
    QSet<QString> seenRelative;
    QSet<QString> seenAbsolute;
    for (const QString &dir : resourceDirs(type)) {
        const QString base = dir + folder;
        if (!QFileInfo(base).isDir())
            continue;
        QStringList found = filesBelow(base, wildcard, options);
        // filesBelow promises no order. Sorting within one folder makes the result repeatable and
        // leaves the precedence between folders untouched.
        found.sort();
        for (const QString &path : found) {
            // base ends in a slash and the path starts with the same text, so cutting base.size()
            // characters leaves the part below it. With the folder "x/" under /usr/share/, the
            // path /usr/share/x/a/b.xml becomes "x/a/b.xml".
            const QString relative = folder + path.mid(base.size());
            if (options & NoDuplicates) {
                if (seenRelative.contains(relative))
                    continue;
                seenRelative.insert(relative);
            }
            // One resource folder can lie inside another, and a recursive search then meets the
            // same file twice under different relative names.
            if (seenAbsolute.contains(path))
                continue;
            seenAbsolute.insert(path);
            result.append(path);
            relPaths.append(relative);
        }
    }
    return result;
}

QStringList VStandardDirs::filesBelow(const QString &folder, const QRegExp &wildcard, SearchOptions options)
{
    // A folder is known by its device and inode, not by its canonical path:
    // resolving that again at every level of a deep tree costs the depth
    // squared, and a link back up is found all the same.
    QSet<QPair<quint64, quint64>> visited;
    auto firstVisit = [&visited](const QString &dir) {
        struct stat st;
        // stat follows links, so a link and its target have the same identity. A folder that
        // cannot be examined is treated like one already visited and is skipped.
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
            return false;
        const QPair<quint64, quint64> id(quint64(st.st_dev), quint64(st.st_ino));
        if (visited.contains(id))
            return false;
        visited.insert(id);
        return true;
    };
    QStringList found;
    // The paths found start with the folder as given, without its last
    // slash.
    QString root = folder;
    // The size test leaves the root folder "/" as it is instead of chopping it to nothing.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    if (!firstVisit(root))
        return found;
    // Folders still to be read, each with its depth below root. An explicit stack keeps deep trees
    // off the call stack.
    QVector<QPair<QString, int>> pending{{root, 0}};
    bool tooDeepReported = false;
    while (!pending.isEmpty()) {
        const QPair<QString, int> dir = pending.takeLast();
        const QFileInfoList entries = QDir(dir.first).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir()) {
                if (!(options & Recursive))
                    continue;
                // A folder at the limit still has its own files searched; its sub-folders are
                // passed over. The test comes before firstVisit, so a folder passed over is not
                // marked as visited and can still be reached by a shorter way through a link.
                if (dir.second >= maxRecursionDepth) {
                    if (!tooDeepReported)
                        vDebug() << "folders more than" << maxRecursionDepth << "levels below" << root
                                 << "are not searched";
                    tooDeepReported = true;
                    continue;
                }
                const QString path = entry.filePath();
                if (firstVisit(path))
                    pending.append({path, dir.second + 1});
            } else if (entry.isFile() && wildcard.exactMatch(entry.fileName())) {
                found.append(entry.filePath());
            }
        }
    }
    return found;
}

QString VStandardDirs::saveLocation(const char *type, const QString &suffix, bool create) const
{
    if (!type)
        return QString();
    if (!suffix.isEmpty() && !isSafeRelative(suffix))
        return QString();
    QString dir;
    {
        QMutexLocker lock(&d->mutex);
        dir = d->userDir(type);
    }
    if (dir.isEmpty())
        return QString();
    dir = withSlash(dir + suffix);
    // The result of makeDir is not passed on, so a returned path does not prove that the folder
    // exists.
    if (create && !QFileInfo(dir).isDir())
        makeDir(dir, 0700);
    return dir;
}

QString VStandardDirs::relativeLocation(const char *type, const QString &absPath) const
{
    if (!QDir::isAbsolutePath(absPath))
        return absPath;
    // Links are resolved on both sides, so a path that reaches a resource folder through a link
    // still matches it.
    const QString fullPath = realFilePath(absPath);
    for (const QString &dir : resourceDirs(type)) {
        const QString real = realPath(dir);
        // The trailing slash of real keeps /a/bc from matching the folder /a/b/, and the size test
        // leaves out the folder itself. With /usr/share/ as a folder, /usr/share/icons/x.png gives
        // "icons/x.png".
        if (fullPath.startsWith(real) && fullPath.size() > real.size())
            return fullPath.mid(real.size());
    }
    return absPath;
}

QString VStandardDirs::findExe(const QString &appname, const QString &pathstr, SearchOptions options)
{
    if (appname.isEmpty())
        return QString();
    auto usable = [options](const QString &path) {
        const QFileInfo info(path);
        // Folders usually carry the execute bit too, so being a regular file is tested first.
        if (!info.isFile())
            return false;
        return (options & IgnoreExecBit) || info.isExecutable();
    };
    // A name with a slash is resolved against the current folder and never searched for.
    if (appname.contains(QLatin1Char('/'))) {
        const QString path = QFileInfo(appname).absoluteFilePath();
        return usable(path) ? path : QString();
    }
    QStringList dirs;
    // The system's own programs come from its own folder (<prefix>/bin once
    // installed, the build's bin folder in a build tree) before any program
    // of the same name that PATH happens to hold.
    if (pathstr.isEmpty())
        appendUnique(dirs, location().binDir);
    const QString search = pathstr.isEmpty() ? QFile::decodeName(qgetenv("PATH")) : pathstr;
    // Empty parts, which a POSIX shell reads as the current folder, are dropped. Relative parts
    // are kept, so the path returned can be relative.
    for (const QString &part : search.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        appendUnique(dirs, withSlash(part));
    for (const QString &dir : dirs) {
        const QString path = dir + appname;
        if (usable(path))
            return path;
    }
    return QString();
}

// Creates the missing folders from the top down. mode applies, less the umask, to folders made
// here, and existing ones keep their rights. After a failure the folders already made stay.
bool VStandardDirs::makeDir(const QString &dir, int mode)
{
    if (!QDir::isAbsolutePath(dir))
        return false;
    const QStringList parts = QDir::cleanPath(dir).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        const QByteArray encoded = QFile::encodeName(path);
        struct stat st;
        if (::stat(encoded.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return false;
            continue;
        }
        // Another process may create the folder between stat and mkdir; looking again turns that
        // failure into success.
        if (::mkdir(encoded.constData(), mode_t(mode)) != 0 && !QFileInfo(path).isDir())
            return false;
    }
    return true;
}

bool VStandardDirs::exists(const QString &fullPath)
{
    const QFileInfo info(fullPath);
    // A trailing slash asks for a folder, so a plain file does not satisfy it.
    if (fullPath.endsWith(QLatin1Char('/')))
        return info.isDir();
    return info.exists();
}

QString VStandardDirs::realPath(const QString &dirname)
{
    if (dirname.isEmpty())
        return dirname;
    const QString canonical = QFileInfo(dirname).canonicalFilePath();
    return withSlash(canonical.isEmpty() ? QDir::cleanPath(dirname) : canonical);
}

QString VStandardDirs::realFilePath(const QString &filename)
{
    if (filename.isEmpty())
        return filename;
    const QFileInfo info(filename);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file that does not exist yet: resolve its folder.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + info.fileName();
    // With the folder missing as well there is nothing to resolve, so the path is just made
    // absolute and cleaned.
    return QDir::cleanPath(info.absoluteFilePath());
}

namespace
{
// "appdata" resolves against the given component rather than the main one.
bool splitAppData(const char *type, const QString &filename, const VComponentData &cData, QString *relative)
{
    // *relative is written only when the result is true. qstrcmp accepts a null type, which
    // resourceDirs and saveLocation later answer with an empty result.
    if (qstrcmp(type, "appdata") != 0)
        return false;
    const QString name = QString::fromUtf8(cData.componentName());
    *relative = name.isEmpty() ? filename : name + QLatin1Char('/') + filename;
    return true;
}
}

QString VStandardDirs::locate(const char *type, const QString &filename, const VComponentData &cData)
{
    QString relative;
    if (splitAppData(type, filename, cData, &relative))
        return cData.dirs()->findResource("data", relative);
    return cData.dirs()->findResource(type, filename);
}

QString VStandardDirs::locateLocal(const char *type, const QString &filename, const VComponentData &cData)
{
    return locateLocal(type, filename, true, cData);
}

QString VStandardDirs::locateLocal(const char *type, const QString &filename, bool createDir,
                                   const VComponentData &cData)
{
    QString relative = filename;
    const char *realType = type;
    // The type changes to "data" because the component's name is now part of the path;
    // saveLocation would put the main component's name in for "appdata".
    if (splitAppData(type, filename, cData, &relative))
        realType = "data";
    if (relative.isEmpty() || QDir::isAbsolutePath(relative)
        || relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    // Only the folder part is handed on to be created, and the file itself is not looked at:
    // "a/b.rc" splits into "a/" and "b.rc". A name ending in a slash gives the folder's own path.
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? relative.left(slash + 1) : QString();
    const QString base = slash >= 0 ? relative.mid(slash + 1) : relative;
    const QString dir = cData.dirs()->saveLocation(realType, folder, createDir);
    if (dir.isEmpty())
        return QString();
    return dir + base;
}

QStringList VStandardDirs::shippedDataDirs()
{
    return location().dataDirs;
}

// Goes through the "module" type, so VEXA_PLUGIN_PATH and folders added at run time count, whereas
// shippedDataDirs reports the fixed location.
QStringList VStandardDirs::pluginDirs()
{
    VStandardDirs *dirs = VGlobal::dirs();
    return dirs->resourceDirs("module");
}

bool VStandardDirs::runsFromBuildTree()
{
    return location().buildTree;
}
