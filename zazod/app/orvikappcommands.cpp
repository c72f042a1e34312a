#include "orvikappcommands.h"

#include "orvikdocmanager.h"

#include <penna/commandinterface.h>
#include <penna/editor.h>

// The command words themselves come with the application's command set; the
// object already takes its place in the editor's command registry.

ZazodAppCommands *ZazodAppCommands::m_instance = nullptr;

namespace
{
Penna::CommandInterface *commandInterface()
{
    ZazodDocManager *manager = ZazodDocManager::self();
    return manager ? qobject_cast<Penna::CommandInterface *>(manager->editor()) : nullptr;
}
}

ZazodAppCommands::ZazodAppCommands()
{
    if (Penna::CommandInterface *iface = commandInterface()) {
        iface->registerCommand(this);
    }
}

ZazodAppCommands::~ZazodAppCommands()
{
    if (Penna::CommandInterface *iface = commandInterface()) {
        iface->unregisterCommand(this);
    }
    if (m_instance == this) {
        m_instance = nullptr;
    }
}

const QStringList &ZazodAppCommands::cmds()
{
    return m_cmds;
}

bool ZazodAppCommands::exec(Penna::View *, const QString &, QString &)
{
    return false;
}

bool ZazodAppCommands::help(Penna::View *, const QString &, QString &)
{
    return false;
}
