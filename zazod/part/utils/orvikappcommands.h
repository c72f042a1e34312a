#ifndef ORVIK_APPCOMMANDS_H
#define ORVIK_APPCOMMANDS_H

// The command "w": saves the view's document, with a file name under that
// name next to its current file.

#include <penna/command.h>

#include <QRegExp>

namespace ZazodCommands
{
class AppCommands : public Penna::Command
{
public:
    AppCommands();
    ~AppCommands() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;

    static AppCommands *self() { return m_instance; }
    static AppCommands *m_instance;

private:
    QRegExp m_writePattern;
};
}

#endif
