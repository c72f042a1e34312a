/*
 * Shows or hides a message widget, by a fade or by the widget's own slide, and signals when the
 * movement should be over. Two single-shot timers measure that time; show() and hide() each stop
 * the other's timer first. With simple animations switched off in the global settings the widget
 * changes at once, and the signal is emitted before the call returns.
 */
#include "orvikanimation.h"

#include "orvikfadeeffect.h"

#include <vglobalsettings.h>
#include <vmessagewidget.h>

#include <QTimer>

namespace
{
// A little longer than the fade and the slide, so that widgetHidden comes
// after the box is gone.
const int AnimationTime = 550;

bool animationsEnabled()
{
    return VGlobalSettings::graphicEffectsLevel() & VGlobalSettings::SimpleAnimationEffects;
}
}

ZazodAnimation::ZazodAnimation(VMessageWidget *widget, EffectType effect)
    : QObject(widget)
    , m_widget(widget)
    , m_hideTimer(new QTimer(this))
    , m_showTimer(new QTimer(this))
{
    // With BoxAnimation m_fadeEffect stays null, and show() and hide() take that null as the sign
    // to use the widget's slide.
    if (effect == Fade)
        m_fadeEffect = new ZazodFadeEffect(widget);

    m_hideTimer->setObjectName(QStringLiteral("hideTimer"));
    m_hideTimer->setInterval(AnimationTime);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &ZazodAnimation::widgetHidden);

    m_showTimer->setObjectName(QStringLiteral("showTimer"));
    m_showTimer->setInterval(AnimationTime);
    m_showTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &ZazodAnimation::widgetShown);
}

bool ZazodAnimation::hideAnimationActive() const
{
    return m_hideTimer->isActive();
}

bool ZazodAnimation::showAnimationActive() const
{
    return m_showTimer->isActive();
}

void ZazodAnimation::show()
{
    // A pending widgetHidden would otherwise arrive while the box is already on its way back.
    if (m_hideTimer->isActive())
        m_hideTimer->stop();

    if (animationsEnabled()) {
        // The widget around the box becomes visible in this pass; the
        // animation starts in the next one.
        if (m_fadeEffect)
            QTimer::singleShot(0, m_fadeEffect, &ZazodFadeEffect::fadeIn);
        else if (m_widget)
            QTimer::singleShot(0, m_widget.data(), &VMessageWidget::animatedShow);
        m_showTimer->start();
    } else {
        if (m_widget)
            m_widget->show();
        emit widgetShown();
    }
}

void ZazodAnimation::hide()
{
    // Likewise no widgetShown may follow once the box is leaving.
    if (m_showTimer->isActive())
        m_showTimer->stop();

    if (animationsEnabled()) {
        if (m_fadeEffect)
            m_fadeEffect->fadeOut();
        else if (m_widget)
            m_widget->animatedHide();
        m_hideTimer->start();
    } else {
        if (m_widget)
            m_widget->hide();
        emit widgetHidden();
    }
}
