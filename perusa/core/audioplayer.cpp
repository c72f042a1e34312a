#include "audioplayer.h"

namespace Perusa {

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer() = default;

AudioPlayer *AudioPlayer::instance()
{
    static AudioPlayer player;
    return &player;
}

void AudioPlayer::stopPlaybacks()
{
    // No sound is played yet, so nothing runs that could be stopped.
}

void AudioPlayer::setCurrentDocument(const VUrl &url)
{
    m_currentDocument = url;
}

VUrl AudioPlayer::currentDocument() const
{
    return m_currentDocument;
}

}
