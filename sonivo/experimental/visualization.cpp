/*
 * Keeps the chosen visualization in the front-end and mirrors its index to a back-end object
 * through methods called by name. The stored description is sent when the back-end object is set
 * up and again on each change, while reading prefers the back-end's answer.
 */
#include "visualization.h"
#include "visualization_p.h"

#include "backendcall_p.h"
#include "factory_p.h"

using namespace Sonivo::Experimental;

bool VisualizationPrivate::aboutToDeleteBackendObject()
{
    return true;
}

void VisualizationPrivate::createBackendObject()
{
    if (m_backendObject)
        return;
    m_backendObject = Factory::createVisualization(qObject());
    if (m_backendObject)
        setupBackendObject();
}

QObject *VisualizationPrivate::qObject()
{
    return static_cast<Visualization *>(q_ptr);
}

namespace
{
void sendVisualization(QObject *object, int index)
{
    // A back-end object without this method is left alone; the choice then lives only in the
    // front-end.
    if (hasMethod(object, "setVisualization(int)"))
        QMetaObject::invokeMethod(object, "setVisualization", Qt::DirectConnection, Q_ARG(int, index));
}
}

void VisualizationPrivate::setupBackendObject()
{
    // A choice made before the back-end object existed reaches it here.
    sendVisualization(m_backendObject, visualization.index());
}

void VisualizationPrivate::sonivoObjectDestroyed(Sonivo::MediaNodePrivate *) { }

Visualization::Visualization(QObject *parent)
    : QObject(parent)
    , MediaNode(*new VisualizationPrivate)
{
}

Visualization::~Visualization() { }

VisualizationDescription Visualization::visualization() const
{
    Q_D(const Visualization);
    if (!d->m_backendObject)
        return d->visualization;
    // On a missing method or failed call the stored description is returned, not one rebuilt from
    // this index.
    int index = d->visualization.index();
    if (!hasMethod(d->m_backendObject, "visualization()")
        || !QMetaObject::invokeMethod(d->m_backendObject, "visualization", Qt::DirectConnection,
                                      Q_RETURN_ARG(int, index)))
        return d->visualization;
    return VisualizationDescription::fromIndex(index);
}

void Visualization::setVisualization(const VisualizationDescription &description)
{
    Q_D(Visualization);
    // Stored before the back-end is fetched, so an object set up during that fetch already
    // receives the new index.
    d->visualization = description;
    if (QObject *backend = d->backendObject())
        sendVisualization(backend, description.index());
}
