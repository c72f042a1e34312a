/*
 * Declares the bus interface in the form QtDBus expects, with methods as slots returning pending
 * replies and remote signals as Qt signals of the same name. A caller gets a reply object
 * immediately and picks up the value later, while changes arrive separately through the signals.
 * The model and the consumer cache combine both: one call for the starting state, then signals to
 * keep it current.
 */
#ifndef AMBIT_ACTIVITIESINTERFACE_H
#define AMBIT_ACTIVITIESINTERFACE_H

// Client proxy of the activity manager's "org.vexa.ActivityManager.Activities" interface; owned by the
// manager, one per process and library.

#include "activityinfo.h"

#include <QDBusAbstractInterface>
#include <QDBusPendingReply>
#include <QStringList>

class OrgVexaActivityManagerActivitiesInterface : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    static const char *staticInterfaceName();

    OrgVexaActivityManagerActivitiesInterface(const QString &service, const QString &path,
                                              const QDBusConnection &connection, QObject *parent = nullptr);

public Q_SLOTS:
    QDBusPendingReply<QString> ActivityIcon(const QString &activity);
    QDBusPendingReply<ActivityInfo> ActivityInformation(const QString &activity);
    QDBusPendingReply<QString> ActivityName(const QString &activity);
    QDBusPendingReply<int> ActivityState(const QString &activity);
    QDBusPendingReply<QString> AddActivity(const QString &name);
    QDBusPendingReply<QString> CurrentActivity();
    QDBusPendingReply<QStringList> ListActivities();
    // Asks for the activities in one state; the consumer passes Info::State values converted to
    // int.
    QDBusPendingReply<QStringList> ListActivities(int state);
    QDBusPendingReply<ActivityInfoList> ListActivitiesWithInformation();
    QDBusPendingReply<> RemoveActivity(const QString &activity);
    QDBusPendingReply<> SetActivityIcon(const QString &activity, const QString &icon);
    QDBusPendingReply<> SetActivityName(const QString &activity, const QString &name);
    QDBusPendingReply<bool> SetCurrentActivity(const QString &activity);
    QDBusPendingReply<> StartActivity(const QString &activity);
    QDBusPendingReply<> StopActivity(const QString &activity);

Q_SIGNALS:
    // These are emitted by QtDBus when the matching bus signal arrives, not by code in this class.
    // Name and parameter types must equal those on the bus, or a connection succeeds locally and
    // never fires.
    void ActivityAdded(const QString &activity);
    void ActivityChanged(const QString &activity);
    void ActivityIconChanged(const QString &activity, const QString &icon);
    void ActivityNameChanged(const QString &activity, const QString &name);
    void ActivityRemoved(const QString &activity);
    void ActivityStarted(const QString &activity);
    void ActivityStateChanged(const QString &activity, int state);
    void ActivityStopped(const QString &activity);
    void CurrentActivityChanged(const QString &activity);
};

#endif
