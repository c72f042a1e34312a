#ifndef PAGEVIEW_P_H
#define PAGEVIEW_P_H

#include "area.h"
#include "pageview.h"
#include "pageviewlayout.h"
#include "pageviewpixmaps.h"

#include <QColor>
#include <QHash>
#include <QLinkedList>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QTime>
#include <QTimer>
#include <QVector>

class QAction;
class QActionGroup;
class VActionCollection;
class VActionMenu;
class VSelectAction;
class VToggleAction;
class AnnotWindow;
class FormWidgetsController;
class MagnifierView;
class PageViewAnnotator;
class PageViewItem;
class PageViewMessage;
class PerusaTTS;
class ToolAction;

namespace Perusa
{
class Annotation;
class Document;
class DocumentObserver;
class DocumentViewport;
class PixmapRequest;
}

// One part of a table selection that spans several pages.
struct TableSelectionPart {
    TableSelectionPart(PageViewItem *item, const Perusa::NormalizedRect &partOnPage,
                       const Perusa::NormalizedRect &partInTable);

    PageViewItem *item; // not owned
    Perusa::NormalizedRect partOnPage; // normalized to the uncropped page
    Perusa::NormalizedRect partInTable; // normalized to the whole selection
};

// The state of one PageView, which creates and deletes it. Members marked
// for the mouse, tablet and scroll handling are written by those handlers.
class PageViewPrivate
{
public:
    explicit PageViewPrivate(PageView *view);

    // Created on first use with the document; its edits refresh the pages
    // and its actions run through the document.
    FormWidgetsController *formWidgetsController();
    // Created on first use, a child of the view.
    PerusaTTS *tts();

    PageView *owner;
    Perusa::Document *document = nullptr;

    QVector<PageViewItem *> pageItems; // index = page number; owned
    QLinkedList<PageViewItem *> shownItems;
    MagnifierView *magnifier = nullptr;

    // The zoom and the items' sizes and places.
    PageViewLayout layout;

    // Mouse handling.
    QPoint grabPoint;
    QPoint pressPoint;
    QPoint selectAnchor;
    int midDragLastY = 0;
    bool rubberBandActive = false;
    QRect rubberBand;
    QColor rubberBandColor;
    bool textDragActive = false;
    QSet<int> pagesWithTextSelection;
    bool overActiveRect = false;
    Perusa::Annotation *draggedAnnotation = nullptr;
    QPoint annotationGrabOffset;
    int draggedAnnotationPage = -1;

    // Table selection.
    QList<double> tableColumns;
    QList<double> tableRows;
    QList<TableSelectionPart> tableParts;
    bool tableDividersGuessed = false;

    // Smooth viewport moves.
    bool smoothMoveRunning = false;
    QTime smoothMoveClock;
    QPoint smoothMoveTarget;

    int sourceLocationPage = -1;
    double sourceLocationX = 0.0;
    double sourceLocationY = 0.0;

    QTimer *smoothMoveTimer = nullptr;
    int autoScrollStep = 0;
    QTimer *autoScrollTimer = nullptr;

    PageViewAnnotator *annotator = nullptr;
    QHash<Perusa::Annotation *, AnnotWindow *> noteWindows;
    QTimer *resizeTimer = nullptr;
    bool layoutDirty = false;
    bool viewportGuard = false;
    bool imageRequestsBlocked = false;
    PageViewMessage *message = nullptr;
    bool formsVisible = false;
    FormWidgetsController *formsController = nullptr;
    PerusaTTS *speech = nullptr;
    QTimer *formRefreshTimer = nullptr;
    int formRefreshPage = -1;
    bool verticalBarWasVisible = false;
    bool horizontalBarWasVisible = false;

    // Scrolling while dragging past the edge.
    QPoint dragScrollVector;
    QTimer dragScrollTimer;
    QTimer sizeAllCursorTimer;

    // Actions, kept to enable, check and re-label them.
    VSelectAction *aZoom = nullptr;
    QAction *aZoomIn = nullptr;
    QAction *aZoomOut = nullptr;
    QAction *aRotateClockwise = nullptr;
    QAction *aRotateCounterClockwise = nullptr;
    QAction *aRotateOriginal = nullptr;
    VSelectAction *aPageSizes = nullptr;
    VToggleAction *aTrimMargins = nullptr;
    VToggleAction *aZoomFitWidth = nullptr;
    VToggleAction *aZoomFitPage = nullptr;
    VToggleAction *aZoomAutoFit = nullptr;
    VActionMenu *aViewMode = nullptr;
    QActionGroup *viewModeGroup = nullptr;
    VToggleAction *aViewContinuous = nullptr;
    QAction *aMouseNormal = nullptr;
    QAction *aMouseZoom = nullptr;
    QAction *aToggleChangeColors = nullptr;
    QAction *aMouseSelect = nullptr;
    QAction *aMouseTextSelect = nullptr;
    QAction *aMouseTableSelect = nullptr;
    QAction *aMouseMagnifier = nullptr;
    VToggleAction *aToggleAnnotator = nullptr;
    ToolAction *aMouseSelectTools = nullptr;
    QAction *aSpeakDoc = nullptr;
    QAction *aSpeakPage = nullptr;
    QAction *aSpeakStop = nullptr;
    QAction *aScrollUp = nullptr;
    QAction *aScrollDown = nullptr;
    QAction *aScrollPageUp = nullptr;
    QAction *aScrollPageDown = nullptr;
    QAction *aToggleForms = nullptr;

    QAction *previousMouseModeAction = nullptr;
    VActionCollection *actions = nullptr;
    QActionGroup *mouseModeGroup = nullptr;
    int overviewColumns;

    // Tablet handling.
    bool penDown = false;

    // Painting and selections: the selected text of all pages, in page
    // order.
    QString selectedText() const;

    static PageViewPrivate *get(PageView *view);

    // The layout's sizing and fit factor for the document's current page.
    void updateItemSize(PageViewItem *item, int colWidth, int rowHeight);
    double zoomFactorFitMode(PageView::ZoomMode mode);
    // The zoom the selector's current entry names: a fit mode, or a factor.
    void zoomFromSelector(PageView::ZoomMode *mode, float *factor) const;
    void updateZoomText();

    // Viewport moves and note windows.
    void scrollTo(int x, int y);
    // Centres the view on the viewport's page and point, the top middle of
    // the content when it names no page of the view.
    void centreOnViewport(const Perusa::DocumentViewport &vp, const QSize &contentSize);
    // Ends a smooth move where it stands, the bars usable again.
    void stopSmoothMove();
    // Moves the form and video widgets of every item with the viewport
    // visible (content coordinates), and stops videos it no longer shows.
    void placeItemWidgets(const QRect &visible);
    void closeNoteWindows();

    // Draws the pages, frames, shadows and background inside contentsRect
    // (content coordinates) with the painter.
    void drawDocumentOnPainter(const QRect &contentsRect, QPainter *painter);
    // The text area between two points in pixels of the item's uncropped
    // rectangle; null points stand for the page's start and end. The
    // caller owns the result.
    Perusa::RegularAreaRect *textSelectionForItem(const PageViewItem *item, const QPoint &startPoint = QPoint(),
                                                  const QPoint &endPoint = QPoint()) const;
    // The table as tab-separated text and as an HTML table.
    void tableText(QString *plainText, QString *html) const;

    // Starts or stops scrolling by the distance a content point lies
    // outside the viewport, for a selection drawn past the edge.
    void scrollPosIntoView(const QPoint &pos);
    // Places the magnifier around a viewport point, scrolling the view
    // when the point is near an edge.
    void moveMagnifier(const QPoint &viewportPoint);
    // Zooms so that the rectangle (content coordinates) fills the viewport.
    void zoomToRect(const QRect &rect);
};

// A point in pixels of an item's uncropped rectangle as a normalized point
// of the unrotated page; (0, 0) for an unknown rotation or an empty
// rectangle.
Perusa::NormalizedPoint rotateInNormRect(const QPoint &rotated, const QRect &rect, Perusa::Rotation rotation);

#endif
