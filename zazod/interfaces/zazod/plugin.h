#ifndef ZAZOD_PLUGIN_H
#define ZAZOD_PLUGIN_H

// The bases of the editor application's plug-ins: the plug-in itself, made
// once per process and owned by the plug-in manager, and its part in one
// main window; the base of their GUI clients; and the free functions of the
// plug-in interface.

#include <zazod/pluginconfigpageinterface.h>

#include <vxmlguiclient.h>

#include <QObject>
#include <QStringList>

class VComponentData;
class VConfig;

namespace Zazod
{
class Application;
class MainWindow;
class PluginView;

class Plugin : public QObject
{
    Q_OBJECT
public:
    // A child of the application facade, with name as its object name.
    explicit Plugin(Application *application = nullptr, const char *name = nullptr);
    ~Plugin() override;

    // The running application's facade, whatever the object was made with.
    Application *application() const;

    // The plug-in's part in one main window; owned by the plug-in manager.
    // The default makes none.
    virtual PluginView *createView(MainWindow *mainWindow);
    // The plug-in's session state, in groups whose names begin with groupPrefix.
    virtual void readSessionConfig(VConfig *config, const QString &groupPrefix);
    virtual void writeSessionConfig(VConfig *config, const QString &groupPrefix);
};

class PluginView : public QObject
{
    Q_OBJECT
public:
    // A child of the main-window facade.
    explicit PluginView(MainWindow *mainWindow);
    ~PluginView() override;

    MainWindow *mainWindow() const;

    // The view's session state, in groups whose names begin with groupPrefix.
    virtual void readSessionConfig(VConfig *config, const QString &groupPrefix);
    virtual void writeSessionConfig(VConfig *config, const QString &groupPrefix);

private:
    MainWindow *m_mainWindow;
};

// The base of the plug-ins' GUI clients: its GUI file is the most recent
// installed "zazod/plugins/<component>/ui.rc", the user's changes are kept
// in the per-user copy.
class XMLGUIClient : public VXMLGUIClient
{
public:
    explicit XMLGUIClient(const VComponentData &componentData);
    ~XMLGUIClient() override;

    // The most recent installed data file "zazod/plugins/<component>/<fileName>"; empty when none.
    static QString xmlDataFile(const VComponentData &componentData, const QString &fileName);
    // The per-user writable path of that file.
    static QString localXmlDataFile(const VComponentData &componentData, const QString &fileName);
};

// The configuration-page interface the plug-in offers, or null.
PluginConfigPageInterface *pluginConfigPageInterface(Plugin *plugin);

// A plug-in made from the library of that name, null when the library, its
// factory or a plug-in object cannot be had.
Plugin *createPlugin(const char *libname, Application *application = nullptr, const QStringList &args = QStringList());

}

#endif
