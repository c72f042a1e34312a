#ifndef ORVIK_RUNNINGINSTANCEINFO_H
#define ORVIK_RUNNINGINSTANCEINFO_H

// Another running editor application, seen over the session bus: its service
// name, a proxy to its "/MainApplication" object and its active session's
// name (a numbered placeholder when it runs an anonymous session or does not
// answer). Made by the discovery; the caller of the discovery owns it.

#include <QMap>
#include <QObject>
#include <QString>

class QDBusInterface;

class ZazodRunningInstanceInfo : public QObject
{
    Q_OBJECT
public:
    explicit ZazodRunningInstanceInfo(const QString &serviceName);
    ~ZazodRunningInstanceInfo() override;

    // True when the instance answered with a session name (possibly empty).
    bool valid;
    QString serviceName;
    // Without an interface name: calls reach whichever interface has the member. A child of the record.
    QDBusInterface *dbusInterface;
    QString sessionName;

    // Numbers the placeholders of every record of the process; only grows.
    static int dummy_session;
};

typedef QMap<QString, ZazodRunningInstanceInfo *> ZazodRunningInstanceMap;

// Fills map with the other instances on the session bus, keyed by session
// name. False when two of them report one session name; the records found
// until then stay in the map.
bool fillinRunningZazodAppInstances(ZazodRunningInstanceMap *map);
// Deletes every record of the map and empties it.
void cleanupRunningZazodAppInstanceMap(ZazodRunningInstanceMap *map);

#endif
