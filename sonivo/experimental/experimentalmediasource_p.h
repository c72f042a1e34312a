/*
 * Adds the substreams to the framework's private source data; the list starts empty and is not
 * filled for a video capture device.
 */
#ifndef SONIVO_EXPERIMENTAL_MEDIASOURCE_P_H
#define SONIVO_EXPERIMENTAL_MEDIASOURCE_P_H

#include "experimentalmediasource.h"
#include "mediasource_p.h"

namespace Sonivo
{
namespace Experimental
{

class MediaSourcePrivate : public Sonivo::MediaSourcePrivate
{
public:
    explicit MediaSourcePrivate(int type)
        : Sonivo::MediaSourcePrivate(type)
    {
    }

    QList<Sonivo::MediaSource> substreams;
};

}
}

#endif
