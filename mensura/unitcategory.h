#ifndef MENSURA_UNITCATEGORY_H
#define MENSURA_UNITCATEGORY_H

// A family of mutually convertible units (length, temperature, currency).
// Every conversion passes through the scale of the unit whose factor is 1.0;
// the default unit is the target when no unit is named. The converter's
// process-wide record owns every category.

#include "unit.h"

#include <vlocalizedstring.h>
#include <vurl.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace Mensura
{
class UnitCategoryPrivate;
class Value;

class UnitCategory
{
public:
    explicit UnitCategory(int id);
    virtual ~UnitCategory();

    UnitCategory(const UnitCategory &) = delete;
    UnitCategory &operator=(const UnitCategory &) = delete;

    int id() const;
    QString name() const;
    void setName(const QString &name);
    QString description() const;
    void setDescription(const QString &description);
    VUrl url() const;
    void setUrl(const VUrl &url);
    VLocalizedString symbolStringFormat() const;
    void setSymbolStringFormat(const VLocalizedString &format);

    UnitPtr defaultUnit() const;
    void setDefaultUnit(UnitPtr unit);

    // Every unit in the order of registration.
    QList<UnitPtr> units() const;
    QList<UnitPtr> mostCommonUnits() const;
    // The units registered under these ids, in this order; an id that is
    // not registered leaves a null entry at its place.
    void setMostCommonUnits(const QList<int> &ids);

    // Exact lookups (case-sensitive, UTF-16 code units); null when unknown.
    UnitPtr unit(const QString &synonym) const;
    UnitPtr unit(int id) const;
    bool hasUnit(const QString &synonym) const;
    // Every synonym, in ascending order.
    QStringList allUnits() const;

    // Conversion to a synonym of this category; the empty text names the
    // default unit. An unknown synonym gives the invalid value.
    Value convert(const Value &value, const QString &unit);
    Value convert(const Value &value, int unit);
    // Conversion through the reference scale; a null target gives the
    // invalid value.
    virtual Value convert(const Value &value, UnitPtr unit);

    // Called by the unit constructor: the unit under each ';'-separated
    // synonym (empty parts included; a later unit takes a synonym over),
    // then under its id, appended to the unit list.
    void addUnitMapValues(UnitPtr unit, const QString &names);
    void addIdMapValue(UnitPtr unit, int id);

private:
    UnitCategoryPrivate *const d;
};
}

#endif
