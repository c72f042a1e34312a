#ifndef SONIVO_EXPERIMENTAL_VIDEOCAPTUREDEVICE_H
#define SONIVO_EXPERIMENTAL_VIDEOCAPTUREDEVICE_H

// The experimental description types, and the conversions between the
// framework's video capture device descriptions and the experimental ones.

#include "objectdescription.h"

namespace Sonivo
{
namespace Experimental
{

enum ObjectDescriptionType { VideoCaptureDeviceType = 0x10000, VisualizationType = -2 };

typedef Sonivo::ObjectDescription<VideoCaptureDeviceType> VideoCaptureDevice;
typedef Sonivo::ObjectDescription<VisualizationType> VisualizationDescription;

}

// The same device under the other type code: same index, every property.
Experimental::VideoCaptureDevice sonivoVcdToExperimentalVcd(const Sonivo::VideoCaptureDevice &device);
Sonivo::VideoCaptureDevice sonivoExperimentalVcdToVcd(const Experimental::VideoCaptureDevice &device);

}

Q_DECLARE_METATYPE(Sonivo::Experimental::ObjectDescriptionType)
Q_DECLARE_METATYPE(Sonivo::Experimental::VideoCaptureDevice)
Q_DECLARE_METATYPE(Sonivo::Experimental::VisualizationDescription)

#endif
