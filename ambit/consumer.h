/*
 * The public face of the shared activity cache. A consumer holds no values itself: its getters
 * read the shared object, and its signals repeat that object's signals.
 */
#ifndef AMBIT_CONSUMER_H
#define AMBIT_CONSUMER_H

// Read access to the activities: the current one, the lists, the service's
// status and resource links. All consumers of a process share one cache.

#include "info.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace Ambit
{

// Returned in place of an activity identifier when the service is absent; the list getters then
// return it as their single entry.
extern const char nulluuid[];

class ConsumerPrivate;

class Consumer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentActivity READ currentActivity NOTIFY currentActivityChanged)
    Q_PROPERTY(QStringList activities READ listActivities)

public:
    enum ServiceStatus { NotRunning = 0, Running = 3 };
    Q_ENUM(ServiceStatus)

    explicit Consumer(QObject *parent = nullptr);
    ~Consumer() override;

    QString currentActivity() const;
    QStringList listActivities() const;
    QStringList listActivities(Info::State state) const;
    // Static, so it can be asked without creating a consumer or filling the cache.
    static ServiceStatus serviceStatus();

    void linkResourceToActivity(const QUrl &uri, const QString &activity);
    void unlinkResourceFromActivity(const QUrl &uri, const QString &activity);
    bool isResourceLinkedToActivity(const QUrl &uri, const QString &activity) const;

Q_SIGNALS:
    void currentActivityChanged(const QString &id);
    void serviceStatusChanged(Ambit::Consumer::ServiceStatus status);
    void activityAdded(const QString &id);
    void activityRemoved(const QString &id);

private:
    // Shared with other consumers; released through free(), never deleted here.
    ConsumerPrivate *d;
};

}

#endif
