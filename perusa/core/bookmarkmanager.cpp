#include "bookmarkmanager.h"

namespace Perusa {

BookmarkManager::BookmarkManager(DocumentPrivate *document)
    : m_document(document)
{
}

BookmarkManager::~BookmarkManager() = default;

void BookmarkManager::setUrl(const VUrl &url)
{
    m_url = url;
}

VUrl BookmarkManager::url() const
{
    return m_url;
}

}
