/*
 * Keeps a component's identity in one reference-counted block that its copies point to, so a name
 * set through one copy holds for all. A default-made component has no block: its name getters
 * return empty strings, and config() falls back to "vexarc". Otherwise the configuration is opened
 * on the first config() call and reused until setConfigName() drops it.
 */
#include "vcomponentdata.h"

#include "vaboutdata.h"
#include "vglobal.h"

#include <QMutex>
#include <QMutexLocker>

class VComponentDataPrivate : public QSharedData
{
public:
    QByteArray componentName;
    QString catalogName;
    VAboutData *aboutData = nullptr;
    QString configName;
    mutable QMutex configMutex;
    mutable VSharedConfig::Ptr config;

    ~VComponentDataPrivate() { delete aboutData; }
};

VComponentData::VComponentData() = default;

VComponentData::VComponentData(const QByteArray &componentName, const QByteArray &catalogName,
                               MainComponentRegistration registerAsMain)
    : d(new VComponentDataPrivate)
{
    d->componentName = componentName;
    d->catalogName = QString::fromUtf8(catalogName.isEmpty() ? componentName : catalogName);
    if (registerAsMain == RegisterAsMainComponent)
        VGlobal::newComponentData(*this);
}

VComponentData::VComponentData(const VAboutData &aboutData, MainComponentRegistration registerAsMain)
    : VComponentData(&aboutData, registerAsMain)
{
}

VComponentData::VComponentData(const VAboutData *aboutData, MainComponentRegistration registerAsMain)
{
    // Null leaves the component invalid and unregistered.
    if (!aboutData)
        return;
    d = new VComponentDataPrivate;
    d->componentName = aboutData->appName().toUtf8();
    d->catalogName = aboutData->catalogName().isEmpty() ? aboutData->appName() : aboutData->catalogName();
    // The block owns this copy, so the pointer aboutData() returns lasts only while some component
    // still shares the block.
    d->aboutData = new VAboutData(*aboutData);
    if (registerAsMain == RegisterAsMainComponent)
        VGlobal::newComponentData(*this);
}

VComponentData::VComponentData(const VComponentData &other) = default;
VComponentData &VComponentData::operator=(const VComponentData &other) = default;
VComponentData::~VComponentData() = default;

bool VComponentData::operator==(const VComponentData &other) const
{
    // Compares the blocks, not the names: two components built separately from "demo" differ,
    // while two invalid ones are equal.
    return d == other.d;
}

bool VComponentData::isValid() const
{
    return d;
}

QByteArray VComponentData::componentName() const
{
    return d ? d->componentName : QByteArray();
}

QString VComponentData::catalogName() const
{
    return d ? d->catalogName : QString();
}

const VAboutData *VComponentData::aboutData() const
{
    return d ? d->aboutData : nullptr;
}

VStandardDirs *VComponentData::dirs() const
{
    return VGlobal::dirs();
}

VSharedConfig::Ptr VComponentData::config() const
{
    if (!d)
        return VSharedConfig::openConfig(QStringLiteral("vexarc"));
    // Held across both the test and the opening, so that threads sharing the block open the
    // configuration once.
    QMutexLocker lock(&d->configMutex);
    if (!d->config) {
        const QString name = d->configName.isEmpty() ? QString::fromUtf8(d->componentName) + QStringLiteral("rc")
                                                     : d->configName;
        d->config = VSharedConfig::openConfig(name);
    }
    return d->config;
}

void VComponentData::setConfigName(const QString &name)
{
    if (!d)
        return;
    QMutexLocker lock(&d->configMutex);
    d->configName = name;
    // The next config() opens the new name; pointers handed out earlier keep the old
    // configuration.
    d->config.reset();
}
