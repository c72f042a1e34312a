#include "movingrange.h"

#include <QDebug>

namespace Penna
{
MovingRange::MovingRange() = default;

MovingRange::~MovingRange() = default;

QDebug operator<<(QDebug s, const MovingRange *range)
{
    if (range)
        s << range->toRange();
    else
        s << "(null range)";
    return s;
}

QDebug operator<<(QDebug s, const MovingRange &range)
{
    return s << &range;
}
}
