#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pagecontroller.h"
#include "rotationjob.h"

#include <weaver.h>

#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Perusa;

namespace
{

// The plain definition of a clockwise quarter turn, pixel by pixel.
QImage referenceTurn(const QImage &source, int quarterTurns)
{
    QImage result = source;
    for (int t = 0; t < quarterTurns; ++t) {
        QImage turned(result.height(), result.width(), result.format());
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x)
                turned.setPixel(result.height() - 1 - y, x, result.pixel(x, y));
        }
        result = turned;
    }
    return result;
}

QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(width * 1000 + height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    }
    return image;
}

// Records where run() executes, outside the job, which is gone afterwards.
class ThreadRecordingJob : public RotationJob
{
public:
    ThreadRecordingJob(const QImage &image, Rotation from, Rotation to, DocumentObserver *observer, QThread **runThread)
        : RotationJob(image, from, to, observer)
        , m_runThread(runThread)
    {
    }
    void run() override
    {
        *m_runThread = QThread::currentThread();
        RotationJob::run();
    }

private:
    QThread **m_runThread;
};

class Observer : public DocumentObserver
{
};

}

class RotationJobTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rotationMatrix_data();
    void rotationMatrix();
    void turnsLikeReference_data();
    void turnsLikeReference();
    void quarterTurnCorner();
    void deliveryOnGuiThread();
    void clearedPageIsOnlyDisposed();
};

void RotationJobTest::rotationMatrix_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("degrees");
    QTest::newRow("1 to 0") << 1 << 0 << 270;
    QTest::newRow("3 to 1") << 3 << 1 << 180;
    QTest::newRow("0 to 1") << 0 << 1 << 90;
    QTest::newRow("0 to 3") << 0 << 3 << 270;
    QTest::newRow("2 to 2") << 2 << 2 << 0;
    QTest::newRow("source out of range") << 5 << 1 << 0;
    QTest::newRow("target out of range") << 0 << -1 << 0;
}

void RotationJobTest::rotationMatrix()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, degrees);
    QTransform expected;
    expected.rotate(degrees);
    const QTransform matrix = RotationJob::rotationMatrix(Rotation(from), Rotation(to));
    QVERIFY(qFuzzyCompare(matrix.m11() + 2, expected.m11() + 2));
    QVERIFY(qFuzzyCompare(matrix.m12() + 2, expected.m12() + 2));
    QVERIFY(qFuzzyCompare(matrix.m21() + 2, expected.m21() + 2));
    QVERIFY(qFuzzyCompare(matrix.m22() + 2, expected.m22() + 2));
    QCOMPARE(matrix.dx(), 0.0);
    QCOMPARE(matrix.dy(), 0.0);
}

void RotationJobTest::turnsLikeReference_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const QList<QSize> sizes{QSize(100, 50), QSize(101, 37), QSize(1, 7)};
    for (const QSize &size : sizes) {
        for (int from = 0; from < 4; ++from) {
            for (int to = 0; to < 4; ++to) {
                QTest::addRow("%dx%d %d to %d", size.width(), size.height(), from, to) << size << from << to;
            }
        }
    }
}

void RotationJobTest::turnsLikeReference()
{
    QFETCH(QSize, size);
    QFETCH(int, from);
    QFETCH(int, to);
    const QImage source = noise(size.width(), size.height());
    RotationJob job(source, Rotation(from), Rotation(to), nullptr);
    QVERIFY(job.image().isNull());
    job.run();
    const QImage expected = referenceTurn(source, ((to - from) % 4 + 4) % 4);
    QCOMPARE(job.image().size(), expected.size());
    QVERIFY(job.image().convertToFormat(QImage::Format_ARGB32) == expected);
    QCOMPARE(job.rotation(), Rotation(to));
}

void RotationJobTest::quarterTurnCorner()
{
    QImage source(100, 50, QImage::Format_ARGB32);
    source.fill(Qt::white);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    RotationJob job(source, Rotation0, Rotation90, nullptr);
    job.run();
    QCOMPARE(job.image().size(), QSize(50, 100));
    QCOMPARE(job.image().pixel(49, 0), qRgb(255, 0, 0));
}

void RotationJobTest::deliveryOnGuiThread()
{
    Page page(6, 100, 50, Rotation0);
    PagePrivate *d = PagePrivate::get(&page);
    PageController controller;
    Observer o;
    QThread *runThread = nullptr;
    ThreadRecordingJob *job = new ThreadRecordingJob(QImage(10, 20, QImage::Format_ARGB32), Rotation0, Rotation90, &o,
                                                     &runThread);
    job->setPage(d);
    job->setRect(NormalizedRect(0, 0, 1, 1));
    QCOMPARE(job->rect(), NormalizedRect(0, 0, 1, 1));
    QCOMPARE(job->observer(), &o);
    QPointer<RotationJob> watched(job);

    QThread *signalThread = nullptr;
    connect(&controller, &PageController::rotationFinished, this, [&](int number, Page *p) {
        signalThread = QThread::currentThread();
        QCOMPARE(number, 6);
        QCOMPARE(p, &page);
        // Delivered to the page before the signal.
        QVERIFY(page.hasPixmap(&o, 20, 10));
        // Deletion is deferred, so the job is still there.
        QVERIFY(watched);
    });
    controller.addRotationJob(job);
    QTRY_VERIFY(signalThread);
    QCOMPARE(signalThread, QThread::currentThread());
    QVERIFY(runThread && runThread != QThread::currentThread());
    QTRY_VERIFY(watched.isNull());
}

void RotationJobTest::clearedPageIsOnlyDisposed()
{
    PageController controller;
    QSignalSpy finished(&controller, &PageController::rotationFinished);
    RotationJob *job = new RotationJob(QImage(10, 20, QImage::Format_ARGB32), Rotation0, Rotation90, nullptr);
    QPointer<RotationJob> watched(job);
    controller.addRotationJob(job);
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(finished.count(), 0);

    // A controller that goes away first still lets its jobs be disposed of.
    PageController *gone = new PageController;
    RotationJob *orphan = new RotationJob(QImage(3000, 3000, QImage::Format_ARGB32), Rotation0, Rotation180, nullptr);
    QPointer<RotationJob> watchedOrphan(orphan);
    gone->addRotationJob(orphan);
    delete gone;
    QVERIFY(Spindle::Weaver::instance()->finish(20000));
    QTRY_VERIFY(watchedOrphan.isNull());
}

QTEST_MAIN(RotationJobTest)

#include "rotationjobtest.moc"
