#ifndef TAGORA_EXTRACTORPLUGIN_H
#define TAGORA_EXTRACTORPLUGIN_H

#include "tagora_export.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

namespace Tagora
{

class ExtractionResult;

// The base of every metadata extractor plug-in: the MIME types it reads, the
// extraction itself, and helpers that turn free-form text found in files
// into dates and contact names.
class TAGORA_EXPORT ExtractorPlugin : public QObject
{
    Q_OBJECT
public:
    explicit ExtractorPlugin(QObject *parent);
    ~ExtractorPlugin() override;

    // The MIME types this plug-in handles; asked once by the manager.
    virtual QStringList mimetypes() const = 0;
    // Reads the input named by result and reports what it finds there.
    virtual void extract(ExtractionResult *result) = 0;

    // The first of a fixed list of date and time forms that fits the whole
    // text; an invalid value, and a warning, when none does.
    static QDateTime dateTimeFromString(const QString &dateString);
    // The names in an artist-like field: split at ",", else ";", " ft ",
    // " feat. " or " feat ", braces removed and each name trimmed.
    static QStringList contactsFromString(const QString &string);
};

}

#endif
