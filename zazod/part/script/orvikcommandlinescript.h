#ifndef ORVIK_COMMANDLINESCRIPT_H
#define ORVIK_COMMANDLINESCRIPT_H

// A command-line script: every function its header lists is a command of
// the editor's command line, run with the command's words as arguments.
// Owned by the script manager; registered as a command while it lives.

#include "orvikcommandlinescriptheader.h"
#include "orvikscript.h"

#include <penna/command.h>
#include <penna/rangecommand.h>

#include <QString>
#include <QStringList>

// How a command shows as a menu action: usable when command and text are
// both set.
struct ScriptActionInfo {
    QString command;
    QString text;
    QString icon;
    QString category;
    bool interactive = false;
    QString shortcut;

    bool isValid() const { return !command.isEmpty() && !text.isEmpty(); }
};

class ZazodCommandLineScript : public ZazodScript, public Penna::Command, public Penna::RangeCommand
{
public:
    ZazodCommandLineScript(const QString &url, const ZazodCommandLineScriptHeader &header);
    ~ZazodCommandLineScript() override;

    ZazodCommandLineScriptHeader *commandHeader() { return &m_commandHeader; }

    const QStringList &cmds() override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    // Selects the lines of range, the last one to its end, then runs cmd.
    bool exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range) override;
    bool supportsRange(const QString &cmd) override;

    // Calls a script function with string arguments; false with a message
    // when it is missing or throws.
    bool callFunction(const QString &cmd, const QStringList &args, QString &errorMessage);
    // The script's action(cmd) as a menu description; empty when it gives none.
    ScriptActionInfo actionInfo(const QString &cmd);

private:
    // Calls action(cmd); answered is false when it is missing or throws.
    ScriptActionInfo askActionInfo(const QString &cmd, bool &answered);
    // What a command or its help says after the script was stopped.
    QString stoppedMessage() const;

    ZazodCommandLineScriptHeader m_commandHeader;
    // The source the descriptions of action() are known for; null when the
    // file could not be read.
    QString m_actionSource;
    bool m_actionSourceRead = false;
};

#endif
