#ifndef SONIVO_GLOBALCONFIG_H
#define SONIVO_GLOBALCONFIG_H

#include "sonivonamespace.h"

#include <QList>

#include <functional>

namespace Sonivo
{

/**
 * The device preferences per category: the back-end's devices of a kind,
 * in the order the back-end prefers them.
 */
class GlobalConfig
{
public:
    GlobalConfig();
    virtual ~GlobalConfig();

    QList<int> audioCaptureDeviceListFor(CaptureCategory category, int override = AdvancedDevicesFromSettings) const;
    int audioCaptureDeviceFor(CaptureCategory category, int override = AdvancedDevicesFromSettings) const;
    QList<int> videoCaptureDeviceListFor(CaptureCategory category, int override = AdvancedDevicesFromSettings) const;
    int videoCaptureDeviceFor(CaptureCategory category, int override = AdvancedDevicesFromSettings) const;

    // For tests: sees every preference query ("audio" or "video", the
    // category, the override) as it is made.
    typedef std::function<void(const char *kind, int category, int override)> QueryObserver;
    static void setQueryObserver(const QueryObserver &observer);
};

}

#endif
