#ifndef ORVIK_APP_APPCOMMANDS_H
#define ORVIK_APP_APPCOMMANDS_H

// The editor commands that need the application rather than one document,
// registered with the editor component's command line. One per process.

#include <penna/command.h>

#include <QStringList>

class ZazodAppCommands : public Penna::Command
{
public:
    // Registers the commands with the editor component.
    ZazodAppCommands();
    // Unregisters them.
    ~ZazodAppCommands() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;

    static ZazodAppCommands *m_instance;

private:
    QStringList m_cmds;
};

#endif
