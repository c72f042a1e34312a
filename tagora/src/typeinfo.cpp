/*
 * Looks up a file kind's name and label once, in the constructor, and keeps them in a private
 * object that each TypeInfo owns alone, so a later change of language leaves existing objects as
 * they are.
 */
#include "typeinfo.h"

#include "vlocalizedstring.h"

namespace Tagora
{

namespace
{
// Indexed by the enum's value, so the order must match Type::Type.
const char *const typeNames[] = {"Archive",  "Audio",       "Video",        "Image",
                                 "Document", "Spreadsheet", "Presentation", "Text"};
const int typeCount = int(sizeof(typeNames) / sizeof(typeNames[0]));
}

class TypeInfoPrivate
{
public:
    Type::Type type;
    QString name;
    QString displayName;
};

TypeInfo::TypeInfo(Type::Type type)
    : d(new TypeInfoPrivate{type, QString(), QString()})
{
    const int value = int(type);
    // Outside the table both texts stay empty.
    if (value < 0 || value >= typeCount)
        return;
    d->name = QString::fromLatin1(typeNames[value]);
    d->displayName = vi18nc("@label", typeNames[value]).toString();
}

TypeInfo::TypeInfo(const TypeInfo &other)
    : d(new TypeInfoPrivate(*other.d))
{
}

TypeInfo &TypeInfo::operator=(const TypeInfo &other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

TypeInfo::~TypeInfo()
{
    delete d;
}

QString TypeInfo::name() const
{
    return d->name;
}
QString TypeInfo::displayName() const
{
    return d->displayName;
}

}
