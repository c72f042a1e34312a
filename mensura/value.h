#ifndef MENSURA_VALUE_H
#define MENSURA_VALUE_H

// A quantity: a number with the unit it is measured in. Every value carries
// a converter of its own for lookups and conversions.

#include "unit.h"

#include <QChar>
#include <QString>
#include <QVariant>

namespace Mensura
{
class ValuePrivate;

class Value
{
public:
    // The invalid value: number 0 and the invalid unit.
    Value();
    // A null unit is kept as null until unit() is first asked for.
    Value(double number, UnitPtr unit);
    // The unit by synonym, searched in ascending category id.
    Value(double number, const QString &unit);
    Value(double number, int unit);
    Value(const QVariant &number, const QString &unit);
    Value(const Value &other);
    ~Value();
    // Copies number and unit; this value keeps its own converter.
    Value &operator=(const Value &other);

    bool isValid() const;
    double number() const;
    // Never null: a null unit is replaced by the invalid unit, which is kept.
    UnitPtr unit() const;

    // The empty text for an invalid value.
    QString toString(int fieldWidth = 0, char format = 'g', int precision = -1,
                     const QChar &fillChar = QLatin1Char(' ')) const;
    QString toSymbolString(int fieldWidth = 0, char format = 'g', int precision = -1,
                           const QChar &fillChar = QLatin1Char(' ')) const;

    // Rounds half away from zero to this many decimals, in place.
    Value &round(uint decimals);

    Value convertTo(UnitPtr unit) const;
    Value convertTo(int unit) const;
    Value convertTo(const QString &unit) const;

private:
    ValuePrivate *const d;
};
}

#endif
