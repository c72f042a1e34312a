#ifndef SONIVO_EXPERIMENTAL_FACTORY_P_H
#define SONIVO_EXPERIMENTAL_FACTORY_P_H

#include "videocapturedevice.h"

#include <QObject>

namespace Sonivo
{
namespace Experimental
{

/**
 * How the experimental nodes get their back-end objects: from the loaded
 * back-end's object-creation interface, one class code per kind, each
 * registered with the framework.
 */
namespace Factory
{

class Sender : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void availableVideoCaptureDevicesChanged();
};

// The process-wide notifier, made on first use.
Sender *sender();

QObject *createAudioDataOutput(QObject *parent = nullptr);
QObject *createVideoDataOutput(QObject *parent = nullptr);
QObject *createAvCapture(QObject *parent = nullptr);
QObject *createVisualization(QObject *parent = nullptr);

}

// The global factory: passes the framework's device changes on.
class FactoryPrivate : public Factory::Sender
{
    Q_OBJECT
public:
    FactoryPrivate();

private Q_SLOTS:
    void objectDescriptionChanged(ObjectDescriptionType);
};

}
}

#endif
