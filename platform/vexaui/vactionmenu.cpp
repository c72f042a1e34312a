/*
 * Gives an action a VMenu of its own and forwards the entry calls to that menu. The constructors
 * share init(), which installs the first menu, and setMenu() is the one place that swaps it. Entry
 * calls go through menu(), so they still work after the menu was deleted or set to null.
 */
#include "vactionmenu.h"

#include "vmenu.h"

#include <QPointer>

class VActionMenuPrivate
{
public:
    // Turns null when the menu is deleted elsewhere, which keeps the destructor from deleting it
    // twice.
    QPointer<VMenu> menu;
    bool delayed = true;
    bool sticky = true;
};

VActionMenu::VActionMenu(QObject *parent)
    : VAction(parent)
    , d(new VActionMenuPrivate)
{
    init();
}

VActionMenu::VActionMenu(const QString &text, QObject *parent)
    : VAction(text, parent)
    , d(new VActionMenuPrivate)
{
    init();
}

VActionMenu::VActionMenu(const QIcon &icon, const QString &text, QObject *parent)
    : VAction(icon, text, parent)
    , d(new VActionMenuPrivate)
{
    init();
}

VActionMenu::~VActionMenu()
{
    delete d->menu;
}

void VActionMenu::init()
{
    setMenu(new VMenu);
}

void VActionMenu::addAction(QAction *action)
{
    menu()->addAction(action);
}

QAction *VActionMenu::addSeparator()
{
    return menu()->addSeparator();
}

void VActionMenu::insertAction(QAction *before, QAction *action)
{
    menu()->insertAction(before, action);
}

void VActionMenu::removeAction(QAction *action)
{
    menu()->removeAction(action);
}

VMenu *VActionMenu::menu()
{
    if (!d->menu) {
        setMenu(new VMenu);
    }
    return d->menu;
}

void VActionMenu::setMenu(VMenu *menu)
{
    // Without this return, the menu in use would be deleted and then installed again.
    if (d->menu == menu) {
        return;
    }
    delete d->menu;
    d->menu = menu;
    if (menu) {
        menu->setTitle(text());
    }
    QAction::setMenu(menu);
}

bool VActionMenu::delayed() const
{
    return d->delayed;
}
void VActionMenu::setDelayed(bool delayed)
{
    d->delayed = delayed;
}
bool VActionMenu::stickyMenu() const
{
    return d->sticky;
}
void VActionMenu::setStickyMenu(bool sticky)
{
    d->sticky = sticky;
}
