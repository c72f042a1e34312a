/*
 * Lookups in Qt's MIME database are turned into shared VMimeType objects. The finders choose a
 * query by name, content or both and pass its result to VMimeTypePrivate::wrap(), which puts the
 * default type in place of an invalid one, sets the accuracy and returns the one object kept for
 * that type name. ensureShippedTypes() has to run before the database is used, so every lookup
 * calls it first. The accessors then read from the wrapped QMimeType.
 */
#include "vmimetype.h"

#include "vglobalstatic.h"
#include "vregularfile.h"
#include "vstandarddirs.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QMimeType>
#include <QMutex>

#include <sys/stat.h>

#include <mutex>

class VMimeTypePrivate
{
public:
    QMimeType type;

    // accuracy may be null. The result is null only when the database does not know the default
    // type either.
    static VMimeType::Ptr wrap(const QMimeType &type, int *accuracy);
};

namespace
{
// One object per type name for the life of the process.
struct MimeTypeCache {
    QMutex mutex;
    QHash<QString, VMimeType::Ptr> types;
};
}

V_GLOBAL_STATIC(MimeTypeCache, s_cache)

namespace
{
// The types the system ships itself (the viewer's archive, ...) live in
// "mime/packages" of its data folders, in the source tree while it runs from
// a build tree. Qt's database reads the folders of XDG_DATA_DIRS, so those
// folders join it before the first lookup.
void ensureShippedTypes()
{
    static std::once_flag once;
    // Threads arriving during the first call wait until the variable is set. The change holds for
    // the whole process and is inherited by programs it starts later.
    std::call_once(once, [] {
        QStringList dirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // An unset variable means these two folders by convention. They have to be written out,
        // because once the variable is set the convention no longer applies and the system's own
        // types would be lost.
        if (dirs.isEmpty())
            dirs << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
        bool changed = false;
        for (QString dir : VStandardDirs::shippedDataDirs()) {
            // Trailing slashes would make the same folder look like a new one: "/opt/share/" has
            // to match "/opt/share". The size test keeps "/" itself.
            while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
                dir.chop(1);
            if (!dirs.contains(dir) && QFileInfo(dir + QStringLiteral("/mime/packages")).isDir()) {
                dirs.append(dir);
                changed = true;
            }
        }
        if (changed)
            qputenv("XDG_DATA_DIRS", dirs.join(QLatin1Char(':')).toLocal8Bit());
    });
}
}

VMimeType::Ptr VMimeTypePrivate::wrap(const QMimeType &type, int *accuracy)
{
    // The comma operator runs ensureShippedTypes() before the database object is made.
    const QMimeType chosen = type.isValid() ? type
                                            : (ensureShippedTypes(), QMimeDatabase())
                                                  .mimeTypeForName(VMimeType::defaultMimeType());
    // There are no grades in between: the default type gives 0, any other valid type 100.
    if (accuracy)
        *accuracy = chosen.isDefault() ? 0 : 100;
    if (!chosen.isValid())
        return VMimeType::Ptr();
    // Held across lookup and insertion, so that two threads cannot each create an object for one
    // name. It also keeps the slot reference valid, as no other insertion can move the hash's
    // entries.
    QMutexLocker lock(&s_cache->mutex);
    // The key is the type's canonical name, so an alias leads to the same object.
    VMimeType::Ptr &slot = s_cache->types[chosen.name()];
    if (!slot) {
        auto *d = new VMimeTypePrivate;
        d->type = chosen;
        slot = new VMimeType(d);
    }
    return slot;
}

VMimeType::VMimeType(VMimeTypePrivate *d)
    : d(d)
{
}

VMimeType::~VMimeType() = default;

VMimeType::Ptr VMimeType::mimeType(const QString &name, FindByNameOption options)
{
    // An empty or unknown name gives null here, not the default type as in the find functions.
    if (name.isEmpty())
        return Ptr();
    const QMimeType type = (ensureShippedTypes(), QMimeDatabase()).mimeTypeForName(name);
    if (!type.isValid())
        return Ptr();
    // The database resolves aliases itself, so a differing name shows that an alias was asked for.
    if (options == DontResolveAlias && type.name() != name)
        return Ptr();
    return VMimeTypePrivate::wrap(type, nullptr);
}

VMimeType::Ptr VMimeType::findByUrl(const QUrl &url, mode_t mode, bool isLocalFile, bool fastMode, int *accuracy)
{
    ensureShippedTypes();
    QMimeDatabase db;
    // The caller's mode settles the directory case without touching the disk; a mode of 0 falls
    // through to the checks below.
    if (S_ISDIR(mode))
        return VMimeTypePrivate::wrap(db.mimeTypeForName(QStringLiteral("inode/directory")), accuracy);
    if (url.isLocalFile() || isLocalFile) {
        // With isLocalFile set, a URL without the file scheme still counts as local and its path
        // part is used, as for a bare "/tmp/a.txt".
        const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
        const QFileInfo info(path);
        // A file that is not there can only be judged by its name.
        const bool byName = fastMode || !info.exists();
        // MatchDefault may open the file and look at its content, which fastMode avoids.
        return VMimeTypePrivate::wrap(
            db.mimeTypeForFile(info, byName ? QMimeDatabase::MatchExtension : QMimeDatabase::MatchDefault), accuracy);
    }
    // A remote file is judged by its name (the database would give the
    // default for every web address).
    return VMimeTypePrivate::wrap(db.mimeTypeForFile(url.fileName(), QMimeDatabase::MatchExtension), accuracy);
}

VMimeType::Ptr VMimeType::findByPath(const QString &path, mode_t mode, bool fastMode, int *accuracy)
{
    // fromLocalFile() keeps characters such as "#" and "?" in the path, where parsing it as a URL
    // would cut it there.
    return findByUrl(QUrl::fromLocalFile(path), mode, true, fastMode, accuracy);
}

VMimeType::Ptr VMimeType::findByContent(const QByteArray &data, int *accuracy)
{
    return VMimeTypePrivate::wrap((ensureShippedTypes(), QMimeDatabase()).mimeTypeForData(data), accuracy);
}

VMimeType::Ptr VMimeType::findByNameAndContent(const QString &name, const QByteArray &data, mode_t mode, int *accuracy)
{
    ensureShippedTypes();
    QMimeDatabase db;
    if (S_ISDIR(mode))
        return VMimeTypePrivate::wrap(db.mimeTypeForName(QStringLiteral("inode/directory")), accuracy);
    return VMimeTypePrivate::wrap(db.mimeTypeForFileNameAndData(name, data), accuracy);
}

VMimeType::Ptr VMimeType::findByFileContent(const QString &fileName, int *accuracy)
{
    ensureShippedTypes();
    QMimeDatabase db;
    const QFileInfo info(fileName);
    // Asked of the file system, as there is no mode parameter, and before the open, which is meant
    // for regular files.
    if (info.isDir())
        return VMimeTypePrivate::wrap(db.mimeTypeForName(QStringLiteral("inode/directory")), accuracy);
    // A FIFO, a socket or a device has no content to look at.
    QFile file(fileName);
    // The invalid type makes wrap() answer with the default type and accuracy 0, so a file that
    // could not be opened looks like one of unknown content.
    if (!VRegularFile::open(file))
        return VMimeTypePrivate::wrap(QMimeType(), accuracy);
    return VMimeTypePrivate::wrap(db.mimeTypeForData(&file), accuracy);
}

QString VMimeType::defaultMimeType()
{
    // wrap() falls back on this name, and it is the one for which QMimeType::isDefault() is true.
    return QStringLiteral("application/octet-stream");
}

VMimeType::Ptr VMimeType::defaultMimeTypePtr()
{
    return mimeType(defaultMimeType());
}

VMimeType::List VMimeType::allMimeTypes()
{
    List list;
    const QList<QMimeType> types = (ensureShippedTypes(), QMimeDatabase()).allMimeTypes();
    // Wrapping creates and keeps an object for each type in the database, so the first call fills
    // the cache.
    for (const QMimeType &type : types)
        list << VMimeTypePrivate::wrap(type, nullptr);
    return list;
}

QString VMimeType::name() const
{
    return d->type.name();
}

QString VMimeType::comment() const
{
    return d->type.comment();
}

QString VMimeType::iconName() const
{
    return d->type.iconName();
}

QStringList VMimeType::patterns() const
{
    return d->type.globPatterns();
}

QStringList VMimeType::aliases() const
{
    return d->type.aliases();
}

QString VMimeType::mainExtension() const
{
    const QString suffix = d->type.preferredSuffix();
    // Qt gives the suffix without its dot: "txt" becomes ".txt", while no suffix stays empty
    // instead of becoming a lone dot.
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QStringList VMimeType::parentMimeTypes() const
{
    // Direct parents only; allParentMimeTypes() climbs the whole way up.
    return d->type.parentMimeTypes();
}

QStringList VMimeType::allParentMimeTypes() const
{
    return d->type.allAncestors();
}

bool VMimeType::is(const QString &mimeTypeName) const
{
    if (mimeTypeName.isEmpty())
        return false;
    // True for the type's own name as well as for its ancestors: text/x-csrc is also text/plain.
    return d->type.inherits(mimeTypeName);
}

bool VMimeType::isDefault() const
{
    return d->type.isDefault();
}
