/*
 * Turns each call into an asynchronous D-Bus message: the arguments are packed into QVariants,
 * sent under the method's bus name, and a typed pending reply is handed back at once. Nothing here
 * waits or looks at the result. Callers either attach a QDBusPendingCallWatcher, as the model and
 * the consumer cache do, or block on the reply. Failures surface only there, through isError().
 * The proxy keeps no activity data of its own, so caching and ordering are the business of its
 * users.
 */
#include "activitiesinterface.h"

// Passed to the base class as the interface part of the address, and so used for outgoing calls
// and for matching incoming signals.
const char *OrgVexaActivityManagerActivitiesInterface::staticInterfaceName()
{
    return "org.vexa.ActivityManager.Activities";
}

OrgVexaActivityManagerActivitiesInterface::OrgVexaActivityManagerActivitiesInterface(const QString &service,
                                                                                     const QString &path,
                                                                                     const QDBusConnection &connection,
                                                                                     QObject *parent)
    : QDBusAbstractInterface(service, path, staticInterfaceName(), connection, parent)
{
}

QDBusPendingReply<QString> OrgVexaActivityManagerActivitiesInterface::ActivityIcon(const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("ActivityIcon"), {QVariant::fromValue(activity)});
}

// The reply is demarshalled into an ActivityInfo by the operator registered in activityinfo.cpp. A
// reply whose signature does not match the template type is reported as an error, not as a
// half-filled record.
QDBusPendingReply<ActivityInfo> OrgVexaActivityManagerActivitiesInterface::ActivityInformation(const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("ActivityInformation"), {QVariant::fromValue(activity)});
}

QDBusPendingReply<QString> OrgVexaActivityManagerActivitiesInterface::ActivityName(const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("ActivityName"), {QVariant::fromValue(activity)});
}

QDBusPendingReply<int> OrgVexaActivityManagerActivitiesInterface::ActivityState(const QString &activity)
{
    // The state travels as a plain int; no enum is registered for it with D-Bus.
    return asyncCallWithArgumentList(QStringLiteral("ActivityState"), {QVariant::fromValue(activity)});
}

QDBusPendingReply<QString> OrgVexaActivityManagerActivitiesInterface::AddActivity(const QString &name)
{
    return asyncCallWithArgumentList(QStringLiteral("AddActivity"), {QVariant::fromValue(name)});
}

QDBusPendingReply<QString> OrgVexaActivityManagerActivitiesInterface::CurrentActivity()
{
    return asyncCallWithArgumentList(QStringLiteral("CurrentActivity"), {});
}

// Both overloads call the same bus method name; the service tells them apart by the argument
// signature, empty here and "i" below.
QDBusPendingReply<QStringList> OrgVexaActivityManagerActivitiesInterface::ListActivities()
{
    return asyncCallWithArgumentList(QStringLiteral("ListActivities"), {});
}

QDBusPendingReply<QStringList> OrgVexaActivityManagerActivitiesInterface::ListActivities(int state)
{
    // The argument must stay an int: fromValue picks the D-Bus type from the C++ type, so an
    // unsigned value would go out as "u" and address a different signature.
    return asyncCallWithArgumentList(QStringLiteral("ListActivities"), {QVariant::fromValue(state)});
}

QDBusPendingReply<ActivityInfoList> OrgVexaActivityManagerActivitiesInterface::ListActivitiesWithInformation()
{
    return asyncCallWithArgumentList(QStringLiteral("ListActivitiesWithInformation"), {});
}

QDBusPendingReply<> OrgVexaActivityManagerActivitiesInterface::RemoveActivity(const QString &activity)
{
    // An empty reply type still carries completion and error.
    return asyncCallWithArgumentList(QStringLiteral("RemoveActivity"), {QVariant::fromValue(activity)});
}

QDBusPendingReply<> OrgVexaActivityManagerActivitiesInterface::SetActivityIcon(const QString &activity,
                                                                               const QString &icon)
{
    return asyncCallWithArgumentList(QStringLiteral("SetActivityIcon"),
                                     {QVariant::fromValue(activity), QVariant::fromValue(icon)});
}

QDBusPendingReply<> OrgVexaActivityManagerActivitiesInterface::SetActivityName(const QString &activity,
                                                                               const QString &name)
{
    return asyncCallWithArgumentList(QStringLiteral("SetActivityName"),
                                     {QVariant::fromValue(activity), QVariant::fromValue(name)});
}

QDBusPendingReply<bool> OrgVexaActivityManagerActivitiesInterface::SetCurrentActivity(const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("SetCurrentActivity"), {QVariant::fromValue(activity)});
}

QDBusPendingReply<> OrgVexaActivityManagerActivitiesInterface::StartActivity(const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("StartActivity"), {QVariant::fromValue(activity)});
}

QDBusPendingReply<> OrgVexaActivityManagerActivitiesInterface::StopActivity(const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("StopActivity"), {QVariant::fromValue(activity)});
}
