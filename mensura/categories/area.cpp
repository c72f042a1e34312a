/*
 * Builds the area category from one constant table, which the constructor walks once, registering
 * a unit per row. Unlike the acceleration rows, these carry no amount strings, so they go through
 * addDescribedRow. The default unit and the most common ones are chosen by id, which ties the
 * constructor to the ids in the table. A metric factor is the square of the length prefix: a
 * kilometre is 1000 m, so km² has 1000 * 1000 = 1000000.
 */
#include "area.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// In construction order; factors are square metres per unit.
const UnitRows::DescribedRow areaRows[] = {
    {1000, 1e+48, "Ym\u00b2", "square yottameters", "square yottameter;square yottameters;Ym\u00b2;Ym/-2;Ym^2;Ym2"},
    {1001, 1e+42, "Zm\u00b2", "square zettameters", "square zettameter;square zettameters;Zm\u00b2;Zm/-2;Zm^2;Zm2"},
    {1002, 1e+36, "Em\u00b2", "square exameters", "square exameter;square exameters;Em\u00b2;Em/-2;Em^2;Em2"},
    {1003, 1e+30, "Pm\u00b2", "square petameters", "square petameter;square petameters;Pm\u00b2;Pm/-2;Pm^2;Pm2"},
    {1004, 1e+24, "Tm\u00b2", "square terameters", "square terameter;square terameters;Tm\u00b2;Tm/-2;Tm^2;Tm2"},
    {1005, 1e+18, "Gm\u00b2", "square gigameters", "square gigameter;square gigameters;Gm\u00b2;Gm/-2;Gm^2;Gm2"},
    {1006, 1000000000000.0, "Mm\u00b2", "square megameters",
     "square megameter;square megameters;Mm\u00b2;Mm/-2;Mm^2;Mm2"},
    {1007, 1000000.0, "km\u00b2", "square kilometers", "square kilometer;square kilometers;km\u00b2;km/-2;km^2;km2"},
    {1008, 10000.0, "hm\u00b2", "square hectometers",
     "square hectometer;square hectometers;hm\u00b2;hm/-2;hm^2;hm2;hectare;hectares"},
    {1009, 100.0, "dam\u00b2", "square decameters", "square decameter;square decameters;dam\u00b2;dam/-2;dam^2;dam2"},
    {1010, 1.0, "m\u00b2", "square meters", "square meter;square meters;m\u00b2;m/-2;m^2;m2"},
    {1011, 0.01, "dm\u00b2", "square decimeters", "square decimeter;square decimeters;dm\u00b2;dm/-2;dm^2;dm2"},
    {1012, 0.0001, "cm\u00b2", "square centimeters", "square centimeter;square centimeters;cm\u00b2;cm/-2;cm^2;cm2"},
    {1013, 1e-06, "mm\u00b2", "square millimeters", "square millimeter;square millimeters;mm\u00b2;mm/-2;mm^2;mm2"},
    {1014, 1e-12, "\u00b5m\u00b2", "square micrometers",
     "square micrometer;square micrometers;\u00b5m\u00b2;um\u00b2;\u00b5m/-2;\u00b5m^2;\u00b5m2"},
    {1015, 1e-18, "nm\u00b2", "square nanometers", "square nanometer;square nanometers;nm\u00b2;nm/-2;nm^2;nm2"},
    {1016, 1e-24, "pm\u00b2", "square picometers", "square picometer;square picometers;pm\u00b2;pm/-2;pm^2;pm2"},
    {1017, 1e-30, "fm\u00b2", "square femtometers", "square femtometer;square femtometers;fm\u00b2;fm/-2;fm^2;fm2"},
    {1018, 1e-36, "am\u00b2", "square attometers", "square attometer;square attometers;am\u00b2;am/-2;am^2;am2"},
    {1019, 1e-42, "zm\u00b2", "square zeptometers", "square zeptometer;square zeptometers;zm\u00b2;zm/-2;zm^2;zm2"},
    {1020, 1e-48, "ym\u00b2", "square yoctometers", "square yoctometer;square yoctometers;ym\u00b2;ym/-2;ym^2;ym2"},
    {1021, 4046.86, "acre", "acres", "acre;acres"},
    {1022, 0.092903, "ft\u00b2", "square feet",
     "square foot;square feet;ft\u00b2;square ft;sq foot;sq ft;sq feet;feet\u00b2"},
    {1023, 0.00064516, "in\u00b2", "square inches",
     "square inch;square inches;in\u00b2;square inch;square in;sq inches;sq inch;sq in;inch\u00b2"},
    {1024, 2589990.0, "mi\u00b2", "square miles",
     "square mile;square miles;mi\u00b2;square mi;sq miles;sq mile;sq mi;mile\u00b2"},
};
}

Area::Area()
    : UnitCategory(1)
{
    // The context is part of the key under which a translation is looked up, so rewording it loses
    // the translated name.
    setName(ki18nc("Unit Category: two dimensional size of a surface", "Area").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (area)", "%1 %2"));

    // Ids run from 1000 to 1024 without a gap, and units are added in that order.
    for (const UnitRows::DescribedRow &row : areaRows) {
        const UnitPtr unit = UnitRows::addDescribedRow(this, "area unit symbol", row);
        // The square metre has factor 1.0 and is what the factors of the other rows count. Going
        // from 2 hm² to acres multiplies by 10000 and divides by 4046.86: 20000 m², or about 4.942
        // acres.
        if (row.id == 1010)
            setDefaultUnit(unit);
    }

    // Listed out of id order: km², m², hm² (whose synonyms include the hectare), acre, ft² and
    // mi². Each id has to exist in the table above.
    setMostCommonUnits({1007, 1010, 1008, 1021, 1022, 1024});
}

Area::~Area() = default;
