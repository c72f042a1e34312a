/*
 * Answers device queries with the index list that the back-end gives for a device type. The
 * getters all go through preferredDevices, which tells the observer, if one is set, before it asks
 * the back-end. The single-device getters take the head of the matching list.
 */
#include "globalconfig.h"

#include "backendinterface.h"
#include "factory.h"

using namespace Sonivo;

namespace
{
GlobalConfig::QueryObserver &observer()
{
    // Being local to the function, it is built at the first call and so is ready however early an
    // observer is set.
    static GlobalConfig::QueryObserver function;
    return function;
}

QList<int> preferredDevices(const char *kind, int type, int category, int override)
{
    if (observer())
        observer()(kind, category, override);

    // The back-end lists its devices in the order it prefers them.
    if (BackendInterface *backend = qobject_cast<BackendInterface *>(Factory::backend(true)))
        return backend->objectDescriptionIndexes(type);
    return QList<int>();
}
}

GlobalConfig::GlobalConfig() { }

GlobalConfig::~GlobalConfig() { }

QList<int> GlobalConfig::audioCaptureDeviceListFor(CaptureCategory category, int override) const
{
    return preferredDevices("audio", AudioCaptureDeviceType, category, override);
}

int GlobalConfig::audioCaptureDeviceFor(CaptureCategory category, int override) const
{
    const QList<int> list = audioCaptureDeviceListFor(category, override);
    // A list of 3, 1 gives 3; an empty list, as without a back-end, gives -1.
    return list.isEmpty() ? -1 : list.first();
}

QList<int> GlobalConfig::videoCaptureDeviceListFor(CaptureCategory category, int override) const
{
    return preferredDevices("video", VideoCaptureDeviceType, category, override);
}

int GlobalConfig::videoCaptureDeviceFor(CaptureCategory category, int override) const
{
    const QList<int> list = videoCaptureDeviceListFor(category, override);
    return list.isEmpty() ? -1 : list.first();
}

void GlobalConfig::setQueryObserver(const QueryObserver &function)
{
    // An empty function ends the observing, since preferredDevices tests it before each call.
    observer() = function;
}
