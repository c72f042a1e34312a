/*
 * Keeps the two ends of a drag by role, the press point in slot 0 and the current point in slot 1.
 * The direction bit picks the slot on access, so points and fragment indexes come back in reading
 * order without being moved.
 */
#include "textselection.h"

#include "area.h"
#include "debugarea_p.h"

#include <vdebug.h>

namespace Perusa
{

class TextSelectionPrivate
{
public:
    // Above the press point, or level with it and to its left.
    static int directionOf(const NormalizedPoint &press, const NormalizedPoint &current)
    {
        // The y values are compared exactly, so the slightest move upwards counts as backward,
        // even far to the right. Equal points give 0.
        return (current.y < press.y || (current.y == press.y && current.x < press.x)) ? 1 : 0;
    }

    int direction = 0;
    NormalizedPoint cur[2]; // the press point, the current point
    // Slots match cur, so an index set through itB() reads back through itE() once the direction
    // flips.
    int it[2] = {-1, -1};
};

TextSelection::TextSelection(const NormalizedPoint &start, const NormalizedPoint &end)
    : d(new TextSelectionPrivate)
{
    d->direction = TextSelectionPrivate::directionOf(start, end);
    d->cur[0] = start;
    d->cur[1] = end;
}

TextSelection::~TextSelection()
{
    delete d;
}

void TextSelection::end(const NormalizedPoint &point)
{
    const int direction = TextSelectionPrivate::directionOf(d->cur[0], point);
    if (direction != d->direction)
        vDebug(Perusa::DebugArea) << "changing direction in selection";
    d->direction = direction;
    d->cur[1] = point;
}

void TextSelection::itB(int pos)
{
    d->it[d->direction % 2] = pos;
}

void TextSelection::itE(int pos)
{
    d->it[(d->direction + 1) % 2] = pos;
}

int TextSelection::itB() const
{
    return d->it[d->direction % 2];
}

int TextSelection::itE() const
{
    return d->it[(d->direction + 1) % 2];
}

int TextSelection::direction() const
{
    return d->direction;
}

NormalizedPoint TextSelection::start() const
{
    return d->cur[d->direction % 2];
}

NormalizedPoint TextSelection::end() const
{
    return d->cur[(d->direction + 1) % 2];
}

}
