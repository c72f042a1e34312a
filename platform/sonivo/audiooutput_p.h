/*
 * Holds what an audio output must remember while it has no back-end object: its category and its
 * volume.
 */
#ifndef SONIVO_AUDIOOUTPUT_P_H
#define SONIVO_AUDIOOUTPUT_P_H

#include "abstractaudiooutput_p.h"
#include "audiooutput.h"

namespace Sonivo
{

class AudioOutputPrivate : public AbstractAudioOutputPrivate
{
public:
    explicit AudioOutputPrivate(Category category);

    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;

    Category category;
    qreal volume = 1.0;
};

}

#endif
