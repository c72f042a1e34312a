#ifndef VPLUGININFO_H
#define VPLUGININFO_H

// What the platform knows about one plug-in from its service: its name,
// plug-in name, dependencies, whether it is on by default and the other
// "X-VEXA-PluginInfo-*" properties, plus the user's on/off choice.
// A value; copies share their data.

#include "vconfiggroup.h"
#include "vservice.h"

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QString>
#include <QStringList>

class VPluginInfoPrivate;

class VPluginInfo
{
public:
    typedef QList<VPluginInfo> List;

    VPluginInfo();
    explicit VPluginInfo(const QString &desktopFile);
    explicit VPluginInfo(const VService::Ptr &service);
    VPluginInfo(const VPluginInfo &other);
    VPluginInfo &operator=(const VPluginInfo &other);
    ~VPluginInfo();

    static List fromServices(const VService::List &services, const VConfigGroup &config = VConfigGroup());

    bool isValid() const;
    bool isHidden() const;
    QString name() const;
    QString comment() const;
    QString icon() const;
    QString entryPath() const;
    // "X-VEXA-PluginInfo-Name".
    QString pluginName() const;
    QString author() const;
    QString email() const;
    QString category() const;
    QString version() const;
    QString website() const;
    QString license() const;
    // "X-VEXA-PluginInfo-Depends": plug-in names.
    QStringList dependencies() const;
    // "X-VEXA-PluginInfo-EnabledByDefault".
    bool isPluginEnabledByDefault() const;
    VService::Ptr service() const;
    QVariant property(const QString &key) const;

    bool isPluginEnabled() const;
    void setPluginEnabled(bool enabled);
    // The on/off choice in a group, under "<pluginName>Enabled".
    void setConfig(const VConfigGroup &config);
    VConfigGroup config() const;
    void save(VConfigGroup config = VConfigGroup());
    void load(const VConfigGroup &config = VConfigGroup());
    void defaults();

    bool operator==(const VPluginInfo &other) const;
    bool operator!=(const VPluginInfo &other) const { return !(*this == other); }

private:
    QExplicitlySharedDataPointer<VPluginInfoPrivate> d;
};

#endif
