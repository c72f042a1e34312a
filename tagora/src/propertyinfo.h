#ifndef TAGORA_PROPERTYINFO_H
#define TAGORA_PROPERTYINFO_H

#include "properties.h"
#include "tagora_export.h"

#include <QString>
#include <QVariant>

namespace Tagora
{

class PropertyInfoPrivate;

// The description of one metadata property: its machine name, its label in
// the user's language (taken when the object is made), the type of its
// values and whether it is to be indexed.
class TAGORA_EXPORT PropertyInfo
{
public:
    PropertyInfo(Property::Property property);
    PropertyInfo(const PropertyInfo &other);
    PropertyInfo &operator=(const PropertyInfo &other);
    ~PropertyInfo();

    QString name() const;
    QString displayName() const;
    Property::Property property() const;
    QVariant::Type valueType() const;
    bool shouldBeIndexed() const;

    // The property whose machine name equals name, letter case ignored; the
    // empty property when there is none.
    static PropertyInfo fromName(const QString &name);

private:
    PropertyInfoPrivate *d;
};

}

#endif
