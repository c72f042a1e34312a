/*
 * Implements a unit that converts numbers to and from its category's default unit and writes them
 * as text. A unit works either by a factor or through a Complex object, and the constructor used
 * decides which. Given a category, a new unit registers itself there by name and id. The factor
 * can be replaced later by setMultiplier(), while the other fields are not changed after
 * construction.
 */
#include "unit.h"

#include "unitcategory.h"

#include <atomic>
#include <climits>
#include <cmath>

namespace Mensura
{
class UnitPrivate
{
public:
    UnitPrivate(UnitCategory *category, const Complex *complex)
        : complex(complex)
        , category(category)
    {
    }

    QString symbol;
    QString description;
    // Exchange rates replace the factor while other threads convert: the
    // factor is read and written as one atomic value.
    std::atomic<double> multiplier{1.0};
    VLocalizedString real;
    VLocalizedString integer;
    // Null for units that convert by a factor. Neither this pointer nor category is deleted here,
    // so both objects must outlive their use by the unit.
    const Complex *complex;
    UnitCategory *category;
    int id = -1;
};

Unit::Unit(UnitCategory *category, int id, double multiplier, const QString &symbol, const QString &description,
           const QString &synonyms, const VLocalizedString &real, const VLocalizedString &integer)
    : d(new UnitPrivate(category, nullptr))
{
    init(category, id, synonyms);
    d->multiplier.store(multiplier, std::memory_order_relaxed);
    d->real = real;
    d->integer = integer;
    d->symbol = symbol;
    d->description = description;
    d->id = id;
}

// The factor stays at 1.0 here and plays no part in conversions, because toDefault() and
// fromDefault() test complex first.
Unit::Unit(UnitCategory *category, int id, const Complex *complex, const QString &symbol, const QString &description,
           const QString &synonyms, const VLocalizedString &real, const VLocalizedString &integer)
    : d(new UnitPrivate(category, complex))
{
    init(category, id, synonyms);
    d->real = real;
    d->integer = integer;
    d->symbol = symbol;
    d->description = description;
    d->id = id;
}

// Runs before the constructors fill in symbol, description and id, so the category gets synonyms
// and id as arguments; reading them from the unit at this point would give an empty symbol and id
// -1. Without a category nothing is registered.
void Unit::init(UnitCategory *category, int id, const QString &synonyms)
{
    if (category) {
        category->addUnitMapValues(UnitPtr(this), synonyms);
        category->addIdMapValue(UnitPtr(this), id);
    }
}

Unit::~Unit()
{
    delete d;
}

UnitCategory *Unit::category() const
{
    return d->category;
}
QString Unit::description() const
{
    return d->description;
}
QString Unit::symbol() const
{
    return d->symbol;
}
int Unit::id() const
{
    return d->id;
}
// An empty symbol is what marks a unit as invalid; neither the id nor the category is consulted.
bool Unit::isValid() const
{
    return !d->symbol.isEmpty();
}

double Unit::multiplier() const
{
    // Relaxed order is enough as the factor is a single value that announces no other data: a
    // reader gets the old or the new one, never a mix.
    return d->multiplier.load(std::memory_order_relaxed);
}

void Unit::setMultiplier(double multiplier)
{
    d->multiplier.store(multiplier, std::memory_order_relaxed);
}

double Unit::toDefault(double value) const
{
    if (d->complex)
        return d->complex->toDefault(value);
    return value * multiplier();
}

// The inverse of toDefault(): with factor 1609.34, 1000 default units become 1000 / 1609.34, about
// 0.62137.
double Unit::fromDefault(double value) const
{
    if (d->complex)
        return d->complex->fromDefault(value);
    return value / multiplier();
}

QString Unit::toString(double value, int fieldWidth, char format, int precision, const QChar &fillChar) const
{
    // Only amounts inside the 32-bit range are truncated: a conversion of
    // anything beyond it (or of NaN and infinities) would be undefined.
    if (precision <= 0 && value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0) {
        const int whole = int(value);
        // Equality after truncation finds whole numbers: 2.0 passes and takes the integer wording,
        // which can tell 1 meter from 2 meters, while 2.5 becomes 2, differs and is written as a
        // real number.
        if (double(whole) == value)
            return d->integer.subs(whole, 0, 10, QLatin1Char(' ')).toString();
    }
    return d->real.subs(value, fieldWidth, format, precision, fillChar).toString();
}

QString Unit::toSymbolString(double value, int fieldWidth, char format, int precision, const QChar &fillChar) const
{
    const VLocalizedString pattern = d->category ? d->category->symbolStringFormat()
                                                 : ki18nc("%1 value, %2 unit symbol (default)", "%1 %2");
    // The first subs() fills %1 with the number and the second fills %2 with the symbol, so the
    // order of these calls matters; the pattern may place them freely.
    return pattern.subs(value, fieldWidth, format, precision, fillChar).subs(d->symbol, 0, QLatin1Char(' ')).toString();
}
}
