#ifndef SONIVO_MEDIAOBJECTINTERFACE_H
#define SONIVO_MEDIAOBJECTINTERFACE_H

#include "mediasource.h"
#include "sonivonamespace.h"

#include <QtPlugin>

namespace Sonivo
{

/**
 * What a back-end's media object does for the front-end's MediaObject. The
 * back-end object announces the end of its media with a signal finished()
 * and, where it can, its state changes with a signal
 * stateChanged(Sonivo::State newState, Sonivo::State oldState).
 */
class MediaObjectInterface
{
public:
    virtual ~MediaObjectInterface() { }

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
    virtual void setSource(const MediaSource &source) = 0;
    // A back-end that cannot pause or seek keeps playing.
    virtual void pause() { }
    virtual qint64 totalTime() const { return -1; }
    virtual qint64 currentTime() const { return 0; }
    virtual void seek(qint64 time) { Q_UNUSED(time); }
};

}

Q_DECLARE_INTERFACE(Sonivo::MediaObjectInterface, "MediaObjectInterface.sonivo.vexa.org")

#endif
