#ifndef MENSURA_TIME_H
#define MENSURA_TIME_H

// The time category (id 10): seconds with their multiples, minutes to
// years.

#include "unitcategory.h"

class Time : public Mensura::UnitCategory
{
public:
    Time();
    ~Time() override;
};

#endif
