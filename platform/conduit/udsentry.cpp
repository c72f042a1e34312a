/*
 * Keeps typed values under numeric field ids, with a hash for lookup and a list for the order of
 * first insertion. Both insert() overloads and clear() change the two together, so they hold the
 * same ids.
 */
#include "udsentry.h"

#include <QHash>
#include <QSharedData>
#include <QVariant>

#include <sys/stat.h>

namespace Conduit
{
class UDSEntryPrivate : public QSharedData
{
public:
    QHash<uint, QVariant> fields;
    QList<uint> order;
};

UDSEntry::UDSEntry()
    : d(new UDSEntryPrivate)
{
}

UDSEntry::UDSEntry(const UDSEntry &other) = default;
UDSEntry &UDSEntry::operator=(const UDSEntry &other) = default;
UDSEntry::~UDSEntry() = default;

QString UDSEntry::stringValue(uint field) const
{
    const QVariant v = d->fields.value(field);
    return v.type() == QVariant::String ? v.toString() : QString();
}

long long UDSEntry::numberValue(uint field, long long defaultValue) const
{
    const QVariant v = d->fields.value(field);
    // No conversion takes place: a field stored as text yields defaultValue, even for "42".
    return v.type() == QVariant::LongLong ? v.toLongLong() : defaultValue;
}

void UDSEntry::insert(uint field, const QString &value)
{
    // Inserting 5, 9 and 5 again leaves the order 5, 9, with the newer value for 5.
    if (!d->fields.contains(field)) {
        d->order.append(field);
    }
    d->fields.insert(field, value);
}

void UDSEntry::insert(uint field, long long value)
{
    if (!d->fields.contains(field)) {
        d->order.append(field);
    }
    d->fields.insert(field, QVariant(qlonglong(value)));
}

bool UDSEntry::contains(uint field) const
{
    return d->fields.contains(field);
}

int UDSEntry::count() const
{
    return d->fields.size();
}

QList<uint> UDSEntry::listFields() const
{
    return d->order;
}

void UDSEntry::clear()
{
    d->fields.clear();
    d->order.clear();
}

bool UDSEntry::isDir() const
{
    // Mode 040755 masked with S_IFMT gives 040000, a directory; a missing type counts as 0 and
    // gives false.
    return (numberValue(UDS_FILE_TYPE, 0) & S_IFMT) == S_IFDIR;
}

bool UDSEntry::isLink() const
{
    return !stringValue(UDS_LINK_DEST).isEmpty();
}
}
