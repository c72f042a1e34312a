#ifndef MENSURA_VOLUME_H
#define MENSURA_VOLUME_H

// The volume category (id 2): cubic metres, litres with their multiples and
// the customary measures.

#include "unitcategory.h"

class Volume : public Mensura::UnitCategory
{
public:
    Volume();
    ~Volume() override;
};

#endif
