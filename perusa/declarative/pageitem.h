#ifndef PAGEITEM_H
#define PAGEITEM_H

// A declarative scene item that shows one page of a DocumentItem: it asks
// for a page image of its own size, paints it, follows an optional
// flickable to know which part of the page is in view, and reads and edits
// the page's bookmarks. The document item and the flickable are held
// weakly; when either goes away the item acts as if none were set.

#include <documentviewport.h>
#include <view.h>

#include <QPointer>
#include <QQuickPaintedItem>
#include <QStringList>

class QTimer;
class DocumentItem;

namespace Perusa
{
class Page;
}

class PageItem : public QQuickPaintedItem, public Perusa::View
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(DocumentItem *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(int pageNumber READ pageNumber WRITE setPageNumber NOTIFY pageNumberChanged)
    Q_PROPERTY(bool smooth READ smooth WRITE setSmooth)
    Q_PROPERTY(bool bookmarked READ isBookmarked WRITE setBookmarked NOTIFY bookmarkedChanged)
    Q_PROPERTY(QStringList bookmarks READ bookmarks NOTIFY bookmarksChanged)
public:
    explicit PageItem(QQuickItem *parent = nullptr);
    ~PageItem() override;

    void setFlickable(QQuickItem *flickable);
    QQuickItem *flickable() const;
    void setDocument(DocumentItem *doc);
    DocumentItem *document() const;
    int pageNumber() const;
    void setPageNumber(int number);
    bool smooth() const;
    void setSmooth(bool smooth);
    bool isBookmarked() const;
    void setBookmarked(bool bookmarked);
    QStringList bookmarks() const;

    // A bookmark string is a bookmark URL: the document URL with a viewport
    // string as its fragment.
    Q_INVOKABLE void goToBookmark(const QString &bookmark);
    // (-1, -1) for a bookmark of another page, or without a flickable.
    Q_INVOKABLE QPointF bookmarkPosition(const QString &bookmark) const;
    Q_INVOKABLE void setBookmarkAtPos(qreal x, qreal y);
    Q_INVOKABLE void removeBookmarkAtPos(qreal x, qreal y);
    // Takes the whole string as a viewport string, not as a URL.
    Q_INVOKABLE void removeBookmark(const QString &bookmark);

    void paint(QPainter *painter) override;

    void setIsThumbnail(bool thumbnail);

Q_SIGNALS:
    void flickableChanged();
    void documentChanged();
    void pageNumberChanged();
    void bookmarkedChanged();
    void bookmarksChanged();

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private Q_SLOTS:
    void delayedRedraw();
    void documentPathChanged();
    void pageHasChanged(int page, int flags);
    void checkBookmarksChanged();
    void contentXChanged();
    void contentYChanged();
    void documentDestroyed();

private:
    // The page, while the document item that owns it is alive.
    const Perusa::Page *livePage() const;
    // Drops the page shown, and the size it gave the item.
    void forgetPage();
    void disconnectDocument();
    // The item's viewport with that normalized position.
    Perusa::DocumentViewport viewportAt(qreal x, qreal y) const;

    const Perusa::Page *m_page = nullptr;
    bool m_smooth = false;
    bool m_intentionalDraw = false;
    bool m_bookmarked = false;
    bool m_isThumbnail = false;
    QPointer<DocumentItem> m_documentItem;
    QTimer *m_redrawTimer;
    QPointer<QQuickItem> m_flickable;
    Perusa::DocumentViewport m_viewport;
};

#endif
