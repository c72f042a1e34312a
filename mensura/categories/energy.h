#ifndef MENSURA_ENERGY_H
#define MENSURA_ENERGY_H

// The energy category (id 7): joules with their multiples, food energy,
// electronvolts, energies per mole, rydbergs, kilocalories and the photon
// wavelength.

#include "unitcategory.h"

class Energy : public Mensura::UnitCategory
{
public:
    Energy();
    ~Energy() override;
};

#endif
