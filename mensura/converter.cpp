/*
 * Answers look-ups and conversions from one shared record of categories. The record creates the
 * categories, files them by id and deletes them at the end; a converter just holds a pointer to
 * it, so the category pointers it hands out live as long as the record. Searches by unit or name
 * walk the map in id order and fall back on the invalid unit or category. Conversions are
 * delegated to the category of the source unit.
 */
#include "converter.h"

#include "converter_p.h"
#include "unitcategory.h"

#include "categories/acceleration.h"
#include "categories/angle.h"
#include "categories/area.h"
#include "categories/currency.h"
#include "categories/density.h"
#include "categories/energy.h"
#include "categories/force.h"
#include "categories/frequency.h"
#include "categories/fuel_efficiency.h"
#include "categories/invalid.h"
#include "categories/length.h"
#include "categories/mass.h"
#include "categories/power.h"
#include "categories/pressure.h"
#include "categories/temperature.h"
#include "categories/time.h"
#include "categories/velocity.h"
#include "categories/volume.h"

#include <vglobal.h>
#include <vglobalstatic.h>
#include <vlocale.h>

namespace Mensura
{
ConverterPrivate::ConverterPrivate()
{
    // Has to come first: category constructors such as Mass translate their names at once and need
    // this catalogue by then.
    VGlobal::locale()->insertCatalog(QStringLiteral("mensura"));

    // Ids must be unique: insert() replaces an entry with the same key, and the category replaced
    // would be neither found nor deleted.
    const auto add = [this](UnitCategory *category) { categories.insert(category->id(), category); };
    invalid = new Invalid;
    add(invalid);
    add(new Length);
    add(new Area);
    add(new Volume);
    add(new Temperature);
    add(new Velocity);
    add(new Mass);
    add(new Pressure);
    add(new Energy);
    add(new Currency);
    add(new Power);
    add(new Time);
    add(new FuelEfficiency);
    add(new Density);
    add(new Acceleration);
    add(new Force);
    add(new Angle);
    add(new Frequency);
}

ConverterPrivate::~ConverterPrivate()
{
    // Ascending id, the invalid category first.
    for (UnitCategory *category : qAsConst(categories))
        delete category;
}
}

// Built completely by the first converter, whichever thread makes it;
// deleted at exit, after which a new converter is a fatal error.
V_GLOBAL_STATIC(Mensura::ConverterPrivate, s_converterRecord)

namespace Mensura
{
Converter::Converter(QObject *parent)
    : QObject(parent)
    , d(s_converterRecord)
{
}

Converter::~Converter() = default;

Value Converter::convert(const Value &value, const QString &unit) const
{
    // The string goes to the source unit's own category and to no other.
    UnitCategory *category = value.unit()->category();
    if (!category)
        return Value();
    return category->convert(value, unit);
}

Value Converter::convert(const Value &value, int unit) const
{
    UnitCategory *category = value.unit()->category();
    if (!category)
        return Value();
    return category->convert(value, unit);
}

Value Converter::convert(const Value &value, UnitPtr unit) const
{
    if (!unit)
        return Value();
    const UnitPtr source = value.unit();
    if (!source->isValid())
        return Value();
    UnitCategory *category = source->category();
    if (!category)
        return Value();
    // Kilometres are no kilograms: a unit of another category is refused.
    // A unit made without a category is converted through its factor.
    if (unit->category() && unit->category() != category)
        return Value();
    return category->convert(value, unit);
}

UnitCategory *Converter::categoryForUnit(const QString &unit) const
{
    for (UnitCategory *category : qAsConst(d->categories)) {
        if (category != d->invalid && category->hasUnit(unit))
            return category;
    }
    return d->invalid;
}

UnitPtr Converter::unit(const QString &unit) const
{
    // The lowest category id wins where categories share a symbol: temperature (3) is asked for N
    // before mass (5).
    for (UnitCategory *category : qAsConst(d->categories)) {
        UnitPtr found = category->unit(unit);
        if (found)
            return found;
    }
    // The parameter hides the method's name, hence this->. The id overload searches for -1 and, if
    // no category has it, ends at the invalid category's default unit.
    return this->unit(-1);
}

UnitPtr Converter::unit(int id) const
{
    for (UnitCategory *category : qAsConst(d->categories)) {
        UnitPtr found = category->unit(id);
        if (found)
            return found;
    }
    return d->invalid->defaultUnit();
}

UnitCategory *Converter::category(const QString &category) const
{
    // An exact, case-sensitive match with the name as it was translated when the category was
    // built.
    for (UnitCategory *c : qAsConst(d->categories)) {
        if (c->name() == category)
            return c;
    }
    return d->invalid;
}

UnitCategory *Converter::category(int id) const
{
    // value() returns the fallback for an unknown id and does not insert an entry into the shared
    // map.
    return d->categories.value(id, d->invalid);
}

QList<UnitCategory *> Converter::categories() const
{
    QList<UnitCategory *> result = d->categories.values();
    result.removeOne(d->invalid);
    return result;
}
}
