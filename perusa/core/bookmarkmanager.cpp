/*
 * Keeps bookmarks as entries of an XML store, with one top-level folder per document, found by its
 * URL, and the viewport of each entry held in the URL's fragment. Lookups and edits reach a folder
 * mainly through bookmarkFind, which remembers folder addresses until the store reports a change.
 * Per-page counts belong to the URL last given to setUrl and let isBookmarked answer without
 * reading the store. Adding and removing adjust the folder and the counts first and call
 * emitChanged last; a change reported by the store arrives in _o_changed, which recounts and
 * notifies observers of pages whose counts differ.
 */
#include "bookmarkmanager.h"

// One document's bookmarks: the manager is made with the document's private
// part and tells the document's observers when a page's bookmarks change,
// which Document has no public call for.
#include "document_p.h"
#include "observer.h"

#include "vglobal.h"
#include "vstandarddirs.h"

#include <conduit/vbookmarkaction.h>
#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>
#include <conduit/vbookmarkowner.h>

#include <QHash>

#include <algorithm>
#include <cmath>

namespace Perusa
{

namespace
{

// A folder's document: its stored URL, or its title when that is no URL.
VUrl folderUrl(const VBookmark &folder)
{
    const VUrl stored = folder.url();
    // titleFor gives a new folder the document's path or display URL as its title, so the title
    // can lead back to the document as long as the folder has not been renamed.
    return stored.isValid() ? stored : VUrl(folder.fullText());
}

QString titleFor(const VUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
}

// Parses the fragment that addBookmark and setPageBookmark write with toString. Code that counts
// or matches pages tests isValid first, since an entry need not carry a usable position.
DocumentViewport viewportOf(const VBookmark &bookmark)
{
    return DocumentViewport(bookmark.url().htmlRef());
}

bool isPlainBookmark(const VBookmark &entry)
{
    return !entry.isGroup() && !entry.isSeparator();
}

// Two invalid viewports do not match, so an entry without a position equals nothing. The tolerance
// allows for digits lost when coordinates pass through text: 0.25 and 0.2500004 match, 0.25 and
// 0.250002 do not.
bool sameViewport(const DocumentViewport &a, const DocumentViewport &b)
{
    return a.isValid() && b.isValid() && a.pageNumber == b.pageNumber && a.position.anchor == b.position.anchor
           && std::abs(a.position.x - b.position.x) < 0.000001 && std::abs(a.position.y - b.position.y) < 0.000001;
}

bool bookmarkLessThan(const VBookmark &a, const VBookmark &b)
{
    return viewportOf(a) < viewportOf(b);
}

// Works on the htmlRef property that PerusaBookmarkAction sets, because a plain QAction gives no
// access to its bookmark.
bool actionLessThan(const QAction *a, const QAction *b)
{
    return DocumentViewport(a->property("htmlRef").toString()) < DocumentViewport(b->property("htmlRef").toString());
}

}

// A menu action for one bookmark, numbered by its page.
class PerusaBookmarkAction : public VBookmarkAction
{
public:
    PerusaBookmarkAction(const DocumentViewport &viewport, const VBookmark &bookmark, VBookmarkOwner *owner,
                         QObject *parent)
        : VBookmarkAction(bookmark, owner, parent)
    {
        // The property counts pages from 1 and keeps 0 for a bookmark without a valid viewport.
        // Page index 4 gives 5, and the text then starts with "5 - ".
        setProperty("pageNumber", viewport.isValid() ? viewport.pageNumber + 1 : 0);
        setProperty("htmlRef", bookmark.url().htmlRef());
        if (viewport.isValid())
            setText(QString::number(viewport.pageNumber + 1) + QStringLiteral(" - ") + text());
    }
};

// Also serves as the owner passed to the bookmark actions, so opening a bookmark ends in
// openBookmark and leaves the manager as its openUrl signal. The actions should therefore be gone
// before the manager is.
class BookmarkManager::Private : public VBookmarkOwner
{
public:
    explicit Private(BookmarkManager *qq, DocumentPrivate *doc)
        : manager(qq)
        , document(doc)
    {
    }

    ~Private() override { groupAddressCache.clear(); }

    QString currentTitle() const override { return titleFor(url); }
    QString currentUrl() const override { return url.toDisplayString(); }
    bool enableOption(BookmarkOption) const override { return false; }
    void openBookmark(const VBookmark &bookmark, Qt::MouseButtons, Qt::KeyboardModifiers) override
    {
        emit manager->openUrl(bookmark.url());
    }

    // The folder of the document, made when create is set and there is none;
    // false without a folder.
    bool bookmarkFind(const VUrl &documentUrl, bool create, VBookmarkGroup *result) const;
    void _o_changed(const QString &groupAddress, const QString &caller);

    // Zero without a document, which makes the add and remove calls that take a page refuse
    // whatever page they are given.
    int pageCount() const { return document ? document->pages.count() : 0; }
    // Compares with the document's own URL and not with the url member, which holds whatever
    // setUrl was last given; the two can differ.
    bool isOpenDocument(const VUrl &documentUrl) const { return document && documentUrl == document->url; }

    BookmarkManager *manager;
    VUrl url;
    // Keyed by zero-based page. A removal can leave an entry at zero, so test for a count above
    // zero and not for the key.
    QHash<int, int> pageBookmarkCounts;
    DocumentPrivate *document;
    QString storeFile;
    VBookmarkManager *store = nullptr;
    // Maps a document URL to the address of its folder. It is filled during const lookups, hence
    // mutable.
    mutable QHash<VUrl, QString> groupAddressCache;
};

// Tries the remembered address, then walks the top-level folders, then makes a folder if create is
// set. When false is returned, result is untouched. Plain lookups pass create as false so that
// reading leaves no empty folders in the store.
bool BookmarkManager::Private::bookmarkFind(const VUrl &documentUrl, bool create, VBookmarkGroup *result) const
{
    auto it = groupAddressCache.constFind(documentUrl);
    if (it != groupAddressCache.constEnd()) {
        const VBookmarkGroup group = store->findByAddress(it.value()).toGroup();
        if (result)
            *result = group;
        return true;
    }

    const VBookmarkGroup root = store->root();
    for (VBookmark entry = root.first(); !entry.isNull(); entry = root.next(entry)) {
        if (entry.isSeparator() || !entry.isGroup())
            continue;
        // The first folder in store order wins if several stand for the same document.
        if (folderUrl(entry) == documentUrl) {
            groupAddressCache.insert(documentUrl, entry.address());
            if (result)
                *result = entry.toGroup();
            return true;
        }
    }

    if (!create)
        return false;
    VBookmarkGroup folder = store->root().createNewFolder(titleFor(documentUrl));
    // With the URL stored beside the title, the folder is still found after renameBookmark has
    // changed the title.
    folder.setUrl(documentUrl);
    groupAddressCache.insert(documentUrl, folder.address());
    if (result)
        *result = folder;
    return true;
}

void BookmarkManager::Private::_o_changed(const QString &groupAddress, const QString &caller)
{
    Q_UNUSED(caller);
    if (groupAddress.isEmpty())
        return;

    VUrl changedUrl;
    bool cached = false;
    for (auto it = groupAddressCache.begin(); it != groupAddressCache.end(); ++it) {
        if (it.value() == groupAddress) {
            changedUrl = it.key();
            // Dropping the address makes the recount below search for the folder again instead of
            // following an address that the change may have made stale.
            groupAddressCache.erase(it);
            cached = true;
            // The erase has invalidated the iterator, so the loop must end here.
            break;
        }
    }
    if (!cached) {
        const VBookmark entry = store->findByAddress(groupAddress);
        if (entry.isNull())
            return;
        changedUrl = folderUrl(entry);
    }

    emit manager->bookmarksChanged(changedUrl);

    if (changedUrl == url) {
        // Copied before setUrl rebuilds the counts, since the difference names the pages to
        // report. A page added or removed through this class has its count adjusted already, so
        // the recount agrees and the page is not reported twice.
        const QHash<int, int> oldCounts = pageBookmarkCounts;
        manager->setUrl(url);
        manager->reportChangedPages(oldCounts);
    }

    emit manager->saved();
}

BookmarkManager::BookmarkManager(DocumentPrivate *document)
    : QObject(document ? document->owner : nullptr)
    , d(new Private(this, document))
{
    setObjectName(QStringLiteral("Perusa::BookmarkManager"));
    d->storeFile = VStandardDirs::locateLocal("data", QStringLiteral("perusa/bookmarks.xml"));
    d->store = VBookmarkManager::managerForFile(d->storeFile, QStringLiteral("perusa"));
    d->store->setEditorOptions(VGlobal::caption(), false);
    d->store->setUpdate(true);
    connect(d->store, &VBookmarkManager::changed, this,
            [this](const QString &address, const QString &caller) { d->_o_changed(address, caller); });
}

BookmarkManager::~BookmarkManager()
{
    delete d;
}

// Rebuilds the counts from the store. A document without a folder ends with empty counts and gets
// no folder, and entries without a valid viewport count for no page.
void BookmarkManager::setUrl(const VUrl &url)
{
    d->url = url;
    d->pageBookmarkCounts.clear();
    VBookmarkGroup folder;
    if (!d->bookmarkFind(url, false, &folder))
        return;
    for (VBookmark entry = folder.first(); !entry.isNull(); entry = folder.next(entry)) {
        if (!isPlainBookmark(entry))
            continue;
        const DocumentViewport viewport = viewportOf(entry);
        if (viewport.isValid())
            d->pageBookmarkCounts[viewport.pageNumber]++;
    }
}

VUrl BookmarkManager::url() const
{
    return d->url;
}

// Reads folders as bookmarkFind does, so a URL returned here can be passed to bookmarks(). Two
// folders for one document list it twice.
QList<VUrl> BookmarkManager::files() const
{
    QList<VUrl> urls;
    const VBookmarkGroup root = d->store->root();
    for (VBookmark entry = root.first(); !entry.isNull(); entry = root.next(entry)) {
        if (entry.isGroup() && !entry.isSeparator())
            urls.append(folderUrl(entry));
    }
    return urls;
}

// Separators and nested folders are skipped, not descended into. Entries come in store order, and
// an unknown document gives an empty list.
VBookmark::List BookmarkManager::bookmarks(const VUrl &url) const
{
    VBookmark::List list;
    VBookmarkGroup folder;
    if (!d->bookmarkFind(url, false, &folder))
        return list;
    for (VBookmark entry = folder.first(); !entry.isNull(); entry = folder.next(entry)) {
        if (isPlainBookmark(entry))
            list.append(entry);
    }
    return list;
}

VBookmark::List BookmarkManager::bookmarks() const
{
    return bookmarks(d->url);
}

VBookmark::List BookmarkManager::bookmarks(int page) const
{
    VBookmark::List list;
    for (const VBookmark &entry : bookmarks()) {
        const DocumentViewport viewport = viewportOf(entry);
        if (viewport.isValid() && viewport.pageNumber == page)
            list.append(entry);
    }
    return list;
}

VBookmark BookmarkManager::bookmark(int page) const
{
    const VBookmark::List list = bookmarks(page);
    return list.isEmpty() ? VBookmark() : list.first();
}

VBookmark BookmarkManager::bookmark(const DocumentViewport &viewport) const
{
    // The count spares the walk through the store for a page without bookmarks. It refers to the
    // document given to setUrl, as does the list searched below.
    if (!viewport.isValid() || !isBookmarked(viewport.pageNumber))
        return VBookmark();
    for (const VBookmark &entry : bookmarks()) {
        if (sameViewport(viewportOf(entry), viewport))
            return entry;
    }
    return VBookmark();
}

bool BookmarkManager::isBookmarked(int page) const
{
    // value() does not insert, so asking about a page leaves the hash as it is.
    return d->pageBookmarkCounts.value(page, 0) > 0;
}

bool BookmarkManager::isBookmarked(const DocumentViewport &viewport) const
{
    return !bookmark(viewport).isNull();
}

QString BookmarkManager::titleForUrl(const VUrl &url) const
{
    VBookmarkGroup folder;
    if (!d->bookmarkFind(url, false, &folder))
        return QString();
    return folder.fullText();
}

// Sorts a copy, as store order need not follow the pages. The comparison is strict, so a viewport
// that stands on a bookmark moves on to the next one.
VBookmark BookmarkManager::nextBookmark(const DocumentViewport &viewport) const
{
    VBookmark::List list = bookmarks();
    std::sort(list.begin(), list.end(), bookmarkLessThan);
    for (const VBookmark &entry : qAsConst(list)) {
        if (viewport < viewportOf(entry))
            return entry;
    }
    return VBookmark();
}

// Walks the sorted list backwards to the nearest entry strictly before the viewport: with
// bookmarks on pages 2, 5 and 9, the one on page 5 leads to page 2.
VBookmark BookmarkManager::previousBookmark(const DocumentViewport &viewport) const
{
    VBookmark::List list = bookmarks();
    std::sort(list.begin(), list.end(), bookmarkLessThan);
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (viewportOf(*it) < viewport)
            return *it;
    }
    return VBookmark();
}

QList<QAction *> BookmarkManager::actionsForUrl(const VUrl &url) const
{
    QList<QAction *> actions;
    const VBookmarkGroup root = d->store->root();
    for (VBookmark entry = root.first(); !entry.isNull(); entry = root.next(entry)) {
        if (!entry.isGroup() || entry.isSeparator() || folderUrl(entry) != url)
            continue;
        const VBookmarkGroup folder = entry.toGroup();
        for (VBookmark child = folder.first(); !child.isNull(); child = folder.next(child)) {
            if (isPlainBookmark(child))
                actions.append(new PerusaBookmarkAction(viewportOf(child), child, d, nullptr));
        }
        break;
    }
    std::sort(actions.begin(), actions.end(), actionLessThan);
    return actions;
}

void BookmarkManager::notifyPage(int page) const
{
    if (!d->document)
        return;
    for (DocumentObserver *observer : qAsConst(d->document->observers))
        observer->notifyPageChanged(page, DocumentObserver::BookmarkChanged);
}

// Compares over the union of old and current pages, so first and last bookmarks of a page are both
// noticed. Old counts {2: 1, 5: 2} against new {2: 1, 5: 1, 7: 1} report pages 5 and 7.
void BookmarkManager::reportChangedPages(const QHash<int, int> &oldCounts) const
{
    QList<int> pageNumbers = oldCounts.keys() + d->pageBookmarkCounts.keys();
    std::sort(pageNumbers.begin(), pageNumbers.end());
    // std::unique removes neighbours only, so it depends on the sort above; a page present in both
    // hashes would otherwise be reported twice.
    pageNumbers.erase(std::unique(pageNumbers.begin(), pageNumbers.end()), pageNumbers.end());
    for (int page : qAsConst(pageNumbers)) {
        if (page < 0)
            continue;
        const int before = oldCounts.value(page, 0);
        const int now = d->pageBookmarkCounts.value(page, 0);
        const bool wasMarked = before > 0;
        const bool isMarked = now > 0;
        if (wasMarked != isMarked || (wasMarked && before != now))
            notifyPage(page);
    }
}

// Refuses a page that has a valid bookmark at any position, and makes the folder on first use. The
// caller checks the page range and notifies the observers.
bool BookmarkManager::setPageBookmark(int page)
{
    VBookmarkGroup folder;
    d->bookmarkFind(d->url, true, &folder);
    for (VBookmark entry = folder.first(); !entry.isNull(); entry = folder.next(entry)) {
        if (!isPlainBookmark(entry))
            continue;
        const DocumentViewport viewport = viewportOf(entry);
        if (viewport.isValid() && viewport.pageNumber == page)
            return false;
    }
    // Counted ahead of emitChanged, so that a recount in _o_changed finds nothing new to report.
    d->pageBookmarkCounts[page]++;
    VUrl target = d->url;
    target.setHTMLRef(DocumentViewport(page).toString());
    folder.addBookmark(QStringLiteral("#") + QString::number(page + 1), target, QString());
    d->store->emitChanged(folder);
    return true;
}

// Deletes the first matching entry in store order, so a page with several bookmarks stays marked
// and needs one call for each.
bool BookmarkManager::removePageBookmark(int page)
{
    VBookmarkGroup folder;
    if (!d->bookmarkFind(d->url, false, &folder))
        return false;
    for (VBookmark entry = folder.first(); !entry.isNull(); entry = folder.next(entry)) {
        if (!isPlainBookmark(entry))
            continue;
        const DocumentViewport viewport = viewportOf(entry);
        if (viewport.isValid() && viewport.pageNumber == page) {
            folder.deleteBookmark(entry);
            d->pageBookmarkCounts[page]--;
            d->store->emitChanged(folder);
            // The loop cannot go on from here, since next() would have to start from an entry that
            // has just been deleted.
            return true;
        }
    }
    return false;
}

void BookmarkManager::addBookmark(int page)
{
    if (page >= 0 && page < d->pageCount() && setPageBookmark(page))
        notifyPage(page);
}

void BookmarkManager::addBookmark(const DocumentViewport &viewport)
{
    addBookmark(d->url, viewport, QString());
}

// Allows several bookmarks on one page as long as their positions differ, unlike addBookmark(int).
// An empty title asks for a generated one.
bool BookmarkManager::addBookmark(const VUrl &url, const DocumentViewport &viewport, const QString &title)
{
    // The open document's pages bound only its own bookmarks.
    const bool openDocument = d->isOpenDocument(url);
    if (!url.isValid() || !viewport.isValid() || (openDocument && viewport.pageNumber >= d->pageCount()))
        return false;

    VBookmarkGroup folder;
    d->bookmarkFind(url, true, &folder);
    int samePage = 0;
    for (VBookmark entry = folder.first(); !entry.isNull(); entry = folder.next(entry)) {
        if (!isPlainBookmark(entry))
            continue;
        const DocumentViewport other = viewportOf(entry);
        if (sameViewport(other, viewport))
            return false;
        if (other.isValid() && other.pageNumber == viewport.pageNumber)
            ++samePage;
    }

    QString newTitle = title;
    if (newTitle.isEmpty()) {
        // On page index 2 the first bookmark becomes "#3", the next one "#3-1" and the one after
        // that "#3-2".
        newTitle = samePage == 0 ? QStringLiteral("#%1").arg(viewport.pageNumber + 1)
                                 : QStringLiteral("#%1-%2").arg(viewport.pageNumber + 1).arg(samePage);
    }
    VUrl target = url;
    target.setHTMLRef(viewport.toString());
    folder.addBookmark(newTitle, target, QString());

    // The counts belong to the URL of setUrl and the observers to the open document, so both must
    // be this one before either is touched.
    if (openDocument && url == d->url) {
        d->pageBookmarkCounts[viewport.pageNumber]++;
        notifyPage(viewport.pageNumber);
    }
    d->store->emitChanged(folder);
    return true;
}

void BookmarkManager::removeBookmark(int page)
{
    if (page >= 0 && page < d->pageCount() && removePageBookmark(page))
        notifyPage(page);
}

void BookmarkManager::removeBookmark(const DocumentViewport &viewport)
{
    // A viewport without a bookmark yields a null one here, which the overload refuses with -1.
    if (viewport.pageNumber >= 0 && viewport.pageNumber < d->pageCount())
        removeBookmark(d->url, bookmark(viewport));
}

int BookmarkManager::removeBookmark(const VUrl &url, const VBookmark &bookmark)
{
    if (!url.isValid() || bookmark.isNull() || bookmark.isGroup() || bookmark.isSeparator())
        return -1;
    const DocumentViewport viewport = viewportOf(bookmark);
    if (!viewport.isValid())
        return -1;
    VBookmarkGroup folder;
    if (!d->bookmarkFind(url, false, &folder))
        return -1;
    // Only a bookmark of this document's folder is this document's to remove.
    if (bookmark.parentGroup() != folder)
        return -1;

    folder.deleteBookmark(bookmark);
    if (url == d->url) {
        d->pageBookmarkCounts[viewport.pageNumber]--;
        notifyPage(viewport.pageNumber);
    }
    d->store->emitChanged(folder);
    return viewport.pageNumber;
}

void BookmarkManager::removeBookmarks(const VUrl &url, const VBookmark::List &list)
{
    if (!url.isValid() || list.isEmpty())
        return;
    VBookmarkGroup folder;
    if (!d->bookmarkFind(url, false, &folder))
        return;

    // Observers are told after the whole list is done, so a page that loses several bookmarks gets
    // one notice.
    const QHash<int, int> oldCounts = d->pageBookmarkCounts;
    const bool current = url == d->url;
    bool deleted = false;
    for (const VBookmark &entry : list) {
        if (entry.isNull() || entry.parentGroup() != folder)
            continue;
        folder.deleteBookmark(entry);
        deleted = true;
        if (current) {
            const DocumentViewport viewport = viewportOf(entry);
            if (viewport.isValid())
                d->pageBookmarkCounts[viewport.pageNumber]--;
        }
    }
    if (current)
        reportChangedPages(oldCounts);
    if (deleted)
        d->store->emitChanged(folder);
}

// The bookmark has to belong to the current document, because that document's folder is the one
// announced as changed.
void BookmarkManager::renameBookmark(VBookmark *bookmark, const QString &title)
{
    VBookmarkGroup folder;
    if (!bookmark || !d->bookmarkFind(d->url, false, &folder))
        return;
    bookmark->setFullText(title);
    d->store->emitChanged(folder);
}

void BookmarkManager::renameBookmark(const VUrl &url, const QString &title)
{
    VBookmarkGroup folder;
    if (!url.isValid() || !d->bookmarkFind(url, false, &folder))
        return;
    folder.setFullText(title);
    d->store->emitChanged(folder);
}

void BookmarkManager::save()
{
    d->store->emitChanged();
    emit saved();
}

}

#include "moc_bookmarkmanager.cpp"
