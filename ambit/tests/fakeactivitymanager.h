#ifndef FAKEACTIVITYMANAGER_H
#define FAKEACTIVITYMANAGER_H

// A small stand-in for the activity manager service, for tests: it owns
// "org.vexa.ActivityManager" on a connection and thread of its own, answers
// the four objects' methods from a scripted state, records every call, can
// fail or hold back answers, emits the Activities signals on command and can
// drop and take back its bus name.

#include "activityinfo.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QElapsedTimer>
#include <QThread>
#include <QVariantList>

class FakeActivityManagerObject;

class FakeActivityManager
{
public:
    struct Call {
        QString path;
        QString member;
        QString signature;
        QVariantList arguments;
    };

    // With `present` false the name is not taken yet.
    explicit FakeActivityManager(bool present = true);
    ~FakeActivityManager();

    void takeName();
    void dropName();

    QList<Call> calls() const;
    QList<Call> calls(const QString &member) const;
    void clearCalls();

    // Starts a test afresh: waits until every call this thread's connection
    // sent so far has reached the fake (a busy machine can hold one back past
    // the end of the test that sent it), then sends any held answers, stops
    // holding and forgets the calls.
    void settle();

    // Scripted state.
    void setActivities(const ActivityInfoList &activities);
    ActivityInfoList activities() const;
    void setCurrentActivity(const QString &id);
    void setFeatureOperational(bool operational);
    void setLinkedResources(const QString &activity, const QStringList &uris);
    // Every call of `member` gets an error reply (all members for "*";
    // clearing "*" clears every member).
    void setFailing(const QString &member, bool failing = true);
    // Answers of `member` are computed when called but sent only on release.
    void holdReplies(const QString &member);
    int heldCount(const QString &member) const;
    // Sends the held answers, newest first when `reversed`.
    void releaseHeld(const QString &member, bool reversed = false);

    // Emits an Activities signal.
    void emitSignal(const QString &name, const QVariantList &arguments);

private:
    friend class FakeActivityManagerObject;
    bool handle(const QDBusMessage &message, const QDBusConnection &connection);
    QDBusMessage answer(const QDBusMessage &message);

    mutable QMutex m_mutex;
    QString m_connectionName;
    QThread m_thread;
    FakeActivityManagerObject *m_object = nullptr;
    QList<Call> m_calls;
    ActivityInfoList m_activities;
    QString m_current;
    bool m_featureOperational = true;
    QHash<QString, QStringList> m_linked;
    QSet<QString> m_failing;
    QSet<QString> m_holding;
    QHash<QString, QList<QDBusMessage>> m_held;
    int m_added = 0;
};

#include <vtoolinvocation.h>

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <functional>

// Keeps every test from starting a real service program: a service start
// fails, a detached start is refused.
inline void forbidServiceStarts()
{
    VToolInvocation::setServiceStarter([](const QString &, const QStringList &, QString *) { return 1; });
    VToolInvocation::setDetachedStarter([](const QString &, const QStringList &) { return false; });
}

// Drops or takes back the fake's name and waits until `Manager` has reported it.
template <typename Manager> bool changePresence(FakeActivityManager &fake, bool present)
{
    QSignalSpy spy(Manager::self(), &Manager::servicePresenceChanged);
    if (present)
        fake.takeName();
    else
        fake.dropName();
    while (spy.isEmpty() || spy.last().at(0).toBool() != present) {
        if (!spy.wait(5000))
            return false;
    }
    return true;
}

// Runs `read` on another thread while the answers of `member` are held, then
// releases them; returns whether the read waited for the release.
inline bool readWaitsForRelease(FakeActivityManager &fake, const QString &member, const std::function<void()> &read)
{
    std::atomic<bool> done{false};
    QThread *reader = QThread::create([&] {
        read();
        done = true;
    });
    reader->start();
    QTest::qWait(100);
    const bool waited = !done;
    fake.releaseHeld(member);
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 5000)
        QTest::qWait(10);
    reader->wait();
    delete reader;
    return waited && done;
}

#endif
