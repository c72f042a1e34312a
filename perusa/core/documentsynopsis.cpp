/*
 * Starts a synopsis empty, or over an existing DOM document whose nodes it shares.
 */
#include "documentsynopsis.h"

namespace Perusa
{

DocumentSynopsis::DocumentSynopsis()
    : QDomDocument(QStringLiteral("DocumentSynopsis"))
{
}

DocumentSynopsis::DocumentSynopsis(const QDomDocument &document)
    : QDomDocument(document)
{
}

}
