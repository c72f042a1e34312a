#include "zazod/plugin.h"

namespace Zazod
{

Plugin::Plugin(QObject *parent)
    : QObject(parent)
{
}

Plugin::~Plugin() = default;

static uint s_interfaceCounter = 0;

PluginConfigPageInterface::PluginConfigPageInterface()
{
    ++s_interfaceCounter;
    m_number = s_interfaceCounter;
    ++s_interfaceCounter;
}

PluginConfigPageInterface::~PluginConfigPageInterface() = default;

uint PluginConfigPageInterface::pluginConfigPageInterfaceNumber() const
{
    return m_number;
}

PluginConfigPageInterface *pluginConfigPageInterface(Plugin *plugin)
{
    if (!plugin) {
        return nullptr;
    }
    return static_cast<PluginConfigPageInterface *>(plugin->qt_metacast("org.vexa.Zazod.PluginConfigPageInterface"));
}

}
