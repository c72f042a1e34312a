#ifndef SONIVO_EXPERIMENTAL_GLOBALCONFIG_H
#define SONIVO_EXPERIMENTAL_GLOBALCONFIG_H

#include "globalconfig.h"

namespace Sonivo
{
namespace Experimental
{

// The framework's device preferences, also asked with playback categories.
class GlobalConfig : public Sonivo::GlobalConfig
{
public:
    QList<int> videoCaptureDeviceListFor(Sonivo::CaptureCategory category,
                                         int override = AdvancedDevicesFromSettings) const;
    int videoCaptureDeviceFor(Sonivo::CaptureCategory category, int override = AdvancedDevicesFromSettings) const;
    // A playback category always asks for capture category -1.
    QList<int> videoCaptureDeviceListFor(Sonivo::Category category, int override = AdvancedDevicesFromSettings) const;
    int videoCaptureDeviceFor(Sonivo::Category category, int override = AdvancedDevicesFromSettings) const;
};

}
}

#endif
