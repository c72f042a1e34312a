#include "featuresinterface.h"

const char *OrgVexaActivityManagerFeaturesInterface::staticInterfaceName()
{
    return "org.vexa.ActivityManager.Features";
}

OrgVexaActivityManagerFeaturesInterface::OrgVexaActivityManagerFeaturesInterface(const QString &service,
                                                                                 const QString &path,
                                                                                 const QDBusConnection &connection,
                                                                                 QObject *parent)
    : QDBusAbstractInterface(service, path, staticInterfaceName(), connection, parent)
{
}

QDBusPendingReply<bool> OrgVexaActivityManagerFeaturesInterface::IsFeatureEnabled(const QString &feature)
{
    return asyncCallWithArgumentList(QStringLiteral("IsFeatureEnabled"), {QVariant::fromValue(feature)});
}

QDBusPendingReply<bool> OrgVexaActivityManagerFeaturesInterface::IsFeatureOperational(const QString &feature)
{
    return asyncCallWithArgumentList(QStringLiteral("IsFeatureOperational"), {QVariant::fromValue(feature)});
}

QDBusPendingReply<QStringList> OrgVexaActivityManagerFeaturesInterface::ListFeatures(const QString &module)
{
    return asyncCallWithArgumentList(QStringLiteral("ListFeatures"), {QVariant::fromValue(module)});
}

QDBusPendingReply<> OrgVexaActivityManagerFeaturesInterface::SetFeatureEnabled(const QString &feature, bool value)
{
    return asyncCallWithArgumentList(QStringLiteral("SetFeatureEnabled"),
                                     {QVariant::fromValue(feature), QVariant::fromValue(value)});
}
