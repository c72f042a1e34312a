/*
 * Stacks child widgets in a vertical layout, which childEvent() fills as children are added.
 */
#include "vvbox.h"

#include <QChildEvent>
#include <QVBoxLayout>

VVBox::VVBox(QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

VVBox::~VVBox() = default;

void VVBox::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
}

void VVBox::setMargin(int margin)
{
    layout()->setContentsMargins(margin, margin, margin, margin);
}

bool VVBox::setStretchFactor(QWidget *widget, int stretch)
{
    // The cast relies on the QVBoxLayout made in the constructor; the result is false for a widget
    // not in that layout.
    return static_cast<QBoxLayout *>(layout())->setStretchFactor(widget, stretch);
}

void VVBox::childEvent(QChildEvent *event)
{
    QFrame::childEvent(event);
    if (event->type() != QEvent::ChildAdded || !event->child()->isWidgetType()) {
        return;
    }
    auto *widget = static_cast<QWidget *>(event->child());
    // Children that are windows of their own, such as dialogs, stay out of the layout.
    if (!widget->isWindow() && layout()) {
        layout()->addWidget(widget);
    }
}
