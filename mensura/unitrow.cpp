/*
 * Turns rows of unit texts into registered units. The row helpers differ only in how they derive
 * the description, synonyms and amount texts; each then goes through addUnit, which translates the
 * texts and constructs the unit. Construction enters the unit in the category, so a caller may
 * drop the returned pointer, and the order of calls sets the order of the category's unit list.
 */
#include "unitrow_p.h"

#include "unitcategory.h"

namespace Mensura
{
namespace UnitRows
{
namespace
{
struct Prefix {
    const char *name;
    const char *symbol;
    double factor;
};

// The position in this table is part of a unit's id: addPrefixedRows gives row i the id baseId +
// i, so kilo is baseId + 7. Reordering or inserting rows shifts ids and must be matched by the two
// row constants below and the loop bound.
const Prefix decimalPrefixes[21] = {
    {"yotta", "Y", 1e24}, {"zetta", "Z", 1e21},  {"exa", "E", 1e18},
    {"peta", "P", 1e15},  {"tera", "T", 1e12},   {"giga", "G", 1e9},
    {"mega", "M", 1e6},   {"kilo", "k", 1e3},    {"hecto", "h", 100},
    {"deca", "da", 10},   {"", "", 1},           {"deci", "d", 0.1},
    {"centi", "c", 0.01}, {"milli", "m", 0.001}, {"micro", "\u00b5", 1e-6},
    {"nano", "n", 1e-9},  {"pico", "p", 1e-12},  {"femto", "f", 1e-15},
    {"atto", "a", 1e-18}, {"zepto", "z", 1e-21}, {"yocto", "y", 1e-24},
};
const int microRow = 14;
const int unprefixedRow = 10;
}

UnitPtr addUnit(UnitCategory *category, const char *symbolContext, int id, double factor, const Complex *complex,
                const QByteArray &symbol, const QByteArray &description, const QByteArray &synonyms,
                const QByteArray &real, const QByteArray &singular, const QByteArray &plural)
{
    const QString symbolText = ki18nc(symbolContext, symbol.constData()).toString();
    const QString descriptionText = ki18nc("unit description in lists", description.constData()).toString();
    const QString synonymText = ki18nc("unit synonyms for matching user input", synonyms.constData()).toString();
    const VLocalizedString realText = ki18nc("amount in units (real)", real.constData());
    const VLocalizedString integerText = ki18ncp("amount in units (integer)", singular.constData(), plural.constData());
    // With a functor the factor is not passed on at all.
    Unit *unit = complex
                     ? new Unit(category, id, complex, symbolText, descriptionText, synonymText, realText, integerText)
                     : new Unit(category, id, factor, symbolText, descriptionText, synonymText, realText, integerText);
    // The reference count lives in the unit itself, so this pointer shares it with those the
    // category took during construction.
    return UnitPtr(unit);
}

UnitPtr addRow(UnitCategory *category, const char *symbolContext, const Row &row, const Complex *complex)
{
    return addUnit(category, symbolContext, row.id, row.factor, complex, row.symbol, row.description, row.synonyms,
                   row.real, row.singular, row.plural);
}

UnitPtr addRuleRow(UnitCategory *category, const char *symbolContext, const RuleRow &row)
{
    const QByteArray singular(row.singular);
    const QByteArray plural(row.plural);
    QByteArray synonyms = singular + ';' + plural + ';' + row.symbol;
    // A null must not add the separator: a trailing ';' would register the empty text as a
    // synonym.
    if (row.appended)
        synonyms += ';' + QByteArray(row.appended);
    return addUnit(category, symbolContext, row.id, row.factor, nullptr, row.symbol, plural, synonyms, "%1 " + plural,
                   "%1 " + singular, "%1 " + plural);
}

UnitPtr addDescribedRow(UnitCategory *category, const char *symbolContext, const DescribedRow &row)
{
    const QByteArray synonyms(row.synonyms);
    const QByteArray description(row.description);
    const QByteArray real = "%1 " + description;
    // Synonyms "foot;feet;ft" give the singular text "%1 foot".
    return addUnit(category, symbolContext, row.id, row.factor, nullptr, row.symbol, description, synonyms, real,
                   "%1 " + synonyms.left(synonyms.indexOf(';')), real);
}

UnitPtr addPrefixedRows(UnitCategory *category, const char *symbolContext, int baseId, const char *singular,
                        const char *plural, const char *baseSymbol)
{
    UnitPtr unprefixed;
    for (int i = 0; i < 21; ++i) {
        const Prefix &prefix = decimalPrefixes[i];
        const QByteArray symbol = QByteArray(prefix.symbol) + baseSymbol;
        const QByteArray prefixedSingular = QByteArray(prefix.name) + singular;
        const QByteArray prefixedPlural = QByteArray(prefix.name) + plural;
        // For "metre", "metres" and "m", the kilo row gets "kilometre;kilometres;km". Some symbols
        // differ only in case, such as "Mm" and "mm", so they rely on the case-sensitive lookup.
        QByteArray synonyms = prefixedSingular + ';' + prefixedPlural + ';' + symbol;
        if (i == microRow)
            synonyms += ";u" + QByteArray(baseSymbol);
        const UnitPtr unit = addUnit(category, symbolContext, baseId + i, prefix.factor, nullptr, symbol,
                                     prefixedPlural, synonyms, "%1 " + prefixedPlural, "%1 " + prefixedSingular,
                                     "%1 " + prefixedPlural);
        if (i == unprefixedRow)
            unprefixed = unit;
    }
    return unprefixed;
}
}
}
