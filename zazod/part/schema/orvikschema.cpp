/*
 * Gives a schema its display name and orders two schemas, by their shipped numbers first and by
 * the shown names only when those are equal.
 */
#include "orvikschema.h"

#include <vlocalizedstring.h>

QString ZazodSchema::translatedName() const
{
    if (shippedDefaultSchema == 0)
        return rawName;
    return i18nc("Color Schema", rawName.toUtf8().constData());
}

bool schemasCompare(const ZazodSchema &a, const ZazodSchema &b)
{
    if (a.shippedDefaultSchema != b.shippedDefaultSchema)
        return a.shippedDefaultSchema > b.shippedDefaultSchema;
    return QString::localeAwareCompare(a.translatedName(), b.translatedName()) < 0;
}
