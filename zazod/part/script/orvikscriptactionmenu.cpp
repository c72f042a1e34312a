#include "orvikscriptactionmenu.h"

#include "orvikcommandlinescript.h"
#include "orvikglobal.h"
#include "orvikscriptaction.h"
#include "orvikscriptmanager.h"
#include "orvikview.h"

#include <vactioncollection.h>
#include <vicon.h>
#include <vmenu.h>
#include <vxmlguifactory.h>

#include <QHash>

ZazodScriptActionMenu::ZazodScriptActionMenu(ZazodView *view, const QString &text)
    : VActionMenu(VIcon(QStringLiteral("code-context")), text, view)
    , m_view(view)
{
    // Made with the view's other actions: a window the view is in builds
    // its menus from them afterwards, so nothing needs to bounce yet.
    fill();
    connect(ZazodGlobal::self()->scriptManager(), &ZazodScriptManager::reloaded, this,
            &ZazodScriptActionMenu::repopulate);
}

ZazodScriptActionMenu::~ZazodScriptActionMenu()
{
    cleanup();
}

void ZazodScriptActionMenu::cleanup()
{
    for (const QPointer<QMenu> &menu : qAsConst(m_menus))
        delete menu.data();
    m_menus.clear();
    for (const QPointer<QAction> &action : qAsConst(m_actions))
        delete action.data();
    m_actions.clear();
}

void ZazodScriptActionMenu::repopulate()
{
    // The window picks up the new actions and shortcuts when the view comes back.
    VXMLGUIFactory *factory = m_view->factory();
    if (factory)
        factory->removeClient(m_view);

    cleanup();
    fill();

    if (factory)
        factory->addClient(m_view);
}

void ZazodScriptActionMenu::fill()
{
    QHash<QString, QMenu *> categories;
    for (ZazodCommandLineScript *script : ZazodGlobal::self()->scriptManager()->commandLineScripts()) {
        for (const QString &cmd : script->cmds()) {
            const ScriptActionInfo info = script->actionInfo(cmd);
            if (!info.isValid())
                continue;

            QMenu *target = menu();
            if (!info.category.isEmpty()) {
                target = categories.value(info.category);
                if (!target) {
                    target = menu()->addMenu(info.category);
                    categories.insert(info.category, target);
                    m_menus.append(target);
                }
            }

            auto *action = new ZazodScriptAction(info, m_view);
            // As every other action of the view; a refill comes after the
            // view's pass over its actions, which does not reach it.
            ZazodView::limitToTextArea(action);
            target->addAction(action);
            m_view->actionCollection()->addAction(QStringLiteral("tools_scripts_") + cmd, action);
            m_actions.append(action);
        }
    }
}
