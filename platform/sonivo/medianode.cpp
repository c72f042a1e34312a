/*
 * Runs the life of a node's back-end object: made on first demand, given up when the back-end is
 * replaced, and deleted with the node. The private part's constructor and destructor keep the
 * factory's list of nodes in step.
 */
#include "medianode.h"
#include "medianode_p.h"

#include "factory.h"

#include <QObject>

using namespace Sonivo;

MediaNodePrivate::MediaNodePrivate(CastId id)
    : castId(id)
{
    Factory::registerFrontendObject(this);
}

MediaNodePrivate::~MediaNodePrivate()
{
    Factory::deregisterFrontendObject(this);
    for (MediaNodeDestructionHandler *handler : qAsConst(handlers))
        handler->sonivoObjectDestroyed(this);
    // aboutToDeleteBackendObject() is not asked here: the derived part that implements it is
    // already destroyed, and the stored settings went with it.
    delete m_backendObject;
}

QObject *MediaNodePrivate::qObject()
{
    return nullptr;
}

QObject *MediaNodePrivate::backendObject()
{
    if (!m_backendObject && Factory::backend(true))
        createBackendObject();
    return m_backendObject;
}

void MediaNodePrivate::deleteBackendObject()
{
    if (m_backendObject && aboutToDeleteBackendObject()) {
        delete m_backendObject;
        m_backendObject = nullptr;
    }
}

void MediaNodePrivate::addDestructionHandler(MediaNodeDestructionHandler *handler)
{
    handlers.append(handler);
}

void MediaNodePrivate::removeDestructionHandler(MediaNodeDestructionHandler *handler)
{
    handlers.removeAll(handler);
}

MediaNode::MediaNode(MediaNodePrivate &dd)
    : k_ptr(&dd)
{
    // Until this line q_ptr is null, so a private part's constructor cannot use the front-end.
    k_ptr->q_ptr = this;
}

MediaNode::~MediaNode()
{
    delete k_ptr;
}

bool MediaNode::isValid() const
{
    return k_ptr->backendObject() != nullptr;
}
