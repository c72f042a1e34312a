#include "cursor.h"

#include <QDebug>

namespace Penna
{
QDebug operator<<(QDebug s, const Cursor &cursor)
{
    QDebugStateSaver saver(s);
    s.nospace() << "(" << cursor.line() << ", " << cursor.column() << ")";
    return s;
}
}
