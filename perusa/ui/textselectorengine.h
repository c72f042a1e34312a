#ifndef PERUSA_TEXTSELECTORENGINE_H
#define PERUSA_TEXTSELECTORENGINE_H

#include "annotatorengine.h"
#include "area.h"

class PageView;

// The engine of text markup: previews the text selected by a drag and turns
// it into one highlight, squiggle, underline or strike-out annotation.
class TextSelectorEngine : public AnnotatorEngine
{
public:
    TextSelectorEngine(const QDomElement &engineElement, PageView *pageView);
    ~TextSelectorEngine() override;

    QRect event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                const Perusa::Page *page) override;
    void paint(QPainter *painter, double xScale, double yScale, const QRect &clipRect) override;
    QList<Perusa::Annotation *> end() override;
    QCursor cursor() const override;

    const Perusa::RegularAreaRect *selection() const { return m_selection; }

private:
    PageView *m_pageView;
    Perusa::RegularAreaRect *m_selection = nullptr;
    Perusa::NormalizedPoint m_lastPoint;
    QRect m_rect;
};

#endif
