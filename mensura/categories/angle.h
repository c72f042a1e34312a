#ifndef MENSURA_ANGLE_H
#define MENSURA_ANGLE_H

// The angle category (id 14): degrees, radians, gradians, arc minutes and
// arc seconds.

#include "unitcategory.h"

class Angle : public Mensura::UnitCategory
{
public:
    Angle();
    ~Angle() override;
};

#endif
