#include "vcursor.h"

#include <QCursor>
#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace
{
class AutoHider : public QObject
{
public:
    static AutoHider *self()
    {
        static AutoHider *hider = new AutoHider;
        return hider;
    }

    QHash<QWidget *, bool> widgets; // widget -> pointer currently hidden
    QHash<QWidget *, QCursor> saved;
    QHash<QWidget *, QTimer *> timers; // the rest timers, while a delay is set
    int delay = 0;

    void hide(QWidget *w)
    {
        if (widgets.contains(w) && !widgets.value(w)) {
            saved.insert(w, w->cursor());
            w->setCursor(Qt::BlankCursor);
            widgets.insert(w, true);
        }
    }

    // The pointer rests from now on: hide it after the delay.
    void restartTimer(QWidget *w)
    {
        if (delay <= 0 || !widgets.contains(w)) {
            return;
        }
        QTimer *timer = timers.value(w);
        if (!timer) {
            timer = new QTimer(this);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, [this, w]() { hide(w); });
            timers.insert(w, timer);
        }
        timer->start(delay);
    }

    void forget(QWidget *w)
    {
        widgets.remove(w);
        saved.remove(w);
        delete timers.take(w);
    }

    void handle(QWidget *w, QEvent *event)
    {
        if (!widgets.contains(w)) {
            return;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            hide(w);
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::Enter:
            show(w);
            restartTimer(w);
            break;
        case QEvent::Leave:
        case QEvent::FocusOut:
        case QEvent::Hide:
            show(w);
            if (QTimer *timer = timers.value(w)) {
                timer->stop();
            }
            break;
        case QEvent::Destroy:
            forget(w);
            break;
        default:
            break;
        }
    }

    void show(QWidget *w)
    {
        if (widgets.value(w)) {
            w->setCursor(saved.value(w));
            widgets.insert(w, false);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType()) {
            handle(static_cast<QWidget *>(watched), event);
        }
        return false;
    }
};
}

namespace VCursor
{
void setAutoHideCursor(QWidget *w, bool enable, bool customEventFilter)
{
    if (!w) {
        return;
    }
    AutoHider *hider = AutoHider::self();
    if (enable) {
        if (hider->widgets.contains(w)) {
            return;
        }
        hider->widgets.insert(w, false);
        w->setMouseTracking(true);
        if (!customEventFilter) {
            w->installEventFilter(hider);
        }
        QObject::connect(w, &QObject::destroyed, hider, [hider, w]() { hider->forget(w); });
        hider->restartTimer(w);
    } else {
        hider->show(w);
        hider->forget(w);
        w->removeEventFilter(hider);
    }
}

void autoHideEventFilter(QWidget *w, void *event)
{
    if (w && event) {
        AutoHider::self()->handle(w, static_cast<QEvent *>(event));
    }
}

bool isAutoHideEnabled(QWidget *w)
{
    return AutoHider::self()->widgets.contains(w);
}

namespace
{
VCursor::PosHandler &posHandler()
{
    static VCursor::PosHandler handler;
    return handler;
}
}

void setPos(const QPoint &globalPos)
{
    if (posHandler()) {
        posHandler()(globalPos);
    } else {
        QCursor::setPos(globalPos);
    }
}

void setPosHandler(const PosHandler &handler)
{
    posHandler() = handler;
}

void setHideCursorDelay(int ms)
{
    AutoHider::self()->delay = qMax(0, ms);
}

int hideCursorDelay()
{
    return AutoHider::self()->delay;
}

bool isCursorHidden(QWidget *w)
{
    return AutoHider::self()->widgets.value(w);
}

QCursor themedCursor(const QString &name, Qt::CursorShape fallback)
{
    const QIcon icon = name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
    if (icon.isNull()) {
        return QCursor(fallback);
    }
    // Drawing cursors point with their lower left corner.
    const QPixmap pixmap = icon.pixmap(32, 32);
    return QCursor(pixmap, 0, pixmap.height() - 1);
}
}
