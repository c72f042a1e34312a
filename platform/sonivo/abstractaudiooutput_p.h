#ifndef SONIVO_ABSTRACTAUDIOOUTPUT_P_H
#define SONIVO_ABSTRACTAUDIOOUTPUT_P_H

#include "abstractaudiooutput.h"
#include "medianode_p.h"

namespace Sonivo
{

class AbstractAudioOutputPrivate : public MediaNodePrivate
{
public:
    bool aboutToDeleteBackendObject() override;
    QObject *qObject() override;
    // Hands the stored settings to a new back-end object.
    void setupBackendObject();

protected:
    AbstractAudioOutputPrivate(CastId castId = AbstractAudioOutputPrivateType);
};

}

#endif
