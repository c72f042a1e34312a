// The cleaning job: an asynchronous start, the body before the result, and
// the quit flag as the body sees it.

#include "cleaningjob.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class CleaningJobTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsFromTheEventLoop();
    void quitBeforeStartIsLost();
    void quitDuringExecute();
    void notStarted();
    void autoDeleted();
};

namespace
{
class Job : public Semora2::CleaningJob
{
public:
    QString jobName() const override { return QStringLiteral("test job"); }

    QStringList events;
    QList<bool> flagsSeen;
    bool quitInside = false;
    bool flag() const { return shouldQuit(); }

protected:
    void execute() override
    {
        events.append(QStringLiteral("execute"));
        flagsSeen.append(shouldQuit());
        if (quitInside) {
            quit();
            flagsSeen.append(shouldQuit());
        }
    }
};
}

void CleaningJobTest::runsFromTheEventLoop()
{
    Job *job = new Job;
    job->setAutoDelete(false);
    QSignalSpy result(job, &VJob::result);
    connect(job, &VJob::result, job, [job] { job->events.append(QStringLiteral("result")); });
    job->start();
    QVERIFY2(job->events.isEmpty(), "start() returns before the body runs");
    QCOMPARE(result.count(), 0);
    QVERIFY(result.wait(5000));
    QCOMPARE(job->events, (QStringList{QStringLiteral("execute"), QStringLiteral("result")}));
    QCOMPARE(result.count(), 1);
    QCOMPARE(job->error(), 0);
    delete job;
}

void CleaningJobTest::quitBeforeStartIsLost()
{
    Job job;
    job.setAutoDelete(false);
    QSignalSpy result(&job, &VJob::result);
    job.start();
    job.quit();
    QVERIFY(job.flag());
    QVERIFY(result.wait(5000));
    QCOMPARE(job.flagsSeen, QList<bool>{false});
}

void CleaningJobTest::quitDuringExecute()
{
    Job job;
    job.setAutoDelete(false);
    job.quitInside = true;
    QSignalSpy result(&job, &VJob::result);
    job.start();
    QVERIFY(result.wait(5000));
    QCOMPARE(job.flagsSeen, (QList<bool>{false, true}));
    QCOMPARE(result.count(), 1);
}

void CleaningJobTest::notStarted()
{
    Job job;
    QVERIFY(!job.flag());
    QCOMPARE(job.jobName(), QStringLiteral("test job"));
    QCOMPARE(QString::fromLatin1(Semora2::CleaningJob::staticMetaObject.className()),
             QStringLiteral("Semora2::CleaningJob"));
    QVERIFY2(Semora2::CleaningJob::staticMetaObject.indexOfSlot("slotStartExecution()") >= 0,
             "CleaningJob has no slot slotStartExecution()");
}

void CleaningJobTest::autoDeleted()
{
    QPointer<Job> job = new Job;
    QSignalSpy result(job.data(), &VJob::result);
    job->start();
    QVERIFY(result.wait(5000));
    QTRY_VERIFY2(job.isNull(), "an auto-deleting job goes away after its result");
}

QTEST_GUILESS_MAIN(CleaningJobTest)
#include "cleaningjobtest.moc"
