#ifndef MENSURA_POWER_H
#define MENSURA_POWER_H

// The power category (id 9): watts with their multiples and horsepower.

#include "unitcategory.h"

class Power : public Mensura::UnitCategory
{
public:
    Power();
    ~Power() override;
};

#endif
