#ifndef ORVIK_RENDERRANGE_H
#define ORVIK_RENDERRANGE_H

// The sources of formatting along a document line that the renderer sweeps
// over when it works out a line's format ranges: highlighting runs, attributed
// moving ranges and the selection. They live for one such sweep.

#include <penna/attribute.h>
#include <penna/cursor.h>
#include <penna/range.h>

#include <QList>
#include <QPair>

#include <utility>
#include <vector>

namespace Zazod
{
class TextRange;
}

// Merges add into base; a background or foreground of add that is not
// opaque is blended over the one base had by its alpha.
void mergeAttributes(Penna::Attribute::Ptr base, Penna::Attribute::Ptr add);

// The order in which attributed moving ranges are merged: greater depth
// first, of equal depth the outer (later ending, earlier starting) first, so
// that the smaller depth and the inner range win.
bool rangeLessThanForRenderer(const Zazod::TextRange *a, const Zazod::TextRange *b);

class ZazodRenderRange
{
public:
    virtual ~ZazodRenderRange();
    // The next position at which this source's attribute may change.
    virtual Penna::Cursor nextBoundary() const = 0;
    // True when the source moved on to another of its ranges.
    virtual bool advanceTo(const Penna::Cursor &pos) = 0;
    virtual Penna::Attribute::Ptr currentAttribute() const = 0;
    // The source is used up and can be dropped.
    virtual bool isReady() const;
};

// Stretches with their attributes, added in ascending order of their ends.
class NormalRenderRange : public ZazodRenderRange
{
public:
    NormalRenderRange();
    ~NormalRenderRange() override;
    NormalRenderRange(const NormalRenderRange &) = delete;
    NormalRenderRange &operator=(const NormalRenderRange &) = delete;

    // Takes ownership of the range.
    void addRange(Penna::Range *range, Penna::Attribute::Ptr attribute);

    Penna::Cursor nextBoundary() const override;
    bool advanceTo(const Penna::Cursor &pos) override;
    Penna::Attribute::Ptr currentAttribute() const override;

private:
    QList<QPair<Penna::Range *, Penna::Attribute::Ptr>> m_ranges;
    Penna::Cursor m_nextBoundary;
    Penna::Attribute::Ptr m_currentAttribute;
    int m_currentRange = 0;
};

// Render ranges merged in list order: later entries override earlier ones.
// The list does not own its entries, except that advanceTo deletes those
// that report themselves ready.
//
// While a sweep only moves forward and the entries stay the same, a step
// advances only the plain ranges whose next boundary it has reached, and the
// entries with an attribute are kept in list order: a step costs the
// logarithm of the list's length plus the attributes it merges. Any other
// kind of render range is advanced at every step. Going back, or adding or
// removing entries, starts the bookkeeping afresh.
class RenderRangeList : public QList<ZazodRenderRange *>
{
public:
    void advanceTo(const Penna::Cursor &pos);
    Penna::Cursor nextBoundary() const;
    bool hasAttribute() const;
    Penna::Attribute::Ptr generateAttribute() const;

private:
    typedef std::pair<Penna::Cursor, int> Boundary;

    bool isIndexed() const { return m_indexedSize == size(); }
    void buildIndex();
    void noteAttribute(int index);

    Penna::Cursor m_currentPos;
    // The next boundaries of the plain entries, as a heap with the soonest
    // on top, each with the entry's index.
    std::vector<Boundary> m_boundaries;
    // The entries advanced at every step.
    std::vector<int> m_others;
    // The entries with a current attribute, in list order.
    std::vector<int> m_active;
    Penna::Cursor m_indexedPos;
    int m_indexedSize = -1;
};

#endif
