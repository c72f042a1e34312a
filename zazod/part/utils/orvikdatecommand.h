#ifndef ORVIK_DATECOMMAND_H
#define ORVIK_DATECOMMAND_H

// The command "date": inserts the current date and time at the cursor, in
// the format given after the name or in "yyyy-MM-dd hh:mm:ss".

#include <penna/command.h>

class QDateTime;

namespace ZazodCommands
{
class Date : public Penna::Command
{
public:
    Date();
    ~Date() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;

    // The text the command inserts at the moment now; null when the command
    // text is no date command.
    static QString format(const QString &cmd, const QDateTime &now);

    static Date *self() { return m_instance; }
    static Date *m_instance;
};
}

#endif
