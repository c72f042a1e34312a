/*
 * Ties the lifetimes of a part and its widget together and routes GUI activation events.
 * setWidget() watches the widget's destruction and may schedule the part's own; the destructor
 * works the other way and may delete the widget. The deleting flag keeps the two paths from
 * triggering each other.
 */
#include "part.h"

#include "event.h"

#include <vcomponentdata.h>
#include <viconloader.h>

#include <QPointer>
#include <QWidget>

namespace Plexa
{
class PartPrivate
{
public:
    // Becomes null by itself when someone else deletes the widget, such as its parent widget, so
    // the destructor does not delete it twice.
    QPointer<QWidget> widget;
    bool autoDeleteWidget = true;
    bool autoDeletePart = true;
    bool deleting = false;
    VIconLoader *iconLoader = nullptr;
};

Part::Part(QObject *parent)
    : QObject(parent)
    , d(new PartPrivate)
{
}

Part::~Part()
{
    d->deleting = true;
    if (d->widget) {
        // Cut before the delete, so the widget's destroyed() no longer reaches a part that is
        // itself going.
        disconnect(d->widget, nullptr, this, nullptr);
        if (d->autoDeleteWidget) {
            delete d->widget.data();
        }
    }
    delete d->iconLoader;
}

VIconLoader *Part::iconLoader()
{
    if (!d->iconLoader) {
        d->iconLoader = new VIconLoader(QString::fromLatin1(componentData().componentName()));
    }
    return d->iconLoader;
}

void Part::customEvent(QEvent *event)
{
    if (GUIActivateEvent::test(event)) {
        // The cast relies on test(), which has just matched the registered type.
        guiActivateEvent(static_cast<GUIActivateEvent *>(event));
        return;
    }
    QObject::customEvent(event);
}

void Part::guiActivateEvent(GUIActivateEvent *) { }

QWidget *Part::widget()
{
    return d->widget;
}

void Part::setAutoDeleteWidget(bool autoDeleteWidget)
{
    d->autoDeleteWidget = autoDeleteWidget;
}

void Part::setAutoDeletePart(bool autoDeletePart)
{
    d->autoDeletePart = autoDeletePart;
}

void Part::setWidget(QWidget *widget)
{
    // A replaced widget is disconnected but not deleted; its later destruction no longer takes the
    // part along.
    if (d->widget) {
        disconnect(d->widget, nullptr, this, nullptr);
    }
    d->widget = widget;
    if (widget) {
        connect(widget, &QObject::destroyed, this, [this]() {
            // The setting is read when the widget dies, so setAutoDeletePart() also works after
            // setWidget(). Deletion is deferred because this runs inside the widget's destructor.
            if (d->autoDeletePart && !d->deleting) {
                d->deleting = true;
                deleteLater();
            }
        });
    }
}
}
