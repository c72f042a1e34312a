#ifndef ORVIK_FADEEFFECT_H
#define ORVIK_FADEEFFECT_H

// Fades a widget in or out by its opacity over half a second; the message
// areas inside the text area use it. Owned by the faded widget.

#include <QObject>
#include <QPointer>

class QGraphicsOpacityEffect;
class QTimeLine;
class QWidget;

class ZazodFadeEffect : public QObject
{
    Q_OBJECT

public:
    explicit ZazodFadeEffect(QWidget *widget);

    QTimeLine *timeLine() const { return m_timeLine; }

Q_SIGNALS:
    // The fade-out ended and the widget is hidden.
    void widgetHidden();

public Q_SLOTS:
    void fadeOut();
    void fadeIn();
    void opacityChanged(qreal value);
    void animationFinished();

private:
    QPointer<QWidget> m_widget;
    QPointer<QGraphicsOpacityEffect> m_effect;
    QTimeLine *m_timeLine;
};

#endif
