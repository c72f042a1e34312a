#ifndef VPLUGINLOADER_H
#define VPLUGINLOADER_H

// Loads a plug-in library by name (searched in the platform's plug-in
// folders) or from a service, and gives its VPluginFactory. Like
// QPluginLoader, the library stays loaded when the loader goes away.
//
// A library may export a verification record, checked before it is used:
//     VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "vcomponentdata.h"
#include "vglobal.h"

#include <QPluginLoader>
#include <QString>

class VPluginFactory;
class VPluginLoaderPrivate;
class VService;

struct VexaPluginVerificationData {
    quint8 dataVersion;
    quint32 vexaVersion;
    const char *vexaVersionString;
};

#define VEXA_EXPORT_PLUGIN_VERSION(version, text)                                                                      \
    extern "C" Q_DECL_EXPORT const VexaPluginVerificationData vexa_plugin_verification_data = {1, version, text};

class VPluginLoader : public QPluginLoader
{
    Q_OBJECT
public:
    explicit VPluginLoader(const QString &plugin, const VComponentData &componentData = VGlobal::mainComponent(),
                           QObject *parent = nullptr);
    explicit VPluginLoader(const VService &service, const VComponentData &componentData = VGlobal::mainComponent(),
                           QObject *parent = nullptr);
    ~VPluginLoader() override;

    // The library's factory, loading it first; null with errorString() set.
    VPluginFactory *factory();
    bool load();
    QString pluginName() const;
    QString errorString() const;
    VComponentData componentData() const;

    // The file of a plug-in library: an absolute path as it is, otherwise
    // "<name>.so", "lib<name>.so" or "<name>" in the given folder and then
    // in the plug-in folders; empty when none exists.
    static QString findPlugin(const QString &name, const QString &firstFolder = QString());

private:
    VPluginLoaderPrivate *const d;
};

#endif
