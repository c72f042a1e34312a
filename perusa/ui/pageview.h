#ifndef PAGEVIEW_H
#define PAGEVIEW_H

#include "observer.h"
#include "pageviewmessage.h"
#include "view.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QVector>

class QAction;
class QColor;
class QMouseEvent;
class QPainter;
class VMenu;
class VActionCollection;
class PageViewItem;
class PageViewPrivate;

namespace Perusa
{
class Action;
class Annotation;
class Document;
class DocumentViewport;
class MovieAction;
class Page;
class RenditionAction;
class RegularAreaRect;
}

// The viewer component's central widget: a scroll area showing every page
// of the open document as one PageViewItem, laid out in one of four view
// modes, zoomed, following the document's viewport and asking it for the
// page images it shows. The component owns it; the document only observes
// it (as an observer and a named view).
class PageView : public QAbstractScrollArea, public Perusa::DocumentObserver, public Perusa::View
{
    Q_OBJECT
public:
    PageView(QWidget *parent, Perusa::Document *document);
    ~PageView() override;

    // Only the first four are ever the current mode; the rest are requests
    // to updateZoom.
    enum ZoomMode {
        ZoomFixed = 0,
        ZoomFitWidth = 1,
        ZoomFitPage = 2,
        ZoomFitAuto = 3,
        ZoomIn = 4,
        ZoomOut = 5,
        ZoomRefreshCurrent = 6,
    };

    enum ClearMode {
        ClearAllSelection = 0,
        ClearOnlyDividers = 1,
    };

    // As the ViewMode setting stores them.
    enum ViewMode {
        Single = 0,
        Facing = 1,
        FacingFirstCentered = 2,
        Summary = 3,
    };

    // As the MouseMode setting stores them.
    enum MouseMode {
        Browse = 0,
        Zoom = 1,
        RectSelect = 2,
        TextSelect = 3,
        TableSelect = 4,
        Magnifier = 5,
    };

    // Actions the view creates in the component's collection: the first two
    // while the component is built, the third once it is interactive.
    void setupBaseActions(VActionCollection *collection);
    void setupViewerActions(VActionCollection *collection);
    void setupActions(VActionCollection *collection);
    void updateActionState(bool hasPages, bool documentChanged, bool hasFormWidgets);
    VActionCollection *actionCollection() const;
    QAction *toggleFormsAction() const;

    // Re-reads the component's settings after the settings dialog.
    void reparseConfig();
    // A duration of -1 asks for one that suits the texts' length.
    void displayMessage(const QString &message, const QString &details = QString(),
                        PageViewMessage::Icon icon = PageViewMessage::Info, int durationMs = -1);

    // Content coordinates are viewport coordinates plus the scroll position.
    int contentAreaWidth() const;
    int contentAreaHeight() const;
    QPoint contentAreaPosition() const;
    QPoint contentAreaPoint(const QPoint &pos) const;
    QPointF contentAreaPoint(const QPointF &pos) const;

    bool areSourceLocationsShownGraphically() const;
    void setShowSourceLocationsGraphically(bool show);
    void setLastSourceLocationViewport(const Perusa::DocumentViewport &viewport);
    void clearLastSourceLocationViewport();

    void toggleFormWidgets(bool on);
    void updateZoom(ZoomMode newMode);
    // Single page, fit width, on the given page (the page context menu).
    void fitPageWidth(int page);
    bool canFitPageWidth() const;
    // Columns of the present view mode, as keys and preloading count them.
    int viewColumns() const;
    void updateCursor();
    void updateCursor(const QPoint &contentPoint);
    void selectionClear(ClearMode mode = ClearAllSelection);

    // Observer.
    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyViewportChanged(bool smoothMove) override;
    void notifyPageChanged(int pageNumber, int changedFlags) override;
    void notifyContentsCleared(int changedFlags) override;
    void notifyZoom(int factor) override;
    bool canUnloadPixmap(int pageNumber) const override;
    void notifyCurrentPageChanged(int previous, int current) override;

    // View.
    bool supportsCapability(ViewCapability capability) const override;
    CapabilityFlags capabilityFlags(ViewCapability capability) const override;
    QVariant capability(ViewCapability capability) const override;
    void setCapability(ViewCapability capability, const QVariant &option) override;

public Q_SLOTS:
    void openAnnotationWindow(Perusa::Annotation *annotation, int pageNumber);
    void slotToggleAnnotator(bool on);
    void slotRelayoutPages();
    void slotRequestVisiblePixmaps(int newValue = -1);
    void slotScrollUp(bool singleStep = false);
    void slotScrollDown(bool singleStep = false);
    void center(int cx, int cy);

Q_SIGNALS:
    void rightClick(const Perusa::Page *page, const QPoint &pos);
    void mouseBackButtonClick();
    void mouseForwardButtonClick();
    void escPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void tabletEvent(QTabletEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updatePageStep();
    void resizeContentArea(const QSize &size);
    void center(const QPoint &point);
    void hideAnnotationToolsForMode();

    PageViewPrivate *d;

private Q_SLOTS:
    void slotRealNotifyViewportChanged(bool smoothMove);
    void slotAnnotationWindowDestroyed(QObject *window);
    void delayedResizeEvent();
    void slotMoveViewport();
    void slotShowWelcome();
    void slotAutoScoll();
    void slotAutoScrollUp();
    void slotAutoScrollDown();
    void slotDragScroll();
    void slotShowSizeAllCursor();
    void slotZoom();
    void slotZoomIn();
    void slotZoomOut();
    void slotFitToWidthToggled(bool checked);
    void slotFitToPageToggled(bool checked);
    void slotAutoFitToggled(bool checked);
    void slotViewMode(QAction *action);
    void slotContinuousToggled(bool checked);
    void slotTrimMarginsToggled(bool checked);
    void slotRotateClockwise();
    void slotRotateCounterClockwise();
    void slotRotateOriginal();
    void slotPageSizes(int index);
    void slotSetMouseNormal();
    void slotSetMouseZoom();
    void slotSetMouseMagnifier();
    void slotSetMouseSelect();
    void slotSetMouseTextSelect();
    void slotSetMouseTableSelect();
    void slotToggleChangeColors();
    void slotSpeakDocument();
    void slotSpeakCurrentPage();
    void slotStopSpeaks();
    void slotToggleForms();
    void slotFormChanged(int pageNumber);
    void slotRefreshPage();
    void slotAction(Perusa::Action *action);
    void slotProcessMovieAction(const Perusa::MovieAction *action);
    void slotProcessRenditionAction(const Perusa::RenditionAction *action);

    friend class PageViewPrivate;

    // Painting and selections.
public Q_SLOTS:
    // Puts the selected text on the clipboard (not the selection buffer).
    void copyTextSelection() const;
    // Selects the whole text of every page.
    void selectAll();

private:
    void drawTableDividers(QPainter *painter);

    // Selections: the rectangle, the text and the table, and what their
    // gestures open or copy when they end.
public:
    // Starts a rectangle selection at a content point; every other
    // selection is cleared first. aboveAll is accepted and ignored.
    void selectionStart(const QPoint &pos, const QColor &color, bool aboveAll = false);
    // Extends the rectangle or the text selection to a content point.
    void updateSelection(const QPoint &pos);
    // The text areas between two content points, one per page from
    // firstPage on (-1 when there are none). The caller owns them.
    QList<Perusa::RegularAreaRect *> textSelections(const QPoint &start, const QPoint &end, int &firstPage);
    // Clears the text selection of every page that has one.
    void textSelectionClear();
    // Fills the table's column and row dividers from the words it covers.
    void guessTableDividers();
    // Appends the "search for the text with" submenu; nothing for a blank
    // text or when no search provider is known.
    void addWebShortcutsMenu(VMenu *menu, const QString &text);

    // Called by the mouse handlers. A release in RectSelect mode (also
    // the end of a right-drag in Browse): the copy/save/speak menu.
    void rectSelectionEnd(QMouseEvent *event);
    // A release in TextSelect mode: the selection clipboard, or on a right
    // release over selected text the text menu.
    void textSelectionEnd(QMouseEvent *event);
    // A release in TableSelect mode: cuts the table into page parts on its
    // first release and copies the table on every release.
    void tableSelectionEnd(QMouseEvent *event);
    // A left press in TableSelect mode while the table has parts: adds or
    // removes the divider nearest the content point.
    void tableSelectionPress(const QPoint &contentPoint);

private Q_SLOTS:
    void slotHandleWebShortcutAction();
    void slotConfigureWebShortcuts();

    // Pointer input, scrolling and the magnifier.
public:
    // The item under a content point: the first shown item the point lies
    // strictly inside of horizontally and above the bottom of; a point on
    // or above that item's top edge has no item.
    PageViewItem *pickItemOnPoint(int x, int y);

public Q_SLOTS:
    // A key event another widget hands on, treated as the view's own.
    void externalKeyPressEvent(QKeyEvent *event);

private:
    // Shows the page region under a content point in the magnifier.
    void updateMagnifier(const QPoint &contentPoint);
    void stopAutoScroll();
    // Parts of the pointer handling in Browse mode.
    void moveDraggedAnnotation(const QPoint &contentPoint);
    void dragPages(const QPoint &globalPos);
    void browseRelease(QMouseEvent *event, const QPoint &contentPoint);
};

#endif
