#ifndef MENSURA_DENSITY_H
#define MENSURA_DENSITY_H

// The density category (id 12): masses per volume.

#include "unitcategory.h"

class Density : public Mensura::UnitCategory
{
public:
    Density();
    ~Density() override;
};

#endif
