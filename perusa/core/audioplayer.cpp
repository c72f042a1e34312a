#include "audioplayer.h"
#include "audioplayer_p.h"
#include "debugarea_p.h"

#include "action.h"
#include "sound.h"
#include "vdebug.h"
#include "vrandom.h"

#include <audiooutput.h>
#include <mediaobject.h>
#include <mediasource.h>
#include <path.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QMutex>
#include <QSignalMapper>

namespace Perusa
{

// ---- SoundInfo, PlayData

SoundInfo::SoundInfo(const Sound *s, const SoundAction *action)
    : sound(s)
    , volume(0.5)
    , synchronous(false)
    , repeat(false)
    , mix(false)
{
    if (action) {
        volume = action->volume();
        synchronous = action->synchronous();
        repeat = action->repeat();
        mix = action->mix();
    }
}

PlayData::PlayData()
    : m_mediaobject(nullptr)
    , m_output(nullptr)
    , m_buffer(nullptr)
{
}

PlayData::~PlayData()
{
    if (m_mediaobject)
        m_mediaobject->stop();
    delete m_mediaobject;
    delete m_output;
    delete m_buffer;
}

void PlayData::releaseLater()
{
    m_mediaobject->stop();
    m_mediaobject->deleteLater();
    m_output->deleteLater();
    if (m_buffer)
        m_buffer->deleteLater();
    m_mediaobject = nullptr;
    m_output = nullptr;
    m_buffer = nullptr;
}

void PlayData::play()
{
    // Opening again also winds the data back to its start.
    if (m_buffer)
        m_buffer->open(QIODevice::ReadOnly);
    m_mediaobject->play();
}

// ---- AudioPlayerPrivate

AudioPlayerPrivate::AudioPlayerPrivate(AudioPlayer *qq)
    : q(qq)
    , m_mapper(new QSignalMapper(qq))
    , m_state(AudioPlayer::PlaybackStopped)
{
    QObject::connect(m_mapper, QOverload<int>::of(&QSignalMapper::mapped), q, [this](int id) { finished(id); });
}

AudioPlayerPrivate::~AudioPlayerPrivate()
{
    stopPlayings();
}

int AudioPlayerPrivate::newId() const
{
    int id = 0;
    do {
        id = VRandom::random();
    } while (m_playing.contains(id));
    return id;
}

bool AudioPlayerPrivate::play(const SoundInfo &info)
{
    auto *data = new PlayData;
    data->m_output = new Sonivo::AudioOutput(Sonivo::NoCategory);
    data->m_output->setVolume(info.volume);
    data->m_mediaobject = new Sonivo::MediaObject;
    Sonivo::createPath(data->m_mediaobject, data->m_output);
    data->m_info = info;

    bool valid = false;
    switch (info.sound->soundType()) {
    case Sound::External: {
        const QString url = info.sound->url();
        vDebug(Perusa::DebugArea) << "External," << url;
        if (url.isEmpty())
            break;
        VUrl source;
        if (VUrl::isRelativeUrl(url)) {
            // Looked up next to the document.
            source = m_currentDocument;
            source.setFileName(url);
        } else {
            source = VUrl(url);
        }
        // A document names local files only: a sound of the network would
        // be fetched by merely showing a page.
        if (!source.isLocalFile())
            break;
        const int id = newId();
        m_mapper->setMapping(data->m_mediaobject, id);
        data->m_mediaobject->setCurrentSource(Sonivo::MediaSource(QUrl(source)));
        m_playing.insert(id, data);
        valid = true;
        break;
    }
    case Sound::Embedded: {
        const QByteArray bytes = info.sound->data();
        vDebug(Perusa::DebugArea) << "Embedded," << bytes.size();
        if (bytes.isEmpty())
            break;
        const int id = newId();
        m_mapper->setMapping(data->m_mediaobject, id);
        data->m_buffer = new QBuffer;
        data->m_buffer->setData(bytes);
        data->m_mediaobject->setCurrentSource(Sonivo::MediaSource(data->m_buffer));
        m_playing.insert(id, data);
        valid = true;
        break;
    }
    default:
        break;
    }

    if (!valid) {
        delete data;
        return false;
    }
    vDebug(Perusa::DebugArea) << "Mediaobject:" << data->m_mediaobject;
    QObject::connect(data->m_mediaobject, SIGNAL(finished()), m_mapper, SLOT(map()));
    vDebug(Perusa::DebugArea) << "PLAY";
    data->play();
    m_state = AudioPlayer::PlaybackPlaying;
    return true;
}

void AudioPlayerPrivate::stopPlayings()
{
    // Each playback's media object leaves the mapper as it is deleted.
    qDeleteAll(m_playing);
    m_playing.clear();
    m_state = AudioPlayer::PlaybackStopped;
}

void AudioPlayerPrivate::finished(int id)
{
    const QHash<int, PlayData *>::iterator it = m_playing.find(id);
    if (it == m_playing.end())
        return;

    PlayData *data = it.value();
    if (data->m_info.repeat) {
        data->play();
    } else {
        // This runs inside the media object's finished() and the mapper's
        // map(), which still reads its entry for it: the objects go once
        // that has returned, and the mapping with the media object.
        QObject::disconnect(data->m_mediaobject, nullptr, m_mapper, nullptr);
        m_playing.erase(it);
        data->releaseLater();
        delete data;
        // Stopped, even while other mixed sounds still play.
        m_state = AudioPlayer::PlaybackStopped;
    }
    vDebug(Perusa::DebugArea) << "finished," << m_playing.count();
}

// ---- AudioPlayer

namespace
{

QBasicMutex playerMutex;
AudioPlayer *player = nullptr;

// While the application object still exists: media back-ends must not
// outlive it.
void releasePlayer()
{
    QMutexLocker lock(&playerMutex);
    AudioPlayer *gone = player;
    player = nullptr;
    delete gone;
}

// Without any application object, at process exit.
struct PlayerExitGuard {
    ~PlayerExitGuard() { releasePlayer(); }
};

}

AudioPlayer::AudioPlayer()
    : QObject(nullptr)
    , d(new AudioPlayerPrivate(this))
{
}

AudioPlayer::~AudioPlayer()
{
    delete d;
}

AudioPlayer *AudioPlayer::instance()
{
    static PlayerExitGuard exitGuard;
    QMutexLocker lock(&playerMutex);
    if (!player) {
        player = new AudioPlayer;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &releasePlayer, Qt::DirectConnection);
            qAddPostRoutine(releasePlayer);
        }
    }
    return player;
}

void AudioPlayer::playSound(const Sound *sound, const SoundAction *action)
{
    if (!sound)
        return;
    // An external sound is looked up next to a local document only.
    if (sound->soundType() == Sound::External && !d->m_currentDocument.isLocalFile())
        return;

    const SoundInfo info(sound, action);
    if (!info.mix)
        d->stopPlayings();
    d->play(info);
}

void AudioPlayer::stopPlaybacks()
{
    d->stopPlayings();
}

AudioPlayer::PlaybackState AudioPlayer::state() const
{
    return d->m_state;
}

void AudioPlayer::setCurrentDocument(const VUrl &url)
{
    d->m_currentDocument = url;
}

VUrl AudioPlayer::currentDocument() const
{
    return d->m_currentDocument;
}

}
