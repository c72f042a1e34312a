/*
 * Fills and maintains the cache behind the consumers. The first consumer creates the object and
 * the last one schedules its deletion. When the service is present, three asynchronous calls fetch
 * the current activity, the full list and the running list, and their completion slots store the
 * answers. Service signals change the same values in place and are then passed on to consumers,
 * with the value updated before the signal goes out.
 */
#include "consumer_p.h"
#include "manager_p.h"

#include <QDebug>

namespace Ambit
{

ConsumerPrivate *ConsumerPrivate::s_instance = nullptr;

ConsumerPrivate *ConsumerPrivate::self(QObject *consumer)
{
    if (!s_instance)
        s_instance = new ConsumerPrivate;
    // Consumers are kept in a set, so an entry stands for one live consumer and the emptiness test
    // in free() decides the lifetime.
    s_instance->m_consumers << consumer;
    return s_instance;
}

void ConsumerPrivate::free(QObject *consumer)
{
    m_consumers.remove(consumer);
    if (m_consumers.isEmpty()) {
        // Cleared before the deferred deletion, so a consumer created in between gets a new object
        // and not one about to vanish.
        if (s_instance == this)
            s_instance = nullptr;
        // Deferred because the last consumer may be destroyed in a slot that one of this object's
        // own signals is running.
        deleteLater();
    }
}

ConsumerPrivate::ConsumerPrivate()
{
    // Signals are connected before the first fill, so changes that arrive while it is pending are
    // recorded and applied on top of its answer.
    OrgVexaActivityManagerActivitiesInterface *activities = Manager::activities();
    connect(activities, &OrgVexaActivityManagerActivitiesInterface::CurrentActivityChanged, this,
            &ConsumerPrivate::setCurrentActivity);
    connect(activities, &OrgVexaActivityManagerActivitiesInterface::ActivityAdded, this, &ConsumerPrivate::addActivity);
    connect(activities, &OrgVexaActivityManagerActivitiesInterface::ActivityRemoved, this,
            &ConsumerPrivate::removeActivity);
    connect(activities, &OrgVexaActivityManagerActivitiesInterface::ActivityStateChanged, this,
            &ConsumerPrivate::setActivityState);
    connect(Manager::self(), &Manager::servicePresenceChanged, this, &ConsumerPrivate::setServicePresent);
    if (Manager::isServicePresent())
        initializeCachedData();
}

ConsumerPrivate::~ConsumerPrivate()
{
    // Pending fills end with their watchers; readers elsewhere must not wait for them.
    currentActivity.abandonFills();
    listAll.abandonFills();
    listRunning.abandonFills();
}

void ConsumerPrivate::initializeCachedData()
{
    OrgVexaActivityManagerActivitiesInterface *activities = Manager::activities();

    auto *current = new QDBusPendingCallWatcher(activities->CurrentActivity(), this);
    // startFill numbers the watcher, and finishFill compares that number, so it must come before
    // completion. After two fills the newest number is 2, and an answer numbered 1 is dropped.
    currentActivity.startFill(current);
    connect(current, &QDBusPendingCallWatcher::finished, this, &ConsumerPrivate::currentActivityCallFinished);

    auto *all = new QDBusPendingCallWatcher(activities->ListActivities(), this);
    listAll.startFill(all);
    connect(all, &QDBusPendingCallWatcher::finished, this, &ConsumerPrivate::listActivitiesCallFinished);

    auto *running = new QDBusPendingCallWatcher(activities->ListActivities(Info::Running), this);
    listRunning.startFill(running);
    connect(running, &QDBusPendingCallWatcher::finished, this, &ConsumerPrivate::runningActivitiesCallFinished);
}

void ConsumerPrivate::currentActivityCallFinished(QDBusPendingCallWatcher *call)
{
    QDBusPendingReply<QString> reply = *call;
    // An error is stored too, as the null identifier. Skipping finishFill would leave readers on
    // other threads waiting.
    currentActivity.finishFill(call, reply.isError() ? QString::fromLatin1(nulluuid) : reply.value());
    call->deleteLater();
}

void ConsumerPrivate::listActivitiesCallFinished(QDBusPendingCallWatcher *call)
{
    QDBusPendingReply<QStringList> reply = *call;
    // Here an error becomes an empty list, unlike the placeholder entry that consumers return when
    // the service is absent.
    listAll.finishFill(call, reply.isError() ? QStringList() : reply.value());
    call->deleteLater();
}

void ConsumerPrivate::runningActivitiesCallFinished(QDBusPendingCallWatcher *call)
{
    QDBusPendingReply<QStringList> reply = *call;
    listRunning.finishFill(call, reply.isError() ? QStringList() : reply.value());
    call->deleteLater();
}

void ConsumerPrivate::setCurrentActivity(const QString &activity)
{
    // Stored before the emission, so a slot that asks for the current activity does not get the
    // previous one.
    currentActivity.set(activity);
    emit currentActivityChanged(activity);
}

void ConsumerPrivate::addActivity(const QString &activity)
{
    if (!listAll.peek().contains(activity)) {
        listAll.update([activity](QStringList &all) {
            // The check inside the change makes it repeatable: if the pending answer already holds
            // the activity, applying the change again adds no duplicate.
            if (!all.contains(activity))
                all << activity;
        });
        // A new activity counts as running.
        listRunning.update([activity](QStringList &running) {
            if (!running.contains(activity))
                running << activity;
        });
    }
    emit activityAdded(activity);
}

void ConsumerPrivate::removeActivity(const QString &activity)
{
    // Removed from both lists, which keeps the running list from naming an activity that is gone.
    // removeAll does nothing on a second pass.
    listAll.update([activity](QStringList &all) { all.removeAll(activity); });
    listRunning.update([activity](QStringList &running) { running.removeAll(activity); });
    emit activityRemoved(activity);
}

void ConsumerPrivate::setActivityState(const QString &activity, int state)
{
    if (!listAll.peek().contains(activity)) {
        qWarning() << "trying to alter state of unknown activity!!";
        return;
    }
    listRunning.update([activity, state](QStringList &running) {
        // Any state other than Running takes the activity out of the running list, transitional
        // ones included.
        if (state == Info::Running) {
            if (!running.contains(activity))
                running << activity;
        } else {
            running.removeAll(activity);
        }
    });
}

void ConsumerPrivate::setServicePresent(bool present)
{
    emit serviceStatusChanged(present ? Consumer::Running : Consumer::NotRunning);
    // When the service goes away, the old values stay in the cache; the consumers' getters check
    // presence first and do not show them. Its return starts three new fills.
    if (present)
        initializeCachedData();
}

}
