#include "angle.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// Radians against degrees, in this order of operations.
class RadiansConv : public Complex
{
public:
    double toDefault(double radians) const override { return radians / twoPi * 360; }
    double fromDefault(double degrees) const override { return degrees / 360 * twoPi; }

private:
    static constexpr double twoPi = 2 * 3.14159265358979323846;
};

// Factors are degrees per unit; the radian converts through its functor.
const UnitRows::Row angleRows[] = {
    {16000, 1.0, "\u00b0", "degrees", "deg;degree;degrees;\u00b0", "%1 degrees", "%1 degree", "%1 degrees"},
    {16001, 1.0, "rad", "radians", "rad;radian;radians", "%1 radians", "%1 radian", "%1 radians"},
    {16002, 0.9, "grad", "gradians", "grad;gradian;gradians;grade;gon", "%1 gradians", "%1 gradian", "%1 gradians"},
    {16003, 1.0 / 60, "'", "arc minutes", "minute of arc;MOA;arcminute;minute;'", "%1 arc minutes", "%1 arc minute",
     "%1 arc minutes"},
    {16004, 1.0 / 3600, "\"", "arc seconds", "second of arc;arcsecond;second;\"", "%1 arc seconds", "%1 arc second",
     "%1 arc seconds"},
};
}

Angle::Angle()
    : UnitCategory(14)
{
    setName(ki18n("Angle").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (angle)", "%1 %2"));

    // One stateless functor for the process, never freed while units may use it.
    static const Complex *const radians = new RadiansConv;
    for (const UnitRows::Row &row : angleRows) {
        const UnitPtr unit = UnitRows::addRow(this, "angle unit symbol", row, row.id == 16001 ? radians : nullptr);
        if (row.id == 16000)
            setDefaultUnit(unit);
    }

    setMostCommonUnits({16000, 16001, 16003, 16004});
}

Angle::~Angle() = default;
