// The plug-in entry of the viewer component. Qt's plug-in instance keeps one
// guarded factory: a later request after it was deleted makes a new one.

#include "partfactory.h"

#include <vexaversion.h>
#include <vpluginloader.h>

class PerusaPartPluginFactory : public Perusa::PartFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
};

VEXA_EXPORT_PLUGIN_VERSION(VEXA_MAKE_VERSION(4, 14, 3), "4.14.3")

#include "partplugin.moc"
