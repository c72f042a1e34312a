#ifndef VCONFIG_P_H
#define VCONFIG_P_H

// Inside of VConfig, shared with VConfigGroup. Group paths join the names
// of nested groups with VConfigPrivate::separator; the keys outside any
// group belong to the root group "<default>".

#include "vconfig.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>

typedef QMap<QString, QString> VConfigEntryMap;

// What one file holds, as read, with everything needed to write it back.
struct VConfigFileContent {
    QMap<QString, VConfigEntryMap> groups;
    // Keys marked deleted ("key[$d]="): they hide a system-wide value.
    QMap<QString, QSet<QString>> masked;
    // Comments and lines that could not be read, kept to be written back.
    QMap<QString, QList<QByteArray>> verbatim;
    QList<QByteArray> preamble;
    // Keys read in another form than the writer would give them (a
    // localized "Name[de]", a colon, an older escape), by group: written
    // back as they were read.
    QMap<QString, QHash<QString, QString>> keyForms;
    // The file began with a UTF-8 byte-order mark, which is written back.
    bool byteOrderMark = false;
    // "[$i]" marks: a line of its own before the first group locks the
    // whole file, after a group header the group, after a key the key.
    bool immutable = false;
    QSet<QString> immutableGroups;
    QMap<QString, QSet<QString>> immutableKeys;
    QStringList errors;
    bool existed = false;
    bool readable = true;
};

class VConfigPrivate
{
public:
    static const QChar separator;
    static QString rootGroup();

    QString fileName;
    VConfig::OpenFlags flags;
    QByteArray resource;
    QString userPath;

    QMap<QString, VConfigEntryMap> merged;
    // What the files read lock against change, the lower copies' locks
    // holding against the higher ones.
    bool immutable = false;
    QSet<QString> immutableGroups;
    // The lengths of the locked groups' paths, to look up only the parts of
    // a path that can be one of them.
    QSet<int> immutableGroupLengths;
    QMap<QString, QSet<QString>> immutableKeys;
    QMap<QString, VConfigEntryMap> belowUser;
    struct Change {
        QString value;
        bool deleted = false;
        bool persistent = true;
    };
    QMap<QString, QMap<QString, Change>> changes;
    QMap<QString, bool> deletedGroups; // path -> persistent
    QStringList errors;
    bool userReadable = true;
    mutable QRecursiveMutex mutex;

    QStringList layerPaths() const;
    void load();
    bool groupHidden(const QString &group) const;
    bool isGroupImmutable(const QString &group) const;
    bool isEntryImmutable(const QString &group, const QString &key) const;
    void applyLayer(const VConfigFileContent &content, QMap<QString, VConfigEntryMap> *map);
    bool lookup(const QString &group, const QString &key, QString *value) const;
    void write(const QString &group, const QString &key, const QString &value, VConfig::WriteConfigFlags flags);
    void remove(const QString &group, const QString &key, VConfig::WriteConfigFlags flags);
    void removeGroup(const QString &group, VConfig::WriteConfigFlags flags);
    VConfigEntryMap entries(const QString &group) const;
    bool groupExists(const QString &group) const;
    QStringList childGroups(const QString &parent) const;
    bool isDirty() const;
    bool sync();
    VConfig::AccessMode accessMode() const;

    static bool parseFile(const QString &path, VConfigFileContent *content);
    static QByteArray serialize(const VConfigFileContent &content);
    static QString escapeValue(const QString &value);
    static QString escapeKey(const QString &key);
    static QString escapeGroupName(const QString &name);
    static QString unescape(QString text);
};

#endif
