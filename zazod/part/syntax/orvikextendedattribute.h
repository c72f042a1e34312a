#ifndef ORVIKEXTENDEDATTRIBUTE_H
#define ORVIKEXTENDEDATTRIBUTE_H

// The text attribute of one item style of a syntax definition: a Penna
// attribute that also carries the item's name, its default style and whether
// its text is spell-checked, as format properties. The highlighting keeps one
// per item style of its build, by attribute number.

#include <penna/attribute.h>

#include "vsharedptr.h"

#include <QString>

class ZazodExtendedAttribute : public Penna::Attribute
{
public:
    typedef VSharedPtr<ZazodExtendedAttribute> Ptr;

    enum InternalProperties { AttributeName = 0x10E00, AttributeDefaultStyleIndex = 0x10E01, Spellchecking = 0x10E02 };

    explicit ZazodExtendedAttribute(const QString &name = QString(), int defaultStyleIndex = 0);
    ZazodExtendedAttribute(const ZazodExtendedAttribute &other) = default;
    ~ZazodExtendedAttribute() override;

    bool isDefaultStyle() const { return hasProperty(AttributeDefaultStyleIndex); }
    int defaultStyleIndex() const { return intProperty(AttributeDefaultStyleIndex); }
    void setDefaultStyleIndex(int index) { setProperty(AttributeDefaultStyleIndex, QVariant(index)); }

    QString name() const { return stringProperty(AttributeName); }
    void setName(const QString &name) { setProperty(AttributeName, name); }

    bool performSpellchecking() const { return boolProperty(Spellchecking); }
    void setPerformSpellchecking(bool spellchecking = true) { setProperty(Spellchecking, QVariant(spellchecking)); }

    // The default style a definition names ("dsNormal" .. "dsError"); 0 for
    // anything else.
    static int indexForStyleName(const QString &name);
};

#endif
