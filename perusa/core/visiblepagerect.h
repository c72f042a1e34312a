#ifndef PERUSA_VISIBLEPAGERECT_H
#define PERUSA_VISIBLEPAGERECT_H

#include "area.h"

namespace Perusa
{

// The part of one page that a view shows; views hand lists of them to the
// document, which then owns them.
class VisiblePageRect
{
public:
    explicit VisiblePageRect(int pageNumber = -1, const NormalizedRect &rectangle = NormalizedRect())
        : pageNumber(pageNumber)
        , rect(rectangle)
    {
    }

    int pageNumber;
    NormalizedRect rect;
};

}

#endif
