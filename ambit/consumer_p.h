/*
 * Declares one reference-counted object per process that holds three independently locked values.
 * Completion slots store whole answers, signal slots apply small changes, and consumers read the
 * values directly.
 */
#ifndef AMBIT_CONSUMER_P_H
#define AMBIT_CONSUMER_P_H

// The cache shared by all consumers of a process, filled in the background
// and kept current from the service's signals.

#include "cachedvalue_p.h"
#include "consumer.h"

#include <QSet>

namespace Ambit
{

class ConsumerPrivate : public QObject
{
    Q_OBJECT
public:
    static ConsumerPrivate *self(QObject *consumer);
    void free(QObject *consumer);

    CachedValue<QString> currentActivity;
    CachedValue<QStringList> listAll;
    // Kept apart from listAll, with its own fill; the signal slots update both so that they agree.
    CachedValue<QStringList> listRunning;

Q_SIGNALS:
    void serviceStatusChanged(Ambit::Consumer::ServiceStatus status);
    void currentActivityChanged(const QString &id);
    void activityAdded(const QString &id);
    void activityRemoved(const QString &id);

public Q_SLOTS:
    void setServicePresent(bool present);
    void initializeCachedData();
    void currentActivityCallFinished(QDBusPendingCallWatcher *call);
    void listActivitiesCallFinished(QDBusPendingCallWatcher *call);
    void runningActivitiesCallFinished(QDBusPendingCallWatcher *call);
    void setCurrentActivity(const QString &activity);
    void addActivity(const QString &activity);
    void removeActivity(const QString &activity);
    void setActivityState(const QString &activity, int state);

private:
    ConsumerPrivate();
    // Private, so that outside code must go through free() and cannot delete the object under
    // other consumers.
    ~ConsumerPrivate() override;

    // Used only for counting; the pointers are never dereferenced.
    QSet<QObject *> m_consumers;
    static ConsumerPrivate *s_instance;
};

}

#endif
