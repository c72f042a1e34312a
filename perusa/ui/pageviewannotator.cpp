#include "pageviewannotator.h"

#include "pageview.h"

PageViewAnnotator::PageViewAnnotator(PageView *view, Perusa::Document *document)
    : QObject(view)
    , m_view(view)
    , m_document(document)
{
}

PageViewAnnotator::~PageViewAnnotator() = default;

void PageViewAnnotator::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool PageViewAnnotator::isEnabled() const
{
    return m_enabled;
}

void PageViewAnnotator::setToolsEnabled(bool enabled)
{
    m_toolsEnabled = enabled;
}

bool PageViewAnnotator::toolsEnabled() const
{
    return m_toolsEnabled;
}

void PageViewAnnotator::setTextToolsEnabled(bool enabled)
{
    m_textToolsEnabled = enabled;
}

bool PageViewAnnotator::textToolsEnabled() const
{
    return m_textToolsEnabled;
}

void PageViewAnnotator::setHidingForced(bool forced)
{
    m_hidingForced = forced;
}

bool PageViewAnnotator::hidingWasForced() const
{
    return m_hidingForced;
}

void PageViewAnnotator::reparseConfig()
{
}

bool PageViewAnnotator::routePaints(const QRect &rect) const
{
    Q_UNUSED(rect);
    return false;
}

void PageViewAnnotator::routePaint(QPainter *painter, const QRect &rect)
{
    Q_UNUSED(painter);
    Q_UNUSED(rect);
}
