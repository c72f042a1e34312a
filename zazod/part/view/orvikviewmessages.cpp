// The view's message areas: routing a posted message to the area of its
// position, each area made on first use.

#include "orvikview.h"
#include "orvikview_p.h"

#include "orvikmessagewidget.h"
#include "orvikviewbar.h"
#include "orvikviewinternal.h"

#include <QVBoxLayout>
#include <QVector>

namespace
{
// Moves the widgets from first to last, consecutive in the focus chain, to
// just after anchor. The toolkit moves only widgets that take focus, one at a
// time when none of them has a focus proxy: each takes a focus policy for the
// move and gets its own back afterwards.
void moveInFocusChain(QWidget *first, QWidget *last, QWidget *anchor)
{
    if (!anchor || anchor->window() != first->window())
        return;
    QVector<QWidget *> widgets{anchor};
    for (QWidget *w = first;; w = w->nextInFocusChain()) {
        if (w == anchor || w->focusProxy())
            return;
        widgets.append(w);
        if (w == last)
            break;
        if (w->nextInFocusChain() == first)
            return;
    }
    if (anchor->focusProxy())
        return;
    QVector<Qt::FocusPolicy> policies;
    policies.reserve(widgets.size());
    for (QWidget *w : qAsConst(widgets)) {
        policies.append(w->focusPolicy());
        if (w->focusPolicy() == Qt::NoFocus)
            w->setFocusPolicy(Qt::TabFocus);
    }
    for (int i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
    for (int i = 0; i < widgets.size(); ++i)
        widgets.at(i)->setFocusPolicy(policies.at(i));
}
}

ZazodMessageWidget *ZazodView::createMessageWidget(QWidget *parent, bool applyFadeEffect)
{
    auto *widget = new ZazodMessageWidget(parent, applyFadeEffect);
    connect(this, &Penna::View::cursorPositionChanged, widget, &ZazodMessageWidget::startAutoHideTimer);
    connect(this, &ZazodView::displayRangeChanged, widget, &ZazodMessageWidget::startAutoHideTimer);
    return widget;
}

ZazodMessageWidget *ZazodViewPrivate::outerMessageArea(bool top)
{
    ZazodMessageWidget *&area = top ? messages.m_topMessageWidget : messages.m_bottomMessageWidget;
    if (area)
        return area;
    area = q->createMessageWidget(q, false);
    // Below the top bar (first when the host has it); above the bottom bar
    // (last when the host has it).
    if (top) {
        m_vBox->insertWidget(m_vBox->indexOf(bars.m_topViewBar) + 1, area);
    } else {
        const int bar = m_vBox->indexOf(bars.m_bottomViewBar);
        m_vBox->insertWidget(bar < 0 ? m_vBox->count() : bar, area);
    }
    area->hide();

    // What the area was made with went to the end of the window's focus
    // chain; the bottom area follows the top one when nothing came between
    // them.
    QWidget *last = area->window()->previousInFocusChain();
    QWidget *anchor = messages.m_bottomChainAnchor;
    if (top)
        anchor = messages.m_topChainAnchor;
    else if (messages.m_topMessageWidget && messages.m_bottomChainAnchor == messages.m_topChainAnchor)
        anchor = messages.m_topChainEnd;
    moveInFocusChain(area, last, anchor);
    if (top)
        messages.m_topChainEnd = last;
    return area;
}

QWidget *ZazodViewPrivate::messageTextArea()
{
    return m_viewInternal;
}

ZazodMessageWidget *ZazodView::messageWidget(Penna::Message::MessagePosition position) const
{
    switch (position) {
    case Penna::Message::AboveView:
        return d->messages.m_topMessageWidget;
    case Penna::Message::BelowView:
        return d->messages.m_bottomMessageWidget;
    case Penna::Message::TopInView:
        return d->messages.m_floatTopMessageWidget;
    case Penna::Message::BottomInView:
        return d->messages.m_floatBottomMessageWidget;
    }
    return nullptr;
}

void ZazodView::postMessage(Penna::Message *message, const QList<QSharedPointer<QAction>> &actions)
{
    if (!message)
        return;

    switch (message->position()) {
    case Penna::Message::AboveView:
        d->outerMessageArea(true)->postMessage(message, actions);
        return;
    case Penna::Message::BelowView:
        d->outerMessageArea(false)->postMessage(message, actions);
        return;
    case Penna::Message::TopInView:
    case Penna::Message::BottomInView:
        break;
    default:
        // A position that names no area: not shown here, still alive.
        return;
    }

    QWidget *area = d->messageTextArea();
    if (!d->messages.m_notificationLayout && !area->layout()) {
        d->messages.m_notificationLayout = new QVBoxLayout(area);
        d->messages.m_notificationLayout->setContentsMargins(20, 20, 20, 20);
    }

    if (message->position() == Penna::Message::TopInView) {
        if (!d->messages.m_floatTopMessageWidget) {
            d->messages.m_floatTopMessageWidget = createMessageWidget(area, true);
            if (d->messages.m_notificationLayout)
                d->messages.m_notificationLayout->insertWidget(0, d->messages.m_floatTopMessageWidget, 0,
                                                               Qt::AlignTop | Qt::AlignRight);
        }
        d->messages.m_floatTopMessageWidget->postMessage(message, actions);
    } else {
        if (!d->messages.m_floatBottomMessageWidget) {
            d->messages.m_floatBottomMessageWidget = createMessageWidget(area, true);
            if (d->messages.m_notificationLayout)
                d->messages.m_notificationLayout->addWidget(d->messages.m_floatBottomMessageWidget, 0,
                                                            Qt::AlignBottom | Qt::AlignRight);
        }
        d->messages.m_floatBottomMessageWidget->postMessage(message, actions);
    }
}
