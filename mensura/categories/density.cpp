/*
 * Fills the density category from one table: the constructor sets the name and the display format,
 * adds a unit per row through the shared row helper and picks the default among them. The
 * conversions are linear, since the rows hold plain factors and no functor is passed with them.
 */
#include "density.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// Factors are kilograms per cubic metre; the ids leave gaps.
const UnitRows::Row densityRows[] = {
    {13010, 1.0, "kg/m\u00b3", "kilograms per cubic meter",
     "kilogram per cubic meter;kilograms per cubic meter;kg/m\u00b3", "%1 kilograms per cubic meter",
     "%1 kilogram per cubic meter", "%1 kilograms per cubic meter"},
    {13021, 1000.0, "kg/l", "kilograms per liter", "kilogram per liter;kilograms per liter;kg/l",
     "%1 kilograms per liter", "%1 kilogram per liter", "%1 kilograms per liter"},
    {13022, 1.0, "g/l", "grams per liter", "gram per liter;grams per liter;g/l", "%1 grams per liter",
     "%1 gram per liter", "%1 grams per liter"},
    {13023, 1000.0, "g/ml", "grams per milliliter", "gram per milliliter;grams per milliliter;g/ml",
     "%1 grams per milliliter", "%1 gram per milliliter", "%1 grams per milliliter"},
    {13024, 1729.99404, "oz/in\u00b3", "ounces per cubic inch",
     "ounce per cubic inch;ounces per cubic inch;oz/in\u00b3", "%1 ounces per cubic inch", "%1 ounce per cubic inch",
     "%1 ounces per cubic inch"},
    {13025, 1.00115396, "oz/ft\u00b3", "ounces per cubic foot",
     "ounce per cubic foot;ounces per cubic foot;oz/ft\u00b3", "%1 ounces per cubic foot", "%1 ounce per cubic foot",
     "%1 ounces per cubic foot"},
    {13027, 27679.9047, "lb/in\u00b3", "pounds per cubic inch",
     "pound per cubic inch;pounds per cubic inch;lb/in\u00b3", "%1 pounds per cubic inch", "%1 pound per cubic inch",
     "%1 pounds per cubic inch"},
    {13028, 16.0184634, "lb/ft\u00b3", "pounds per cubic foot",
     "pound per cubic foot;pounds per cubic foot;lb/ft\u00b3", "%1 pounds per cubic foot", "%1 pound per cubic foot",
     "%1 pounds per cubic foot"},
    {13029, 0.593276421, "lb/yd\u00b3", "pounds per cubic yard",
     "pound per cubic yard;pounds per cubic yard;lb/yd\u00b3", "%1 pounds per cubic yard", "%1 pound per cubic yard",
     "%1 pounds per cubic yard"},
};
}

Density::Density()
    : UnitCategory(12)
{
    setName(ki18n("Density").toString());
    // The first argument is only context for translators. The text itself is "%1 %2", so the value
    // 5 and the symbol kg/l show as "5 kg/l".
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (density)", "%1 %2"));

    for (const UnitRows::Row &row : densityRows) {
        // Factors go through the default unit: 2 g/ml is 2 * 1000 = 2000 kg/m³, and 2000 /
        // 16.0184634 gives about 124.86 lb/ft³.
        const UnitPtr unit = UnitRows::addRow(this, "density unit symbol", row);
        // The default has to be a unit of factor 1.0, as the other factors are measured against
        // it. Grams per liter (13022) has that factor too, so the id decides, and reordering the
        // table changes nothing.
        if (row.id == 13010)
            setDefaultUnit(unit);
    }

    setMostCommonUnits({13010, 13021, 13024});
}

Density::~Density() = default;
