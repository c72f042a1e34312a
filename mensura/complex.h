#ifndef MENSURA_COMPLEX_H
#define MENSURA_COMPLEX_H

// The conversion of a unit whose relation to its category's reference scale
// is no plain factor (temperature scales, Beaufort numbers, ...). The
// category that builds such a unit creates the functor; the unit only uses it.

namespace Mensura
{
class Complex
{
public:
    virtual ~Complex();
    // An amount in the unit to the amount on the reference scale.
    virtual double toDefault(double value) const = 0;
    // An amount on the reference scale to the amount in the unit.
    virtual double fromDefault(double value) const = 0;
};
}

#endif
