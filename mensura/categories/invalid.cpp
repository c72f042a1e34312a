/*
 * Builds the category with id -1 and gives it one unit, also -1, with empty texts, as its default.
 */
#include "invalid.h"

namespace Mensura
{
Invalid::Invalid()
    : UnitCategory(-1)
{
    setName(ki18n("Invalid").toString());
    UnitPtr unit(new Unit(this, -1, 1.0, QString(), QString(), QString(), VLocalizedString(), VLocalizedString()));
    setDefaultUnit(unit);
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (default)", "%1 %2"));
}

Invalid::~Invalid() = default;
}
