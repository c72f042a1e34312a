/*
 * Builds the force category in two steps: a shared helper adds the newton with its prefixed forms
 * and returns the unit that becomes the default, then a small table adds the rest.
 */
#include "force.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
const char symbolContext[] = "force unit symbol";

// After the prefixed newtons; factors are newtons per unit.
const UnitRows::Row forceRows[] = {
    {15021, 1e-5, "dyn", "dynes", "dyne;dynes;dyn", "%1 dynes", "%1 dyne", "%1 dynes"},
    {15022, 9.80665, "kp", "kiloponds", "kilogram-force;kilopond;kiloponds;kp", "%1 kiloponds", "%1 kilopond",
     "%1 kiloponds"},
    {15023, 4.448222, "lbf", "pound-force", "pound-force;lbf", "%1 pound-force", "%1 pound-force", "%1 pound-force"},
    {15024, 0.138255, "pdl", "poundals", "poundal;poundals;pdl", "%1 poundals", "%1 poundal", "%1 poundals"},
};
}

Force::Force()
    : UnitCategory(16)
{
    setName(ki18n("Force").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (force", "%1 %2"));

    // The ids count from 15000, and the table above continues at 15021, so the two ranges must not
    // overlap.
    setDefaultUnit(UnitRows::addPrefixedRows(this, symbolContext, 15000, "newton", "newtons", "N"));
    // For example, 1 kp is 9.80665 N, and 9.80665 / 4.448222 gives about 2.2046 lbf.
    for (const UnitRows::Row &row : forceRows)
        UnitRows::addRow(this, symbolContext, row);

    setMostCommonUnits({15007, 15010});
}

Force::~Force() = default;
