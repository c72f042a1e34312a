/*
 * Keeps a category's units in a synonym table, an id table and a list in order of registration,
 * and converts values between them. The tables fill as units register through addUnitMapValues and
 * addIdMapValue, and the lookups read them. The text and id forms of convert only resolve the
 * target, then call the virtual UnitPtr form, so an override of that one also serves the other
 * two.
 */
#include "unitcategory.h"

#include "value.h"

#include <QMap>

namespace Mensura
{
class UnitCategoryPrivate
{
public:
    explicit UnitCategoryPrivate(int id)
        : id(id)
    {
    }

    QString name;
    UnitPtr defaultUnit;
    QMap<QString, UnitPtr> unitMap;
    QMap<int, UnitPtr> idMap;
    QList<UnitPtr> units;
    QList<UnitPtr> mostCommonUnits;
    QString description;
    VUrl url;
    VLocalizedString symbolStringFormat;
    int id;
};

UnitCategory::UnitCategory(int id)
    : d(new UnitCategoryPrivate(id))
{
}

UnitCategory::~UnitCategory()
{
    delete d;
}

int UnitCategory::id() const
{
    return d->id;
}
QString UnitCategory::name() const
{
    return d->name;
}
void UnitCategory::setName(const QString &name)
{
    d->name = name;
}
QString UnitCategory::description() const
{
    return d->description;
}
void UnitCategory::setDescription(const QString &description)
{
    d->description = description;
}
VUrl UnitCategory::url() const
{
    return d->url;
}
void UnitCategory::setUrl(const VUrl &url)
{
    d->url = url;
}
VLocalizedString UnitCategory::symbolStringFormat() const
{
    return d->symbolStringFormat;
}
void UnitCategory::setSymbolStringFormat(const VLocalizedString &format)
{
    d->symbolStringFormat = format;
}
UnitPtr UnitCategory::defaultUnit() const
{
    return d->defaultUnit;
}
// Only stores the pointer; it does not enter the unit in the synonym or id table.
void UnitCategory::setDefaultUnit(UnitPtr unit)
{
    d->defaultUnit = unit;
}
QList<UnitPtr> UnitCategory::units() const
{
    return d->units;
}
QList<UnitPtr> UnitCategory::mostCommonUnits() const
{
    return d->mostCommonUnits;
}

void UnitCategory::setMostCommonUnits(const QList<int> &ids)
{
    d->mostCommonUnits.clear();
    // Ids are resolved at this moment, so the units must be registered first; one added later does
    // not fill a null entry.
    for (int id : ids)
        d->mostCommonUnits.append(d->idMap.value(id));
}

UnitPtr UnitCategory::unit(const QString &synonym) const
{
    return d->unitMap.value(synonym);
}

UnitPtr UnitCategory::unit(int id) const
{
    return d->idMap.value(id);
}

bool UnitCategory::hasUnit(const QString &synonym) const
{
    return d->unitMap.contains(synonym);
}

QStringList UnitCategory::allUnits() const
{
    return d->unitMap.keys();
}

Value UnitCategory::convert(const Value &value, const QString &unit)
{
    if (!unit.isEmpty() && !d->unitMap.contains(unit))
        return Value();
    if (!value.unit()->isValid())
        return Value();
    // The empty text picks the default unit even if an empty synonym part was registered.
    const UnitPtr target = unit.isEmpty() ? d->defaultUnit : d->unitMap.value(unit);
    return convert(value, target);
}

Value UnitCategory::convert(const Value &value, int unit)
{
    const auto it = d->idMap.constFind(unit);
    if (it == d->idMap.constEnd())
        return Value();
    if (!value.unit()->isValid())
        return Value();
    return convert(value, it.value());
}

Value UnitCategory::convert(const Value &value, UnitPtr unit)
{
    if (!unit)
        return Value();
    // With multipliers 1000 for the source and 0.01 for the target, 2.5 becomes 2500 on the
    // reference scale, then 250000.
    const double reference = value.unit()->toDefault(value.number());
    return Value(unit->fromDefault(reference), unit);
}

void UnitCategory::addUnitMapValues(UnitPtr unit, const QString &names)
{
    // Parts are not trimmed: "m; km" registers "m" and " km".
    const QStringList parts = names.split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    for (const QString &part : parts)
        d->unitMap[part] = unit;
}

void UnitCategory::addIdMapValue(UnitPtr unit, int id)
{
    // A repeated id replaces the entry here, while the list below keeps both units.
    d->idMap[id] = unit;
    d->units.append(unit);
}
}
