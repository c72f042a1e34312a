#ifndef ORVIK_RUNNINGINSTANCEINFO_H
#define ORVIK_RUNNINGINSTANCEINFO_H

// Another running editor application, seen over the session bus: its service
// name, a handle on its "/MainApplication" object and its active session's
// name (a placeholder when it has none).

#include <QMap>
#include <QScopedPointer>
#include <QString>

class QDBusInterface;

class ZazodRunningInstanceInfo
{
public:
    explicit ZazodRunningInstanceInfo(const QString &serviceName);
    ~ZazodRunningInstanceInfo();

    bool valid;
    QString serviceName;
    QString sessionName;
    QScopedPointer<QDBusInterface> dbus_if;

private:
    Q_DISABLE_COPY(ZazodRunningInstanceInfo)
};

typedef QMap<QString, ZazodRunningInstanceInfo *> ZazodRunningInstanceMap;

// Fills map (empty on entry) with the other instances on the session bus,
// keyed by session name. False when two of them report one session name.
bool fillinRunningZazodAppInstances(ZazodRunningInstanceMap *map);
void cleanupRunningZazodAppInstanceMap(ZazodRunningInstanceMap *map);

#endif
