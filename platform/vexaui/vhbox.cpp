/*
 * Keeps child widgets in a horizontal row. The constructor installs a layout without margins or
 * gaps, childEvent appends widgets as they are added as children, and the setters adjust that same
 * layout, so it must stay a QBoxLayout.
 */
#include "vhbox.h"

#include <QChildEvent>
#include <QHBoxLayout>

VHBox::VHBox(QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

VHBox::~VHBox() = default;

void VHBox::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
}

void VHBox::setMargin(int margin)
{
    layout()->setContentsMargins(margin, margin, margin, margin);
}

bool VHBox::setStretchFactor(QWidget *widget, int stretch)
{
    return static_cast<QBoxLayout *>(layout())->setStretchFactor(widget, stretch);
}

void VHBox::childEvent(QChildEvent *event)
{
    QFrame::childEvent(event);
    // The layout itself is a child too, but no widget, and is passed over here.
    if (event->type() != QEvent::ChildAdded || !event->child()->isWidgetType()) {
        return;
    }
    auto *widget = static_cast<QWidget *>(event->child());
    // Dialogs and other windows parented here stay out of the row.
    if (!widget->isWindow() && layout()) {
        layout()->addWidget(widget);
    }
}
