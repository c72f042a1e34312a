#include "orvikdocument.h"

#include "orvikview.h"

ZazodDocument::ZazodDocument(QObject *parent)
    : QObject(parent)
{
}

ZazodDocument::~ZazodDocument() = default;

QList<Penna::View *> ZazodDocument::views() const
{
    QList<Penna::View *> views;
    for (ZazodView *view : m_views)
        views.append(view->pennaView());
    return views;
}

void ZazodDocument::addView(ZazodView *view)
{
    if (view && !m_views.contains(view))
        m_views.append(view);
}

void ZazodDocument::removeView(ZazodView *view)
{
    m_views.removeAll(view);
}
