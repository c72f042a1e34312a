/*
 * Runs one waiting merge through up to three single-shot timers. defer() starts the next-turn
 * timer, checkPaintComing() then either fires at once or arms the fallback, and a first paint seen
 * by eventFilter() replaces both with the after-paint countdown. These paths end in fire(), which
 * emits due(). Call watch() before defer(): a view that is not in m_unpainted gets no timer beyond
 * the first turn and waits for take().
 */
#include "orvikdeferredmerge.h"

#include <penna/view.h>

#include <QEvent>
#include <QWidget>

ZazodDeferredMerge::ZazodDeferredMerge(QObject *parent)
    : QObject(parent)
{
    for (QTimer *timer : {&m_nextTurn, &m_afterPaint, &m_fallback}) {
        timer->setSingleShot(true);
    }
    m_nextTurn.setInterval(0);
    m_afterPaint.setInterval(0);
    m_fallback.setInterval(FallbackMs);
    connect(&m_nextTurn, &QTimer::timeout, this, &ZazodDeferredMerge::checkPaintComing);
    connect(&m_afterPaint, &QTimer::timeout, this, [this]() {
        // Set to 2 by the paint: the first timeout leaves 1 and starts another turn, the second
        // leaves 0 and fires.
        if (--m_turnsAfterPaint > 0) {
            m_afterPaint.start();
        } else {
            fire();
        }
    });
    connect(&m_fallback, &QTimer::timeout, this, &ZazodDeferredMerge::fire);
}

void ZazodDeferredMerge::watch(Penna::View *view)
{
    QWidget *textArea = view ? view->focusProxy() : nullptr;
    if (!textArea || m_unpainted.contains(view)) {
        return;
    }
    m_unpainted.insert(view, textArea);
    textArea->installEventFilter(this);
    // A view deleted without forget() (its document went) leaves no key behind.
    connect(view, &QObject::destroyed, this, [this, view]() { m_unpainted.remove(view); });
}

void ZazodDeferredMerge::forget(Penna::View *view)
{
    if (QWidget *textArea = m_unpainted.take(view)) {
        textArea->removeEventFilter(this);
    }
    if (view && m_waiting == view) {
        take();
    }
}

bool ZazodDeferredMerge::hasPainted(Penna::View *view) const
{
    return !m_unpainted.contains(view);
}

void ZazodDeferredMerge::defer(Penna::View *view)
{
    take();
    m_waiting = view;
    m_nextTurn.start();
}

Penna::View *ZazodDeferredMerge::take()
{
    m_nextTurn.stop();
    m_afterPaint.stop();
    m_fallback.stop();
    Penna::View *view = m_waiting;
    m_waiting = nullptr;
    return view;
}

bool ZazodDeferredMerge::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint) {
        return false;
    }
    for (auto it = m_unpainted.begin(); it != m_unpainted.end(); ++it) {
        if (it.value() != watched) {
            continue;
        }
        Penna::View *view = it.key();
        // erase() invalidates the iterator, so the loop must end after this match.
        m_unpainted.erase(it);
        watched->removeEventFilter(this);
        if (m_waiting && m_waiting == view) {
            m_nextTurn.stop();
            m_fallback.stop();
            m_turnsAfterPaint = 2;
            m_afterPaint.start();
        }
        break;
    }
    // The event is never swallowed; the text area still has to paint it.
    return false;
}

void ZazodDeferredMerge::checkPaintComing()
{
    Penna::View *view = m_waiting;
    QWidget *textArea = view ? m_unpainted.value(view) : nullptr;
    // Painted since defer(), in which case the after-paint timer has taken over, or not being
    // watched.
    if (!textArea) {
        return;
    }
    // isVisible() is false for a hidden window and for a view its stack does
    // not show; updatesEnabled() follows a window whose updates are off.
    const bool canPaint = textArea->isVisible() && textArea->updatesEnabled() && !textArea->window()->isMinimized();
    if (canPaint) {
        m_fallback.start();
    } else {
        fire();
    }
}

void ZazodDeferredMerge::fire()
{
    // take() clears the waiting view first, so a slot that defers another one is not undone.
    if (Penna::View *view = take()) {
        emit due(view);
    }
}
