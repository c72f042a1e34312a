// The view's message areas: routing a posted message to the area of its
// position, and the areas inside the text that are made on first use.

#include "orvikview.h"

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

QWidget *ZazodView::messageTextArea()
{
    return m_viewInternal;
}

ZazodMessageWidget *ZazodView::messageWidget(Penna::Message::MessagePosition position) const
{
    switch (position) {
    case Penna::Message::AboveView:
        return m_topMessageWidget;
    case Penna::Message::BelowView:
        return m_bottomMessageWidget;
    case Penna::Message::TopInView:
        return m_floatTopMessageWidget;
    case Penna::Message::BottomInView:
        return m_floatBottomMessageWidget;
    }
    return nullptr;
}

void ZazodView::postMessage(Penna::Message *message, const QList<QSharedPointer<QAction>> &actions)
{
    if (!message)
        return;

    switch (message->position()) {
    case Penna::Message::AboveView:
        if (!m_topMessageWidget)
            m_topMessageWidget = createMessageWidget(this, false);
        m_topMessageWidget->postMessage(message, actions);
        return;
    case Penna::Message::BelowView:
        if (!m_bottomMessageWidget)
            m_bottomMessageWidget = createMessageWidget(this, false);
        m_bottomMessageWidget->postMessage(message, actions);
        return;
    case Penna::Message::TopInView:
    case Penna::Message::BottomInView:
        break;
    default:
        // A position that names no area: not shown here, still alive.
        return;
    }

    QWidget *area = messageTextArea();
    if (!m_notificationLayout && !area->layout()) {
        m_notificationLayout = new QVBoxLayout(area);
        m_notificationLayout->setContentsMargins(20, 20, 20, 20);
    }

    if (message->position() == Penna::Message::TopInView) {
        if (!m_floatTopMessageWidget) {
            m_floatTopMessageWidget = createMessageWidget(area, true);
            connect(this, &ZazodView::displayRangeChanged, m_floatTopMessageWidget,
                    &ZazodMessageWidget::startAutoHideTimer);
            if (m_notificationLayout)
                m_notificationLayout->insertWidget(0, m_floatTopMessageWidget, 0, Qt::AlignTop | Qt::AlignRight);
        }
        m_floatTopMessageWidget->postMessage(message, actions);
    } else {
        if (!m_floatBottomMessageWidget) {
            m_floatBottomMessageWidget = createMessageWidget(area, true);
            connect(this, &ZazodView::displayRangeChanged, m_floatBottomMessageWidget,
                    &ZazodMessageWidget::startAutoHideTimer);
            if (m_notificationLayout)
                m_notificationLayout->addWidget(m_floatBottomMessageWidget, 0, Qt::AlignBottom | Qt::AlignRight);
        }
        m_floatBottomMessageWidget->postMessage(message, actions);
    }
}
