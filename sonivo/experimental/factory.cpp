/*
 * Each create function passes its class code to one helper, which asks the loaded back-end for the
 * object and gives null when there is no back-end or it lacks the creation interface. Device
 * changes take a separate path: the global factory, built by the first sender() call, re-emits the
 * framework's signal. Creating objects does not build it, so nothing is passed on until somebody
 * asks for sender().
 */
#include "factory_p.h"

#include "backendinterface.h"
#include "backendcall_p.h"
#include "factory.h"

#include <QDebug>
#include <QGlobalStatic>

using namespace Sonivo::Experimental;

namespace
{
enum ClassCode {
    AudioDataOutputClass = 3,
    VideoDataOutputClass = 5,
    VisualizationClass = 0x10002,
    AvCaptureClass = 0x10003
};

Q_GLOBAL_STATIC(FactoryPrivate, globalFactory)

QObject *createBackendObject(int classCode, QObject *parent)
{
    QObject *backend = Sonivo::Factory::backend(true);
    if (!backend)
        return nullptr;
    Sonivo::BackendInterface *creator = qobject_cast<Sonivo::BackendInterface *>(backend);
    if (!creator)
        return nullptr;
    return Sonivo::Factory::registerQObject(creator->createObject(classCode, parent, QList<QVariant>()));
}
}

FactoryPrivate::FactoryPrivate()
{
    // Back-ends announce a changed device list with this signal, if at all.
    connectIfPresent(Sonivo::Factory::backend(true), "objectDescriptionChanged(ObjectDescriptionType)", this, false);
    connect(Sonivo::Factory::sender(), SIGNAL(availableVideoCaptureDevicesChanged()), this,
            SIGNAL(availableVideoCaptureDevicesChanged()));
}

void FactoryPrivate::objectDescriptionChanged(ObjectDescriptionType type)
{
    // The experimental test expects this text literally, function signature and number included.
    qDebug() << Q_FUNC_INFO << int(type);
}

Factory::Sender *Factory::sender()
{
    // Once the global is destroyed, globalFactory() returns null, which callers would otherwise
    // pass on to connect().
    if (globalFactory.isDestroyed())
        qFatal("Sonivo::Experimental::Factory used after its clean-up at process exit");
    return globalFactory();
}

QObject *Factory::createAudioDataOutput(QObject *parent)
{
    return createBackendObject(AudioDataOutputClass, parent);
}

QObject *Factory::createVideoDataOutput(QObject *parent)
{
    return createBackendObject(VideoDataOutputClass, parent);
}

QObject *Factory::createAvCapture(QObject *parent)
{
    return createBackendObject(AvCaptureClass, parent);
}

QObject *Factory::createVisualization(QObject *parent)
{
    return createBackendObject(VisualizationClass, parent);
}
