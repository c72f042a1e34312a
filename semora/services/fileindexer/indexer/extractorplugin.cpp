#include "extractorplugin.h"

#include "metadatatext_p.h"
#include "sco.h"

namespace Semora2
{

namespace
{
const int DefaultPlainTextSize = 2490999;
const int DebugArea = 300106;
}

int ExtractorPlugin::s_plainTextSize = DefaultPlainTextSize;

ExtractorPlugin::ExtractorPlugin(QObject *parent)
    : QObject(parent)
{
}

ExtractorPlugin::~ExtractorPlugin() = default;

int ExtractorPlugin::criteria()
{
    return 1;
}

bool ExtractorPlugin::shouldExtract(const QUrl &url, const QString &mimeType)
{
    Q_UNUSED(url);
    return mimetypes().contains(mimeType, Qt::CaseSensitive);
}

QStringList ExtractorPlugin::mimetypes()
{
    return QStringList();
}

QDateTime ExtractorPlugin::dateTimeFromString(const QString &dateString)
{
    return MetadataText::dateTimeFromString(dateString, DebugArea);
}

QList<SimpleResource> ExtractorPlugin::contactsFromString(const QString &string)
{
    QList<SimpleResource> contacts;
    for (const QString &name : MetadataText::contactsFromString(string)) {
        SimpleResource contact{QUrl()};
        contact.addType(Vocabulary::SCO::Contact());
        contact.addProperty(Vocabulary::SCO::fullname(), name);
        contacts.append(contact);
    }
    return contacts;
}

int ExtractorPlugin::maxPlainTextSize()
{
    return s_plainTextSize;
}

void ExtractorPlugin::setMaxPlainTextSize(int size)
{
    s_plainTextSize = size;
}

void ExtractorPlugin::resetMaxPlainTextSize()
{
    s_plainTextSize = DefaultPlainTextSize;
}

}
