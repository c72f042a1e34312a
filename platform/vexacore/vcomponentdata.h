#ifndef VCOMPONENTDATA_H
#define VCOMPONENTDATA_H

// The identity of a program or component: its internal name, translation
// catalogue, about data and main configuration. The first component made
// with RegisterAsMainComponent becomes the process's main component
// (VGlobal::mainComponent). A value; copies share their data.

#include "vsharedconfig.h"

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QString>

class VAboutData;
class VComponentDataPrivate;
class VStandardDirs;

class VComponentData
{
public:
    enum MainComponentRegistration {
        RegisterAsMainComponent,
        SkipMainComponentRegistration,
    };

    VComponentData();
    explicit VComponentData(const QByteArray &componentName, const QByteArray &catalogName = QByteArray(),
                            MainComponentRegistration registerAsMain = RegisterAsMainComponent);
    explicit VComponentData(const VAboutData &aboutData,
                            MainComponentRegistration registerAsMain = RegisterAsMainComponent);
    explicit VComponentData(const VAboutData *aboutData,
                            MainComponentRegistration registerAsMain = RegisterAsMainComponent);
    VComponentData(const VComponentData &other);
    VComponentData &operator=(const VComponentData &other);
    ~VComponentData();

    bool operator==(const VComponentData &other) const;
    bool operator!=(const VComponentData &other) const { return !(*this == other); }

    bool isValid() const;
    QByteArray componentName() const;
    QString catalogName() const;
    // Null for a component made from a name only.
    const VAboutData *aboutData() const;
    VStandardDirs *dirs() const;
    // "<componentName>rc" in the configuration folders, or the name set.
    VSharedConfig::Ptr config() const;
    void setConfigName(const QString &name);

private:
    QExplicitlySharedDataPointer<VComponentDataPrivate> d;
};

#endif
