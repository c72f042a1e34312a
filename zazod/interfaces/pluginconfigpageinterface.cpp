/*
 * Names configuration pages and numbers interface objects from one shared counter.
 */
#include "zazod/pluginconfigpageinterface.h"

namespace Zazod
{

PluginConfigPage::PluginConfigPage(QWidget *parent, const char *name)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
}

PluginConfigPage::~PluginConfigPage() = default;

namespace
{
uint s_interfaceCounter = 0;
}

PluginConfigPageInterface::PluginConfigPageInterface()
{
    // The first object raises the counter to 1, stores that and leaves 2 behind, so the next one
    // gets 3.
    ++s_interfaceCounter;
    m_number = s_interfaceCounter;
    ++s_interfaceCounter;
}

PluginConfigPageInterface::~PluginConfigPageInterface() = default;

uint PluginConfigPageInterface::pluginConfigPageInterfaceNumber() const
{
    return m_number;
}

}
