#ifndef MENSURA_UNIT_H
#define MENSURA_UNIT_H

// One unit of measure (metre, degree Celsius, euro), always held through
// UnitPtr. A unit built with a category registers itself there, and the
// category's tables then keep it alive.

#include "complex.h"

#include <vlocalizedstring.h>
#include <vsharedptr.h>

#include <QChar>
#include <QSharedData>
#include <QString>

namespace Mensura
{
class UnitCategory;
class UnitPrivate;

class Unit : public QSharedData
{
public:
    // A factor unit: amount on the reference scale = amount × multiplier.
    Unit(UnitCategory *category, int id, double multiplier, const QString &symbol, const QString &description,
         const QString &synonyms, const VLocalizedString &real, const VLocalizedString &integer);
    // A functor unit: the functor converts; the multiplier stays 1.0.
    Unit(UnitCategory *category, int id, const Complex *complex, const QString &symbol, const QString &description,
         const QString &synonyms, const VLocalizedString &real, const VLocalizedString &integer);
    virtual ~Unit();

    Unit(const Unit &) = delete;
    Unit &operator=(const Unit &) = delete;

    UnitCategory *category() const;
    QString description() const;
    QString symbol() const;
    int id() const;
    // A unit without a symbol is the invalid unit.
    bool isValid() const;

    // 1.0 for a functor unit, whose conversions ignore it.
    double multiplier() const;
    void setMultiplier(double multiplier);

    double toDefault(double value) const;
    double fromDefault(double value) const;

    // The amount written with the unit's texts: whole amounts without a
    // positive precision in the singular or plural text, others in the
    // text for real numbers.
    QString toString(double value, int fieldWidth = 0, char format = 'g', int precision = -1,
                     const QChar &fillChar = QLatin1Char(' ')) const;
    // The amount followed by the symbol, in the category's symbol format.
    QString toSymbolString(double value, int fieldWidth = 0, char format = 'g', int precision = -1,
                           const QChar &fillChar = QLatin1Char(' ')) const;

private:
    void init(UnitCategory *category, int id, const QString &synonyms);

    UnitPrivate *const d;
};

typedef VSharedPtr<Unit> UnitPtr;
}

#endif
