#ifndef PENNA_MOVINGRANGE_H
#define PENNA_MOVINGRANGE_H

// A range of a document whose two boundaries follow every edit of its text,
// with what views need to paint it. Created by the document's moving
// interface and owned by whoever asked for it.

#include <penna/attribute.h>
#include <penna/movingcursor.h>
#include <penna/range.h>

#include <QFlags>

class QDebug;

namespace Penna
{
class Document;
class MovingRangeFeedback;
class View;

class MovingRange
{
public:
    // Whether text inserted exactly at a boundary joins the range.
    enum InsertBehavior {
        DoNotExpand = 0x0,
        ExpandLeft = 0x1,
        ExpandRight = 0x2,
    };
    Q_DECLARE_FLAGS(InsertBehaviors, InsertBehavior)

    enum EmptyBehavior {
        AllowEmpty = 0x0,
        InvalidateIfEmpty = 0x1,
    };

    virtual void setInsertBehaviors(InsertBehaviors insertBehaviors) = 0;
    virtual InsertBehaviors insertBehaviors() const = 0;
    virtual void setEmptyBehavior(EmptyBehavior emptyBehavior) = 0;
    virtual EmptyBehavior emptyBehavior() const = 0;
    virtual Document *document() const = 0;
    virtual void setRange(const Range &range) = 0;
    virtual const MovingCursor &start() const = 0;
    virtual const MovingCursor &end() const = 0;
    // The one view that shows the range, or none for every view.
    virtual View *view() const = 0;
    virtual void setView(View *view) = 0;
    virtual Attribute::Ptr attribute() const = 0;
    virtual void setAttribute(Attribute::Ptr attribute) = 0;
    virtual bool attributeOnlyForViews() const = 0;
    virtual void setAttributeOnlyForViews(bool onlyForViews) = 0;
    virtual MovingRangeFeedback *feedback() const = 0;
    virtual void setFeedback(MovingRangeFeedback *feedback) = 0;
    virtual qreal zDepth() const = 0;
    virtual void setZDepth(qreal zDepth) = 0;
    virtual ~MovingRange();

    void setRange(const Cursor &start, const Cursor &end) { setRange(Range(start, end)); }

    Range toRange() const { return Range(start().toCursor(), end().toCursor()); }
    operator Range() const { return toRange(); }

    bool isEmpty() const { return start().toCursor() == end().toCursor(); }
    bool onSingleLine() const { return start().line() == end().line(); }
    int numberOfLines() const { return end().line() - start().line(); }
    int columnWidth() const { return end().column() - start().column(); }

    bool contains(const Cursor &cursor) const { return toRange().contains(cursor); }
    bool contains(const Range &range) const { return toRange().contains(range); }
    bool containsLine(int line) const { return toRange().containsLine(line); }
    bool overlaps(const Range &range) const { return toRange().overlaps(range); }
    bool overlapsLine(int line) const { return toRange().containsLine(line); }

protected:
    MovingRange();

private:
    MovingRange(const MovingRange &) = delete;
    MovingRange &operator=(const MovingRange &) = delete;
};

QDebug operator<<(QDebug s, const MovingRange *range);
QDebug operator<<(QDebug s, const MovingRange &range);
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Penna::MovingRange::InsertBehaviors)

#endif
