/*
 * Holds the flag and the formats for a video data output, along with the steps that create its
 * back-end object and give it the front-end if delivery is already switched on.
 */
#ifndef SONIVO_EXPERIMENTAL_ABSTRACTVIDEODATAOUTPUT_P_H
#define SONIVO_EXPERIMENTAL_ABSTRACTVIDEODATAOUTPUT_P_H

#include "abstractvideodataoutput.h"
#include "abstractvideooutput_p.h"

namespace Sonivo
{
namespace Experimental
{

class AbstractVideoDataOutputPrivate : public Sonivo::AbstractVideoOutputPrivate
{
public:
    AbstractVideoDataOutputPrivate();

    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;
    // Hands the front-end to the back-end object when running.
    void setupBackendObject();

    bool isRunning = false;
    QSet<VideoFrame2::Format> allowedFormats;
};

}
}

#endif
