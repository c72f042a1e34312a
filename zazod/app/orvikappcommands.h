#ifndef ORVIK_APP_APPCOMMANDS_H
#define ORVIK_APP_APPCOMMANDS_H

// The editor commands that need the application rather than one document
// (writing all documents, quitting, closing, editing another file, new
// documents in split panes), registered with the editor component's command
// line. One per process, made and deleted by the application object.

#include <penna/command.h>

#include <QStringList>

class VUrl;

class ZazodAppCommands : public Penna::Command
{
public:
    // Registers the commands with the editor component, when it has a command line.
    ZazodAppCommands();
    // Unregisters them.
    ~ZazodAppCommands() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;

    // What an edit command's argument names: a URL when it has a scheme,
    // else a file name taken literally, absolute or relative to the folder
    // of base (the working directory when base is not valid), with "." and
    // ".." resolved.
    static VUrl resolveEditTarget(const QString &argument, const VUrl &base);

    static ZazodAppCommands *m_instance;

private:
    void edit(Penna::View *view, const QString &word, const QStringList &args);
};

#endif
