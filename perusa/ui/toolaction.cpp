/*
 * Keeps one button per tool bar in step over a shared list of actions. A new button gets its own
 * menu, filled with the actions known so far; a later action is added to each living button, and a
 * choice in one menu becomes the default of them all. Buttons are held by guarded pointers, since
 * each belongs to its tool bar and is deleted with it.
 */
#include "toolaction.h"

#include <vlocalizedstring.h>

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace
{

QString buttonToolTip()
{
    return i18n("Click to use the current selection tool\nClick and hold to choose another selection tool");
}

}

ToolAction::ToolAction(QObject *parent)
    : VAction(parent)
{
    setText(i18n("Selection Tools"));
}

ToolAction::~ToolAction() = default;

void ToolAction::addAction(QAction *action)
{
    // Decided before the loop, which fills the menus: an action is made the default only if the
    // first button's menu is still empty.
    const bool setDefault = !m_buttons.isEmpty() && m_buttons.first() && m_buttons.first()->menu()
                            && m_buttons.first()->menu()->actions().isEmpty();
    for (const QPointer<QToolButton> &button : qAsConst(m_buttons)) {
        if (!button)
            continue;
        button->menu()->addAction(action);
        if (setDefault)
            button->setDefaultAction(action);
    }
    m_actions.append(action);
}

QList<QAction *> ToolAction::toolActions() const
{
    return m_actions;
}

QWidget *ToolAction::createWidget(QWidget *parent)
{
    auto *toolBar = qobject_cast<QToolBar *>(parent);
    if (!toolBar)
        return nullptr;

    auto *button = new QToolButton(toolBar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(toolBar->iconSize());
    button->setToolButtonStyle(toolBar->toolButtonStyle());
    button->setPopupMode(QToolButton::DelayedPopup);
    button->setMenu(new QMenu(button));
    button->setCheckable(true);
    connect(toolBar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
    connect(toolBar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    connect(button, &QToolButton::triggered, toolBar, &QToolBar::actionTriggered);
    connect(button->menu(), &QMenu::triggered, this, &ToolAction::slotNewDefaultAction);

    m_buttons.append(button);

    if (!m_actions.isEmpty()) {
        // The first action is the fallback; a checked one found in the loop replaces it.
        button->setDefaultAction(m_actions.first());
        for (QAction *action : qAsConst(m_actions)) {
            button->menu()->addAction(action);
            if (action->isChecked())
                button->setDefaultAction(action);
        }
        // Set last, because setDefaultAction puts the action's own tool tip on the button.
        button->setToolTip(buttonToolTip());
    }
    return button;
}

void ToolAction::slotNewDefaultAction(QAction *action)
{
    for (const QPointer<QToolButton> &button : qAsConst(m_buttons)) {
        if (button) {
            button->setDefaultAction(action);
            button->setToolTip(buttonToolTip());
        }
    }
}
