#ifndef PENNA_COMMANDEXTENSION_H
#define PENNA_COMMANDEXTENSION_H

// What a command may add to the command line: completion of its arguments
// and live processing of the text typed after its name.

#include <QString>
#include <QStringList>

class VCompletion;

namespace Penna
{
class View;

class CommandExtension
{
public:
    virtual ~CommandExtension();

    // Marks the names in the list that are flags (each followed by its help).
    virtual void flagCompletions(QStringList &list) = 0;
    // A new completion object for the arguments of cmdname, owned by the caller; null for none.
    virtual VCompletion *completionObject(View *view, const QString &cmdname) = 0;
    // Whether processText should see every change of the text after cmdname.
    virtual bool wantsToProcessText(const QString &cmdname) = 0;
    virtual void processText(View *view, const QString &text) = 0;
};
}

#endif
