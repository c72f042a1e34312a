/*
 * Builds the test back-end's objects and keeps one process-wide list of text entries that the
 * back-end and its objects append to. A request enters through createObject, which logs it and
 * picks a class by code; the objects then log their own setter and control calls through
 * TestBackend::record. Device queries are answered from the lists stored by setDevices and are not
 * logged.
 */
#include "testbackend.h"

#include <QImage>

namespace
{
// The function-local static is built on first use and shared by all callers, so record can be
// static and the created objects need no pointer to their back-end. Entries outlive a TestBackend
// until clearCalls empties the list.
QStringList &callLog()
{
    static QStringList calls;
    return calls;
}

// Formats a device call by index alone: "capture.setAudioCaptureDevice" with index 3 gives
// "capture.setAudioCaptureDevice(3)".
QString deviceText(const QString &what, int index)
{
    return QStringLiteral("%1(%2)").arg(what).arg(index);
}
}

TestBackend::TestBackend()
{
    // Registered by name so that stateChanged arguments can travel through queued connections.
    qRegisterMetaType<Sonivo::State>("Sonivo::State");
}

void TestBackend::record(const QString &call)
{
    callLog() << call;
}

QStringList TestBackend::calls() const
{
    return callLog();
}

void TestBackend::clearCalls()
{
    callLog().clear();
}

void TestBackend::setDevices(int type, const QVariantList &list)
{
    devices[type] = list;
    // Emitted after the list is stored, so a directly connected listener that queries the indexes
    // sees the new devices.
    Q_EMIT objectDescriptionChanged(ObjectDescriptionType(type));
}

QObject *TestBackend::createObject(int classCode, QObject *parent, const QList<QVariant> &arguments)
{
    // Logged before any choice is made, so requests that end in null appear too. Code 5 with no
    // parent and no arguments gives "createObject(5,null,0)".
    record(QStringLiteral("createObject(%1,%2,%3)")
               .arg(classCode)
               .arg(parent ? parent->objectName() : QStringLiteral("null"))
               .arg(arguments.size()));
    // In bare mode even an unknown code yields a plain QObject instead of null; video widgets
    // still go through the switch.
    if (bare && classCode != Sonivo::BackendInterface::VideoWidgetClass)
        return new QObject(parent);
    switch (classCode) {
    case 3:
        return new TestAudioDataOutput(parent);
    case 5:
        return new TestVideoDataOutput(parent);
    case 0x10002:
        return new TestVisualization(parent);
    case 0x10003:
        return new TestAvCapture(parent);
    case Sonivo::BackendInterface::VideoWidgetClass:
        if (snapshots)
            return new TestSnapshotVideoWidget(parent);
        return new TestVideoWidget(parent);
    default:
        return nullptr;
    }
}

QList<int> TestBackend::objectDescriptionIndexes(int type) const
{
    // An unknown type gives an empty list. Order and duplicates are kept, and a map without
    // "index" counts as 0.
    QList<int> indexes;
    for (const QVariant &device : devices.value(type))
        indexes << device.toMap().value(QStringLiteral("index")).toInt();
    return indexes;
}

QHash<QByteArray, QVariant> TestBackend::objectDescriptionProperties(int type, int index) const
{
    QHash<QByteArray, QVariant> properties;
    // There is no early exit: maps with the same index are merged and the later value wins. For
    // index 1, {index: 1, name: "a"} gives {name: "a"}; no match gives an empty hash.
    for (const QVariant &device : devices.value(type)) {
        const QVariantMap map = device.toMap();
        if (map.value(QStringLiteral("index")).toInt() != index)
            continue;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it.key() != QLatin1String("index"))
                properties.insert(it.key().toUtf8(), it.value());
        }
    }
    return properties;
}

void TestAudioDataOutput::setFrontendObject(Sonivo::Experimental::AbstractAudioDataOutput *f)
{
    // Null is a valid argument and is logged as "null"; the pointer is stored without taking
    // ownership.
    TestBackend::record(QStringLiteral("audio.setFrontendObject(%1)").arg(f ? "frontend" : "null"));
    frontend = f;
}

Sonivo::Experimental::AudioDataOutput::Format TestAudioDataOutput::format() const
{
    return currentFormat;
}

int TestAudioDataOutput::dataSize() const
{
    return currentDataSize;
}

int TestAudioDataOutput::sampleRate() const
{
    return 44100;
}

void TestAudioDataOutput::setFormat(Sonivo::Experimental::AudioDataOutput::Format format)
{
    TestBackend::record(QStringLiteral("audio.setFormat(%1)").arg(int(format)));
    currentFormat = format;
}

void TestAudioDataOutput::setDataSize(int size)
{
    TestBackend::record(QStringLiteral("audio.setDataSize(%1)").arg(size));
    currentDataSize = size;
}

void TestVideoDataOutput::setFrontendObject(Sonivo::Experimental::AbstractVideoDataOutput *f)
{
    TestBackend::record(QStringLiteral("video.setFrontendObject(%1)").arg(f ? "frontend" : "null"));
    frontend = f;
}

void TestAvCapture::start()
{
    // Control calls only leave a log entry: current keeps its value and stateChanged is not
    // emitted.
    TestBackend::record(QStringLiteral("capture.start"));
}

void TestAvCapture::pause()
{
    TestBackend::record(QStringLiteral("capture.pause"));
}

void TestAvCapture::stop()
{
    TestBackend::record(QStringLiteral("capture.stop"));
}

void TestAvCapture::setAudioCaptureDevice(const Sonivo::AudioCaptureDevice &device)
{
    TestBackend::record(deviceText(QStringLiteral("capture.setAudioCaptureDevice"), device.index()));
    audio = device;
}

void TestAvCapture::setVideoCaptureDevice(const Sonivo::VideoCaptureDevice &device)
{
    TestBackend::record(deviceText(QStringLiteral("capture.setVideoCaptureDevice"), device.index()));
    video = device;
}

void TestVisualization::setVisualization(int index)
{
    TestBackend::record(QStringLiteral("visualization.setVisualization(%1)").arg(index));
    current = index;
}

QImage TestSnapshotVideoWidget::snapshot() const
{
    // A fixed 4 by 3 plain green picture, so a caller can check size and colour exactly.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image;
}
