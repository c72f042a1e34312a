#ifndef PERUSAPLUGIN_H
#define PERUSAPLUGIN_H

// The viewer's plug-in for declarative scenes: registers the document,
// page and thumbnail items under the import URI the engine gives.

#include <QQmlExtensionPlugin>

class PerusaPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)
public:
    explicit PerusaPlugin(QObject *parent = nullptr);
    ~PerusaPlugin() override;

    void registerTypes(const char *uri) override;
};

#endif
