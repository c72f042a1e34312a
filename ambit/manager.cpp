#include "manager_p.h"

#include <vdbusconnectionpool.h>
#include <vtoolinvocation.h>

#include <QDBusConnectionInterface>

namespace Ambit
{

Manager *Manager::s_instance = nullptr;

const char *Manager::serviceName()
{
    return "org.vexa.ActivityManager";
}

Manager::Manager()
    : QObject(nullptr)
    , m_watcher(QString::fromLatin1(serviceName()), VDBusConnectionPool::threadConnection(),
                QDBusServiceWatcher::WatchForOwnerChange)
{
    const QString service = QString::fromLatin1(serviceName());
    const QDBusConnection connection = VDBusConnectionPool::threadConnection();
    m_activities = new OrgVexaActivityManagerActivitiesInterface(service, QStringLiteral("/ActivityManager/Activities"),
                                                                 connection, this);
    m_resources = new OrgVexaActivityManagerResourcesInterface(service, QStringLiteral("/ActivityManager/Resources"),
                                                               connection, this);
    m_resourcesLinking = new OrgVexaActivityManagerResourcesLinkingInterface(
        service, QStringLiteral("/ActivityManager/Resources/Linking"), connection, this);
    m_features = new OrgVexaActivityManagerFeaturesInterface(service, QStringLiteral("/ActivityManager/Features"),
                                                             connection, this);
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &Manager::serviceOwnerChanged);
}

Manager *Manager::self()
{
    if (s_instance)
        return s_instance;
    if (!isServicePresent()) {
        QString error;
        if (VToolInvocation::startServiceByDesktopPath(QStringLiteral("vactivitymanagerd.desktop"), QStringList(),
                                                       &error, nullptr, nullptr, QByteArray(), false)
            > 0)
            VToolInvocation::startDetached(QStringLiteral("vactivitymanagerd"));
    }
    s_instance = new Manager;
    return s_instance;
}

OrgVexaActivityManagerActivitiesInterface *Manager::activities()
{
    return self()->m_activities;
}

OrgVexaActivityManagerResourcesInterface *Manager::resources()
{
    return self()->m_resources;
}

OrgVexaActivityManagerResourcesLinkingInterface *Manager::resourcesLinking()
{
    return self()->m_resourcesLinking;
}

OrgVexaActivityManagerFeaturesInterface *Manager::features()
{
    return self()->m_features;
}

bool Manager::isServicePresent()
{
    QDBusConnectionInterface *bus = VDBusConnectionPool::threadConnection().interface();
    return bus && bus->isServiceRegistered(QString::fromLatin1(serviceName())).value();
}

void Manager::serviceOwnerChanged(const QString &serviceName, const QString &oldOwner, const QString &newOwner)
{
    Q_UNUSED(oldOwner);
    if (serviceName == QLatin1String(Manager::serviceName()))
        emit servicePresenceChanged(!newOwner.isEmpty());
}

}
