/*
 * Stores the source of a media graph and passes playback calls on to a back-end object. Playing,
 * stopping, pausing and seeking go through backendOf(), which makes that object if it can; the
 * state and time getters only look at one that exists and otherwise return fixed values. A new
 * back-end object has its signals relayed to the front-end and is then given the stored source.
 */
#include "mediaobject.h"
#include "mediaobject_p.h"

#include "backendinterface.h"
#include "factory.h"
#include "mediaobjectinterface.h"

using namespace Sonivo;

MediaObjectPrivate::MediaObjectPrivate()
    : MediaNodePrivate(MediaObjectPrivateType)
{
}

bool MediaObjectPrivate::aboutToDeleteBackendObject()
{
    // There is nothing to read back, as setCurrentSource() has already stored the source. Position
    // and play state are not carried over, so a new back-end object starts with the source alone.
    return true;
}

void MediaObjectPrivate::createBackendObject()
{
    if (m_backendObject)
        return;
    BackendInterface *backend = qobject_cast<BackendInterface *>(Factory::backend(true));
    if (!backend)
        return;
    m_backendObject = Factory::registerQObject(backend->createObject(BackendInterface::MediaObjectClass, qObject()));
    // The lines below call metaObject() on the object, so a null one must stop here.
    if (!m_backendObject)
        return;
    // A back-end need not have these signals, so each is looked up before it is connected. The
    // lookup takes the normalized signature, without spaces or argument names. Joining signal to
    // signal makes the front-end emit its own.
    if (m_backendObject->metaObject()->indexOfSignal("finished()") >= 0)
        QObject::connect(m_backendObject, SIGNAL(finished()), qObject(), SIGNAL(finished()));
    if (m_backendObject->metaObject()->indexOfSignal("stateChanged(Sonivo::State,Sonivo::State)") >= 0)
        QObject::connect(m_backendObject, SIGNAL(stateChanged(Sonivo::State, Sonivo::State)), qObject(),
                         SIGNAL(stateChanged(Sonivo::State, Sonivo::State)));
    // The source comes after the connections, so that a state change it causes already reaches the
    // front-end.
    if (MediaObjectInterface *iface = qobject_cast<MediaObjectInterface *>(m_backendObject))
        iface->setSource(source);
}

QObject *MediaObjectPrivate::qObject()
{
    // MediaNode is not a QObject, so the pointer is first cast down to MediaObject, which is both.
    // This holds because only MediaObject's constructor makes this private part here.
    return static_cast<MediaObject *>(q_ptr);
}

namespace
{
MediaObjectInterface *backendOf(MediaNodePrivate *d)
{
    return qobject_cast<MediaObjectInterface *>(d->backendObject());
}
}

MediaObject::MediaObject(QObject *parent)
    : QObject(parent)
    , MediaNode(*new MediaObjectPrivate)
{
}

// MediaNode is the second base, so its destructor runs before QObject's. The back-end object,
// which was given this object as parent, is therefore deleted by the private part before QObject
// would delete its children.
MediaObject::~MediaObject()
{
    // The node's private part deletes the back-end object next.
    if (MediaObjectInterface *iface = qobject_cast<MediaObjectInterface *>(k_ptr->m_backendObject))
        iface->stop();
}

MediaSource MediaObject::currentSource() const
{
    return static_cast<const MediaObjectPrivate *>(k_ptr)->source;
}

void MediaObject::setCurrentSource(const MediaSource &source)
{
    // Stored even when a back-end object exists, because currentSource() reads it and the next
    // back-end object starts from it.
    static_cast<MediaObjectPrivate *>(k_ptr)->source = source;
    // A back-end object made now takes the source as it is set up.
    if (!k_ptr->m_backendObject) {
        k_ptr->backendObject();
        return;
    }
    if (MediaObjectInterface *iface = qobject_cast<MediaObjectInterface *>(k_ptr->m_backendObject))
        iface->setSource(source);
}

State MediaObject::state() const
{
    if (MediaObjectInterface *iface = qobject_cast<MediaObjectInterface *>(k_ptr->m_backendObject))
        return iface->state();
    return StoppedState;
}

void MediaObject::play()
{
    if (MediaObjectInterface *iface = backendOf(k_ptr))
        iface->play();
}

void MediaObject::stop()
{
    if (MediaObjectInterface *iface = backendOf(k_ptr))
        iface->stop();
}

void MediaObject::pause()
{
    if (MediaObjectInterface *iface = backendOf(k_ptr))
        iface->pause();
}

void MediaObject::seek(qint64 time)
{
    if (MediaObjectInterface *iface = backendOf(k_ptr))
        iface->seek(time);
}

qint64 MediaObject::totalTime() const
{
    if (MediaObjectInterface *iface = qobject_cast<MediaObjectInterface *>(k_ptr->m_backendObject))
        return iface->totalTime();
    return -1;
}

qint64 MediaObject::currentTime() const
{
    if (MediaObjectInterface *iface = qobject_cast<MediaObjectInterface *>(k_ptr->m_backendObject))
        return iface->currentTime();
    return 0;
}
