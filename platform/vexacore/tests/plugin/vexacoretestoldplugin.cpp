// A plug-in that says it was built for an older major platform version.

#include "vpluginfactory.h"
#include "vpluginloader.h"
#include "vexaversion.h"

class VexaTestOldPluginFactory : public VPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
public:
    VexaTestOldPluginFactory()
        : VPluginFactory("vexacoretestoldplugin")
    {
    }
};

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(3, 5, 0), "3.5.0")

#include "vexacoretestoldplugin.moc"
