#include "value.h"

#include "converter.h"

#include <cmath>

namespace Mensura
{
class ValuePrivate
{
public:
    ValuePrivate(double number, UnitPtr unit)
        : number(number)
        , unit(unit)
    {
    }

    double number;
    UnitPtr unit;
    Converter converter;
};

Value::Value()
    : d(new ValuePrivate(0.0, UnitPtr()))
{
    d->unit = d->converter.unit(-1);
}

Value::Value(double number, UnitPtr unit)
    : d(new ValuePrivate(number, unit))
{
}

Value::Value(double number, const QString &unit)
    : d(new ValuePrivate(number, UnitPtr()))
{
    d->unit = d->converter.unit(unit);
}

Value::Value(double number, int unit)
    : d(new ValuePrivate(number, UnitPtr()))
{
    d->unit = d->converter.unit(unit);
}

Value::Value(const QVariant &number, const QString &unit)
    : d(new ValuePrivate(number.toDouble(), UnitPtr()))
{
    d->unit = d->converter.unit(unit);
}

Value::Value(const Value &other)
    : d(new ValuePrivate(other.d->number, other.d->unit))
{
}

Value::~Value()
{
    delete d;
}

Value &Value::operator=(const Value &other)
{
    d->number = other.d->number;
    d->unit = other.d->unit;
    return *this;
}

bool Value::isValid() const
{
    return d->unit && d->unit->isValid();
}

double Value::number() const
{
    return d->number;
}

UnitPtr Value::unit() const
{
    if (!d->unit)
        d->unit = d->converter.unit(-1);
    return d->unit;
}

QString Value::toString(int fieldWidth, char format, int precision, const QChar &fillChar) const
{
    if (!isValid())
        return QString();
    return d->unit->toString(d->number, fieldWidth, format, precision, fillChar);
}

QString Value::toSymbolString(int fieldWidth, char format, int precision, const QChar &fillChar) const
{
    if (!isValid())
        return QString();
    return d->unit->toSymbolString(d->number, fieldWidth, format, precision, fillChar);
}

namespace
{
// Rounds a number that is not negative: half a step of the last kept place
// is added, then the digits beyond it are cut off.
double roundNonNegative(double number, uint decimals)
{
    if (decimals <= 9) {
        const uint scale = uint(std::pow(10.0, double(decimals)));
        const double scaled = (number + 0.5 / scale) * scale;
        if (scaled < 2147483648.0)
            return double(int(scaled)) / scale;
    }
    // Beyond the 32-bit range the same steps run in double precision. A
    // scaled value of 2^53 or more has no fraction left to cut off, and the
    // number is returned as it is.
    const double scale = std::pow(10.0, double(decimals));
    if (!std::isfinite(scale) || number * scale >= 9007199254740992.0)
        return number;
    return std::trunc((number + 0.5 / scale) * scale) / scale;
}
}

Value &Value::round(uint decimals)
{
    const double number = d->number;
    if (!std::isfinite(number))
        return *this;
    // Negative numbers round as the mirror image of positive ones, so that
    // halves go away from zero on both sides.
    double rounded = number < 0 ? -roundNonNegative(-number, decimals) : roundNonNegative(number, decimals);
    if (rounded == 0.0)
        rounded = 0.0;
    d->number = rounded;
    return *this;
}

Value Value::convertTo(UnitPtr unit) const
{
    return d->converter.convert(*this, unit);
}

Value Value::convertTo(int unit) const
{
    return d->converter.convert(*this, unit);
}

Value Value::convertTo(const QString &unit) const
{
    return d->converter.convert(*this, unit);
}
}
