#ifndef ORVIK_SCRIPTACTION_H
#define ORVIK_SCRIPTACTION_H

// One command of a command-line script as a menu entry of a view: runs the
// command through the view's command line, or puts it there for the user
// to complete when it asks for arguments. Made by the Scripts menu.

#include <vaction.h>

#include <QString>

struct ScriptActionInfo;
class ZazodView;

class ZazodScriptAction : public VAction
{
    Q_OBJECT

public:
    ZazodScriptAction(const ScriptActionInfo &info, ZazodView *view);

    const QString &command() const { return m_command; }
    bool isInteractive() const { return m_interactive; }

public Q_SLOTS:
    void exec();

private:
    ZazodView *m_view;
    QString m_command;
    bool m_interactive;
};

#endif
