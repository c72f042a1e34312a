/*
 * Keeps a resource's data in one implicitly shared block: copies share it until a non-const method
 * is called on one of them, which then gets its own. Types and properties are plain lists,
 * searched from the front.
 */
#include "simpleresource.h"

#include <QPair>

namespace Semora2
{

class SimpleResourceData : public QSharedData
{
public:
    QUrl uri;
    QList<QUrl> types;
    QList<QPair<QUrl, QVariant>> properties;
};

SimpleResource::SimpleResource(const QUrl &uri)
    : d(new SimpleResourceData)
{
    d->uri = uri;
}

// Defaulted here, where SimpleResourceData is complete: the shared pointer needs the full type to
// copy and delete it.
SimpleResource::SimpleResource(const SimpleResource &other) = default;
SimpleResource &SimpleResource::operator=(const SimpleResource &other) = default;
SimpleResource::~SimpleResource() = default;

QUrl SimpleResource::uri() const
{
    return d->uri;
}
void SimpleResource::setUri(const QUrl &uri)
{
    d->uri = uri;
}

void SimpleResource::addType(const QUrl &type)
{
    // The method is not const, so even this lookup detaches a shared copy, whether or not the type
    // is new.
    if (!d->types.contains(type))
        d->types.append(type);
}

QList<QUrl> SimpleResource::types() const
{
    return d->types;
}
bool SimpleResource::hasType(const QUrl &type) const
{
    return d->types.contains(type);
}

void SimpleResource::addProperty(const QUrl &property, const QVariant &value)
{
    d->properties.append(qMakePair(property, value));
}

QVariantList SimpleResource::property(const QUrl &property) const
{
    QVariantList values;
    for (const auto &p : d->properties)
        if (p.first == property)
            values.append(p.second);
    return values;
}

bool SimpleResource::contains(const QUrl &property) const
{
    for (const auto &p : d->properties)
        if (p.first == property)
            return true;
    return false;
}

QList<QUrl> SimpleResource::propertyNames() const
{
    QList<QUrl> names;
    for (const auto &p : d->properties)
        if (!names.contains(p.first))
            names.append(p.first);
    return names;
}

bool SimpleResource::operator==(const SimpleResource &other) const
{
    // Order counts: the same types or values added in another order compare unequal.
    return d->uri == other.d->uri && d->types == other.d->types && d->properties == other.d->properties;
}

}
