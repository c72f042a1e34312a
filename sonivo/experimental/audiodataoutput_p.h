/*
 * Keeps the format and data size that a new back-end object is given, starting from integer
 * samples and 512, and reads them back before that object is deleted.
 */
#ifndef SONIVO_EXPERIMENTAL_AUDIODATAOUTPUT_P_H
#define SONIVO_EXPERIMENTAL_AUDIODATAOUTPUT_P_H

#include "abstractaudiooutput_p.h"
#include "audiodataoutput.h"

namespace Sonivo
{
namespace Experimental
{

class AudioDataOutputPrivate : public Sonivo::AbstractAudioOutputPrivate
{
public:
    AudioDataOutputPrivate();

    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;
    void setupBackendObject();

    AudioDataOutput::Format format = AudioDataOutput::IntegerFormat;
    int dataSize = 512;
};

}
}

#endif
