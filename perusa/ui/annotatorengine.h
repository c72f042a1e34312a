#ifndef PERUSA_ANNOTATORENGINE_H
#define PERUSA_ANNOTATORENGINE_H

#include <QColor>
#include <QCursor>
#include <QDomElement>
#include <QList>
#include <QRect>

class PageViewItem;
class QMouseEvent;
class QPainter;
class QTabletEvent;

namespace Perusa
{
class Annotation;
class Page;
}

// Turns the pointer events of one drawing on a page into annotations. Made
// from a tool's "engine" element by whoever draws (the page view's annotator,
// the presentation's pencil), which owns it.
class AnnotatorEngine
{
public:
    enum EventType { Press = 0, Move = 1, Release = 2 };
    enum Button { None = 0, Left = 1, Right = 2 };

    explicit AnnotatorEngine(const QDomElement &engineElement);
    virtual ~AnnotatorEngine();

    // nX, nY lie on the page (0 to 1); xScale, yScale are the page's size in
    // pixels. The area to repaint, in those pixels; null for none.
    virtual QRect event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                        const Perusa::Page *page) = 0;
    // The drawing in progress, with the origin at the page's top left.
    virtual void paint(QPainter *painter, double xScale, double yScale, const QRect &clipRect) = 0;
    // Clears the completion flag; the new annotations belong to the caller.
    virtual QList<Perusa::Annotation *> end() = 0;
    virtual QCursor cursor() const;

    bool creationCompleted() const { return m_creationCompleted; }
    // The page item the drawing belongs to; not owned.
    void setItem(PageViewItem *item) { m_item = item; }
    PageViewItem *item() const { return m_item; }

    static void decodeEvent(const QMouseEvent *mouseEvent, EventType *eventType, Button *button);
    static void decodeEvent(const QTabletEvent *tabletEvent, EventType *eventType, Button *button);

protected:
    // The colour of the annotation element, else the engine colour, and the
    // element's opacity when it has one.
    static void applyStyle(Perusa::Annotation *annotation, const QDomElement &annotElement, const QColor &engineColor);

    QDomElement m_engineElement;
    QDomElement m_annotElement;
    QColor m_engineColor;
    bool m_creationCompleted = false;
    PageViewItem *m_item = nullptr;
};

#endif
