#include "orvikrenderrange.h"

#include "orviktextrange.h"

#include <vcolorutils.h>

#include <limits>

void mergeAttributes(Penna::Attribute::Ptr base, Penna::Attribute::Ptr add)
{
    if (!add || !base)
        return;

    const bool hadBg = base->hasProperty(QTextFormat::BackgroundBrush);
    const bool hasBg = add->hasProperty(QTextFormat::BackgroundBrush);
    const bool hadFg = base->hasProperty(QTextFormat::ForegroundBrush);
    const bool hasFg = add->hasProperty(QTextFormat::ForegroundBrush);

    if (!(hadBg && hasBg) && !(hadFg && hasFg)) {
        *base += *add;
        return;
    }

    const QBrush baseBg = hadBg ? base->background() : QBrush();
    const QBrush baseFg = hadFg ? base->foreground() : QBrush();
    *base += *add;

    if (hadBg && hasBg) {
        QBrush bg = add->background();
        if (!bg.isOpaque()) {
            QColor mixWith = bg.color();
            mixWith.setAlpha(255);
            bg.setColor(VColorUtils::mix(baseBg.color(), mixWith, add->background().color().alphaF()));
            base->setBackground(bg);
        }
    }
    if (hadFg && hasFg) {
        QBrush fg = add->foreground();
        if (!fg.isOpaque()) {
            QColor mixWith = fg.color();
            mixWith.setAlpha(255);
            fg.setColor(VColorUtils::mix(baseFg.color(), mixWith, add->foreground().color().alphaF()));
            base->setForeground(fg);
        }
    }
}

bool rangeLessThanForRenderer(const Zazod::TextRange *a, const Zazod::TextRange *b)
{
    if (a->zDepth() > b->zDepth())
        return true;
    if (a->zDepth() < b->zDepth())
        return false;

    const Penna::Cursor aEnd = a->end().toCursor();
    const Penna::Cursor bEnd = b->end().toCursor();
    if (aEnd > bEnd)
        return true;
    if (aEnd < bEnd)
        return false;

    return a->start().toCursor() < b->start().toCursor();
}

ZazodRenderRange::~ZazodRenderRange() = default;

bool ZazodRenderRange::isReady() const
{
    return false;
}

NormalRenderRange::NormalRenderRange() = default;

NormalRenderRange::~NormalRenderRange()
{
    for (const auto &pair : qAsConst(m_ranges))
        delete pair.first;
}

void NormalRenderRange::addRange(Penna::Range *range, Penna::Attribute::Ptr attribute)
{
    m_ranges.append(qMakePair(range, attribute));
}

Penna::Cursor NormalRenderRange::nextBoundary() const
{
    return m_nextBoundary;
}

bool NormalRenderRange::advanceTo(const Penna::Cursor &pos)
{
    int index = m_currentRange;
    while (index < m_ranges.size()) {
        const Penna::Range &range = *m_ranges.at(index).first;
        if (range.end() <= pos) {
            ++index;
            continue;
        }

        const bool moved = index != m_currentRange;
        m_currentRange = index;
        m_nextBoundary = pos < range.start() ? range.start() : range.end();
        if (range.start() <= pos && pos < range.end())
            m_currentAttribute = m_ranges.at(index).second;
        else
            m_currentAttribute.clear();
        return moved;
    }

    const int far = std::numeric_limits<int>::max();
    m_nextBoundary = Penna::Cursor(far, far);
    m_currentAttribute.clear();
    return false;
}

Penna::Attribute::Ptr NormalRenderRange::currentAttribute() const
{
    return m_currentAttribute;
}

void RenderRangeList::advanceTo(const Penna::Cursor &pos)
{
    for (ZazodRenderRange *range : qAsConst(*this))
        range->advanceTo(pos);

    for (int i = size() - 1; i >= 0; --i) {
        if (at(i)->isReady()) {
            delete at(i);
            removeAt(i);
        }
    }
}

Penna::Cursor RenderRangeList::nextBoundary() const
{
    if (isEmpty())
        return m_currentPos;
    Penna::Cursor result = first()->nextBoundary();
    for (ZazodRenderRange *range : *this) {
        if (range->nextBoundary() < result)
            result = range->nextBoundary();
    }
    return result;
}

bool RenderRangeList::hasAttribute() const
{
    for (ZazodRenderRange *range : *this) {
        if (range->currentAttribute())
            return true;
    }
    return false;
}

Penna::Attribute::Ptr RenderRangeList::generateAttribute() const
{
    Penna::Attribute::Ptr first;
    Penna::Attribute::Ptr merged;
    for (ZazodRenderRange *range : *this) {
        const Penna::Attribute::Ptr attribute = range->currentAttribute();
        if (!attribute)
            continue;
        if (!first) {
            first = attribute;
            continue;
        }
        if (!merged)
            merged = new Penna::Attribute(*first);
        mergeAttributes(merged, attribute);
    }
    return merged ? merged : first;
}
