/*
 * Keeps a checkable action in step with one window's full-screen state. The constructor copies the
 * state once, then an event filter on the window follows later changes. Changing the window itself
 * is left to the static setFullScreen(), which the action does not call on its own.
 */
#include "vtogglefullscreenaction.h"

#include "vicon.h"
#include "vstandardaction.h"
#include "vstandardshortcut.h"

#include <QEvent>
#include <QWidget>

VToggleFullScreenAction::VToggleFullScreenAction(QWidget *window, QObject *parent)
    : VToggleAction(VStandardAction::text(VStandardAction::FullScreen), parent)
    , m_window(window)
{
    setObjectName(QLatin1String(VStandardAction::name(VStandardAction::FullScreen)));
    setIcon(VIcon(VStandardAction::iconName(VStandardAction::FullScreen)));
    setShortcuts(VStandardShortcut::shortcut(VStandardShortcut::FullScreen));
    if (m_window) {
        setChecked(m_window->isFullScreen());
        m_window->installEventFilter(this);
    }
}

VToggleFullScreenAction::~VToggleFullScreenAction() = default;

void VToggleFullScreenAction::setFullScreen(QWidget *window, bool set)
{
    if (!window) {
        return;
    }
    if (set) {
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    } else {
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    }
}

bool VToggleFullScreenAction::eventFilter(QObject *object, QEvent *event)
{
    // With a null m_window the first test fails, so the pointer is never dereferenced.
    if (object == m_window && event->type() == QEvent::WindowStateChange && m_window->isFullScreen() != isChecked()) {
        // Follows the window without asking it again.
        const bool blocked = blockSignals(true);
        setChecked(m_window->isFullScreen());
        blockSignals(blocked);
        // toggled() was blocked above, so the slot is run by hand to keep the action's look
        // current.
        slotToggled(isChecked());
    }
    // The window still has to handle the event itself.
    return false;
}
