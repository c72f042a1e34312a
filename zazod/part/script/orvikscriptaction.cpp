/*
 * Turns the description of one script command into a menu action of a view, with text, icon and
 * shortcut, and on triggering hands the stored command to the view's command line.
 */
#include "orvikscriptaction.h"

#include "orvikcommandlinebar.h"
#include "orvikcommandlinescript.h"
#include "orvikview.h"
#include "orvikviewbar.h"

#include <vicon.h>

#include <QKeySequence>

ZazodScriptAction::ZazodScriptAction(const ScriptActionInfo &info, ZazodView *view)
    : VAction(info.text, view)
    , m_view(view)
    , m_command(info.command)
    , m_interactive(info.interactive)
{
    if (!info.icon.isEmpty())
        setIcon(VIcon(info.icon));
    // The portable form does not depend on the user's language, so "Ctrl+T" reads the same
    // everywhere.
    if (!info.shortcut.isEmpty())
        setShortcut(QKeySequence::fromString(info.shortcut, QKeySequence::PortableText));
    connect(this, &QAction::triggered, this, &ZazodScriptAction::exec);
}

void ZazodScriptAction::exec()
{
    ZazodCommandLineBar *cmdLine = m_view->cmdLineBar();
    if (m_interactive) {
        // The user types the arguments and presses Return.
        m_view->bottomViewBar()->showBarWidget(cmdLine);
        cmdLine->setText(m_command + QLatin1Char(' '), false);
    } else {
        cmdLine->execute(m_command);
    }
}
