#ifndef MENSURA_FORCE_H
#define MENSURA_FORCE_H

// The force category (id 16): newtons with their multiples, dynes,
// kiloponds, pound-force and poundals.

#include "unitcategory.h"

class Force : public Mensura::UnitCategory
{
public:
    Force();
    ~Force() override;
};

#endif
