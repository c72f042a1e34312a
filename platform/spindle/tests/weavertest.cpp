/*
 * Checks the job queue through the one process-wide Weaver: a job runs once on a pool thread,
 * done() is emitted there, and a finished job still belongs to its creator. RecordingJob notes its
 * thread and its runs, which the tests read after finish() or after the signal has arrived.
 */
#include "job.h"
#include "weaver.h"

#include <QAtomicInt>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace
{

class RecordingJob : public Spindle::Job
{
public:
    void run() override
    {
        runThread = QThread::currentThread();
        ++runs;
    }

    QThread *runThread = nullptr;
    QAtomicInt runs;
};

}

class WeaverTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsOnWorkerAndSignalsThere();
    void completionReachesReceiverThread();
    void neverDeletesJobs();
    void nullJobIgnored();
};

void WeaverTest::runsOnWorkerAndSignalsThere()
{
    RecordingJob job;
    QThread *signalThread = nullptr;
    // A direct connection runs the lambda in the emitting thread; a queued one would show the
    // thread of the receiver instead.
    connect(
        &job, &Spindle::Job::done, &job,
        [&](Spindle::Job *j) {
            QCOMPARE(j, &job);
            signalThread = QThread::currentThread();
        },
        Qt::DirectConnection);
    Spindle::Weaver::instance()->enqueue(&job);
    QVERIFY(Spindle::Weaver::instance()->finish(5000));
    QCOMPARE(int(job.runs), 1);
    QVERIFY(job.runThread);
    QVERIFY(job.runThread != QThread::currentThread());
    QCOMPARE(signalThread, job.runThread);
}

void WeaverTest::completionReachesReceiverThread()
{
    RecordingJob job;
    QObject receiver;
    QThread *slotThread = nullptr;
    // The receiver lives in the test's thread, so the worker's signal is queued until QTRY_VERIFY
    // turns the event loop.
    connect(&job, &Spindle::Job::done, &receiver, [&](Spindle::Job *) { slotThread = QThread::currentThread(); });
    Spindle::Weaver::instance()->enqueue(&job);
    QTRY_VERIFY(slotThread);
    QCOMPARE(slotThread, QThread::currentThread());
}

void WeaverTest::neverDeletesJobs()
{
    QPointer<RecordingJob> job = new RecordingJob;
    Spindle::Weaver::instance()->enqueue(job);
    QVERIFY(Spindle::Weaver::instance()->finish(5000));
    // Carries out a pending deleteLater() at once, so that it would show in the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(job);
    delete job.data();
}

void WeaverTest::nullJobIgnored()
{
    Spindle::Weaver::instance()->enqueue(nullptr);
    QVERIFY(Spindle::Weaver::instance()->finish(5000));
}

QTEST_GUILESS_MAIN(WeaverTest)

#include "weavertest.moc"
