/*
 * Declares an asynchronous D-Bus proxy for testing, making, listing and removing links between
 * resources and activities. Each operation has a form that names the activity and one that does
 * not, and the template argument of the pending reply is the expected answer type.
 */
#ifndef AMBIT_RESOURCESLINKINGINTERFACE_H
#define AMBIT_RESOURCESLINKINGINTERFACE_H

// Client proxy of the activity manager's "org.vexa.ActivityManager.ResourcesLinking" interface; owned by the
// manager, one per process and library.

#include "activityinfo.h"

#include <QDBusAbstractInterface>
#include <QDBusPendingReply>
#include <QStringList>

class OrgVexaActivityManagerResourcesLinkingInterface : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    static const char *staticInterfaceName();

    OrgVexaActivityManagerResourcesLinkingInterface(const QString &service, const QString &path,
                                                    const QDBusConnection &connection, QObject *parent = nullptr);

public Q_SLOTS:
    // value() on the reply blocks the calling thread until the answer is there; a
    // QDBusPendingCallWatcher reports it without blocking.
    QDBusPendingReply<bool> IsResourceLinkedToActivity(const QString &uri);
    QDBusPendingReply<bool> IsResourceLinkedToActivity(const QString &uri, const QString &activity);
    QDBusPendingReply<> LinkResourceToActivity(const QString &uri);
    QDBusPendingReply<> LinkResourceToActivity(const QString &uri, const QString &activity);
    QDBusPendingReply<QStringList> ResourcesLinkedToActivity();
    QDBusPendingReply<QStringList> ResourcesLinkedToActivity(const QString &activity);
    QDBusPendingReply<> UnlinkResourceFromActivity(const QString &uri);
    QDBusPendingReply<> UnlinkResourceFromActivity(const QString &uri, const QString &activity);
};

#endif
