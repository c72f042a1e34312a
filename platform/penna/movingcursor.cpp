#include "movingcursor.h"

#include <QDebug>

namespace Penna
{
MovingCursor::MovingCursor() = default;

MovingCursor::~MovingCursor() = default;

QDebug operator<<(QDebug s, const MovingCursor *cursor)
{
    if (cursor)
        s << cursor->toCursor();
    else
        s << "(null cursor)";
    return s;
}

QDebug operator<<(QDebug s, const MovingCursor &cursor)
{
    return s << &cursor;
}
}
