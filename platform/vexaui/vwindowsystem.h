#ifndef VWINDOWSYSTEM_H
#define VWINDOWSYSTEM_H

// What the platform asks of the desktop's window manager for one window.

class QWidget;

namespace VWindowSystem
{
// Shows the window on every virtual desktop (or only on the current one
// again). The request is remembered on the widget as the property
// "vexaOnAllDesktops"; window managers without virtual desktops, and the
// offscreen platform, ignore it.
void setOnAllDesktops(QWidget *window, bool onAllDesktops);
// Whether the window was last asked to show on every desktop.
bool isOnAllDesktops(const QWidget *window);
}

#endif
