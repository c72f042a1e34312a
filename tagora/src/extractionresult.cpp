/*
 * Keeps the URL and MIME type in a private object that each result owns alone: the copy
 * constructor duplicates it, so either result can be destroyed first.
 */
#include "extractionresult.h"

namespace Tagora
{

class ExtractionResultPrivate
{
public:
    QString url;
    QString mimetype;
};

ExtractionResult::ExtractionResult(const QString &url, const QString &mimetype)
    : d(new ExtractionResultPrivate{url, mimetype})
{
}

ExtractionResult::ExtractionResult(const ExtractionResult &other)
    : d(new ExtractionResultPrivate(*other.d))
{
}

ExtractionResult::~ExtractionResult()
{
    delete d;
}

QString ExtractionResult::inputUrl() const
{
    return d->url;
}

QString ExtractionResult::inputMimetype() const
{
    return d->mimetype;
}

}
