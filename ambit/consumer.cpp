/*
 * Answers questions about activities from a cache shared through ConsumerPrivate, and forwards
 * resource links straight to the service. Reads first check that the service is present and
 * otherwise return a placeholder. A cached read may still wait for a fill under way, while
 * uncached queries block on a D-Bus call. Signals are relayed from the shared object.
 */
#include "consumer.h"
#include "consumer_p.h"
#include "manager_p.h"

namespace Ambit
{

const char nulluuid[] = "00000000-0000-0000-0000-000000000000";

Consumer::Consumer(QObject *parent)
    : QObject(parent)
    , d(ConsumerPrivate::self(this))
{
    // Needed for the status to travel through queued connections between threads.
    qRegisterMetaType<Ambit::Consumer::ServiceStatus>();
    connect(d, &ConsumerPrivate::serviceStatusChanged, this, &Consumer::serviceStatusChanged);
    connect(d, &ConsumerPrivate::currentActivityChanged, this, &Consumer::currentActivityChanged);
    connect(d, &ConsumerPrivate::activityAdded, this, &Consumer::activityAdded);
    connect(d, &ConsumerPrivate::activityRemoved, this, &Consumer::activityRemoved);
}

Consumer::~Consumer()
{
    // Gives up this consumer's share; the last one to leave lets the cache go.
    d->free(this);
}

QString Consumer::currentActivity() const
{
    if (!Manager::isServicePresent())
        return QString::fromLatin1(nulluuid);
    // The shared object is passed as owner: its thread decides whether the read drives the pending
    // call or waits for another thread to store it.
    return d->currentActivity.read(d);
}

QStringList Consumer::listActivities() const
{
    if (!Manager::isServicePresent())
        return QStringList(QString::fromLatin1(nulluuid));
    return d->listAll.read(d);
}

QStringList Consumer::listActivities(Info::State state) const
{
    if (!Manager::isServicePresent())
        return QStringList(QString::fromLatin1(nulluuid));
    if (state == Info::Running)
        return d->listRunning.read(d);
    // Only the running list is cached, so other states cost a blocking round trip.
    QDBusPendingReply<QStringList> reply = Manager::activities()->ListActivities(int(state));
    reply.waitForFinished();
    return reply.isError() ? QStringList(QString::fromLatin1(nulluuid)) : reply.value();
}

Consumer::ServiceStatus Consumer::serviceStatus()
{
    return Manager::isServicePresent() ? Running : NotRunning;
}

void Consumer::linkResourceToActivity(const QUrl &uri, const QString &activity)
{
    if (Manager::isServicePresent())
        Manager::resourcesLinking()->LinkResourceToActivity(uri.toString(), activity);
}

void Consumer::unlinkResourceFromActivity(const QUrl &uri, const QString &activity)
{
    if (Manager::isServicePresent())
        Manager::resourcesLinking()->UnlinkResourceFromActivity(uri.toString(), activity);
}

bool Consumer::isResourceLinkedToActivity(const QUrl &uri, const QString &activity) const
{
    if (!Manager::isServicePresent())
        return false;
    QDBusPendingReply<bool> reply = Manager::resourcesLinking()->IsResourceLinkedToActivity(uri.toString(), activity);
    reply.waitForFinished();
    // A failed call counts as not linked.
    return !reply.isError() && reply.value();
}

}
