#ifndef SONIVO_EXPERIMENTAL_VIDEODATAOUTPUTINTERFACE_H
#define SONIVO_EXPERIMENTAL_VIDEODATAOUTPUTINTERFACE_H

#include <QObject>

namespace Sonivo
{
namespace Experimental
{

class AbstractVideoDataOutput;

// What a back-end's video data output offers: the front-end it delivers
// to, null while delivery is stopped.
class VideoDataOutputInterface
{
public:
    virtual ~VideoDataOutputInterface() { }
    virtual AbstractVideoDataOutput *frontendObject() const = 0;
    virtual void setFrontendObject(AbstractVideoDataOutput *frontend) = 0;
};

}
}

Q_DECLARE_INTERFACE(Sonivo::Experimental::VideoDataOutputInterface, "0VideoDataOutputInterface.sonivo.vexa.org")

#endif
