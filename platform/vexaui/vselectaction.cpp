/*
 * Offers a list of entries, at most one of them checked, as a submenu and as combo boxes on tool
 * bars. The QActionGroup holds the selectable entries, their order and the checked one; the menu
 * also shows separators and submenus, and updateComboBoxes() refills the combo boxes from the
 * group. A choice in the menu or a combo box triggers the entry's action, and the group passes it
 * to actionTriggered(), which sends the three triggered signals.
 */
#include "vselectaction.h"

#include "vmenu.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

class VSelectActionPrivate
{
public:
    QActionGroup *group = nullptr;
    VMenu *menu = nullptr;
    bool editable = false;
    bool menuAccels = true;
    int maxComboViewCount = 0;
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
    // The menu was made without a parent, so nothing else deletes it with this action.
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
    // An entry with a menu of its own stays out of the group and has no index: with A, a submenu
    // and B, B has index 1.
    if (!action->menu()) {
        action->setCheckable(true);
        d->group->addAction(action);
    }
    d->menu->addAction(action);
}

QAction *VSelectAction::addAction(const QString &text)
{
    // Having this object as parent marks the entry as one that clear() deletes.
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

// Takes the entry out of the group and the menu without deleting it; its parent stays the same.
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
    // Walks the menu's list, not the group's, so that separators and submenus go too. It is a
    // copy, so removing entries does not disturb the loop.
    const QList<QAction *> all = d->menu->actions();
    for (QAction *action : all) {
        removeAction(action);
        // Later: the entry may be the one whose trigger is being handled.
        if (action->parent() == this) {
            action->deleteLater();
        }
    }
}

// An empty string becomes a separator, which has no index: "&Small", "", "Large" gives three menu
// rows, but items() returns Small and Large, and Large has index 1.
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
    // An empty list leaves nothing to choose, unless text can be typed in.
    setEnabled(!items.isEmpty() || d->editable);
    updateComboBoxes();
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
        // Accelerator marks are ignored on both sides, so "&Open" matches "Open"; the first match
        // wins.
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

// Gives -1 when nothing is checked; a combo box set to -1 shows no selection.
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
    // The exclusive group unchecks the former entry. setChecked() emits toggled but not triggered,
    // so a choice made from code sends no triggered signal.
    action->setChecked(true);
    updateComboBoxes();
    return true;
}

bool VSelectAction::setCurrentItem(int index)
{
    // A negative index clears the choice; one past the end returns false and changes nothing.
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

void VSelectAction::setMaxComboViewCount(int count)
{
    d->maxComboViewCount = count;
    for (QWidget *widget : createdWidgets()) {
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // 10 is QComboBox's own default, put back for a count of 0 or less.
            combo->setMaxVisibleItems(count > 0 ? count : 10);
        }
    }
}

int VSelectAction::maxComboViewCount() const
{
    return d->maxComboViewCount;
}

void VSelectAction::enterText(const QString &text)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty()) {
        return;
    }
    QAction *chosen = action(entry);
    if (!chosen) {
        chosen = addAction(entry);
    }
    setCurrentAction(chosen);
    // setCurrentAction() sends no triggered signal, so receivers are told of the typed choice
    // here.
    actionTriggered(chosen);
}

QWidget *VSelectAction::createWidget(QWidget *parent)
{
    if (d->mode != ComboBoxMode || !qobject_cast<QToolBar *>(parent)) {
        return nullptr;
    }
    auto *combo = new QComboBox(parent);
    combo->setEditable(d->editable);
    // Typed text must not become a row by itself: rows have to stay in step with the group, since
    // the activated row number is used to find the action.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (d->maxComboViewCount > 0) {
        combo->setMaxVisibleItems(d->maxComboViewCount);
    }
    // The activated signal comes from the user, not from setCurrentIndex(), so a refresh triggers
    // no entry.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (QAction *entry = action(index)) {
            entry->trigger();
        }
    });
    if (QLineEdit *edit = combo->lineEdit()) {
        // The combo box itself activates a typed text that names an entry;
        // any other becomes a new entry.
        connect(edit, &QLineEdit::returnPressed, this, [this, combo] {
            if (combo->findText(combo->currentText()) < 0) {
                enterText(combo->currentText());
            }
        });
    }
    // With the combo box as context, the connection ends when it is deleted.
    connect(this, &QAction::changed, combo, [this, combo] { combo->setEnabled(isEnabled()); });
    combo->setEnabled(isEnabled());
    combo->addItems(items());
    combo->setCurrentIndex(currentItem());
    return combo;
}

void VSelectAction::updateComboBoxes()
{
    const QList<QWidget *> widgets = createdWidgets();
    if (widgets.isEmpty()) {
        // Not on a tool bar yet: nothing to show the entries in.
        return;
    }
    const QStringList entries = items();
    const int current = currentItem();
    for (QWidget *widget : widgets) {
        auto *combo = qobject_cast<QComboBox *>(widget);
        if (!combo) {
            continue;
        }
        // Without the blocker, clearing and refilling would send currentIndexChanged for choices
        // nobody made.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(entries);
        combo->setCurrentIndex(current);
    }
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
    // The group has checked the entry by now; refreshing first lets receivers find the combo boxes
    // up to date.
    updateComboBoxes();
    // A receiver may replace the entries, and the action with them.
    const int index = d->group->actions().indexOf(action);
    const QString text = action->text().remove(QLatin1Char('&'));
    emit triggered(action);
    emit triggered(index);
    emit triggered(text);
}
