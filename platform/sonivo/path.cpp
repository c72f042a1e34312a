/*
 * Joins two media nodes by having the back-end connect their back-end objects.
 */
#include "path.h"

#include "backendinterface.h"
#include "factory.h"
#include "medianode.h"
#include "medianode_p.h"

namespace Sonivo
{

Path createPath(MediaNode *source, MediaNode *sink)
{
    Path path;
    // Set before the checks, so even an invalid path names the nodes it was asked to join.
    path.m_source = source;
    path.m_sink = sink;
    if (!source || !sink || source == sink)
        return path;
    BackendInterface *backend = qobject_cast<BackendInterface *>(Factory::backend(true));
    QObject *from = source->k_ptr->backendObject();
    QObject *to = sink->k_ptr->backendObject();
    path.m_valid = backend && from && to && backend->connectNodes(from, to);
    return path;
}

}
