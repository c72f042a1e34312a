/*
 * Numbers the buttons found below the box and reports which one is checked. collect() brings the
 * QButtonGroup up to date before a lookup, after a child is polished and when the box is shown;
 * announce() turns the group's state into changed(). The private object remembers the next index,
 * a selection waiting for its button and the index last reported.
 */
#include "vbuttongroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChildEvent>

class VButtonGroupPrivate
{
public:
    explicit VButtonGroupPrivate(VButtonGroup *q)
        : q(q)
        , group(new QButtonGroup(q))
    {
    }

    // Buttons are picked up lazily: when a child is added it is not yet a
    // button (its constructor still runs).
    void collect() const
    {
        const QList<QAbstractButton *> buttons = q->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            // Numbered buttons have ids from 0 up, so repeated calls keep the indexes already
            // given.
            if (group->id(button) != -1)
                continue;
            group->addButton(button, nextId++);
            if (group->id(button) == pending) {
                button->setChecked(true);
                pending = -1;
            }
        }
        // A button checked before it joined the group sends no toggle on joining, so its state is
        // reported here.
        announce();
    }

    void announce() const
    {
        const int now = group->checkedId();
        // Moving from button 0 to button 1 toggles both; comparing with last leaves a single
        // changed(1).
        if (now != last) {
            last = now;
            emit q->changed(now);
        }
    }

    VButtonGroup *const q;
    QButtonGroup *const group;
    mutable int nextId = 0;
    mutable int pending = -1;
    mutable int last = -1;
};

VButtonGroup::VButtonGroup(QWidget *parent)
    : QGroupBox(parent)
    , d(new VButtonGroupPrivate(this))
{
    connect(d->group, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this,
            [this](int, bool) { d->announce(); });
    connect(d->group, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &VButtonGroup::clicked);
    connect(d->group, QOverload<int>::of(&QButtonGroup::buttonPressed), this, &VButtonGroup::pressed);
    connect(d->group, QOverload<int>::of(&QButtonGroup::buttonReleased), this, &VButtonGroup::released);
}

VButtonGroup::~VButtonGroup() = default;

int VButtonGroup::selected() const
{
    d->collect();
    return d->group->checkedId();
}

void VButtonGroup::setSelected(int id)
{
    d->collect();
    if (QAbstractButton *button = d->group->button(id)) {
        button->setChecked(true);
        d->announce();
    } else {
        // With two buttons so far, setSelected(2) waits here until collect() numbers a third.
        d->pending = id;
    }
}

int VButtonGroup::id(QAbstractButton *button) const
{
    d->collect();
    return d->group->id(button);
}

void VButtonGroup::childEvent(QChildEvent *event)
{
    QGroupBox::childEvent(event);
    if (event->polished())
        d->collect();
}

void VButtonGroup::showEvent(QShowEvent *event)
{
    d->collect();
    QGroupBox::showEvent(event);
}
