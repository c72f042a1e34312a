#include "info.h"
#include "info_p.h"
#include "manager_p.h"

#include <vlocalizedstring.h>

namespace Ambit
{

namespace
{
QString mainActivityName()
{
    return i18nc("The name of the main activity - when the activity manager is not running", "Main");
}

const char featureLinking[] = "org.vexa.ActivityManager.Semora/linking";
}

InfoPrivateCommon *InfoPrivateCommon::s_instance = nullptr;

InfoPrivateCommon *InfoPrivateCommon::self()
{
    if (!s_instance)
        s_instance = new InfoPrivateCommon;
    return s_instance;
}

InfoPrivate::InfoPrivate(Info *parent, const QString &id)
    : q(parent)
    , id(id)
{
}

void InfoPrivate::fill()
{
    OrgVexaActivityManagerActivitiesInterface *activities = Manager::activities();
    auto *nameWatcher = new QDBusPendingCallWatcher(activities->ActivityName(id), q);
    name.startFill(nameWatcher);
    QObject::connect(nameWatcher, SIGNAL(finished(QDBusPendingCallWatcher *)), q,
                     SLOT(nameCallFinished(QDBusPendingCallWatcher *)));
    auto *iconWatcher = new QDBusPendingCallWatcher(activities->ActivityIcon(id), q);
    icon.startFill(iconWatcher);
    QObject::connect(iconWatcher, SIGNAL(finished(QDBusPendingCallWatcher *)), q,
                     SLOT(iconCallFinished(QDBusPendingCallWatcher *)));
}

void InfoPrivate::nameCallFinished(QDBusPendingCallWatcher *call)
{
    QDBusPendingReply<QString> reply = *call;
    name.finishFill(call, reply.isError() ? QString() : reply.value());
    call->deleteLater();
}

void InfoPrivate::iconCallFinished(QDBusPendingCallWatcher *call)
{
    QDBusPendingReply<QString> reply = *call;
    icon.finishFill(call, reply.isError() ? QString() : reply.value());
    call->deleteLater();
}

void InfoPrivate::activityStateChanged(const QString &activity, int newState)
{
    if (activity != id)
        return;
    {
        QMutexLocker lock(&stateLock);
        state = newState;
    }
    emit q->stateChanged(Info::State(newState));
}

void InfoPrivate::added(const QString &activity)
{
    if (activity == id)
        emit q->added();
}

void InfoPrivate::removed(const QString &activity)
{
    if (activity == id)
        emit q->removed();
}

void InfoPrivate::started(const QString &activity)
{
    if (activity == id)
        emit q->started();
}

void InfoPrivate::stopped(const QString &activity)
{
    if (activity == id)
        emit q->stopped();
}

void InfoPrivate::infoChanged(const QString &activity)
{
    if (activity == id)
        emit q->infoChanged();
}

void InfoPrivate::nameChanged(const QString &activity, const QString &newName)
{
    if (activity != id)
        return;
    name.set(newName);
    emit q->nameChanged(newName);
}

void InfoPrivate::iconChanged(const QString &activity, const QString &newIcon)
{
    if (activity != id)
        return;
    icon.set(newIcon);
    emit q->iconChanged(newIcon);
}

void InfoPrivate::setServicePresent(bool present)
{
    if (present)
        fill();
}

Info::Info(const QString &activityId, QObject *parent)
    : QObject(parent)
    , d(new InfoPrivate(this, activityId))
{
    qRegisterMetaType<Ambit::Info::State>();
    if (Manager::isServicePresent())
        d->fill();
    OrgVexaActivityManagerActivitiesInterface *activities = Manager::activities();
    connect(activities, SIGNAL(ActivityStateChanged(QString, int)), this, SLOT(activityStateChanged(QString, int)));
    connect(activities, SIGNAL(ActivityChanged(QString)), this, SLOT(infoChanged(QString)));
    connect(activities, SIGNAL(ActivityNameChanged(QString, QString)), this, SLOT(nameChanged(QString, QString)));
    connect(activities, SIGNAL(ActivityIconChanged(QString, QString)), this, SLOT(iconChanged(QString, QString)));
    connect(activities, SIGNAL(ActivityAdded(QString)), this, SLOT(added(QString)));
    connect(activities, SIGNAL(ActivityRemoved(QString)), this, SLOT(removed(QString)));
    connect(activities, SIGNAL(ActivityStarted(QString)), this, SLOT(started(QString)));
    connect(activities, SIGNAL(ActivityStopped(QString)), this, SLOT(stopped(QString)));
    connect(Manager::self(), SIGNAL(servicePresenceChanged(bool)), this, SLOT(setServicePresent(bool)));
}

Info::~Info()
{
    // Pending fills end with their watchers, which are our children.
    d->name.abandonFills();
    d->icon.abandonFills();
}

bool Info::isValid() const
{
    return state() != Invalid;
}

Info::State Info::state() const
{
    {
        QMutexLocker lock(&d->stateLock);
        if (d->state != Invalid)
            return State(d->state);
    }
    QDBusPendingReply<int> reply = Manager::activities()->ActivityState(d->id);
    reply.waitForFinished();
    QMutexLocker lock(&d->stateLock);
    if (!reply.isError())
        d->state = reply.value();
    return State(d->state);
}

VUrl Info::uri() const
{
    return VUrl(QStringLiteral("activities://") + d->id);
}

VUrl Info::resourceUri() const
{
    return VUrl();
}

QString Info::id() const
{
    return d->id;
}

QString Info::name() const
{
    if (!Manager::isServicePresent())
        return mainActivityName();
    return d->name.read(this);
}

QString Info::name(const QString &id)
{
    if (!Manager::isServicePresent())
        return mainActivityName();
    QDBusPendingReply<QString> reply = Manager::activities()->ActivityName(id);
    reply.waitForFinished();
    return reply.isError() ? mainActivityName() : reply.value();
}

QString Info::icon() const
{
    if (!Manager::isServicePresent())
        return QStringLiteral("preferences-activities");
    return d->icon.read(this);
}

bool Info::isEncrypted() const
{
    return false;
}

Info::Availability Info::availability() const
{
    if (!Manager::isServicePresent())
        return Unavailable;
    QDBusPendingReply<QStringList> listed = Manager::activities()->ListActivities();
    listed.waitForFinished();
    if (listed.isError() || !listed.value().contains(d->id))
        return Unavailable;
    QDBusPendingReply<bool> linking = Manager::features()->IsFeatureOperational(QString::fromLatin1(featureLinking));
    linking.waitForFinished();
    return !linking.isError() && linking.value() ? InfoAndLinking : InfoOnly;
}

QList<VUrl> Info::linkedResources() const
{
    QDBusPendingReply<QStringList> reply = Manager::resourcesLinking()->ResourcesLinkedToActivity(d->id);
    reply.waitForFinished();
    QList<VUrl> result;
    if (reply.isError())
        return result;
    for (const QString &text : reply.value())
        result << VUrl(text);
    return result;
}

void Info::linkResource(const VUrl &uri)
{
    Manager::resourcesLinking()->LinkResourceToActivity(uri.toString(), d->id);
}

void Info::unlinkResource(const VUrl &uri)
{
    Manager::resourcesLinking()->UnlinkResourceFromActivity(uri.toString(), d->id);
}

bool Info::isResourceLinked(const VUrl &uri)
{
    QDBusPendingReply<bool> reply = Manager::resourcesLinking()->IsResourceLinkedToActivity(uri.toString(), d->id);
    reply.waitForFinished();
    return !reply.isError() && reply.value();
}

}

#include "moc_info.cpp"
