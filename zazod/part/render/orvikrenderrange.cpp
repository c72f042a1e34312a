/*
 * Steps several sources of formatting along a line together and merges the attributes in force at
 * a position. A caller moves a RenderRangeList with advanceTo, takes the result from
 * generateAttribute and learns from nextBoundary how far that result holds. The list tracks its
 * entries by index, in a heap of boundaries and two sorted vectors, so buildIndex has to run again
 * once entries are removed. A NormalRenderRange answers for one run of ranges and keeps its place
 * between calls.
 */
#include "orvikrenderrange.h"

#include "orviktextrange.h"

#include <vcolorutils.h>

#include <algorithm>
#include <limits>
#include <typeinfo>

void mergeAttributes(Penna::Attribute::Ptr base, Penna::Attribute::Ptr add)
{
    if (!add || !base)
        return;

    // These flags have to be read before the addition: afterwards base also carries the brushes of
    // add and no longer tells whether it had its own.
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
            // The colour is made opaque so that its alpha counts once, as the weight given to mix:
            // an add at alpha 0.25 passes 0.25.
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

    // Two ranges equal in depth, end and start compare false both ways, as the strict weak
    // ordering of a sort requires.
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

// The search resumes at m_currentRange, so ranges already passed are not looked at again. With
// ranges 0 to 5 and 8 to 12, column 3 gives boundary 5 and the first attribute; column 5 skips the
// first range, as ends are exclusive, and returns true with boundary 8 and no attribute; column 8
// gives boundary 12.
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

    // With no range left the boundary goes to the greatest cursor, so that this source does not
    // hold down the minimum a list looks for.
    const int far = std::numeric_limits<int>::max();
    m_nextBoundary = Penna::Cursor(far, far);
    m_currentAttribute.clear();
    return false;
}

Penna::Attribute::Ptr NormalRenderRange::currentAttribute() const
{
    return m_currentAttribute;
}

namespace
{
// Puts the soonest boundary on top of the heap.
bool laterBoundary(const std::pair<Penna::Cursor, int> &a, const std::pair<Penna::Cursor, int> &b)
{
    // The std heap functions keep the greatest element in front, hence the swapped operands; equal
    // cursors are ordered by index.
    return b < a;
}

// A plain range stays as it is while a forward sweep has not reached its
// next boundary; a subclass need not.
bool isPlain(const ZazodRenderRange *range)
{
    return typeid(*range) == typeid(NormalRenderRange);
}
}

void RenderRangeList::buildIndex()
{
    m_boundaries.clear();
    m_others.clear();
    m_active.clear();
    // Counting up leaves m_others and m_active sorted, which the binary search in noteAttribute
    // and the backward removal in advanceTo rely on.
    for (int i = 0; i < size(); ++i) {
        const ZazodRenderRange *range = at(i);
        if (isPlain(range))
            m_boundaries.emplace_back(range->nextBoundary(), i);
        else
            m_others.push_back(i);
        if (range->currentAttribute())
            m_active.push_back(i);
    }
    std::make_heap(m_boundaries.begin(), m_boundaries.end(), laterBoundary);
    m_indexedSize = size();
}

void RenderRangeList::noteAttribute(int index)
{
    // With active entries 1 and 4, entry 2 gaining an attribute is inserted before 4, which keeps
    // the merge in list order.
    const auto it = std::lower_bound(m_active.begin(), m_active.end(), index);
    const bool listed = it != m_active.end() && *it == index;
    if (at(index)->currentAttribute()) {
        if (!listed)
            m_active.insert(it, index);
    } else if (listed) {
        m_active.erase(it);
    }
}

void RenderRangeList::advanceTo(const Penna::Cursor &pos)
{
    if (!isIndexed() || pos < m_indexedPos) {
        for (ZazodRenderRange *range : qAsConst(*this))
            range->advanceTo(pos);
        for (int i = size() - 1; i >= 0; --i) {
            if (at(i)->isReady()) {
                delete at(i);
                removeAt(i);
            }
        }
        m_indexedPos = pos;
        buildIndex();
        return;
    }
    m_indexedPos = pos;

    // Those reached come off the heap first and go back with their new
    // boundaries after, so that the walk ends whatever a range answers.
    auto reached = m_boundaries.end();
    // pop_heap moves the soonest boundary behind the shrinking heap, so the entries from reached
    // on are those to advance. With boundaries 5, 8 and 12 at position 8, two come off and 12
    // stays.
    while (reached != m_boundaries.begin() && !(pos < m_boundaries.front().first)) {
        std::pop_heap(m_boundaries.begin(), reached, laterBoundary);
        --reached;
    }
    for (auto it = reached; it != m_boundaries.end(); ++it) {
        ZazodRenderRange *range = at(it->second);
        range->advanceTo(pos);
        it->first = range->nextBoundary();
        noteAttribute(it->second);
    }
    while (reached != m_boundaries.end())
        std::push_heap(m_boundaries.begin(), ++reached, laterBoundary);

    if (m_others.empty())
        return;
    for (const int index : m_others) {
        at(index)->advanceTo(pos);
        noteAttribute(index);
    }
    bool removed = false;
    // Highest index first, because removeAt shifts the entries after it. The indices stored for
    // those are stale from then on, so a removal ends in buildIndex.
    for (auto it = m_others.crbegin(); it != m_others.crend(); ++it) {
        if (at(*it)->isReady()) {
            delete at(*it);
            removeAt(*it);
            removed = true;
        }
    }
    if (removed)
        buildIndex();
}

Penna::Cursor RenderRangeList::nextBoundary() const
{
    if (isEmpty())
        return m_currentPos;
    if (!isIndexed()) {
        Penna::Cursor result = first()->nextBoundary();
        for (ZazodRenderRange *range : *this) {
            if (range->nextBoundary() < result)
                result = range->nextBoundary();
        }
        return result;
    }

    bool found = !m_boundaries.empty();
    Penna::Cursor result = found ? m_boundaries.front().first : Penna::Cursor();
    for (const int index : m_others) {
        const Penna::Cursor boundary = at(index)->nextBoundary();
        if (!found || boundary < result)
            result = boundary;
        found = true;
    }
    return result;
}

bool RenderRangeList::hasAttribute() const
{
    if (isIndexed())
        return !m_active.empty();
    for (ZazodRenderRange *range : *this) {
        if (range->currentAttribute())
            return true;
    }
    return false;
}

// A lone attribute is handed out itself, without a copy, so changing the result would change the
// source's own. A second one makes a copy of the first to merge into. Without attributes the
// result is null.
Penna::Attribute::Ptr RenderRangeList::generateAttribute() const
{
    Penna::Attribute::Ptr first;
    Penna::Attribute::Ptr merged;
    const auto merge = [&first, &merged](const Penna::Attribute::Ptr &attribute) {
        if (!attribute)
            return;
        if (!first) {
            first = attribute;
            return;
        }
        if (!merged)
            merged = new Penna::Attribute(*first);
        mergeAttributes(merged, attribute);
    };
    if (isIndexed()) {
        for (const int index : m_active)
            merge(at(index)->currentAttribute());
    } else {
        for (ZazodRenderRange *range : *this)
            merge(range->currentAttribute());
    }
    return merged ? merged : first;
}
