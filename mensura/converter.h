#ifndef MENSURA_CONVERTER_H
#define MENSURA_CONVERTER_H

// The entry point of unit conversion: finds units and categories by synonym,
// id or name and converts values. All converters of a process share one
// record of categories, built by the first converter.

#include "unit.h"
#include "value.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Mensura
{
class ConverterPrivate;
class UnitCategory;

class Converter : public QObject
{
    Q_OBJECT
public:
    explicit Converter(QObject *parent = nullptr);
    ~Converter() override;

    // Conversions within the category of the value's unit.
    Value convert(const Value &value, const QString &unit) const;
    Value convert(const Value &value, int unit) const;
    // A target of another category gives the invalid value.
    Value convert(const Value &value, UnitPtr unit) const;

    // Searches run in ascending category id; a failed search gives the
    // invalid unit or the invalid category, never null.
    UnitCategory *categoryForUnit(const QString &unit) const;
    UnitPtr unit(const QString &unit) const;
    UnitPtr unit(int id) const;
    UnitCategory *category(const QString &category) const;
    UnitCategory *category(int id) const;
    // Every category but the invalid one, in ascending id.
    QList<UnitCategory *> categories() const;

private:
    ConverterPrivate *const d; // the shared record, not owned
};
}

#endif
