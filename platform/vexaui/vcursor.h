#ifndef VCURSOR_H
#define VCURSOR_H

// Mouse-pointer helpers: hiding the pointer over a widget while the user types,
// and moving it, through a seam that tests replace.

#include <QCursor>
#include <QString>

#include <functional>

class QPoint;
class QWidget;

namespace VCursor
{
// With enable, the pointer over w is hidden on a key press and shown again
// when the mouse moves or w loses focus. customEventFilter: w forwards its
// events to autoHideEventFilter itself.
void setAutoHideCursor(QWidget *w, bool enable, bool customEventFilter = false);
// Feeds one event of w to the hiding logic (for customEventFilter widgets).
void autoHideEventFilter(QWidget *w, void *event);
bool isAutoHideEnabled(QWidget *w);

// Moves the pointer to a global position, or hands the position to the
// installed handler instead (a test records it; a headless platform has no
// pointer to move).
void setPos(const QPoint &globalPos);
using PosHandler = std::function<void(const QPoint &globalPos)>;
// An empty handler moves the real pointer again.
void setPosHandler(const PosHandler &handler);
// While above 0, an auto-hiding pointer also hides once it has rested that
// many milliseconds over its widget; 0 (the default) hides on keys only.
// One value for the whole process.
void setHideCursorDelay(int ms);
int hideCursorDelay();
// Whether the pointer over w is hidden by the auto-hide right now.
bool isCursorHidden(QWidget *w);
// The cursor of the theme with that name, else the fallback shape.
QCursor themedCursor(const QString &name, Qt::CursorShape fallback = Qt::ArrowCursor);
}

#endif
