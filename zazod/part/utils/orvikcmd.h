#ifndef ORVIK_CMD_H
#define ORVIK_CMD_H

// The editor's command registry: command-line names bound to command
// objects, with a completion list of the names. Owned by the editor object.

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

    // Binds every name of the command; false (and nothing bound) when any
    // of them is taken already.
    bool registerCommand(Penna::Command *command);
    // Removes every name bound to the command; false when none was.
    bool unregisterCommand(Penna::Command *command);
    // The command that handles a command line: the one bound to its first
    // word, else to its longest leading run of letters.
    Penna::Command *queryCommand(const QString &command) const;
    QList<Penna::Command *> commands() const;
    QStringList commandList() const;
    // The names offered for completion.
    const QStringList &completionItems() const { return m_completion; }

private:
    QHash<QString, Penna::Command *> m_dict;
    QStringList m_names;
    QStringList m_completion;
};

#endif
