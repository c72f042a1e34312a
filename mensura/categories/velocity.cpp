/*
 * Builds the speed category from one table, with metres per second as default and as the reference
 * of the multipliers. Beaufort numbers follow a power law instead of a factor, so their row alone
 * is given a functor. For example, 100 km/h are 27.7778 m/s and, divided by 0.44704, about 62.14
 * mph.
 */
#include "velocity.h"

#include "unitrow_p.h"

#include <cmath>

using namespace Mensura;

namespace
{
// Beaufort numbers to metres per second and back, not rounded to whole numbers.
class BeaufortConv : public Complex
{
public:
    // Beaufort 4 gives 4^1.5 * 0.836 = 8 * 0.836 = 6.688 m/s. A negative number has no real power
    // of 1.5 and gives NaN.
    double toDefault(double b) const override { return std::pow(b, 1.5) * 0.836; }
    // The exponent 2/3 undoes 1.5: 6.688 / 0.836 = 8, and 8^(2/3) = 4.
    double fromDefault(double v) const override { return std::pow(v / 0.836, 0.6666666666666666); }
};

const UnitRows::Row velocityRows[] = {
    {9000, 1.0, "m/s", "meters per second", "meter per second;meters per second;m/s;ms", "%1 meters per second",
     "%1 meter per second", "%1 meters per second"},
    {9001, 0.277778, "km/h", "kilometers per hour", "kilometer per hour;kilometers per hour;km/h;kmh",
     "%1 kilometers per hour", "%1 kilometer per hour", "%1 kilometers per hour"},
    {9002, 0.44704, "mph", "miles per hour", "mile per hour;miles per hour;mph", "%1 miles per hour",
     "%1 mile per hour", "%1 miles per hour"},
    {9003, 0.3048, "ft/s", "feet per second", "foot per second;feet per second;ft/s;ft/sec;fps", "%1 feet per second",
     "%1 foot per second", "%1 feet per second"},
    {9004, 0.0254, "in/s", "inches per second", "inch per second;inches per second;in/s;in/sec;ips",
     "%1 inches per second", "%1 inch per second", "%1 inches per second"},
    {9005, 0.514444, "kt", "knots", "knot;knots;kt;nautical miles per hour", "%1 knots", "%1 knot", "%1 knots"},
    {9006, 343.0, "Ma", "Mach", "mach;machs;Ma;speed of sound", "Mach %1", "Mach %1", "Mach %1"},
    {9007, 299792458.0, "c", "speed of light", "speed of light;c", "%1 speed of light", "%1 speed of light",
     "%1 speed of light"},
    {9008, 1.0, "bft", "Beaufort", "Beaufort;Bft", "%1 on the Beaufort scale", "%1 on the Beaufort scale",
     "%1 on the Beaufort scale"},
};
}

Velocity::Velocity()
    : UnitCategory(4)
{
    // The name is "Speed", unlike the class, and Converter::category(const QString &) compares
    // with the category's name.
    setName(ki18n("Speed").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (velocity)", "%1 %2"));

    // One stateless functor for the process, never freed while units may use it.
    static const Complex *const beaufort = new BeaufortConv;
    for (const UnitRows::Row &row : velocityRows) {
        // Rows other than 9008 pass null and rely on their multiplier.
        const UnitPtr unit = UnitRows::addRow(this, "velocity unit symbol", row, row.id == 9008 ? beaufort : nullptr);
        if (row.id == 9000)
            setDefaultUnit(unit);
    }

    setMostCommonUnits({9000, 9001, 9002, 9005, 9006});
}

Velocity::~Velocity() = default;
