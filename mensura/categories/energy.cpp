/*
 * Builds the energy category around the joule: the other units are tied to it by a factor or, for
 * the photon wavelength, by a functor. The constructor walks three tables and then adds a single
 * row, and the order of these steps is the order in which the units are added. Short rows give a
 * singular and a plural name, while full rows spell out every text themselves.
 */
#include "energy.h"

#include "unitrow_p.h"

using namespace Mensura;

namespace
{
const char symbolContext[] = "energy unit symbol";

// The photon wavelength in nanometres against its energy in joules, through
// the product of the Planck constant and the speed of light. Neither
// direction guards its argument: 0 gives infinity.
class PhotonWavelengthConv : public Complex
{
public:
    // hc is in joule metres, so the nanometres are first scaled to metres: 500 nm gives
    // 1.98645e-25 / 5e-7, about 3.973e-19 J.
    double toDefault(double wavelength) const override { return hc / (wavelength * 1e-9); }
    // Solves the same relation for the wavelength, first in metres and then in nanometres:
    // 3.973e-19 J gives about 5e-7 m, so 500 nm. Both directions must share one hc, or a round
    // trip would not return the value it started from.
    double fromDefault(double energy) const override { return hc / energy / 1e-9; }

private:
    static constexpr double hc = 1.9864455003959036e-25;
};

// The rows of the plain rule up to the electronvolt, in construction order;
// multipliers are joules per unit.
const UnitRows::RuleRow energyRows[] = {
    {7000, 1e+24, "YJ", "yottajoule", "yottajoules", nullptr},
    {7001, 1e+21, "ZJ", "zettajoule", "zettajoules", nullptr},
    {7002, 1e+18, "EJ", "exajoule", "exajoules", nullptr},
    {7003, 1000000000000000.0, "PJ", "petajoule", "petajoules", nullptr},
    {7004, 1000000000000.0, "TJ", "terajoule", "terajoules", nullptr},
    {7005, 1000000000.0, "GJ", "gigajoule", "gigajoules", nullptr},
    {7006, 1000000.0, "MJ", "megajoule", "megajoules", nullptr},
    {7007, 1000.0, "kJ", "kilojoule", "kilojoules", nullptr},
    {7008, 100.0, "hJ", "hectojoule", "hectojoules", nullptr},
    {7009, 10.0, "daJ", "decajoule", "decajoules", nullptr},
    {7010, 1.0, "J", "joule", "joules", nullptr},
    {7011, 0.1, "dJ", "decijoule", "decijoules", nullptr},
    {7012, 0.01, "cJ", "centijoule", "centijoules", nullptr},
    {7013, 0.001, "mJ", "millijoule", "millijoules", nullptr},
    {7014, 1e-06, "\u00b5J", "microjoule", "microjoules", "uJ"},
    {7015, 1e-09, "nJ", "nanojoule", "nanojoules", nullptr},
    {7016, 1e-12, "pJ", "picojoule", "picojoules", nullptr},
    {7017, 1e-15, "fJ", "femtojoule", "femtojoules", nullptr},
    {7018, 1e-18, "aJ", "attojoule", "attojoules", nullptr},
    {7019, 1e-21, "zJ", "zeptojoule", "zeptojoules", nullptr},
    {7020, 1e-24, "yJ", "yoctojoule", "yoctojoules", nullptr},
    {7021, 8373600.0, "GDA", "guideline daily amount", "guideline daily amount", nullptr},
    {7022, 1.60218e-19, "eV", "electronvolt", "electronvolts", nullptr},
};

// The factors are joules for a single particle, that is one divided by the Avogadro constant, and
// a thousand times that for the kilojoule. So 1 kJ/mol is 1.6605e-21 J, or about 0.01036 eV after
// dividing by 1.60218e-19.
const UnitRows::Row perMoleRows[] = {
    {7027, 1.66054238581e-24, "J/mol", "joule per mole", "joule per mole;joulepermole;joulemol;jmol;j/mol",
     "%1 joules per mole", "%1 joule per mole", "%1 joules per mole"},
    {7026, 1.66054238581e-21, "kJ/mol", "kilojoule per mole",
     "kilojoule per mole;kilojoulepermole;kilojoule per mole;kilojoulemol;kjmol;kj/mol", "%1 kilojoules per mole",
     "%1 kilojoule per mole", "%1 kilojoules per mole"},
};

// The kilocalorie's factor is tied to the GDA row above: 8373600 / 4186.8 = 2000, so one GDA
// converts to 2000 kcal. Changing one factor alone breaks that round figure.
const UnitRows::RuleRow lastRuleRows[] = {
    {7023, 2.17987e-18, "Ry", "rydberg", "rydbergs", nullptr},
    {7024, 4186.8, "kcal", "kilocalorie", "kilocalories", nullptr},
};

// The symbol nm is also that of the nanometer in the length category (2015), so the text alone
// does not tell the two apart. The factor 1.0 is neutral, because a reciprocal relation cannot be
// written as a factor.
const UnitRows::Row photonWavelength = {7025,
                                        1.0,
                                        "nm",
                                        "photon wavelength in nanometers",
                                        "nm;photon wavelength",
                                        "%1 nanometers",
                                        "%1 nanometer",
                                        "%1 nanometers"};
}

Energy::Energy()
    : UnitCategory(7)
{
    setName(ki18n("Energy").toString());
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (energy)", "%1 %2"));

    for (const UnitRows::RuleRow &row : energyRows) {
        const UnitPtr unit = UnitRows::addRuleRow(this, symbolContext, row);
        if (row.id == 7010)
            setDefaultUnit(unit);
    }
    // From here on the ids no longer rise with the order of adding: 7027, 7026, 7023, 7024, 7025.
    // A unit's position therefore cannot be worked out from its id.
    for (const UnitRows::Row &row : perMoleRows)
        UnitRows::addRow(this, symbolContext, row);
    for (const UnitRows::RuleRow &row : lastRuleRows)
        UnitRows::addRuleRow(this, symbolContext, row);

    // One stateless functor for the process, never freed while units may use it.
    static const Complex *const photon = new PhotonWavelengthConv;
    UnitRows::addRow(this, symbolContext, photonWavelength, photon);

    setMostCommonUnits({7010, 7007, 7024, 7021});
}

Energy::~Energy() = default;
