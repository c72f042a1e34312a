#ifndef ORVIK_ANIMATION_H
#define ORVIK_ANIMATION_H

// The show and hide animation of a message box: an opacity fade or the box's
// own slide, each followed by widgetShown or widgetHidden once it is over.
// Owned by the message box.

#include <QObject>
#include <QPointer>

class QTimer;
class VMessageWidget;
class ZazodFadeEffect;

class ZazodAnimation : public QObject
{
    Q_OBJECT

public:
    enum EffectType { Fade = 0, BoxAnimation };

    ZazodAnimation(VMessageWidget *widget, EffectType effect);

    bool hideAnimationActive() const;
    bool showAnimationActive() const;

    ZazodFadeEffect *fadeEffect() const { return m_fadeEffect; }

Q_SIGNALS:
    void widgetHidden();
    void widgetShown();

public Q_SLOTS:
    void hide();
    void show();

private:
    QPointer<VMessageWidget> m_widget;
    ZazodFadeEffect *m_fadeEffect = nullptr;
    QTimer *m_hideTimer;
    QTimer *m_showTimer;
};

#endif
