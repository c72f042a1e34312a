/*
 * Imitates a back-end without playing anything: its objects write the calls they get into one
 * shared log and change state at once. The front-end makes them through createObject and joins
 * them through connectNodes; a test can also drive them directly. They hold guarded pointers to
 * the back-end, so they can outlive it.
 */
#include "fakebackend.h"

#include "factory.h"
#include "mediasource.h"

#include <QIODevice>

namespace SonivoFake
{

Backend *Backend::instance()
{
    static QPointer<Backend> backend;
    // The guarded pointer reads null if the back-end was deleted, and a new one is then made.
    if (!backend)
        backend = new Backend;
    return backend;
}

Backend *Backend::install()
{
    Backend *backend = instance();
    Sonivo::Factory::setBackend(backend);
    // The same back-end serves again and again, and just its log is reset here; playReachesPlaying
    // and snapshotImage keep their values.
    backend->log.clear();
    return backend;
}

QObject *Backend::createObject(int classCode, QObject *parent, const QList<QVariant> &arguments)
{
    switch (classCode) {
    case MediaObjectClass: {
        auto *object = new MediaObject(this, parent);
        // Guarded, because the object can be deleted elsewhere; mediaObjects() skips the entries
        // that became null.
        m_mediaObjects.append(QPointer<MediaObject>(object));
        return object;
    }
    case VideoWidgetClass:
        return new VideoWidget(this, parent);
    case AudioOutputClass:
        // A missing category is logged as "output -1".
        log.append(QStringLiteral("output %1").arg(arguments.value(0, -1).toInt()));
        return new AudioOutput(this, parent);
    default:
        return nullptr;
    }
}

bool Backend::connectNodes(QObject *source, QObject *sink)
{
    // Direction counts: the media object must be the source, and the sink's class decides which
    // line is logged.
    if (qobject_cast<MediaObject *>(source) && qobject_cast<VideoWidget *>(sink)) {
        log.append(QStringLiteral("video path"));
        return true;
    }
    if (!qobject_cast<MediaObject *>(source) || !qobject_cast<AudioOutput *>(sink))
        return false;
    log.append(QStringLiteral("path"));
    return true;
}

QList<MediaObject *> Backend::mediaObjects() const
{
    QList<MediaObject *> alive;
    for (const QPointer<MediaObject> &object : m_mediaObjects) {
        if (object)
            alive.append(object.data());
    }
    return alive;
}

MediaObject::MediaObject(Backend *backend, QObject *parent)
    : QObject(parent)
    , m_backend(backend)
{
}

void MediaObject::play()
{
    ++plays;
    if (m_backend)
        m_backend->log.append(QStringLiteral("play"));
    setState(!m_backend || m_backend->playReachesPlaying ? Sonivo::PlayingState : Sonivo::LoadingState);
}

void MediaObject::stop()
{
    if (m_backend)
        m_backend->log.append(QStringLiteral("stop"));
    setState(Sonivo::StoppedState);
}

void MediaObject::pause()
{
    if (m_backend)
        m_backend->log.append(QStringLiteral("pause"));
    setState(Sonivo::PausedState);
}

void MediaObject::setState(Sonivo::State state)
{
    const Sonivo::State old = current;
    current = state;
    // A second stop() in a row is logged but sends no signal, as the state stays the same.
    if (old != state)
        emit stateChanged(state, old);
}

Sonivo::State MediaObject::state() const
{
    return current;
}

void MediaObject::setSource(const Sonivo::MediaSource &newSource)
{
    // Kept even for an empty source, which is not logged.
    source = newSource;
    if (!m_backend || newSource.type() == Sonivo::MediaSource::Empty)
        return;
    if (newSource.ioDevice())
        m_backend->log.append(QStringLiteral("source stream"));
    else
        m_backend->log.append(QStringLiteral("source ") + newSource.url().toString());
}

void MediaObject::finish()
{
    // The state changes first, so a slot connected to finished() already finds the object stopped.
    // This does not go through stop(), so the log gets no "stop" line.
    setState(Sonivo::StoppedState);
    emit finished();
}

VideoWidget::VideoWidget(Backend *backend, QObject *parent)
    : QObject(parent)
    , m_backend(backend)
{
}

QImage VideoWidget::snapshot() const
{
    return m_backend ? m_backend->snapshotImage : QImage();
}

AudioOutput::AudioOutput(Backend *backend, QObject *parent)
    : QObject(parent)
    , m_backend(backend)
{
}

void AudioOutput::setVolume(qreal volume)
{
    m_volume = volume;
    if (m_backend)
        m_backend->log.append(QStringLiteral("volume %1").arg(volume));
}

}
