#include "orvikpluginmanager.h"

#include "orvikapp.h"

// No plug-in is loaded yet: finding and loading them comes with the plug-in
// service; until then every window simply has no plug-in views.

ZazodPluginManager::ZazodPluginManager(QObject *parent)
    : QObject(parent)
{
}

ZazodPluginManager::~ZazodPluginManager() = default;

ZazodPluginManager *ZazodPluginManager::self()
{
    return ZazodApp::self()->pluginManager();
}

void ZazodPluginManager::loadConfig(VConfig *)
{
}

void ZazodPluginManager::writeConfig(VConfig *)
{
}

void ZazodPluginManager::enableAllPluginsGUI(ZazodMainWindow *, VConfig *)
{
}

void ZazodPluginManager::disableAllPluginsGUI(ZazodMainWindow *)
{
}

Zazod::Plugin *ZazodPluginManager::plugin(const QString &)
{
    return nullptr;
}
