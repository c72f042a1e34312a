/*
 * Declares the plug-in object and the three kinds of object it makes by class code. Backend joins
 * them in pairs: a media object's player gets a video widget's output, or the media object is
 * attached to an audio output. The joins rest on player(), output() and attach(), which the
 * front-end interfaces do not have.
 */
#ifndef SONIVO_QTMULTIMEDIABACKEND_H
#define SONIVO_QTMULTIMEDIABACKEND_H

// The multimedia back-end over Qt Multimedia: media objects are media
// players, and an audio output's volume is that of the players joined to it.

#include "backendinterface.h"
#include "audiooutputinterface.h"
#include "mediaobjectinterface.h"
#include "mediasource.h"

#include <QList>
#include <QImage>
#include <QMediaPlayer>
#include <QVideoWidget>
#include <QObject>
#include <QPointer>

namespace SonivoQt
{

class Backend : public QObject, public Sonivo::BackendInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "BackendInterface3.sonivo.vexa.org")
    Q_INTERFACES(Sonivo::BackendInterface)
public:
    QObject *createObject(int classCode, QObject *parent, const QList<QVariant> &arguments) override;
    bool connectNodes(QObject *source, QObject *sink) override;
};

class MediaObject : public QObject, public Sonivo::MediaObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::MediaObjectInterface)
public:
    explicit MediaObject(QObject *parent);

    void play() override;
    void stop() override;
    Sonivo::State state() const override;
    void setSource(const Sonivo::MediaSource &source) override;
    void pause() override;
    qint64 totalTime() const override;
    qint64 currentTime() const override;
    void seek(qint64 time) override;

    // Points into this object, so it must not be kept or deleted by the caller beyond the media
    // object's life.
    QMediaPlayer *player() { return &m_player; }

Q_SIGNALS:
    void finished();
    void stateChanged(Sonivo::State newState, Sonivo::State oldState);

private:
    void updateState();

    QMediaPlayer m_player;
    Sonivo::MediaSource m_source;
    // The last state that updateState() saw; the signal for it may still be queued.
    Sonivo::State m_state = Sonivo::StoppedState;
};

// The picture of a front-end video widget: a Qt video widget filling it.
class VideoWidget : public QObject
{
    Q_OBJECT
public:
    explicit VideoWidget(QObject *parent);
    // Invokable, so that it can be called by name through the meta-object without knowing this
    // class.
    Q_INVOKABLE QImage snapshot() const;
    QVideoWidget *output() const { return m_output; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Owned by the front-end widget it was made in; turns null when that widget deletes it.
    QPointer<QVideoWidget> m_output;
};

class AudioOutput : public QObject, public Sonivo::AudioOutputInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::AudioOutputInterface)
public:
    explicit AudioOutput(QObject *parent);

    qreal volume() const override { return m_volume; }
    void setVolume(qreal volume) override;
    // Expects a non-null object. Attaching one twice leaves two entries, and setVolume() then sets
    // the same player twice to the same value.
    void attach(MediaObject *object);

private:
    qreal m_volume = 1.0;
    // Joined media objects are not owned here and may be deleted at any time, hence the guarded
    // pointers.
    QList<QPointer<MediaObject>> m_objects;
};

}

#endif
