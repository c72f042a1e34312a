#include "part.h"

#include <QPointer>
#include <QWidget>

namespace Plexa
{
class PartPrivate
{
public:
    QPointer<QWidget> widget;
    bool autoDeleteWidget = true;
    bool autoDeletePart = true;
    bool deleting = false;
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
        disconnect(d->widget, nullptr, this, nullptr);
        if (d->autoDeleteWidget) {
            delete d->widget.data();
        }
    }
}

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
    if (d->widget) {
        disconnect(d->widget, nullptr, this, nullptr);
    }
    d->widget = widget;
    if (widget) {
        connect(widget, &QObject::destroyed, this, [this]() {
            if (d->autoDeletePart && !d->deleting) {
                d->deleting = true;
                deleteLater();
            }
        });
    }
}
}
