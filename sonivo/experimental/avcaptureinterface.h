#ifndef SONIVO_EXPERIMENTAL_AVCAPTUREINTERFACE_H
#define SONIVO_EXPERIMENTAL_AVCAPTUREINTERFACE_H

#include "objectdescription.h"

#include <QImage>
#include <QObject>

namespace Sonivo
{
namespace Experimental
{

// What a back-end's capture object offers. It also announces
// stateChanged(Sonivo::State,Sonivo::State) as a signal.
class AvCaptureInterface
{
public:
    virtual ~AvCaptureInterface() { }
    virtual Sonivo::State state() const = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual Sonivo::AudioCaptureDevice audioCaptureDevice() const = 0;
    virtual Sonivo::VideoCaptureDevice videoCaptureDevice() const = 0;
    virtual void setAudioCaptureDevice(const Sonivo::AudioCaptureDevice &device) = 0;
    virtual void setVideoCaptureDevice(const Sonivo::VideoCaptureDevice &device) = 0;
};

// What a back-end's video widget offers for a still of the picture.
class SnapshotInterface
{
public:
    virtual ~SnapshotInterface() { }
    virtual QImage snapshot() const = 0;
};

}
}

Q_DECLARE_INTERFACE(Sonivo::Experimental::AvCaptureInterface, "0AvCaptureInterface.Sonivo.vexa.org")
Q_DECLARE_INTERFACE(Sonivo::Experimental::SnapshotInterface, "0SnapshotInterface.Sonivo.vexa.org")

#endif
