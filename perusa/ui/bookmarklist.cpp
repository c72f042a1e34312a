#include "bookmarklist.h"

#include "action.h"
#include "bookmarkmanager.h"
#include "document.h"
#include "documentviewport.h"
#include "pageitemdelegate.h"

#include "vicon.h"
#include "vlocalizedstring.h"
#include "vmenu.h"
#include "vtreewidgetsearchline.h"

#include <conduit/vbookmark.h>

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

const int BookmarkItemType = QTreeWidgetItem::UserType + 1;
const int FileItemType = QTreeWidgetItem::UserType + 2;
const int UrlRole = Qt::UserRole + 1;

}

// One bookmark of a document: its title, and its page in the page column.
class BookmarkItem : public QTreeWidgetItem
{
public:
    explicit BookmarkItem(const VBookmark &bm)
        : QTreeWidgetItem(BookmarkItemType)
        , m_bookmark(bm)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        m_url = m_bookmark.url();
        m_viewport = Perusa::DocumentViewport(m_url.htmlRef());
        m_url.setHTMLRef(QString());
        setText(0, m_bookmark.fullText());
        if (m_viewport.isValid())
            setData(0, PageItemDelegate::PageRole, QString::number(m_viewport.pageNumber + 1));
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::ToolTipRole)
            return m_bookmark.fullText();
        return QTreeWidgetItem::data(column, role);
    }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        if (other.type() == BookmarkItemType)
            return m_viewport < static_cast<const BookmarkItem &>(other).m_viewport;
        return QTreeWidgetItem::operator<(other);
    }

    VBookmark &bookmark() { return m_bookmark; }
    const Perusa::DocumentViewport &viewport() const { return m_viewport; }
    VUrl url() const { return m_url; }

private:
    VBookmark m_bookmark;
    VUrl m_url;
    Perusa::DocumentViewport m_viewport;
};

// One document with bookmarks, holding them as its children.
class FileItem : public QTreeWidgetItem
{
public:
    FileItem(const VUrl &url, QTreeWidget *tree, Perusa::Document *document)
        : QTreeWidgetItem(tree, FileItemType)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        setText(0, document->bookmarkManager()->titleForUrl(url));
        setData(0, UrlRole, QVariant::fromValue(url));
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::ToolTipRole)
            return i18ncp("%1 is the file name", "%1\n\nOne bookmark", "%1\n\n%2 bookmarks", text(0), childCount());
        return QTreeWidgetItem::data(column, role);
    }
};

namespace
{

QList<QTreeWidgetItem *> createItems(const VUrl &baseurl, const VBookmark::List &bmlist)
{
    Q_UNUSED(baseurl);
    QList<QTreeWidgetItem *> ret;
    ret.reserve(bmlist.count());
    for (const VBookmark &bm : bmlist)
        ret.append(new BookmarkItem(bm));
    return ret;
}

BookmarkItem *asBookmarkItem(QTreeWidgetItem *item)
{
    return item && item->type() == BookmarkItemType ? static_cast<BookmarkItem *>(item) : nullptr;
}

FileItem *asFileItem(QTreeWidgetItem *item)
{
    return item && item->type() == FileItemType ? static_cast<FileItem *>(item) : nullptr;
}

}

BookmarkList::BookmarkList(Perusa::Document *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_currentDocumentItem(nullptr)
{
    auto *mainlay = new QVBoxLayout(this);
    mainlay->setContentsMargins(0, 0, 0, 0);
    mainlay->setSpacing(6);

    m_searchLine = new VTreeWidgetSearchLine(this);
    mainlay->addWidget(m_searchLine);

    m_tree = new QTreeWidget(this);
    mainlay->addWidget(m_tree);
    m_tree->setHeaderLabels(QStringList() << QStringLiteral("Bookmarks"));
    m_tree->header()->hide();
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setSortingEnabled(false);
    m_tree->setRootIsDecorated(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setItemDelegate(new PageItemDelegate(m_tree));
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    connect(m_tree, &QTreeWidget::itemActivated, this, &BookmarkList::slotExecuted);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &BookmarkList::slotContextMenu);
    m_searchLine->addTreeWidget(m_tree);

    auto *bookmarkController = new QToolBar(this);
    mainlay->addWidget(bookmarkController);
    bookmarkController->setObjectName(QStringLiteral("BookmarkControlBar"));
    bookmarkController->setIconSize(QSize(16, 16));
    bookmarkController->setMovable(false);
    QSizePolicy sp = bookmarkController->sizePolicy();
    sp.setVerticalPolicy(QSizePolicy::Minimum);
    bookmarkController->setSizePolicy(sp);
    m_showCurrentOnlyAction = bookmarkController->addAction(VIcon(QStringLiteral("bookmarks")),
                                                            i18n("Current document only"));
    m_showCurrentOnlyAction->setCheckable(true);
    connect(m_showCurrentOnlyAction, &QAction::toggled, this, &BookmarkList::slotFilterBookmarks);

    connect(m_document->bookmarkManager(), &Perusa::BookmarkManager::bookmarksChanged, this,
            &BookmarkList::slotBookmarksChanged);

    rebuildTree(m_showCurrentOnlyAction->isChecked());
}

BookmarkList::~BookmarkList()
{
    m_document->removeObserver(this);
}

void BookmarkList::notifySetup(const QVector<Perusa::Page *> &, int setupFlags)
{
    if (!(setupFlags & Perusa::DocumentObserver::NewDocument))
        return;

    m_searchLine->clear();

    if (m_showCurrentOnlyAction->isChecked()) {
        rebuildTree(true);
        return;
    }

    followEdits(false);
    if (m_currentDocumentItem && m_currentDocumentItem != m_tree->invisibleRootItem())
        m_currentDocumentItem->setIcon(0, QIcon());
    m_currentDocumentItem = itemForUrl(m_document->currentDocument());
    if (m_currentDocumentItem) {
        m_currentDocumentItem->setIcon(0, VIcon(QStringLiteral("bookmarks")));
        m_currentDocumentItem->setExpanded(true);
    }
    followEdits(true);
}

void BookmarkList::slotFilterBookmarks(bool on)
{
    rebuildTree(on);
}

void BookmarkList::slotExecuted(QTreeWidgetItem *item)
{
    BookmarkItem *bmItem = asBookmarkItem(item);
    if (!bmItem || !bmItem->viewport().isValid())
        return;
    goTo(bmItem);
}

void BookmarkList::slotChanged(QTreeWidgetItem *item)
{
    BookmarkItem *bmItem = asBookmarkItem(item);
    if (bmItem && bmItem->viewport().isValid()) {
        bmItem->bookmark().setFullText(bmItem->text(0));
        m_document->bookmarkManager()->save();
    }

    FileItem *fItem = asFileItem(item);
    if (fItem) {
        const VUrl url = fItem->data(0, UrlRole).value<VUrl>();
        m_document->bookmarkManager()->renameBookmark(url, fItem->text(0));
        m_document->bookmarkManager()->save();
    }
}

void BookmarkList::slotContextMenu(const QPoint &p)
{
    QTreeWidgetItem *item = m_tree->itemAt(p);
    if (BookmarkItem *bmItem = asBookmarkItem(item))
        contextMenuForBookmarkItem(p, bmItem);
    else if (FileItem *fItem = asFileItem(item))
        contextMenuForFileItem(p, fItem);
}

void BookmarkList::contextMenuForBookmarkItem(const QPoint &p, BookmarkItem *bmItem)
{
    Q_UNUSED(p);
    if (!bmItem || !bmItem->viewport().isValid())
        return;

    VMenu menu(this);
    QAction *gotobm = menu.addAction(i18n("Go to This Bookmark"));
    QAction *editbm = menu.addAction(VIcon(QStringLiteral("edit-rename")), i18n("Rename Bookmark"));
    QAction *removebm = menu.addAction(VIcon(QStringLiteral("list-remove")), i18n("Remove Bookmark"));
    QAction *res = menu.exec(QCursor::pos());
    if (!res)
        return;

    if (res == gotobm) {
        goTo(bmItem);
    } else if (res == editbm) {
        m_tree->editItem(bmItem, 0);
    } else if (res == removebm) {
        // The manager's notice rebuilds the file's rows, this one with them.
        const VUrl url = bmItem->url();
        const VBookmark bookmark = bmItem->bookmark();
        m_document->bookmarkManager()->removeBookmark(url, bookmark);
    }
}

void BookmarkList::contextMenuForFileItem(const QPoint &p, FileItem *fItem)
{
    Q_UNUSED(p);
    if (!fItem)
        return;

    const VUrl itemurl = fItem->data(0, UrlRole).value<VUrl>();
    const bool thisdoc = itemurl == m_document->currentDocument();

    VMenu menu(this);
    QAction *open = nullptr;
    if (!thisdoc)
        open = menu.addAction(i18nc("Opens the selected document", "Open Document"));
    QAction *editbm = menu.addAction(VIcon(QStringLiteral("edit-rename")), i18n("Rename Bookmark"));
    QAction *removebm = menu.addAction(VIcon(QStringLiteral("list-remove")), i18n("Remove Bookmarks"));
    QAction *res = menu.exec(QCursor::pos());
    if (!res)
        return;

    if (res == open) {
        const Perusa::GotoAction action(itemurl.pathOrUrl(), Perusa::DocumentViewport());
        m_document->processAction(&action);
    } else if (res == editbm) {
        m_tree->editItem(fItem, 0);
    } else if (res == removebm) {
        VBookmark::List list;
        for (int i = 0; i < fItem->childCount(); ++i) {
            if (BookmarkItem *bmItem = asBookmarkItem(fItem->child(i)))
                list.append(bmItem->bookmark());
        }
        m_document->bookmarkManager()->removeBookmarks(itemurl, list);
    }
}

void BookmarkList::slotBookmarksChanged(const VUrl &url)
{
    // The current document's row may be the tree itself: updated in place.
    if (url == m_document->currentDocument()) {
        selectiveUrlUpdate(m_document->currentDocument(), m_currentDocumentItem);
        return;
    }
    if (m_showCurrentOnlyAction->isChecked())
        return;
    QTreeWidgetItem *item = itemForUrl(url);
    selectiveUrlUpdate(url, item);
}

QTreeWidgetItem *BookmarkList::itemForUrl(const VUrl &url) const
{
    const int count = m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        const VUrl itemurl = item->data(0, UrlRole).value<VUrl>();
        if (itemurl.isValid() && itemurl == url)
            return item;
    }
    return nullptr;
}

void BookmarkList::rebuildTree(bool filter)
{
    followEdits(false);

    m_currentDocumentItem = nullptr;
    m_tree->clear();

    const QList<VUrl> urls = m_document->bookmarkManager()->files();
    if (filter) {
        if (m_document->isOpened()) {
            for (const VUrl &url : urls) {
                if (url == m_document->currentDocument()) {
                    m_tree->addTopLevelItems(createItems(url, m_document->bookmarkManager()->bookmarks(url)));
                    m_currentDocumentItem = m_tree->invisibleRootItem();
                    break;
                }
            }
        }
    } else {
        QTreeWidgetItem *currenturlitem = nullptr;
        for (const VUrl &url : urls) {
            const QList<QTreeWidgetItem *> subitems = createItems(url, m_document->bookmarkManager()->bookmarks(url));
            if (subitems.isEmpty())
                continue;
            auto *item = new FileItem(url, m_tree, m_document);
            item->addChildren(subitems);
            if (!currenturlitem && url == m_document->currentDocument())
                currenturlitem = item;
        }
        if (currenturlitem) {
            currenturlitem->setExpanded(true);
            currenturlitem->setIcon(0, VIcon(QStringLiteral("bookmarks")));
            m_tree->scrollToItem(currenturlitem, QAbstractItemView::PositionAtTop);
            m_currentDocumentItem = currenturlitem;
        }
    }

    m_tree->sortItems(0, Qt::AscendingOrder);

    followEdits(true);
}

void BookmarkList::goTo(BookmarkItem *item)
{
    if (item->url() == m_document->currentDocument()) {
        m_document->setViewport(item->viewport());
    } else {
        const Perusa::GotoAction action(item->url().pathOrUrl(), item->viewport());
        m_document->processAction(&action);
    }
}

void BookmarkList::selectiveUrlUpdate(const VUrl &url, QTreeWidgetItem *&item)
{
    followEdits(false);

    const VBookmark::List urlbookmarks = m_document->bookmarkManager()->bookmarks(url);
    if (urlbookmarks.isEmpty()) {
        if (item != m_tree->invisibleRootItem()) {
            delete item;
            item = nullptr;
        } else if (item) {
            qDeleteAll(item->takeChildren());
        }
    } else {
        bool fileitem_created = false;
        if (item) {
            qDeleteAll(item->takeChildren());
        } else {
            item = new FileItem(url, m_tree, m_document);
            fileitem_created = true;
        }
        if (m_document->isOpened() && url == m_document->currentDocument()) {
            item->setIcon(0, VIcon(QStringLiteral("bookmarks")));
            item->setExpanded(true);
        }
        item->addChildren(createItems(url, urlbookmarks));

        if (fileitem_created) {
            // A new file row goes to its place by title.
            m_tree->sortItems(0, Qt::AscendingOrder);
        }
        item->sortChildren(0, Qt::AscendingOrder);
    }

    followEdits(true);
}

void BookmarkList::followEdits(bool follow)
{
    if (follow)
        connect(m_tree, &QTreeWidget::itemChanged, this, &BookmarkList::slotChanged, Qt::UniqueConnection);
    else
        disconnect(m_tree, &QTreeWidget::itemChanged, this, &BookmarkList::slotChanged);
}
