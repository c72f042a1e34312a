/*
 * Lists the framework's video capture devices after converting each to the experimental type, in
 * the same order; an empty list stays empty.
 */
#include "experimentalbackendcapabilities.h"

#include "backendcapabilities.h"

using namespace Sonivo;

QList<Experimental::VideoCaptureDevice> Experimental::BackendCapabilities::availableVideoCaptureDevices()
{
    QList<VideoCaptureDevice> devices;
    const QList<Sonivo::VideoCaptureDevice> framework = Sonivo::BackendCapabilities::availableVideoCaptureDevices();
    for (const Sonivo::VideoCaptureDevice &device : framework)
        devices << sonivoVcdToExperimentalVcd(device);
    return devices;
}
