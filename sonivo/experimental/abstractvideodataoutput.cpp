/*
 * Receives video frames from a back-end object that holds a pointer to this front-end. Start and
 * stop both go through setRunning(), which records the flag and sets or clears the pointer at once
 * if a back-end object exists. For an object created later, createBackendObject() calls
 * setupBackendObject(), which reads the flag. A change of the allowed formats is only stored and
 * not announced to the object.
 */
#include "abstractvideodataoutput.h"
#include "abstractvideodataoutput_p.h"

#include "factory_p.h"
#include "videodataoutputinterface.h"

using namespace Sonivo::Experimental;

AbstractVideoDataOutputPrivate::AbstractVideoDataOutputPrivate()
{
    allowedFormats << VideoFrame2::Format_RGB888;
}

bool AbstractVideoDataOutputPrivate::aboutToDeleteBackendObject()
{
    return AbstractVideoOutputPrivate::aboutToDeleteBackendObject();
}

void AbstractVideoDataOutputPrivate::createBackendObject()
{
    // An existing object is kept, so repeated calls neither replace it nor set it up twice.
    if (m_backendObject)
        return;
    m_backendObject = Factory::createVideoDataOutput(nullptr);
    if (m_backendObject)
        setupBackendObject();
}

void AbstractVideoDataOutputPrivate::setupBackendObject()
{
    if (!isRunning)
        return;
    if (VideoDataOutputInterface *output = qobject_cast<VideoDataOutputInterface *>(m_backendObject))
        output->setFrontendObject(static_cast<AbstractVideoDataOutput *>(q_ptr));
}

AbstractVideoDataOutput::AbstractVideoDataOutput()
    : AbstractVideoOutput(*new AbstractVideoDataOutputPrivate)
{
}

AbstractVideoDataOutput::AbstractVideoDataOutput(AbstractVideoDataOutputPrivate &dd)
    : AbstractVideoOutput(dd)
{
}

AbstractVideoDataOutput::~AbstractVideoDataOutput()
{
    Q_D(AbstractVideoDataOutput);
    // The flag is cleared first, so that setupBackendObject() would return early from here on and
    // not hand out a front-end under destruction.
    d->isRunning = false;
    if (VideoDataOutputInterface *output = qobject_cast<VideoDataOutputInterface *>(d->m_backendObject))
        output->setFrontendObject(nullptr);
}

QSet<VideoFrame2::Format> AbstractVideoDataOutput::allowedFormats() const
{
    Q_D(const AbstractVideoDataOutput);
    return d->allowedFormats;
}

void AbstractVideoDataOutput::setAllowedFormats(const QSet<VideoFrame2::Format> &formats)
{
    Q_D(AbstractVideoDataOutput);
    d->allowedFormats = formats;
}

bool AbstractVideoDataOutput::isRunning() const
{
    Q_D(const AbstractVideoDataOutput);
    return d->isRunning;
}

void AbstractVideoDataOutput::setRunning(bool running)
{
    Q_D(AbstractVideoDataOutput);
    d->isRunning = running;
    // Without a back-end object the cast gives null and only the flag changes.
    if (VideoDataOutputInterface *output = qobject_cast<VideoDataOutputInterface *>(d->m_backendObject))
        output->setFrontendObject(running ? this : nullptr);
}

void AbstractVideoDataOutput::start()
{
    setRunning(true);
}

void AbstractVideoDataOutput::stop()
{
    setRunning(false);
}
