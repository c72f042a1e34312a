#ifndef SONIVO_MEDIASOURCE_P_H
#define SONIVO_MEDIASOURCE_P_H

#include "mediasource.h"

#include <QSharedData>

namespace Sonivo
{

class MediaSourcePrivate : public QSharedData
{
public:
    explicit MediaSourcePrivate(int type)
        : type(type)
    {
    }
    virtual ~MediaSourcePrivate() {}

    int type;
    VideoCaptureDevice videoCaptureDevice;
};

}

#endif
