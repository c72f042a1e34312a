#ifndef MENSURA_MASS_H
#define MENSURA_MASS_H

// The mass category (id 5): grams with their multiples, tons, carats,
// pounds and ounces, and the masses that weigh a newton or a kilonewton.

#include "unitcategory.h"

class Mass : public Mensura::UnitCategory
{
public:
    Mass();
    ~Mass() override;
};

#endif
