/*
 * Makes the widget's back-end object on demand and takes snapshots through it.
 */
#include "videowidget.h"
#include "videowidget_p.h"

#include "backendinterface.h"
#include "factory.h"

using namespace Sonivo;

VideoWidgetPrivate::VideoWidgetPrivate() { }

void VideoWidgetPrivate::createBackendObject()
{
    // Keeps to one object per widget; after a failure the pointer is still null, so a later call
    // tries again.
    if (m_backendObject)
        return;
    BackendInterface *backend = qobject_cast<BackendInterface *>(Factory::backend(true));
    if (!backend)
        return;
    m_backendObject = Factory::registerQObject(backend->createObject(BackendInterface::VideoWidgetClass, qObject()));
}

QObject *VideoWidgetPrivate::qObject()
{
    return static_cast<VideoWidget *>(q_ptr);
}

VideoWidget::VideoWidget(QWidget *parent)
    : VideoWidget(*new VideoWidgetPrivate, parent)
{
}

VideoWidget::VideoWidget(VideoWidgetPrivate &dd, QWidget *parent)
    : QWidget(parent)
    , AbstractVideoOutput(dd)
{
}

VideoWidget::~VideoWidget() { }

QImage VideoWidget::snapshot() const
{
    QImage image;
    QObject *backendObject = k_ptr->backendObject();
    // Taking snapshots is optional for a back-end object, so the method is looked up by name
    // first. The direct call fills the image before invokeMethod returns.
    if (backendObject && backendObject->metaObject()->indexOfMethod("snapshot()") >= 0)
        QMetaObject::invokeMethod(backendObject, "snapshot", Qt::DirectConnection, Q_RETURN_ARG(QImage, image));
    return image;
}
