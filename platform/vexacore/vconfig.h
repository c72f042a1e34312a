#ifndef VCONFIG_H
#define VCONFIG_H

// One INI-style configuration file: "[Group]" headers (nested groups as
// "[Parent][Child]"), "key=value" lines with backslash escapes. A relative
// name is looked up in the folders of a resource type: the system-wide
// copies are read in order and overlaid by the user's copy, which is the
// only one ever written. Changes stay in memory until sync(), which merges
// them into what the user's file holds at that moment, so that other groups
// and keys of the file (written meanwhile by someone else) are kept.
// Lines that cannot be read are kept as they stand. The destructor syncs.
// "[$i]" locks against change: alone before the first group the whole file,
// after a group header ("[Group][$i]") the group and the groups inside it,
// after a key ("key[$i]=value") that key. What a system-wide copy locks
// keeps the value that copy gives, and writes to it are ignored.

#include <QFlags>
#include <QMap>
#include <QString>
#include <QStringList>

class VConfigGroup;
class VConfigPrivate;

class VConfig
{
public:
    enum OpenFlag {
        IncludeGlobals = 0x01, // also read the platform-wide "vexaglobals"
        CascadeConfig = 0x02, // read the system-wide copies under the user's
        SimpleConfig = 0x00, // the one file, nothing else
        NoCascade = IncludeGlobals,
        NoGlobals = CascadeConfig,
        FullConfig = IncludeGlobals | CascadeConfig,
    };
    Q_DECLARE_FLAGS(OpenFlags, OpenFlag)

    enum WriteConfigFlag {
        Persistent = 0x01, // written to the file at the next sync
        Global = 0x02,
        Localized = 0x04,
        Normal = Persistent,
    };
    Q_DECLARE_FLAGS(WriteConfigFlags, WriteConfigFlag)

    enum AccessMode {
        NoAccess,
        ReadOnly,
        ReadWrite,
    };

    // An empty name stands for the main component's "<name>rc"; an absolute
    // name is that file alone, never cascaded.
    explicit VConfig(const QString &file = QString(), OpenFlags mode = FullConfig, const char *resourceType = "config");
    virtual ~VConfig();

    QString name() const;
    // The user's copy, the file that sync() writes; empty when none.
    QString filePath() const;
    OpenFlags openFlags() const;
    QByteArray resourceType() const;
    AccessMode accessMode() const;
    bool isConfigWritable(bool warnUser = false);

    // Writes pending changes; false when the file could not be written, in
    // which case they stay pending.
    bool sync();
    bool isDirty() const;
    void markAsClean();
    // Syncs, then reads every copy of the file again.
    void reparseConfiguration();

    QStringList groupList() const;
    bool hasGroup(const QString &group) const;
    VConfigGroup group(const QString &group);
    const VConfigGroup group(const QString &group) const;
    void deleteGroup(const QString &group, WriteConfigFlags flags = Normal);
    QMap<QString, QString> entryMap(const QString &group = QString()) const;

    bool isImmutable() const;
    bool isGroupImmutable(const QString &group) const;

    // Problems met while reading the files: one text per line that could not
    // be read ("file:line: what"), or an unreadable file.
    QStringList parseErrors() const;

private:
    VConfig(const VConfig &) = delete;
    VConfig &operator=(const VConfig &) = delete;

    VConfigPrivate *const d;
    friend class VConfigGroup;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VConfig::OpenFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(VConfig::WriteConfigFlags)

#endif
