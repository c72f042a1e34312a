#ifndef MENSURA_UNITROW_P_H
#define MENSURA_UNITROW_P_H

// Helpers the category constructors build their unit tables with: one row of
// texts becomes one unit, its texts translated under the usual contexts.

#include "unit.h"

#include <QByteArray>

namespace Mensura
{
class UnitCategory;

namespace UnitRows
{
// A row written out in full.
struct Row {
    int id;
    double factor;
    const char *symbol;
    const char *description;
    const char *synonyms;
    const char *real;
    const char *singular;
    const char *plural;
};

// A row of the plain rule: description P, synonyms "S;P;Y" and the appended
// ones, texts "%1 P" and "%1 S" / "%1 P".
struct RuleRow {
    int id;
    double factor;
    const char *symbol;
    const char *singular;
    const char *plural;
    const char *appended; // ";"-separated, or null
};

// A row whose texts follow from its description and its first synonym:
// "%1 " + description, and "%1 " + first synonym / "%1 " + description.
struct DescribedRow {
    int id;
    double factor;
    const char *symbol;
    const char *description;
    const char *synonyms;
};

// Creates the unit in the category; a functor, when given, takes the
// factor's place. Symbol, description and synonyms are translated now, the
// two amount texts each time an amount is written.
UnitPtr addUnit(UnitCategory *category, const char *symbolContext, int id, double factor, const Complex *complex,
                const QByteArray &symbol, const QByteArray &description, const QByteArray &synonyms,
                const QByteArray &real, const QByteArray &singular, const QByteArray &plural);

UnitPtr addRow(UnitCategory *category, const char *symbolContext, const Row &row, const Complex *complex = nullptr);
UnitPtr addRuleRow(UnitCategory *category, const char *symbolContext, const RuleRow &row);
UnitPtr addDescribedRow(UnitCategory *category, const char *symbolContext, const DescribedRow &row);

// The 21 decimally prefixed rows of a base unit, yotta (id baseId) down to
// yocto (baseId + 20): symbol prefix + base symbol, description prefix +
// plural, synonyms prefix + singular, prefix + plural and the symbol (the
// micro row adds "u" + base symbol). Returns the unprefixed row, baseId + 10.
UnitPtr addPrefixedRows(UnitCategory *category, const char *symbolContext, int baseId, const char *singular,
                        const char *plural, const char *baseSymbol);
}
}

#endif
