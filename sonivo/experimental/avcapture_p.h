/*
 * Stores the two capture devices for times without a back-end object, and reaches that object
 * through capture(), which gives null when there is none or it lacks the interface.
 */
#ifndef SONIVO_EXPERIMENTAL_AVCAPTURE_P_H
#define SONIVO_EXPERIMENTAL_AVCAPTURE_P_H

#include "avcapture.h"
#include "medianode_p.h"

namespace Sonivo
{
namespace Experimental
{

class AvCaptureInterface;

class AvCapturePrivate : public Sonivo::MediaNodePrivate
{
public:
    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;
    QObject *qObject() override;
    void setupBackendObject();
    AvCaptureInterface *capture() const;

    Sonivo::AudioCaptureDevice audioCaptureDevice;
    Sonivo::VideoCaptureDevice videoCaptureDevice;
};

}
}

#endif
