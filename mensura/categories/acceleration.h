#ifndef MENSURA_ACCELERATION_H
#define MENSURA_ACCELERATION_H

// The acceleration category (id 13): metres and feet per second squared and
// standard gravity.

#include "unitcategory.h"

class Acceleration : public Mensura::UnitCategory
{
public:
    Acceleration();
    ~Acceleration() override;
};

#endif
