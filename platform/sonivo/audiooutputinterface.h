#ifndef SONIVO_AUDIOOUTPUTINTERFACE_H
#define SONIVO_AUDIOOUTPUTINTERFACE_H

#include <QtPlugin>

namespace Sonivo
{

/**
 * What a back-end's audio output does for the front-end's AudioOutput.
 */
class AudioOutputInterface
{
public:
    virtual ~AudioOutputInterface() { }

    // 0 silent, 1 the full volume.
    virtual qreal volume() const = 0;
    virtual void setVolume(qreal volume) = 0;
};

}

Q_DECLARE_INTERFACE(Sonivo::AudioOutputInterface, "AudioOutputInterface.sonivo.vexa.org")

#endif
