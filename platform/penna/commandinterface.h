#ifndef PENNA_COMMANDINTERFACE_H
#define PENNA_COMMANDINTERFACE_H

// The editor's command registry as hosts and plug-ins see it.

#include <QList>
#include <QStringList>
#include <QObject>

namespace Penna
{
class Command;

class CommandInterface
{
public:
    CommandInterface();
    virtual ~CommandInterface();

    // False, registering nothing, when one of its names is taken.
    virtual bool registerCommand(Command *cmd) = 0;
    virtual bool unregisterCommand(Command *cmd) = 0;
    // The command that handles the command line, or null.
    virtual Command *queryCommand(const QString &cmd) const = 0;
    virtual QList<Command *> commands() const = 0;
    virtual QStringList commandList() const = 0;
};
}

Q_DECLARE_INTERFACE(Penna::CommandInterface, "org.vexa.Penna.CommandInterface")

#endif
