#ifndef PERUSA_AREA_P_H
#define PERUSA_AREA_P_H

#include <limits>

namespace Perusa {

// Back-ends may hand us NaN or huge coordinates, and converting those to int
// is undefined; this truncates toward zero within int range (NaN gives 0).
inline int truncatedToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

}

#endif
