#ifndef PENNA_COMMAND_H
#define PENNA_COMMAND_H

// A command of the editor's command line ("set-tab-width 4", "s/a/b/"): its
// names, what it does and its help.

#include <QString>
#include <QStringList>

namespace Penna
{
class View;

class Command
{
public:
    virtual ~Command();

    // Every name the command answers to.
    virtual const QStringList &cmds() = 0;
    // Runs the command line cmd on view; msg receives what to show the user.
    // False when the command failed (msg then says why).
    virtual bool exec(View *view, const QString &cmd, QString &msg) = 0;
    // The help text of the command cmd in msg; false when it has none.
    virtual bool help(View *view, const QString &cmd, QString &msg) = 0;
};
}

#endif
