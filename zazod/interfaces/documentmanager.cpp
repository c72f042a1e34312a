/*
 * Passes the public document calls on to the ZazodDocManager given to the constructor, which is
 * also the QObject parent. Opening and closing a single document add fixed arguments that callers
 * cannot choose.
 */
#include "zazod/documentmanager.h"

#include "orvikdocmanager.h"

#include <penna/document.h>

namespace Zazod
{
class DocumentManagerPrivate
{
public:
    ZazodDocManager *manager;
};

// The list type is registered under Qt's normalised spelling, without a space before the star, as
// that is the name a queued connection looks up.
DocumentManager::DocumentManager(void *documentManager)
    : QObject(static_cast<ZazodDocManager *>(documentManager))
    , d(new DocumentManagerPrivate)
{
    d->manager = static_cast<ZazodDocManager *>(documentManager);
    // Plug-ins may take the list signals through queued connections.
    qRegisterMetaType<QList<Penna::Document *>>("QList<Penna::Document*>");
}

DocumentManager::~DocumentManager() = default;

const QList<Penna::Document *> &DocumentManager::documents() const
{
    return d->manager->documentList();
}

Penna::Document *DocumentManager::findUrl(const VUrl &url) const
{
    return d->manager->findDocument(url);
}

Penna::Document *DocumentManager::openUrl(const VUrl &url, const QString &encoding)
{
    return d->manager->openUrl(url, encoding, false, ZazodDocumentInfo());
}

bool DocumentManager::closeDocument(Penna::Document *document)
{
    return d->manager->closeDocument(document, true);
}

bool DocumentManager::closeDocumentList(QList<Penna::Document *> documents)
{
    return d->manager->closeDocumentList(documents);
}
}
