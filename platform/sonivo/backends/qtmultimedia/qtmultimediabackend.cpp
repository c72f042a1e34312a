/*
 * Makes the Qt Multimedia objects behind the front-end nodes and joins them. Each MediaObject
 * holds one QMediaPlayer; connectNodes either gives that player a video output or puts the media
 * object on an audio output's list, which then controls the player's volume. Player signals come
 * back through updateState and leave as queued finished() and stateChanged() signals.
 */
#include "qtmultimediabackend.h"

#include "mediasource.h"

#include <QEvent>
#include <QIODevice>
#include <QMediaContent>

namespace SonivoQt
{

QObject *Backend::createObject(int classCode, QObject *parent, const QList<QVariant> &arguments)
{
    Q_UNUSED(arguments);
    switch (classCode) {
    case MediaObjectClass:
        return new MediaObject(parent);
    case AudioOutputClass:
        return new AudioOutput(parent);
    case VideoWidgetClass:
        return new VideoWidget(parent);
    default:
        return nullptr;
    }
}

bool Backend::connectNodes(QObject *source, QObject *sink)
{
    auto *object = qobject_cast<MediaObject *>(source);
    if (auto *video = qobject_cast<VideoWidget *>(sink)) {
        // A video widget made without a widget as parent has no output, so the join is refused.
        if (!object || !video->output())
            return false;
        object->player()->setVideoOutput(video->output());
        return true;
    }
    auto *output = qobject_cast<AudioOutput *>(sink);
    if (!object || !output)
        return false;
    output->attach(object);
    return true;
}

MediaObject::MediaObject(QObject *parent)
    : QObject(parent)
{
    // Told after the player's own signal has returned: a receiver may
    // delete this object, and the player with it.
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            QMetaObject::invokeMethod(this, &MediaObject::finished, Qt::QueuedConnection);
        updateState();
    });
    connect(&m_player, &QMediaPlayer::stateChanged, this, &MediaObject::updateState);
    connect(&m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this, &MediaObject::updateState);
}

// Announces a state only when it differs from the last one seen, as several player signals can
// arrive for one change. The error and status signals lead here too, because state() depends on
// the player's error as well. Old and new state are captured by value: the player may have moved
// on by the time the queued call runs.
void MediaObject::updateState()
{
    const Sonivo::State old = m_state;
    m_state = state();
    if (m_state != old)
        QMetaObject::invokeMethod(
            this, [this, old, now = m_state]() { emit stateChanged(now, old); }, Qt::QueuedConnection);
}

void MediaObject::pause()
{
    m_player.pause();
}

qint64 MediaObject::totalTime() const
{
    // A duration of 0 or less becomes -1, the layer's value for a length not known.
    return m_player.duration() > 0 ? m_player.duration() : -1;
}

qint64 MediaObject::currentTime() const
{
    return m_player.position();
}

void MediaObject::seek(qint64 time)
{
    m_player.setPosition(time);
}

void MediaObject::play()
{
    // The player reads a device from where it stands when given it, so a
    // device source is handed over each time, once the caller opened it.
    if (QIODevice *device = m_source.ioDevice())
        m_player.setMedia(QMediaContent(), device);
    m_player.play();
}

void MediaObject::stop()
{
    m_player.stop();
}

Sonivo::State MediaObject::state() const
{
    switch (m_player.state()) {
    case QMediaPlayer::PlayingState:
        return Sonivo::PlayingState;
    case QMediaPlayer::PausedState:
        return Sonivo::PausedState;
    case QMediaPlayer::StoppedState:
        break;
    }
    // An error shows only once the player is stopped; while it plays or is paused, that state is
    // reported instead.
    return m_player.error() != QMediaPlayer::NoError ? Sonivo::ErrorState : Sonivo::StoppedState;
}

void MediaObject::setSource(const Sonivo::MediaSource &source)
{
    m_source = source;
    // A source with a device is only stored here; play() hands the device to the player.
    if (!source.ioDevice())
        m_player.setMedia(QMediaContent(source.url()));
}

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
{
}

void AudioOutput::setVolume(qreal volume)
{
    // The value is stored as given, and only what reaches a player is clamped and scaled: 0.5 sets
    // 50, while 1.7 sets 100 although volume() still returns 1.7.
    m_volume = volume;
    for (const QPointer<MediaObject> &object : qAsConst(m_objects)) {
        // The pointer is null once its media object has been deleted.
        if (object)
            object->player()->setVolume(qRound(qBound<qreal>(0, volume, 1) * 100));
    }
}

void AudioOutput::attach(MediaObject *object)
{
    m_objects.append(QPointer<MediaObject>(object));
    // A player joined after setVolume() would otherwise keep its own volume until the next change.
    object->player()->setVolume(qRound(qBound<qreal>(0, m_volume, 1) * 100));
}

VideoWidget::VideoWidget(QObject *parent)
    : QObject(parent)
{
    if (QWidget *frontend = qobject_cast<QWidget *>(parent)) {
        m_output = new QVideoWidget(frontend);
        m_output->resize(frontend->size());
        frontend->installEventFilter(this);
    }
}

QImage VideoWidget::snapshot() const
{
    return m_output ? m_output->grab().toImage() : QImage();
}

bool VideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The output is a child of the front-end widget, so its parent is the widget being watched.
    // The event is passed on to the base class, which does not consume it, so the widget still
    // handles its own resize.
    if (event->type() == QEvent::Resize && m_output && watched == m_output->parent())
        m_output->resize(static_cast<QWidget *>(watched)->size());
    return QObject::eventFilter(watched, event);
}

}
