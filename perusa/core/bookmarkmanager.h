#ifndef PERUSA_BOOKMARKMANAGER_H
#define PERUSA_BOOKMARKMANAGER_H

#include "documentviewport.h"
#include "vurl.h"

#include <conduit/vbookmark.h>

#include <QList>
#include <QObject>

class QAction;

namespace Perusa
{

class DocumentPrivate;

// The user's bookmarks into documents, kept in the platform's bookmark store
// "perusa/bookmarks.xml": one folder per document URL, one bookmark per page
// or viewport, the viewport's text as the URL fragment. Counts the bookmarks
// per page of the open document and tells its observers when a page's state
// changes. Owned by the document.
class BookmarkManager : public QObject
{
    Q_OBJECT
public:
    explicit BookmarkManager(DocumentPrivate *document);
    ~BookmarkManager() override;

    // The document whose bookmarks are counted from now on.
    void setUrl(const VUrl &url);
    VUrl url() const;

    // Every document with a folder in the store, in store order.
    QList<VUrl> files() const;
    VBookmark::List bookmarks(const VUrl &url) const;
    VBookmark::List bookmarks() const;
    VBookmark::List bookmarks(int page) const;
    // Null when there is none.
    VBookmark bookmark(int page) const;
    VBookmark bookmark(const DocumentViewport &viewport) const;
    bool isBookmarked(int page) const;
    bool isBookmarked(const DocumentViewport &viewport) const;
    // Empty without a folder.
    QString titleForUrl(const VUrl &url) const;
    // Null when no bookmark lies after (before) the viewport.
    VBookmark nextBookmark(const DocumentViewport &viewport) const;
    VBookmark previousBookmark(const DocumentViewport &viewport) const;
    // One new action per bookmark of the document, by viewport; the caller
    // owns them.
    QList<QAction *> actionsForUrl(const VUrl &url) const;

    void addBookmark(int page);
    void addBookmark(const DocumentViewport &viewport);
    // False when nothing was added (bad input, or the viewport has one).
    bool addBookmark(const VUrl &url, const DocumentViewport &viewport, const QString &title = QString());
    void removeBookmark(int page);
    void removeBookmark(const DocumentViewport &viewport);
    // The page of the removed bookmark; -1 when nothing was removed.
    int removeBookmark(const VUrl &url, const VBookmark &bookmark);
    void removeBookmarks(const VUrl &url, const VBookmark::List &list);
    void renameBookmark(VBookmark *bookmark, const QString &title);
    void renameBookmark(const VUrl &url, const QString &title);
    void save();

Q_SIGNALS:
    void openUrl(const VUrl &url);
    void saved();
    void bookmarksChanged(const VUrl &url);

private:
    class Private;
    Private *const d;

    bool setPageBookmark(int page);
    bool removePageBookmark(int page);
    void notifyPage(int page) const;
    void reportChangedPages(const QHash<int, int> &oldCounts) const;

    Q_PRIVATE_SLOT(d, void _o_changed(const QString &, const QString &))
    Q_DISABLE_COPY(BookmarkManager)
};

}

#endif
