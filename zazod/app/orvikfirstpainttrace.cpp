#include "orvikfirstpainttrace.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vurl.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

void ZazodFirstPaintTrace::installIfAsked()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || qEnvironmentVariableIsEmpty("ZAZOD_TRACE_FIRST_PAINT")) {
        return;
    }
    app->installEventFilter(new ZazodFirstPaintTrace(app));
}

ZazodFirstPaintTrace::ZazodFirstPaintTrace(QObject *parent)
    : QObject(parent)
{
}

bool ZazodFirstPaintTrace::eventFilter(QObject *watched, QEvent *event)
{
    if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType()) {
        return false;
    }
    for (QWidget *widget = static_cast<QWidget *>(watched); widget; widget = widget->parentWidget()) {
        auto *view = qobject_cast<Penna::View *>(widget);
        if (!view) {
            continue;
        }
        // The empty start document of a window does not count: only a view
        // that shows the text of a file.
        if (view->document() && !view->document()->url().isEmpty()) {
            m_seen = true;
            // The widgets of one window paint in one pass: the line goes out
            // from the event loop after that pass, not before the first widget.
            QTimer::singleShot(0, this, &ZazodFirstPaintTrace::report);
        }
        break;
    }
    return false;
}

void ZazodFirstPaintTrace::report()
{
    fputs("zazod: first paint\n", stderr);
    fflush(stderr);
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}
