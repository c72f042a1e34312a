#ifndef PERUSA_PRESENTATIONWIDGET_P_H
#define PERUSA_PRESENTATIONWIDGET_P_H

#include "action.h"
#include "annotations.h"
#include "pagetransition.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVector>

class QLineEdit;
class QPainter;
class QTimer;
class QToolBar;
class QMouseEvent;
class PresentationFrame;
class PresentationSearchBar;
class PresentationWidget;
class SmoothPathEngine;
class VActionCollection;
class VSelectAction;

namespace Perusa
{
class Action;
class Document;
class Movie;
class Page;
}

// The state of a presentation and the work behind its slots: pages and
// their images, transitions, the progress circle, the pencil.
class PresentationWidgetPrivate
{
public:
    explicit PresentationWidgetPrivate(PresentationWidget *qq);

    static PresentationWidgetPrivate *get(PresentationWidget *widget);

    // Navigation and images.
    void changePage(int newPage);
    void requestPixmaps();
    void startAutoChangeTimer();
    void recalcGeometry();

    // Rendering; every render repaints the whole last rendered image.
    void generatePage(bool disableTransition = false);
    void generateIntroPage(QPainter &painter);
    void generateContentsPage(int pageNumber, QPainter &painter);
    void generateOverlay();
    // The font of one line of the intro page: the base font, shrunk only
    // when the line is wider than the window.
    static QFont introLineFont(const QFont &base, const QString &text, int width);
    // The rounding division by 255 the progress circle's colours merge
    // with, exact for 0 .. 255 * 255.
    static inline int div255(int x)
    {
        const int t = x + 128;
        return (t + (t >> 8)) >> 8;
    }

    // Transitions.
    void initTransition(const Perusa::PageTransition *transition);
    Perusa::PageTransition defaultTransition() const;
    static Perusa::PageTransition defaultTransition(int type);

    // Input.
    void overlayClick(const QPoint &position);
    void testCursor(const QPoint &position);
    void showTopBar(bool show);
    const Perusa::Action *getLink(int x, int y, QRect *geometry = nullptr) const;
    const Perusa::Annotation *getAnnotation(int x, int y, QRect *geometry = nullptr) const;
    QRect routeMouseDrawingEvent(QMouseEvent *event);
    void setPlayPauseIcon();
    // Next or Previous at an end of the document: the circle shows, and a
    // running transition ends at once.
    void endAtTheEdge();
    // Repaints what the pencil touched, an area given relative to the page.
    void addToDrawingRect(const QRect &area);
    void runMovieOperation(Perusa::Movie *movie, Perusa::MovieAction::OperationType operation);

    // Screens.
    void placeOnScreen();
    void applyNewScreenSize(const QSize &oldSize);
    QSize screenSize() const;
    // The page's screen and widget annotations' actions for opening or
    // closing the page, in annotation order.
    static QList<const Perusa::Action *> annotationActions(const Perusa::Page *page,
                                                           Perusa::Annotation::AdditionalActionType type);

    bool isPageShown() const { return frameIndex >= 0 && frameIndex < frames.count(); }

    PresentationWidget *q;
    int width = -1;
    int height = -1;
    QPixmap lastRenderedPixmap;
    QPixmap overlayPixmap;
    QRect overlayGeometry;
    const Perusa::Action *pressedLink = nullptr;
    bool handCursor = false;
    SmoothPathEngine *drawingEngine = nullptr;
    QRect drawingRect;
    int screen = -2;
    int screenPowerCookie = 0;
    int sleepCookie = 0;
    QTimer *transitionTimer = nullptr;
    QTimer *overlayHideTimer = nullptr;
    QTimer *nextPageTimer = nullptr;
    int transitionDelay = 0;
    int transitionMultiplier = 0;
    QList<QRect> transitionRects;
    QPointer<QWidget> parentWidget;
    Perusa::Document *document = nullptr;
    QVector<PresentationFrame *> frames;
    int frameIndex = -1;
    QStringList metaStrings;
    QToolBar *topBar = nullptr;
    QLineEdit *pagesEdit = nullptr;
    PresentationSearchBar *searchBar = nullptr;
    VActionCollection *ac = nullptr;
    VSelectAction *screenSelect = nullptr;
    bool isSetup = false;
    bool blockNotifications = false;
    bool inBlackScreenMode = false;
    bool showSummaryView = false;
    bool advanceSlides = false;
    // Whether a press has started a pencil stroke in this presentation.
    bool hasClicked = false;
    // Counts the frame set-ups, so that work on replaced frames can stop.
    int setupGeneration = 0;
};

#endif
