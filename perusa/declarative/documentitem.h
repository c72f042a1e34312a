#ifndef DOCUMENTITEM_H
#define DOCUMENTITEM_H

// The document of a declarative scene: opens one file by path and tells
// the scene its pages, title, search results, bookmarks and contents. Owns
// the viewer document; page and thumbnail items of the scene paint its
// pages under the two observers below. Observer lives in this header, as
// an "observer.h" of its own would shadow the core's.

#include <document.h>
#include <observer.h>

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class TOCModel;

class Observer;

class DocumentItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString windowTitleForDocument READ windowTitleForDocument NOTIFY windowTitleForDocumentChanged)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool opened READ isOpened NOTIFY openedChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged)
    Q_PROPERTY(bool supportsSearching READ supportsSearching NOTIFY supportsSearchingChanged)
    Q_PROPERTY(bool searchInProgress READ isSearchInProgress NOTIFY searchInProgressChanged)
    Q_PROPERTY(QVariantList matchingPages READ matchingPages NOTIFY matchingPagesChanged)
    Q_PROPERTY(TOCModel *tableOfContents READ tableOfContents CONSTANT)
    Q_PROPERTY(QVariantList bookmarkedPages READ bookmarkedPages NOTIFY bookmarkedPagesChanged)
    Q_PROPERTY(QStringList bookmarks READ bookmarks NOTIFY bookmarksChanged)
public:
    explicit DocumentItem(QObject *parent = nullptr);
    ~DocumentItem() override;

    void setPath(const QString &path);
    QString path() const;
    QString windowTitleForDocument() const;
    void setCurrentPage(int page);
    int currentPage() const;
    bool isOpened() const;
    int pageCount() const;
    bool supportsSearching() const;
    bool isSearchInProgress() const;
    QVariantList matchingPages() const;
    TOCModel *tableOfContents() const;
    QVariantList bookmarkedPages() const;
    QStringList bookmarks() const;

    Q_INVOKABLE void searchText(const QString &text);
    Q_INVOKABLE void resetSearch();

    Perusa::Document *document();
    // Made on first use.
    Observer *thumbnailObserver();
    Observer *pageviewObserver();

Q_SIGNALS:
    void pathChanged();
    void pageCountChanged();
    void openedChanged();
    void searchInProgressChanged();
    void matchingPagesChanged();
    void currentPageChanged();
    void supportsSearchingChanged();
    void bookmarkedPagesChanged();
    void bookmarksChanged();
    void windowTitleForDocumentChanged();

private Q_SLOTS:
    void searchFinished(int id, Perusa::Document::SearchStatus endStatus);

private:
    void setAllPagesMatching();
    void setSearchInProgress(bool inProgress);

    Perusa::Document *m_document;
    TOCModel *m_tocModel;
    QList<int> m_matchingPages;
    bool m_searchInProgress = false;
    Observer *m_thumbnailObserver = nullptr;
    Observer *m_pageviewObserver = nullptr;
};

// Hears the document's page changes for the items that paint under it;
// images asked for under one observer are kept apart from the other's.
// Registered with the document of its parent item.
class Observer : public QObject, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    explicit Observer(DocumentItem *parent);
    ~Observer() override;

    void notifyPageChanged(int page, int flags) override;

Q_SIGNALS:
    void pageChanged(int page, int flags);

private:
    DocumentItem *m_document;
};

#endif
