/*
 * Keeps the running flag and the allowed formats apart from the back-end object, so that they hold
 * before one exists and createBackendObject() can set it up from the flag.
 */
#ifndef SONIVO_EXPERIMENTAL_ABSTRACTAUDIODATAOUTPUT_P_H
#define SONIVO_EXPERIMENTAL_ABSTRACTAUDIODATAOUTPUT_P_H

#include "abstractaudiodataoutput.h"
#include "medianode_p.h"

namespace Sonivo
{
namespace Experimental
{

class AbstractAudioDataOutputPrivate : public Sonivo::MediaNodePrivate
{
public:
    AbstractAudioDataOutputPrivate();

    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;
    // Hands the front-end to the back-end object when running.
    void setupBackendObject();

    bool isRunning = false;
    QSet<AudioFormat> allowedFormats;
};

}
}

#endif
