/*
 * Turns a mouse drag over page text into a markup annotation. A press records the start point,
 * each move replaces the selection with the text between that point and the pointer, and a release
 * marks the creation as completed if there is a selection. paint() previews the selection, and
 * end() converts it into an annotation and frees it. All of them share m_selection, which the
 * engine owns.
 */
#include "textselectorengine.h"

#include "annotations.h"
#include "pageview.h"
#include "pageview_p.h"
#include "pageviewitem.h"

#include <QPainter>

TextSelectorEngine::TextSelectorEngine(const QDomElement &engineElement, PageView *pageView)
    : AnnotatorEngine(engineElement)
    , m_pageView(pageView)
{
}

TextSelectorEngine::~TextSelectorEngine()
{
    delete m_selection;
}

// Returns the pixel area touched by the selection. A press returns the previous drag's area while
// resetting it, and buttons other than the left one give an empty rectangle.
QRect TextSelectorEngine::event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                                const Perusa::Page *)
{
    if (button != Left)
        return QRect();

    if (type == Press) {
        m_lastPoint = Perusa::NormalizedPoint(nX, nY);
        const QRect oldRect = m_rect;
        m_rect = QRect();
        return oldRect;
    }

    if (type == Move && item()) {
        const PageViewItem *pageItem = item();
        // Points arrive as fractions of the page and are scaled to its uncropped pixel size: x
        // 0.25 on a width of 800 gives 200.
        const QPoint start(int(m_lastPoint.x * pageItem->uncroppedWidth()),
                           int(m_lastPoint.y * pageItem->uncroppedHeight()));
        const QPoint end(int(nX * pageItem->uncroppedWidth()), int(nY * pageItem->uncroppedHeight()));
        delete m_selection;
        // Cleared because the new selection may be empty; paint() and a release then see no
        // selection instead of a freed one.
        m_selection = nullptr;
        Perusa::RegularAreaRect *newSelection = PageViewPrivate::get(m_pageView)
                                                    ->textSelectionForItem(pageItem, start, end);
        if (!newSelection || newSelection->isEmpty()) {
            delete newSelection;
        } else {
            const QList<QRect> geometries = newSelection->geometry(int(xScale), int(yScale), 0, 0);
            // first() needs at least one rectangle; empty selections were discarded above.
            QRect selectionRect = geometries.first();
            for (const QRect &rect : geometries)
                selectionRect = selectionRect.united(rect);
            // The area only grows during a drag, so it still covers the earlier preview when the
            // selection shrinks.
            m_rect = m_rect.united(selectionRect);
            m_selection = newSelection;
        }
    } else if (type == Release && m_selection) {
        m_creationCompleted = true;
    }
    return m_rect;
}

void TextSelectorEngine::paint(QPainter *painter, double xScale, double yScale, const QRect &)
{
    if (!m_selection)
        return;
    painter->setPen(Qt::NoPen);
    // A copy, so the transparency of the preview does not reach the annotation's colour in end().
    QColor color = m_engineColor;
    color.setAlphaF(0.5);
    painter->setBrush(color);
    for (const Perusa::NormalizedRect &rect : qAsConst(*m_selection))
        painter->drawRect(rect.geometry(int(xScale), int(yScale)));
}

QList<Perusa::Annotation *> TextSelectorEngine::end()
{
    m_creationCompleted = false;
    if (m_annotElement.isNull() || !m_selection)
        return QList<Perusa::Annotation *>();

    const QString typeString = m_annotElement.attribute(QStringLiteral("type"));
    Perusa::HighlightAnnotation *highlight = nullptr;
    // Stays -1 for an unknown type, in which case the selection is freed and an empty list
    // returned.
    int markupType = -1;
    if (typeString == QLatin1String("Highlight"))
        markupType = Perusa::HighlightAnnotation::Highlight;
    else if (typeString == QLatin1String("Squiggly"))
        markupType = Perusa::HighlightAnnotation::Squiggly;
    else if (typeString == QLatin1String("Underline"))
        markupType = Perusa::HighlightAnnotation::Underline;
    else if (typeString == QLatin1String("StrikeOut"))
        markupType = Perusa::HighlightAnnotation::StrikeOut;

    if (markupType >= 0 && item()) {
        highlight = new Perusa::HighlightAnnotation;
        highlight->setHighlightType(Perusa::HighlightAnnotation::HighlightType(markupType));
        // Converts the pixel area back to page fractions, the reverse of the scaling in event().
        highlight->setBoundingRectangle(
            Perusa::NormalizedRect(m_rect, item()->uncroppedWidth(), item()->uncroppedHeight()));
        for (const Perusa::NormalizedRect &r : qAsConst(*m_selection)) {
            Perusa::HighlightAnnotation::Quad quad;
            quad.setCapStart(false);
            quad.setCapEnd(false);
            quad.setFeather(1.0);
            // The corners run bottom left, bottom right, top right, top left, one quad per
            // selected rectangle.
            quad.setPoint(Perusa::NormalizedPoint(r.left, r.bottom), 0);
            quad.setPoint(Perusa::NormalizedPoint(r.right, r.bottom), 1);
            quad.setPoint(Perusa::NormalizedPoint(r.right, r.top), 2);
            quad.setPoint(Perusa::NormalizedPoint(r.left, r.top), 3);
            highlight->highlightQuads().append(quad);
        }
    }

    delete m_selection;
    m_selection = nullptr;

    if (!highlight)
        return QList<Perusa::Annotation *>();
    applyStyle(highlight, m_annotElement, m_engineColor);
    // The engine keeps no pointer to the annotation.
    return QList<Perusa::Annotation *>() << highlight;
}

QCursor TextSelectorEngine::cursor() const
{
    return Qt::IBeamCursor;
}
