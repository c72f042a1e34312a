#ifndef MENSURA_VELOCITY_H
#define MENSURA_VELOCITY_H

// The speed category (id 4): metres per second, everyday and nautical
// speeds, Mach, the speed of light and the Beaufort scale.

#include "unitcategory.h"

class Velocity : public Mensura::UnitCategory
{
public:
    Velocity();
    ~Velocity() override;
};

#endif
