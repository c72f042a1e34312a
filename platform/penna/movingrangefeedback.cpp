#include "movingrangefeedback.h"

namespace Penna
{
MovingRangeFeedback::MovingRangeFeedback() = default;

MovingRangeFeedback::~MovingRangeFeedback() = default;

void MovingRangeFeedback::rangeEmpty(MovingRange *) { }

void MovingRangeFeedback::rangeInvalid(MovingRange *) { }

void MovingRangeFeedback::mouseEnteredRange(MovingRange *, View *) { }

void MovingRangeFeedback::mouseExitedRange(MovingRange *, View *) { }

void MovingRangeFeedback::caretEnteredRange(MovingRange *, View *) { }

void MovingRangeFeedback::caretExitedRange(MovingRange *, View *) { }
}
