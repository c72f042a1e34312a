/*
 * Forwards the static text helpers to the inline functions in MetadataText; dates are parsed with
 * debug area 0 for the warning.
 */
#include "extractorplugin.h"

#include "metadatatext_p.h"

namespace Tagora
{

ExtractorPlugin::ExtractorPlugin(QObject *parent)
    : QObject(parent)
{
}

ExtractorPlugin::~ExtractorPlugin() = default;

QDateTime ExtractorPlugin::dateTimeFromString(const QString &dateString)
{
    return MetadataText::dateTimeFromString(dateString, 0);
}

QStringList ExtractorPlugin::contactsFromString(const QString &string)
{
    return MetadataText::contactsFromString(string);
}

}
