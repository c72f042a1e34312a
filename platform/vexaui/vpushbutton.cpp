#include "vpushbutton.h"

VPushButton::VPushButton(QWidget *parent)
    : QPushButton(parent)
{
}

VPushButton::VPushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

VPushButton::VPushButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
}

VPushButton::VPushButton(const VGuiItem &item, QWidget *parent)
    : QPushButton(parent)
{
    setGuiItem(item);
}

VPushButton::~VPushButton() = default;

void VPushButton::setGuiItem(const VGuiItem &item)
{
    item.apply(this);
}

void VPushButton::setDelayedMenu(QMenu *menu)
{
    m_delayedMenu = menu;
    setMenu(menu);
}

QMenu *VPushButton::delayedMenu() const
{
    return m_delayedMenu;
}
