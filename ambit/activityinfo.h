#ifndef AMBIT_ACTIVITYINFO_H
#define AMBIT_ACTIVITYINFO_H

// The record the activity manager sends for one activity, and a list of them,
// with their D-Bus marshalling: (sssi) and a(sssi).

#include <QDBusArgument>
#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>

struct ActivityInfo {
    ActivityInfo(const QString &id = QString(), const QString &name = QString(), const QString &icon = QString(),
                 int state = 0);

    bool operator==(const ActivityInfo &other) const;
    bool operator!=(const ActivityInfo &other) const { return !(*this == other); }

    QString id;
    QString name;
    QString icon;
    int state;
};

typedef QList<ActivityInfo> ActivityInfoList;

Q_DECLARE_METATYPE(ActivityInfo)
Q_DECLARE_METATYPE(ActivityInfoList)

QDBusArgument &operator<<(QDBusArgument &arg, const ActivityInfo &info);
const QDBusArgument &operator>>(const QDBusArgument &arg, ActivityInfo &info);
QDebug operator<<(QDebug debug, const ActivityInfo &info);

namespace details
{
// Registers both types, with their marshalling, when the library is loaded.
class ActivityInfoStaticInit
{
public:
    ActivityInfoStaticInit();
    static ActivityInfoStaticInit _instance;
};
}

#endif
