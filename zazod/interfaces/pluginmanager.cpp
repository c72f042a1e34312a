/*
 * Forwards calls on the plug-in manager facade to the ZazodPluginManager behind it, which is also
 * its QObject parent; no list of plug-ins is kept here.
 */
#include "zazod/pluginmanager.h"

#include "orvikpluginmanager.h"

namespace Zazod
{
class PluginManagerPrivate
{
public:
    ZazodPluginManager *manager;
};

// The casts check nothing, so pluginManager must come from a ZazodPluginManager pointer.
PluginManager::PluginManager(void *pluginManager)
    : QObject(static_cast<ZazodPluginManager *>(pluginManager))
    , d(new PluginManagerPrivate)
{
    d->manager = static_cast<ZazodPluginManager *>(pluginManager);
}

PluginManager::~PluginManager() = default;

Plugin *PluginManager::plugin(const QString &name)
{
    return d->manager->plugin(name);
}

bool PluginManager::pluginAvailable(const QString &name)
{
    return d->manager->pluginAvailable(name);
}

Plugin *PluginManager::loadPlugin(const QString &name, bool permanent)
{
    return d->manager->loadPlugin(name, permanent);
}

void PluginManager::unloadPlugin(const QString &name, bool permanent)
{
    d->manager->unloadPlugin(name, permanent);
}
}
