#ifndef SONIVO_EXPERIMENTAL_BACKENDCAPABILITIES_H
#define SONIVO_EXPERIMENTAL_BACKENDCAPABILITIES_H

#include "videocapturedevice.h"

namespace Sonivo
{
namespace Experimental
{
namespace BackendCapabilities
{
// The framework's video capture devices as experimental descriptions.
QList<VideoCaptureDevice> availableVideoCaptureDevices();
}
}
}

#endif
