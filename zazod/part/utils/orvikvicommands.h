#ifndef ORVIK_VICOMMANDS_H
#define ORVIK_VICOMMANDS_H

// The vi-compatible ex commands: line-wise delete, join, change, shift, yank
// and mark, and the commands that add, show and remove vi key mappings.

#include <penna/command.h>
#include <penna/commandextension.h>
#include <penna/rangecommand.h>

#include "orvikviglobal.h"

namespace ZazodCommands
{
class ViCommands : public Penna::Command, public Penna::CommandExtension, public Penna::RangeCommand
{
public:
    ViCommands();
    ~ViCommands() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range) override;
    bool supportsRange(const QString &cmd) override;
    VCompletion *completionObject(Penna::View *view, const QString &cmdname) override;
    void flagCompletions(QStringList &list) override;
    bool wantsToProcessText(const QString &cmdname) override;
    void processText(Penna::View *view, const QString &text) override;

    // The 22 commands that add, show and remove key mappings.
    static QStringList mappingCommands();
    static ZazodViGlobal::MappingMode modeForMapCommand(const QString &mapCommand);
    static bool isMapCommandRecursive(const QString &mapCommand);

    static ViCommands *self() { return m_instance; }
    static ViCommands *m_instance;

private:
    static const QStringList &allNames();
};
}

#endif
