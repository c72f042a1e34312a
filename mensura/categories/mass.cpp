/*
 * Fills the mass category from one table. The constructor hands each row to addRuleRow together
 * with the category being built, gets the new unit back and keeps the kilogram's as default. A
 * value reaches grams through its own multiplier and leaves them through the target's: 2 lb are
 * 907.184 g and, divided by 28.3495, about 32 oz.
 */
#include "mass.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// In construction order; multipliers are grams per unit, so conversions run
// through grams although kilograms are the default unit.
const UnitRows::RuleRow massRows[] = {
    {4000, 1e+24, "Yg", "yottagram", "yottagrams", nullptr},
    {4001, 1e+21, "Zg", "zettagram", "zettagrams", nullptr},
    {4002, 1e+18, "Eg", "exagram", "exagrams", nullptr},
    {4003, 1000000000000000.0, "Pg", "petagram", "petagrams", nullptr},
    {4004, 1000000000000.0, "Tg", "teragram", "teragrams", nullptr},
    {4005, 1000000000.0, "Gg", "gigagram", "gigagrams", nullptr},
    {4006, 1000000.0, "Mg", "megagram", "megagrams", nullptr},
    {4007, 1000.0, "kg", "kilogram", "kilograms", nullptr},
    {4008, 100.0, "hg", "hectogram", "hectograms", nullptr},
    {4009, 10.0, "dag", "decagram", "decagrams", nullptr},
    {4010, 1.0, "g", "gram", "grams", nullptr},
    {4011, 0.1, "dg", "decigram", "decigrams", nullptr},
    {4012, 0.01, "cg", "centigram", "centigrams", nullptr},
    {4013, 0.001, "mg", "milligram", "milligrams", nullptr},
    {4014, 1e-06, "\u00b5g", "microgram", "micrograms", "ug"},
    {4015, 1e-09, "ng", "nanogram", "nanograms", nullptr},
    {4016, 1e-12, "pg", "picogram", "picograms", nullptr},
    {4017, 1e-15, "fg", "femtogram", "femtograms", nullptr},
    {4018, 1e-18, "ag", "attogram", "attograms", nullptr},
    {4019, 1e-21, "zg", "zeptogram", "zeptograms", nullptr},
    {4020, 1e-24, "yg", "yoctogram", "yoctograms", nullptr},
    {4021, 1000000.0, "t", "ton", "tons", "tonne"},
    {4022, 0.2, "CD", "carat", "carats", nullptr},
    {4023, 453.592, "lb", "pound", "pounds", nullptr},
    {4024, 28.3495, "oz", "ounce", "ounces", nullptr},
    {4025, 31.1035, "t oz", "troy ounce", "troy ounces", nullptr},
    {4026, 101.937, "N", "newton", "newtons", nullptr},
    {4027, 101937.0, "kN", "kilonewton", "kilonewtons", nullptr},
};
}

Mass::Mass()
    : UnitCategory(5)
{
    // toString() fixes the translated name here, while the symbol format below is handed on as an
    // unresolved message.
    setName(ki18n("Mass").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (mass)", "%1 %2"));

    // The newton rows hold the mass that weighs that force at 9.81 m/s²: 1000 / 9.81 = 101.937 g.
    for (const UnitRows::RuleRow &row : massRows) {
        const UnitPtr unit = UnitRows::addRuleRow(this, "mass unit symbol", row);
        // Picked by id, so the rows can be reordered without changing the default.
        if (row.id == 4007)
            setDefaultUnit(unit);
    }

    // By id: kilogram, gram, microgram, ton, pound and ounce.
    setMostCommonUnits({4007, 4010, 4014, 4021, 4023, 4024});
}

Mass::~Mass() = default;
