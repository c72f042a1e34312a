/*
 * Drives a small VJob subclass to its possible ends and checks which signals it sends, which error
 * it keeps and when it is deleted. start() merely queues finishNow(), which gives a test time to
 * kill the job first; doKill() then sets m_killed and the queued call does nothing. Tests that
 * read a job after its end switch automatic deletion off and own the job, while the others watch
 * it vanish through a QPointer.
 */
#include "vjob.h"

#include <QtTest>

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

namespace
{
// A job that ends on the next turn of the event loop with a given error, and
// that can be killed only when asked to allow it.
class TestJob : public VJob
{
    Q_OBJECT
public:
    TestJob(int endError, bool killable)
        : m_endError(endError)
        , m_killable(killable)
    {
        setCapabilities(killable ? Killable : NoCapabilities);
    }

    void start() override
    {
        // Passing this as context drops the queued call if the job is destroyed before the timer
        // fires.
        QTimer::singleShot(0, this, [this] { finishNow(); });
    }

    void finishNow()
    {
        // Without this check the queued end would overwrite KilledJobError with m_endError after a
        // successful kill.
        if (m_killed)
            return;
        setError(m_endError);
        if (m_endError)
            setErrorText(QStringLiteral("failed with %1").arg(m_endError));
        emitResult();
    }

    void finishTwice()
    {
        emitResult();
        emitResult();
    }

    void progress(qulonglong done, qulonglong total)
    {
        // The total goes first, so that the processed amount is measured against the right total.
        setTotalAmount(Bytes, total);
        setProcessedAmount(Bytes, done);
    }

protected:
    bool doKill() override
    {
        // Returning false refuses the kill, and m_killed stays false so that the queued end still
        // delivers the result.
        if (!m_killable)
            return false;
        m_killed = true;
        return true;
    }

private:
    int m_endError;
    bool m_killable;
    bool m_killed = false;
};
}

class VJobTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endings_data();
    void endings();
    void resultOnlyOnce();
    void autoDeleteAfterResult();
    void execWaitsForTheEnd_data();
    void execWaitsForTheEnd();
    void percentFollowsBytes();
};

void VJobTest::endings_data()
{
    QTest::addColumn<int>("endError");
    QTest::addColumn<bool>("killable");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("killAccepted");
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("finishedSignals");
    QTest::addColumn<int>("error");

    QTest::newRow("success") << 0 << true << "run" << false << 1 << 1 << 0;
    QTest::newRow("failure") << 150 << true << "run" << false << 1 << 1 << 150;
    // A quiet kill sends finished but no result; with EmitResult, as in the next row, both are
    // sent once.
    QTest::newRow("killed quietly") << 0 << true << "kill" << true << 0 << 1 << int(VJob::KilledJobError);
    QTest::newRow("killed with result") << 0 << true << "killEmit" << true << 1 << 1 << int(VJob::KilledJobError);
    QTest::newRow("kill refused, job goes on") << 0 << false << "killEmit" << false << 1 << 1 << 0;
}

void VJobTest::endings()
{
    QFETCH(int, endError);
    QFETCH(bool, killable);
    QFETCH(QString, action);
    QFETCH(bool, killAccepted);
    QFETCH(int, results);
    QFETCH(int, finishedSignals);
    QFETCH(int, error);

    TestJob *job = new TestJob(endError, killable);
    // The job is read after its end, so it must not delete itself; the delete at the bottom is its
    // counterpart.
    job->setAutoDelete(false);
    QSignalSpy resultSpy(job, &VJob::result);
    QSignalSpy finishedSpy(job, &VJob::finished);
    job->start();
    if (action == QLatin1String("kill"))
        QCOMPARE(job->kill(), killAccepted);
    else if (action == QLatin1String("killEmit"))
        QCOMPARE(job->kill(VJob::EmitResult), killAccepted);

    // Let the queued end run (it must do nothing after a kill).
    QTRY_VERIFY_WITH_TIMEOUT(job->isFinished(), 5000);
    // After an accepted kill the job can already count as finished, so the wait above may not turn
    // the event loop. This call gives the queued finishNow() its chance to do harm.
    QCoreApplication::processEvents();

    QCOMPARE(resultSpy.count(), results);
    QCOMPARE(finishedSpy.count(), finishedSignals);
    QCOMPARE(job->error(), error);
    if (results == 1)
        QCOMPARE(resultSpy.at(0).at(0).value<VJob *>(), static_cast<VJob *>(job));
    if (endError)
        QCOMPARE(job->errorString(), QStringLiteral("failed with %1").arg(endError));
    // A late kill must be refused and must not send a second result, hence the repeated count.
    QVERIFY2(!job->kill(VJob::EmitResult), "a finished job cannot be killed");
    QCOMPARE(resultSpy.count(), results);
    delete job;
}

void VJobTest::resultOnlyOnce()
{
    TestJob job(0, false);
    job.setAutoDelete(false);
    QSignalSpy resultSpy(&job, &VJob::result);
    job.finishTwice();
    QCOMPARE(resultSpy.count(), 1);
}

void VJobTest::autoDeleteAfterResult()
{
    // The QPointer turns null when the job is destroyed, which is how the deletion is noticed
    // without touching freed memory.
    QPointer<TestJob> job = new TestJob(0, true);
    QSignalSpy resultSpy(job.data(), &VJob::result);
    job->start();
    QTRY_VERIFY_WITH_TIMEOUT(job.isNull(), 5000);
    QCOMPARE(resultSpy.count(), 1);
}

void VJobTest::execWaitsForTheEnd_data()
{
    QTest::addColumn<int>("endError");
    QTest::addColumn<bool>("expected");
    QTest::newRow("success") << 0 << true;
    QTest::newRow("failure") << int(VJob::UserDefinedError) << false;
}

void VJobTest::execWaitsForTheEnd()
{
    QFETCH(int, endError);
    QFETCH(bool, expected);
    QPointer<TestJob> job = new TestJob(endError, false);
    QCOMPARE(job->exec(), expected);
    // The caller may still want the error after exec, so deletion has to wait until the event loop
    // runs again.
    QVERIFY2(job, "exec must not delete the job before it returns");
    QTRY_VERIFY_WITH_TIMEOUT(job.isNull(), 5000);
}

void VJobTest::percentFollowsBytes()
{
    TestJob job(0, false);
    job.setAutoDelete(false);
    QSignalSpy percentSpy(&job, &VJob::percentChanged);
    job.progress(0, 200);
    job.progress(50, 200);
    job.progress(200, 200);
    QCOMPARE(job.percent(), 100ul);
    QCOMPARE(job.processedAmount(VJob::Bytes), 200ull);
    QCOMPARE(job.totalAmount(VJob::Bytes), 200ull);
    // Three reports give two signals: 0 of 200 leaves the percentage at 0, 50 of 200 makes it 25,
    // and 200 of 200 makes it 100.
    QCOMPARE(percentSpy.count(), 2);
    QCOMPARE(percentSpy.at(0).at(1).value<unsigned long>(), 25ul);
}

QTEST_GUILESS_MAIN(VJobTest)
#include "vjobtest.moc"
