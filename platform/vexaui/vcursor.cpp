#include "vcursor.h"

#include <QCursor>
#include <QEvent>
#include <QHash>
#include <QPointer>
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

    void handle(QWidget *w, QEvent *event)
    {
        if (!widgets.contains(w)) {
            return;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (!widgets.value(w)) {
                saved.insert(w, w->cursor());
                w->setCursor(Qt::BlankCursor);
                widgets.insert(w, true);
            }
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::Leave:
        case QEvent::FocusOut:
        case QEvent::Hide:
            show(w);
            break;
        case QEvent::Destroy:
            widgets.remove(w);
            saved.remove(w);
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
        QObject::connect(w, &QObject::destroyed, hider, [hider, w]() {
            hider->widgets.remove(w);
            hider->saved.remove(w);
        });
    } else {
        hider->show(w);
        hider->widgets.remove(w);
        hider->saved.remove(w);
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
}
