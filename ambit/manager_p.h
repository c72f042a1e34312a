#ifndef AMBIT_MANAGER_P_H
#define AMBIT_MANAGER_P_H

// The process-wide link to the activity manager service: starts it when it is
// absent on first use, owns the four proxies and reports the service coming
// and going. Each library that talks to the service carries its own copy.

#include "activitiesinterface.h"
#include "featuresinterface.h"
#include "resourcesinterface.h"
#include "resourceslinkinginterface.h"

#include <QDBusServiceWatcher>
#include <QObject>

namespace Ambit
{

class Manager : public QObject
{
    Q_OBJECT
public:
    static Manager *self();

    static OrgVexaActivityManagerActivitiesInterface *activities();
    static OrgVexaActivityManagerResourcesInterface *resources();
    static OrgVexaActivityManagerResourcesLinkingInterface *resourcesLinking();
    static OrgVexaActivityManagerFeaturesInterface *features();

    // Asks the bus on every call, on the calling thread's connection.
    static bool isServicePresent();

    static const char *serviceName();

Q_SIGNALS:
    void servicePresenceChanged(bool present);

public Q_SLOTS:
    void serviceOwnerChanged(const QString &serviceName, const QString &oldOwner, const QString &newOwner);

private:
    Manager();

    QDBusServiceWatcher m_watcher;
    OrgVexaActivityManagerActivitiesInterface *m_activities;
    OrgVexaActivityManagerResourcesInterface *m_resources;
    OrgVexaActivityManagerResourcesLinkingInterface *m_resourcesLinking;
    OrgVexaActivityManagerFeaturesInterface *m_features;

    static Manager *s_instance;
};

}

#endif
