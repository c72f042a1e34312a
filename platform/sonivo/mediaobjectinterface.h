#ifndef SONIVO_MEDIAOBJECTINTERFACE_H
#define SONIVO_MEDIAOBJECTINTERFACE_H

#include "mediasource.h"
#include "sonivonamespace.h"

#include <QtPlugin>

namespace Sonivo
{

/**
 * What a back-end's media object does for the front-end's MediaObject. The
 * back-end object announces the end of its media with a signal finished().
 */
class MediaObjectInterface
{
public:
    virtual ~MediaObjectInterface() {}

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
    virtual void setSource(const MediaSource &source) = 0;
};

}

Q_DECLARE_INTERFACE(Sonivo::MediaObjectInterface, "MediaObjectInterface.sonivo.vexa.org")

#endif
