#include "vglobal.h"

#include "vaboutdata.h"
#include "vcharsets.h"
#include "vcomponentdata.h"
#include "vlocale.h"
#include "vstandarddirs.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace
{
// Never destroyed: configurations flush themselves while the process ends,
// and may still ask for the folders then.
struct GlobalState {
    QMutex mutex;
    VComponentData mainComponent;
    VComponentData activeComponent;
    VStandardDirs *dirs = nullptr;
    VLocale *locale = nullptr;
    VCharsets *charsets = nullptr;
};

GlobalState &state()
{
    static GlobalState *s = new GlobalState;
    return *s;
}
}

void VGlobal::newComponentData(const VComponentData &component)
{
    GlobalState &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.mainComponent.isValid())
        return;
    s.mainComponent = component;
    if (!s.activeComponent.isValid())
        s.activeComponent = component;
}

const VComponentData &VGlobal::mainComponent()
{
    GlobalState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.mainComponent.isValid())
            return s.mainComponent;
    }
    QByteArray name = QCoreApplication::applicationName().toUtf8();
    if (name.isEmpty())
        name = "vexa";
    // Registers itself unless another thread got there first.
    VComponentData fallback(name, name, VComponentData::RegisterAsMainComponent);
    Q_UNUSED(fallback);
    QMutexLocker lock(&s.mutex);
    return s.mainComponent;
}

bool VGlobal::hasMainComponent()
{
    GlobalState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.mainComponent.isValid();
}

const VComponentData &VGlobal::activeComponent()
{
    GlobalState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.activeComponent.isValid())
            return s.activeComponent;
    }
    return mainComponent();
}

void VGlobal::setActiveComponent(const VComponentData &component)
{
    GlobalState &s = state();
    QMutexLocker lock(&s.mutex);
    s.activeComponent = component;
}

VSharedConfig::Ptr VGlobal::config()
{
    return mainComponent().config();
}

VStandardDirs *VGlobal::dirs()
{
    GlobalState &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.dirs)
        s.dirs = new VStandardDirs;
    return s.dirs;
}

VLocale *VGlobal::locale()
{
    GlobalState &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.locale)
        s.locale = new VLocale(QString::fromUtf8(s.mainComponent.componentName()));
    return s.locale;
}

VCharsets *VGlobal::charsets()
{
    GlobalState &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.charsets)
        s.charsets = new VCharsets;
    return s.charsets;
}

QString VGlobal::caption()
{
    const VComponentData &main = mainComponent();
    if (const VAboutData *about = main.aboutData()) {
        const QString name = about->programName();
        if (!name.isEmpty())
            return name;
    }
    const QString appName = QCoreApplication::applicationName();
    return appName.isEmpty() ? QString::fromUtf8(main.componentName()) : appName;
}
