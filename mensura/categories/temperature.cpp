/*
 * Builds the temperature category, with the kelvin as default and as the scale on which
 * conversions meet. The constructor walks the rows and asks functorFor for each id; scales with an
 * offset get a functor, while kelvins and Rankine get null and rely on their multiplier. Between
 * two offset scales, one functor's toDefault is followed by the other's fromDefault: 212 degrees
 * Fahrenheit become 373.15 K and then 100 degrees Celsius.
 */
#include "temperature.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
// Each formula in exactly this order of operations, so that results match
// to the last bit (k: kelvins, x: degrees of the functor's scale).
class CelsiusConv : public Complex
{
public:
    double toDefault(double x) const override { return x + 273.15; }
    double fromDefault(double k) const override { return k + (-273.15); }
};

// Evaluation runs left to right in double; 5 / 9 grouped on its own would be an integer division
// and give 0. 32 degrees: 491.67 * 5 / 9 = 273.15 K.
class FahrenheitConv : public Complex
{
public:
    double toDefault(double x) const override { return (x + 459.67) * 5 / 9; }
    double fromDefault(double k) const override { return k * 9 / 5 + (-459.67); }
};

// This scale runs downwards, hence the negative factor: 0 degrees are 373.15 K, and 150 degrees
// are -100 + 373.15 = 273.15 K.
class DelisleConv : public Complex
{
public:
    double toDefault(double x) const override { return x * (-2) / 3 + 373.15; }
    double fromDefault(double k) const override { return (373.15 - k) * 3 * 0.5; }
};

// 33 degrees span the 100 kelvins from 273.15 to 373.15 K.
class NewtonConv : public Complex
{
public:
    double toDefault(double x) const override { return x * 100 / 33 + 273.15; }
    double fromDefault(double k) const override { return (k + (-273.15)) * 33 / 100; }
};

// 80 degrees span the same 100 kelvins: 80 * 5 * 0.25 = 100.
class ReaumurConv : public Complex
{
public:
    double toDefault(double x) const override { return x * 5 * 0.25 + 273.15; }
    double fromDefault(double k) const override { return (k + (-273.15)) * 4 / 5; }
};

// 273.15 K is 7.5 degrees here, not 0; 60 degrees give 52.5 * 40 / 21 + 273.15 = 373.15 K.
class RomerConv : public Complex
{
public:
    double toDefault(double x) const override { return (x + (-7.5)) * 40 / 21 + 273.15; }
    double fromDefault(double k) const override { return (k + (-273.15)) * 21 / 40 + 7.5; }
};

// Functors are stateless: one of each serves every record the process builds,
// and none is freed while a unit might still use it.
const Complex *functorFor(int id)
{
    // Function-local statics are initialized once even if several threads arrive together; the
    // first call creates all six, whatever id it asks for.
    static const Complex *const celsius = new CelsiusConv;
    static const Complex *const fahrenheit = new FahrenheitConv;
    static const Complex *const delisle = new DelisleConv;
    static const Complex *const newton = new NewtonConv;
    static const Complex *const reaumur = new ReaumurConv;
    static const Complex *const romer = new RomerConv;
    switch (id) {
    case 6001:
        return celsius;
    case 6002:
        return fahrenheit;
    case 6004:
        return delisle;
    case 6005:
        return newton;
    case 6006:
        return reaumur;
    case 6007:
        return romer;
    // Kelvins (6000) and Rankine (6003) end here: both start at absolute zero, so a multiplier is
    // enough. A new offset scale needs a case of its own above.
    default:
        return nullptr;
    }
}

// The 1.0 of a row with a functor is no ratio to the kelvin. Rankine's 0.555556 is 5/9: 491.67 R
// give about 273.15 K.
const UnitRows::Row temperatureRows[] = {
    {6000, 1.0, "K", "kelvins", "kelvin;kelvins;K", "%1 kelvins", "%1 kelvin", "%1 kelvins"},
    {6001, 1.0, "\u00b0C", "Celsius", "Celsius;\u00b0C;C", "%1 degrees Celsius", "%1 degree Celsius",
     "%1 degrees Celsius"},
    {6002, 1.0, "\u00b0F", "Fahrenheit", "Fahrenheit;\u00b0F;F", "%1 degrees Fahrenheit", "%1 degree Fahrenheit",
     "%1 degrees Fahrenheit"},
    {6003, 0.555556, "R", "Rankine", "Rankine;\u00b0R;R;Ra", "%1 Rankine", "%1 Rankine", "%1 Rankine"},
    {6004, 1.0, "\u00b0De", "Delisle", "Delisle;\u00b0De;De", "%1 degrees Delisle", "%1 degree Delisle",
     "%1 degrees Delisle"},
    {6005, 1.0, "\u00b0N", "Newton", "Newton;\u00b0N;N", "%1 degrees Newton", "%1 degree Newton", "%1 degrees Newton"},
    {6006, 1.0, "\u00b0R\u00e9", "R\u00e9aumur", "R\u00e9aumur;\u00b0R\u00e9;R\u00e9;Reaumur;\u00b0Re;Re",
     "%1 degrees R\u00e9aumur", "%1 degree R\u00e9aumur", "%1 degrees R\u00e9aumur"},
    {6007, 1.0, "\u00b0R\u00f8", "R\u00f8mer", "R\u00f8mer;\u00b0R\u00f8;R\u00f8;Romer;\u00b0Ro;Ro",
     "%1 degrees R\u00f8mer", "%1 degree R\u00f8mer", "%1 degrees R\u00f8mer"},
};
}

Temperature::Temperature()
    : UnitCategory(3)
{
    setName(ki18n("Temperature").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (temperature)", "%1 %2"));

    for (const UnitRows::Row &row : temperatureRows) {
        const UnitPtr unit = UnitRows::addRow(this, "temperature unit symbol", row, functorFor(row.id));
        if (row.id == 6000)
            setDefaultUnit(unit);
    }

    setMostCommonUnits({6000, 6001, 6002});
}

Temperature::~Temperature() = default;
