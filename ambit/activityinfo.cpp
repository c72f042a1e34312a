/*
 * Writes and reads the activity record in its D-Bus form and registers it with Qt's type system.
 * Both operators walk the four fields in the same order, and a static object registers them during
 * static initialisation, before a reply needs decoding.
 */
#include "activityinfo.h"

#include <QDBusMetaType>

ActivityInfo::ActivityInfo(const QString &id, const QString &name, const QString &icon, int state)
    : id(id)
    , name(name)
    , icon(icon)
    , state(state)
{
}

bool ActivityInfo::operator==(const ActivityInfo &other) const
{
    return id == other.id && name == other.name && icon == other.icon && state == other.state;
}

QDBusArgument &operator<<(QDBusArgument &arg, const ActivityInfo &info)
{
    // The brackets make the four fields one struct instead of four separate arguments.
    arg.beginStructure();
    arg << info.id << info.name << info.icon << info.state;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, ActivityInfo &info)
{
    arg.beginStructure();
    arg >> info.id >> info.name >> info.icon >> info.state;
    arg.endStructure();
    return arg;
}

QDebug operator<<(QDebug debug, const ActivityInfo &info)
{
    // Icon and state are left out of the debug text.
    debug << "ActivityInfo(" << info.id << info.name << ")";
    return debug;
}

namespace details
{
ActivityInfoStaticInit ActivityInfoStaticInit::_instance;

ActivityInfoStaticInit::ActivityInfoStaticInit()
{
    qRegisterMetaType<ActivityInfo>("ActivityInfo");
    qDBusRegisterMetaType<ActivityInfo>();
    qRegisterMetaType<ActivityInfoList>("ActivityInfoList");
    qDBusRegisterMetaType<ActivityInfoList>();
}
}
