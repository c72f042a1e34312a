#ifndef MENSURA_PRESSURE_H
#define MENSURA_PRESSURE_H

// The pressure category (id 6): pascals with their multiples, bars, torr,
// atmospheres, psi and the mercury columns.

#include "unitcategory.h"

class Pressure : public Mensura::UnitCategory
{
public:
    Pressure();
    ~Pressure() override;
};

#endif
