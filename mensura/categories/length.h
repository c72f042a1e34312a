#ifndef MENSURA_LENGTH_H
#define MENSURA_LENGTH_H

// The length category (id 0): metres with their decimal multiples, the
// imperial and nautical lengths and the astronomical distances.

#include "unitcategory.h"

class Length : public Mensura::UnitCategory
{
public:
    Length();
    ~Length() override;
};

#endif
