#include "vselectaction.h"

#include "vmenu.h"

#include <QActionGroup>

class VSelectActionPrivate
{
public:
    QActionGroup *group = nullptr;
    VMenu *menu = nullptr;
    bool editable = false;
    bool menuAccels = true;
    VSelectAction::ToolBarMode mode = VSelectAction::ComboBoxMode;
};

VSelectAction::VSelectAction(QObject *parent)
    : VAction(parent)
    , d(new VSelectActionPrivate)
{
    init();
}

VSelectAction::VSelectAction(const QString &text, QObject *parent)
    : VAction(text, parent)
    , d(new VSelectActionPrivate)
{
    init();
}

VSelectAction::VSelectAction(const QIcon &icon, const QString &text, QObject *parent)
    : VAction(icon, text, parent)
    , d(new VSelectActionPrivate)
{
    init();
}

VSelectAction::~VSelectAction()
{
    delete d->menu;
}

void VSelectAction::init()
{
    d->group = new QActionGroup(this);
    d->group->setExclusive(true);
    d->menu = new VMenu;
    d->menu->setTitle(text());
    setMenu(d->menu);
    connect(d->group, &QActionGroup::triggered, this, &VSelectAction::actionTriggered);
}

QActionGroup *VSelectAction::selectableActionGroup() const
{
    return d->group;
}

QList<QAction *> VSelectAction::actions() const
{
    return d->group->actions();
}

void VSelectAction::addAction(QAction *action)
{
    if (!action) {
        return;
    }
    if (!action->menu()) {
        action->setCheckable(true);
        d->group->addAction(action);
    }
    d->menu->addAction(action);
}

QAction *VSelectAction::addAction(const QString &text)
{
    auto *action = new QAction(text, this);
    addAction(action);
    return action;
}

QAction *VSelectAction::addAction(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(icon, text, this);
    addAction(action);
    return action;
}

QAction *VSelectAction::removeAction(QAction *action)
{
    if (!action) {
        return nullptr;
    }
    d->group->removeAction(action);
    d->menu->removeAction(action);
    return action;
}

void VSelectAction::clear()
{
    const QList<QAction *> all = d->menu->actions();
    for (QAction *action : all) {
        removeAction(action);
        if (action->parent() == this) {
            delete action;
        }
    }
}

void VSelectAction::setItems(const QStringList &items)
{
    clear();
    for (const QString &item : items) {
        if (item.isEmpty()) {
            d->menu->addSeparator();
        } else {
            addAction(item);
        }
    }
    setEnabled(!items.isEmpty() || d->editable);
}

QStringList VSelectAction::items() const
{
    QStringList list;
    for (QAction *action : d->group->actions()) {
        list << action->text().remove(QLatin1Char('&'));
    }
    return list;
}

QAction *VSelectAction::action(int index) const
{
    const QList<QAction *> all = d->group->actions();
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
}

QAction *VSelectAction::action(const QString &text, Qt::CaseSensitivity cs) const
{
    QString wanted = text;
    wanted.remove(QLatin1Char('&'));
    for (QAction *action : d->group->actions()) {
        if (action->text().remove(QLatin1Char('&')).compare(wanted, cs) == 0) {
            return action;
        }
    }
    return nullptr;
}

QAction *VSelectAction::currentAction() const
{
    return d->group->checkedAction();
}

int VSelectAction::currentItem() const
{
    return d->group->actions().indexOf(currentAction());
}

QString VSelectAction::currentText() const
{
    QAction *current = currentAction();
    return current ? current->text().remove(QLatin1Char('&')) : QString();
}

bool VSelectAction::setCurrentAction(QAction *action)
{
    if (!action) {
        if (QAction *current = currentAction()) {
            current->setChecked(false);
        }
        return true;
    }
    if (!d->group->actions().contains(action)) {
        return false;
    }
    action->setChecked(true);
    return true;
}

bool VSelectAction::setCurrentItem(int index)
{
    if (index < 0) {
        return setCurrentAction(static_cast<QAction *>(nullptr));
    }
    QAction *entry = action(index);
    return entry && setCurrentAction(entry);
}

bool VSelectAction::setCurrentAction(const QString &text, Qt::CaseSensitivity cs)
{
    QAction *entry = action(text, cs);
    return entry && setCurrentAction(entry);
}

void VSelectAction::setEditable(bool editable)
{
    d->editable = editable;
}

bool VSelectAction::isEditable() const
{
    return d->editable;
}

void VSelectAction::setToolBarMode(ToolBarMode mode)
{
    d->mode = mode;
}

VSelectAction::ToolBarMode VSelectAction::toolBarMode() const
{
    return d->mode;
}

void VSelectAction::setMenuAccelsEnabled(bool enabled)
{
    d->menuAccels = enabled;
}

bool VSelectAction::menuAccelsEnabled() const
{
    return d->menuAccels;
}

void VSelectAction::actionTriggered(QAction *action)
{
    emit triggered(action);
    const int index = d->group->actions().indexOf(action);
    emit triggered(index);
    emit triggered(action->text().remove(QLatin1Char('&')));
}
