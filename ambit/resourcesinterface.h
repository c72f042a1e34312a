/*
 * Declares an asynchronous D-Bus proxy with calls that report a resource's use, mime type and
 * title. The replies carry no value, so they tell a caller only whether the call has finished and
 * which error it met.
 */
#ifndef AMBIT_RESOURCESINTERFACE_H
#define AMBIT_RESOURCESINTERFACE_H

// Client proxy of the activity manager's "org.vexa.ActivityManager.Resources" interface; owned by the
// manager, one per process and library.

#include "activityinfo.h"

#include <QDBusAbstractInterface>
#include <QDBusPendingReply>
#include <QStringList>

class OrgVexaActivityManagerResourcesInterface : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    static const char *staticInterfaceName();

    // A parent deletes the proxy in the usual QObject way; with the default null that is left to
    // the creator.
    OrgVexaActivityManagerResourcesInterface(const QString &service, const QString &path,
                                             const QDBusConnection &connection, QObject *parent = nullptr);

public Q_SLOTS:
    QDBusPendingReply<> RegisterResourceEvent(const QString &application, uint windowId, const QString &uri, uint event,
                                              uint reason);
    QDBusPendingReply<> RegisterResourceMimeType(const QString &uri, const QString &mimetype);
    QDBusPendingReply<> RegisterResourceTitle(const QString &uri, const QString &title);
};

#endif
