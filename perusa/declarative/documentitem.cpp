#include "documentitem.h"

#include <bookmarkmanager.h>
#include <page.h>
#include <settings.h>
#include <tocmodel.h>
#include <vmimetype.h>
#include <vurl.h>

#include <QColor>
#include <QSet>
#include <QUrl>
#include <QtQml>

namespace
{

// Every search of a document item goes under this id.
const int PageViewSearchId = 2;

}

DocumentItem::DocumentItem(QObject *parent)
    : QObject(parent)
{
    qmlRegisterUncreatableType<TOCModel>("org.vexa.perusa", 1, 0, "TOCModel",
                                         QStringLiteral("Do not create objects of this type."));
    Perusa::Settings::instance(QStringLiteral("perusaproviderrc"));
    m_document = new Perusa::Document(nullptr);
    m_tocModel = new TOCModel(m_document, this);

    connect(m_document, &Perusa::Document::searchFinished, this, &DocumentItem::searchFinished);
    connect(m_document->bookmarkManager(), &Perusa::BookmarkManager::bookmarksChanged, this,
            &DocumentItem::bookmarkedPagesChanged);
    connect(m_document->bookmarkManager(), &Perusa::BookmarkManager::bookmarksChanged, this,
            &DocumentItem::bookmarksChanged);
}

DocumentItem::~DocumentItem()
{
    delete m_document;
}

void DocumentItem::setPath(const QString &path)
{
    // The path the item reports is a URL ("file:///..."), as is what a scene
    // makes with Qt.resolvedUrl: both name a local file. Other URLs are not
    // fetched; they open nothing.
    QString localPath = path;
    const QUrl asUrl(path);
    const bool local = asUrl.isLocalFile();
    const bool remote = !local && asUrl.isValid() && asUrl.scheme().size() > 1;
    if (local)
        localPath = asUrl.toLocalFile();

    // The result is not looked at: a failed open leaves the document's own
    // state (closed, no pages), which the signals below announce.
    const VUrl url = local ? VUrl::fromPath(localPath) : VUrl(path);
    // The document opens nothing over an open one: the file shown so far is
    // closed first, so that its back-end and its data are done with.
    if (m_document->isOpened())
        m_document->closeDocument();
    if (remote)
        qWarning("DocumentItem: %s is not a local file; only local files open", qPrintable(path));
    else
        m_document->openDocument(localPath, url, VMimeType::findByUrl(url));

    // The last file's entries make no sense for another file; a failed
    // open, which has no contents, keeps them.
    if (m_document->isOpened())
        m_tocModel->clear();
    m_tocModel->fill(m_document->documentSynopsis());
    m_tocModel->setCurrentViewport(m_document->viewport());

    setAllPagesMatching();

    emit matchingPagesChanged();
    emit pathChanged();
    emit pageCountChanged();
    emit openedChanged();
    emit supportsSearchingChanged();
    emit windowTitleForDocumentChanged();
}

QString DocumentItem::path() const
{
    return m_document->currentDocument().prettyUrl();
}

QString DocumentItem::windowTitleForDocument() const
{
    const VUrl url = m_document->currentDocument();
    QString title = Perusa::Settings::displayDocumentNameOrPath()
                            == Perusa::Settings::EnumDisplayDocumentNameOrPath::Path
                        ? url.pathOrUrl()
                        : url.fileName();
    if (Perusa::Settings::displayDocumentTitle()) {
        const QString docTitle = m_document->metaData(QStringLiteral("DocumentTitle")).toString();
        if (!docTitle.trimmed().isEmpty())
            title = docTitle;
    }
    return title;
}

void DocumentItem::setCurrentPage(int page)
{
    m_document->setViewportPage(page);
    m_tocModel->setCurrentViewport(m_document->viewport());
    emit currentPageChanged();
}

int DocumentItem::currentPage() const
{
    return m_document->currentPage();
}

bool DocumentItem::isOpened() const
{
    return m_document->isOpened();
}

int DocumentItem::pageCount() const
{
    return int(m_document->pages());
}

bool DocumentItem::supportsSearching() const
{
    return m_document->supportsSearching();
}

bool DocumentItem::isSearchInProgress() const
{
    return m_searchInProgress;
}

QVariantList DocumentItem::matchingPages() const
{
    QVariantList pages;
    pages.reserve(m_matchingPages.size());
    for (int page : m_matchingPages)
        pages.append(page);
    return pages;
}

TOCModel *DocumentItem::tableOfContents() const
{
    return m_tocModel;
}

QVariantList DocumentItem::bookmarkedPages() const
{
    QSet<int> pages;
    const VBookmark::List bookmarks = m_document->bookmarkManager()->bookmarks();
    for (const VBookmark &bookmark : bookmarks) {
        const Perusa::DocumentViewport viewport(bookmark.url().htmlRef());
        pages.insert(viewport.pageNumber);
    }
    QList<int> sorted = pages.values();
    std::sort(sorted.begin(), sorted.end());
    QVariantList result;
    for (int page : qAsConst(sorted))
        result.append(page);
    return result;
}

QStringList DocumentItem::bookmarks() const
{
    QStringList result;
    const VBookmark::List bookmarks = m_document->bookmarkManager()->bookmarks();
    for (const VBookmark &bookmark : bookmarks)
        result << bookmark.url().prettyUrl();
    return result;
}

void DocumentItem::searchText(const QString &text)
{
    if (text.isEmpty()) {
        resetSearch();
        return;
    }
    m_document->cancelSearch();
    m_document->resetSearch(PageViewSearchId);
    // Set before the search starts, so that one ending at once clears it.
    setSearchInProgress(true);
    m_document->searchText(PageViewSearchId, text, true, Qt::CaseInsensitive, Perusa::Document::FindAll, true,
                           QColor(100, 100, 200, 40));
}

void DocumentItem::resetSearch()
{
    m_document->resetSearch(PageViewSearchId);
    setAllPagesMatching();
    setSearchInProgress(false);
    emit matchingPagesChanged();
}

void DocumentItem::searchFinished(int id, Perusa::Document::SearchStatus endStatus)
{
    Q_UNUSED(endStatus);
    if (id != PageViewSearchId)
        return;

    m_matchingPages.clear();
    for (uint i = 0; i < m_document->pages(); ++i) {
        if (m_document->page(int(i))->hasHighlights(PageViewSearchId))
            m_matchingPages << int(i);
    }
    setSearchInProgress(false);
    emit matchingPagesChanged();
}

Perusa::Document *DocumentItem::document()
{
    return m_document;
}

Observer *DocumentItem::thumbnailObserver()
{
    if (!m_thumbnailObserver)
        m_thumbnailObserver = new Observer(this);
    return m_thumbnailObserver;
}

Observer *DocumentItem::pageviewObserver()
{
    if (!m_pageviewObserver)
        m_pageviewObserver = new Observer(this);
    return m_pageviewObserver;
}

void DocumentItem::setAllPagesMatching()
{
    m_matchingPages.clear();
    for (uint i = 0; i < m_document->pages(); ++i)
        m_matchingPages << int(i);
}

void DocumentItem::setSearchInProgress(bool inProgress)
{
    if (m_searchInProgress == inProgress)
        return;
    m_searchInProgress = inProgress;
    emit searchInProgressChanged();
}

Observer::Observer(DocumentItem *parent)
    : QObject(parent)
    , m_document(parent)
{
    parent->document()->addObserver(this);
}

// The document goes before its item's children, so there is nothing to
// unregister from here.
Observer::~Observer() = default;

void Observer::notifyPageChanged(int page, int flags)
{
    emit pageChanged(page, flags);
}
