#include "abstractaudiooutput.h"
#include "abstractaudiooutput_p.h"

using namespace Sonivo;

AbstractAudioOutputPrivate::AbstractAudioOutputPrivate(CastId id)
    : MediaNodePrivate(id)
{
}

bool AbstractAudioOutputPrivate::aboutToDeleteBackendObject()
{
    return true;
}

QObject *AbstractAudioOutputPrivate::qObject()
{
    return static_cast<AbstractAudioOutput *>(q_ptr);
}

// An audio output as such has no settings of its own to hand over.
void AbstractAudioOutputPrivate::setupBackendObject() { }

AbstractAudioOutput::AbstractAudioOutput(AbstractAudioOutputPrivate &dd, QObject *parent)
    : QObject(parent)
    , MediaNode(dd)
{
}

AbstractAudioOutput::~AbstractAudioOutput() { }
