/*
 * Builds the fuel-efficiency category, whose default unit counts fuel per distance while the other
 * units count distance per fuel. A larger value in one is a smaller value in the other, so these
 * convert by division in small functors and not by a factor. The constructor pairs the rows with
 * the functors by position.
 */
#include "fuel_efficiency.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// Distances per volume against litres per 100 km: each formula is its own
// inverse. Neither guards its argument: 0 gives infinity, infinity 0.
class mpg : public Complex
{
public:
    // 30 mpg gives 235.2 / 30 = 7.84 l/100 km, and 235.2 / 7.84 gives 30 again.
    double toDefault(double x) const override { return 235.2 / x; }
    double fromDefault(double x) const override { return 235.2 / x; }
};

// Differs from the US gallon only in the constant. Going from one to the other passes through the
// default unit: 30 mpg is 7.84 l/100 km, and 282.5 / 7.84 is about 36.03 imperial.
class mpgi : public Complex
{
public:
    double toDefault(double x) const override { return 282.5 / x; }
    double fromDefault(double x) const override { return 282.5 / x; }
};

class kmpl : public Complex
{
public:
    // 20 km per litre needs 100 / 20 = 5 litres for 100 km.
    double toDefault(double x) const override { return 100 / x; }
    double fromDefault(double x) const override { return 100 / x; }
};

const char symbolContext[] = "fuelefficiency unit symbol";

const UnitRows::Row fuelRows[] = {
    {12000, 1.0, "l/100 km", "liters per 100 kilometers",
     "liters per 100 kilometers;liters per 100 kilometers;l/100 km;L/100 km", "%1 liters per 100 kilometers",
     "%1 liters per 100 kilometers", "%1 liters per 100 kilometers"},
    {12001, 1.0, "mpg", "miles per US gallon", "mile per US gallon;miles per US gallon;mpg", "%1 miles per US gallon",
     "%1 mile per US gallon", "%1 miles per US gallon"},
    {12002, 1.0, "mpg (imperial)", "miles per imperial gallon",
     "mile per imperial gallon;miles per imperial gallon;mpg (imperial)", "%1 miles per imperial gallon",
     "%1 mile per imperial gallon", "%1 miles per imperial gallon"},
    {12003, 1.0, "kmpl", "kilometers per liter", "kilometer per liter;kilometers per liter;kmpl;km/l",
     "%1 kilometers per liter", "%1 kilometer per liter", "%1 kilometers per liter"},
};
}

FuelEfficiency::FuelEfficiency()
    : UnitCategory(11)
{
    setName(ki18n("Fuel Efficiency").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (fuel efficiency)", "%1 %2"));

    // Stateless functors, one each for the process, never freed while units may use them.
    static const Complex *const functors[] = {nullptr, new mpg, new mpgi, new kmpl};
    // Row i goes with functor i, so both arrays must keep the same order, and a new row needs a
    // functor entry and a higher bound here. Entry 0 is null because the default unit needs no
    // formula.
    for (int i = 0; i < 4; ++i) {
        const UnitPtr unit = UnitRows::addRow(this, symbolContext, fuelRows[i], functors[i]);
        if (i == 0)
            setDefaultUnit(unit);
    }

    setMostCommonUnits({12000, 12001, 12002});
}

FuelEfficiency::~FuelEfficiency() = default;
