/*
 * Holds the private side of VideoDataOutput: the creation and wiring of its back-end object, and
 * the latency used when the back-end gives none.
 */
#ifndef SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT_P_H
#define SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT_P_H

#include "abstractvideooutput_p.h"
#include "videodataoutput.h"

namespace Sonivo
{
namespace Experimental
{

class VideoDataOutputPrivate : public Sonivo::AbstractVideoOutputPrivate
{
public:
    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;
    QObject *qObject() override;
    void setupBackendObject();

    int latency = 0;
};

}
}

#endif
