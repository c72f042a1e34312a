/*
 * Builds media sources from a list of substreams or a video capture device, and keeps the contents
 * in an experimental private object handed to the framework's base class.
 */
#include "experimentalmediasource.h"
#include "experimentalmediasource_p.h"

using namespace Sonivo::Experimental;

MediaSource::MediaSource(const QList<Sonivo::MediaSource> &substreams)
    : Sonivo::MediaSource(*new MediaSourcePrivate(Link))
{
    static_cast<MediaSourcePrivate *>(d.data())->substreams = substreams;
}

MediaSource::MediaSource(const VideoCaptureDevice &device)
    : Sonivo::MediaSource(*new MediaSourcePrivate(VideoCaptureDeviceSource))
{
    // Kept so that videoCaptureDevice() gives it back.
    d->videoCaptureDevice = sonivoExperimentalVcdToVcd(device);
}

MediaSource::MediaSource(const MediaSource &other) = default;
MediaSource &MediaSource::operator=(const MediaSource &other) = default;

bool MediaSource::operator==(const MediaSource &other) const
{
    return Sonivo::MediaSource::operator==(other);
}

VideoCaptureDevice MediaSource::videoCaptureDevice() const
{
    // The base class is named so that the call does not return to this method.
    return sonivoVcdToExperimentalVcd(Sonivo::MediaSource::videoCaptureDevice());
}

QList<Sonivo::MediaSource> MediaSource::substreams() const
{
    // The cast relies on both constructors above creating the experimental private type; a source
    // made from a device gives an empty list.
    return static_cast<const MediaSourcePrivate *>(d.data())->substreams;
}
