/*
 * Holds the reference-counted data that copies of one media source share.
 */
#ifndef SONIVO_MEDIASOURCE_P_H
#define SONIVO_MEDIASOURCE_P_H

#include "mediasource.h"

#include <QPointer>
#include <QIODevice>
#include <QSharedData>
#include <QUrl>

namespace Sonivo
{

class MediaSourcePrivate : public QSharedData
{
public:
    explicit MediaSourcePrivate(int type)
        : type(type)
    {
    }
    virtual ~MediaSourcePrivate() { }

    int type;
    VideoCaptureDevice videoCaptureDevice;
    QUrl url;
    /* Not owned; reads null once the device is deleted elsewhere. */
    QPointer<QIODevice> ioDevice;
};

}

#endif
