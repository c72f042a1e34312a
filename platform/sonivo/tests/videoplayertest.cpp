/*
 * Tests the video player and the seek slider on the fake back-end, watching state signals, the
 * call log, the finished signal and snapshots. The fake back-end is shared by the whole run, so
 * its options are reset before each test function.
 */
#include "factory.h"
#include "fakebackend.h"
#include "mediaobject.h"
#include "mediasource.h"
#include "seekslider.h"
#include "videoplayer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

class VideoPlayerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void stateChanges();
    void finishedAndSnapshot();
    void seekSlider();
};

void VideoPlayerTest::init()
{
    // Lets QSignalSpy store the State arguments as variants.
    qRegisterMetaType<Sonivo::State>();
    SonivoFake::Backend::install();
    // install() leaves this option alone, and stateChanges() ends with it false.
    SonivoFake::Backend::instance()->playReachesPlaying = true;
    SonivoFake::Backend::instance()->snapshotImage = QImage();
}

void VideoPlayerTest::stateChanges()
{
    Sonivo::VideoPlayer player(Sonivo::NoCategory);
    SonivoFake::Backend *backend = SonivoFake::Backend::instance();
    QVERIFY2(backend->log.contains(QStringLiteral("video path")), qPrintable(backend->log.join(QLatin1String(", "))));
    // The spy starts before load(), so the count of 3 below also shows that loading sends no state
    // change.
    QSignalSpy changes(player.mediaObject(), &Sonivo::MediaObject::stateChanged);
    player.load(Sonivo::MediaSource(QUrl::fromLocalFile(QStringLiteral("/films/a.mpg"))));
    player.play();
    QVERIFY(player.isPlaying());
    player.pause();
    QVERIFY(player.isPaused());
    player.stop();
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.at(0).at(0).value<Sonivo::State>(), Sonivo::PlayingState);
    QCOMPARE(int(Sonivo::PlayingState), 2);
    QCOMPARE(changes.at(1).at(0).value<Sonivo::State>(), Sonivo::PausedState);
    // The second argument is the state left behind: pausing reports paused, then playing.
    QCOMPARE(changes.at(1).at(1).value<Sonivo::State>(), Sonivo::PlayingState);
    QCOMPARE(changes.at(2).at(0).value<Sonivo::State>(), Sonivo::StoppedState);
    // Building the player has already logged lines such as "video path", so the comparison starts
    // at the source line.
    QCOMPARE(backend->log.mid(backend->log.indexOf(QStringLiteral("source file:///films/a.mpg"))),
             (QStringList{"source file:///films/a.mpg", "play", "pause", "stop"}));

    // A test can hold the media before it plays.
    backend->playReachesPlaying = false;
    // Goes from stopped to loading and waits there until the test moves the back-end object on.
    player.play();
    QVERIFY(!player.isPlaying());
    backend->mediaObjects().first()->setState(Sonivo::PlayingState);
    QVERIFY(player.isPlaying());
}

void VideoPlayerTest::finishedAndSnapshot()
{
    Sonivo::VideoPlayer player;
    QSignalSpy finished(&player, &Sonivo::VideoPlayer::finished);
    player.play(Sonivo::MediaSource(QUrl(QStringLiteral("http://example.org/a.mpg"))));
    SonivoFake::Backend::instance()->mediaObjects().first()->finish();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!player.isPlaying());

    // init() set a null image, and the player must pass it on as such.
    QVERIFY(player.snapshot().isNull());
    QImage frame(3, 2, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    SonivoFake::Backend::instance()->snapshotImage = frame;
    // QImage compares size and pixels, so the 3 by 2 blue frame must come through unchanged.
    QCOMPARE(player.snapshot(), frame);
}

void VideoPlayerTest::seekSlider()
{
    Sonivo::MediaObject media;
    Sonivo::SeekSlider slider(&media);
    QCOMPARE(slider.iconSize(), QSize(16, 16));
    QCOMPARE(slider.mediaObject(), &media);
    slider.setIconSize(QSize(22, 22));
    QCOMPARE(slider.iconSize(), QSize(22, 22));
    // Without a back-end nothing moves and nothing breaks.
    Sonivo::Factory::setBackend(nullptr);
    Sonivo::MediaObject alone;
    Sonivo::SeekSlider idle(&alone);
    alone.play();
    alone.pause();
    alone.seek(10);
    // The length is -1 when there is no back-end to ask, which also keeps the slider disabled.
    QCOMPARE(alone.totalTime(), qint64(-1));
    QCOMPARE(alone.state(), Sonivo::StoppedState);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(VideoPlayerTest)
#include "videoplayertest.moc"
