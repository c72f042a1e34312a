#ifndef ZAZOD_PLUGIN_H
#define ZAZOD_PLUGIN_H

// The base of the editor application's plug-ins, and the interface through
// which a plug-in offers pages for the configuration dialog.

#include <QObject>

namespace Zazod
{

class Plugin : public QObject
{
    Q_OBJECT
public:
    explicit Plugin(QObject *parent = nullptr);
    ~Plugin() override;
};

class PluginConfigPageInterface
{
public:
    // Every interface object gets its own odd number: 1, 3, 5, ...
    PluginConfigPageInterface();
    virtual ~PluginConfigPageInterface();

    uint pluginConfigPageInterfaceNumber() const;

    // How many pages the plug-in offers; 0 means none.
    virtual uint pageCount() const = 0;

private:
    uint m_number;
};

// The plug-in's configuration-page interface, or null when it offers none.
PluginConfigPageInterface *pluginConfigPageInterface(Plugin *plugin);

}

Q_DECLARE_INTERFACE(Zazod::PluginConfigPageInterface, "org.vexa.Zazod.PluginConfigPageInterface")

#endif
