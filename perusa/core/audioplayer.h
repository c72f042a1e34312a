#ifndef PERUSA_AUDIOPLAYER_H
#define PERUSA_AUDIOPLAYER_H

#include "vurl.h"

#include <QObject>

namespace Perusa
{

class AudioPlayerPrivate;
class Sound;
class SoundAction;

// The process-wide player of the sounds documents play. Several sounds
// play at once when their actions ask to mix; the open document's URL
// tells where sounds named by a relative file name are.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    enum PlaybackState { PlaybackPlaying = 0, PlaybackStopped = 1 };

    ~AudioPlayer() override;

    // Made on first use; released when the application quits or goes.
    static AudioPlayer *instance();

    // Plays the sound with the action's volume, repeat and mix settings
    // (defaults without an action). Only local files and embedded data are
    // played: never anything fetched from the network.
    void playSound(const Sound *sound, const SoundAction *action = nullptr);
    // Stops and deletes every running playback.
    void stopPlaybacks();
    // Stopped as soon as any playback that does not repeat ends, also while
    // others still play.
    PlaybackState state() const;

    // Written by the document model when it opens and closes a document.
    void setCurrentDocument(const VUrl &url);
    VUrl currentDocument() const;

private:
    AudioPlayer();

    friend class AudioPlayerPrivate;
    AudioPlayerPrivate *const d;
    Q_DISABLE_COPY(AudioPlayer)
};

}

#endif
