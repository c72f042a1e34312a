#ifndef VCURSOR_H
#define VCURSOR_H

// Mouse-pointer helpers: hiding the pointer over a widget while the user types.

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
}

#endif
