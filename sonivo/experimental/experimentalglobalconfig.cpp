/*
 * Forwards device queries to the framework's GlobalConfig; a playback category is ignored and
 * replaced by NoCaptureCategory.
 */
#include "experimentalglobalconfig.h"

using namespace Sonivo::Experimental;

// Declared again because the overload for playback categories would otherwise hide the inherited
// method. The base class must be named in the call, or the method would call itself without end.
QList<int> GlobalConfig::videoCaptureDeviceListFor(Sonivo::CaptureCategory category, int override) const
{
    return Sonivo::GlobalConfig::videoCaptureDeviceListFor(category, override);
}

int GlobalConfig::videoCaptureDeviceFor(Sonivo::CaptureCategory category, int override) const
{
    return Sonivo::GlobalConfig::videoCaptureDeviceFor(category, override);
}

QList<int> GlobalConfig::videoCaptureDeviceListFor(Sonivo::Category, int override) const
{
    return Sonivo::GlobalConfig::videoCaptureDeviceListFor(Sonivo::NoCaptureCategory, override);
}

int GlobalConfig::videoCaptureDeviceFor(Sonivo::Category, int override) const
{
    return Sonivo::GlobalConfig::videoCaptureDeviceFor(Sonivo::NoCaptureCategory, override);
}
