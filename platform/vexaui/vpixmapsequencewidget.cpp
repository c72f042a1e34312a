#include "vpixmapsequencewidget.h"

#include <QPainter>
#include <QTimer>

namespace
{
// Five frames a second: the pace of a busy indicator, not of an animation.
const int s_frameIntervalMs = 200;
}

VPixmapSequenceWidget::VPixmapSequenceWidget(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(s_frameIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &VPixmapSequenceWidget::nextFrame);
}

VPixmapSequenceWidget::~VPixmapSequenceWidget() = default;

VPixmapSequence VPixmapSequenceWidget::sequence() const
{
    return m_sequence;
}

int VPixmapSequenceWidget::interval() const
{
    return m_timer->interval();
}

int VPixmapSequenceWidget::currentFrame() const
{
    return m_frame;
}

QSize VPixmapSequenceWidget::sizeHint() const
{
    return m_sequence.isValid() ? m_sequence.frameSize() : QSize(22, 22);
}

void VPixmapSequenceWidget::setSequence(const VPixmapSequence &sequence)
{
    m_sequence = sequence;
    m_frame = 0;
    updateGeometry();
    updateTimer();
    update();
}

void VPixmapSequenceWidget::setInterval(int msecs)
{
    m_timer->setInterval(qMax(1, msecs));
}

void VPixmapSequenceWidget::paintEvent(QPaintEvent *)
{
    const QPixmap frame = m_sequence.frameAt(m_frame);
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

void VPixmapSequenceWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void VPixmapSequenceWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void VPixmapSequenceWidget::nextFrame()
{
    if (m_sequence.frameCount() == 0)
        return;
    m_frame = (m_frame + 1) % m_sequence.frameCount();
    update();
}

void VPixmapSequenceWidget::updateTimer()
{
    // Only a shown widget with frames animates.
    if (isVisible() && m_sequence.frameCount() > 1)
        m_timer->start();
    else
        m_timer->stop();
}
