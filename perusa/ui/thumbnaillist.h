#ifndef THUMBNAILLIST_H
#define THUMBNAILLIST_H

// The thumbnails panel of the side bar: every page (or the pages the
// thumbnail filter found) as a small image with its number, the current
// page highlighted, the part the page view shows drawn as a frame that can
// be dragged. A document observer that asks for images of the thumbnails
// in view only; the component registers it and owns it, and the document
// must outlive it.

#include "observer.h"

#include <QScrollArea>

class ThumbnailListPrivate;

namespace Perusa
{
class Document;
}

class ThumbnailList : public QScrollArea, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    ThumbnailList(QWidget *parent, Perusa::Document *document);
    ~ThumbnailList() override;

    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyCurrentPageChanged(int previous, int current) override;
    void notifyPageChanged(int pageNumber, int changedFlags) override;
    void notifyContentsCleared(int changedFlags) override;
    void notifyVisibleRectsChanged() override;
    bool canUnloadPixmap(int pageNumber) const override;

    // Repaints the thumbnails in view (after a change of settings).
    void updateWidgets();

public Q_SLOTS:
    // Stores the choice and builds the thumbnails anew.
    void slotFilterBookmarks(bool filterOn);

Q_SIGNALS:
    void rightClick(const Perusa::Page *page, const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private Q_SLOTS:
    void slotRequestVisiblePixmaps(int newContentsY = -1);
    void slotDelayTimeout();

private:
    friend class ThumbnailListPrivate;
    ThumbnailListPrivate *d;
};

#endif
