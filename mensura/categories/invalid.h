#ifndef MENSURA_INVALID_H
#define MENSURA_INVALID_H

// The category that stands for the absence of a unit (id -1): one unit
// without a symbol, which failed lookups and values fall back to.

#include "unitcategory.h"

namespace Mensura
{
class Invalid : public UnitCategory
{
public:
    Invalid();
    ~Invalid() override;
};
}

#endif
