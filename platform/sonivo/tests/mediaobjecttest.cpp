/*
 * Tests sources, playback, audio outputs and paths against the fake back-end, mostly by comparing
 * its call log with the expected lines. The log is emptied before each test function, so an
 * expected list holds that test's calls alone. The last test takes the back-end away and later
 * puts it back.
 */
#include "audiooutput.h"
#include "factory.h"
#include "fakebackend.h"
#include "mediaobject.h"
#include "mediasource.h"
#include "path.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

class MediaObjectTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sources_data();
    void sources();
    void playThrough();
    void outputAndPath();
    void noBackend();
};

void MediaObjectTest::init()
{
    // Also restores the back-end after noBackend(), which sets it to null.
    SonivoFake::Backend::install();
}

void MediaObjectTest::sources_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fileName");

    // The blank in the name checks that fileName() gives the plain path, not one with %20.
    QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.wav"))
                                << int(Sonivo::MediaSource::LocalFile) << QStringLiteral("/tmp/a b.wav");
    QTest::newRow("web") << QUrl(QStringLiteral("http://example.org/a.wav")) << int(Sonivo::MediaSource::Url)
                         << QString();
}

void MediaObjectTest::sources()
{
    QFETCH(QUrl, url);
    QFETCH(int, type);
    QFETCH(QString, fileName);

    const Sonivo::MediaSource source(url);
    QCOMPARE(source.type(), type);
    QCOMPARE(source.url(), url);
    QCOMPARE(source.fileName(), fileName);
    QVERIFY(!source.ioDevice());
    const Sonivo::MediaSource copy = source;
    QVERIFY(copy == source);
    QVERIFY(Sonivo::MediaSource(url) != source);
}

void MediaObjectTest::playThrough()
{
    SonivoFake::Backend *backend = SonivoFake::Backend::instance();
    QBuffer buffer;
    buffer.setData("RIFF");
    {
        Sonivo::MediaObject media;
        QSignalSpy finished(&media, &Sonivo::MediaObject::finished);
        media.setCurrentSource(Sonivo::MediaSource(&buffer));
        QCOMPARE(media.currentSource().type(), int(Sonivo::MediaSource::Stream));
        QCOMPARE(media.currentSource().ioDevice(), &buffer);
        media.play();
        QCOMPARE(media.state(), Sonivo::PlayingState);
        // The fake back-end lives on between tests, so an object left behind by an earlier one
        // would raise this count.
        QCOMPARE(backend->mediaObjects().size(), 1);
        // Ends playback from the back-end's side; the front-end must pass on both the signal and
        // the new state.
        backend->mediaObjects().first()->finish();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(media.state(), Sonivo::StoppedState);
        media.stop();
    }
    // The back-end object goes with its node.
    QVERIFY2(backend->mediaObjects().isEmpty(),
             qPrintable(QStringLiteral("%1 back-end objects left").arg(backend->mediaObjects().size())));
    // The test calls stop() once and the fake's finish() logs nothing, so the other "stop" comes
    // from the front-end itself. The check stands after the inner scope so that whatever the media
    // object's destruction logs is included.
    QCOMPARE(backend->log, QStringList({"source stream", "play", "stop", "stop"}));

    // A device gone meanwhile leaves no dangling pointer in the source.
    auto *gone = new QBuffer;
    const Sonivo::MediaSource source(gone);
    delete gone;
    QVERIFY(!source.ioDevice());
    // A null device gives an invalid source, not a stream.
    QCOMPARE(Sonivo::MediaSource(static_cast<QIODevice *>(nullptr)).type(), int(Sonivo::MediaSource::Invalid));
}

void MediaObjectTest::outputAndPath()
{
    SonivoFake::Backend *backend = SonivoFake::Backend::instance();
    Sonivo::AudioOutput output(Sonivo::MusicCategory);
    QCOMPARE(output.category(), Sonivo::MusicCategory);
    output.setVolume(0.25);
    QCOMPARE(output.volume(), 0.25);

    Sonivo::MediaObject media;
    const Sonivo::Path path = Sonivo::createPath(&media, &output);
    QVERIFY(path.isValid());
    QCOMPARE(path.source(), static_cast<Sonivo::MediaNode *>(&media));
    QCOMPARE(path.sink(), static_cast<Sonivo::MediaNode *>(&output));
    // A null sink is turned down before the back-end is asked.
    QVERIFY(!Sonivo::createPath(&media, nullptr).isValid());
    // This one does reach the back-end, which refuses an output as source without logging, so the
    // log below holds a single "path".
    QVERIFY(!Sonivo::createPath(&output, &media).isValid());
    // MusicCategory is 1, hence "output 1".
    QCOMPARE(backend->log, QStringList({"output 1", "volume 0.25", "path"}));
}

void MediaObjectTest::noBackend()
{
    Sonivo::Factory::setBackend(nullptr);
    Sonivo::AudioOutput output(Sonivo::NoCategory);
    output.setVolume(0.75);
    // With no back-end object to ask, the output must remember the volume itself.
    QCOMPARE(output.volume(), 0.75);
    Sonivo::MediaObject media;
    media.setCurrentSource(Sonivo::MediaSource(QUrl(QStringLiteral("file:///tmp/a.wav"))));
    media.play();
    QCOMPARE(media.state(), Sonivo::StoppedState);
    QVERIFY(!Sonivo::createPath(&media, &output).isValid());

    // A back-end coming later gets the settings made meanwhile.
    SonivoFake::Backend *backend = SonivoFake::Backend::install();
    // install() has just emptied the log, so the "source" line expected below shows that play()
    // hands over the source set earlier.
    media.play();
    QCOMPARE(backend->log, QStringList({"source file:///tmp/a.wav", "play"}));
    QCOMPARE(output.volume(), 0.75);
}

QTEST_GUILESS_MAIN(MediaObjectTest)

#include "mediaobjecttest.moc"
