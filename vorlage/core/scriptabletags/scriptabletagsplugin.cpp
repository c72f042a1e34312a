// The plug-in entry of the scriptable tag library: Qt makes one root
// object on first use and makes it again if it was deleted.

#include "scriptabletaglibrary.h"

namespace
{
class ScriptableTagsPlugin : public Vorlage::ScriptableTagLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VORLAGE_TAGLIBRARYINTERFACE_IID)

public:
    ScriptableTagsPlugin()
        : Vorlage::ScriptableTagLibrary(nullptr)
    {
    }
};
}

#include "scriptabletagsplugin.moc"
