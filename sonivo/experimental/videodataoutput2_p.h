/*
 * Gives VideoDataOutput2 its private data on top of AbstractVideoDataOutputPrivate, starting with
 * an empty allowedFormats.
 */
#ifndef SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT2_P_H
#define SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT2_P_H

#include "abstractvideodataoutput_p.h"
#include "videodataoutput2.h"

namespace Sonivo
{
namespace Experimental
{

class VideoDataOutput2Private : public AbstractVideoDataOutputPrivate
{
public:
    VideoDataOutput2Private();
    QObject *qObject() override;
};

}
}

#endif
