/*
 * Builds the acceleration category from a constant table: the constructor turns each row into a
 * unit, in table order, and picks the default and the most common units by id. A changed id must
 * therefore be changed in the constructor too.
 */
#include "acceleration.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// Factors are metres per second squared.
const UnitRows::Row accelerationRows[] = {
    {14000, 1.0, "m/s\u00b2", "meters per second squared",
     "meter per second squared;meters per second squared;m/s\u00b2;m/s2;m/s^2", "%1 meters per second squared",
     "%1 meter per second squared", "%1 meters per second squared"},
    {14001, 0.3048, "ft/s\u00b2", "feet per second squared",
     "foot per second squared;feet per second squared;ft/s\u00b2;ft/s2;ft/s^2", "%1 feet per second squared",
     "%1 foot per second squared", "%1 feet per second squared"},
    {14002, 9.80665, "g", "standard gravity", "standard gravity;g", "%1 times standard gravity", "%1 standard gravity",
     "%1 times standard gravity"},
};
}

Acceleration::Acceleration()
    : UnitCategory(13)
{
    setName(ki18n("Acceleration").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (acceleration)", "%1 %2"));

    for (const UnitRows::Row &row : accelerationRows) {
        const UnitPtr unit = UnitRows::addRow(this, "acceleration unit symbol", row);
        // The default is the row with factor 1.0, the unit the other factors are expressed in: 2 g
        // is 2 * 9.80665 = 19.6133 m/s².
        if (row.id == 14000)
            setDefaultUnit(unit);
    }

    setMostCommonUnits({14000, 14001});
}

Acceleration::~Acceleration() = default;
