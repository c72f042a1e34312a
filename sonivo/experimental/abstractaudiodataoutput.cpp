/*
 * Receives raw audio from a back-end object, which reaches the front-end through the pointer set
 * on AudioDataOutputInterface. The running flag and the allowed formats live in the private
 * object, so both can be set before a back-end object exists. setRunning() stores the flag and
 * passes the pointer at once if there is an object; otherwise setupBackendObject() passes it after
 * creation.
 */
#include "abstractaudiodataoutput.h"
#include "abstractaudiodataoutput_p.h"

#include "audiodataoutputinterface.h"
#include "factory_p.h"

using namespace Sonivo::Experimental;

AbstractAudioDataOutputPrivate::AbstractAudioDataOutputPrivate()
    : MediaNodePrivate(MediaNodePrivateType)
{
    // The set starts with this one format, and setAllowedFormats() replaces it rather than adding
    // to it.
    allowedFormats << AudioFormat(48000, 2, Signed16Bit, QSysInfo::LittleEndian);
}

bool AbstractAudioDataOutputPrivate::aboutToDeleteBackendObject()
{
    return true;
}

void AbstractAudioDataOutputPrivate::createBackendObject()
{
    if (m_backendObject)
        return;
    m_backendObject = Factory::createAudioDataOutput(nullptr);
    if (m_backendObject)
        setupBackendObject();
}

void AbstractAudioDataOutputPrivate::setupBackendObject()
{
    // A stopped output leaves the pointer unset here; a later setRunning(true) passes it.
    if (!isRunning)
        return;
    if (AudioDataOutputInterface *output = qobject_cast<AudioDataOutputInterface *>(m_backendObject))
        output->setFrontendObject(static_cast<AbstractAudioDataOutput *>(q_ptr));
}

AbstractAudioDataOutput::AbstractAudioDataOutput()
    : MediaNode(*new AbstractAudioDataOutputPrivate)
{
}

// Takes the pointer back so that the back-end object does not keep one to a destroyed front-end.
AbstractAudioDataOutput::~AbstractAudioDataOutput()
{
    Q_D(AbstractAudioDataOutput);
    if (AudioDataOutputInterface *output = qobject_cast<AudioDataOutputInterface *>(d->m_backendObject))
        output->setFrontendObject(nullptr);
}

QSet<AudioFormat> AbstractAudioDataOutput::allowedFormats() const
{
    Q_D(const AbstractAudioDataOutput);
    return d->allowedFormats;
}

void AbstractAudioDataOutput::setAllowedFormats(const QSet<AudioFormat> &formats)
{
    Q_D(AbstractAudioDataOutput);
    d->allowedFormats = formats;
}

bool AbstractAudioDataOutput::isRunning() const
{
    Q_D(const AbstractAudioDataOutput);
    return d->isRunning;
}

void AbstractAudioDataOutput::setRunning(bool running)
{
    Q_D(AbstractAudioDataOutput);
    d->isRunning = running;
    if (AudioDataOutputInterface *output = qobject_cast<AudioDataOutputInterface *>(d->m_backendObject))
        output->setFrontendObject(running ? this : nullptr);
}

void AbstractAudioDataOutput::start()
{
    setRunning(true);
}

void AbstractAudioDataOutput::stop()
{
    setRunning(false);
}
