/*
 * Adds child widgets to a box layout without margins as they arrive, through childEvent().
 */
#include "vboxwidget.h"

#include <QChildEvent>

VBoxWidget::VBoxWidget(QBoxLayout::Direction direction, QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QBoxLayout(direction, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

VBoxWidget::~VBoxWidget() = default;

void VBoxWidget::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
}

void VBoxWidget::setMargin(int margin)
{
    layout()->setContentsMargins(margin, margin, margin, margin);
}

bool VBoxWidget::setStretchFactor(QWidget *widget, int stretch)
{
    // The cast holds because the constructor installs a QBoxLayout; the result is false when
    // widget is not in it.
    return static_cast<QBoxLayout *>(layout())->setStretchFactor(widget, stretch);
}

void VBoxWidget::childEvent(QChildEvent *event)
{
    QFrame::childEvent(event);
    if (event->type() != QEvent::ChildAdded || !event->child()->isWidgetType()) {
        return;
    }
    auto *widget = static_cast<QWidget *>(event->child());
    // Children that are windows, such as dialogs, stay out of the layout.
    if (!widget->isWindow() && layout()) {
        layout()->addWidget(widget);
    }
}
