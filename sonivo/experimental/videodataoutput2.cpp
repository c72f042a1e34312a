/*
 * Turns direct calls from a back-end into signals emitted later by the event loop of the thread
 * this object lives in.
 */
#include "videodataoutput2.h"
#include "videodataoutput2_p.h"

using namespace Sonivo::Experimental;

VideoDataOutput2Private::VideoDataOutput2Private()
{
    allowedFormats.clear();
}

QObject *VideoDataOutput2Private::qObject()
{
    // Two steps down from q_ptr, then up to the QObject base, so that each cast adjusts the
    // address.
    return static_cast<VideoDataOutput2 *>(static_cast<AbstractVideoDataOutput *>(q_ptr));
}

VideoDataOutput2::VideoDataOutput2(QObject *parent)
    : QObject(parent)
    , AbstractVideoDataOutput(*new VideoDataOutput2Private)
{
    // A queued call copies its arguments by registered type; without this, frames could not be
    // delivered.
    qRegisterMetaType<Sonivo::Experimental::VideoFrame2>("Sonivo::Experimental::VideoFrame2");
}

VideoDataOutput2::~VideoDataOutput2() { }

void VideoDataOutput2::frameReady(const VideoFrame2 &frame)
{
    // Queued even when the caller is on the same thread, so frameReady returns before the signal
    // fires.
    QMetaObject::invokeMethod(this, "frameReadySignal", Qt::QueuedConnection,
                              Q_ARG(Sonivo::Experimental::VideoFrame2, frame));
}

void VideoDataOutput2::endOfMedia()
{
    QMetaObject::invokeMethod(this, "endOfMediaSignal", Qt::QueuedConnection);
}
