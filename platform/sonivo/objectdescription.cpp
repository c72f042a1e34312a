/*
 * Looks up what the back-end tells of an object and answers from the stored index and property
 * table. An index of -1 marks an invalid description, and a failed lookup gives one of those
 * rather than null.
 */
#include "objectdescription.h"

#include "backendinterface.h"
#include "factory.h"

#include <algorithm>

using namespace Sonivo;

ObjectDescriptionData::ObjectDescriptionData(int index, const QHash<QByteArray, QVariant> &properties)
    : m_index(index)
    , m_properties(properties)
{
}

// The object returned is new and unowned, so the caller must put it in a shared pointer.
ObjectDescriptionData *ObjectDescriptionData::fromIndex(int type, int index)
{
    BackendInterface *backend = qobject_cast<BackendInterface *>(Factory::backend(true));
    if (!backend || !backend->objectDescriptionIndexes(type).contains(index))
        return new ObjectDescriptionData;
    return new ObjectDescriptionData(index, backend->objectDescriptionProperties(type, index));
}

bool ObjectDescriptionData::isValid() const
{
    return m_index != -1;
}

int ObjectDescriptionData::index() const
{
    return m_index;
}

QString ObjectDescriptionData::name() const
{
    return m_properties.value("name").toString();
}

QString ObjectDescriptionData::description() const
{
    return m_properties.value("description").toString();
}

QVariant ObjectDescriptionData::property(const char *name) const
{
    return m_properties.value(name);
}

QList<QByteArray> ObjectDescriptionData::propertyNames() const
{
    // A hash has no fixed order; sorting makes the list repeatable.
    QList<QByteArray> names = m_properties.keys();
    std::sort(names.begin(), names.end());
    return names;
}

bool ObjectDescriptionData::operator==(const ObjectDescriptionData &other) const
{
    // Two invalid descriptions are equal even if their properties differ.
    if (!isValid())
        return !other.isValid();
    return m_index == other.m_index && m_properties == other.m_properties;
}
