#ifndef PERUSA_AREA_P_H
#define PERUSA_AREA_P_H

namespace Perusa
{

// Back-ends may hand us NaN or huge coordinates, and converting those to int
// is undefined. This truncates toward zero and keeps the result within a
// quarter of int's range, far beyond any page, so that QRect arithmetic on
// the pixels (widths, centres, unions) cannot overflow either. NaN gives 0.
inline int truncatedToInt(double value)
{
    constexpr double limit = 536870911.0; // 2^29 - 1
    if (!(value == value))
        return 0;
    if (value <= -limit)
        return -int(limit);
    if (value >= limit)
        return int(limit);
    return int(value);
}

}

#endif
