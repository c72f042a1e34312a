#ifndef SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT2_H
#define SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT2_H

#include "abstractvideodataoutput.h"

#include <QObject>

namespace Sonivo
{
namespace Experimental
{

class VideoDataOutput2Private;

// A video sink that passes each frame on as a signal, on its own thread,
// whatever thread the back-end delivers from.
class VideoDataOutput2 : public QObject, public AbstractVideoDataOutput
{
    Q_OBJECT
public:
    explicit VideoDataOutput2(QObject *parent = nullptr);
    ~VideoDataOutput2() override;

    void frameReady(const VideoFrame2 &frame) override;
    void endOfMedia() override;

Q_SIGNALS:
    void frameReadySignal(const Sonivo::Experimental::VideoFrame2 &frame);
    void endOfMediaSignal();

private:
    Q_DECLARE_PRIVATE_D(k_ptr, VideoDataOutput2)
};

}
}

#endif
