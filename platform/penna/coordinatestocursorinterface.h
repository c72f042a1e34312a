#ifndef PENNA_COORDINATESTOCURSORINTERFACE_H
#define PENNA_COORDINATESTOCURSORINTERFACE_H

// Mapping widget coordinates of a view to document positions.

#include <penna/cursor.h>
#include <QPoint>
#include <QObject>

namespace Penna
{
class CoordinatesToCursorInterface
{
public:
    CoordinatesToCursorInterface();
    virtual ~CoordinatesToCursorInterface();

    // The position under the point; invalid where there is no text.
    virtual Cursor coordinatesToCursor(const QPoint &coord) const = 0;
};
}

Q_DECLARE_INTERFACE(Penna::CoordinatesToCursorInterface, "org.vexa.Penna.CoordinatesToCursorInterface")

#endif
