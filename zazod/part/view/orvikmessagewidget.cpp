/*
 * Shows posted messages one at a time in a single box, highest priority first. postMessage() files
 * a message in the queue; when it lands at the front, a message already shown is animated away,
 * and the end of that animation calls showNextMessage(), which fills the box from the queue's
 * first entry. An entry stays queued while it is shown and leaves only in messageDestroyed(),
 * which hides the box and so starts the same cycle again. The auto-hide timer ends a message by
 * deleting it rather than by hiding the box itself.
 */
#include "orvikmessagewidget.h"

#include "orvikanimation.h"

#include <penna/message.h>
#include <vmessagewidget.h>

#include <QAction>
#include <QCursor>
#include <QLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

const int ZazodMessageWidget::DefaultAutoHideTime;

ZazodMessageWidget::ZazodMessageWidget(QWidget *parent, bool applyFadeEffect)
    : QWidget(parent)
    , m_autoHideTimer(new QTimer(this))
{
    m_autoHideTimer->setObjectName(QStringLiteral("autoHideTimer"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_messageWidget = new VMessageWidget(this);
    m_messageWidget->setCloseButtonVisible(false);
    layout->addWidget(m_messageWidget);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    // The box is hidden separately from this container: an explicitly hidden child stays hidden
    // when its parent is shown, so the show() in showNextMessage() leaves the reveal to the
    // animation.
    m_messageWidget->hide();
    hide();

    m_animation = new ZazodAnimation(m_messageWidget,
                                     applyFadeEffect ? ZazodAnimation::Fade : ZazodAnimation::BoxAnimation);
    connect(m_animation, &ZazodAnimation::widgetHidden, this, &ZazodMessageWidget::showNextMessage);

    m_autoHideTimer->setSingleShot(true);
    connect(m_messageWidget, &VMessageWidget::linkHovered, this, &ZazodMessageWidget::linkHovered);
}

ZazodMessageWidget::~ZazodMessageWidget() = default;

QString ZazodMessageWidget::text() const
{
    return m_messageWidget->text();
}

void ZazodMessageWidget::postMessage(Penna::Message *message, const QList<QSharedPointer<QAction>> &actions)
{
    if (!message)
        return;

    m_messageHash.insert(message, actions);

    // Behind every message of the same or higher priority.
    int i = 0;
    // The strict comparison keeps equal priorities in posting order: into 10, 5, 5 a new 5 goes to
    // index 3 and a new 7 to index 1.
    for (; i < m_messageQueue.size(); ++i) {
        if (message->priority() > m_messageQueue.at(i)->priority())
            break;
    }
    m_messageQueue.insert(i, message);

    connect(message, &Penna::Message::closed, this, &ZazodMessageWidget::messageDestroyed, Qt::UniqueConnection);

    // Not at the front: its turn comes later. While a hide runs, widgetHidden will call
    // showNextMessage(), which takes the new front by itself.
    if (i != 0 || m_animation->hideAnimationActive())
        return;

    if (m_currentMessage) {
        // The shown message stays queued behind the new one and comes back
        // with a fresh auto-hide time.
        disconnect(m_autoHideTimer, &QTimer::timeout, nullptr, nullptr);
        m_autoHideTimer->stop();
        // Without these disconnects, a later change to the waiting message would overwrite the
        // text or icon of the one on show.
        disconnect(m_currentMessage.data(), &Penna::Message::textChanged, m_messageWidget, &VMessageWidget::setText);
        disconnect(m_currentMessage.data(), &Penna::Message::iconChanged, m_messageWidget, &VMessageWidget::setIcon);
        m_currentMessage = nullptr;
        m_animation->hide();
    } else {
        showNextMessage();
    }
}

void ZazodMessageWidget::showNextMessage()
{
    if (m_messageQueue.isEmpty()) {
        hide();
        return;
    }

    m_currentMessage = m_messageQueue.first();
    m_messageWidget->setText(m_currentMessage->text());
    m_messageWidget->setIcon(m_currentMessage->icon());
    connect(m_currentMessage.data(), &Penna::Message::textChanged, m_messageWidget, &VMessageWidget::setText,
            Qt::UniqueConnection);
    connect(m_currentMessage.data(), &Penna::Message::iconChanged, m_messageWidget, &VMessageWidget::setIcon,
            Qt::UniqueConnection);

    switch (m_currentMessage->messageType()) {
    case Penna::Message::Positive:
        m_messageWidget->setMessageType(VMessageWidget::Positive);
        break;
    case Penna::Message::Warning:
        m_messageWidget->setMessageType(VMessageWidget::Warning);
        break;
    case Penna::Message::Error:
        m_messageWidget->setMessageType(VMessageWidget::Error);
        break;
    default:
        m_messageWidget->setMessageType(VMessageWidget::Information);
        break;
    }

    const QList<QAction *> oldActions = m_messageWidget->buttonActions();
    for (QAction *action : oldActions)
        m_messageWidget->removeAction(action);
    const QList<QAction *> actions = m_currentMessage->actions();
    for (QAction *action : actions)
        m_messageWidget->addAction(action);

    // Comes after text, icon and buttons are in place, since the measured width depends on them.
    setWordWrap(m_currentMessage);

    m_autoHideTime = m_currentMessage->autoHide();
    m_autoHideTimer->stop();
    // The connection is made whatever the mode, but outside Immediate the timer waits for
    // startAutoHideTimer(). A time of 0 becomes 6000 ms; a negative one leaves the message up
    // until it is closed.
    if (m_autoHideTime >= 0) {
        connect(m_autoHideTimer, &QTimer::timeout, m_currentMessage.data(), &QObject::deleteLater,
                Qt::UniqueConnection);
        if (m_currentMessage->autoHideMode() == Penna::Message::Immediate)
            m_autoHideTimer->start(m_autoHideTime == 0 ? DefaultAutoHideTime : m_autoHideTime);
    }

    show();
    m_animation->show();
}

void ZazodMessageWidget::setWordWrap(Penna::Message *message)
{
    if (message && message->wordWrap()) {
        m_messageWidget->setWordWrap(true);
        return;
    }

    QWidget *parent = parentWidget();
    if (!parent) {
        m_messageWidget->setWordWrap(false);
        return;
    }

    int margin = 0;
    if (QLayout *layout = parent->layout()) {
        const QMargins margins = layout->contentsMargins();
        margin = margins.left() + margins.right();
    }

    // Measure the one-line width; wrap only what would not fit.
    if (m_messageWidget->wordWrap())
        m_messageWidget->setWordWrap(false);
    m_messageWidget->ensurePolished();
    m_messageWidget->adjustSize();

    // With a parent 400 wide and margins of 4 + 4, a box of 392 just fits and one of 393 wraps.
    if (parent->width() - margin - m_messageWidget->width() < 0)
        m_messageWidget->setWordWrap(true);
}

void ZazodMessageWidget::messageDestroyed(Penna::Message *message)
{
    // Every entry of it: a message may have been posted here twice.
    m_messageQueue.removeAll(message);
    m_messageHash.remove(message);

    // Closing a message that is only waiting in the queue leaves the box as it is.
    if (message && message == m_currentMessage.data()) {
        m_currentMessage = nullptr;
        m_animation->hide();
    }
}

void ZazodMessageWidget::startAutoHideTimer()
{
    if (!m_currentMessage || m_autoHideTime < 0)
        return;
    // A running countdown is left alone, so repeated calls do not prolong the message.
    if (m_autoHideTimer->isActive())
        return;
    if (m_animation->hideAnimationActive() || m_animation->showAnimationActive())
        return;
    m_autoHideTimer->start(m_autoHideTime == 0 ? DefaultAutoHideTime : m_autoHideTime);
}

void ZazodMessageWidget::linkHovered(const QString &link)
{
    QToolTip::showText(QCursor::pos(), link, m_messageWidget);
}
