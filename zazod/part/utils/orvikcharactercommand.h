#ifndef ORVIK_CHARACTERCOMMAND_H
#define ORVIK_CHARACTERCOMMAND_H

// The command "char": inserts one character given by its decimal, octal or
// hexadecimal code at the cursor.

#include <penna/command.h>

namespace ZazodCommands
{
class Character : public Penna::Command
{
public:
    Character();
    ~Character() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;

    // The code a command text names, 0 when it names none that fits (a
    // surrogate half fits none).
    static ushort parseCode(const QString &cmd);

    static Character *self() { return m_instance; }
    static Character *m_instance;
};
}

#endif
