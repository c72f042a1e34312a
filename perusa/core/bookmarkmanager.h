#ifndef PERUSA_BOOKMARKMANAGER_H
#define PERUSA_BOOKMARKMANAGER_H

#include "vurl.h"

#include <QObject>

namespace Perusa {

class DocumentPrivate;

// The bookmarks of the open document, kept in the platform's bookmark
// store under the document's URL. Owned by the document.
class BookmarkManager : public QObject
{
    Q_OBJECT
public:
    explicit BookmarkManager(DocumentPrivate *document);
    ~BookmarkManager() override;

    // The document whose bookmarks are served from now on.
    void setUrl(const VUrl &url);
    VUrl url() const;

private:
    DocumentPrivate *m_document;
    VUrl m_url;
};

}

#endif
