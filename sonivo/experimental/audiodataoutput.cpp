/*
 * Passes the format and data size to a back-end object by method name and relays its signals as
 * signals of the front-end. The private object stores both settings, so they can be set before a
 * back-end object exists, and setupBackendObject() applies them when one appears. The getters ask
 * the object first and fall back to the stored values. Before the object is deleted its current
 * values are read back, so that the next one starts from them.
 */
#include "audiodataoutput.h"
#include "audiodataoutput_p.h"

#include "backendcall_p.h"
#include "factory_p.h"

using namespace Sonivo::Experimental;

namespace
{
// A setting read from the back-end object by name, or the stored value
// when the object has no such method.
template <typename T> T invokeGetter(QObject *object, const char *method, const char *typeName, T stored)
{
    T value = stored;
    // hasMethod() also rejects a null object; a call that fails after that check gives the stored
    // value too.
    if (!hasMethod(object, QByteArray(method) + "()")
        || !QMetaObject::invokeMethod(object, method, Qt::DirectConnection, QReturnArgument<T>(typeName, value)))
        return stored;
    return value;
}

void sendFormat(QObject *object, AudioDataOutput::Format format)
{
    if (hasMethod(object, "setFormat(Sonivo::Experimental::AudioDataOutput::Format)"))
        QMetaObject::invokeMethod(object, "setFormat", Qt::DirectConnection,
                                  Q_ARG(Sonivo::Experimental::AudioDataOutput::Format, format));
}

void sendDataSize(QObject *object, int size)
{
    if (hasMethod(object, "setDataSize(int)"))
        QMetaObject::invokeMethod(object, "setDataSize", Qt::DirectConnection, Q_ARG(int, size));
}
}

AudioDataOutputPrivate::AudioDataOutputPrivate() { }

bool AudioDataOutputPrivate::aboutToDeleteBackendObject()
{
    // Must run while the object still exists; a value it cannot report leaves the stored one as it
    // was.
    format = invokeGetter(m_backendObject, "format", "Sonivo::Experimental::AudioDataOutput::Format", format);
    dataSize = invokeGetter(m_backendObject, "dataSize", "int", dataSize);
    return AbstractAudioOutputPrivate::aboutToDeleteBackendObject();
}

void AudioDataOutputPrivate::createBackendObject()
{
    if (m_backendObject)
        return;
    m_backendObject = Factory::createAudioDataOutput(qObject());
    if (m_backendObject)
        setupBackendObject();
}

void AudioDataOutputPrivate::setupBackendObject()
{
    AbstractAudioOutputPrivate::setupBackendObject();
    sendFormat(m_backendObject, format);
    sendDataSize(m_backendObject, dataSize);

    QObject *frontend = qObject();
    // The two dataReady() overloads differ only in sample type, so each needs its full signature;
    // the final true makes the target a signal of the front-end, not a slot.
    connectIfPresent(m_backendObject,
                     "dataReady(QMap<Sonivo::Experimental::AudioDataOutput::Channel,QVector<qint16> >)", frontend,
                     true);
    connectIfPresent(m_backendObject, "dataReady(QMap<Sonivo::Experimental::AudioDataOutput::Channel,QVector<float> >)",
                     frontend, true);
    connectIfPresent(m_backendObject, "endOfMedia(int)", frontend, true);
}

AudioDataOutput::AudioDataOutput(QObject *parent)
    : AbstractAudioOutput(*new AudioDataOutputPrivate, parent)
{
}

AudioDataOutput::~AudioDataOutput() { }

AudioDataOutput::Format AudioDataOutput::format() const
{
    Q_D(const AudioDataOutput);
    if (!d->m_backendObject)
        return d->format;
    return invokeGetter(d->m_backendObject, "format", "Sonivo::Experimental::AudioDataOutput::Format", d->format);
}

int AudioDataOutput::dataSize() const
{
    Q_D(const AudioDataOutput);
    if (!d->m_backendObject)
        return d->dataSize;
    return invokeGetter(d->m_backendObject, "dataSize", "int", d->dataSize);
}

int AudioDataOutput::sampleRate() const
{
    Q_D(const AudioDataOutput);
    // The rate is not stored in the front-end, so there is no setting to fall back on; -1 also
    // stands for a back-end object without the method.
    if (!d->m_backendObject)
        return -1;
    return invokeGetter(d->m_backendObject, "sampleRate", "int", -1);
}

void AudioDataOutput::setFormat(Format format)
{
    Q_D(AudioDataOutput);
    // Stored first, so that an object set up within backendObject() already takes the new format.
    d->format = format;
    if (QObject *backend = d->backendObject())
        sendFormat(backend, format);
}

void AudioDataOutput::setDataSize(int size)
{
    Q_D(AudioDataOutput);
    d->dataSize = size;
    if (QObject *backend = d->backendObject())
        sendDataSize(backend, size);
}
