#ifndef TAGORA_TYPEINFO_H
#define TAGORA_TYPEINFO_H

#include "tagora_export.h"
#include "types.h"

#include <QString>

namespace Tagora
{

class TypeInfoPrivate;

// The description of one kind of file: its machine name and its label in
// the user's language.
class TAGORA_EXPORT TypeInfo
{
public:
    TypeInfo(Type::Type type);
    TypeInfo(const TypeInfo &other);
    TypeInfo &operator=(const TypeInfo &other);
    ~TypeInfo();

    QString name() const;
    QString displayName() const;

private:
    TypeInfoPrivate *d;
};

}

#endif
