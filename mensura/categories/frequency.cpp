/*
 * Builds the frequency category from the hertz and its prefixed forms, which a shared helper adds,
 * and one further row for revolutions per minute.
 */
#include "frequency.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
const char symbolContext[] = "frequency unit symbol";

// The factor is hertz per unit, so 3000 RPM is 3000 / 60 = 50 Hz. It is written 1.0 / 60 because 1
// / 60 in integers would be 0.
const UnitRows::Row revolutionsPerMinute = {17021,
                                            1.0 / 60,
                                            "RPM",
                                            "revolutions per minute",
                                            "revolutions per minute;revolution per minute;RPM",
                                            "%1 revolutions per minute",
                                            "%1 revolution per minute",
                                            "%1 revolutions per minute"};
}

Frequency::Frequency()
    : UnitCategory(15)
{
    setName(ki18n("Frequency").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (frequency", "%1 %2"));

    // The prefixed units take ids from 17000 on and have to stay below 17021, the id of the row
    // added next.
    setDefaultUnit(UnitRows::addPrefixedRows(this, symbolContext, 17000, "hertz", "hertzs", "Hz"));
    UnitRows::addRow(this, symbolContext, revolutionsPerMinute);

    setMostCommonUnits({17007, 17006, 17005, 17010, 17021});
}

Frequency::~Frequency() = default;
