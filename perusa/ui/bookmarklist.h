#ifndef BOOKMARKLIST_H
#define BOOKMARKLIST_H

// The bookmarks panel of the side bar: the user's bookmarks of every
// document, one row per document file holding its bookmarks by position,
// to go to, rename and remove; or, with "Current document only", just the
// open document's. The bookmarks live in the document's bookmark manager,
// whose changes update only the file that changed. A document observer;
// the component registers it and owns it, and the document must outlive it.

#include "observer.h"
#include "vurl.h"

#include <QWidget>

class BookmarkItem;
class FileItem;
class QAction;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;
class VTreeWidgetSearchLine;

namespace Perusa
{
class Document;
}

class BookmarkList : public QWidget, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    BookmarkList(Perusa::Document *document, QWidget *parent);
    ~BookmarkList() override;

    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;

public Q_SLOTS:
    void slotFilterBookmarks(bool on);

private Q_SLOTS:
    void slotExecuted(QTreeWidgetItem *item);
    void slotChanged(QTreeWidgetItem *item);
    void slotContextMenu(const QPoint &p);
    void slotBookmarksChanged(const VUrl &url);

private:
    void rebuildTree(bool filter);
    void goTo(BookmarkItem *item);
    void contextMenuForBookmarkItem(const QPoint &p, BookmarkItem *bmItem);
    void contextMenuForFileItem(const QPoint &p, FileItem *fItem);
    QTreeWidgetItem *itemForUrl(const VUrl &url) const;
    void selectiveUrlUpdate(const VUrl &url, QTreeWidgetItem *&item);
    // While the panel changes rows itself, edits are not written back.
    void followEdits(bool follow);

    Perusa::Document *m_document;
    QTreeWidget *m_tree;
    VTreeWidgetSearchLine *m_searchLine;
    QAction *m_showCurrentOnlyAction;
    QTreeWidgetItem *m_currentDocumentItem;
};

#endif
