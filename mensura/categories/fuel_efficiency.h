#ifndef MENSURA_FUEL_EFFICIENCY_H
#define MENSURA_FUEL_EFFICIENCY_H

// The fuel-efficiency category (id 11): litres per 100 km, and the distances
// per volume, which convert through functors.

#include "unitcategory.h"

class FuelEfficiency : public Mensura::UnitCategory
{
public:
    FuelEfficiency();
    ~FuelEfficiency() override;
};

#endif
