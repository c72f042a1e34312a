/*
 * Asks and changes which resources are linked to which activity, through D-Bus calls that return
 * before the answer arrives. The methods come in pairs that share one remote name, and the
 * arguments sent tell the two forms apart. Queries reply with a bool or a string list, changes
 * with nothing.
 */
#include "resourceslinkinginterface.h"

const char *OrgVexaActivityManagerResourcesLinkingInterface::staticInterfaceName()
{
    return "org.vexa.ActivityManager.ResourcesLinking";
}

OrgVexaActivityManagerResourcesLinkingInterface::OrgVexaActivityManagerResourcesLinkingInterface(
    const QString &service, const QString &path, const QDBusConnection &connection, QObject *parent)
    : QDBusAbstractInterface(service, path, staticInterfaceName(), connection, parent)
{
}

// Sends signature "s". If the call fails, value() on the reply gives false, the same as a plain
// "not linked", so a caller that must tell them apart checks isError() first.
QDBusPendingReply<bool> OrgVexaActivityManagerResourcesLinkingInterface::IsResourceLinkedToActivity(const QString &uri)
{
    return asyncCallWithArgumentList(QStringLiteral("IsResourceLinkedToActivity"), {QVariant::fromValue(uri)});
}

// Sends signature "ss". An empty activity is still sent as a second argument and does not turn the
// call into the one-argument form.
QDBusPendingReply<bool>
OrgVexaActivityManagerResourcesLinkingInterface::IsResourceLinkedToActivity(const QString &uri, const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("IsResourceLinkedToActivity"),
                                     {QVariant::fromValue(uri), QVariant::fromValue(activity)});
}

QDBusPendingReply<> OrgVexaActivityManagerResourcesLinkingInterface::LinkResourceToActivity(const QString &uri)
{
    return asyncCallWithArgumentList(QStringLiteral("LinkResourceToActivity"), {QVariant::fromValue(uri)});
}

// Both arguments are strings, so swapping uri and activity would still compile and still match
// "ss".
QDBusPendingReply<> OrgVexaActivityManagerResourcesLinkingInterface::LinkResourceToActivity(const QString &uri,
                                                                                            const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("LinkResourceToActivity"),
                                     {QVariant::fromValue(uri), QVariant::fromValue(activity)});
}

// The empty braces make an empty argument list, so the call has an empty signature. A failed
// call's value() is an empty list, which looks the same as no linked resources.
QDBusPendingReply<QStringList> OrgVexaActivityManagerResourcesLinkingInterface::ResourcesLinkedToActivity()
{
    return asyncCallWithArgumentList(QStringLiteral("ResourcesLinkedToActivity"), {});
}

QDBusPendingReply<QStringList>
OrgVexaActivityManagerResourcesLinkingInterface::ResourcesLinkedToActivity(const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("ResourcesLinkedToActivity"), {QVariant::fromValue(activity)});
}

QDBusPendingReply<> OrgVexaActivityManagerResourcesLinkingInterface::UnlinkResourceFromActivity(const QString &uri)
{
    return asyncCallWithArgumentList(QStringLiteral("UnlinkResourceFromActivity"), {QVariant::fromValue(uri)});
}

QDBusPendingReply<> OrgVexaActivityManagerResourcesLinkingInterface::UnlinkResourceFromActivity(const QString &uri,
                                                                                                const QString &activity)
{
    return asyncCallWithArgumentList(QStringLiteral("UnlinkResourceFromActivity"),
                                     {QVariant::fromValue(uri), QVariant::fromValue(activity)});
}
