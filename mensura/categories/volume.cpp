/*
 * Builds the volume category from one table with three groups: cubed metres, litres and customary
 * measures. The constructor adds the rows in table order, takes the kilolitre as default unit and
 * then names the common units. A prefix on a cubed metre is cubed too, so those factors move in
 * larger steps than the litres: dm³ is 0.1 * 0.1 * 0.1 = 0.001, while dl is 0.1 * 0.001 = 0.0001.
 * Conversions meet at the kilolitre: 2 gallons are 0.00757082 kl and, divided by 0.001, 7.57082 l.
 */
#include "volume.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// In construction order; factors are kilolitres (equally cubic metres) per unit.
const UnitRows::DescribedRow volumeRows[] = {
    {3000, 1e+72, "Ym\u00b3", "cubic yottameters", "cubic yottameter;cubic yottameters;Ym\u00b3;Ym/-3;Ym^3;Ym3"},
    {3001, 1e+63, "Zm\u00b3", "cubic zettameters", "cubic zettameter;cubic zettameters;Zm\u00b3;Zm/-3;Zm^3;Zm3"},
    {3002, 1e+54, "Em\u00b3", "cubic exameters", "cubic exameter;cubic exameters;Em\u00b3;Em/-3;Em^3;Em3"},
    {3003, 1e+45, "Pm\u00b3", "cubic petameters", "cubic petameter;cubic petameters;Pm\u00b3;Pm/-3;Pm^3;Pm3"},
    {3004, 1e+36, "Tm\u00b3", "cubic terameters", "cubic terameter;cubic terameters;Tm\u00b3;Tm/-3;Tm^3;Tm3"},
    {3005, 1e+27, "Gm\u00b3", "cubic gigameters", "cubic gigameter;cubic gigameters;Gm\u00b3;Gm/-3;Gm^3;Gm3"},
    {3006, 1e+18, "Mm\u00b3", "cubic megameters", "cubic megameter;cubic megameters;Mm\u00b3;Mm/-3;Mm^3;Mm3"},
    {3007, 1000000000.0, "km\u00b3", "cubic kilometers", "cubic kilometer;cubic kilometers;km\u00b3;km/-3;km^3;km3"},
    {3008, 1000000.0, "hm\u00b3", "cubic hectometers", "cubic hectometer;cubic hectometers;hm\u00b3;hm/-3;hm^3;hm3"},
    {3009, 1000.0, "dam\u00b3", "cubic decameters", "cubic decameter;cubic decameters;dam\u00b3;dam/-3;dam^3;dam3"},
    {3010, 1.0, "m\u00b3", "cubic meters", "cubic meter;cubic meters;m\u00b3;m/-3;m^3;m3"},
    {3011, 0.001, "dm\u00b3", "cubic decimeters", "cubic decimeter;cubic decimeters;dm\u00b3;dm/-3;dm^3;dm3"},
    {3012, 1e-06, "cm\u00b3", "cubic centimeters", "cubic centimeter;cubic centimeters;cm\u00b3;cm/-3;cm^3;cm3"},
    {3013, 1e-09, "mm\u00b3", "cubic millimeters", "cubic millimeter;cubic millimeters;mm\u00b3;mm/-3;mm^3;mm3"},
    {3014, 1e-18, "\u00b5m\u00b3", "cubic micrometers",
     "cubic micrometer;cubic micrometers;\u00b5m\u00b3;um\u00b3;\u00b5m/-3;\u00b5m^3;\u00b5m3"},
    {3015, 1e-27, "nm\u00b3", "cubic nanometers", "cubic nanometer;cubic nanometers;nm\u00b3;nm/-3;nm^3;nm3"},
    {3016, 1e-36, "pm\u00b3", "cubic picometers", "cubic picometer;cubic picometers;pm\u00b3;pm/-3;pm^3;pm3"},
    {3017, 1e-45, "fm\u00b3", "cubic femtometers", "cubic femtometer;cubic femtometers;fm\u00b3;fm/-3;fm^3;fm3"},
    {3018, 1e-54, "am\u00b3", "cubic attometers", "cubic attometer;cubic attometers;am\u00b3;am/-3;am^3;am3"},
    {3019, 1e-63, "zm\u00b3", "cubic zeptometers", "cubic zeptometer;cubic zeptometers;zm\u00b3;zm/-3;zm^3;zm3"},
    {3020, 1e-72, "ym\u00b3", "cubic yoctometers", "cubic yoctometer;cubic yoctometers;ym\u00b3;ym/-3;ym^3;ym3"},
    {3021, 1e+21, "Yl", "yottaliters", "yottaliter;yottaliters;Yl"},
    {3022, 1e+18, "Zl", "zettaliters", "zettaliter;zettaliters;Zl"},
    {3023, 1000000000000000.0, "El", "exaliters", "exaliter;exaliters;El"},
    {3024, 1000000000000.0, "Pl", "petaliters", "petaliter;petaliters;Pl"},
    {3025, 1000000000.0, "Tl", "teraliters", "teraliter;teraliters;Tl"},
    {3026, 1000000.0, "Gl", "gigaliters", "gigaliter;gigaliters;Gl"},
    {3027, 1000.0, "Ml", "megaliters", "megaliter;megaliters;Ml"},
    {3028, 1.0, "kl", "kiloliters", "kiloliter;kiloliters;kl"},
    {3029, 0.1, "hl", "hectoliters", "hectoliter;hectoliters;hl"},
    {3030, 0.01, "dal", "decaliters", "decaliter;decaliters;dal"},
    {3031, 0.001, "l", "liters", "liter;liters;l"},
    {3032, 0.0001, "dl", "deciliters", "deciliter;deciliters;dl"},
    {3033, 1e-05, "cl", "centiliters", "centiliter;centiliters;cl"},
    {3034, 1e-06, "ml", "milliliters", "milliliter;milliliters;ml"},
    {3035, 1e-09, "\u00b5l", "microliters", "microliter;microliters;\u00b5l;ul"},
    {3036, 1e-12, "nl", "nanoliters", "nanoliter;nanoliters;nl"},
    {3037, 1e-15, "pl", "picoliters", "picoliter;picoliters;pl"},
    {3038, 1e-18, "fl", "femtoliters", "femtoliter;femtoliters;fl"},
    {3039, 1e-21, "al", "attoliters", "attoliter;attoliters;al"},
    {3040, 1e-24, "zl", "zeptoliters", "zeptoliter;zeptoliters;zl"},
    {3041, 1e-27, "yl", "yoctoliters", "yoctoliter;yoctoliters;yl"},
    {3042, 0.0283168, "ft\u00b3", "cubic feet",
     "cubic foot;cubic feet;ft\u00b3;cubic ft;cu foot;cu ft;cu feet;feet\u00b3"},
    {3043, 1.63871e-05, "in\u00b3", "cubic inches",
     "cubic inch;cubic inches;in\u00b3;cubic inch;cubic in;cu inches;cu inch;cu in;inch\u00b3"},
    {3044, 4168180000.0, "mi\u00b3", "cubic miles",
     "cubic mile;cubic miles;mi\u00b3;cubic mile;cubic mi;cu miles;cu mile;cu mi;mile\u00b3"},
    {3045, 2.95735e-05, "fl.oz.", "fluid ounces",
     "fluid ounce;fluid ounces;fl.oz.;oz.fl.;oz. fl.;fl. oz.;fl oz;fluid ounce"},
    {3046, 0.000236588, "cp", "cups", "cup;cups;cp"},
    {3047, 0.00378541, "gal", "gallons (U.S. liquid)", "gallon (U.S. liquid);gallons (U.S. liquid);gal;gallon;gallons"},
    {3048, 0.000568261, "pt", "pints (imperial)", "pint (imperial);pints (imperial);pt;pint;pints;p"},
};
}

Volume::Volume()
    : UnitCategory(2)
{
    setName(ki18n("Volume").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (volume)", "%1 %2"));

    // Units of different groups can share a factor and then convert one to one: m³ and kl are both
    // 1.0, dm³ and l both 0.001, cm³ and ml both 1e-06. They remain separate units with separate
    // ids.
    for (const UnitRows::DescribedRow &row : volumeRows) {
        // Each row brings its display name and its synonyms, separated by semicolons. Some symbols
        // differ by case alone, such as Ml for megalitres at 1000 and ml for millilitres at 1e-06,
        // so the letter case in the rows carries meaning.
        const UnitPtr unit = UnitRows::addDescribedRow(this, "volume unit symbol", row);
        // The cubic metre (3010) has the factor 1.0 as well, so the default is told apart by id
        // and not by factor.
        if (row.id == 3028)
            setDefaultUnit(unit);
    }

    // Not in id order: decilitre, litre, gallon, fluid ounce, cubic metre, cup and pint.
    setMostCommonUnits({3032, 3031, 3047, 3045, 3010, 3046, 3048});
}

Volume::~Volume() = default;
