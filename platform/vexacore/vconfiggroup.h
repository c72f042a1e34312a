#ifndef VCONFIGGROUP_H
#define VCONFIGGROUP_H

// A handle on one group of a configuration: typed reads with a default,
// writes, deletion and nested groups. The configuration it comes from must
// outlive it, unless it was made from a VSharedConfig::Ptr, which it holds.
//
// Value forms in the file: booleans "true"/"false", numbers in C locale,
// lists comma-separated with "\," for a comma inside an item, colours
// "r,g,b" (or "r,g,b,a"; "#rrggbb" is read too), fonts as QFont::toString.

#include "vconfig.h"
#include "vsharedconfig.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSharedDataPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

class VConfigGroupPrivate;

class VConfigGroup
{
public:
    typedef VConfig::WriteConfigFlags WriteConfigFlags;

    VConfigGroup();
    VConfigGroup(VConfig *config, const QString &group);
    VConfigGroup(const VConfig *config, const QString &group);
    VConfigGroup(const VSharedConfig::Ptr &config, const QString &group);
    // A group nested in another.
    VConfigGroup(const VConfigGroup *parent, const QString &group);
    VConfigGroup(const VConfigGroup &other);
    VConfigGroup &operator=(const VConfigGroup &other);
    ~VConfigGroup();

    bool isValid() const;
    // The group's own name (the last part of a nested group's path).
    QString name() const;
    bool exists() const;
    VConfig *config() const;
    VConfig::AccessMode accessMode() const;
    bool sync();

    VConfigGroup group(const QString &group);
    const VConfigGroup group(const QString &group) const;
    bool hasGroup(const QString &group) const;
    QStringList groupList() const;
    void deleteGroup(const QString &group, WriteConfigFlags flags = VConfig::Normal);
    // Deletes this group with its keys and nested groups.
    void deleteGroup(WriteConfigFlags flags = VConfig::Normal);

    QStringList keyList() const;
    QMap<QString, QString> entryMap() const;
    bool hasKey(const QString &key) const;
    // Locked by "[$i]" on the file, this group (or one around it) or the key;
    // writes to a locked key are ignored.
    bool isImmutable() const;
    bool isEntryImmutable(const QString &key) const;
    void deleteEntry(const QString &key, WriteConfigFlags flags = VConfig::Normal);

    // A key that is absent, or whose text does not parse as the default's
    // type, gives the default.
    QString readEntry(const QString &key, const QString &aDefault) const;
    QString readEntry(const QString &key, const char *aDefault = nullptr) const;
    QByteArray readEntry(const QString &key, const QByteArray &aDefault) const;
    int readEntry(const QString &key, int aDefault) const;
    uint readEntry(const QString &key, uint aDefault) const;
    long readEntry(const QString &key, long aDefault) const;
    ulong readEntry(const QString &key, ulong aDefault) const;
    qlonglong readEntry(const QString &key, qlonglong aDefault) const;
    qulonglong readEntry(const QString &key, qulonglong aDefault) const;
    bool readEntry(const QString &key, bool aDefault) const;
    double readEntry(const QString &key, double aDefault) const;
    float readEntry(const QString &key, float aDefault) const;
    QStringList readEntry(const QString &key, const QStringList &aDefault) const;
    QList<int> readEntry(const QString &key, const QList<int> &aDefault) const;
    QColor readEntry(const QString &key, const QColor &aDefault) const;
    QColor readEntry(const QString &key, Qt::GlobalColor aDefault) const;
    QFont readEntry(const QString &key, const QFont &aDefault) const;
    QSize readEntry(const QString &key, const QSize &aDefault) const;
    QPoint readEntry(const QString &key, const QPoint &aDefault) const;
    QRect readEntry(const QString &key, const QRect &aDefault) const;
    QDateTime readEntry(const QString &key, const QDateTime &aDefault) const;
    QUrl readEntry(const QString &key, const QUrl &aDefault) const;
    // Converts the text to the default's type.
    QVariant readEntry(const QString &key, const QVariant &aDefault) const;

    // Lists in the desktop-entry form: "a;b\;c;" (";" ends each item, "\;"
    // and "\\" stand for a semicolon and a backslash inside one).
    QStringList readXdgListEntry(const QString &key, const QStringList &aDefault = QStringList()) const;
    void writeXdgListEntry(const QString &key, const QStringList &value, WriteConfigFlags flags = VConfig::Normal);

    // Paths: "$HOME" and "~" at the start are expanded when read.
    QString readPathEntry(const QString &key, const QString &aDefault) const;
    QStringList readPathEntry(const QString &key, const QStringList &aDefault) const;
    void writePathEntry(const QString &key, const QString &path, WriteConfigFlags flags = VConfig::Normal);
    void writePathEntry(const QString &key, const QStringList &value, WriteConfigFlags flags = VConfig::Normal);

    void writeEntry(const QString &key, const QString &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const char *value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QByteArray &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, int value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, uint value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, long value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, ulong value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, qlonglong value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, qulonglong value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, bool value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, double value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, float value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QStringList &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QList<int> &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QColor &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, Qt::GlobalColor value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QFont &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QSize &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QPoint &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QRect &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QDateTime &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QUrl &value, WriteConfigFlags flags = VConfig::Normal);
    void writeEntry(const QString &key, const QVariant &value, WriteConfigFlags flags = VConfig::Normal);

    // The list forms, for callers that build them by hand.
    static QString joinList(const QStringList &list);
    static QStringList splitList(const QString &text);

private:
    bool readRaw(const QString &key, QString *value) const;
    void writeRaw(const QString &key, const QString &value, WriteConfigFlags flags);
    QString fullName() const;

    QSharedDataPointer<VConfigGroupPrivate> d;
};

#endif
