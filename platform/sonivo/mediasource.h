#ifndef SONIVO_MEDIASOURCE_H
#define SONIVO_MEDIASOURCE_H

#include "objectdescription.h"

#include <QExplicitlySharedDataPointer>
#include <QUrl>

class QIODevice;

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
    enum Type { Invalid = -1, LocalFile = 0, Url = 1, Stream = 3, Empty = 4, CaptureDevice = 7 };

    MediaSource();
    // A file: URL is a local file, anything else a URL to fetch.
    MediaSource(const QUrl &url);
    // Media read from the device, which the caller keeps and opens.
    MediaSource(QIODevice *device);
    explicit MediaSource(const VideoCaptureDevice &device);
    MediaSource(const MediaSource &other);
    MediaSource &operator=(const MediaSource &other);
    virtual ~MediaSource();

    bool operator==(const MediaSource &other) const;
    bool operator!=(const MediaSource &other) const;

    int type() const;
    QUrl url() const;
    // The local path of a local file, else empty.
    QString fileName() const;
    QIODevice *ioDevice() const;
    VideoCaptureDevice videoCaptureDevice() const;

protected:
    explicit MediaSource(MediaSourcePrivate &dd);
    QExplicitlySharedDataPointer<MediaSourcePrivate> d;
};

}

Q_DECLARE_METATYPE(Sonivo::MediaSource)

#endif
