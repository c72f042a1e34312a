/*
 * Lets tests drive the front-end classes without a real back-end and then inspect what reached it.
 * TestBackend is the plugin's root object: createObject picks one of the small classes below, and
 * these report through the static record, so a single ordered log covers them all. The flags are
 * read at the moment of each createObject call, so they must be set before the object is
 * requested; changing them later leaves existing objects as they are.
 */
#ifndef SONIVO_TESTBACKEND_H
#define SONIVO_TESTBACKEND_H

// A multimedia back-end for the tests: it makes back-end objects of the
// experimental kinds, answers from a scripted device list and writes down
// every call it or its objects get, in order, in its "calls" property.

#include "audiodataoutput.h"
#include "audiodataoutputinterface.h"
#include "avcaptureinterface.h"
#include "backendinterface.h"
#include "videodataoutputinterface.h"

#include <QObject>
#include <QStringList>

using Sonivo::ObjectDescriptionType;

// Usable through QObject alone: the properties and the Q_INVOKABLE methods can be reached by name,
// so a test that loads the plugin need not link against this class.
class TestBackend : public QObject, public Sonivo::BackendInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "BackendInterface3.sonivo.vexa.org")
    Q_INTERFACES(Sonivo::BackendInterface)
    Q_PROPERTY(QStringList calls READ calls)
    Q_PROPERTY(bool snapshots MEMBER snapshots)
    // Back-end objects without any of the methods invoked by name.
    Q_PROPERTY(bool bare MEMBER bare)
public:
    TestBackend();

    // Static, so the created objects can log without knowing the instance that made them.
    static void record(const QString &call);
    QStringList calls() const;
    Q_INVOKABLE void clearCalls();
    // Replaces the devices of one type: a list of maps with "index" and
    // further properties. Announces the change.
    Q_INVOKABLE void setDevices(int type, const QVariantList &devices);

    QObject *createObject(int classCode, QObject *parent, const QList<QVariant> &arguments) override;
    QList<int> objectDescriptionIndexes(int type) const override;
    QHash<QByteArray, QVariant> objectDescriptionProperties(int type, int index) const override;

    bool snapshots = false;
    bool bare = false;

Q_SIGNALS:
    void objectDescriptionChanged(ObjectDescriptionType);

private:
    // Keyed by the numeric type code; setDevices replaces the whole list under a key and leaves
    // the other types alone.
    QHash<int, QVariantList> devices;
};

// The frontend accessors override the interface, while the format, size and rate methods carry no
// override and are offered by name through the meta-object. The setters store what the getters
// return; the sample rate is fixed.
class TestAudioDataOutput : public QObject, public Sonivo::Experimental::AudioDataOutputInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::Experimental::AudioDataOutputInterface)
public:
    using QObject::QObject;
    Sonivo::Experimental::AbstractAudioDataOutput *frontendObject() const override { return frontend; }
    void setFrontendObject(Sonivo::Experimental::AbstractAudioDataOutput *f) override;

    Q_INVOKABLE Sonivo::Experimental::AudioDataOutput::Format format() const;
    Q_INVOKABLE int dataSize() const;
    Q_INVOKABLE int sampleRate() const;
    Q_INVOKABLE void setFormat(Sonivo::Experimental::AudioDataOutput::Format format);
    Q_INVOKABLE void setDataSize(int size);

    // Not owned and not deleted here; whoever sets it must reset it to null before the front-end
    // goes away.
    Sonivo::Experimental::AbstractAudioDataOutput *frontend = nullptr;
    Sonivo::Experimental::AudioDataOutput::Format currentFormat = Sonivo::Experimental::AudioDataOutput::IntegerFormat;
    int currentDataSize = 0;

Q_SIGNALS:
    // Two overloads that differ in sample type, so a connection must spell out the full parameter
    // type to pick one.
    void dataReady(const QMap<Sonivo::Experimental::AudioDataOutput::Channel, QVector<qint16>> &data);
    void dataReady(const QMap<Sonivo::Experimental::AudioDataOutput::Channel, QVector<float>> &data);
    void endOfMedia(int remainingSamples);
};

class TestVideoDataOutput : public QObject, public Sonivo::Experimental::VideoDataOutputInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::Experimental::VideoDataOutputInterface)
public:
    using QObject::QObject;
    Sonivo::Experimental::AbstractVideoDataOutput *frontendObject() const override { return frontend; }
    void setFrontendObject(Sonivo::Experimental::AbstractVideoDataOutput *f) override;
    // A fixed non-zero answer, distinguishable from the 0 that VideoDataOutput falls back on.
    Q_INVOKABLE int latency() const { return 40; }

    Sonivo::Experimental::AbstractVideoDataOutput *frontend = nullptr;

Q_SIGNALS:
    // This signature must match the string VideoDataOutputPrivate::setupBackendObject connects by,
    // "displayFrame(qint64,qint64)".
    void displayFrame(qint64 nowStamp, qint64 outStamp);
    void endOfMedia();
};

// Remembers the chosen devices and reports a state that its own start, pause and stop do not
// change.
class TestAvCapture : public QObject, public Sonivo::Experimental::AvCaptureInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::Experimental::AvCaptureInterface)
public:
    using QObject::QObject;
    Sonivo::State state() const override { return current; }
    void start() override;
    void pause() override;
    void stop() override;
    Sonivo::AudioCaptureDevice audioCaptureDevice() const override { return audio; }
    Sonivo::VideoCaptureDevice videoCaptureDevice() const override { return video; }
    void setAudioCaptureDevice(const Sonivo::AudioCaptureDevice &device) override;
    void setVideoCaptureDevice(const Sonivo::VideoCaptureDevice &device) override;

    Sonivo::State current = Sonivo::StoppedState;
    Sonivo::AudioCaptureDevice audio;
    Sonivo::VideoCaptureDevice video;

Q_SIGNALS:
    void stateChanged(Sonivo::State newstate, Sonivo::State oldstate);
};

// Has no interface class: Visualization looks for both methods by signature, so renaming one or
// changing its parameters makes the front-end skip it.
class TestVisualization : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE int visualization() const { return current; }
    Q_INVOKABLE void setVisualization(int index);
    // Stays -1 until setVisualization is called, so a test can tell "never set" from index 0.
    int current = -1;
};

// Does not implement SnapshotInterface, so a qobject_cast to it gives null; this is the case where
// snapshots are unavailable.
class TestVideoWidget : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

// Q_INTERFACES is what lets qobject_cast find SnapshotInterface on this object; inheriting it is
// not enough.
class TestSnapshotVideoWidget : public QObject, public Sonivo::Experimental::SnapshotInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::Experimental::SnapshotInterface)
public:
    using QObject::QObject;
    QImage snapshot() const override;
};

#endif
