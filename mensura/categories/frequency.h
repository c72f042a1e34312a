#ifndef MENSURA_FREQUENCY_H
#define MENSURA_FREQUENCY_H

// The frequency category (id 15): hertz with their multiples and
// revolutions per minute.

#include "unitcategory.h"

class Frequency : public Mensura::UnitCategory
{
public:
    Frequency();
    ~Frequency() override;
};

#endif
