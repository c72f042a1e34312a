#ifndef ORVIK_CMD_H
#define ORVIK_CMD_H

// The editor's command registry: command-line names bound to command
// objects, the history of entered command lines and a completion object
// with every name. Owned by the editor object.

#include <vcompletion.h>

#include <QHash>
#include <QList>
#include <QStringList>

namespace Penna
{
class Command;
}

class ZazodCmd
{
public:
    ZazodCmd();
    ~ZazodCmd();

    // The registry of the editor object (which is created on first use).
    static ZazodCmd *self();

    // Binds every name of the command; false (and nothing bound) when any
    // of them is taken already, by this command or another.
    bool registerCommand(Penna::Command *command);
    // Removes every name bound to the command; always true.
    bool unregisterCommand(Penna::Command *command);
    // The command that handles a command line (trimmed by the caller): the
    // one bound to its leading name, or null.
    Penna::Command *queryCommand(const QString &command) const;
    // One entry per registered name, in no particular order.
    QList<Penna::Command *> commands() const;
    // Every registered name in registration order.
    QStringList commandList() const;

    // Entered command lines, oldest first, at most 256; a line equal to the
    // last one is not stored again.
    void appendHistory(const QString &cmd);
    // History entry index (0 the oldest); empty outside the history.
    QString fromHistory(int index) const;
    int historyLength() const;

    // Every registered name and "help"; stays owned by the registry.
    VCompletion *commandCompletionObject();

private:
    QHash<QString, Penna::Command *> m_dict;
    QStringList m_names;
    QStringList m_history;
    VCompletion m_completion;
};

#endif
