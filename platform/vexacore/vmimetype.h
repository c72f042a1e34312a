#ifndef VMIMETYPE_H
#define VMIMETYPE_H

// A MIME type of the system's shared MIME database, found by name, file
// name, URL or content. Types are shared: every lookup of one type gives the
// same object. Lookups by file or content never give null: what cannot be
// told gives the default type, "application/octet-stream".

#include "vsharedptr.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <sys/types.h>

#include <memory>

class VMimeTypePrivate;

class VMimeType : public VShared
{
public:
    typedef VSharedPtr<VMimeType> Ptr;
    typedef QList<Ptr> List;

    enum FindByNameOption { DontResolveAlias, ResolveAliases };

    ~VMimeType();

    // The type of that name, or null when the database does not know it.
    // Without alias resolution an alias name gives null.
    static Ptr mimeType(const QString &name, FindByNameOption options = ResolveAliases);

    // By the file name, and for a local file that is not looked at in fast
    // mode also by its content. A mode with S_IFDIR gives "inode/directory".
    static Ptr findByUrl(const QUrl &url, mode_t mode = 0, bool isLocalFile = false, bool fastMode = false,
                         int *accuracy = nullptr);
    static Ptr findByPath(const QString &path, mode_t mode = 0, bool fastMode = false, int *accuracy = nullptr);
    // By the bytes alone.
    static Ptr findByContent(const QByteArray &data, int *accuracy = nullptr);
    static Ptr findByNameAndContent(const QString &name, const QByteArray &data, mode_t mode = 0,
                                    int *accuracy = nullptr);
    // By the first bytes of the file, whatever its name.
    static Ptr findByFileContent(const QString &fileName, int *accuracy = nullptr);

    static QString defaultMimeType();
    static Ptr defaultMimeTypePtr();
    static List allMimeTypes();

    QString name() const;
    QString comment() const;
    QString iconName() const;
    // File name patterns such as "*.txt".
    QStringList patterns() const;
    QStringList aliases() const;
    // The usual extension with its dot (".txt"), or empty.
    QString mainExtension() const;
    QStringList parentMimeTypes() const;
    QStringList allParentMimeTypes() const;
    // True for this type, one of its aliases, or a type it derives from.
    bool is(const QString &mimeTypeName) const;
    bool isDefault() const;

private:
    explicit VMimeType(VMimeTypePrivate *d);
    friend class VMimeTypePrivate;

    std::unique_ptr<VMimeTypePrivate> d;
};

#endif
