#ifndef UITESTACCESS_H
#define UITESTACCESS_H

// How the tests and benchmarks of the viewer's widgets reach what the
// widgets keep to themselves: the page view's private record, its
// protected event handlers and its private slots. The production headers
// name no test class; everything a test needs beyond the public interface
// goes through here (the document's private state through the document
// model tests' coretestaccess.h).

#include "pageview.h"
#include "pageview_p.h"

#include <QAction>
#include <QMetaObject>
#include <QResizeEvent>
#include <QtGlobal>

namespace Perusa
{
class MovieAction;
class RenditionAction;
}

namespace UiTestAccess
{

// The page view's private record: its fields and the helpers that work on
// them (layout, scrolling, painting, table text).
inline PageViewPrivate *pageViewState(PageView *view)
{
    return PageViewPrivate::get(view);
}

namespace Detail
{
// Names the protected handlers so that a pointer to them can be taken;
// never instantiated.
struct PageViewHandlers : PageView {
    using PageView::resizeEvent;
    using PageView::scrollContentsBy;
};

// A slot that cannot be called is a test that tests nothing: stop at once.
inline void checkInvoked(bool invoked, const char *slot)
{
    if (!invoked)
        qFatal("UiTestAccess: no slot %s to call", slot);
}
}

// The protected handlers, called directly as the widget system would.
inline void resizeEvent(PageView *view, QResizeEvent *event)
{
    (view->*&Detail::PageViewHandlers::resizeEvent)(event);
}

inline void scrollContentsBy(PageView *view, int dx, int dy)
{
    (view->*&Detail::PageViewHandlers::scrollContentsBy)(dx, dy);
}

// Private slots, called at once (as a direct connection would) by name,
// e.g. callSlot(view, "slotAutoScrollDown").
inline void callSlot(QObject *object, const char *slot)
{
    Detail::checkInvoked(QMetaObject::invokeMethod(object, slot, Qt::DirectConnection), slot);
}

inline void callSlot(QObject *object, const char *slot, bool value)
{
    Detail::checkInvoked(QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(bool, value)), slot);
}

inline void callSlot(QObject *object, const char *slot, int value)
{
    Detail::checkInvoked(QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(int, value)), slot);
}

inline void callSlot(QObject *object, const char *slot, QAction *action)
{
    Detail::checkInvoked(QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(QAction *, action)), slot);
}

inline void callSlot(QObject *object, const char *slot, const Perusa::MovieAction *action)
{
    Detail::checkInvoked(
        QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(const Perusa::MovieAction *, action)),
        slot);
}

inline void callSlot(QObject *object, const char *slot, const Perusa::RenditionAction *action)
{
    Detail::checkInvoked(
        QMetaObject::invokeMethod(object, slot, Qt::DirectConnection, Q_ARG(const Perusa::RenditionAction *, action)),
        slot);
}

}

#endif
