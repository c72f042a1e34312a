/*
 * Builds media sources whose type is settled by the constructor used, and reads them back through
 * getters. The fields that a constructor does not set keep their defaults, so callers check type()
 * or test the value they get.
 */
#include "mediasource.h"
#include "mediasource_p.h"

using namespace Sonivo;

MediaSource::MediaSource()
    : d(new MediaSourcePrivate(Empty))
{
}

MediaSource::MediaSource(const QUrl &url)
    : d(new MediaSourcePrivate(url.isLocalFile() ? LocalFile : Url))
{
    d->url = url;
}

// A null device gives Invalid instead of Stream.
MediaSource::MediaSource(QIODevice *device)
    : d(new MediaSourcePrivate(device ? Stream : Invalid))
{
    d->ioDevice = device;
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

MediaSource::~MediaSource() { }

bool MediaSource::operator==(const MediaSource &other) const
{
    // Compares the d members themselves, not the type, URL or device behind them.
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

QUrl MediaSource::url() const
{
    return d->url;
}

QString MediaSource::fileName() const
{
    return d->type == LocalFile ? d->url.toLocalFile() : QString();
}

QIODevice *MediaSource::ioDevice() const
{
    return d->ioDevice.data();
}
