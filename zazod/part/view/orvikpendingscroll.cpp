#include "orvikpendingscroll.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

ZazodPendingScroll::ZazodPendingScroll(QWidget *area)
    : QObject(area)
    , m_area(area)
{
    area->installEventFilter(this);
}

// The toolkit moves the widget's dirty region along with its pixels, which
// keeps full-width rows and the whole area right whenever the move happens.
// Child widgets move with the pixels, and a paint in progress cannot be
// moved under, so those scroll at once.
bool ZazodPendingScroll::canWait() const
{
    return m_area->isVisible() && m_area->updatesEnabled() && !m_area->testAttribute(Qt::WA_WState_InPaintEvent)
           && !hasChildWidgets();
}

bool ZazodPendingScroll::hasChildWidgets() const
{
    for (const QObject *child : m_area->children()) {
        if (child->isWidgetType())
            return true;
    }
    return false;
}

void ZazodPendingScroll::scrollBy(int dx)
{
    if (dx == 0)
        return;
    if (!canWait()) {
        apply();
        if (qAbs(dx) < m_area->width())
            m_area->scroll(dx, 0);
        else
            m_area->update();
        return;
    }

    m_dx += dx;
    if (qAbs(m_dx) >= m_area->width()) {
        // Nothing of the painted pixels stays in view.
        m_dx = 0;
        m_area->update();
        return;
    }
    if (m_window != m_area->window())
        watchWindow();
    // Nothing else may be dirty: the window must still paint once.
    if (!m_requested) {
        m_requested = true;
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}

void ZazodPendingScroll::apply()
{
    if (m_dx == 0)
        return;
    const int dx = m_dx;
    m_dx = 0;
    if (m_window != m_area->window() || !m_area->isVisible() || hasChildWidgets()) {
        // Shown anew in another window or hidden (the next showing paints
        // everything), or a child widget came that the earlier scrolls did
        // not move: paint everything anew instead.
        m_area->update();
        return;
    }
    m_area->scroll(dx, 0);
}

void ZazodPendingScroll::watchWindow()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_window = m_area->window();
    m_requested = false;
    m_handle = m_window->windowHandle();
    m_window->installEventFilter(this);
    if (m_handle)
        m_handle->installEventFilter(this);
}

bool ZazodPendingScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && watched == m_window)
        m_requested = false;
    if (m_dx == 0)
        return false;
    switch (event->type()) {
    case QEvent::UpdateRequest:
    case QEvent::Expose:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::ChildAdded:
    case QEvent::ParentChange:
        if (watched == m_area || watched == m_window || watched == m_handle)
            apply();
        break;
    default:
        break;
    }
    return false;
}
