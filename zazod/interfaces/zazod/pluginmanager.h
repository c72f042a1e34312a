#ifndef ZAZOD_PLUGINMANAGER_H
#define ZAZOD_PLUGINMANAGER_H

// What application plug-ins see of the plug-in manager: the loaded plug-ins
// by library name, loading and unloading them. A child of the manager.

#include <QObject>
#include <QScopedPointer>

namespace Zazod
{
class Plugin;
class PluginManagerPrivate;

class PluginManager : public QObject
{
    Q_OBJECT
public:
    // pluginManager: the ZazodPluginManager this facade stands for; also its parent.
    explicit PluginManager(void *pluginManager);
    ~PluginManager() override;

    // The loaded plug-in with that library name, null when none.
    Plugin *plugin(const QString &name);
    // Whether a plug-in with that library name was found.
    bool pluginAvailable(const QString &name);
    // permanent: the plug-in stays loaded (or unloaded) in the saved session.
    Plugin *loadPlugin(const QString &name, bool permanent = true);
    void unloadPlugin(const QString &name, bool permanent = true);

Q_SIGNALS:
    void pluginLoaded(const QString &name, Zazod::Plugin *plugin);
    // Emitted after the deletion: the pointer serves only for comparison.
    void pluginUnloaded(const QString &name, Zazod::Plugin *plugin);

private:
    QScopedPointer<PluginManagerPrivate> d;
};
}

#endif
