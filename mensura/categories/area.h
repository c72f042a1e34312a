#ifndef MENSURA_AREA_H
#define MENSURA_AREA_H

// The area category (id 1): square metres with their multiples, acres and
// the imperial square measures.

#include "unitcategory.h"

class Area : public Mensura::UnitCategory
{
public:
    Area();
    ~Area() override;
};

#endif
