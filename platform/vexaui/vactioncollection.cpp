#include "vactioncollection.h"

#include "vaction.h"
#include "vdebug.h"
#include "vshortcut.h"

#include <vconfiggroup.h>
#include <vglobal.h>

#include <QAction>
#include <QPointer>
#include <QWidget>

class VActionCollectionPrivate
{
public:
    VActionCollection *q = nullptr;
    QList<QAction *> actions;
    QList<QWidget *> widgets;
    VXMLGUIClient *client = nullptr;
    int unnamed = 0;
    QString configGroup = QStringLiteral("Shortcuts");

    void forget(QAction *action) { actions.removeAll(action); }

    void actionDestroyed(QObject *object)
    {
        // The action is half destroyed already: find it by address, without a cast.
        for (int i = 0; i < actions.size(); ++i) {
            if (static_cast<QObject *>(actions.at(i)) == object) {
                QAction *gone = actions.takeAt(i);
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
    for (QAction *action : all) {
        disconnect(action, nullptr, this, nullptr);
    }
    d->actions.clear();
}

QAction *VActionCollection::addAction(const QString &name, QAction *action)
{
    if (!action) {
        return nullptr;
    }
    QString actionName = name.isEmpty() ? action->objectName() : name;
    if (actionName.isEmpty()) {
        actionName = QStringLiteral("unnamed-%1").arg(++d->unnamed);
    }
    if (QAction *old = this->action(actionName)) {
        if (old == action) {
            return action;
        }
        vWarning() << "action" << actionName << "is already in the collection; replacing it";
        takeAction(old);
    }
    if (d->actions.contains(action)) {
        d->forget(action);
    }
    action->setObjectName(actionName);
    if (!action->parent()) {
        action->setParent(this);
    }
    d->actions.append(action);
    connect(action, &QObject::destroyed, this, [this](QObject *object) { d->actionDestroyed(object); });
    connect(action, &QAction::triggered, this, [this, action]() { emit actionTriggered(action); });
    connect(action, &QAction::hovered, this, [this, action]() { emit actionHovered(action); });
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
    if (name.isEmpty()) {
        return nullptr;
    }
    for (QAction *action : d->actions) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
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
    delete takeAction(action);
}

QAction *VActionCollection::takeAction(QAction *action)
{
    if (!action || !d->actions.contains(action)) {
        return nullptr;
    }
    d->forget(action);
    disconnect(action, nullptr, this, nullptr);
    for (QWidget *widget : qAsConst(d->widgets)) {
        widget->removeAction(action);
    }
    emit removed(action);
    return action;
}

void VActionCollection::clear()
{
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
        for (int i = d->widgets.size() - 1; i >= 0; --i) {
            if (static_cast<QObject *>(d->widgets.at(i)) == object) {
                d->widgets.removeAt(i);
            }
        }
    });
}

void VActionCollection::removeAssociatedWidget(QWidget *widget)
{
    if (!d->widgets.removeAll(widget)) {
        return;
    }
    for (QAction *action : qAsConst(d->actions)) {
        widget->removeAction(action);
    }
    disconnect(widget, nullptr, this, nullptr);
}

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
        if (stored.isEmpty()) {
            continue;
        }
        const VShortcut shortcut(stored);
        if (auto *vaction = qobject_cast<VAction *>(action)) {
            vaction->setShortcut(shortcut.primary(), VAction::ActiveShortcut);
        } else {
            action->setShortcut(shortcut.primary());
        }
    }
}
