#ifndef PERUSA_PRESENTATIONWIDGET_H
#define PERUSA_PRESENTATIONWIDGET_H

#include "observer.h"

#include <QRect>
#include <QWidget>

class QAction;
class VActionCollection;
class PresentationWidgetPrivate;

namespace Perusa
{
class Document;
class MovieAction;
class Page;
class RenditionAction;
}

// The full-screen slide show of the open document: a frameless window on
// one screen showing one page at a time, scaled to fit, with transitions,
// a progress circle, automatic advance, a top bar, a pencil and a search
// bar. A document observer with page images of its own. The component
// keeps a guarded pointer to it; it deletes itself when closed.
class PresentationWidget : public QWidget, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    PresentationWidget(QWidget *parent, Perusa::Document *document, VActionCollection *collection);
    ~PresentationWidget() override;

    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyViewportChanged(bool smoothMove) override;
    void notifyPageChanged(int pageNumber, int changedFlags) override;
    bool canUnloadPixmap(int pageNumber) const override;
    void notifyCurrentPageChanged(int previous, int current) override;

    // Moves the window to that screen, as the screen selector does.
    void setScreen(int screen);
    // The link (kind 0) or annotation (kind 2) under a point of the window,
    // and its rectangle there; null for none.
    const void *getObjectRect(int kind, int x, int y, QRect *geometry = nullptr) const;

public Q_SLOTS:
    void slotNextPage();
    void slotPrevPage();
    void slotFirstPage();
    void slotLastPage();
    void slotPageChanged();
    void slotTogglePlayPause();
    void toggleBlackScreenMode(bool);
    void chooseScreen(QAction *action);
    void screenResized(int screen);
    void slotDelayedEvents();
    void slotHideOverlay();
    void slotTransitionStep();
    void togglePencilMode(bool on);
    void clearDrawings();
    void slotFind();
    void slotProcessMovieAction(const Perusa::MovieAction *action);
    void slotProcessRenditionAction(const Perusa::RenditionAction *action);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PresentationWidgetPrivate;
    PresentationWidgetPrivate *const d;
};

#endif
