#ifndef VTOGGLEFULLSCREENACTION_H
#define VTOGGLEFULLSCREENACTION_H

// The full-screen switch of one window: checked while the window is full
// screen, also when something else changes the window's state.

#include "vtoggleaction.h"

class VToggleFullScreenAction : public VToggleAction
{
    Q_OBJECT
public:
    // With the standard text, icon and shortcut of the full-screen action.
    VToggleFullScreenAction(QWidget *window, QObject *parent);
    ~VToggleFullScreenAction() override;

    QWidget *window() const { return m_window; }

    // Puts the window into full screen or out of it, keeping its other states.
    static void setFullScreen(QWidget *window, bool set);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QWidget *m_window;
};

#endif
