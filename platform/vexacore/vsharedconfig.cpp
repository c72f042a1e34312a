#include "vsharedconfig.h"

#include "vcomponentdata.h"
#include "vglobal.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <cstdlib>

namespace
{
// Never destroyed: shared configurations still alive at exit leave the
// registry from their destructors.
struct Registry {
    QMutex mutex;
    QList<VSharedConfig *> configs;
};

Registry &registry()
{
    static Registry *r = new Registry;
    return *r;
}

// Shared configurations live on to the end of the process (the main one is
// held by the main component), so their pending writes are flushed when the
// application object goes away, or at exit in programs without one.
void syncAll()
{
    Registry &r = registry();
    QList<VSharedConfig *> configs;
    {
        QMutexLocker lock(&r.mutex);
        configs = r.configs;
    }
    for (VSharedConfig *config : qAsConst(configs)) {
        if (config->isDirty())
            config->sync();
    }
}

void registerExitSync()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qAddPostRoutine(syncAll);
    std::atexit(syncAll);
}
}

VSharedConfig::VSharedConfig(const QString &fileName, OpenFlags mode, const char *resourceType)
    : VConfig(fileName, mode, resourceType)
{
}

VSharedConfig::~VSharedConfig()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.configs.removeAll(this);
}

VSharedConfig::Ptr VSharedConfig::openConfig(const QString &fileName, OpenFlags mode, const char *resourceType)
{
    const QByteArray type = resourceType ? QByteArray(resourceType) : QByteArray("config");
    const QString name = fileName.isEmpty()
                             ? QString::fromUtf8(VGlobal::mainComponent().componentName()) + QStringLiteral("rc")
                             : fileName;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    registerExitSync();
    for (VSharedConfig *config : qAsConst(r.configs)) {
        if (config->name() == name && config->openFlags() == mode && config->resourceType() == type
            && config->ref.loadRelaxed() > 0)
            return Ptr(config);
    }
    VSharedConfig *config = new VSharedConfig(name, mode, type.constData());
    r.configs.append(config);
    return Ptr(config);
}
