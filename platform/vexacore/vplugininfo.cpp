/*
 * Describes a plug-in through its service and keeps the user's on/off choice beside it.
 * Descriptive values are read from the service at each call; only the choice and a configuration
 * group are stored here. Without a valid service there is no data at all: getters give empty
 * values or false, and setters do nothing. The choice starts at the plug-in's default, load()
 * replaces it from a group, and only save() writes it back.
 */
#include "vplugininfo.h"

// The explicitly shared pointer does not detach by itself and no method here asks it to, so
// switching a plug-in on or off through one copy shows in all its copies.
class VPluginInfoPrivate : public QSharedData
{
public:
    VService::Ptr service;
    bool enabled = false;
    VConfigGroup config;
};

VPluginInfo::VPluginInfo() = default;

VPluginInfo::VPluginInfo(const QString &desktopFile)
    : VPluginInfo(VService::serviceByDesktopPath(desktopFile))
{
}

VPluginInfo::VPluginInfo(const VService::Ptr &service)
{
    if (!service || !service->isValid())
        return;
    d = new VPluginInfoPrivate;
    d->service = service;
    // Must follow the assignment of the service, since the default is read from its properties.
    d->enabled = isPluginEnabledByDefault();
}

VPluginInfo::VPluginInfo(const VPluginInfo &other) = default;
VPluginInfo &VPluginInfo::operator=(const VPluginInfo &other) = default;
VPluginInfo::~VPluginInfo() = default;

VPluginInfo::List VPluginInfo::fromServices(const VService::List &services, const VConfigGroup &config)
{
    List result;
    for (const VService::Ptr &service : services) {
        VPluginInfo info(service);
        // Invalid services are left out, so the result can be shorter than the input and positions
        // need not correspond.
        if (!info.isValid())
            continue;
        if (config.isValid()) {
            info.setConfig(config);
            info.load();
        }
        result.append(info);
    }
    return result;
}

bool VPluginInfo::isValid() const
{
    return d && d->service;
}

QVariant VPluginInfo::property(const QString &key) const
{
    return isValid() ? d->service->property(key) : QVariant();
}

bool VPluginInfo::isHidden() const
{
    // Compared as text in lower case, so "True" counts as hidden, but "1" does not.
    return property(QStringLiteral("Hidden")).toString().toLower() == QLatin1String("true");
}

QString VPluginInfo::name() const
{
    return isValid() ? d->service->name() : QString();
}
QString VPluginInfo::comment() const
{
    return isValid() ? d->service->comment() : QString();
}
QString VPluginInfo::icon() const
{
    return isValid() ? d->service->icon() : QString();
}
QString VPluginInfo::entryPath() const
{
    return isValid() ? d->service->entryPath() : QString();
}
QString VPluginInfo::pluginName() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-Name")).toString();
}
QString VPluginInfo::author() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-Author")).toString();
}
QString VPluginInfo::email() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-Email")).toString();
}
QString VPluginInfo::category() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-Category")).toString();
}
QString VPluginInfo::version() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-Version")).toString();
}
QString VPluginInfo::website() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-Website")).toString();
}
QString VPluginInfo::license() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-License")).toString();
}

QStringList VPluginInfo::dependencies() const
{
    return property(QStringLiteral("X-VEXA-PluginInfo-Depends")).toStringList();
}

bool VPluginInfo::isPluginEnabledByDefault() const
{
    // Surrounding spaces and case do not matter: " Yes " becomes "yes" and counts as on. A missing
    // property gives an empty string, hence off.
    const QString v = property(QStringLiteral("X-VEXA-PluginInfo-EnabledByDefault")).toString().trimmed().toLower();
    return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes");
}

VService::Ptr VPluginInfo::service() const
{
    return isValid() ? d->service : VService::Ptr();
}

bool VPluginInfo::isPluginEnabled() const
{
    return isValid() && d->enabled;
}

void VPluginInfo::setPluginEnabled(bool enabled)
{
    if (isValid())
        d->enabled = enabled;
}

// Only remembers the group; the choice does not change until load() is called.
void VPluginInfo::setConfig(const VConfigGroup &config)
{
    if (isValid())
        d->config = config;
}

VConfigGroup VPluginInfo::config() const
{
    return isValid() ? d->config : VConfigGroup();
}

void VPluginInfo::save(VConfigGroup config)
{
    if (!isValid())
        return;
    // A valid group passed in is used for this call alone and does not replace the stored one.
    // With the plug-in name "spell" the key is "spellEnabled"; without a name or a valid group
    // nothing is written.
    if (!config.isValid())
        config = d->config;
    if (config.isValid() && !pluginName().isEmpty())
        config.writeEntry(pluginName() + QStringLiteral("Enabled"), isPluginEnabled());
}

void VPluginInfo::load(const VConfigGroup &config)
{
    if (!isValid())
        return;
    const VConfigGroup group = config.isValid() ? config : d->config;
    // When the key is absent the choice goes back to the plug-in's default, even if
    // setPluginEnabled() had changed it. Without a plug-in name or a valid group it stays as it
    // is.
    if (group.isValid() && !pluginName().isEmpty())
        d->enabled = group.readEntry(pluginName() + QStringLiteral("Enabled"), isPluginEnabledByDefault());
}

// Changes the choice in memory only; save() is needed to keep it.
void VPluginInfo::defaults()
{
    setPluginEnabled(isPluginEnabledByDefault());
}

bool VPluginInfo::operator==(const VPluginInfo &other) const
{
    // Two invalid infos are equal. Valid ones are compared by entry path and name, so the on/off
    // choice plays no part.
    if (!isValid() || !other.isValid())
        return isValid() == other.isValid();
    return d->service->entryPath() == other.d->service->entryPath() && d->service->name() == other.d->service->name();
}
