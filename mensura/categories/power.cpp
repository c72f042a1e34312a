/*
 * Builds the power category from a block of prefixed watts, whose returned unit becomes the
 * default, and one row for horsepower.
 */
#include "power.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
const char symbolContext[] = "power unit symbol";

// The metric horsepower in watts: 100 hp are 73549.9 W.
const UnitRows::Row horsepower = {
    10021,           735.499,         "hp", "horsepowers", "horsepower;horsepowers;hp", "%1 horsepowers",
    "%1 horsepower", "%1 horsepowers"};
}

Power::Power()
    : UnitCategory(9)
{
    setName(ki18n("Power").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (power)", "%1 %2"));

    setDefaultUnit(UnitRows::addPrefixedRows(this, symbolContext, 10000, "watt", "watts", "W"));
    UnitRows::addRow(this, symbolContext, horsepower);

    setMostCommonUnits({10007, 10010, 10021});
}

Power::~Power() = default;
