#include "orvikfiletype.h"

#include <vlocalizedstring.h>

QString ZazodFileType::nameTranslated() const
{
    if (!highlightingGenerated)
        return name;
    return i18nc("Language", name.toUtf8().constData());
}

QString ZazodFileType::sectionTranslated() const
{
    if (!highlightingGenerated)
        return section;
    return i18nc("Language Section", section.toUtf8().constData());
}
