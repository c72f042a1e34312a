#ifndef ORVIK_PLUGINMANAGER_H
#define ORVIK_PLUGINMANAGER_H

// The editor application's plug-ins: which are loaded, and their views in
// every main window. Owned by ZazodApp.

#include <QObject>

class VConfig;
class ZazodMainWindow;

namespace Zazod
{
class Plugin;
}

class ZazodPluginManager : public QObject
{
    Q_OBJECT
public:
    explicit ZazodPluginManager(QObject *parent);
    ~ZazodPluginManager() override;

    static ZazodPluginManager *self();

    // Reads and writes which plug-ins are loaded, and their session state.
    void loadConfig(VConfig *config);
    void writeConfig(VConfig *config);

    // Gives every loaded plug-in its view in the window (reading the view's
    // session state from config when given), or removes them all.
    void enableAllPluginsGUI(ZazodMainWindow *window, VConfig *config = nullptr);
    void disableAllPluginsGUI(ZazodMainWindow *window);

    // The loaded plug-in with that library name, null when none.
    Zazod::Plugin *plugin(const QString &name);
};

#endif
