#ifndef SONIVO_MEDIASOURCE_H
#define SONIVO_MEDIASOURCE_H

#include "objectdescription.h"

#include <QExplicitlySharedDataPointer>

namespace Sonivo
{

class MediaSourcePrivate;

/**
 * Where a media graph takes its media from. Copies share one private part
 * and compare equal; sources made apart do not.
 */
class MediaSource
{
public:
    enum Type { Invalid = -1, Empty = 4, CaptureDevice = 7 };

    MediaSource();
    explicit MediaSource(const VideoCaptureDevice &device);
    MediaSource(const MediaSource &other);
    MediaSource &operator=(const MediaSource &other);
    virtual ~MediaSource();

    bool operator==(const MediaSource &other) const;
    bool operator!=(const MediaSource &other) const;

    int type() const;
    VideoCaptureDevice videoCaptureDevice() const;

protected:
    explicit MediaSource(MediaSourcePrivate &dd);
    QExplicitlySharedDataPointer<MediaSourcePrivate> d;
};

}

Q_DECLARE_METATYPE(Sonivo::MediaSource)

#endif
