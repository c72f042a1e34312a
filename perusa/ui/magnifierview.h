#ifndef MAGNIFIERVIEW_H
#define MAGNIFIERVIEW_H

#include "area.h"
#include "observer.h"

#include <QWidget>

class QPainter;

namespace Perusa
{
class Document;
class Page;
}

// The magnifier window of the page view: a hidden child widget and a
// document observer of its own, so that it gets its own page images, drawn
// at ten times the page's natural size around one point. The page view owns
// it, shows and moves it.
class MagnifierView : public QWidget, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    MagnifierView(Perusa::Document *document, QWidget *parent);
    ~MagnifierView() override;

    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyPageChanged(int pageNumber, int changedFlags) override;
    bool canUnloadPixmap(int pageNumber) const override;
    void notifyCurrentPageChanged(int previous, int current) override;

    // Centres the window on a normalized point of a page.
    void updateView(const Perusa::NormalizedPoint &point, const Perusa::Page *page);
    // Moves the window (parent coordinates) and asks for its image.
    void move(int x, int y);

    // The page region shown, not clipped to the page.
    Perusa::NormalizedRect normalizedView() const;
    const Perusa::Page *shownPage() const { return m_page; }
    int shownPageNumber() const { return m_pageNumber; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void requestPixmap();
    void drawTicks(QPainter *painter);

    Perusa::Document *m_document;
    Perusa::NormalizedPoint m_viewPoint;
    const Perusa::Page *m_page = nullptr;
    int m_pageNumber = -1;
    QVector<Perusa::Page *> m_pages;
};

#endif
