#ifndef MENSURA_TEMPERATURE_H
#define MENSURA_TEMPERATURE_H

// The temperature category (id 3): kelvins, Rankine and the scales with an
// offset, which convert through functors.

#include "unitcategory.h"

class Temperature : public Mensura::UnitCategory
{
public:
    Temperature();
    ~Temperature() override;
};

#endif
