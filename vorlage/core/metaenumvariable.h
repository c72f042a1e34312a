#ifndef VORLAGE_METAENUMVARIABLE_H
#define VORLAGE_METAENUMVARIABLE_H

#include <QMetaEnum>
#include <QMetaType>

// One value of an enumeration that a template reached through an object or
// the Qt namespace. The value -1 stands for the whole enumeration.
struct MetaEnumVariable {
    MetaEnumVariable()
        : value(-1)
    {
    }

    explicit MetaEnumVariable(const QMetaEnum &metaEnum, int value = -1)
        : enumerator(metaEnum)
        , value(value)
    {
    }

    // Enumerations are told apart by the strings of their meta-object,
    // compared as addresses.
    bool operator==(const MetaEnumVariable &other) const
    {
        return enumerator.scope() == other.enumerator.scope() && enumerator.name() == other.enumerator.name()
               && value == other.value;
    }

    bool operator==(int otherValue) const { return value == otherValue; }

    QMetaEnum enumerator;
    int value;
};

Q_DECLARE_METATYPE(MetaEnumVariable)

#endif
