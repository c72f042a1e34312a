/*
 * Turns the indexes that the back-end reports for video capture devices into VideoCaptureDevice
 * values, each built from its index and its properties; asking may load the back-end.
 */
#include "backendcapabilities.h"

#include "backendinterface.h"
#include "factory.h"

using namespace Sonivo;

QList<VideoCaptureDevice> BackendCapabilities::availableVideoCaptureDevices()
{
    QList<VideoCaptureDevice> devices;
    BackendInterface *backend = qobject_cast<BackendInterface *>(Factory::backend(true));
    if (!backend)
        return devices;
    const QList<int> indexes = backend->objectDescriptionIndexes(VideoCaptureDeviceType);
    for (int index : indexes)
        devices << VideoCaptureDevice(index, backend->objectDescriptionProperties(VideoCaptureDeviceType, index));
    return devices;
}
