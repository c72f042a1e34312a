/*
 * Keeps a list of actions in the order they were added, an index by name, and the widgets that are
 * given these actions. Adding, renaming, taking and destroying an action must keep the list and
 * the two hashes in step, which is the work of the private file(), unfile() and forget(). Each
 * action reports its destruction and its renames back through two slots. Its triggered and hovered
 * signals are forwarded once something listens to the collection's own. Ownership rests on the
 * QObject parent link, so an action with another parent may die first.
 */
#include "vactioncollection.h"

#include "vaction.h"
#include "vdebug.h"
#include "vshortcut.h"

#include <vconfiggroup.h>
#include <vglobal.h>

#include <QAction>
#include <QHash>
#include <QMetaMethod>
#include <QMultiHash>
#include <QPointer>
#include <QWidget>

class VActionCollectionPrivate
{
public:
    VActionCollection *q = nullptr;
    QList<QAction *> actions;
    // Every action of the collection under the name it has now: an action
    // renamed after it was added is refiled from objectNameChanged.
    QMultiHash<QString, QAction *> byName;
    // The name each action is filed under; also says which are in.
    QHash<const QObject *, QString> filedName;
    QList<QWidget *> widgets;
    VXMLGUIClient *client = nullptr;
    int unnamed = 0;
    QString configGroup = QStringLiteral("Shortcuts");
    // Whether anything listens to actionTriggered or actionHovered: only
    // then are the actions' own signals followed.
    bool hearTriggered = false;
    bool hearHovered = false;

    bool contains(const QObject *action) const { return filedName.contains(action); }

    // Returns null for an unknown name. If "open" was added first and "save" is then renamed to
    // "open", both are filed under "open" and the first one is returned, whatever the hash order.
    QAction *find(const QString &name) const
    {
        auto it = byName.constFind(name);
        if (it == byName.cend()) {
            return nullptr;
        }
        QAction *found = it.value();
        // Two share a name only after a rename; the earlier one answers.
        for (++it; it != byName.cend() && it.key() == name; ++it) {
            if (actions.indexOf(it.value()) < actions.indexOf(found)) {
                found = it.value();
            }
        }
        return found;
    }

    // Does not look for an earlier entry: callers unfile the action first, or byName would keep it
    // under two names.
    void file(QAction *action, const QString &name)
    {
        byName.insert(name, action);
        filedName.insert(action, name);
    }

    // Takes the entry of object out of the index; object may be half
    // destroyed, so it is only compared by address.
    void unfile(const QObject *object)
    {
        const auto filed = filedName.find(object);
        if (filed == filedName.end()) {
            return;
        }
        // Equal keys lie next to each other in a QMultiHash, so the walk ends at the first other
        // key.
        for (auto it = byName.find(filed.value()); it != byName.end() && it.key() == filed.value(); ++it) {
            if (static_cast<QObject *>(it.value()) == object) {
                byName.erase(it);
                break;
            }
        }
        filedName.erase(filed);
    }

    void renamed(QAction *action, const QString &name)
    {
        if (contains(action)) {
            unfile(action);
            file(action, name);
        }
    }

    void forget(QAction *action)
    {
        actions.removeAll(action);
        unfile(action);
    }

    void followTriggered(QAction *action)
    {
        QObject::connect(action, &QAction::triggered, q, [this, action]() { emit q->actionTriggered(action); });
    }

    void followHovered(QAction *action)
    {
        QObject::connect(action, &QAction::hovered, q, [this, action]() { emit q->actionHovered(action); });
    }

    void actionDestroyed(QObject *object)
    {
        // The action is half destroyed already: find it by address, without a cast.
        if (!contains(object)) {
            return;
        }
        unfile(object);
        for (int i = 0; i < actions.size(); ++i) {
            if (static_cast<QObject *>(actions.at(i)) == object) {
                QAction *gone = actions.takeAt(i);
                // Receivers get an address to compare, not a usable action: destroyed comes from
                // the QObject destructor, when the QAction part is gone.
                emit q->removed(gone);
                return;
            }
        }
    }
};

VActionCollection::VActionCollection(QObject *parent)
    : QObject(parent)
    , d(new VActionCollectionPrivate)
{
    d->q = this;
}

VActionCollection::~VActionCollection()
{
    // Disconnect first so the deletions below do not call back into us.
    const QList<QAction *> all = d->actions;
    // Actions parented to the collection are deleted by the QObject destructor, when this class's
    // own members are already gone.
    for (QAction *action : all) {
        disconnect(action, nullptr, this, nullptr);
    }
    d->actions.clear();
}

// An action already filed under this name is returned with no signal. Another holder of the name
// is taken out but not deleted, and a null action gives null.
QAction *VActionCollection::addAction(const QString &name, QAction *action)
{
    if (!action) {
        return nullptr;
    }
    QString actionName = name.isEmpty() ? action->objectName() : name;
    if (actionName.isEmpty()) {
        // The counter only goes up, so the first two nameless actions become unnamed-1 and
        // unnamed-2.
        actionName = QStringLiteral("unnamed-%1").arg(++d->unnamed);
    }
    if (QAction *old = d->find(actionName)) {
        if (old == action) {
            return action;
        }
        vWarning() << "action" << actionName << "is already in the collection; replacing it";
        takeAction(old);
    }
    // An action added again under another name keeps its connections.
    const bool known = d->contains(action);
    if (known) {
        // Leaves the list and the index here so that it is filed once below; it moves to the end
        // of the order.
        d->forget(action);
    }
    // Named while it is out of the index, so the rename signal of an action added before finds
    // nothing to refile.
    action->setObjectName(actionName);
    // A parent set by the caller is kept, and that parent then decides when the action dies.
    if (!action->parent()) {
        action->setParent(this);
    }
    d->actions.append(action);
    d->file(action, actionName);
    if (!known) {
        // By index: no slot object to make for each action, and the
        // signatures are looked up once per process.
        static const int destroyedSignal = QMetaMethod::fromSignal(&QObject::destroyed).methodIndex();
        static const int renamedSignal = QMetaMethod::fromSignal(&QObject::objectNameChanged).methodIndex();
        // The strings must match the normalized slot signatures: a mismatch gives -1 at run time,
        // not a compile error.
        static const int destroyedSlot = staticMetaObject.indexOfSlot("actionDestroyed(QObject*)");
        static const int renamedSlot = staticMetaObject.indexOfSlot("actionRenamed(QString)");
        QMetaObject::connect(action, destroyedSignal, this, destroyedSlot);
        QMetaObject::connect(action, renamedSignal, this, renamedSlot);
        // An action added after the first listener came is followed here; earlier ones were
        // followed in connectNotify().
        if (d->hearTriggered) {
            d->followTriggered(action);
        }
        if (d->hearHovered) {
            d->followHovered(action);
        }
    }
    for (QWidget *widget : qAsConst(d->widgets)) {
        widget->addAction(action);
    }
    emit inserted(action);
    return action;
}

VAction *VActionCollection::addAction(const QString &name, const QObject *receiver, const char *member)
{
    auto *action = new VAction(this);
    addAction(name, action);
    if (receiver && member) {
        connect(action, SIGNAL(triggered(bool)), receiver, member);
    }
    return action;
}

QAction *VActionCollection::addAction(VStandardAction::StandardAction actionType, const QObject *receiver,
                                      const char *member)
{
    QAction *action = VStandardAction::create(actionType, receiver, member, this);
    if (!action) {
        return nullptr;
    }
    return addAction(action->objectName(), action);
}

QAction *VActionCollection::addAction(VStandardAction::StandardAction actionType, const QString &name,
                                      const QObject *receiver, const char *member)
{
    QAction *action = VStandardAction::create(actionType, receiver, member, this);
    if (!action) {
        return nullptr;
    }
    return addAction(name, action);
}

QAction *VActionCollection::action(const QString &name) const
{
    return name.isEmpty() ? nullptr : d->find(name);
}

QAction *VActionCollection::action(int index) const
{
    return index >= 0 && index < d->actions.size() ? d->actions.at(index) : nullptr;
}

QList<QAction *> VActionCollection::actions() const
{
    return d->actions;
}

int VActionCollection::count() const
{
    return d->actions.size();
}

bool VActionCollection::isEmpty() const
{
    return d->actions.isEmpty();
}

void VActionCollection::removeAction(QAction *action)
{
    // takeAction() gives null for an action that is not in the collection, and deleting null does
    // nothing, so a foreign action stays alive.
    delete takeAction(action);
}

// Hands the action back alive with its parent unchanged, so one the collection adopted still dies
// with the collection unless it is given a new parent.
QAction *VActionCollection::takeAction(QAction *action)
{
    if (!action || !d->contains(action)) {
        return nullptr;
    }
    d->forget(action);
    // Also ends the forwarding, so adding the action again connects it afresh and not twice.
    disconnect(action, nullptr, this, nullptr);
    for (QWidget *widget : qAsConst(d->widgets)) {
        widget->removeAction(action);
    }
    emit removed(action);
    return action;
}

void VActionCollection::clear()
{
    // A copy, because removeAction() changes the list during the loop.
    const QList<QAction *> all = d->actions;
    for (QAction *action : all) {
        removeAction(action);
    }
}

void VActionCollection::addAssociatedWidget(QWidget *widget)
{
    if (!widget || d->widgets.contains(widget)) {
        return;
    }
    d->widgets.append(widget);
    widget->addActions(d->actions);
    connect(widget, &QObject::destroyed, this, [this](QObject *object) {
        // Backwards, so that removeAt() does not shift entries still to be checked.
        for (int i = d->widgets.size() - 1; i >= 0; --i) {
            if (static_cast<QObject *>(d->widgets.at(i)) == object) {
                d->widgets.removeAt(i);
            }
        }
    });
}

void VActionCollection::removeAssociatedWidget(QWidget *widget)
{
    // A null or unknown widget is not in the list and stops here, before it is used.
    if (!d->widgets.removeAll(widget)) {
        return;
    }
    for (QAction *action : qAsConst(d->actions)) {
        widget->removeAction(action);
    }
    // Drops the destroyed connection, or adding the widget again would make a second one.
    disconnect(widget, nullptr, this, nullptr);
}

// Makes widget the only associated one. If it is associated already it is left alone, and null
// just removes the rest.
void VActionCollection::associateWidget(QWidget *widget) const
{
    auto *self = const_cast<VActionCollection *>(this);
    const QList<QWidget *> old = d->widgets;
    for (QWidget *w : old) {
        if (w != widget) {
            self->removeAssociatedWidget(w);
        }
    }
    self->addAssociatedWidget(widget);
}

QList<QWidget *> VActionCollection::associatedWidgets() const
{
    return d->widgets;
}

void VActionCollection::clearAssociatedWidgets()
{
    const QList<QWidget *> old = d->widgets;
    for (QWidget *w : old) {
        removeAssociatedWidget(w);
    }
}

void VActionCollection::actionDestroyed(QObject *object)
{
    d->actionDestroyed(object);
}

void VActionCollection::actionRenamed(const QString &name)
{
    // addAction() connects this slot to actions, so the sender can be cast without a check.
    d->renamed(static_cast<QAction *>(sender()), name);
}

void VActionCollection::connectNotify(const QMetaMethod &signal)
{
    // The actions' signals are followed from the first receiver on; a
    // receiver that leaves does not undo that.
    if (!d->hearTriggered && signal == QMetaMethod::fromSignal(&VActionCollection::actionTriggered)) {
        // Set once and never cleared, so each action is connected a single time however many
        // receivers come.
        d->hearTriggered = true;
        for (QAction *action : qAsConst(d->actions)) {
            d->followTriggered(action);
        }
    } else if (!d->hearHovered && signal == QMetaMethod::fromSignal(&VActionCollection::actionHovered)) {
        d->hearHovered = true;
        for (QAction *action : qAsConst(d->actions)) {
            d->followHovered(action);
        }
    }
    QObject::connectNotify(signal);
}

void VActionCollection::setParentGUIClient(VXMLGUIClient *client)
{
    d->client = client;
}

VXMLGUIClient *VActionCollection::parentGUIClient() const
{
    return d->client;
}

void VActionCollection::setConfigGroup(const QString &group)
{
    d->configGroup = group;
}

QString VActionCollection::configGroup() const
{
    return d->configGroup;
}

void VActionCollection::readSettings()
{
    const VConfigGroup group(VGlobal::config(), d->configGroup);
    for (QAction *action : qAsConst(d->actions)) {
        const QString stored = group.readEntry(action->objectName(), QString());
        // No stored entry leaves the present shortcut alone.
        if (stored.isEmpty()) {
            continue;
        }
        const VShortcut shortcut(stored);
        if (auto *vaction = qobject_cast<VAction *>(action)) {
            // Only the active shortcut is replaced; the default stays for a reset.
            vaction->setShortcut(shortcut.primary(), VAction::ActiveShortcut);
        } else {
            action->setShortcut(shortcut.primary());
        }
    }
}
