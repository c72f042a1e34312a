#ifndef ORVIK_PARTPLUGINMANAGER_H
#define ORVIK_PARTPLUGINMANAGER_H

// The editor component's part plug-ins: the installed plug-ins whose platform
// version fits, which of them the user wants ("orvikpartpluginsrc"), their
// instances (dependencies created first), and the hand-out of every document
// and view to the loaded ones. One manager lives inside the editor object.

#include <vplugininfo.h>

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Penna
{
class Document;
class Plugin;
class View;
}

class ZazodPartPluginManagerPrivate;

// One installed plug-in of the manager's list.
class ZazodPartPluginInfo
{
public:
    // The wanted flag; after a load attempt true exactly when the instance exists.
    bool load = false;
    // The instance, owned by the manager; null when not loaded.
    Penna::Plugin *plugin = nullptr;
    VPluginInfo pluginInfo;

    // The configuration key and the name dependencies use: the plug-in name,
    // else the library name of the service.
    QString saveName() const;
};

class ZazodPartPluginManager : public QObject
{
    Q_OBJECT

public:
    typedef QList<ZazodPartPluginInfo> PluginList;

    // Opens the configuration, lists the plug-ins and loads the wanted ones.
    ZazodPartPluginManager();
    // Writes the wanted flags, then unloads every plug-in.
    ~ZazodPartPluginManager() override;

    // The manager of the editor object, null while there is none.
    static ZazodPartPluginManager *self();

    // The service type of part plug-ins.
    static QString serviceType();
    // "major.minor.release" as major << 16 | minor << 8 | release; a missing
    // or non-numeric part counts as 0.
    static unsigned int versionNumber(const QString &version);

    // Entries are addressed by position.
    PluginList &pluginList();
    const PluginList &pluginList() const;

    // Handed to every loaded (wanted) plug-in, in list order.
    void addDocument(Penna::Document *document);
    void removeDocument(Penna::Document *document);
    void addView(Penna::View *view);
    void removeView(Penna::View *view);

    void loadAllPlugins();
    void unloadAllPlugins();

    // Creates the instance, its dependencies first; a failure turns the
    // wanted flag off.
    void loadPlugin(ZazodPartPluginInfo &item);
    // Deletes the instance, and first those of the plug-ins that depend on it.
    void unloadPlugin(ZazodPartPluginInfo &item);
    // Hands every open view to the plug-in, or takes them back.
    void enablePlugin(ZazodPartPluginInfo &item);
    void disablePlugin(ZazodPartPluginInfo &item);

    void loadConfig();
    void writeConfig();

private:
    std::unique_ptr<ZazodPartPluginManagerPrivate> d;
};

#endif
