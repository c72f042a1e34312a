/*
 * Finds the back-end plug-in and keeps it, together with the lists of front-end nodes and back-end
 * objects, in a single FactoryPrivate. backend() loads a plug-in on first need. setBackend() first
 * takes the back-end objects away from the nodes, then changes the back-end, then lets those nodes
 * make new objects. Nodes join and leave the list as they are constructed and destroyed.
 */
#include "factory.h"

#include "medianode_p.h"
#include "sonivonamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QPointer>

namespace Sonivo
{

// Re-announces the back-end's description changes as the layer's own.
class FactoryPrivate : public Factory::Sender
{
    Q_OBJECT
public:
    QPointer<QObject> backendObject;
    bool triedLoading = false;
    QList<QPointer<QObject>> objects;
    QList<MediaNodePrivate *> nodes;

    void connectBackend()
    {
        // The back-end is known only as a QObject, so the signal is looked up and connected by
        // name. One without it is left unconnected, which avoids a failed connect.
        if (backendObject
            && backendObject->metaObject()->indexOfSignal("objectDescriptionChanged(ObjectDescriptionType)") >= 0)
            connect(backendObject, SIGNAL(objectDescriptionChanged(ObjectDescriptionType)), this,
                    SLOT(objectDescriptionChanged(ObjectDescriptionType)));
    }

    QObject *loadBackend()
    {
        QStringList folders = QString::fromLocal8Bit(qgetenv("SONIVO_BACKEND_PATH"))
                                  .split(QLatin1Char(':'), Qt::SkipEmptyParts);
        const QStringList libraryPaths = QCoreApplication::libraryPaths();
        for (const QString &path : libraryPaths)
            folders << path + QLatin1String("/sonivo_backend");
        for (const QString &folder : qAsConst(folders)) {
            const QDir dir(folder);
            // Files are tried in name order, which decides between several plug-ins in one folder.
            // A file that does not load as a plug-in gives a null instance and is passed over.
            const QStringList files = dir.entryList(QDir::Files, QDir::Name);
            for (const QString &file : files) {
                QPluginLoader loader(dir.absoluteFilePath(file));
                // The loader's destructor does not unload the library, so the instance stays
                // usable after the loader is gone.
                if (QObject *instance = loader.instance())
                    return instance;
            }
        }
        return nullptr;
    }

public Q_SLOTS:
    void objectDescriptionChanged(ObjectDescriptionType type)
    {
        if (type == VideoCaptureDeviceType)
            Q_EMIT availableVideoCaptureDevicesChanged();
    }
};

}

using namespace Sonivo;

namespace
{
FactoryPrivate *globalFactory()
{
    // Made on first use and never deleted, so nodes destroyed late in the program can still
    // deregister.
    static FactoryPrivate *const factory = new FactoryPrivate;
    return factory;
}
}

Factory::Sender *Factory::sender()
{
    return globalFactory();
}

QObject *Factory::backend(bool createWhenNull)
{
    FactoryPrivate *f = globalFactory();
    if (!f->backendObject && createWhenNull && !f->triedLoading) {
        // Set before the search, so that a search that finds nothing is not repeated at each call.
        f->triedLoading = true;
        f->backendObject = f->loadBackend();
        f->connectBackend();
    }
    return f->backendObject;
}

void Factory::setBackend(QObject *backend)
{
    FactoryPrivate *f = globalFactory();
    const QList<MediaNodePrivate *> nodes = f->nodes;
    // Remembers the nodes that had a back-end object; the others go on without one until they need
    // it.
    QList<MediaNodePrivate *> hadObjects;
    for (MediaNodePrivate *node : nodes) {
        if (node->m_backendObject) {
            hadObjects << node;
            node->deleteBackendObject();
        }
    }
    // The old back-end is only disconnected here, not deleted.
    if (f->backendObject)
        f->backendObject->disconnect(f);
    f->backendObject = backend;
    // Without this, backend() would go looking for a plug-in after setBackend(nullptr).
    f->triedLoading = true;
    f->connectBackend();
    for (MediaNodePrivate *node : qAsConst(hadObjects)) {
        // A node may have been destroyed since it was noted, so its pointer is looked up in the
        // live list before it is used.
        if (f->nodes.contains(node))
            node->createBackendObject();
    }
}

QObject *Factory::registerQObject(QObject *object)
{
    if (object)
        globalFactory()->objects << object;
    return object;
}

void Factory::registerFrontendObject(MediaNodePrivate *node)
{
    globalFactory()->nodes.append(node);
}

void Factory::deregisterFrontendObject(MediaNodePrivate *node)
{
    globalFactory()->nodes.removeAll(node);
}

#include "factory.moc"
