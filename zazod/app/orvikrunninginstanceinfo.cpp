/*
 * Looks on the session bus for other running instances, asks each for its active session and
 * collects the answers in a map keyed by session name. Building a record makes blocking bus calls,
 * and a record without an answer is thrown away. The caller must run the cleanup function
 * afterwards, also when the search returned false.
 */
#include "orvikrunninginstanceinfo.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariant>

#include <cstdio>

int ZazodRunningInstanceInfo::dummy_session = 0;

namespace
{
const QString s_prefix = QStringLiteral("org.vexa.zazod-");
const QString s_path = QStringLiteral("/MainApplication");
}

ZazodRunningInstanceInfo::ZazodRunningInstanceInfo(const QString &_serviceName)
    : QObject(nullptr)
    , valid(false)
    , serviceName(_serviceName)
    , dbusInterface(new QDBusInterface(_serviceName, s_path, QString(), QDBusConnection::sessionBus(), this))
{
    if (!dbusInterface->isValid()) {
        const QByteArray message = QDBusConnection::sessionBus().lastError().message().toLocal8Bit();
        fprintf(stderr, "%s\n", message.constData());
    }
    // Read through the properties interface: a reply tells a readable empty
    // name from none at all.
    QDBusInterface properties(_serviceName, s_path, QStringLiteral("org.freedesktop.DBus.Properties"),
                              QDBusConnection::sessionBus());
    const QDBusReply<QVariant> reply = properties.call(
        QStringLiteral("Get"), QStringLiteral("org.vexa.Zazod.Application"), QStringLiteral("activeSession"));
    if (!reply.isValid()) {
        sessionName = QStringLiteral("___NO_SESSION_OPENED__%1").arg(dummy_session++);
        return;
    }
    sessionName = reply.value().toString();
    if (sessionName.isEmpty()) {
        // Two instances with an anonymous session would otherwise share the empty name and count
        // as a conflict. The counter keeps the names apart: the suffixes run 0, 1, 2 across both
        // kinds of placeholder.
        sessionName = QStringLiteral("___DEFAULT_CONSTRUCTED_SESSION__%1").arg(dummy_session++);
    }
    valid = true;
}

ZazodRunningInstanceInfo::~ZazodRunningInstanceInfo() = default;

bool fillinRunningZazodAppInstances(ZazodRunningInstanceMap *map)
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    // Without a bus there is no other instance to find, which is not a conflict, hence true.
    if (!bus) {
        return true;
    }
    const QDBusReply<QStringList> names = bus->registeredServiceNames();
    if (!names.isValid()) {
        return true;
    }
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    for (const QString &name : names.value()) {
        // Exactly our own id after the prefix: "org.vexa.zazod-1234" is another process for pid 123.
        if (!name.startsWith(s_prefix) || name.mid(s_prefix.size()) == ownPid) {
            continue;
        }
        auto *info = new ZazodRunningInstanceInfo(name);
        if (!info->valid) {
            delete info;
            continue;
        }
        // Checked before inserting, since insert() would replace the earlier pointer and leak its
        // record. Records left from an earlier run count too, so the map should start empty.
        if (map->contains(info->sessionName)) {
            delete info;
            return false;
        }
        map->insert(info->sessionName, info);
    }
    return true;
}

void cleanupRunningZazodAppInstanceMap(ZazodRunningInstanceMap *map)
{
    qDeleteAll(*map);
    map->clear();
}
