#ifndef VSTANDARDDIRS_H
#define VSTANDARDDIRS_H

// The platform's folders by resource type ("data", "config", "appdata",
// "cache", "tmp", "module", "exe", ...): the user's writable folder first,
// then the system-wide ones and the folders the system ships its data in.
// One process-wide instance is reached through VGlobal::dirs().

#include "vcomponentdata.h"
#include "vglobal.h"

#include <QString>
#include <QStringList>

class QRegExp;
class VStandardDirsPrivate;

class VStandardDirs
{
public:
    enum SearchOption {
        NoSearchOptions = 0,
        Recursive = 1,
        NoDuplicates = 2,
        IgnoreExecBit = 4,
    };
    Q_DECLARE_FLAGS(SearchOptions, SearchOption)

    VStandardDirs();
    ~VStandardDirs();
    VStandardDirs(const VStandardDirs &) = delete;
    VStandardDirs &operator=(const VStandardDirs &) = delete;

    // Adds a folder for a type, in front of (priority) or behind the others.
    bool addResourceDir(const char *type, const QString &absdir, bool priority = true);
    // Defines a type as a sub-folder of another one, "appdata" style.
    bool addResourceType(const char *type, const char *basetype, const QString &relativename, bool priority = true);

    // Every folder of a type, with a trailing slash, the writable one first.
    QStringList resourceDirs(const char *type) const;
    QStringList allTypes() const;

    // The first existing file "<folder>/<filename>" in folder order, or empty.
    QString findResource(const char *type, const QString &filename) const;
    // The folder holding findResource's result, with a trailing slash.
    QString findResourceDir(const char *type, const QString &filename) const;
    // Every existing folder "<folder>/<reldir>" of a type.
    QStringList findDirs(const char *type, const QString &reldir) const;

    // Files matching filter ("sub/dir/*.xml", wildcards in the last part
    // only). NoDuplicates keeps one path per relative name, from the folder
    // that comes first; Recursive descends below the filter's folder.
    QStringList findAllResources(const char *type, const QString &filter = QString(),
                                 SearchOptions options = NoSearchOptions) const;
    QStringList findAllResources(const char *type, const QString &filter, SearchOptions options,
                                 QStringList &relPaths) const;

    // The user's writable folder of a type plus suffix, with a trailing
    // slash; created (0700 for new folders) when create is true.
    QString saveLocation(const char *type, const QString &suffix = QString(), bool create = true) const;

    // absPath relative to the first folder of type that holds it; absPath
    // itself when none does.
    QString relativeLocation(const char *type, const QString &absPath) const;

    // The program appname: a path is taken as it is; a bare name is looked
    // up in pathstr (a PATH-style list) or, when that is empty, in the
    // system's own program folder first and then in PATH. Empty when no
    // executable file (any file with IgnoreExecBit) of that name is found.
    static QString findExe(const QString &appname, const QString &pathstr = QString(),
                           SearchOptions options = NoSearchOptions);
    // The files below folder whose names match the wildcard, in no set
    // order: its own, and with Recursive those of its folders to
    // maxRecursionDepth levels below it (linked folders followed, each
    // folder visited once). Linear in the entries it visits.
    static QStringList filesBelow(const QString &folder, const QRegExp &wildcard,
                                  SearchOptions options = NoSearchOptions);
    static const int maxRecursionDepth = 32;
    static bool makeDir(const QString &dir, int mode = 0755);
    static bool exists(const QString &fullPath);
    // Canonical form of a folder with a trailing slash; the cleaned path
    // for a folder that does not exist.
    static QString realPath(const QString &dirname);
    static QString realFilePath(const QString &filename);

    static QString locate(const char *type, const QString &filename,
                          const VComponentData &cData = VGlobal::mainComponent());
    // The writable user path of filename for type; its folder is created.
    static QString locateLocal(const char *type, const QString &filename,
                               const VComponentData &cData = VGlobal::mainComponent());
    static QString locateLocal(const char *type, const QString &filename, bool createDir,
                               const VComponentData &cData = VGlobal::mainComponent());

    // Where the running library finds the system's shipped data (the
    // source tree's data folders in a build tree, <prefix>/share once
    // installed) and its plug-ins.
    static QStringList shippedDataDirs();
    static QStringList pluginDirs();
    static bool runsFromBuildTree();

private:
    VStandardDirsPrivate *const d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VStandardDirs::SearchOptions)

#endif
