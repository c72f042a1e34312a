#include "vpushbutton.h"

#include <QMenu>
#include <QStyle>
#include <QTimer>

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
    if (m_delayTimer) {
        return;
    }
    m_delayTimer = new QTimer(this);
    m_delayTimer->setSingleShot(true);
    m_delayTimer->setInterval(style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, this));
    connect(m_delayTimer, &QTimer::timeout, this, &VPushButton::showDelayedMenu);
    connect(this, &QPushButton::pressed, this, [this]() {
        if (m_delayedMenu) {
            m_delayTimer->start();
        }
    });
    connect(this, &QPushButton::released, m_delayTimer, &QTimer::stop);
}

void VPushButton::showDelayedMenu()
{
    if (!m_delayedMenu || !isDown()) {
        return;
    }
    // No longer down: the release that ends the hold clicks nothing.
    setDown(false);
    m_delayedMenu->popup(mapToGlobal(rect().bottomLeft()));
}

QMenu *VPushButton::delayedMenu() const
{
    return m_delayedMenu;
}
