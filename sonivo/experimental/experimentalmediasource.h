/*
 * Extends the framework's media source with a list of substreams and with capture devices in the
 * experimental type.
 */
#ifndef SONIVO_EXPERIMENTAL_MEDIASOURCE_H
#define SONIVO_EXPERIMENTAL_MEDIASOURCE_H

#include "mediasource.h"
#include "videocapturedevice.h"

namespace Sonivo
{
namespace Experimental
{

// A media source made of substreams, or a video capture device.
class MediaSource : public Sonivo::MediaSource
{
public:
    // Both values are passed as int to MediaSourcePrivate and tell which constructor made the
    // source; only a Link source is given substreams.
    enum Type { VideoCaptureDeviceSource = 0x10000, Link = 0xffff };

    explicit MediaSource(const QList<Sonivo::MediaSource> &substreams);
    explicit MediaSource(const VideoCaptureDevice &device);
    MediaSource(const MediaSource &other);
    MediaSource &operator=(const MediaSource &other);
    bool operator==(const MediaSource &other) const;

    VideoCaptureDevice videoCaptureDevice() const;
    QList<Sonivo::MediaSource> substreams() const;
};

}
}

#endif
