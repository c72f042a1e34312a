#include "mediasource.h"
#include "mediasource_p.h"

using namespace Sonivo;

MediaSource::MediaSource()
    : d(new MediaSourcePrivate(Empty))
{
}

MediaSource::MediaSource(const VideoCaptureDevice &device)
    : d(new MediaSourcePrivate(CaptureDevice))
{
    d->videoCaptureDevice = device;
}

MediaSource::MediaSource(MediaSourcePrivate &dd)
    : d(&dd)
{
}

MediaSource::MediaSource(const MediaSource &other) = default;
MediaSource &MediaSource::operator=(const MediaSource &other) = default;

MediaSource::~MediaSource()
{
}

bool MediaSource::operator==(const MediaSource &other) const
{
    return d == other.d;
}

bool MediaSource::operator!=(const MediaSource &other) const
{
    return d != other.d;
}

int MediaSource::type() const
{
    return d->type;
}

VideoCaptureDevice MediaSource::videoCaptureDevice() const
{
    return d->videoCaptureDevice;
}
