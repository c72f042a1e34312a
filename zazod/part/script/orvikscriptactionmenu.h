#ifndef ORVIK_SCRIPTACTIONMENU_H
#define ORVIK_SCRIPTACTIONMENU_H

// The "Scripts" menu of a view: one entry per command that a command-line
// script describes as an action, in submenus by category. Refilled after
// every reload of the scripts. Made by the view.

#include <vactionmenu.h>

#include <QList>
#include <QPointer>

class QMenu;
class ZazodView;

class ZazodScriptActionMenu : public VActionMenu
{
    Q_OBJECT

public:
    ZazodScriptActionMenu(ZazodView *view, const QString &text);
    ~ZazodScriptActionMenu() override;

public Q_SLOTS:
    void repopulate();

private:
    // Deletes the submenus and actions of the last fill.
    void cleanup();
    // Makes an action for every entry the scripts describe.
    void fill();

    ZazodView *m_view;
    // Owned; guarded, as the view may tear them down first.
    QList<QPointer<QMenu>> m_menus;
    QList<QPointer<QAction>> m_actions;
};

#endif
