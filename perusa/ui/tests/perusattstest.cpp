/*
 * Runs a PerusaTTS client against a fake speech service on the session bus and checks the calls it
 * sends and the signals it emits. init() exports the fake object without claiming the service
 * name, so each test decides with startFake() and stopFake() when the service can be reached. The
 * fake logs incoming calls, which the tests await with waitForCalls(). In the other direction,
 * report() makes it announce job states to the client.
 */
#include "perusatts.h"

#include "vtoolinvocation.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace
{

const char service[] = "org.vexa.vttsd";

// The speech service as far as the client uses it, on a bus connection of
// its own and in a thread of its own, so that it answers while the client
// waits for a reply.
class FakeSpeech : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexa.VSpeech")
public:
    QStringList calls() const
    {
        // Calls are logged in the fake's thread and read in the test's, so the list is copied
        // under the lock.
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    void failSays(bool fail) { m_failSays = fail; }

public Q_SLOTS:
    // QtDBus fills a trailing QDBusMessage parameter with the incoming call; callers do not pass
    // it. The text is logged by length, so "hello" with options 1 becomes "say 5 1". Job numbers
    // count up from 1.
    int say(const QString &text, int options, const QDBusMessage &message)
    {
        record(QStringLiteral("say %1 %2").arg(text.size()).arg(options));
        if (m_failSays) {
            // connectToBus() with a name already in use returns that same connection, so the error
            // leaves on the one the call came in on, and before the slot returns.
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake speech"))
                .send(message.createErrorReply(QDBusError::Failed, QStringLiteral("no voice")));
            return 0;
        }
        return ++m_job;
    }
    // The client gets no reply to these calls and cannot wait for them, so the log may lag behind
    // it.
    Q_NOREPLY void setApplicationName(const QString &name) { record(QStringLiteral("setApplicationName ") + name); }
    Q_NOREPLY void removeJob(int job) { record(QStringLiteral("removeJob %1").arg(job)); }
    Q_NOREPLY void removeAllJobs() { record(QStringLiteral("removeAllJobs")); }
    void report(const QString &appId, int job, int state) { emit jobStateChanged(appId, job, state); }

Q_SIGNALS:
    void jobStateChanged(const QString &appId, int jobNum, int state);

private:
    void record(const QString &call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }

    mutable QMutex m_mutex;
    QStringList m_calls;
    int m_job = 0;
    bool m_failSays = false;
};

}

class PerusaTTSTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void emptyTextConnectsNothing();
    void sayConnectsAndSpeaks();
    void startsTheService();
    void failedStartIsReported();
    void jobsAndStates();
    void otherApplicationsIgnored();
    void errorReplyRecordsNothing();
    void serviceLeavesTheBus();
    void longText();

private:
    void startFake();
    void stopFake();
    void report(const QString &appId, int job, int state);
    QString ownName() const { return QDBusConnection::sessionBus().baseService(); }
    // Waits until the fake recorded that many calls.
    bool waitForCalls(int count);

    QThread *m_thread = nullptr;
    FakeSpeech *m_fake = nullptr;
    PerusaTTS *m_tts = nullptr;
};

void PerusaTTSTest::init()
{
    m_thread = new QThread;
    m_thread->start();
    m_fake = new FakeSpeech;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake speech"));
    QVERIFY(bus.isConnected());
    // Registered first: the signal relay it gets moves along with it.
    QVERIFY(bus.registerObject(QStringLiteral("/VSpeech"), m_fake,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    m_fake->moveToThread(m_thread);
    m_tts = new PerusaTTS(nullptr);
}

void PerusaTTSTest::cleanup()
{
    delete m_tts;
    // The starters capture local variables by reference, so none may stay installed once its test
    // function has returned.
    VToolInvocation::setServiceStarter(nullptr);
    stopFake();
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake speech"));
    bus.unregisterObject(QStringLiteral("/VSpeech"));
    // The fake lives in this thread, so the thread must have finished before the fake is deleted
    // from here.
    m_thread->quit();
    m_thread->wait();
    delete m_fake;
    delete m_thread;
}

void PerusaTTSTest::startFake()
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake speech"));
    QVERIFY(bus.registerService(QString::fromLatin1(service)));
}

void PerusaTTSTest::stopFake()
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake speech"));
    bus.unregisterService(QString::fromLatin1(service));
}

void PerusaTTSTest::report(const QString &appId, int job, int state)
{
    // Returns once the fake has emitted the signal, and would deadlock if the fake lived in the
    // calling thread. The signal still has to cross the bus, so callers wait for its effect.
    QMetaObject::invokeMethod(m_fake, "report", Qt::BlockingQueuedConnection, Q_ARG(QString, appId), Q_ARG(int, job),
                              Q_ARG(int, state));
}

// Keeps the event loop running while it polls, for up to 20 seconds. More calls than asked for
// also count as success, so an exact number needs a check of its own.
bool PerusaTTSTest::waitForCalls(int count)
{
    QElapsedTimer clock;
    clock.start();
    while (m_fake->calls().count() < count && clock.elapsed() < 20000)
        QTest::qWait(10);
    return m_fake->calls().count() >= count;
}

void PerusaTTSTest::emptyTextConnectsNothing()
{
    startFake();
    int starts = 0;
    VToolInvocation::setServiceStarter([&starts](const QString &, const QStringList &, QString *) {
        ++starts;
        return 0;
    });
    m_tts->say(QString());
    m_tts->stopAllSpeechs();
    // Gives a stray call time to arrive; a log read at once could be empty for that reason alone.
    QTest::qWait(50);
    QCOMPARE(m_fake->calls(), QStringList());
    QCOMPARE(starts, 0);
}

void PerusaTTSTest::sayConnectsAndSpeaks()
{
    startFake();
    QSignalSpy has(m_tts, &PerusaTTS::hasSpeechs);
    m_tts->say(QStringLiteral("hello"));
    // Counted without waiting, so say() must have announced the job before it returns.
    QCOMPARE(has.count(), 1);
    QCOMPARE(has.first().first().toBool(), true);
    QVERIFY(waitForCalls(2));
    QCOMPARE(m_fake->calls(), (QStringList{"setApplicationName Perusa", "say 5 1"}));
}

void PerusaTTSTest::startsTheService()
{
    QStringList started;
    VToolInvocation::setServiceStarter([this, &started](const QString &name, const QStringList &, QString *) {
        started << name;
        // The name is taken inside the starter, so the service is on the bus before the start is
        // reported as successful.
        startFake();
        return 0;
    });
    m_tts->say(QStringLiteral("hi"));
    QCOMPARE(started, QStringList{"vttsd.desktop"});
    QVERIFY(waitForCalls(2));
    QCOMPARE(m_fake->calls().last(), QStringLiteral("say 2 1"));
}

void PerusaTTSTest::failedStartIsReported()
{
    VToolInvocation::setServiceStarter([](const QString &, const QStringList &, QString *error) {
        *error = QStringLiteral("no such program");
        return 1;
    });
    QSignalSpy errors(m_tts, &PerusaTTS::errorMessage);
    QSignalSpy has(m_tts, &PerusaTTS::hasSpeechs);
    m_tts->say(QStringLiteral("hi"));
    m_tts->say(QStringLiteral("again"));
    // A failed start is not remembered: each text tries again and reports its own error.
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("Starting Loquela Text-to-Speech service Failed: no such program"));
    QCOMPARE(has.count(), 0);
}

void PerusaTTSTest::jobsAndStates()
{
    startFake();
    QSignalSpy has(m_tts, &PerusaTTS::hasSpeechs);
    m_tts->say(QStringLiteral("one"));
    m_tts->say(QStringLiteral("two"));
    QCOMPARE(has.count(), 2);

    // Finished: the client asks for the removal, the set stays.
    report(ownName(), 1, 6);
    // The log already holds setApplicationName and two say calls, so the removal is the fourth
    // entry, at index 3.
    QVERIFY(waitForCalls(4));
    QCOMPARE(m_fake->calls().at(3), QStringLiteral("removeJob 1"));
    QCOMPARE(has.count(), 2);

    // State 7 takes a job out of the set. Without job 1 the set still holds job 2, so the signal
    // says true; without job 2 it is empty and the signal says false.
    report(ownName(), 1, 7);
    QTRY_COMPARE(has.count(), 3);
    QCOMPARE(has.last().first().toBool(), true);
    report(ownName(), 2, 7);
    QTRY_COMPARE(has.count(), 4);
    QCOMPARE(has.last().first().toBool(), false);
    // Other states change nothing.
    report(ownName(), 2, 3);
    QTest::qWait(50);
    QCOMPARE(has.count(), 4);
}

void PerusaTTSTest::otherApplicationsIgnored()
{
    startFake();
    QSignalSpy has(m_tts, &PerusaTTS::hasSpeechs);
    m_tts->say(QStringLiteral("one"));
    report(QStringLiteral(":1.9999"), 1, 7);
    report(QStringLiteral(":1.9999"), 1, 6);
    // A report of our own after them arrives and is the only one heard.
    report(ownName(), 1, 7);
    // Signals from one sender arrive in order, so once this one is heard the two foreign ones have
    // been delivered too.
    QTRY_COMPARE(has.count(), 2);
    const QStringList calls = m_fake->calls();
    QVERIFY2(!calls.contains(QStringLiteral("removeJob 1")), qPrintable(calls.join(QLatin1Char('|'))));
}

void PerusaTTSTest::errorReplyRecordsNothing()
{
    startFake();
    m_fake->failSays(true);
    QSignalSpy has(m_tts, &PerusaTTS::hasSpeechs);
    m_tts->say(QStringLiteral("one"));
    // An error reply brings no job number, so there is no speech to announce.
    QCOMPARE(has.count(), 0);
}

void PerusaTTSTest::serviceLeavesTheBus()
{
    startFake();
    m_tts->say(QStringLiteral("one"));
    QVERIFY(waitForCalls(2));
    stopFake();
    // Created after the first text was accepted, so a count of 0 means that losing the service
    // emits nothing.
    QSignalSpy has(m_tts, &PerusaTTS::hasSpeechs);
    // The client hears of it through its watcher.
    QTest::qWait(200);
    m_tts->stopAllSpeechs();
    QTest::qWait(50);
    QCOMPARE(m_fake->calls().count(), 2);
    QCOMPARE(has.count(), 0);

    // The next text connects again.
    startFake();
    m_tts->say(QStringLiteral("two"));
    m_tts->stopAllSpeechs();
    QVERIFY(waitForCalls(5));
    // Skips the two calls from before the loss. The application name is sent again because this is
    // a new connection to the service.
    QCOMPARE(m_fake->calls().mid(2), (QStringList{"setApplicationName Perusa", "say 3 1", "removeAllJobs"}));
}

void PerusaTTSTest::longText()
{
    startFake();
    // 1024 * 1024 = 1048576 characters must arrive in a single call, neither cut nor split.
    m_tts->say(QString(1024 * 1024, QLatin1Char('a')));
    QVERIFY(waitForCalls(2));
    QCOMPARE(m_fake->calls().last(), QStringLiteral("say 1048576 1"));
}

QTEST_MAIN(PerusaTTSTest)
#include "perusattstest.moc"
