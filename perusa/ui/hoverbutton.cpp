/*
 * Sets up a tool button that leaves keyboard focus where it was when clicked.
 */
#include "hoverbutton.h"

#include "vacceleratormanager.h"

HoverButton::HoverButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    VAcceleratorManager::setNoAccel(this);
}
