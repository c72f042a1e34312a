#ifndef SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT_H
#define SONIVO_EXPERIMENTAL_VIDEODATAOUTPUT_H

#include "abstractvideooutput.h"
#include "videoframe2.h"

#include <QObject>

namespace Sonivo
{
namespace Experimental
{

class VideoDataOutputPrivate;

// A video sink that announces when each frame is due, for an application
// that draws the frames itself.
class VideoDataOutput : public QObject, public Sonivo::AbstractVideoOutput
{
    Q_OBJECT
    Q_PROPERTY(int latency READ latency)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning)
public:
    explicit VideoDataOutput(QObject *parent = nullptr);
    ~VideoDataOutput() override;

    int latency() const;
    // Frames are not kept: an empty frame.
    VideoFrame frameForTime(qint64 timestamp);
    bool isRunning() const;

public Q_SLOTS:
    // Not supported by this output: they do nothing.
    void setRunning(bool running);
    void start();
    void stop();

Q_SIGNALS:
    void displayFrame(qint64 nowStamp, qint64 outStamp);
    void endOfMedia();

private:
    Q_DECLARE_PRIVATE_D(k_ptr, VideoDataOutput)
};

}
}

#endif
