#ifndef TAGORA_EXTRACTIONRESULT_H
#define TAGORA_EXTRACTIONRESULT_H

#include "properties.h"
#include "tagora_export.h"
#include "types.h"

#include <QString>
#include <QVariant>

namespace Tagora
{

class ExtractionResultPrivate;

// The result of running extractors over one input: it knows the input's URL
// and MIME type, and whoever runs the extractors implements what is done
// with the text, properties and types they report.
class TAGORA_EXPORT ExtractionResult
{
public:
    ExtractionResult(const QString &url, const QString &mimetype);
    ExtractionResult(const ExtractionResult &other);
    virtual ~ExtractionResult();

    QString inputUrl() const;
    QString inputMimetype() const;

    // Plain text found in the input, in pieces as the extractor reads it.
    virtual void append(const QString &text) = 0;
    // One value of a property; a property may be reported several times.
    virtual void add(Property::Property property, const QVariant &value) = 0;
    // One kind the input belongs to.
    virtual void addType(Type::Type type) = 0;

private:
    ExtractionResult &operator=(const ExtractionResult &) = delete;

    ExtractionResultPrivate *const d;
};

}

#endif
