/*
 * Gives the text attribute of an item style its name, default style index and spell-checking flag,
 * and turns a default style's name into the index stored there.
 */
#include "orvikextendedattribute.h"

#include <QStringList>

ZazodExtendedAttribute::ZazodExtendedAttribute(const QString &name, int defaultStyleIndex)
{
    setName(name);
    setDefaultStyleIndex(defaultStyleIndex);
    setPerformSpellchecking(true);
}

ZazodExtendedAttribute::~ZazodExtendedAttribute() = default;

int ZazodExtendedAttribute::indexForStyleName(const QString &name)
{
    // An index is a position in this list, so reordering the names changes the default style a
    // definition gets.
    static const QStringList names{
        QStringLiteral("dsNormal"),       QStringLiteral("dsKeyword"), QStringLiteral("dsDataType"),
        QStringLiteral("dsDecVal"),       QStringLiteral("dsBaseN"),   QStringLiteral("dsFloat"),
        QStringLiteral("dsChar"),         QStringLiteral("dsString"),  QStringLiteral("dsComment"),
        QStringLiteral("dsOthers"),       QStringLiteral("dsAlert"),   QStringLiteral("dsFunction"),
        QStringLiteral("dsRegionMarker"), QStringLiteral("dsError")};
    const int index = names.indexOf(name);
    return index < 0 ? 0 : index;
}
