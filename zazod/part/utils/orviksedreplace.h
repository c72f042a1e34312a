#ifndef ORVIK_SEDREPLACE_H
#define ORVIK_SEDREPLACE_H

// The command "s", the sed-style substitution s/find/replace/flags over the
// current line or a line range.

#include <penna/command.h>
#include <penna/rangecommand.h>

namespace ZazodCommands
{
class SedReplace : public Penna::Command, public Penna::RangeCommand
{
public:
    SedReplace();
    ~SedReplace() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range) override;
    bool supportsRange(const QString &cmd) override;

    static SedReplace *self() { return m_instance; }
    static SedReplace *m_instance;
};
}

#endif
