#ifndef PENNA_MOVINGRANGEFEEDBACK_H
#define PENNA_MOVINGRANGEFEEDBACK_H

// The receiver of a moving range's notices: the range became empty or
// invalid, or the mouse or the caret entered or left it in a view. A
// receiver may delete the range from inside these calls.

namespace Penna
{
class MovingRange;
class View;

class MovingRangeFeedback
{
public:
    MovingRangeFeedback();
    virtual ~MovingRangeFeedback();

    virtual void rangeEmpty(MovingRange *range);
    virtual void rangeInvalid(MovingRange *range);
    virtual void mouseEnteredRange(MovingRange *range, View *view);
    virtual void mouseExitedRange(MovingRange *range, View *view);
    virtual void caretEnteredRange(MovingRange *range, View *view);
    virtual void caretExitedRange(MovingRange *range, View *view);
};
}

#endif
