#ifndef SONIVO_BACKENDCAPABILITIES_H
#define SONIVO_BACKENDCAPABILITIES_H

#include "objectdescription.h"

namespace Sonivo
{
namespace BackendCapabilities
{
// The back-end's video capture devices, in its order; empty without one.
QList<VideoCaptureDevice> availableVideoCaptureDevices();
}
}

#endif
