/*
 * Plays the activity service on the session bus for the tests, with scripted answers. Calls arrive
 * through a virtual object that covers everything under /ActivityManager and pass to handle(),
 * which records them and lets answer() build the reply. That object lives in a thread of its own,
 * so the test thread may block on a call; the state both threads share is read and written under
 * m_mutex. Replies can be made to fail, or be held back and released later, and settle() brings
 * both sides to a known point between tests.
 */
#include "fakeactivitymanager.h"

#include <vdbusconnectionpool.h>

#include <QDBusConnectionInterface>
#include <QDBusVirtualObject>
#include <QMetaObject>

namespace
{
const char service[] = "org.vexa.ActivityManager";
const char activitiesPath[] = "/ActivityManager/Activities";
const char activitiesInterface[] = "org.vexa.ActivityManager.Activities";
// Lies under /ActivityManager, so the same object gets it, but handle() answers it before it
// records anything.
const char settlePath[] = "/ActivityManager/Settle";
}

class FakeActivityManagerObject : public QDBusVirtualObject
{
public:
    explicit FakeActivityManagerObject(FakeActivityManager *fake)
        : m_fake(fake)
    {
    }
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        return m_fake->handle(message, connection);
    }

private:
    FakeActivityManager *m_fake;
};

// The address in the connection name keeps two fakes alive at once apart. The service name is
// taken last, once the object is registered, so whoever sees the service appear can already call
// it.
FakeActivityManager::FakeActivityManager(bool present)
    : m_connectionName(QStringLiteral("fake-activity-manager-%1").arg(quintptr(this)))
{
    m_thread.start();
    m_object = new FakeActivityManagerObject(this);
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    connection.registerVirtualObject(QStringLiteral("/ActivityManager"), m_object, QDBusConnection::SubPath);
    // Answers come from a thread of their own, so tests may wait for them.
    m_object->moveToThread(&m_thread);
    if (present)
        takeName();
}

// The path and the name are given up before the thread stops. The object is deleted in its own
// thread, and wait() must return before the members that thread uses are destroyed.
FakeActivityManager::~FakeActivityManager()
{
    QDBusConnection connection(m_connectionName);
    connection.unregisterObject(QStringLiteral("/ActivityManager"), QDBusConnection::UnregisterTree);
    connection.unregisterService(QString::fromLatin1(service));
    QDBusConnection::disconnectFromBus(m_connectionName);
    QMetaObject::invokeMethod(m_object, "deleteLater");
    m_thread.quit();
    m_thread.wait();
}

void FakeActivityManager::takeName()
{
    QDBusConnection(m_connectionName).registerService(QString::fromLatin1(service));
}

void FakeActivityManager::dropName()
{
    QDBusConnection(m_connectionName).unregisterService(QString::fromLatin1(service));
}

QList<FakeActivityManager::Call> FakeActivityManager::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

// Takes no lock itself: calls() locks and hands back a copy to search.
QList<FakeActivityManager::Call> FakeActivityManager::calls(const QString &member) const
{
    QList<Call> result;
    for (const Call &call : calls()) {
        if (call.member == member)
            result << call;
    }
    return result;
}

void FakeActivityManager::clearCalls()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

void FakeActivityManager::settle()
{
    // Messages from one connection reach another in the order they were
    // sent, and the fake handles them in order, so once this call is
    // answered every earlier one has been handled. The unique name reaches
    // the fake whether or not it owns the service name.
    const QString fake = QDBusConnection(m_connectionName).baseService();
    QDBusMessage call = QDBusMessage::createMethodCall(fake, QString::fromLatin1(settlePath),
                                                       QStringLiteral("org.vexa.Test"), QStringLiteral("Settle"));
    // Sent on this thread's pooled connection, since the order holds only within one connection;
    // waits at most 25 seconds.
    VDBusConnectionPool::threadConnection().call(call, QDBus::Block, 25000);
    QStringList held;
    {
        QMutexLocker lock(&m_mutex);
        held = m_held.keys();
    }
    for (const QString &member : held)
        releaseHeld(member);
    QMutexLocker lock(&m_mutex);
    // Also drops members that were held but never called. Activities, links and scripted failures
    // stay as they are.
    m_holding.clear();
    m_calls.clear();
}

void FakeActivityManager::setActivities(const ActivityInfoList &activities)
{
    QMutexLocker lock(&m_mutex);
    m_activities = activities;
}

ActivityInfoList FakeActivityManager::activities() const
{
    QMutexLocker lock(&m_mutex);
    return m_activities;
}

void FakeActivityManager::setCurrentActivity(const QString &id)
{
    QMutexLocker lock(&m_mutex);
    m_current = id;
}

void FakeActivityManager::setFeatureOperational(bool operational)
{
    QMutexLocker lock(&m_mutex);
    m_featureOperational = operational;
}

void FakeActivityManager::setLinkedResources(const QString &activity, const QStringList &uris)
{
    QMutexLocker lock(&m_mutex);
    m_linked.insert(activity, uris);
}

// The star stands for all members. Turned off, it also removes names that were added one by one;
// turned on, it is stored as an entry that answer() looks for.
void FakeActivityManager::setFailing(const QString &member, bool failing)
{
    QMutexLocker lock(&m_mutex);
    if (failing)
        m_failing.insert(member);
    else if (member == QLatin1String("*"))
        m_failing.clear();
    else
        m_failing.remove(member);
}

// A held call is still recorded and carried out; only its reply waits, until releaseHeld() or
// settle().
void FakeActivityManager::holdReplies(const QString &member)
{
    QMutexLocker lock(&m_mutex);
    m_holding.insert(member);
}

int FakeActivityManager::heldCount(const QString &member) const
{
    QMutexLocker lock(&m_mutex);
    return m_held.value(member).size();
}

// Takes the replies out under the lock and sends them once it is let go. New calls to member are
// then answered at once again. With reversed, the held answers go out in the opposite order to
// their calls.
void FakeActivityManager::releaseHeld(const QString &member, bool reversed)
{
    QList<QDBusMessage> replies;
    {
        QMutexLocker lock(&m_mutex);
        m_holding.remove(member);
        replies = m_held.take(member);
    }
    if (reversed)
        std::reverse(replies.begin(), replies.end());
    QDBusConnection connection(m_connectionName);
    for (const QDBusMessage &reply : replies)
        connection.send(reply);
}

// Changes no state: a test that wants CurrentActivity to agree with the signal must call
// setCurrentActivity() too.
void FakeActivityManager::emitSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createSignal(QString::fromLatin1(activitiesPath),
                                                      QString::fromLatin1(activitiesInterface), name);
    message.setArguments(arguments);
    QDBusConnection(m_connectionName).send(message);
}

bool FakeActivityManager::handle(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    if (message.path() == QLatin1String(settlePath)) {
        connection.send(message.createReply());
        return true;
    }
    QDBusMessage reply;
    {
        QMutexLocker lock(&m_mutex);
        // Recorded before the reply is sent, so a caller that has its answer also finds its call
        // in calls().
        m_calls << Call{message.path(), message.member(), message.signature(), message.arguments()};
        reply = answer(message);
        // The reply was built when the call came in and keeps the state of that moment, even if
        // the test changes it before the release.
        if (m_holding.contains(message.member())) {
            m_held[message.member()] << reply;
            return true;
        }
    }
    connection.send(reply);
    return true;
}

// The caller must hold m_mutex. Scripted failures come first, so a failing AddActivity or
// SetCurrentActivity changes nothing.
QDBusMessage FakeActivityManager::answer(const QDBusMessage &message)
{
    const QString member = message.member();
    if (m_failing.contains(member) || m_failing.contains(QStringLiteral("*")))
        return message.createErrorReply(QStringLiteral("org.vexa.ActivityManager.Error.Failed"),
                                        QStringLiteral("scripted failure"));
    const QVariantList args = message.arguments();
    const QString first = args.isEmpty() ? QString() : args.first().toString();
    // The pointer refers into m_activities and is valid only until the list changes, so it must
    // not be used after AddActivity has appended.
    auto find = [&](const QString &id) -> const ActivityInfo * {
        for (const ActivityInfo &info : m_activities) {
            if (info.id == id)
                return &info;
        }
        return nullptr;
    };
    const ActivityInfo *info = find(first);

    if (message.path() == QLatin1String(activitiesPath)) {
        // An unknown id is no error: it gives an empty string, 0 or a default record.
        if (member == QLatin1String("ActivityIcon"))
            return message.createReply(info ? info->icon : QString());
        if (member == QLatin1String("ActivityName"))
            return message.createReply(info ? info->name : QString());
        if (member == QLatin1String("ActivityState"))
            return message.createReply(info ? info->state : 0);
        if (member == QLatin1String("ActivityInformation"))
            return message.createReply(QVariant::fromValue(info ? *info : ActivityInfo()));
        if (member == QLatin1String("AddActivity")) {
            const QString id = QStringLiteral("added-%1").arg(++m_added);
            m_activities << ActivityInfo(id, first, QString(), 2);
            return message.createReply(id);
        }
        if (member == QLatin1String("CurrentActivity"))
            return message.createReply(m_current);
        if (member == QLatin1String("ListActivities")) {
            QStringList ids;
            for (const ActivityInfo &a : m_activities) {
                if (args.isEmpty() || a.state == args.first().toInt())
                    ids << a.id;
            }
            return message.createReply(ids);
        }
        if (member == QLatin1String("ListActivitiesWithInformation"))
            return message.createReply(QVariant::fromValue(m_activities));
        if (member == QLatin1String("SetCurrentActivity")) {
            // An unknown id is refused and leaves the current one in place. No signal is sent on
            // success either; tests use emitSignal() for that.
            if (!info)
                return message.createReply(false);
            m_current = first;
            return message.createReply(true);
        }
        return message.createReply();
    }
    if (member == QLatin1String("IsFeatureOperational") || member == QLatin1String("IsFeatureEnabled"))
        return message.createReply(m_featureOperational);
    if (member == QLatin1String("ListFeatures"))
        return message.createReply(QStringList());
    // Here the resource comes first and the activity second; for ResourcesLinkedToActivity below,
    // the first argument is the activity. With fewer than two arguments the answer is false.
    if (member == QLatin1String("IsResourceLinkedToActivity"))
        return message.createReply(args.size() > 1 && m_linked.value(args.at(1).toString()).contains(first));
    if (member == QLatin1String("ResourcesLinkedToActivity"))
        return message.createReply(m_linked.value(first));
    // Calls without a scripted answer, such as RegisterResourceEvent, are acknowledged with an
    // empty reply.
    return message.createReply();
}
