/*
 * Connects a front-end video output to a back-end object whose abilities are discovered by method
 * signature. The constructor creates that object at once and setup hooks its signals to the
 * front-end's own; latency is asked for on demand.
 */
#include "videodataoutput.h"
#include "videodataoutput_p.h"

#include "backendcall_p.h"
#include "factory_p.h"

using namespace Sonivo::Experimental;

bool VideoDataOutputPrivate::aboutToDeleteBackendObject()
{
    return AbstractVideoOutputPrivate::aboutToDeleteBackendObject();
}

void VideoDataOutputPrivate::createBackendObject()
{
    // Keeps repeated calls from replacing the object and connecting its signals twice.
    if (m_backendObject)
        return;
    m_backendObject = Factory::createVideoDataOutput(qObject());
    // The factory may return null; the output then exists without connections.
    if (m_backendObject)
        setupBackendObject();
}

QObject *VideoDataOutputPrivate::qObject()
{
    // The cast goes through the full type because QObject is a separate base, possibly at another
    // address.
    return static_cast<VideoDataOutput *>(q_ptr);
}

void VideoDataOutputPrivate::setupBackendObject()
{
    QObject *frontend = qObject();
    connectIfPresent(m_backendObject, "displayFrame(qint64,qint64)", frontend, true);
    connectIfPresent(m_backendObject, "endOfMedia()", frontend, true);
}

VideoDataOutput::VideoDataOutput(QObject *parent)
    : QObject(parent)
    , AbstractVideoOutput(*new VideoDataOutputPrivate)
{
    Q_D(VideoDataOutput);
    d->createBackendObject();
}

VideoDataOutput::~VideoDataOutput() { }

int VideoDataOutput::latency() const
{
    Q_D(const VideoDataOutput);
    // Starts from the stored value, which is also returned when the method is absent or the call
    // fails.
    int value = d->latency;
    if (hasMethod(d->m_backendObject, "latency()")
        && QMetaObject::invokeMethod(d->m_backendObject, "latency", Qt::DirectConnection, Q_RETURN_ARG(int, value)))
        return value;
    return d->latency;
}

VideoFrame VideoDataOutput::frameForTime(qint64 timestamp)
{
    Q_UNUSED(timestamp)
    return VideoFrame();
}

bool VideoDataOutput::isRunning() const
{
    return false;
}

void VideoDataOutput::setRunning(bool running)
{
    Q_UNUSED(running)
}

void VideoDataOutput::start() { }

void VideoDataOutput::stop() { }
