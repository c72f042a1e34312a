#ifndef SONIVO_FACTORY_H
#define SONIVO_FACTORY_H

#include <QObject>

namespace Sonivo
{

class MediaNodePrivate;

/**
 * The layer's hold on the multimedia back-end: the plug-in loaded on
 * demand, the back-end objects it made, and the front-end nodes whose
 * back-end objects go with it when it is replaced.
 *
 * Back-end plug-ins are looked for in the folders of SONIVO_BACKEND_PATH
 * (separated by ':'), then in "sonivo_backend" below each of Qt's plug-in
 * folders; the first that loads is the back-end.
 */
namespace Factory
{

// Announces changes of the back-end's device lists.
class Sender : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void availableVideoCaptureDevicesChanged();
};

Sender *sender();

// The back-end object; with createWhenNull, loaded now when none is.
QObject *backend(bool createWhenNull = true);

// Puts another back-end in place (null for none): every front-end node
// hands its settings back, loses its back-end object and gets one from
// the new back-end.
void setBackend(QObject *backend);

// Takes note of a back-end object made for a front-end; returns it.
QObject *registerQObject(QObject *object);

void registerFrontendObject(MediaNodePrivate *node);
void deregisterFrontendObject(MediaNodePrivate *node);

}
}

#endif
