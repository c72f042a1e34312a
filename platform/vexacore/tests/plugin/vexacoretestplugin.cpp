// A plug-in built by the tests: two classes, one of them behind a keyword.

#include "vpluginfactory.h"
#include "vpluginloader.h"
#include "vexaversion.h"

#include <QObject>
#include <QVariantList>

// Keeps the arguments it was created with and shows them as a property, so they can be read
// through QObject without knowing this class.
class VexaTestPlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList arguments READ arguments CONSTANT)
public:
    VexaTestPlugin(QObject *parent, const QVariantList &args)
        : QObject(parent)
        , m_args(args)
    {
    }
    QVariantList arguments() const { return m_args; }

private:
    QVariantList m_args;
};

// Inherits the constructor, so it is created with the same arguments as its base.
class VexaTestOtherPlugin : public VexaTestPlugin
{
    Q_OBJECT
public:
    using VexaTestPlugin::VexaTestPlugin;
};

class VexaTestPluginFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    VexaTestPluginFactory()
        : VPluginFactory("vexacoretestplugin")
    {
        // This class is registered without a keyword, the next one under "other".
        registerPlugin<VexaTestPlugin>();
        registerPlugin<VexaTestOtherPlugin>(QStringLiteral("other"));
    }
};

// The number and the string state the same version and have to be changed together.
VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 0), "4.14.0")

#include "vexacoretestplugin.moc"
