// The view's message areas: routing a posted message to the area of its
// position, and the areas inside the text that are made on first use.

#include "orvikview.h"
#include "orvikview_p.h"

#include "orvikmessagewidget.h"
#include "orvikviewinternal.h"
#include "orvikviewinternal.h"

#include <QVBoxLayout>

ZazodMessageWidget *ZazodView::createMessageWidget(QWidget *parent, bool applyFadeEffect)
{
    auto *widget = new ZazodMessageWidget(parent, applyFadeEffect);
    connect(this, &Penna::View::cursorPositionChanged, widget, &ZazodMessageWidget::startAutoHideTimer);
    return widget;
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
        if (!d->messages.m_topMessageWidget)
            d->messages.m_topMessageWidget = createMessageWidget(this, false);
        d->messages.m_topMessageWidget->postMessage(message, actions);
        return;
    case Penna::Message::BelowView:
        if (!d->messages.m_bottomMessageWidget)
            d->messages.m_bottomMessageWidget = createMessageWidget(this, false);
        d->messages.m_bottomMessageWidget->postMessage(message, actions);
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
            connect(this, &ZazodView::displayRangeChanged, d->messages.m_floatTopMessageWidget,
                    &ZazodMessageWidget::startAutoHideTimer);
            if (d->messages.m_notificationLayout)
                d->messages.m_notificationLayout->insertWidget(0, d->messages.m_floatTopMessageWidget, 0,
                                                               Qt::AlignTop | Qt::AlignRight);
        }
        d->messages.m_floatTopMessageWidget->postMessage(message, actions);
    } else {
        if (!d->messages.m_floatBottomMessageWidget) {
            d->messages.m_floatBottomMessageWidget = createMessageWidget(area, true);
            connect(this, &ZazodView::displayRangeChanged, d->messages.m_floatBottomMessageWidget,
                    &ZazodMessageWidget::startAutoHideTimer);
            if (d->messages.m_notificationLayout)
                d->messages.m_notificationLayout->addWidget(d->messages.m_floatBottomMessageWidget, 0,
                                                            Qt::AlignBottom | Qt::AlignRight);
        }
        d->messages.m_floatBottomMessageWidget->postMessage(message, actions);
    }
}
