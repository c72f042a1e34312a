/*
 * Builds the pressure category out of two kinds of rows. The short ones go through addRuleRow in a
 * loop; those with all their texts written out go through addRow, one from inside that loop and
 * the others after it, so that units are added in ascending id. The multipliers lead to pascals,
 * and the pascal is also the default unit: 2 atm are 202650 Pa, which makes 2.0265 bar.
 */
#include "pressure.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
const char symbolContext[] = "pressure unit symbol";

// The rows of the plain rule, in construction order; multipliers are pascals
// per unit. The torr follows the decibar, the last three rows close the table.
const UnitRows::RuleRow pressureRows[] = {
    {5000, 1e+24, "YPa", "yottapascal", "yottapascals", nullptr},
    {5001, 1e+21, "ZPa", "zettapascal", "zettapascals", nullptr},
    {5002, 1e+18, "EPa", "exapascal", "exapascals", nullptr},
    {5003, 1000000000000000.0, "PPa", "petapascal", "petapascals", nullptr},
    {5004, 1000000000000.0, "TPa", "terapascal", "terapascals", nullptr},
    {5005, 1000000000.0, "GPa", "gigapascal", "gigapascals", nullptr},
    {5006, 1000000.0, "MPa", "megapascal", "megapascals", nullptr},
    {5007, 1000.0, "kPa", "kilopascal", "kilopascals", nullptr},
    {5008, 100.0, "hPa", "hectopascal", "hectopascals", nullptr},
    {5009, 10.0, "daPa", "decapascal", "decapascals", nullptr},
    {5010, 1.0, "Pa", "pascal", "pascals", nullptr},
    {5011, 0.1, "dPa", "decipascal", "decipascals", nullptr},
    {5012, 0.01, "cPa", "centipascal", "centipascals", nullptr},
    {5013, 0.001, "mPa", "millipascal", "millipascals", nullptr},
    {5014, 1e-06, "\u00b5Pa", "micropascal", "micropascals", "uPa"},
    {5015, 1e-09, "nPa", "nanopascal", "nanopascals", nullptr},
    {5016, 1e-12, "pPa", "picopascal", "picopascals", nullptr},
    {5017, 1e-15, "fPa", "femtopascal", "femtopascals", nullptr},
    {5018, 1e-18, "aPa", "attopascal", "attopascals", nullptr},
    {5019, 1e-21, "zPa", "zeptopascal", "zeptopascals", nullptr},
    {5020, 1e-24, "yPa", "yoctopascal", "yoctopascals", nullptr},
    {5021, 100000.0, "bar", "bar", "bars", nullptr},
    {5022, 100.0, "mbar", "millibar", "millibars", "mb"},
    {5023, 10000.0, "dbar", "decibar", "decibars", nullptr},
    {5025, 98066.5, "at", "technical atmosphere", "technical atmospheres", nullptr},
    {5026, 101325.0, "atm", "atmosphere", "atmospheres", nullptr},
};

// A full row states every text itself: here the formats say "torr" in lower case and do not change
// with the number. One atmosphere is 101325 / 133.322, about 760 Torr.
const UnitRows::Row torr = {5024, 133.322, "Torr", "Torr", "Torr", "%1 torr", "%1 torr", "%1 torr"};

// The millimetre of mercury has the multiplier of the torr, so the two convert one to one. One bar
// is 100000 / 6894.76, about 14.504 psi.
const UnitRows::Row closingRows[] = {
    {5027, 6894.76, "psi", "pound-force per square inch",
     "pound-force per square inch;pound-force per square inches;psi", "%1 pound-force per square inches",
     "%1 pound-force per square inch", "%1 pound-force per square inch"},
    {5028, 3386.39, "inHg", "inches of mercury", "inch of mercury;inches of mercury;inHg;in\"", "%1 inches of mercury",
     "%1 inches of mercury", "%1 inches of mercury"},
    {5029, 133.322, "mmHg", "millimeters of mercury", "millimeter of mercury;millimeters of mercury;mmHg",
     "%1 millimeters of mercury", "%1 millimeters of mercury", "%1 millimeters of mercury"},
};
}

Pressure::Pressure()
    : UnitCategory(6)
{
    setName(ki18n("Pressure").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (pressure)", "%1 %2"));

    for (const UnitRows::RuleRow &row : pressureRows) {
        const UnitPtr unit = UnitRows::addRuleRow(this, symbolContext, row);
        if (row.id == 5010)
            setDefaultUnit(unit);
        // The torr has another row type and cannot stand in the table, so it is added right after
        // 5023, before the loop reaches 5025. Without a row 5023 it would not be added at all.
        if (row.id == 5023)
            UnitRows::addRow(this, symbolContext, torr);
    }
    for (const UnitRows::Row &row : closingRows)
        UnitRows::addRow(this, symbolContext, row);

    // By id: hectopascal, pascal, bar, atmosphere and inch of mercury.
    setMostCommonUnits({5008, 5010, 5021, 5026, 5028});
}

Pressure::~Pressure() = default;
