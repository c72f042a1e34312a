#ifndef SONIVO_FAKEBACKEND_H
#define SONIVO_FAKEBACKEND_H

// A multimedia back-end for tests: it plays nothing, writes down what its
// media objects and outputs are told, and lets a test end a playback.
// install() puts it in place of whatever back-end the layer found.

#include "backendinterface.h"
#include "audiooutputinterface.h"
#include "mediaobjectinterface.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace SonivoFake
{

class MediaObject;

class Backend : public QObject, public Sonivo::BackendInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::BackendInterface)
public:
    // The back-end of the layer from now on; its log starts empty.
    static Backend *install();
    static Backend *instance();

    QObject *createObject(int classCode, QObject *parent, const QList<QVariant> &arguments) override;
    bool connectNodes(QObject *source, QObject *sink) override;

    // One line per call, in order: "output <category>", "volume <v>",
    // "path", "source <url>" or "source stream",
    // "play", "stop".
    QStringList log;
    // The media objects made and still alive, oldest first.
    QList<MediaObject *> mediaObjects() const;
    // Whether play() reaches the playing state at once; when false the
    // object stays loading until the test calls setState.
    bool playReachesPlaying = true;
    // What the video widgets' snapshot() returns.
    QImage snapshotImage;

private:
    QList<QPointer<MediaObject>> m_mediaObjects;
};

class MediaObject : public QObject, public Sonivo::MediaObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::MediaObjectInterface)
public:
    explicit MediaObject(Backend *backend, QObject *parent);

    void play() override;
    void stop() override;
    Sonivo::State state() const override;
    void setSource(const Sonivo::MediaSource &source) override;
    void pause() override;

    // Ends the playback as the media's end would.
    void finish();
    // Moves to a state and tells the front-end.
    void setState(Sonivo::State state);

    Sonivo::MediaSource source;
    Sonivo::State current = Sonivo::StoppedState;
    int plays = 0;

Q_SIGNALS:
    void finished();
    void stateChanged(Sonivo::State newState, Sonivo::State oldState);

private:
    QPointer<Backend> m_backend;
};

class VideoWidget : public QObject
{
    Q_OBJECT
public:
    VideoWidget(Backend *backend, QObject *parent);
    Q_INVOKABLE QImage snapshot() const;

private:
    QPointer<Backend> m_backend;
};

class AudioOutput : public QObject, public Sonivo::AudioOutputInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::AudioOutputInterface)
public:
    AudioOutput(Backend *backend, QObject *parent);

    qreal volume() const override { return m_volume; }
    void setVolume(qreal volume) override;

private:
    QPointer<Backend> m_backend;
    qreal m_volume = 1.0;
};

}

#endif
