#ifndef ORVIK_CORECOMMANDS_H
#define ORVIK_CORECOMMANDS_H

// The editing and settings commands of the command line: indenting,
// commenting, folding, going to a line, deleting lines, printing and the
// set-* family.

#include <penna/command.h>
#include <penna/commandextension.h>
#include <penna/rangecommand.h>

namespace ZazodCommands
{
class CoreCommands : public Penna::Command, public Penna::CommandExtension, public Penna::RangeCommand
{
public:
    CoreCommands();
    ~CoreCommands() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range) override;
    bool supportsRange(const QString &cmd) override;
    VCompletion *completionObject(Penna::View *view, const QString &cmdname) override;
    void flagCompletions(QStringList &list) override;
    bool wantsToProcessText(const QString &cmdname) override;
    void processText(Penna::View *view, const QString &text) override;

    static CoreCommands *self() { return m_instance; }
    static CoreCommands *m_instance;
};
}

#endif
