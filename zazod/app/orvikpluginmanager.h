#ifndef ORVIK_PLUGINMANAGER_H
#define ORVIK_PLUGINMANAGER_H

// The editor application's plug-ins: the installed ones whose version fits,
// which are loaded, their objects and their views in every main window, and
// the load flags and session state they keep in a session. Owned by ZazodApp.

#include <vservice.h>

#include <QList>
#include <QMap>
#include <QObject>

class VConfig;
class ZazodMainWindow;

namespace Zazod
{
class Plugin;
class PluginManager;
}

// One installed plug-in of the manager's list.
class ZazodPluginInfo
{
public:
    // To be loaded (and, once loaded, loaded); stored per session.
    bool load = false;
    // "X-Zazod-LoadAlways": loaded whatever the session says.
    bool alwaysLoad = false;
    VService::Ptr service;
    // The plug-in object, owned by the manager; null when not loaded.
    Zazod::Plugin *plugin = nullptr;

    // The library name: the plug-in's name everywhere.
    QString saveName() const;
    // The session group prefix of this plug-in's view in main window `id`.
    QString mainWindowGroupPrefix(int id) const;
};

class ZazodPluginManager : public QObject
{
    Q_OBJECT
public:
    typedef QList<ZazodPluginInfo> PluginList;

    explicit ZazodPluginManager(QObject *parent);
    ~ZazodPluginManager() override;

    static ZazodPluginManager *self();

    Zazod::PluginManager *pluginManager() const { return m_pluginManager; }
    PluginList &pluginList() { return m_pluginList; }

    // Unloads all, then loads what config says (and the load-always ones).
    void loadConfig(VConfig *config);
    // Writes the load flags and the loaded plug-ins' state; not to disk.
    void writeConfig(VConfig *config);

    void loadPlugin(ZazodPluginInfo *item);
    void unloadPlugin(ZazodPluginInfo *item);
    void unloadAllPlugins();

    // The plug-in's view in one window (its state read from config when
    // given), in every window, or every loaded plug-in's view in one window.
    void enablePluginGUI(ZazodPluginInfo *item, ZazodMainWindow *window, VConfig *config = nullptr);
    void enablePluginGUI(ZazodPluginInfo *item);
    void enableAllPluginsGUI(ZazodMainWindow *window, VConfig *config = nullptr);
    void disablePluginGUI(ZazodPluginInfo *item, ZazodMainWindow *window);
    void disablePluginGUI(ZazodPluginInfo *item);
    void disableAllPluginsGUI(ZazodMainWindow *window);

    // By library name, for the plug-ins' facade.
    Zazod::Plugin *plugin(const QString &name);
    bool pluginAvailable(const QString &name);
    Zazod::Plugin *loadPlugin(const QString &name, bool permanent);
    void unloadPlugin(const QString &name, bool permanent);

private:
    void setupPluginList();

    Zazod::PluginManager *m_pluginManager;
    PluginList m_pluginList;
    QMap<QString, ZazodPluginInfo *> m_pluginMap;
};

#endif
