#ifndef ORVIKEXTENDEDATTRIBUTE_H
#define ORVIKEXTENDEDATTRIBUTE_H

// The text attribute of one item style of a syntax definition. The
// highlighting keeps one per item style of its build, by attribute number.

#include <penna/attribute.h>

#include "vsharedptr.h"

class ZazodExtendedAttribute : public Penna::Attribute
{
public:
    typedef VSharedPtr<ZazodExtendedAttribute> Ptr;
};

#endif
