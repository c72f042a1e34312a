/*
 * Builds the length category from one table whose factors are metres per unit. The constructor
 * adds the rows in table order and takes one of three paths for the texts shown with a value: two
 * rows get theirs written out in the loop, and the others leave them to the shared helper. The
 * three paths meet again in one variable, from which the default unit is picked.
 */
#include "length.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// In construction order; Ångström (2030) and thou (2029) stand where their
// size puts them.
const UnitRows::DescribedRow lengthRows[] = {
    {2000, 1e+24, "Ym", "yottameters", "yottameter;yottameters;Ym"},
    {2001, 1e+21, "Zm", "zettameters", "zettameter;zettameters;Zm"},
    {2002, 1e+18, "Em", "exameters", "exameter;exameters;Em"},
    {2003, 1000000000000000.0, "Pm", "petameters", "petameter;petameters;Pm"},
    {2004, 1000000000000.0, "Tm", "terameters", "terameter;terameters;Tm"},
    {2005, 1000000000.0, "Gm", "gigameters", "gigameter;gigameters;Gm"},
    {2006, 1000000.0, "Mm", "megameters", "megameter;megameters;Mm"},
    {2007, 1000.0, "km", "kilometers", "kilometer;kilometers;km"},
    {2008, 100.0, "hm", "hectometers", "hectometer;hectometers;hm"},
    {2009, 10.0, "dam", "decameters", "decameter;decameters;dam"},
    {2010, 1.0, "m", "meters", "meter;meters;m"},
    {2011, 0.1, "dm", "decimeters", "decimeter;decimeters;dm"},
    {2012, 0.01, "cm", "centimeters", "centimeter;centimeters;cm"},
    {2013, 0.001, "mm", "millimeters", "millimeter;millimeters;mm"},
    {2014, 1e-06, "\u00b5m", "micrometers", "micrometer;micrometers;\u00b5m;um"},
    {2015, 1e-09, "nm", "nanometers", "nanometer;nanometers;nm"},
    {2030, 1e-10, "\u00c5", "\u00c5ngstr\u00f6m",
     "\u00c5ngstr\u00f6m;\u00c5ngstrom;Angstr\u00f6m;Angstrom;\u00c5ngstr\u00f6ms;\u00c5ngstroms;Angstr\u00f6ms;"
     "Angstroms;\u00c5"},
    {2016, 1e-12, "pm", "picometers", "picometer;picometers;pm"},
    {2017, 1e-15, "fm", "femtometers", "femtometer;femtometers;fm"},
    {2018, 1e-18, "am", "attometers", "attometer;attometers;am"},
    {2019, 1e-21, "zm", "zeptometers", "zeptometer;zeptometers;zm"},
    {2020, 1e-24, "ym", "yoctometers", "yoctometer;yoctometers;ym"},
    {2021, 0.0254, "in", "inches", "inch;inches;in;\""},
    {2029, 2.54e-05, "thou", "thousandths of an inch", "thou;mil;point;thousandth of an inch;thousandths of an inch"},
    {2022, 0.3048, "ft", "feet", "foot;feet;ft"},
    {2023, 0.9144, "yd", "yards", "yard;yards;yd"},
    {2024, 1609.34, "mi", "miles", "mile;miles;mi"},
    {2025, 1852.0, "nmi", "nautical miles", "nautical mile;nautical miles;nmi"},
    {2026, 9460730000000000.0, "ly", "light-years", "light-year;light-years;ly;lightyear;lightyears"},
    {2027, 3.08568e+16, "pc", "parsecs", "parsec;parsecs;pc"},
    {2028, 149598000000.0, "au", "astronomical units", "astronomical unit;astronomical units;au"},
};
}

Length::Length()
    : UnitCategory(0)
{
    setName(ki18n("Length").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (length", "%1 %2"));

    // Conversions go through the metre: 5 ft is 5 * 0.3048 = 1.524 m, and 1.524 / 0.0254 gives 60
    // in.
    for (const UnitRows::DescribedRow &row : lengthRows) {
        UnitPtr unit;
        // The table rows hold a description and synonyms but no value texts. This unit has its
        // own, since its description has no plural ending while the text for several does. The
        // test is on the id, so the row may move within the table, but a changed id must be
        // changed here too.
        if (row.id == 2030) {
            unit = UnitRows::addUnit(this, "length unit symbol", row.id, row.factor, nullptr, row.symbol,
                                     row.description, row.synonyms, "%1 \u00c5ngstr\u00f6ms", "%1 \u00c5ngstr\u00f6m",
                                     "%1 \u00c5ngstr\u00f6ms");
        } else if (row.id == 2029) {
            // The synonyms start with the short form thou, while the value texts use the long one:
            // "1 thousandth of an inch", "3 thousandths of an inch". The factor is a thousandth of
            // the inch's 0.0254, so 1 in is 1000 thou.
            unit = UnitRows::addUnit(this, "length unit symbol", row.id, row.factor, nullptr, row.symbol,
                                     row.description, row.synonyms, "%1 thousandths of an inch",
                                     "%1 thousandth of an inch", "%1 thousandths of an inch");
        } else {
            unit = UnitRows::addDescribedRow(this, "length unit symbol", row);
        }
        // The metre is the row with factor 1.0. Another default would need every factor in the
        // table rescaled to it.
        if (row.id == 2010)
            setDefaultUnit(unit);
    }

    // Listed from large to small within each system: km, m, cm and mm, then mi, yd, ft and in.
    setMostCommonUnits({2007, 2010, 2012, 2013, 2024, 2023, 2022, 2021});
}

Length::~Length() = default;
