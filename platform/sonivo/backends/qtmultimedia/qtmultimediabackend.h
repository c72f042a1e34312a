#ifndef SONIVO_QTMULTIMEDIABACKEND_H
#define SONIVO_QTMULTIMEDIABACKEND_H

// The multimedia back-end over Qt Multimedia: media objects are media
// players, and an audio output's volume is that of the players joined to it.

#include "backendinterface.h"
#include "audiooutputinterface.h"
#include "mediaobjectinterface.h"
#include "mediasource.h"

#include <QList>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>

namespace SonivoQt {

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

    QMediaPlayer *player() { return &m_player; }

Q_SIGNALS:
    void finished();

private:
    QMediaPlayer m_player;
    Sonivo::MediaSource m_source;
};

class AudioOutput : public QObject, public Sonivo::AudioOutputInterface
{
    Q_OBJECT
    Q_INTERFACES(Sonivo::AudioOutputInterface)
public:
    explicit AudioOutput(QObject *parent);

    qreal volume() const override { return m_volume; }
    void setVolume(qreal volume) override;
    void attach(MediaObject *object);

private:
    qreal m_volume = 1.0;
    QList<QPointer<MediaObject>> m_objects;
};

}

#endif
