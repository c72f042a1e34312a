#ifndef PERUSA_AUDIOPLAYER_P_H
#define PERUSA_AUDIOPLAYER_P_H

#include "audioplayer.h"

#include <QHash>

class QBuffer;
class QSignalMapper;

namespace Sonivo
{
class AudioOutput;
class MediaObject;
}

namespace Perusa
{

// What one play request asks for.
struct SoundInfo {
    explicit SoundInfo(const Sound *sound = nullptr, const SoundAction *action = nullptr);

    const Sound *sound;
    double volume;
    // Kept with the playback; playing never blocks.
    bool synchronous;
    bool repeat;
    bool mix;
};

// One running playback; deleting it stops the media object first.
class PlayData
{
public:
    PlayData();
    ~PlayData();

    void play();
    // Stops the playback and has its objects deleted once control is back
    // in the event loop, for a playback ended from inside its own signal.
    void releaseLater();

    Sonivo::MediaObject *m_mediaobject;
    Sonivo::AudioOutput *m_output;
    QBuffer *m_buffer;
    SoundInfo m_info;

    Q_DISABLE_COPY(PlayData)
};

class AudioPlayerPrivate
{
public:
    explicit AudioPlayerPrivate(AudioPlayer *qq);
    ~AudioPlayerPrivate();

    // A playback id no running playback has.
    int newId() const;
    bool play(const SoundInfo &info);
    void stopPlayings();

    void finished(int id);

    AudioPlayer *q;
    QHash<int, PlayData *> m_playing;
    QSignalMapper *m_mapper;
    VUrl m_currentDocument;
    AudioPlayer::PlaybackState m_state;
};

}

#endif
