/*
 * Drives the experimental classes against a test back-end that is loaded once and keeps a text log
 * of the calls it receives. Tests set up its devices and properties through the meta-object
 * system, act on a front-end object, and compare the log, the recorded device queries or the
 * emitted signals. Many of them swap the framework's back-end for null and back, to see what a
 * front-end keeps while it has no back-end object. The back-end, its log and the query list are
 * shared by all tests, so init() resets them before each one.
 */
#include "abstractaudiodataoutput.h"
#include "audiodataoutput.h"
#include "avcapture.h"
#include "avcaptureinterface.h"
#include "backendcapabilities.h"
#include "experimentalbackendcapabilities.h"
#include "experimentalglobalconfig.h"
#include "experimentalmediasource.h"
#include "experimentalvideowidget.h"
#include "factory.h"
#include "factory_p.h"
#include "videodataoutput.h"
#include "videodataoutput2.h"
#include "visualization.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <thread>

using namespace Sonivo;
using namespace Sonivo::Experimental;

namespace
{
// Both sinks have empty overrides, since the tests look at the formats, the running state and the
// back-end calls and never at delivered data.
class AudioSink : public AbstractAudioDataOutput
{
public:
    void packetReady(const QByteArray &, const AudioFormat &) override { }
};

class VideoSink : public AbstractVideoDataOutput
{
public:
    void frameReady(const VideoFrame2 &) override { }
    void endOfMedia() override { }
};

// Builds one entry for the back-end's setDevices. For example, device(3, "a") has the name "a",
// the description "a camera" and the bus 30.
QVariantMap device(int index, const QString &name)
{
    return QVariantMap{{QStringLiteral("index"), index},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("description"), name + QLatin1String(" camera")},
                       {QStringLiteral("bus"), index * 10}};
}

// One device lookup as the query observer reported it. The kind arrives as a plain character
// pointer and is copied into the byte array, so the record does not depend on that pointer
// afterwards.
struct Query {
    QByteArray kind;
    int category;
    int override;
};
}

class SonivoExperimentalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void createOperations();
    void withoutBackend();
    void deviceListChanges();
    void videoCaptureDevices();
    void playbackCategoriesAskForNoCaptureCategory();

    void audioFormats();
    void dataOutputDefaults();
    void runningBeforeBackendObject();
    void audioSettingsReachLaterBackendObject();
    void audioSettingsSurviveReplacement();
    void missingMethodsAnswerStoredValues();
    void videoFramesArriveOnOwnerThread();
    void videoDataOutput();

    void captureAsksAudioThenVideo();
    void captureCategories_data();
    void captureCategories();
    void captureWithoutBackend();
    void captureStateChangesAreQueued();
    void captureDevicesSurviveReplacement();
    void visualizationBeforeBackendObject();
    void snapshot();
    void mediaSources();

private:
    // Reads the log anew on each call, so a list taken earlier does not grow with later back-end
    // calls.
    QStringList calls() const { return backend->property("calls").toStringList(); }
    void clearCalls() { QMetaObject::invokeMethod(backend, "clearCalls"); }
    // Set once in initTestCase() and kept while tests install null or another object as the
    // framework's back-end; init() and cleanup() put it back from here.
    QObject *backend = nullptr;
    QList<Query> queries;
};

void SonivoExperimentalTest::initTestCase()
{
    // The path has to be in the environment before the next line asks for the back-end to be
    // loaded.
    qputenv("SONIVO_BACKEND_PATH", SONIVO_TEST_BACKEND_DIR);
    backend = Sonivo::Factory::backend(true);
    QVERIFY2(backend, "the test back-end did not load");
    // The observer stays installed for the whole run and appends to the shared list, so tests that
    // count queries clear the list right before the step they measure.
    Sonivo::GlobalConfig::setQueryObserver(
        [this](const char *kind, int category, int override) { queries.append({kind, category, override}); });
}

// Runs before each test function and each data row. The logs are cleared last, so whatever the
// reset steps above leave in them does not reach the test.
void SonivoExperimentalTest::init()
{
    Sonivo::Factory::setBackend(backend);
    backend->setProperty("bare", false);
    backend->setProperty("snapshots", false);
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 4), Q_ARG(QVariantList, QVariantList()));
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 5), Q_ARG(QVariantList, QVariantList()));
    clearCalls();
    queries.clear();
}

// Qt Test calls this after a failed test too, so a test that stops early with a null back-end does
// not leave it installed.
void SonivoExperimentalTest::cleanup()
{
    Sonivo::Factory::setBackend(backend);
}

void SonivoExperimentalTest::createOperations()
{
    QObject parent;
    parent.setObjectName(QStringLiteral("owner"));
    QObject *objects[] = {
        Experimental::Factory::createAudioDataOutput(&parent), Experimental::Factory::createVideoDataOutput(&parent),
        Experimental::Factory::createVisualization(&parent), Experimental::Factory::createAvCapture(&parent)};
    for (QObject *object : objects) {
        QVERIFY(object);
        QCOMPARE(object->parent(), &parent);
    }
    // Each entry holds the class code, the parent's object name and the number of arguments, which
    // is 0 because the factory passes an empty list. The last two codes are 0x10002 and 0x10003 in
    // decimal.
    QCOMPARE(calls(), (QStringList{"createObject(3,owner,0)", "createObject(5,owner,0)", "createObject(65538,owner,0)",
                                   "createObject(65539,owner,0)"}));
}

void SonivoExperimentalTest::withoutBackend()
{
    Sonivo::Factory::setBackend(nullptr);
    QVERIFY(!Experimental::Factory::createAudioDataOutput());
    QVERIFY(!Experimental::Factory::createVideoDataOutput());
    QVERIFY(!Experimental::Factory::createVisualization());
    QVERIFY(!Experimental::Factory::createAvCapture());

    // A back-end without the object-creation interface is never asked.
    QObject plain;
    Sonivo::Factory::setBackend(&plain);
    QVERIFY(!Experimental::Factory::createAudioDataOutput());
    QVERIFY(!Experimental::Factory::createAvCapture());
    Sonivo::Factory::setBackend(backend);
    // The log is still empty after both halves: neither the null back-end nor the plain object led
    // to a call on the test back-end.
    QCOMPARE(calls(), QStringList());
}

void SonivoExperimentalTest::deviceListChanges()
{
    // Asking for sender() builds the global factory if no earlier test did, so its connections
    // exist before the device list changes.
    QSignalSpy changed(Experimental::Factory::sender(), SIGNAL(availableVideoCaptureDevicesChanged()));
    // Besides hiding the line, this makes the test fail if the message never comes. It is thus the
    // check that the factory's slot ran, with device type 5.
    QTest::ignoreMessage(QtDebugMsg,
                         "void Sonivo::Experimental::FactoryPrivate::objectDescriptionChanged(Sonivo::Experimental::"
                         "ObjectDescriptionType) 5");
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 5), Q_ARG(QVariantList, QVariantList{device(3, "a")}));
    QCOMPARE(changed.count(), 1);

    // Audio devices are not video devices.
    QTest::ignoreMessage(QtDebugMsg,
                         "void Sonivo::Experimental::FactoryPrivate::objectDescriptionChanged(Sonivo::Experimental::"
                         "ObjectDescriptionType) 4");
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 4), Q_ARG(QVariantList, QVariantList{device(1, "m")}));
    QCOMPARE(changed.count(), 1);
}

void SonivoExperimentalTest::videoCaptureDevices()
{
    QVERIFY(Experimental::BackendCapabilities::availableVideoCaptureDevices().isEmpty());
    // The list stands in its own parentheses because the preprocessor does not treat braces as
    // grouping and would split the macro's arguments at the commas between the devices.
    QMetaObject::invokeMethod(
        backend, "setDevices", Q_ARG(int, 5),
        Q_ARG(QVariantList, (QVariantList{device(7, "front"), device(2, "back"), device(9, "usb")})));

    const QList<Sonivo::VideoCaptureDevice> framework = Sonivo::BackendCapabilities::availableVideoCaptureDevices();
    const QList<Experimental::VideoCaptureDevice> experimental =
        Experimental::BackendCapabilities::availableVideoCaptureDevices();
    QCOMPARE(int(Experimental::VideoCaptureDevice::Type), 65536);
    QCOMPARE(experimental.size(), 3);
    QCOMPARE(framework.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(experimental.at(i).index(), framework.at(i).index());
        QCOMPARE(experimental.at(i).propertyNames(), framework.at(i).propertyNames());
        for (const QByteArray &name : framework.at(i).propertyNames())
            QCOMPARE(experimental.at(i).property(name), framework.at(i).property(name));
        // Converts there and back, so a field lost in either direction shows as an unequal
        // description.
        const Sonivo::VideoCaptureDevice back = sonivoExperimentalVcdToVcd(sonivoVcdToExperimentalVcd(framework.at(i)));
        QVERIFY(back == framework.at(i));
    }
    // The devices were given as 7, 2, 9 and come back in that order, not sorted by index.
    QCOMPARE(experimental.at(0).index(), 7);
    QCOMPARE(experimental.at(1).name(), QStringLiteral("back"));
}

void SonivoExperimentalTest::playbackCategoriesAskForNoCaptureCategory()
{
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 5),
                              Q_ARG(QVariantList, QVariantList{device(4, "only")}));
    const Experimental::GlobalConfig config;
    // The cast makes each value a playback category, so even 3 and 5, which are also numbers of
    // capture categories, are expected to ask with -1.
    for (int category = -1; category <= 5; ++category) {
        queries.clear();
        QCOMPARE(config.videoCaptureDeviceFor(Sonivo::Category(category), 2),
                 config.videoCaptureDeviceFor(Sonivo::NoCaptureCategory, 2));
        QCOMPARE(queries.size(), 2);
        QCOMPARE(queries.at(0).category, -1);
        QCOMPARE(config.videoCaptureDeviceListFor(Sonivo::Category(category)), QList<int>{4});
    }
    queries.clear();
    // Passed without a cast, the capture category keeps its number 3. The argument's type decides
    // here, not its value.
    config.videoCaptureDeviceFor(Sonivo::CommunicationCaptureCategory, 2);
    QCOMPARE(queries.at(0).category, 3);
}

void SonivoExperimentalTest::audioFormats()
{
    const AudioFormat a(44100, 2, Signed16Bit, QSysInfo::LittleEndian);
    const AudioFormat b(48000, 1, Signed16Bit, QSysInfo::BigEndian);
    // The first format is lower in sample rate alone; it has more channels, and little endian
    // sorts after big endian as checked below. The rate must therefore be compared before either
    // of them.
    QVERIFY(a < b);
    QVERIFY(!(b < a));
    const AudioFormat big(48000, 2, Signed16Bit, QSysInfo::BigEndian);
    const AudioFormat little(48000, 2, Signed16Bit, QSysInfo::LittleEndian);
    QVERIFY(big < little);
    QVERIFY(!(little < big));
    QVERIFY(!(little < little));
    // Pins the result for one format, so a change in how the key is computed shows here even if
    // ordering and equality still work.
    QCOMPARE(little.key(), 78691205u);
    QVERIFY(little == AudioFormat(48000, 2, Signed16Bit, QSysInfo::LittleEndian));
    QVERIFY(!(little == big));
    // Three entries with two distinct values: the repeated one is dropped only if hashing and
    // equality agree.
    QSet<AudioFormat> set{little, big, little};
    QCOMPARE(set.size(), 2);
}

void SonivoExperimentalTest::dataOutputDefaults()
{
    AudioSink audio;
    QCOMPARE(audio.allowedFormats(), QSet<AudioFormat>{AudioFormat(48000, 2, Signed16Bit, QSysInfo::LittleEndian)});
    QVERIFY(!audio.isRunning());
    VideoSink video;
    QCOMPARE(video.allowedFormats(), QSet<VideoFrame2::Format>{VideoFrame2::Format(13)});
    VideoDataOutput2 output2;
    QVERIFY(output2.allowedFormats().isEmpty());
    QVERIFY(!output2.isRunning());

    audio.setAllowedFormats({AudioFormat(8000, 1, Signed8Bit)});
    QCOMPARE(audio.allowedFormats().size(), 1);
    // Constructing the outputs and changing their allowed formats must not create a back-end
    // object.
    QCOMPARE(calls(), QStringList());
}

void SonivoExperimentalTest::runningBeforeBackendObject()
{
    AudioSink audio;
    VideoSink video;
    audio.setRunning(true);
    video.start();
    QVERIFY(audio.isRunning());
    QVERIFY(video.isRunning());
    QCOMPARE(calls(), QStringList());

    // The back-end object made later gets the running front-end at once.
    QVERIFY(audio.isValid());
    QVERIFY(video.isValid());
    QCOMPARE(calls(), (QStringList{"createObject(3,null,0)", "audio.setFrontendObject(frontend)",
                                   "createObject(5,null,0)", "video.setFrontendObject(frontend)"}));
    clearCalls();
    audio.stop();
    // Stopping keeps the back-end object and takes the front-end away from it by passing null.
    QCOMPARE(calls(), QStringList{"audio.setFrontendObject(null)"});
}

void SonivoExperimentalTest::audioSettingsReachLaterBackendObject()
{
    Sonivo::Factory::setBackend(nullptr);
    AudioDataOutput output;
    output.setDataSize(1024);
    output.setFormat(AudioDataOutput::FloatFormat);
    QCOMPARE(output.dataSize(), 1024);
    QCOMPARE(output.format(), AudioDataOutput::FloatFormat);
    // With no back-end object there is no rate to report, and the answer is -1; the size and
    // format above come from the front-end's stored values.
    QCOMPARE(output.sampleRate(), -1);
    QCOMPARE(output.property("dataSize").toInt(), 1024);

    Sonivo::Factory::setBackend(backend);
    QVERIFY(output.isValid());
    // The stored values are replayed in a fixed order, format before size, although the test set
    // the size first. The parent's name is empty because the unnamed output is the parent; an
    // object without one is logged as null.
    QCOMPARE(calls(), (QStringList{"createObject(3,,0)", "audio.setFormat(2)", "audio.setDataSize(1024)"}));
    QCOMPARE(output.sampleRate(), 44100);
    QCOMPARE(output.dataSize(), 1024);
}

void SonivoExperimentalTest::audioSettingsSurviveReplacement()
{
    AudioDataOutput output;
    output.setDataSize(2048);
    QVERIFY(output.isValid());
    // The back-end object's own values change behind the front-end.
    QObject *object = output.findChild<QObject *>();
    QVERIFY(object);
    QMetaObject::invokeMethod(object, "setFormat",
                              Q_ARG(Sonivo::Experimental::AudioDataOutput::Format, AudioDataOutput::FloatFormat));
    QMetaObject::invokeMethod(object, "setDataSize", Q_ARG(int, 777));
    clearCalls();

    Sonivo::Factory::setBackend(backend); // replaces every back-end object
    // The new object gets 777 and not the 2048 set through the front-end, so the values must be
    // read from the old object before it is replaced.
    QCOMPARE(calls(), (QStringList{"createObject(3,,0)", "audio.setFormat(2)", "audio.setDataSize(777)"}));
    QCOMPARE(output.format(), AudioDataOutput::FloatFormat);
    QCOMPARE(output.dataSize(), 777);

    QSignalSpy ended(&output, SIGNAL(endOfMedia(int)));
    // The object is looked up again because the earlier pointer names the one that was replaced. A
    // signal from the new one also shows that it was connected.
    QMetaObject::invokeMethod(output.findChild<QObject *>(), "endOfMedia", Q_ARG(int, 12));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 12);
}

void SonivoExperimentalTest::missingMethodsAnswerStoredValues()
{
    // Has to be set before isValid() makes the object. The output then has a back-end object that
    // answers nothing, and falls back on its own values: the stored 300, the default format and
    // -1.
    backend->setProperty("bare", true);
    AudioDataOutput output;
    output.setDataSize(300);
    QVERIFY(output.isValid());
    QCOMPARE(output.dataSize(), 300);
    QCOMPARE(output.format(), AudioDataOutput::IntegerFormat);
    QCOMPARE(output.sampleRate(), -1);

    Visualization visualization;
    visualization.setVisualization(VisualizationDescription(5, {}));
    QCOMPARE(visualization.visualization().index(), 5);
}

void SonivoExperimentalTest::videoFramesArriveOnOwnerThread()
{
    VideoDataOutput2 output;
    QThread *receivedOn = nullptr;
    int width = 0;
    connect(&output, &VideoDataOutput2::frameReadySignal, this, [&](const VideoFrame2 &frame) {
        receivedOn = QThread::currentThread();
        width = frame.width;
    });
    QSignalSpy ended(&output, SIGNAL(endOfMediaSignal()));

    // Both calls are made on a thread that does not own the output, as a back-end's decoding
    // thread might do.
    std::thread worker([&output] {
        VideoFrame2 frame;
        frame.width = 320;
        frame.height = 240;
        frame.format = VideoFrame2::Format_RGB888;
        output.frameReady(frame);
        output.endOfMedia();
    });
    // Joining first makes the next check meaningful: the frame has certainly been handed in, yet
    // the slot has not run, because this thread has not returned to its event loop. QTRY_VERIFY
    // then processes events until it does.
    worker.join();
    QVERIFY(!receivedOn); // queued: nothing yet
    QTRY_VERIFY(receivedOn);
    QCOMPARE(receivedOn, QThread::currentThread());
    QCOMPARE(width, 320);
    QTRY_COMPARE(ended.count(), 1);
}

void SonivoExperimentalTest::videoDataOutput()
{
    VideoDataOutput output;
    // Unlike the audio output, which waits for isValid(), this class creates its back-end object
    // in the constructor.
    QCOMPARE(calls(), QStringList{"createObject(5,,0)"}); // made at once
    QCOMPARE(output.latency(), 40);
    QVERIFY(!output.isRunning());
    output.setRunning(true);
    output.start();
    QVERIFY(!output.isRunning());
    const VideoFrame frame = output.frameForTime(1000);
    QVERIFY(!frame.data);
    QCOMPARE(frame.width, 0);
    QCOMPARE(frame.height, 0);

    QSignalSpy shown(&output, SIGNAL(displayFrame(qint64, qint64)));
    QMetaObject::invokeMethod(output.findChild<QObject *>(), "displayFrame", Q_ARG(qint64, 5), Q_ARG(qint64, 9));
    QCOMPARE(shown.count(), 1);

    // Removing the back-end takes away the object that answered 40, and latency() falls back to 0.
    Sonivo::Factory::setBackend(nullptr);
    QCOMPARE(output.latency(), 0);
}

void SonivoExperimentalTest::captureAsksAudioThenVideo()
{
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 4),
                              Q_ARG(QVariantList, (QVariantList{device(11, "mic")})));
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 5),
                              Q_ARG(QVariantList, (QVariantList{device(21, "cam")})));
    // Cleared after the device lists are set, so the two queries counted below come from the
    // constructor alone.
    queries.clear();
    AvCapture capture(Sonivo::CommunicationCaptureCategory);
    QCOMPARE(queries.size(), 2);
    QCOMPARE(queries.at(0).kind, QByteArray("audio"));
    QCOMPARE(queries.at(1).kind, QByteArray("video"));
    for (const Query &query : qAsConst(queries)) {
        QCOMPARE(query.category, 3);
        QCOMPARE(query.override, 2);
    }
    QCOMPARE(capture.audioCaptureDevice().index(), 11);
    QCOMPARE(capture.videoCaptureDevice().name(), QStringLiteral("cam"));

    // With a back-end object, the devices go to it.
    QVERIFY(capture.isValid());
    // The first entry is the createObject call and is skipped; what follows are the devices chosen
    // before the object existed, audio first.
    QCOMPARE(calls().mid(1), (QStringList{"capture.setAudioCaptureDevice(11)", "capture.setVideoCaptureDevice(21)"}));

    // No preferred device: the invalid description, handed on as it is.
    QMetaObject::invokeMethod(backend, "setDevices", Q_ARG(int, 4), Q_ARG(QVariantList, QVariantList()));
    clearCalls();
    capture.setAudioCaptureDevice(Sonivo::RecordingCaptureCategory);
    QCOMPARE(calls(), QStringList{"capture.setAudioCaptureDevice(-1)"});
    QVERIFY(!capture.audioCaptureDevice().isValid());
}

// Categories 3 and 5 have a capture category of the same number and keep it; each other one maps
// to -1, no capture category.
void SonivoExperimentalTest::captureCategories_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("captureCategory");
    QTest::newRow("communication") << 3 << 3;
    QTest::newRow("accessibility") << 5 << 5;
    QTest::newRow("notification") << 0 << -1;
    QTest::newRow("music") << 1 << -1;
    QTest::newRow("video") << 2 << -1;
    QTest::newRow("game") << 4 << -1;
    QTest::newRow("none") << -1 << -1;
}

void SonivoExperimentalTest::captureCategories()
{
    QFETCH(int, category);
    QFETCH(int, captureCategory);
    AvCapture capture;
    // Drops any queries made by the constructor, leaving one from each of the two setters.
    queries.clear();
    capture.setAudioCaptureDevice(Sonivo::Category(category));
    capture.setVideoCaptureDevice(Sonivo::Category(category));
    QCOMPARE(queries.size(), 2);
    QCOMPARE(queries.at(0).category, captureCategory);
    QCOMPARE(queries.at(1).category, captureCategory);
}

void SonivoExperimentalTest::captureWithoutBackend()
{
    Sonivo::Factory::setBackend(nullptr);
    AvCapture capture;
    QSignalSpy changed(&capture, SIGNAL(stateChanged(Sonivo::State, Sonivo::State)));
    capture.start();
    capture.pause();
    capture.stop();
    // The state is the same 1 after all three requests, and no change is signalled, since there is
    // no back-end object to carry them out.
    QCOMPARE(int(capture.state()), 1);
    QVERIFY(!capture.audioCaptureDevice().isValid());
    QCOMPARE(calls(), QStringList());
    QCOMPARE(changed.count(), 0);
}

void SonivoExperimentalTest::captureStateChangesAreQueued()
{
    AvCapture capture;
    QSignalSpy changed(&capture, SIGNAL(stateChanged(Sonivo::State, Sonivo::State)));
    capture.start();
    // Just the last entry is compared, because start() also created the back-end object and that
    // is logged before it.
    QCOMPARE(calls().last(), QStringLiteral("capture.start"));
    QObject *object = capture.findChild<QObject *>();
    QVERIFY(object);
    QMetaObject::invokeMethod(object, "stateChanged", Q_ARG(Sonivo::State, Sonivo::PlayingState),
                              Q_ARG(Sonivo::State, Sonivo::StoppedState));
    // The back-end object has already emitted, but the front-end's signal waits in the event
    // queue. A direct connection would give a count of 1 here.
    QCOMPARE(changed.count(), 0);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Sonivo::State>(), Sonivo::PlayingState);
}

void SonivoExperimentalTest::captureDevicesSurviveReplacement()
{
    AvCapture capture;
    capture.setAudioCaptureDevice(Sonivo::AudioCaptureDevice(31, {{"name", "first"}}));
    QVERIFY(capture.isValid());
    Experimental::AvCaptureInterface *iface = qobject_cast<Experimental::AvCaptureInterface *>(
        capture.findChild<QObject *>());
    QVERIFY(iface);
    // Changes the devices on the back-end object directly, so the front-end's own copy still says
    // 31 and "first". The replacement below must carry over 32 and 41.
    iface->setAudioCaptureDevice(Sonivo::AudioCaptureDevice(32, {{"name", "second"}}));
    iface->setVideoCaptureDevice(Sonivo::VideoCaptureDevice(41, {{"name", "camera"}}));
    clearCalls();

    Sonivo::Factory::setBackend(backend);
    QCOMPARE(calls(), (QStringList{"createObject(65539,,0)", "capture.setAudioCaptureDevice(32)",
                                   "capture.setVideoCaptureDevice(41)"}));
    QCOMPARE(capture.audioCaptureDevice().name(), QStringLiteral("second"));

    // An experimental description goes in converted.
    capture.setVideoCaptureDevice(Experimental::VideoCaptureDevice(42, {{"name", "other"}}));
    QCOMPARE(capture.videoCaptureDevice().index(), 42);
    QCOMPARE(capture.videoCaptureDevice().name(), QStringLiteral("other"));
}

void SonivoExperimentalTest::visualizationBeforeBackendObject()
{
    Sonivo::Factory::setBackend(nullptr);
    Visualization visualization;
    visualization.setVisualization(VisualizationDescription(7, {}));
    QCOMPARE(visualization.visualization().index(), 7);
    QCOMPARE(calls(), QStringList());

    Sonivo::Factory::setBackend(backend);
    QVERIFY(visualization.isValid());
    // The index 7 chosen without a back-end is handed over as soon as the object is made. The next
    // choice goes straight to the same object, with no second createObject.
    QCOMPARE(calls(), (QStringList{"createObject(65538,,0)", "visualization.setVisualization(7)"}));
    clearCalls();
    visualization.setVisualization(VisualizationDescription(3, {}));
    QCOMPARE(calls(), QStringList{"visualization.setVisualization(3)"});
}

void SonivoExperimentalTest::snapshot()
{
    Experimental::VideoWidget plain;
    QVERIFY(plain.isValid());
    QVERIFY(plain.snapshot().isNull());

    // Set before the second widget gets its back-end object; the first one was made while the
    // property was false and gave a null image.
    backend->setProperty("snapshots", true);
    Experimental::VideoWidget widget;
    QVERIFY(widget.isValid());
    QCOMPARE(widget.snapshot().size(), QSize(4, 3));

    Sonivo::Factory::setBackend(nullptr);
    // With no back-end at all, the answer is again a null image, the same as from a back-end
    // without snapshots.
    Experimental::VideoWidget orphan;
    QVERIFY(orphan.snapshot().isNull());
}

void SonivoExperimentalTest::mediaSources()
{
    const Sonivo::MediaSource a, b, c;
    const QList<Sonivo::MediaSource> list{a, b, c};
    const Experimental::MediaSource source(list);
    QCOMPARE(source.type(), 0xffff);
    QCOMPARE(source.substreams().size(), 3);
    QVERIFY(source.substreams().at(0) == a);
    QVERIFY(source.substreams().at(2) == c);
    // The three sources are all default-constructed and still differ, so equality goes by shared
    // identity and not by content. The same holds below: a copy equals its source, while a second
    // source built from the same list does not.
    QVERIFY(source.substreams().at(1) != c);

    const Experimental::MediaSource copy = source;
    QVERIFY(copy == source);
    const Experimental::MediaSource apart(list);
    QVERIFY(!(apart == source));

    const Experimental::VideoCaptureDevice camera(5, {{"name", "cam"}});
    const Experimental::MediaSource fromDevice(camera);
    // The same number, 65536, that the capture device test expects for VideoCaptureDevice::Type.
    QCOMPARE(fromDevice.type(), 0x10000);
    QVERIFY(fromDevice.substreams().isEmpty());
    QCOMPARE(fromDevice.videoCaptureDevice().index(), 5);
    QCOMPARE(fromDevice.videoCaptureDevice().name(), QStringLiteral("cam"));
}

QTEST_MAIN(SonivoExperimentalTest)
#include "sonivoexperimentaltest.moc"
