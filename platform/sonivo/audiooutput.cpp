/*
 * Keeps an audio output's category and volume on the front-end side and mirrors the volume to a
 * back-end object when there is one. The stored volume is pushed when a back-end object is made
 * and read back before one is deleted, so it carries over from one back-end to the next.
 */
#include "audiooutput.h"
#include "audiooutput_p.h"

#include "backendinterface.h"
#include "factory.h"
#include "audiooutputinterface.h"

using namespace Sonivo;

AudioOutputPrivate::AudioOutputPrivate(Category category)
    : AbstractAudioOutputPrivate(AudioOutputPrivateType)
    , category(category)
{
}

bool AudioOutputPrivate::aboutToDeleteBackendObject()
{
    if (AudioOutputInterface *iface = qobject_cast<AudioOutputInterface *>(m_backendObject))
        volume = iface->volume();
    return true;
}

void AudioOutputPrivate::createBackendObject()
{
    if (m_backendObject)
        return;
    BackendInterface *backend = qobject_cast<BackendInterface *>(Factory::backend(true));
    if (!backend)
        return;
    // The category travels as the only argument, as an int. If createObject returns null, the cast
    // below gives null too and the volume simply stays stored.
    m_backendObject = Factory::registerQObject(
        backend->createObject(BackendInterface::AudioOutputClass, qObject(), QList<QVariant>() << int(category)));
    if (AudioOutputInterface *iface = qobject_cast<AudioOutputInterface *>(m_backendObject))
        iface->setVolume(volume);
}

AudioOutput::AudioOutput(Category category, QObject *parent)
    : AbstractAudioOutput(*new AudioOutputPrivate(category), parent)
{
}

AudioOutput::AudioOutput(QObject *parent)
    : AudioOutput(NoCategory, parent)
{
}

AudioOutput::~AudioOutput() { }

Category AudioOutput::category() const
{
    return static_cast<const AudioOutputPrivate *>(k_ptr)->category;
}

qreal AudioOutput::volume() const
{
    // Looks at m_backendObject directly instead of calling backendObject(), so that reading the
    // volume does not load a back-end.
    if (AudioOutputInterface *iface = qobject_cast<AudioOutputInterface *>(k_ptr->m_backendObject))
        return iface->volume();
    return static_cast<const AudioOutputPrivate *>(k_ptr)->volume;
}

void AudioOutput::setVolume(qreal volume)
{
    static_cast<AudioOutputPrivate *>(k_ptr)->volume = volume;
    // A back-end object made now takes the volume as it is set up.
    if (!k_ptr->m_backendObject) {
        k_ptr->backendObject();
        return;
    }
    if (AudioOutputInterface *iface = qobject_cast<AudioOutputInterface *>(k_ptr->m_backendObject))
        iface->setVolume(volume);
}
