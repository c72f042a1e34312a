/*
 * Drives a temporary opacity effect on a widget from a timeline, forward to appear and backward to
 * vanish. Each start installs a fresh effect, and animationFinished() removes it again.
 */
#include "orvikfadeeffect.h"

#include <QGraphicsOpacityEffect>
#include <QTimeLine>
#include <QWidget>

ZazodFadeEffect::ZazodFadeEffect(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
    , m_timeLine(new QTimeLine(500, this))
{
    // An update every 40 ms gives about twelve steps in the 500 ms.
    m_timeLine->setUpdateInterval(40);
    connect(m_timeLine, &QTimeLine::valueChanged, this, &ZazodFadeEffect::opacityChanged);
    connect(m_timeLine, &QTimeLine::finished, this, &ZazodFadeEffect::animationFinished);
}

void ZazodFadeEffect::fadeIn()
{
    if (!m_widget)
        return;
    if (m_timeLine->state() == QTimeLine::Running)
        m_timeLine->stop();
    // Installing the new effect deletes the one the widget had.
    m_effect = new QGraphicsOpacityEffect(this);
    // Set before show(), so the widget does not flash up at full opacity.
    m_effect->setOpacity(0.0);
    m_widget->setGraphicsEffect(m_effect);
    m_widget->show();
    m_timeLine->setDirection(QTimeLine::Forward);
    m_timeLine->start();
}

void ZazodFadeEffect::fadeOut()
{
    if (!m_widget)
        return;
    // A stopped timeline does not emit finished, so an interrupted fade-in does not strip the new
    // effect.
    if (m_timeLine->state() == QTimeLine::Running)
        m_timeLine->stop();
    m_effect = new QGraphicsOpacityEffect(this);
    m_effect->setOpacity(1.0);
    m_widget->setGraphicsEffect(m_effect);
    m_timeLine->setDirection(QTimeLine::Backward);
    m_timeLine->start();
}

void ZazodFadeEffect::opacityChanged(qreal value)
{
    if (m_effect)
        m_effect->setOpacity(value);
}

void ZazodFadeEffect::animationFinished()
{
    if (!m_widget)
        return;
    // The effect is deleted here and m_effect becomes null by itself.
    m_widget->setGraphicsEffect(nullptr);
    if (m_timeLine->direction() == QTimeLine::Backward) {
        m_widget->hide();
        emit widgetHidden();
    }
}
