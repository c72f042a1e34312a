/*
 * Reports a resource's use, mime type and title to the activity manager over D-Bus. Each method
 * wraps its arguments in QVariants, in the order they are put into the message, and returns a
 * pending reply at once without waiting for the answer.
 */
#include "resourcesinterface.h"

// Static because the constructor passes the name to the base class before this object is built.
const char *OrgVexaActivityManagerResourcesInterface::staticInterfaceName()
{
    return "org.vexa.ActivityManager.Resources";
}

OrgVexaActivityManagerResourcesInterface::OrgVexaActivityManagerResourcesInterface(const QString &service,
                                                                                   const QString &path,
                                                                                   const QDBusConnection &connection,
                                                                                   QObject *parent)
    : QDBusAbstractInterface(service, path, staticInterfaceName(), connection, parent)
{
}

// The C++ types fix the D-Bus signature: string, uint, string, uint, uint gives "susuu". Changing
// a parameter to int would send "i" in place of "u", which is a different signature.
QDBusPendingReply<> OrgVexaActivityManagerResourcesInterface::RegisterResourceEvent(const QString &application,
                                                                                    uint windowId, const QString &uri,
                                                                                    uint event, uint reason)
{
    return asyncCallWithArgumentList(QStringLiteral("RegisterResourceEvent"),
                                     {QVariant::fromValue(application), QVariant::fromValue(windowId),
                                      QVariant::fromValue(uri), QVariant::fromValue(event),
                                      QVariant::fromValue(reason)});
}

// An error, such as an absent service, shows only in the returned reply; a caller that drops the
// reply learns nothing of it.
QDBusPendingReply<> OrgVexaActivityManagerResourcesInterface::RegisterResourceMimeType(const QString &uri,
                                                                                       const QString &mimetype)
{
    return asyncCallWithArgumentList(QStringLiteral("RegisterResourceMimeType"),
                                     {QVariant::fromValue(uri), QVariant::fromValue(mimetype)});
}

QDBusPendingReply<> OrgVexaActivityManagerResourcesInterface::RegisterResourceTitle(const QString &uri,
                                                                                    const QString &title)
{
    return asyncCallWithArgumentList(QStringLiteral("RegisterResourceTitle"),
                                     {QVariant::fromValue(uri), QVariant::fromValue(title)});
}
