#ifndef SEMORA2_SIMPLERESOURCE_H
#define SEMORA2_SIMPLERESOURCE_H

// A resource of the semantic-desktop data store as a plain value, not yet
// stored: its URI (empty for a new one), its types and its property values.

#include <QList>
#include <QSharedDataPointer>
#include <QUrl>
#include <QVariant>

namespace Semora2
{

class SimpleResourceData;

class SimpleResource
{
public:
    explicit SimpleResource(const QUrl &uri = QUrl());
    SimpleResource(const SimpleResource &other);
    SimpleResource &operator=(const SimpleResource &other);
    ~SimpleResource();

    QUrl uri() const;
    void setUri(const QUrl &uri);

    // A type is kept once however often it is added.
    void addType(const QUrl &type);
    QList<QUrl> types() const;
    bool hasType(const QUrl &type) const;

    // Values are kept in the order added; a property may have several.
    void addProperty(const QUrl &property, const QVariant &value);
    QVariantList property(const QUrl &property) const;
    bool contains(const QUrl &property) const;
    QList<QUrl> propertyNames() const;

    bool operator==(const SimpleResource &other) const;
    bool operator!=(const SimpleResource &other) const { return !(*this == other); }

private:
    QSharedDataPointer<SimpleResourceData> d;
};

}

#endif
