/*
 * Drives the process-wide audio player with embedded and external sounds and checks what each
 * request starts, replaces or refuses. The evidence comes from the fake back-end: sources() reads
 * its log, playing() reads the state of its media objects. The player and the back-end are shared
 * between the cases, so init() brings them to a known state and cleanup() takes back the document,
 * random source and logging rules a case has set. One case starts this executable a second time
 * with --exit-child, which main() hands to exitChild() before it creates an application.
 */
#include "action.h"
#include "audioplayer.h"
#include "fakebackend.h"
#include "messagecapture.h"
#include "sound.h"
#include "vexatest.h"
#include "vrandom.h"

#include <QIODevice>
#include <QLoggingCategory>
#include <QPointer>
#include <QtTest>

using namespace Perusa;

// The process-wide player over the fake multimedia back-end, which plays
// nothing and lets the test end a playback.
class AudioPlayerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nullSound();
    void externalWithoutLocalDocument_data();
    void externalWithoutLocalDocument();
    void externalSources_data();
    void externalSources();
    void nothingToPlay_data();
    void nothingToPlay();
    void mixing();
    void repeatingEmbeddedSound();
    void endOfOneMixedSound();
    void idleStop();
    void playbackIds();
    void releasedOnQuit();
    void exitAfterApplication();

private:
    // Sources logged since init() cleared the log, in order. Playbacks that have since stopped are
    // still in it, so it tells what was started, not what is running.
    QStringList sources() const;
    // Media objects that are playing at the moment of the call.
    QList<SonivoFake::MediaObject *> playing() const;

    // Set anew by init() before each case and not deleted here.
    SonivoFake::Backend *m_backend = nullptr;
    // Not owned by the test. releasedOnQuit() makes the player go away and has to fetch a new one,
    // because cleanup() still calls through this pointer.
    AudioPlayer *m_player = nullptr;
};

namespace
{

// The folder of this URL is where externalSources_data() expects relative sound names to end up:
// "beep.wav" becomes /home/u/docs/beep.wav.
const QString documentUrl = QStringLiteral("file:///home/u/docs/slides.pdf");

// A sound of a type no player knows.
class OddSound : public Sound
{
public:
    OddSound()
        : Sound(QVariant(QByteArray("data")), 7)
    {
    }
};

// Handed out from the front by nextRandom(), which gives 1 once the list is empty.
QList<int> randomValues;
// Counts the calls of nextRandom(), so that a case can tell how many ids were tried and thrown
// away.
int draws = 0;
// A plain function with its data in the two variables above, since its address is what
// VRandom::setTestSource() gets.
int nextRandom()
{
    ++draws;
    return randomValues.isEmpty() ? 1 : randomValues.takeFirst();
}

}

QStringList AudioPlayerTest::sources() const
{
    QStringList found;
    // qAsConst() keeps the loop from detaching, and so copying, the shared list.
    for (const QString &line : qAsConst(m_backend->log)) {
        if (line.startsWith(QLatin1String("source")))
            found << line;
    }
    return found;
}

QList<SonivoFake::MediaObject *> AudioPlayerTest::playing() const
{
    QList<SonivoFake::MediaObject *> found;
    // The state has to be checked: an object that has finished can stay in the list for a while
    // until it is deleted.
    for (SonivoFake::MediaObject *object : m_backend->mediaObjects()) {
        if (object->state() == Sonivo::PlayingState)
            found << object;
    }
    return found;
}

void AudioPlayerTest::init()
{
    m_backend = SonivoFake::Backend::install();
    m_player = AudioPlayer::instance();
    m_player->stopPlaybacks();
    m_player->setCurrentDocument(VUrl(documentUrl));
    // Cleared last, so that whatever the lines above make the back-end log does not count for the
    // case.
    m_backend->log.clear();
}

void AudioPlayerTest::cleanup()
{
    m_player->stopPlaybacks();
    m_player->setCurrentDocument(VUrl());
    // The source is process-wide. Left in place, later cases would go on drawing from the list of
    // playbackIds().
    VRandom::setTestSource(nullptr);
    // Drops the debug rule that externalSources() and endOfOneMixedSound() switch on.
    QLoggingCategory::setFilterRules(QString());
}

// A null sound is ignored before anything is stopped, so the running sound goes on.
// nothingToPlay() shows the other case, where a real but unplayable sound does end it.
void AudioPlayerTest::nullSound()
{
    const Sound first(QByteArray("RIFF"));
    m_player->playSound(&first);
    QCOMPARE(playing().size(), 1);
    m_player->playSound(nullptr);
    QCOMPARE(playing().size(), 1);
    QCOMPARE(m_player->state(), AudioPlayer::PlaybackPlaying);
}

void AudioPlayerTest::externalWithoutLocalDocument_data()
{
    QTest::addColumn<QString>("document");

    QTest::newRow("no document") << QString();
    QTest::newRow("remote document") << "http://example.org/slides.pdf";
}

// The embedded sound that is already running acts as the witness: a refused external sound must
// neither start nor stop anything. It also has to survive the change of document.
void AudioPlayerTest::externalWithoutLocalDocument()
{
    QFETCH(QString, document);

    const Sound running(QByteArray("RIFF"));
    m_player->playSound(&running);
    m_player->setCurrentDocument(VUrl(document));
    // The second URL is absolute and needs no document to resolve it, yet it is refused as well
    // when the current document is not a local file.
    for (const QString &url : {QStringLiteral("beep.wav"), QStringLiteral("file:///tmp/beep.wav")}) {
        const Sound sound(url);
        m_player->playSound(&sound);
    }
    QCOMPARE(sources(), QStringList{"source stream"});
    QCOMPARE(playing().size(), 1);
}

// An empty source column marks a URL that must be refused; the other rows give the full URL the
// back-end should receive.
void AudioPlayerTest::externalSources_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("source");

    QTest::newRow("bare name: next to the document") << "beep.wav" << "file:///home/u/docs/beep.wav";
    QTest::newRow("sub-folder") << "sounds/a b.wav" << "file:///home/u/docs/sounds/a b.wav";
    QTest::newRow("leading slash: still next to the document") << "/a.wav" << "file:///home/u/docs/a.wav";
    QTest::newRow("file URL") << "file:///usr/share/sounds/bell.oga" << "file:///usr/share/sounds/bell.oga";
    // Never fetched: the document would reach out just by being shown.
    QTest::newRow("web URL refused") << "http://example.org/track.wav" << QString();
    QTest::newRow("other scheme refused") << "ftp://example.org/track.wav" << QString();
}

void AudioPlayerTest::externalSources()
{
    QFETCH(QString, url);
    QFETCH(QString, source);

    // Without this rule the category's debug lines may not be produced, and the capture below
    // would have nothing to find. It must be set before the sound is played.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    const Sound sound(url);
    m_player->playSound(&sound);
    const QStringList lines = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
    QVERIFY(!lines.isEmpty());
    // This line comes first whether the URL is accepted or not, so it is checked ahead of the
    // branch for refused rows.
    QCOMPARE(lines.first(), QStringLiteral("External, \"%1\"").arg(url));
    if (source.isEmpty()) {
        QCOMPARE(sources(), QStringList());
        QVERIFY(playing().isEmpty());
        QCOMPARE(m_player->state(), AudioPlayer::PlaybackStopped);
        // Stricter than nothing playing: a refused URL does not leave even an idle media object
        // behind.
        QVERIFY(m_backend->mediaObjects().isEmpty());
        return;
    }
    QCOMPARE(sources(), QStringList{QStringLiteral("source ") + source});
    QCOMPARE(playing().size(), 1);
    QCOMPARE(m_player->state(), AudioPlayer::PlaybackPlaying);
    QVERIFY2(lines.contains(QStringLiteral("PLAY")), qPrintable(lines.join(QLatin1Char('|'))));
    // The sound was played without an action, and 0.5 is the volume used then.
    QVERIFY2(m_backend->log.contains(QStringLiteral("volume 0.5")), qPrintable(m_backend->log.join(QLatin1Char('|'))));
}

void AudioPlayerTest::nothingToPlay_data()
{
    QTest::addColumn<int>("kind");

    QTest::newRow("empty URL") << 0;
    QTest::newRow("empty data") << 1;
    QTest::newRow("unknown type") << 2;
}

// Each kind is a sound object that exists but gives the player nothing it can play. The running
// sound is stopped all the same, and no new source reaches the back-end.
void AudioPlayerTest::nothingToPlay()
{
    QFETCH(int, kind);

    const Sound first(QByteArray("RIFF"));
    m_player->playSound(&first);
    QCOMPARE(playing().size(), 1);

    // The constructor decides the kind of sound: a QString gives an external one, a QByteArray an
    // embedded one. The pointer to the base class lets one call below serve all three.
    std::unique_ptr<Sound> sound;
    if (kind == 0)
        sound.reset(new Sound(QString()));
    else if (kind == 1)
        sound.reset(new Sound(QByteArray()));
    else
        sound.reset(new OddSound);
    m_player->playSound(sound.get());
    // The request stopped the first sound, and that stays so.
    QVERIFY(m_backend->mediaObjects().isEmpty());
    QCOMPARE(m_player->state(), AudioPlayer::PlaybackStopped);
    // The one entry belongs to the first sound. The log keeps it after the sound has been stopped.
    QCOMPARE(sources(), QStringList{"source stream"});
}

void AudioPlayerTest::mixing()
{
    const Sound first(QStringLiteral("one.wav"));
    const Sound second(QStringLiteral("two.wav"));
    // The first argument is the volume and the last asks for mixing. The third, used in
    // repeatingEmbeddedSound(), asks for repetition.
    const SoundAction alone(0.8, false, false, false, nullptr);
    const SoundAction mixed(0.3, true, false, true, nullptr);

    m_player->playSound(&first);
    // This action does not ask for mixing, so the first sound is replaced and one playback
    // remains.
    m_player->playSound(&second, &alone);
    QCOMPARE(playing().size(), 1);
    QCOMPARE(playing().first()->source.url().fileName(), QStringLiteral("two.wav"));
    QVERIFY2(m_backend->log.contains(QStringLiteral("volume 0.8")), qPrintable(m_backend->log.join(QLatin1Char('|'))));

    // With mixing the running sound stays, which makes two.
    m_player->playSound(&first, &mixed);
    QCOMPARE(playing().size(), 2);
    QVERIFY2(m_backend->log.contains(QStringLiteral("volume 0.3")), qPrintable(m_backend->log.join(QLatin1Char('|'))));
    // One path for each playback started, the replaced one included: three requests give three
    // entries.
    QCOMPARE(m_backend->log.count(QStringLiteral("path")), 3);
}

// An embedded sound is played from a buffer, so a repeat works only if that buffer is back at its
// start before the media object plays again.
void AudioPlayerTest::repeatingEmbeddedSound()
{
    const Sound sound(QByteArray("RIFF data"));
    const SoundAction repeat(0.5, false, true, false, nullptr);
    m_player->playSound(&sound, &repeat);
    QCOMPARE(playing().size(), 1);
    SonivoFake::MediaObject *media = playing().first();
    // Fetched once and used in all rounds: the repeats have to go on with this same device.
    QIODevice *device = media->source.ioDevice();
    QVERIFY(device);
    QVERIFY(device->isOpen());

    for (int round = 1; round <= 3; ++round) {
        // Stands in for the playback reading the sound to its end. If the buffer were not rewound
        // after the round, the read of the next round would return nothing.
        QCOMPARE(device->readAll(), QByteArray("RIFF data"));
        media->finish();
        // Starting the sound counted as the first play, so round 1 ends at 2 and round 3 at 4.
        QCOMPARE(media->plays, round + 1);
        QVERIFY2(device->pos() == 0 && device->isOpen(), "the buffer is opened again");
        QCOMPARE(m_player->state(), AudioPlayer::PlaybackPlaying);
    }

    // The end of the media just starts it again, so the repetition is ended by an explicit stop.
    m_player->stopPlaybacks();
    QVERIFY(m_backend->mediaObjects().isEmpty());
    QCOMPARE(m_player->state(), AudioPlayer::PlaybackStopped);
}

void AudioPlayerTest::endOfOneMixedSound()
{
    const Sound first(QByteArray("one"));
    const Sound second(QByteArray("two"));
    const SoundAction mixed(0.5, false, false, true, nullptr);
    m_player->playSound(&first, &mixed);
    m_player->playSound(&second, &mixed);
    QCOMPARE(playing().size(), 2);

    // Switched on after both sounds have started, so that the capture holds just what the end of
    // one of them writes.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    playing().first()->finish();
    QCOMPARE(playing().size(), 1);
    // The finished object stops playing at once but is deleted later from the event loop, so its
    // removal has to be waited for.
    QTRY_COMPARE(m_backend->mediaObjects().size(), 1);
    QCOMPARE(m_player->state(), AudioPlayer::PlaybackStopped);
    QCOMPARE(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")), QStringList{"finished, 1"});
}

// init() has already stopped the player and cleared the log. A further stop finds nothing to do
// and must not touch the back-end.
void AudioPlayerTest::idleStop()
{
    m_player->stopPlaybacks();
    QCOMPARE(m_player->state(), AudioPlayer::PlaybackStopped);
    QVERIFY2(m_backend->log.isEmpty(), qPrintable(m_backend->log.join(QLatin1Char('|'))));
}

void AudioPlayerTest::playbackIds()
{
    // The second playback draws the first one's id again, then another.
    randomValues = {5, 5, 5, 9};
    draws = 0;
    VRandom::setTestSource(&nextRandom);
    const Sound first(QByteArray("one"));
    const Sound second(QByteArray("two"));
    const SoundAction mixed(0.5, false, false, true, nullptr);
    m_player->playSound(&first, &mixed);
    m_player->playSound(&second, &mixed);
    // One draw for the first playback, which takes 5. The second draws 5 and 5, both in use, and
    // then 9, which is free: 1 + 3 = 4.
    QCOMPARE(draws, 4);
    QCOMPARE(playing().size(), 2);

    // Each end reaches its own playback.
    SonivoFake::MediaObject *firstMedia = playing().first();
    SonivoFake::MediaObject *secondMedia = playing().last();
    // Becomes null if the object is deleted, so the check below can tell whether it survived
    // without touching freed memory.
    QPointer<SonivoFake::MediaObject> secondAlive(secondMedia);
    // The ids tie an end to its playback. With a shared id, this end could remove the second sound
    // instead.
    firstMedia->finish();
    QTRY_COMPARE(m_backend->mediaObjects().size(), 1);
    QVERIFY(secondAlive);
    QCOMPARE(playing(), QList<SonivoFake::MediaObject *>{secondMedia});
    secondMedia->finish();
    QTRY_VERIFY(m_backend->mediaObjects().isEmpty());
}

void AudioPlayerTest::releasedOnQuit()
{
    const Sound sound(QByteArray("RIFF"));
    m_player->playSound(&sound);
    QPointer<AudioPlayer> player(m_player);
    // Invoked by name, the signal runs its connected slots without ending the application, so the
    // test can go on. The player has to be gone by the time the call returns.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QVERIFY2(!player, "the player goes while the application still exists");
    QVERIFY(m_backend->mediaObjects().isEmpty());

    // Asked again, a new one serves.
    m_player = AudioPlayer::instance();
    QVERIFY(m_player);
    QCOMPARE(m_player->state(), AudioPlayer::PlaybackStopped);
    m_player->setCurrentDocument(VUrl(documentUrl));
    m_player->playSound(&sound);
    QCOMPARE(playing().size(), 1);
}

// Needs a process of its own, because the application object of the test run cannot be destroyed
// halfway. A status of 2 means that the child's sound did not start, 3 that a media object was
// left after the application.
void AudioPlayerTest::exitAfterApplication()
{
    QByteArray output;
    const int status = VexaTest::runProgram(QCoreApplication::applicationFilePath(), {QStringLiteral("--exit-child")},
                                            QByteArray(), &output);
    QVERIFY2(status == 0, output.constData());
}

namespace
{

// Plays while an application object of its own exists, and exits after it
// is gone; the player must not outlive it.
int exitChild(int argc, char **argv)
{
    {
        // Lives in the inner block, so that it is destroyed before the last check of the function
        // runs.
        QCoreApplication app(argc, argv);
        SonivoFake::Backend::install();
        AudioPlayer::instance()->setCurrentDocument(VUrl(documentUrl));
        // Static, so that it outlasts the application. An ordinary local declared here would be
        // destroyed before the application, while the player may still be using it.
        static const Sound sound(QByteArray("RIFF"));
        AudioPlayer::instance()->playSound(&sound);
        if (SonivoFake::Backend::instance()->mediaObjects().size() != 1)
            return 2;
    }
    return SonivoFake::Backend::instance()->mediaObjects().isEmpty() ? 0 : 3;
}

}

int main(int argc, char **argv)
{
    // Decided before any application object is created, as there can be just one at a time and
    // exitChild() makes its own. Other arguments go on to QtTest.
    if (argc == 2 && qstrcmp(argv[1], "--exit-child") == 0)
        return exitChild(argc, argv);
    QCoreApplication app(argc, argv);
    AudioPlayerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "audioplayertest.moc"
