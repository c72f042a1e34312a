/*
 * Collects the fitting plug-ins once, at construction, then loads and unloads them as a session or
 * a caller asks. Loading creates just the plug-in object; its views come from the
 * enablePluginGUI() calls and are kept in each window's pluginViews() table, keyed by the plug-in.
 * Unloading runs the other way, views first and then the object. m_pluginMap points into the
 * entries of m_pluginList, so that list must keep its entries in place after setupPluginList().
 */
#include "orvikpluginmanager.h"

#include "orvikapp.h"
#include "orvikappdebugarea.h"
#include "orvikmainwindow.h"

#include <zazod/application.h>
#include <zazod/mainwindow.h>
#include <zazod/plugin.h>
#include <zazod/pluginmanager.h>

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vservicetypetrader.h>

namespace
{
const QString pluginsGroup = QStringLiteral("Zazod Plugins");

// For a library named foo this gives "Plugin:foo:", and mainWindowGroupPrefix(0) makes it
// "Plugin:foo:MainWindow:0".
QString sessionPrefix(const QString &name)
{
    return QStringLiteral("Plugin:%1:").arg(name);
}
}

QString ZazodPluginInfo::saveName() const
{
    return service ? service->library() : QString();
}

QString ZazodPluginInfo::mainWindowGroupPrefix(int id) const
{
    return sessionPrefix(saveName()) + QStringLiteral("MainWindow:%1").arg(id);
}

ZazodPluginManager::ZazodPluginManager(QObject *parent)
    : QObject(parent)
    , m_pluginManager(new Zazod::PluginManager(this))
{
    setupPluginList();
}

ZazodPluginManager::~ZazodPluginManager()
{
    // Removing the views goes through ZazodApp::self(), so the application object must still be
    // usable here if a plug-in is loaded.
    unloadAllPlugins();
}

ZazodPluginManager *ZazodPluginManager::self()
{
    return ZazodApp::self()->pluginManager();
}

void ZazodPluginManager::setupPluginList()
{
    const double appVersion = ZazodApp::zazodVersion(false).toDouble();
    PluginList alwaysLoad;
    PluginList others;
    const VService::List services = VServiceTypeTrader::self()->query(QStringLiteral("Zazod/Plugin"));
    for (const VService::Ptr &service : services) {
        // A missing or non-numeric version reads as 0 and is refused.
        const double version = service->property(QStringLiteral("X-Zazod-Version")).toString().toDouble();
        // Accepts versions from 2.8 up to the application's own: under 3.1, a plug-in for 3.0
        // passes while 2.7 and 3.2 are refused.
        if (version < 2.8 || appVersion < version) {
            vDebug(ZazodAppDebugArea).noquote() << "plug-in refused for its version:" << service->library();
            continue;
        }
        ZazodPluginInfo info;
        info.alwaysLoad = service->property(QStringLiteral("X-Zazod-LoadAlways"), QVariant::Bool).toBool();
        info.service = service;
        (info.alwaysLoad ? alwaysLoad : others).append(info);
    }
    // The always-loaded ones come first, so loadConfig() also loads them first.
    m_pluginList = alwaysLoad + others;
    m_pluginMap.clear();
    // The map stores addresses of list entries, hence the loop by reference. If two services share
    // a library name, the map finds the later one.
    for (ZazodPluginInfo &info : m_pluginList) {
        m_pluginMap.insert(info.saveName(), &info);
    }
}

void ZazodPluginManager::loadConfig(VConfig *config)
{
    unloadAllPlugins();
    if (config) {
        const VConfigGroup group(config, pluginsGroup);
        for (ZazodPluginInfo &info : m_pluginList) {
            const bool byDefault = info.service->property(QStringLiteral("X-Zazod-Load"), QVariant::Bool).toBool();
            // A plug-in the session does not mention falls back on the default in its service
            // description.
            info.load = group.readEntry(info.saveName(), byDefault);
        }
    }
    for (ZazodPluginInfo &info : m_pluginList) {
        // Overrides even a stored false.
        if (info.alwaysLoad) {
            info.load = true;
        }
        if (!info.load) {
            continue;
        }
        loadPlugin(&info);
        if (info.plugin) {
            info.plugin->readSessionConfig(config, sessionPrefix(info.saveName()));
        }
    }
}

void ZazodPluginManager::writeConfig(VConfig *config)
{
    VConfigGroup group(config, pluginsGroup);
    for (ZazodPluginInfo &info : m_pluginList) {
        // Written for unloaded plug-ins too, so on the next load the stored flag wins over the
        // service's default.
        group.writeEntry(info.saveName(), info.load);
        if (info.plugin) {
            info.plugin->writeSessionConfig(config, sessionPrefix(info.saveName()));
        }
    }
}

void ZazodPluginManager::loadPlugin(ZazodPluginInfo *item)
{
    // A loaded plug-in stays the one object.
    if (item->plugin) {
        // Sets the flag again in case the plug-in was loaded by name without being permanent.
        item->load = true;
        return;
    }
    // One argument: the library name. Anything that is no plug-in is deleted
    // by the factory; a failure shows nothing.
    item->plugin = item->service->createInstance<Zazod::Plugin>(nullptr, Zazod::application(),
                                                                QVariantList{item->saveName()});
    item->load = item->plugin != nullptr;
    if (item->plugin) {
        emit m_pluginManager->pluginLoaded(item->saveName(), item->plugin);
    }
}

void ZazodPluginManager::unloadPlugin(ZazodPluginInfo *item)
{
    // Must come before the delete: the views are looked up by the plug-in pointer, and the call
    // returns early once that is null.
    disablePluginGUI(item);
    Zazod::Plugin *deleted = item->plugin;
    delete item->plugin;
    item->plugin = nullptr;
    item->load = false;
    emit m_pluginManager->pluginUnloaded(item->saveName(), deleted);
}

void ZazodPluginManager::unloadAllPlugins()
{
    for (ZazodPluginInfo &info : m_pluginList) {
        if (info.plugin) {
            unloadPlugin(&info);
        }
    }
}

void ZazodPluginManager::enablePluginGUI(ZazodPluginInfo *item, ZazodMainWindow *window, VConfig *config)
{
    if (!item->plugin) {
        return;
    }
    QHash<Zazod::Plugin *, Zazod::PluginView *> &views = window->pluginViews();
    Zazod::PluginView *view = views.value(item->plugin);
    Zazod::PluginView *created = nullptr;
    if (!view) {
        // A window gets one view per plug-in, and an existing one is used again. When createView()
        // gives null, nothing is stored or announced.
        view = created = item->plugin->createView(window->mainWindow());
        if (created) {
            views.insert(item->plugin, created);
        }
    }
    if (config && view) {
        view->readSessionConfig(config, item->mainWindowGroupPrefix(ZazodApp::self()->mainWindowID(window)));
    }
    // Announced last, so receivers find the view in the table with its state already read.
    if (created) {
        emit window->mainWindow()->pluginViewCreated(item->saveName(), created);
    }
}

void ZazodPluginManager::enablePluginGUI(ZazodPluginInfo *item)
{
    if (!item->plugin) {
        return;
    }
    ZazodApp *app = ZazodApp::self();
    for (int i = 0; i < app->mainWindows(); ++i) {
        enablePluginGUI(item, app->mainWindow(i), nullptr);
    }
}

void ZazodPluginManager::enableAllPluginsGUI(ZazodMainWindow *window, VConfig *config)
{
    for (ZazodPluginInfo &info : m_pluginList) {
        if (info.plugin) {
            enablePluginGUI(&info, window, config);
        }
    }
}

void ZazodPluginManager::disablePluginGUI(ZazodPluginInfo *item, ZazodMainWindow *window)
{
    if (!item->plugin || !window->pluginViews().contains(item->plugin)) {
        return;
    }
    // Taken out of the table before the delete, so no lookup can find a view that is being
    // destroyed.
    Zazod::PluginView *view = window->pluginViews().take(item->plugin);
    delete view;
    emit window->mainWindow()->pluginViewDeleted(item->saveName(), view);
}

void ZazodPluginManager::disablePluginGUI(ZazodPluginInfo *item)
{
    if (!item->plugin) {
        return;
    }
    ZazodApp *app = ZazodApp::self();
    for (int i = 0; i < app->mainWindows(); ++i) {
        disablePluginGUI(item, app->mainWindow(i));
    }
}

void ZazodPluginManager::disableAllPluginsGUI(ZazodMainWindow *window)
{
    for (ZazodPluginInfo &info : m_pluginList) {
        if (info.plugin) {
            disablePluginGUI(&info, window);
        }
    }
}

Zazod::Plugin *ZazodPluginManager::plugin(const QString &name)
{
    // Null both for an unknown name and for a plug-in that is not loaded.
    ZazodPluginInfo *info = m_pluginMap.value(name);
    return info ? info->plugin : nullptr;
}

bool ZazodPluginManager::pluginAvailable(const QString &name)
{
    return m_pluginMap.contains(name);
}

Zazod::Plugin *ZazodPluginManager::loadPlugin(const QString &name, bool permanent)
{
    ZazodPluginInfo *info = m_pluginMap.value(name);
    if (!info) {
        return nullptr;
    }
    loadPlugin(info);
    if (!info->plugin) {
        return nullptr;
    }
    // With permanent false the plug-in runs now, but writeConfig() stores false for it.
    info->load = permanent;
    return info->plugin;
}

void ZazodPluginManager::unloadPlugin(const QString &name, bool permanent)
{
    ZazodPluginInfo *info = m_pluginMap.value(name);
    if (!info) {
        return;
    }
    unloadPlugin(info);
    // Undoes the cleared flag when the unloading is not permanent: writeConfig() then stores true,
    // and the plug-in is loaded again with that session.
    info->load = !permanent;
}
