/*
 * Takes a still from the back-end's video widget if it offers SnapshotInterface, and otherwise
 * returns a null image.
 */
#include "experimentalvideowidget.h"

#include "avcaptureinterface.h"
#include "medianode_p.h"

using namespace Sonivo::Experimental;

VideoWidget::VideoWidget(QWidget *parent)
    : Sonivo::VideoWidget(parent)
{
}

QImage VideoWidget::snapshot() const
{
    if (SnapshotInterface *iface = qobject_cast<SnapshotInterface *>(k_ptr->m_backendObject))
        return iface->snapshot();
    return QImage();
}
