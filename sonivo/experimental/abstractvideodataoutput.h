#ifndef SONIVO_EXPERIMENTAL_ABSTRACTVIDEODATAOUTPUT_H
#define SONIVO_EXPERIMENTAL_ABSTRACTVIDEODATAOUTPUT_H

#include "abstractvideooutput.h"
#include "videoframe2.h"

#include <QSet>

namespace Sonivo
{
namespace Experimental
{

class AbstractVideoDataOutputPrivate;

/**
 * A media-graph sink that hands decoded frames to its subclass instead of
 * showing them. Delivery runs while the output is running.
 */
class AbstractVideoDataOutput : public Sonivo::AbstractVideoOutput
{
public:
    AbstractVideoDataOutput();
    ~AbstractVideoDataOutput() override;

    virtual QSet<VideoFrame2::Format> allowedFormats() const;
    virtual void frameReady(const VideoFrame2 &frame) = 0;
    virtual void endOfMedia() = 0;

    void setAllowedFormats(const QSet<VideoFrame2::Format> &formats);
    bool isRunning() const;
    void setRunning(bool running);
    void start();
    void stop();

protected:
    explicit AbstractVideoDataOutput(AbstractVideoDataOutputPrivate &dd);

private:
    Q_DECLARE_PRIVATE_D(k_ptr, AbstractVideoDataOutput)
};

}
}

#endif
