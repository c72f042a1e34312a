#ifndef PENNA_MARK_H
#define PENNA_MARK_H

// The marks of one line: the line and a mask of mark types (bits).

#include <QMetaType>
#include <QtGlobal>

namespace Penna
{
class Mark
{
public:
    int line = 0;
    uint type = 0;
};
}

Q_DECLARE_METATYPE(Penna::Mark)

#endif
