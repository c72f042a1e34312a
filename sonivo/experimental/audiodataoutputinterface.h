#ifndef SONIVO_EXPERIMENTAL_AUDIODATAOUTPUTINTERFACE_H
#define SONIVO_EXPERIMENTAL_AUDIODATAOUTPUTINTERFACE_H

#include <QObject>

namespace Sonivo
{
namespace Experimental
{

class AbstractAudioDataOutput;

// What a back-end's audio data output offers: the front-end it delivers
// to, null while delivery is stopped.
class AudioDataOutputInterface
{
public:
    virtual ~AudioDataOutputInterface() { }
    virtual AbstractAudioDataOutput *frontendObject() const = 0;
    virtual void setFrontendObject(AbstractAudioDataOutput *frontend) = 0;
};

}
}

Q_DECLARE_INTERFACE(Sonivo::Experimental::AudioDataOutputInterface, "0AudioDataOutputInterface.sonivo.vexa.org")

#endif
