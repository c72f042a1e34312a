/*
 * Shows a document's pages in a scrolling viewport and turns keys, actions and document notices
 * into scrolling, zooming, painting and selection. A new page list rebuilds the items and queues
 * slotRelayoutPages, which places them, sets the scroll ranges and centres on the document's
 * viewport; slotRequestVisiblePixmaps then asks for the images on show and may report the centred
 * page back. Two shared flags break that circle: viewportGuard stops following and reporting,
 * imageRequestsBlocked holds image requests back. The setup methods run from base to viewer to
 * full actions, since later ones use what earlier ones made.
 */
#include "pageview.h"
#include "pageview_p.h"

#include "action.h"
#include "annotations.h"
#include "annotwindow.h"
#include "document.h"
#include "form.h"
#include "formwidgetiface.h"
#include "formwidgets.h"
#include "guiutils.h"
#include "magnifierview.h"
#include "movie.h"
#include "page.h"
#include "pageviewannotator.h"
#include "pageviewitem.h"
#include "pageviewlayout.h"
#include "pageviewpixmaps.h"
#include "perusatts.h"
#include "pixmaprequest.h"
#include "settings.h"
#include "toolaction.h"
#include "videowidget.h"
#include "visiblepagerect.h"

#include "vactioncollection.h"
#include "vactionmenu.h"
#include "vdebug.h"
#include "vglobal.h"
#include "vicon.h"
#include "vinputdialog.h"
#include "vlocale.h"
#include "vlocalizedstring.h"
#include "vmenu.h"
#include "vmessagebox.h"
#include "vselectaction.h"
#include "vstandardaction.h"
#include "vstandardshortcut.h"
#include "vtoggleaction.h"
#include "vuser.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <cmath>

// Painting and selections.
#include "pagepainter.h"
#include "textselection.h"

#include <QClipboard>
#include <QPaintEvent>
#include <QRegion>
#include <QPainter>

using namespace Perusa;

namespace
{

// A resize waits this long for the next one before the pages are laid out
// again, so that dragging a window's edge lays them out once.
const int resizeDelayMs = 200;
// While form widgets are shown, a page changed by a form is repainted after
// this pause, so that typing into a field repaints the page once.
const int formRefreshDelayMs = 1000;
// A message shown for as long as its text takes to read.
const int readingMsPerCharacter = 100;
const int readingPauseMs = 500;
const int detailsPauseMs = 1000;
// With a move of 666 ms this makes some 26 eased steps; the tick after them lands on the target.
const int smoothMoveIntervalMs = 25;
const int smoothMoveDurationMs = 666;
// While a drag holds the pointer at the view's edge, the view scrolls one
// step this often.
const int dragScrollIntervalMs = 100;
// Pixels left free above a page when a viewport names the page but no point on it.
const int unpositionedTopGap = 10;

// Despite the name, a value outside 0 to 1 is not pulled to the nearer end but replaced by the
// fallback. With the fallback 0.5, 1.2 gives 0.5, while 0.0 and 1.0 pass unchanged.
double clamped01(double value, double fallback)
{
    return value < 0.0 || value > 1.0 ? fallback : value;
}

}

// Turns a point on the page as shown, rotated, into a fraction of the unrotated page. Only the
// size of rect is used, so the point must already be counted from the page's top left. At
// Rotation90, on a rect 200 wide and 100 high, (150, 20) gives (20 / 100, (200 - 150) / 200) =
// (0.2, 0.25).
NormalizedPoint rotateInNormRect(const QPoint &rotated, const QRect &rect, Rotation rotation)
{
    const double w = rect.width();
    const double h = rect.height();
    // A rect without area would make the divisions below divide by zero.
    if (w <= 0.0 || h <= 0.0) {
        return NormalizedPoint(0.0, 0.0);
    }
    switch (rotation) {
    case Rotation0:
        return NormalizedPoint(rotated.x() / w, rotated.y() / h);
    case Rotation90:
        return NormalizedPoint(rotated.y() / h, (w - rotated.x()) / w);
    case Rotation180:
        return NormalizedPoint((w - rotated.x()) / w, (h - rotated.y()) / h);
    case Rotation270:
        return NormalizedPoint((h - rotated.y()) / h, rotated.x() / w);
    }
    return NormalizedPoint(0.0, 0.0);
}

// Ties one page's share of a table selection to its place on the page and its place in the whole
// table, both as fractions. The item is only pointed to, not owned, so the parts have to be
// dropped before the items are deleted.
TableSelectionPart::TableSelectionPart(PageViewItem *item_, const NormalizedRect &partOnPage_,
                                       const NormalizedRect &partInTable_)
    : item(item_)
    , partOnPage(partOnPage_)
    , partInTable(partInTable_)
{
}

PageViewPrivate::PageViewPrivate(PageView *view)
    : owner(view)
    , overviewColumns(Settings::viewColumns())
{
}

PageViewPrivate *PageViewPrivate::get(PageView *view)
{
    return view->d;
}

// Made by the first call, and deleted by the view's destructor. Its signals lead changed fields to
// slotFormChanged and the actions of fields to slotAction.
FormWidgetsController *PageViewPrivate::formWidgetsController()
{
    if (!formsController) {
        formsController = new FormWidgetsController(document);
        QObject::connect(formsController, &FormWidgetsController::changed, owner, &PageView::slotFormChanged);
        QObject::connect(formsController, &FormWidgetsController::action, owner, &PageView::slotAction);
    }
    return formsController;
}

// Made by the first call, so speech is not set up before something is to be read. The stop action
// follows the speech state only if setupActions has created it by then.
PerusaTTS *PageViewPrivate::tts()
{
    if (!speech) {
        speech = new PerusaTTS(owner);
        PageView *view = owner;
        QObject::connect(speech, &PerusaTTS::errorMessage, owner, [view](const QString &message) {
            // The -1 lets displayMessage work out the time from the length of the text.
            view->displayMessage(message, QString(), PageViewMessage::Error, -1);
        });
        if (aSpeakStop) {
            QObject::connect(speech, &PerusaTTS::hasSpeechs, aSpeakStop, &QAction::setEnabled);
        }
    }
    return speech;
}

// Builds the view without any page; pages arrive later through notifySetup. The document must not
// be null, since the magnifier is registered with it and its movie signals are connected here.
// Registering the view itself as an observer is left to the caller, while the destructor takes the
// registration back.
PageView::PageView(QWidget *parent, Document *document)
    : QAbstractScrollArea(parent)
    , Perusa::DocumentObserver()
    , Perusa::View(QStringLiteral("PageView"))
    , d(new PageViewPrivate(this))
{
    d->document = document;
    d->message = new PageViewMessage(this);
    d->overviewColumns = Settings::viewColumns();
    // Read as unsigned, so a negative stored value turns into a huge one and fails the range test
    // like any other unknown mode, leaving the layout's own default. Only the mode is restored
    // here, so a fixed zoom starts at 100 %.
    const uint storedZoomMode = Settings::zoomMode();
    if (storedZoomMode <= ZoomFitAuto) {
        d->layout.zoomMode = int(storedZoomMode);
        if (d->layout.zoomMode == ZoomFixed) {
            d->layout.zoomFactor = 1.0f;
        }
    }

    d->resizeTimer = new QTimer(this);
    d->resizeTimer->setSingleShot(true);
    connect(d->resizeTimer, &QTimer::timeout, this, &PageView::delayedResizeEvent);

    setFrameStyle(QFrame::NoFrame);
    setAttribute(Qt::WA_StaticContents);
    setObjectName(QStringLiteral("perusa::pageView"));
    // The user clicks on the viewport, but keyPressEvent belongs to the view, so the focus is
    // passed on.
    viewport()->setFocusProxy(this);
    viewport()->setFocusPolicy(Qt::StrongFocus);
    // With these two attributes Qt clears nothing before a paint, so paintEvent has to cover each
    // pixel it is asked for. drawDocumentOnPainter sees to that by filling whatever no page
    // covers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt sends move events only while a button is held, and the cursor could not
    // follow what lies under the pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // Any change of a bar asks for images, whether the user or the code made it. scrollTo blocks
    // the requests while it moves both bars.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PageView::slotRequestVisiblePixmaps);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PageView::slotRequestVisiblePixmaps);

    connect(&d->dragScrollTimer, &QTimer::timeout, this, &PageView::slotDragScroll);
    d->sizeAllCursorTimer.setSingleShot(true);
    connect(&d->sizeAllCursorTimer, &QTimer::timeout, this, &PageView::slotShowSizeAllCursor);

    setAttribute(Qt::WA_InputMethodEnabled, true);

    d->magnifier = new MagnifierView(document, this);
    d->magnifier->hide();
    // Built from two corners that both belong to the rect, so the magnifier is 351 by 201 pixels.
    d->magnifier->setGeometry(QRect(QPoint(0, 0), QPoint(350, 200)));
    document->addObserver(d->magnifier);

    connect(document, &Document::processMovieAction, this, &PageView::slotProcessMovieAction);
    connect(document, &Document::processRenditionAction, this, &PageView::slotProcessRenditionAction);

    // Goes through the event loop, so the welcome appears only once construction is over. The slot
    // is found by its name at run time: renaming it without changing this string compiles but
    // calls nothing.
    QMetaObject::invokeMethod(this, "slotShowWelcome", Qt::QueuedConnection);
}

// Takes the view apart while its private object still exists. Speech stops and the note windows
// close first, then the items, the forms controller and the magnifier go. d is deleted last,
// because the steps before it, and slotAnnotationWindowDestroyed which they set off, still read
// it.
PageView::~PageView()
{
    if (d->speech) {
        d->speech->stopAllSpeechs();
    }
    d->closeNoteWindows();
    qDeleteAll(d->pageItems);
    d->pageItems.clear();
    d->shownItems.clear();
    delete d->formsController;
    d->formsController = nullptr;
    d->document->removeObserver(this);
    // The magnifier observes the document too; it goes before its parent
    // so the document never hears of a half-destroyed view.
    delete d->magnifier;
    d->magnifier = nullptr;
    delete d;
    d = nullptr;
}

// Empties the map before it deletes anything. Each deleted window emits destroyed, which runs
// slotAnnotationWindowDestroyed over the same map; with the entries gone already, it finds nothing
// to do.
void PageViewPrivate::closeNoteWindows()
{
    const QList<AnnotWindow *> windows = noteWindows.values();
    noteWindows.clear();
    qDeleteAll(windows);
}

// --- actions ---------------------------------------------------------------

void PageView::setupBaseActions(VActionCollection *ac)
{
    // Kept because actionCollection hands it out and the mouse tools later look up the review
    // action in it by name.
    d->actions = ac;

    d->aZoom = new VSelectAction(VIcon(QStringLiteral("page-zoom")), i18n("Zoom"), this);
    ac->addAction(QStringLiteral("zoom_to"), d->aZoom);
    // Lets the user type a percentage; zoomFromSelector reads that text.
    d->aZoom->setEditable(true);
    d->aZoom->setMaxComboViewCount(14);
    connect(d->aZoom, QOverload<QAction *>::of(&VSelectAction::triggered), this, &PageView::slotZoom);
    // Fills the list, and as long as there are no pages also disables the box.
    d->updateZoomText();

    d->aZoomIn = ac->addAction(VStandardAction::ZoomIn, this, SLOT(slotZoomIn()));
    d->aZoomOut = ac->addAction(VStandardAction::ZoomOut, this, SLOT(slotZoomOut()));
}

namespace
{

// Sets the keys both as those in force and as the defaults, so a return to the defaults keeps
// them. A plain QAction has no defaults and just gets the keys. A null action is passed over.
void setBothShortcuts(QAction *action, const QList<QKeySequence> &shortcuts)
{
    if (auto *vaction = qobject_cast<VAction *>(action)) {
        vaction->setShortcuts(shortcuts, VAction::ShortcutTypes(VAction::ActiveShortcut | VAction::DefaultShortcut));
    } else if (action) {
        action->setShortcuts(shortcuts);
    }
}

void setBothShortcuts(QAction *action, const QKeySequence &shortcut)
{
    setBothShortcuts(action, QList<QKeySequence>{shortcut});
}

}

// Adds the actions for looking at a document. Those that need pages are switched by
// updateActionState as documents come and go. The zoom shortcuts take effect only if
// setupBaseActions has made the zoom actions, and setupActions later adds its tools to the mouse
// mode group created here.
void PageView::setupViewerActions(VActionCollection *ac)
{
    d->actions = ac;

    setBothShortcuts(d->aZoomIn, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Plus));
    setBothShortcuts(d->aZoomOut, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus));

    d->aRotateClockwise = new VAction(VIcon(QStringLiteral("object-rotate-right")), i18n("Rotate &Right"), this);
    d->aRotateClockwise->setIconText(i18nc("Rotate right", "Right"));
    ac->addAction(QStringLiteral("view_orientation_rotate_cw"), d->aRotateClockwise);
    d->aRotateClockwise->setEnabled(false);
    connect(d->aRotateClockwise, &QAction::triggered, this, &PageView::slotRotateClockwise);

    d->aRotateCounterClockwise = new VAction(VIcon(QStringLiteral("object-rotate-left")), i18n("Rotate &Left"), this);
    d->aRotateCounterClockwise->setIconText(i18nc("Rotate left", "Left"));
    ac->addAction(QStringLiteral("view_orientation_rotate_ccw"), d->aRotateCounterClockwise);
    d->aRotateCounterClockwise->setEnabled(false);
    connect(d->aRotateCounterClockwise, &QAction::triggered, this, &PageView::slotRotateCounterClockwise);

    d->aRotateOriginal = new VAction(i18n("Original Orientation"), this);
    ac->addAction(QStringLiteral("view_orientation_original"), d->aRotateOriginal);
    d->aRotateOriginal->setEnabled(false);
    connect(d->aRotateOriginal, &QAction::triggered, this, &PageView::slotRotateOriginal);

    d->aPageSizes = new VSelectAction(i18n("&Page Size"), this);
    ac->addAction(QStringLiteral("view_pagesizes"), d->aPageSizes);
    d->aPageSizes->setEnabled(false);
    connect(d->aPageSizes, QOverload<int>::of(&VSelectAction::triggered), this, &PageView::slotPageSizes);

    d->aTrimMargins = new VToggleAction(i18n("&Trim Margins"), this);
    ac->addAction(QStringLiteral("view_trim_margins"), d->aTrimMargins);
    // Checked before the connection is made, so restoring the stored state does not run the slot.
    d->aTrimMargins->setChecked(Settings::trimMargins());
    connect(d->aTrimMargins, &QAction::toggled, this, &PageView::slotTrimMarginsToggled);

    d->aZoomFitWidth = new VToggleAction(VIcon(QStringLiteral("zoom-fit-width")), i18n("Fit &Width"), this);
    ac->addAction(QStringLiteral("view_fit_to_width"), d->aZoomFitWidth);
    connect(d->aZoomFitWidth, &QAction::toggled, this, &PageView::slotFitToWidthToggled);

    d->aZoomFitPage = new VToggleAction(VIcon(QStringLiteral("zoom-fit-best")), i18n("Fit &Page"), this);
    ac->addAction(QStringLiteral("view_fit_to_page"), d->aZoomFitPage);
    connect(d->aZoomFitPage, &QAction::toggled, this, &PageView::slotFitToPageToggled);

    d->aZoomAutoFit = new VToggleAction(VIcon(QStringLiteral("zoom-fit-best")), i18n("&Auto Fit"), this);
    ac->addAction(QStringLiteral("view_auto_fit"), d->aZoomAutoFit);
    connect(d->aZoomAutoFit, &QAction::toggled, this, &PageView::slotAutoFitToggled);

    d->aViewMode = new VActionMenu(VIcon(QStringLiteral("view-split-left-right")), i18n("&View Mode"), this);
    d->aViewMode->setDelayed(false);
    ac->addAction(QStringLiteral("view_render_mode"), d->aViewMode);
    d->viewModeGroup = new QActionGroup(d->aViewMode->menu());
    struct ModeEntry {
        const char *name;
        const char *text;
    };
    // The row number is the mode number: it is compared with the stored view mode and put into the
    // action's data, from where slotViewMode saves it. Reordering the rows would change what a
    // saved number selects, and a further row needs a higher loop bound below.
    const ModeEntry modes[] = {
        {"view_render_mode_single", "Single Page"},
        {"view_render_mode_facing", "Facing Pages"},
        {"view_render_mode_facing_center_first", "Facing Pages (Center First Page)"},
        {"view_render_mode_overview", "Overview"},
    };
    for (int mode = 0; mode < 4; ++mode) {
        auto *action = new QAction(i18n(modes[mode].text), d->aViewMode->menu());
        action->setObjectName(QLatin1String(modes[mode].name));
        action->setCheckable(true);
        action->setData(mode);
        action->setActionGroup(d->viewModeGroup);
        d->aViewMode->addAction(action);
        ac->addAction(QLatin1String(modes[mode].name), action);
        if (mode == Settings::viewMode()) {
            action->setChecked(true);
        }
    }
    connect(d->viewModeGroup, &QActionGroup::triggered, this, &PageView::slotViewMode);

    d->aViewContinuous = new VToggleAction(VIcon(QStringLiteral("view-list-text")), i18n("&Continuous"), this);
    ac->addAction(QStringLiteral("view_continuous"), d->aViewContinuous);
    d->aViewContinuous->setChecked(Settings::viewContinuous());
    connect(d->aViewContinuous, &QAction::toggled, this, &PageView::slotContinuousToggled);

    d->mouseModeGroup = new QActionGroup(this);
    d->mouseModeGroup->setExclusive(true);

    d->aMouseNormal = new VAction(VIcon(QStringLiteral("input-mouse")), i18n("&Browse Tool"), this);
    ac->addAction(QStringLiteral("mouse_drag"), d->aMouseNormal);
    connect(d->aMouseNormal, &QAction::triggered, this, &PageView::slotSetMouseNormal);
    d->aMouseNormal->setIconText(i18nc("Browse Tool", "Browse"));
    d->aMouseNormal->setCheckable(true);
    setBothShortcuts(d->aMouseNormal, QKeySequence(Qt::CTRL | Qt::Key_1));
    d->aMouseNormal->setActionGroup(d->mouseModeGroup);
    d->aMouseNormal->setChecked(Settings::mouseMode() == Browse);

    d->aMouseZoom = new VAction(VIcon(QStringLiteral("page-zoom")), i18n("&Zoom Tool"), this);
    ac->addAction(QStringLiteral("mouse_zoom"), d->aMouseZoom);
    connect(d->aMouseZoom, &QAction::triggered, this, &PageView::slotSetMouseZoom);
    d->aMouseZoom->setIconText(i18nc("Zoom Tool", "Zoom"));
    d->aMouseZoom->setCheckable(true);
    setBothShortcuts(d->aMouseZoom, QKeySequence(Qt::CTRL | Qt::Key_2));
    d->aMouseZoom->setActionGroup(d->mouseModeGroup);
    d->aMouseZoom->setChecked(Settings::mouseMode() == Zoom);

    d->aToggleChangeColors = new VAction(i18n("&Toggle Change Colors"), this);
    ac->addAction(QStringLiteral("toggle_change_colors"), d->aToggleChangeColors);
    connect(d->aToggleChangeColors, &QAction::triggered, this, &PageView::slotToggleChangeColors);
}

namespace
{

// Makes one checkable mouse tool with Ctrl and the given key as its shortcut. setChecked emits
// toggled but not triggered, so restoring the stored tool neither runs its slot nor shows its
// message.
QAction *makeModeAction(VActionCollection *ac, QObject *parent, QActionGroup *group, const QString &name,
                        const QString &icon, const QString &text, const QString &iconText, int key, bool checked)
{
    auto *action = new VAction(VIcon(icon), text, parent);
    ac->addAction(name, action);
    action->setIconText(iconText);
    action->setCheckable(true);
    setBothShortcuts(action, QKeySequence(Qt::CTRL | key));
    action->setActionGroup(group);
    action->setChecked(checked);
    return action;
}

}

// Adds the selection, review, speech, scrolling, form and undo actions. It needs the mouse mode
// group from setupViewerActions; without it the tools made here would not switch off the browse
// and zoom tools.
void PageView::setupActions(VActionCollection *ac)
{
    d->actions = ac;

    // The usual zoom keys replace the Ctrl+Alt ones that setupViewerActions gave the same actions.
    setBothShortcuts(d->aZoomIn, VStandardShortcut::zoomIn());
    setBothShortcuts(d->aZoomOut, VStandardShortcut::zoomOut());

    const int mouseMode = Settings::mouseMode();
    d->aMouseSelect = makeModeAction(ac, this, d->mouseModeGroup, QStringLiteral("mouse_select"),
                                     QStringLiteral("select-rectangular"), i18n("&Selection Tool"),
                                     i18nc("Select Tool", "Selection"), Qt::Key_3, mouseMode == RectSelect);
    connect(d->aMouseSelect, &QAction::triggered, this, &PageView::slotSetMouseSelect);
    d->aMouseTextSelect = makeModeAction(ac, this, d->mouseModeGroup, QStringLiteral("mouse_textselect"),
                                         QStringLiteral("draw-text"), i18n("&Text Selection Tool"),
                                         i18nc("Text Selection Tool", "Text Selection"), Qt::Key_4,
                                         mouseMode == TextSelect);
    connect(d->aMouseTextSelect, &QAction::triggered, this, &PageView::slotSetMouseTextSelect);
    d->aMouseTableSelect = makeModeAction(ac, this, d->mouseModeGroup, QStringLiteral("mouse_tableselect"),
                                          QStringLiteral("table"), i18n("T&able Selection Tool"),
                                          i18nc("Table Selection Tool", "Table Selection"), Qt::Key_5,
                                          mouseMode == TableSelect);
    connect(d->aMouseTableSelect, &QAction::triggered, this, &PageView::slotSetMouseTableSelect);
    d->aMouseMagnifier = makeModeAction(ac, this, d->mouseModeGroup, QStringLiteral("mouse_magnifier"),
                                        QStringLiteral("document-preview"), i18n("&Magnifier"),
                                        i18nc("Magnifier Tool", "Magnifier"), Qt::Key_6, mouseMode == Magnifier);
    connect(d->aMouseMagnifier, &QAction::triggered, this, &PageView::slotSetMouseMagnifier);

    d->aToggleAnnotator = new VToggleAction(VIcon(QStringLiteral("draw-freehand")), i18n("&Review"), this);
    ac->addAction(QStringLiteral("mouse_toggle_annotate"), d->aToggleAnnotator);
    d->aToggleAnnotator->setCheckable(true);
    connect(d->aToggleAnnotator, &QAction::toggled, this, &PageView::slotToggleAnnotator);
    setBothShortcuts(d->aToggleAnnotator, QKeySequence(Qt::Key_F6));

    d->aMouseSelectTools = new ToolAction(this);
    d->aMouseSelectTools->addAction(d->aMouseSelect);
    d->aMouseSelectTools->addAction(d->aMouseTextSelect);
    d->aMouseSelectTools->addAction(d->aMouseTableSelect);
    ac->addAction(QStringLiteral("mouse_selecttools"), d->aMouseSelectTools);

    d->aSpeakDoc = new VAction(VIcon(QStringLiteral("text-speak")), i18n("Speak Whole Document"), this);
    ac->addAction(QStringLiteral("speak_document"), d->aSpeakDoc);
    d->aSpeakDoc->setEnabled(false);
    connect(d->aSpeakDoc, &QAction::triggered, this, &PageView::slotSpeakDocument);

    d->aSpeakPage = new VAction(VIcon(QStringLiteral("text-speak")), i18n("Speak Current Page"), this);
    ac->addAction(QStringLiteral("speak_current_page"), d->aSpeakPage);
    d->aSpeakPage->setEnabled(false);
    connect(d->aSpeakPage, &QAction::triggered, this, &PageView::slotSpeakCurrentPage);

    d->aSpeakStop = new VAction(VIcon(QStringLiteral("media-playback-stop")), i18n("Stop Speaking"), this);
    ac->addAction(QStringLiteral("speak_stop_all"), d->aSpeakStop);
    d->aSpeakStop->setEnabled(false);
    connect(d->aSpeakStop, &QAction::triggered, this, &PageView::slotStopSpeaks);

    // The action is also added to the view widget itself, so its key works even if no menu or
    // toolbar shows the action. Capturing by reference is enough, since the lambda is used only
    // inside this method.
    auto addScrollAction = [&](const QString &name, const QString &text, const QKeySequence &key) {
        auto *action = new VAction(text, this);
        ac->addAction(name, action);
        setBothShortcuts(action, key);
        addAction(action);
        return action;
    };
    d->aScrollUp = addScrollAction(QStringLiteral("view_scroll_up"), i18n("Scroll Up"),
                                   QKeySequence(Qt::SHIFT | Qt::Key_Up));
    connect(d->aScrollUp, &QAction::triggered, this, &PageView::slotAutoScrollUp);
    d->aScrollDown = addScrollAction(QStringLiteral("view_scroll_down"), i18n("Scroll Down"),
                                     QKeySequence(Qt::SHIFT | Qt::Key_Down));
    connect(d->aScrollDown, &QAction::triggered, this, &PageView::slotAutoScrollDown);
    d->aScrollPageUp = addScrollAction(QStringLiteral("view_scroll_page_up"), i18n("Scroll Page Up"),
                                       QKeySequence(Qt::SHIFT | Qt::Key_Space));
    // The lambda drops the bool that triggered carries; connected directly, it would arrive as
    // singleStep.
    connect(d->aScrollPageUp, &QAction::triggered, this, [this] { slotScrollUp(); });
    d->aScrollPageDown = addScrollAction(QStringLiteral("view_scroll_page_down"), i18n("Scroll Page Down"),
                                         QKeySequence(Qt::Key_Space));
    connect(d->aScrollPageDown, &QAction::triggered, this, [this] { slotScrollDown(); });

    d->aToggleForms = new VAction(this);
    ac->addAction(QStringLiteral("view_toggle_forms"), d->aToggleForms);
    d->aToggleForms->setEnabled(false);
    connect(d->aToggleForms, &QAction::triggered, this, &PageView::slotToggleForms);
    // The action was made without a text; this gives it one, Show Forms, and sets the state to
    // hidden.
    toggleFormWidgets(false);

    // Undo and redo belong to the document; the view only offers them.
    QAction *undo = ac->addAction(VStandardAction::Undo, d->document, SLOT(undo()));
    QAction *redo = ac->addAction(VStandardAction::Redo, d->document, SLOT(redo()));
    // Both stay off until the document reports, through the signals connected below, that there is
    // something to undo or redo.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(d->document, &Document::canUndoChanged, undo, &QAction::setEnabled);
    connect(d->document, &Document::canRedoChanged, redo, &QAction::setEnabled);
}

// Brings the actions into line with the document. They are tested for null because each group
// exists only once its setup method has run, so an action added here needs the same test.
void PageView::updateActionState(bool hasPages, bool documentChanged, bool hasFormWidgets)
{
    if (d->aPageSizes) {
        const bool sizes = d->document->supportsPageSizes();
        d->aPageSizes->setEnabled(sizes);
        // Refilled only for a new document. slotPageSizes uses the position in this list as an
        // index into the document's sizes, so the order must stay the same.
        if (sizes && documentChanged) {
            QStringList names;
            const PageSize::List list = d->document->pageSizes();
            for (const PageSize &size : list) {
                names << size.name();
            }
            d->aPageSizes->setItems(names);
        }
    }

    const QList<QAction *> pageActions{
        d->aTrimMargins,   d->aViewMode, d->aViewContinuous, d->aZoomFitWidth,    d->aZoomFitPage,
        d->aZoomAutoFit,   d->aZoomIn,   d->aZoomOut,        d->aRotateClockwise, d->aRotateCounterClockwise,
        d->aRotateOriginal};
    for (QAction *action : pageActions) {
        if (action) {
            action->setEnabled(hasPages);
        }
    }
    if (d->aZoom) {
        d->aZoom->selectableActionGroup()->setEnabled(hasPages);
        d->aZoom->setEnabled(hasPages);
    }
    if (d->mouseModeGroup) {
        d->mouseModeGroup->setEnabled(hasPages);
    }

    if (d->aToggleForms) {
        d->aToggleForms->setEnabled(hasPages && hasFormWidgets);
    }

    const bool editing = d->document->isAnnotationEditingEnabled();
    if (d->annotator) {
        d->annotator->setToolsEnabled(hasPages && editing);
        d->annotator->setTextToolsEnabled(hasPages && editing && d->document->supportsSearching());
    }

    if (d->aToggleAnnotator) {
        // Switched off before it is disabled, because Qt ignores trigger() on a disabled action
        // and the review tools would stay open.
        if (!editing && d->aToggleAnnotator->isChecked()) {
            d->aToggleAnnotator->trigger();
        }
        d->aToggleAnnotator->setEnabled(editing);
    }

    if (d->aSpeakDoc) {
        // aSpeakPage is made together with aSpeakDoc, so the one null test serves both.
        const bool speech = hasPages && Settings::useVTTSD();
        d->aSpeakDoc->setEnabled(speech);
        d->aSpeakPage->setEnabled(speech);
    }

    if (d->aMouseMagnifier) {
        d->aMouseMagnifier->setEnabled(d->document->supportsTiles());
    }
}

VActionCollection *PageView::actionCollection() const
{
    return d->actions;
}

QAction *PageView::toggleFormsAction() const
{
    return d->aToggleForms;
}

// Rebuilds the zoom box: the three fit modes, then the percentages in rising order, with the
// current factor slipped in if it is not one of the steps. zoomFromSelector relies on the fit
// modes coming first and in this order.
void PageViewPrivate::updateZoomText()
{
    if (!aZoom) {
        return;
    }
    // In a fit mode each page may have its own factor, so the current page's is the one to show.
    // It is also written to the layout, where updateZoom takes it as the starting point.
    if (layout.zoomMode != PageView::ZoomFixed && !pageItems.isEmpty()) {
        const int current = qMax(0, document->currentPage());
        if (current < pageItems.count()) {
            layout.zoomFactor = float(pageItems[current]->zoomFactor());
        }
    }

    QList<float> values;
    int currentIndex = -1;
    // currentIndex is taken just before the value is added, so it is the place the factor gets. If
    // the steps were 1.0 and 1.25, a factor of 1.1 would pass 1.0, go in ahead of 1.25 and get
    // index 1, while 1.00005 would count as the step 1.0 itself.
    for (const float step : PageViewLayout::zoomSteps(document->supportsTiles())) {
        if (currentIndex < 0) {
            if (qAbs(step - layout.zoomFactor) <= 0.0001f) {
                currentIndex = values.count();
            } else if (step - 0.0001f > layout.zoomFactor) {
                currentIndex = values.count();
                values << layout.zoomFactor;
            }
        }
        values << step;
    }
    // The factor lies above the last step, so it goes at the end.
    if (currentIndex < 0) {
        currentIndex = values.count();
        values << layout.zoomFactor;
    }

    QStringList entries;
    entries << i18n("Fit Width") << i18n("Fit Page") << i18n("Auto Fit");
    const VLocale *locale = VGlobal::locale();
    const QString decimal = locale->decimalSymbol();
    for (float value : qAsConst(values)) {
        // Written with one decimal, which is dropped if it is zero. In a locale with a decimal
        // point, 1.0 becomes 100.0 and then 100%, while 0.125 stays at 12.5%.
        QString text = locale->formatNumber(double(value) * 100.0, 1);
        text.remove(decimal + QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0')) && text.contains(decimal)) {
            text.chop(1);
        }
        entries << i18nc("Zoom percentage value", "%1%", text);
    }
    aZoom->setItems(entries);

    int selected;
    switch (layout.zoomMode) {
    case PageView::ZoomFitWidth:
        selected = 0;
        break;
    case PageView::ZoomFitPage:
        selected = 1;
        break;
    case PageView::ZoomFitAuto:
        selected = 2;
        break;
    default:
        // The percentages follow the three fit modes, so index 1 among them is entry 4 of the box.
        selected = 3 + currentIndex;
        break;
    }
    aZoom->setCurrentItem(selected);

    const bool hasItems = !pageItems.isEmpty();
    aZoom->selectableActionGroup()->setEnabled(hasItems);
    aZoom->setEnabled(hasItems);
}

// --- configuration and messages ---------------------------------------------

void PageView::reparseConfig()
{
    const Qt::ScrollBarPolicy policy = Settings::showScrollBars() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    // Both bars are given the same policy here, so looking at one of them is enough.
    if (horizontalScrollBarPolicy() != policy) {
        setHorizontalScrollBarPolicy(policy);
        setVerticalScrollBarPolicy(policy);
    }

    // overviewColumns holds the count last seen, so other changes of the settings do not lay the
    // pages out again.
    if (Settings::viewMode() == Summary && int(Settings::viewColumns()) != d->overviewColumns) {
        d->overviewColumns = int(Settings::viewColumns());
        slotRelayoutPages();
    }

    updatePageStep();

    if (d->annotator) {
        // Switched off while it reads its settings anew. The slot is then called directly, because
        // the review action is still checked and triggering it would uncheck it.
        d->annotator->setEnabled(false);
        d->annotator->reparseConfig();
        if (d->aToggleAnnotator && d->aToggleAnnotator->isChecked()) {
            slotToggleAnnotator(true);
        }
    }

    viewport()->update();
}

// Shows a passing message, or hides the one on show if the text is empty. With messages switched
// off in the settings, errors still reach the user in a dialog box and the others are dropped. A
// duration of -1 asks for a time that suits the length of the text.
void PageView::displayMessage(const QString &message, const QString &details, PageViewMessage::Icon icon,
                              int durationMs)
{
    if (!Settings::showOSD()) {
        if (icon == PageViewMessage::Error) {
            if (!details.isEmpty()) {
                VMessageBox::detailedError(this, message, details);
            } else {
                VMessageBox::error(this, message);
            }
        }
        return;
    }

    if (message.isEmpty()) {
        d->message->hide();
        return;
    }

    if (durationMs == -1) {
        // Time to read it: a tenth of a second a character, and a little
        // more to find the details.
        durationMs = readingMsPerCharacter * message.length();
        // Twenty characters alone stay for 2000 + 500 = 2500 ms. With ten characters of details it
        // is 2000 + 1000 + 1000 = 4000 ms.
        durationMs += details.isEmpty() ? readingPauseMs : readingMsPerCharacter * details.length() + detailsPauseMs;
    }
    d->message->display(message, details, icon, durationMs);
}

// --- content area -------------------------------------------------------------

int PageView::contentAreaWidth() const
{
    // The bar's maximum is the content's width less the viewport's, so adding the viewport gives
    // the content back: 700 + 800 = 1500. Content narrower than the viewport reads as the
    // viewport's own width, since the maximum stops at 0.
    return horizontalScrollBar()->maximum() + viewport()->width();
}

int PageView::contentAreaHeight() const
{
    return verticalScrollBar()->maximum() + viewport()->height();
}

// The content pixel at the viewport's top left. Adding it turns viewport coordinates into content
// coordinates, in which the items' geometry and the rubber band are kept; subtracting it goes
// back.
QPoint PageView::contentAreaPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint PageView::contentAreaPoint(const QPoint &pos) const
{
    return pos + contentAreaPosition();
}

QPointF PageView::contentAreaPoint(const QPointF &pos) const
{
    return pos + contentAreaPosition();
}

// --- source locations -------------------------------------------------------

bool PageView::areSourceLocationsShownGraphically() const
{
    return Settings::showSourceLocationsGraphically();
}

void PageView::setShowSourceLocationsGraphically(bool show)
{
    if (show == Settings::showSourceLocationsGraphically()) {
        return;
    }
    Settings::setShowSourceLocationsGraphically(show);
    viewport()->update();
}

// Remembers where drawDocumentOnPainter marks a source location. Each coordinate that is missing
// or out of range is replaced by itself: x by the middle of the page, y by its top.
void PageView::setLastSourceLocationViewport(const DocumentViewport &viewport)
{
    d->sourceLocationPage = viewport.pageNumber;
    if (viewport.position.enabled) {
        d->sourceLocationX = clamped01(viewport.position.x, 0.5);
        d->sourceLocationY = clamped01(viewport.position.y, 0.0);
    } else {
        d->sourceLocationX = 0.5;
        d->sourceLocationY = 0.0;
    }
    // The parameter hides the method of the same name, hence the this.
    this->viewport()->update();
}

void PageView::clearLastSourceLocationViewport()
{
    // No item has the page number -1, so the mark is no longer drawn.
    d->sourceLocationPage = -1;
    d->sourceLocationX = 0.0;
    d->sourceLocationY = 0.0;
    viewport()->update();
}

// --- note windows, forms, review ----------------------------------------------

void PageView::openAnnotationWindow(Annotation *annotation, int pageNumber)
{
    if (!annotation) {
        return;
    }
    // There is one window per annotation. Asking again brings back the one that exists, even if it
    // was hidden meanwhile.
    AnnotWindow *window = d->noteWindows.value(annotation);
    if (window) {
        window->show();
        return;
    }
    window = new AnnotWindow(this, annotation, d->document, pageNumber);
    // However a window comes to be destroyed, its entry then leaves the map and no dead pointer
    // stays behind.
    connect(window, &QObject::destroyed, this, &PageView::slotAnnotationWindowDestroyed);
    d->noteWindows.insert(annotation, window);
    window->show();
}

// When destroyed is emitted, only the QObject part of the window is left, so the pointer may be
// compared but not used as an AnnotWindow. The map is keyed by annotation, which is why all values
// are walked. A window already taken out is simply not found.
void PageView::slotAnnotationWindowDestroyed(QObject *window)
{
    for (auto it = d->noteWindows.begin(); it != d->noteWindows.end();) {
        if (it.value() == window) {
            it = d->noteWindows.erase(it);
        } else {
            ++it;
        }
    }
}

// Shows or hides the form widgets of all pages. The state is kept in formsVisible, because
// slotRelayoutPages applies it again after each layout.
void PageView::toggleFormWidgets(bool on)
{
    bool somehadfocus = false;
    for (PageViewItem *item : qAsConst(d->pageItems)) {
        const bool hadFormWidgets = !item->formWidgets().isEmpty();
        item->setFormWidgetsVisible(on);
        somehadfocus = somehadfocus || hadFormWidgets;
    }
    if (somehadfocus) {
        setFocus();
    }
    d->formsVisible = on;
    if (d->aToggleForms) {
        d->aToggleForms->setText(on ? i18n("Hide Forms") : i18n("Show Forms"));
    }
}

void PageView::slotToggleAnnotator(bool on)
{
    // The triggers below can come back here through the toggled signal, and such a nested call
    // must do nothing. Each way out after this point has to reset the flag, or the review action
    // would stop working. The flag is static, so all views share it.
    static bool inHere = false;
    if (inHere) {
        return;
    }
    inHere = true;

    // Another mouse tool is left for Browse before the review tools open.
    if (on && Settings::mouseMode() != Browse && d->aMouseNormal) {
        d->aMouseNormal->trigger();
    }

    // New annotations need an author. The name comes from the settings, else from the user
    // account, else from the user, and is saved so that the question is not put again.
    if (Settings::identityAuthor().isEmpty()) {
        const QString userName = VUser().property(VUser::FullName).toString();
        if (!userName.isEmpty()) {
            Settings::setIdentityAuthor(userName);
            Settings::self()->writeConfig();
        } else {
            bool ok = false;
            const QString author = VInputDialog::getText(
                i18n("Annotations author"), i18n("Please insert your name or initials:"), QString(), &ok, this);
            if (!ok) {
                if (d->aToggleAnnotator) {
                    // The user cancelled, so the action is put back. The toggled signal this sends
                    // is swallowed by inHere, and the annotator is not touched.
                    d->aToggleAnnotator->trigger();
                }
                inHere = false;
                return;
            }
            Settings::setIdentityAuthor(author);
            Settings::self()->writeConfig();
        }
    }

    // Made on first use. updateActionState may have run long before, when there was no annotator,
    // so the tools get their state here as well.
    if (!d->annotator) {
        d->annotator = new PageViewAnnotator(this, d->document);
        const bool editing = d->document->pages() > 0 && d->document->isAnnotationEditingEnabled();
        d->annotator->setToolsEnabled(editing);
        d->annotator->setTextToolsEnabled(editing && d->document->supportsSearching());
    }

    d->annotator->setEnabled(on);
    d->annotator->setHidingForced(false);

    inHere = false;
}

// --- layout and zoom ------------------------------------------------------------

void PageView::notifySetup(const QVector<Page *> &pages, int setupFlags)
{
    const bool documentChanged = setupFlags & DocumentObserver::NewDocument;
    const bool layoutChanged = setupFlags & DocumentObserver::NewLayout;

    // The same pages in the same order with nothing new: the items can stay, and with them the
    // selection, the form widgets and the open notes.
    if (!documentChanged && !layoutChanged && pages.count() == d->pageItems.count()) {
        bool same = true;
        for (int i = 0; i < pages.count() && same; ++i) {
            same = pages[i]->number() == d->pageItems[i]->pageNumber();
        }
        if (same) {
            return;
        }
    }

    // The table selection and a drawing in progress point into the items:
    // they go before them.
    selectionClear(ClearAllSelection);
    if (d->annotator)
        d->annotator->pageItemsReplaced();
    qDeleteAll(d->pageItems);
    d->pageItems.clear();
    d->shownItems.clear();
    d->pagesWithTextSelection.clear();
    // No items are left at this point, so this only sets the state back to hidden and the action's
    // text to Show Forms.
    toggleFormWidgets(false);
    if (d->formsController) {
        d->formsController->dropRadioButtons();
    }

    bool haspages = !pages.isEmpty();
    bool hasformwidgets = false;
    d->pageItems.reserve(pages.count());
    for (Page *page : pages) {
        // Items are added in the order of the pages, because other methods use a page number as an
        // index into pageItems.
        auto *item = new PageViewItem(page);
        d->pageItems.append(item);

        const QLinkedList<FormField *> fields = page->formFields();
        for (FormField *field : fields) {
            FormWidgetIface *widget = FormWidgetFactory::createWidget(field, viewport());
            // A field for which the factory makes no widget is left out and does not count for the
            // forms action.
            if (!widget) {
                continue;
            }
            widget->setPageItem(item);
            widget->setFormWidgetsController(d->formWidgetsController());
            // The widget has no place on the screen yet. It stays hidden until slotRelayoutPages
            // has placed its page and applies formsVisible.
            widget->setVisibility(false);
            widget->setCanBeFilled(true);
            item->formWidgets().insert(field->id(), widget);
            hasformwidgets = true;
        }

        const QLinkedList<Annotation *> annotations = page->annotations();
        for (Annotation *annotation : annotations) {
            // A movie comes from a movie annotation or from a screen annotation with a rendition;
            // an annotation that yields none gets no widget. The movie is also the key under which
            // the movie actions find the widget later.
            Movie *movie = nullptr;
            if (annotation->subType() == Annotation::AMovie) {
                movie = static_cast<MovieAnnotation *>(annotation)->movie();
            } else if (annotation->subType() == Annotation::AScreen) {
                movie = GuiUtils::renditionMovieFromScreenAnnotation(static_cast<const ScreenAnnotation *>(annotation));
            }
            if (movie) {
                auto *video = new VideoWidget(annotation, movie, d->document, viewport());
                item->videoWidgets().insert(movie, video);
                video->pageInitialized();
            }
        }
    }

    if (haspages) {
        // The layout waits for the event loop. Should a viewport change be handled first,
        // layoutDirty tells slotRealNotifyViewportChanged to lay the pages out at once, since the
        // new items have no places yet.
        d->layoutDirty = true;
        QMetaObject::invokeMethod(this, "slotRelayoutPages", Qt::QueuedConnection);
    } else {
        // Without pages no layout is queued, so cursor, message, bars and picture are reset here.
        updateCursor();
        d->message->hide();
        resizeContentArea(QSize(0, 0));
        viewport()->update();
    }

    if (documentChanged && haspages && Settings::showOSD()) {
        d->message->display(i18np(" Loaded a one-page document.", " Loaded a %1-page document.", pages.count()),
                            QString(), PageViewMessage::Info, PageViewMessage::defaultDurationMs);
    }

    updateActionState(haspages, documentChanged, hasformwidgets);

    // The annotations behind the notes may have gone with the replaced pages, so no note window
    // stays open past a rebuild.
    d->closeNoteWindows();
}

// The number of pages side by side, by which keys and scrolling go from row to row. In the
// overview it comes from the settings, but is never less than 1, so that a step always leads to
// another page.
int PageView::viewColumns() const
{
    switch (Settings::viewMode()) {
    case Single:
        return 1;
    case Facing:
    case FacingFirstCentered:
        return 2;
    default:
        return qMax(1, int(Settings::viewColumns()));
    }
}

// Places all items for the present viewport size and zoom and fits the scroll ranges to the
// result. If the content's size changed, it centres on the document's viewport again. If the
// caller has switched updates off, as fitPageWidth does, centring and repainting are left to that
// caller.
void PageView::slotRelayoutPages()
{
    if (d->pageItems.isEmpty()) {
        return;
    }
    const bool wasUpdatesEnabled = viewport()->updatesEnabled();
    // A running smooth move aims at a point of the old layout, so it is brought to its end before
    // the pages move.
    if (d->smoothMoveRunning) {
        center(d->smoothMoveTarget);
        d->stopSmoothMove();
    }

    const QSize full = d->layout.arrange(d->pageItems, viewport()->size(), d->document->currentPage());
    for (PageViewItem *item : qAsConst(d->pageItems)) {
        item->setFormWidgetsVisible(d->formsVisible);
    }
    d->layoutDirty = false;

    if (full != QSize(contentAreaWidth(), contentAreaHeight())) {
        if (!wasUpdatesEnabled) {
            resizeContentArea(full);
            return;
        }
        // Taken before the resize, which may move the bars and so the
        // document's viewport.
        const DocumentViewport vp = d->document->viewport();
        // Keeps a paint from showing the pages with the new range but still at the old position.
        viewport()->setUpdatesEnabled(false);
        resizeContentArea(full);
        d->centreOnViewport(vp, full);
        viewport()->setUpdatesEnabled(true);
    }

    if (wasUpdatesEnabled) {
        viewport()->update();
    }
}

// Ends a smooth move wherever it stands and gives the bars back to the user. As long as the flag
// is set, image requests and key presses are turned away, so it must be cleared at each end of a
// move.
void PageViewPrivate::stopSmoothMove()
{
    if (smoothMoveTimer) {
        smoothMoveTimer->stop();
    }
    smoothMoveRunning = false;
    owner->horizontalScrollBar()->setEnabled(true);
    owner->verticalScrollBar()->setEnabled(true);
}

// Brings the viewport's point to the middle of the view, or the middle of the page's top edge if
// it has none. On a page at (100, 50), 400 wide and 600 high, the point (0.5, 0.25) centres on
// (300, 200). A page number without an item centres on the top of the content.
void PageViewPrivate::centreOnViewport(const DocumentViewport &vp, const QSize &contentSize)
{
    if (vp.pageNumber < 0 || vp.pageNumber >= pageItems.count()) {
        owner->center(contentSize.width() / 2, 0);
        return;
    }
    const int oldX = owner->horizontalScrollBar()->value();
    const int oldY = owner->verticalScrollBar()->value();
    const QRect &geometry = pageItems[vp.pageNumber]->croppedGeometry();
    double nx = 0.5;
    double ny = 0.0;
    if (vp.position.enabled) {
        nx = clamped01(vp.position.x, 0.5);
        ny = clamped01(vp.position.y, 0.0);
    }
    owner->center(geometry.left() + qRound(nx * double(geometry.width())),
                  geometry.top() + qRound(ny * double(geometry.height())));
    // A move asks for the images by itself; standing still does not.
    if (oldX == owner->horizontalScrollBar()->value() && oldY == owner->verticalScrollBar()->value()) {
        owner->slotRequestVisiblePixmaps(-1);
    }
}

void PageViewPrivate::updateItemSize(PageViewItem *item, int colWidth, int rowHeight)
{
    layout.sizeItem(item, colWidth, rowHeight, document->currentPage());
}

double PageViewPrivate::zoomFactorFitMode(PageView::ZoomMode mode)
{
    return layout.fitFactor(mode, pageItems, owner->viewport()->size(), document->currentPage());
}

// Settles mode and factor, and lays the pages out if either has changed. ZoomFixed takes what the
// zoom box says, ZoomIn and ZoomOut go one step, and ZoomRefreshCurrent applies the layout's
// present factor to the pages afresh. The factor is kept between zoomMinimum and a limit that
// depends on whether the document supports tiles.
void PageView::updateZoom(ZoomMode newMode)
{
    // Read before the switch, because ZoomRefreshCurrent overwrites the layout's factor with -1;
    // this copy is what is then applied.
    float newFactor = d->layout.zoomFactor;
    switch (newMode) {
    case ZoomFixed:
        d->zoomFromSelector(&newMode, &newFactor);
        break;
    case ZoomIn:
    case ZoomOut:
        // If the layout offers no step, the zoom stays as it is and the rest is skipped.
        if (!d->layout.zoomStep(newMode == ZoomIn, d->pageItems, viewport()->size(), d->document->currentPage(),
                                &newMode, &newFactor)) {
            return;
        }
        break;
    case ZoomRefreshCurrent:
        // A factor no item has: every item is sized anew at the same one.
        d->layout.zoomFactor = -1.0f;
        newMode = ZoomFixed;
        break;
    default:
        break;
    }

    const float limit = PageViewLayout::zoomLimit(d->document->supportsTiles());
    newFactor = qMin(newFactor, limit);
    if (newFactor < PageViewLayout::zoomMinimum) {
        newFactor = PageViewLayout::zoomMinimum;
    }

    if (newMode != d->layout.zoomMode || (newMode == ZoomFixed && newFactor != d->layout.zoomFactor)) {
        d->layout.zoomMode = newMode;
        d->layout.zoomFactor = newFactor;
        // The guard keeps the scrolling that the layout causes from being reported to the document
        // as a new viewport. The earlier value is put back afterwards, not simply false, because a
        // caller may already hold the guard.
        const bool guard = d->viewportGuard;
        d->viewportGuard = true;
        slotRelayoutPages();
        d->viewportGuard = guard;
        slotRequestVisiblePixmaps(-1);
        d->updateZoomText();
        if (d->aZoomFitWidth) {
            // Checking one of these emits toggled and so calls updateZoom again. By then the
            // layout already has that mode, and the nested call finds nothing to change.
            d->aZoomFitWidth->setChecked(newMode == ZoomFitWidth);
            d->aZoomFitPage->setChecked(newMode == ZoomFitPage);
            d->aZoomAutoFit->setChecked(newMode == ZoomFitAuto);
        }
    } else if (newMode == ZoomFixed && newFactor == d->layout.zoomFactor) {
        d->updateZoomText();
    }

    if (d->aZoomIn) {
        // The small margins let a factor that rounding left just short of the end count as having
        // reached it.
        d->aZoomIn->setEnabled(limit - 0.001f > d->layout.zoomFactor);
    }
    if (d->aZoomOut) {
        d->aZoomOut->setEnabled(d->layout.zoomFactor > 0.101f);
    }
}

// Reads the zoom box into mode and factor. Without a box, both keep what the caller put in them; a
// fit mode leaves the factor alone.
void PageViewPrivate::zoomFromSelector(PageView::ZoomMode *mode, float *factor) const
{
    // The selector's first three entries are the fit modes, the others
    // percentages.
    const int index = aZoom ? aZoom->currentItem() : -1;
    if (index == 0) {
        *mode = PageView::ZoomFitWidth;
    } else if (index == 1) {
        *mode = PageView::ZoomFitPage;
    } else if (index == 2) {
        *mode = PageView::ZoomFitAuto;
    } else if (aZoom) {
        // The text may have been typed by the user or may carry a shortcut mark. An entry of 125%
        // is read as 125 and becomes 1.25; updateZoom then keeps the result within its limits.
        QString text = aZoom->currentText();
        text.remove(QLatin1Char('&'));
        text.remove(QLatin1Char('%'));
        *factor = float(VGlobal::locale()->readNumber(text) / 100.0);
    }
}

// Switches to single pages fitted to the width and goes to the given page. The setting is changed
// but not written to disk here. The signal blockers keep the fit actions from calling updateZoom,
// which would lay the pages out before the view mode's action is set.
void PageView::fitPageWidth(int page)
{
    d->layout.zoomMode = ZoomFitWidth;
    Settings::setViewMode(Single);
    if (d->aZoomFitWidth) {
        const QSignalBlocker blockWidth(d->aZoomFitWidth);
        const QSignalBlocker blockPage(d->aZoomFitPage);
        const QSignalBlocker blockAuto(d->aZoomAutoFit);
        d->aZoomFitWidth->setChecked(true);
        d->aZoomFitPage->setChecked(false);
        d->aZoomAutoFit->setChecked(false);
    }
    if (d->viewModeGroup && !d->viewModeGroup->actions().isEmpty()) {
        // The first action stands for single pages. setChecked does not emit triggered, so
        // slotViewMode is not run.
        d->viewModeGroup->actions().first()->setChecked(true);
    }
    // With updates off, slotRelayoutPages does not go back to the old position; setViewportPage
    // supplies the new one.
    viewport()->setUpdatesEnabled(false);
    slotRelayoutPages();
    viewport()->setUpdatesEnabled(true);
    d->document->setViewportPage(page);
    d->updateZoomText();
    setFocus();
}

bool PageView::canFitPageWidth() const
{
    return Settings::viewMode() != Single || d->layout.zoomMode != ZoomFitWidth;
}

// A page step leaves a strip of the last screen in sight. With an overlap of 10 and a viewport 600
// high, it is (100 - 10) * 600 / 100 = 540 pixels.
void PageView::updatePageStep()
{
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep((100 - int(Settings::scrollOverlap())) * viewport()->height() / 100);
}

// Content smaller than the viewport gives the range 0 to 0, never a negative one. A range that
// shrinks can move a bar, which then asks for images through valueChanged.
void PageView::resizeContentArea(const QSize &size)
{
    const QSize vs = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, size.width() - vs.width()));
    verticalScrollBar()->setRange(0, qMax(0, size.height() - vs.height()));
    updatePageStep();
}

// Scrolls so that a content point lies in the middle of the view. In a viewport of 800 by 600, the
// point (1000, 700) sets the bars to 600 and 400, as far as their ranges allow.
void PageView::center(int cx, int cy)
{
    d->scrollTo(cx - viewport()->width() / 2, cy - viewport()->height() / 2);
}

void PageView::center(const QPoint &point)
{
    center(point.x(), point.y());
}

void PageViewPrivate::scrollTo(int x, int y)
{
    // The two bar changes ask for nothing: the images are asked for once,
    // after both.
    const bool blocked = imageRequestsBlocked;
    // Compared before the bars move. A scroll to the place already shown passes -1 below, so the
    // document is not told of a new viewport.
    const bool alreadyThere = owner->contentAreaPosition() == QPoint(x, y);
    imageRequestsBlocked = true;
    owner->horizontalScrollBar()->setValue(x);
    owner->verticalScrollBar()->setValue(y);
    // Put back to its former value, since slotRealNotifyViewportChanged scrolls with the requests
    // already blocked and wants them to stay so.
    imageRequestsBlocked = blocked;
    owner->slotRequestVisiblePixmaps(alreadyThere ? -1 : 1);
}

// Without pages only the scroll range is set. Otherwise the layout is left to a timer that each
// resize starts anew, except when the change seems to come from a vanishing scroll bar.
void PageView::resizeEvent(QResizeEvent *event)
{
    if (d->pageItems.isEmpty()) {
        resizeContentArea(event->size());
        return;
    }

    const bool verticalHidden = !verticalScrollBar()->isVisible();
    const bool horizontalHidden = !horizontalScrollBar()->isVisible();
    const QSize delta = event->size() - event->oldSize();
    // When pages are fitted, a layout can make a bar vanish; the viewport grows, is laid out
    // again, and the bar returns, without end. If a bar that was there before is gone and the
    // height changed by less than a bar's thickness, the loop is cut here: the range is set, but
    // nothing is laid out.
    if ((d->layout.zoomMode == ZoomFitWidth || d->layout.zoomMode == ZoomFitAuto) && verticalHidden
        && qAbs(delta.height()) < verticalScrollBar()->width() && d->verticalBarWasVisible) {
        d->verticalBarWasVisible = false;
        resizeContentArea(event->size());
        return;
    }
    if (d->layout.zoomMode == ZoomFitAuto && horizontalHidden && qAbs(delta.width()) < horizontalScrollBar()->height()
        && d->horizontalBarWasVisible) {
        d->horizontalBarWasVisible = false;
        resizeContentArea(event->size());
        return;
    }

    d->resizeTimer->start(resizeDelayMs);
    // Kept for the next resize, which can tell from them whether a bar has vanished in between.
    d->verticalBarWasVisible = !verticalHidden;
    d->horizontalBarWasVisible = !horizontalHidden;
}

void PageView::delayedResizeEvent()
{
    d->resizeTimer->stop();
    slotRelayoutPages();
    slotRequestVisiblePixmaps(-1);
}

// --- viewport and page images -------------------------------------------------

void PageView::notifyViewportChanged(bool smoothMove)
{
    // Queued, so the slot reads the viewport the document has when it runs, which may be newer
    // than the one this notice was about.
    QMetaObject::invokeMethod(this, "slotRealNotifyViewportChanged", Qt::QueuedConnection, Q_ARG(bool, smoothMove));
}

// Moves the view to the document's viewport, at once or smoothly. It does nothing while
// viewportGuard is set, because the view is then moving by itself. Image requests are held back
// until the new position is settled, so that nothing is asked for along the way.
void PageView::slotRealNotifyViewportChanged(bool smoothMove)
{
    if (d->viewportGuard) {
        return;
    }
    d->viewportGuard = true;

    const DocumentViewport &vp = d->document->viewport();
    const PageViewItem *item = nullptr;
    for (const PageViewItem *candidate : qAsConst(d->pageItems)) {
        if (candidate->pageNumber() == vp.pageNumber) {
            item = candidate;
            break;
        }
    }
    // The guard has to be cleared on this way out too, or the view would no longer follow the
    // document.
    if (!item) {
        vDebug() << "viewport for page" << vp.pageNumber << "has no matching item!";
        d->viewportGuard = false;
        return;
    }

    d->imageRequestsBlocked = true;

    // If the view is not continuous, the layout depends on the current page and is made anew for
    // each change of viewport.
    if (!Settings::viewContinuous() || d->layoutDirty) {
        slotRelayoutPages();
    }

    // Taken after the layout, which may have moved the item.
    const QRect r = item->croppedGeometry();
    QPoint target;
    if (vp.position.enabled) {
        if (vp.position.anchor == DocumentViewport::AnchorCentre) {
            const double x = clamped01(vp.position.x, 0.5);
            const double y = clamped01(vp.position.y, 0.0);
            target = QPoint(r.left() + int(double(r.width()) * x), r.top() + int(double(r.height()) * y));
        } else {
            // center() puts its target in the middle of the view, so half a viewport is added to
            // bring the point to the top left instead. In a viewport of 800 by 600, the corner (0,
            // 0) of a page at (100, 50) gives the target (500, 350), which scrolls to (100, 50).
            const double x = clamped01(vp.position.x, 0.0);
            const double y = clamped01(vp.position.y, 0.0);
            target = QPoint(r.left() + int(double(viewport()->width()) / 2.0 + double(r.width()) * x),
                            r.top() + int(double(viewport()->height()) / 2.0 + double(r.height()) * y));
        }
    } else {
        // The same shift by half the height: the page's top comes to lie ten pixels below the top
        // of the viewport, where the range allows it. Sideways the page is centred.
        target = QPoint(r.left() + r.width() / 2, r.top() + viewport()->height() / 2 - unpositionedTopGap);
    }

    if (smoothMove) {
        d->smoothMoveRunning = true;
        d->smoothMoveClock.start();
        d->smoothMoveTarget = target;
        if (!d->smoothMoveTimer) {
            d->smoothMoveTimer = new QTimer(this);
            connect(d->smoothMoveTimer, &QTimer::timeout, this, &PageView::slotMoveViewport);
        }
        d->smoothMoveTimer->start(smoothMoveIntervalMs);
        // The user cannot drag the bars against the move; stopSmoothMove enables them again.
        horizontalScrollBar()->setEnabled(false);
        verticalScrollBar()->setEnabled(false);
    } else {
        center(target);
    }

    d->imageRequestsBlocked = false;
    // During a smooth move this call is turned away, and slotMoveViewport makes it when the move
    // is over.
    slotRequestVisiblePixmaps(-1);
    d->viewportGuard = false;
    viewport()->update();
    updateCursor();
}

// One tick of a smooth move. The fraction applies to the way still left, not to the whole way: at
// half the time it is about (1.4 - 0.5) * 0.5 * 0.5 = 0.225 of the rest. The steps alone do not
// reach the target, so the first tick after the time is up goes there directly.
void PageView::slotMoveViewport()
{
    const int elapsed = d->smoothMoveClock.elapsed();
    const int halfWidth = viewport()->width() / 2;
    const int halfHeight = viewport()->height() / 2;
    if (elapsed <= smoothMoveDurationMs && d->smoothMoveRunning) {
        // Eases in and out over the whole move.
        const float speed = float(elapsed) / float(smoothMoveDurationMs + 1);
        const double fraction = (1.4 - double(speed)) * double(speed) * double(speed);
        const double cx = double(horizontalScrollBar()->value()) + double(viewport()->width()) / 2.0;
        const double cy = double(verticalScrollBar()->value()) + double(viewport()->height()) / 2.0;
        const int nx = int(cx + (double(d->smoothMoveTarget.x()) - cx) * fraction);
        const int ny = int(cy + (double(d->smoothMoveTarget.y()) - cy) * fraction);
        d->scrollTo(nx - halfWidth, ny - halfHeight);
        return;
    }
    d->scrollTo(d->smoothMoveTarget.x() - halfWidth, d->smoothMoveTarget.y() - halfHeight);
    d->stopSmoothMove();
    // Requests were turned away while the move ran, so the images are asked for now, once
    // stopSmoothMove has cleared the flag.
    slotRequestVisiblePixmaps(-1);
}

// Moves the widgets to their places, asks for the images of the pages on show and tells the
// document which parts are visible. newValue is not used as a position: -1 says that the
// document's viewport is to stay as it is, any other value lets the page at the centre become the
// viewport.
void PageView::slotRequestVisiblePixmaps(int newValue)
{
    if (d->imageRequestsBlocked || d->smoothMoveRunning || (QApplication::mouseButtons() & Qt::MiddleButton)) {
        return;
    }
    // A move of the bars by the user, not one the view made to follow the
    // document, makes the page at the centre the document's viewport.
    const bool reportViewport = newValue != -1 && !d->viewportGuard;
    const QRect visible(contentAreaPosition(), viewport()->size());
    d->placeItemWidgets(visible);

    PageViewPixmaps wanted = PageViewPixmaps::collect(this, d->pageItems, visible, viewColumns(), reportViewport);
    // Kept for canUnloadPixmap and notifyPageChanged, which go by the pages on show.
    d->shownItems = wanted.shownItems;
    if (!wanted.requests.isEmpty()) {
        d->document->requestPixmaps(wanted.requests);
    }
    if (reportViewport && wanted.focusPage >= 0) {
        DocumentViewport newViewport(wanted.focusPage);
        newViewport.position.enabled = true;
        newViewport.position.x = wanted.focusX;
        newViewport.position.y = wanted.focusY;
        d->document->setViewport(newViewport, this, false);
    }
    d->document->setVisiblePageRects(wanted.visibleRects, this);
}

// Form and video widgets are placed in viewport coordinates, so they have to be moved by hand
// after each scroll. A widget at 0.25 of a page 800 wide that starts at content x 100, with the
// view scrolled to 40, goes to 100 + 200 + 1 - 40 = 261.
void PageViewPrivate::placeItemWidgets(const QRect &visible)
{
    const QRect visibleAtOrigin(QPoint(0, 0), visible.size());
    for (PageViewItem *item : qAsConst(pageItems)) {
        const QRect &uncropped = item->uncroppedGeometry();
        for (FormWidgetIface *widget : qAsConst(item->formWidgets())) {
            const NormalizedRect r = widget->rect();
            widget->moveTo(qRound(uncropped.left() + uncropped.width() * r.left) + 1 - visible.left(),
                           qRound(uncropped.top() + uncropped.height() * r.top) + 1 - visible.top());
        }
        for (VideoWidget *video : qAsConst(item->videoWidgets())) {
            const NormalizedRect r = video->normGeometry();
            video->move(qRound(uncropped.left() + uncropped.width() * r.left) + 1 - visible.left(),
                        qRound(uncropped.top() + uncropped.height() * r.top) + 1 - visible.top());
            // Tested after the move above, since the widget's geometry must be the new one. A
            // movie that has left the viewport is stopped, so that it does not play on unseen.
            if (video->isPlaying() && !video->geometry().intersects(visibleAtOrigin)) {
                video->stop();
                video->pageLeft();
            }
        }
    }
}

void PageView::notifyPageChanged(int pageNumber, int changedFlags)
{
    if (changedFlags & DocumentObserver::BookmarkChanged) {
        return;
    }

    if (changedFlags & DocumentObserver::AnnotationsChanged) {
        const Page *page = d->document->page(pageNumber);
        // A page that is not found counts as one without annotations, so its windows are closed.
        const QLinkedList<Annotation *> annotations = page ? page->annotations() : QLinkedList<Annotation *>();
        // Only this page's windows are looked at: a note open on another page
        // stays open when this page's annotations change.
        for (auto it = d->noteWindows.begin(); it != d->noteWindows.end();) {
            if (it.value()->pageNumber() != pageNumber) {
                ++it;
            } else if (annotations.contains(it.key())) {
                it.value()->reloadInfo();
                ++it;
            } else {
                // Taken out of the map before it is deleted. The other way round, the destroyed
                // signal would let slotAnnotationWindowDestroyed erase the entry and leave this
                // loop with an invalid iterator.
                AnnotWindow *window = it.value();
                it = d->noteWindows.erase(it);
                delete window;
            }
        }
    }

    // A new bounding box can change the page's cropped size and with it the places of other pages,
    // so repainting this one page would not do.
    if (changedFlags & DocumentObserver::BoundingBoxChanged) {
        slotRelayoutPages();
        slotRequestVisiblePixmaps(-1);
        viewport()->update();
        return;
    }

    for (const PageViewItem *item : qAsConst(d->shownItems)) {
        if (item->pageNumber() == pageNumber && item->isVisible()) {
            // The page with its frame and shadow, the same margins that drawDocumentOnPainter
            // uses: one pixel to the left and above, three to the right and below.
            QRect expanded = item->croppedGeometry().adjusted(-1, -1, 3, 3);
            viewport()->update(expanded.translated(-contentAreaPosition()));
            if (viewport()->cursor().shape() != Qt::SizeVerCursor) {
                updateCursor();
            }
            break;
        }
    }
}

void PageView::notifyContentsCleared(int changedFlags)
{
    if (changedFlags & DocumentObserver::PixmapChanged) {
        // Queued, so that the document is through with clearing before new images are asked for.
        // The slot is called by name and with an int, and both must match its declaration.
        QMetaObject::invokeMethod(this, "slotRequestVisiblePixmaps", Qt::QueuedConnection, Q_ARG(int, -1));
    }
}

void PageView::notifyZoom(int factor)
{
    // Only the sign counts: any factor above 0 is one step in, 0 or less is one step out.
    updateZoom(factor > 0 ? ZoomIn : ZoomOut);
}

// Tells the document whether a page's image may be dropped. At the Low and Normal memory levels
// just the pages on show are held. At the other levels their neighbours are held too: with page 5
// on show, pages 4 to 6 stay.
bool PageView::canUnloadPixmap(int pageNumber) const
{
    const int level = SettingsCore::memoryLevel();
    if (level == SettingsCore::EnumMemoryLevel::Low || level == SettingsCore::EnumMemoryLevel::Normal) {
        for (const PageViewItem *item : qAsConst(d->shownItems)) {
            if (item->pageNumber() == pageNumber) {
                return false;
            }
        }
        return true;
    }
    for (const PageViewItem *item : qAsConst(d->shownItems)) {
        if (qAbs(item->pageNumber() - pageNumber) <= 1) {
            return false;
        }
    }
    return true;
}

void PageView::notifyCurrentPageChanged(int previous, int current)
{
    // Both numbers are checked against the items before they serve as an index, and -1 stands for
    // no page.
    if (previous != -1 && previous < d->pageItems.count()) {
        for (VideoWidget *video : qAsConst(d->pageItems[previous]->videoWidgets())) {
            video->pageLeft();
        }
    }
    if (current == -1) {
        return;
    }
    if (current >= 0 && current < d->pageItems.count()) {
        for (VideoWidget *video : qAsConst(d->pageItems[current]->videoWidgets())) {
            video->pageEntered();
        }
    }
    // In a fit mode pages of different sizes have different factors, so the zoom box has to follow
    // the page.
    if (d->layout.zoomMode != ZoomFixed) {
        d->updateZoomText();
    }
}

// The capabilities named here have to match the cases in capability and setCapability, which read
// and write them.
bool PageView::supportsCapability(ViewCapability capability) const
{
    return capability == View::ZoomFactor || capability == View::ZoomMode;
}

View::CapabilityFlags PageView::capabilityFlags(ViewCapability capability) const
{
    if (supportsCapability(capability)) {
        return CapabilityReadable | CapabilityWritable | CapabilityStorable;
    }
    return NoFlag;
}

QVariant PageView::capability(ViewCapability capability) const
{
    switch (capability) {
    case View::ZoomFactor:
        return QVariant(d->layout.zoomFactor);
    case View::ZoomMode:
        return QVariant(d->layout.zoomMode);
    }
    return QVariant();
}

void PageView::setCapability(ViewCapability capability, const QVariant &option)
{
    switch (capability) {
    case View::ZoomFactor: {
        bool ok = false;
        const double factor = option.toDouble(&ok);
        if (ok && factor > 0.0) {
            // updateZoom picks this factor up from the layout, limits it and applies it as a fixed
            // zoom. Zero, negative and unreadable values never get this far.
            d->layout.zoomFactor = float(factor);
            updateZoom(ZoomRefreshCurrent);
        }
        break;
    }
    case View::ZoomMode: {
        bool ok = false;
        const int mode = option.toInt(&ok);
        if (ok && mode >= 0 && mode < 3) {
            updateZoom(PageView::ZoomMode(mode));
        }
        break;
    }
    }
}

// --- keyboard and scrolling -------------------------------------------------------

void PageView::keyPressEvent(QKeyEvent *e)
{
    // Accepted in advance; only the default branch below gives the key back, so that a parent can
    // handle it.
    e->accept();

    // While a rubber band is being drawn, no key but Escape gets through.
    if (d->rubberBandActive) {
        if (e->key() != Qt::Key_Escape) {
            return;
        }
    }

    if ((QApplication::mouseButtons() & Qt::MiddleButton) || d->smoothMoveRunning) {
        return;
    }

    switch (e->key()) {
    case Qt::Key_H:
    case Qt::Key_Left:
        // If there is nothing to scroll sideways, the key goes to the previous row of pages
        // instead; the right key does the same forwards.
        if (horizontalScrollBar()->maximum() > 0) {
            horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepSub);
        } else {
            d->document->setViewportPage(d->document->currentPage() - viewColumns());
        }
        break;
    case Qt::Key_L:
    case Qt::Key_Right:
        if (horizontalScrollBar()->maximum() > 0) {
            horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
        } else {
            d->document->setViewportPage(d->document->currentPage() + viewColumns());
        }
        break;
    case Qt::Key_J:
    case Qt::Key_Down:
        slotScrollDown(true);
        break;
    case Qt::Key_PageDown:
        slotScrollDown(false);
        break;
    case Qt::Key_K:
    case Qt::Key_Up:
        slotScrollUp(true);
        break;
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
        slotScrollUp(false);
        break;
    case Qt::Key_Escape:
        emit escPressed();
        selectionClear(d->tableDividersGuessed ? ClearOnlyDividers : ClearAllSelection);
        d->pressPoint = QPoint(0, 0);
        if (d->previousMouseModeAction) {
            // The member is cleared before the trigger, so that whatever the trigger sets off
            // finds no earlier mode left to return to.
            QAction *previous = d->previousMouseModeAction;
            d->previousMouseModeAction = nullptr;
            previous->trigger();
        }
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
        // Shift and Control pause automatic scrolling and let it go on. They return early, because
        // the code after the switch would also reset the speed.
        if (d->autoScrollTimer) {
            if (d->autoScrollTimer->isActive()) {
                d->autoScrollTimer->stop();
            } else {
                slotAutoScoll();
            }
        }
        return;
    default:
        e->ignore();
        return;
    }

    // Any other key handled above ends automatic scrolling; with the step at 0, Shift or Control
    // cannot bring it back.
    if (d->autoScrollTimer) {
        d->autoScrollStep = 0;
        d->autoScrollTimer->stop();
    }
}

// Scrolls down by a step or a page. If the view is not continuous and its end is reached, it goes
// to the top of the next row, at most to the last page. With two columns and pages 0 to 8, page 7
// leads to 8, not 9; on page 8 nothing happens.
void PageView::slotScrollDown(bool singleStep)
{
    QScrollBar *bar = verticalScrollBar();
    if (!Settings::viewContinuous() && bar->value() == bar->maximum()) {
        if (d->pageItems.isEmpty() || d->document->currentPage() >= d->pageItems.last()->pageNumber()) {
            return;
        }
        DocumentViewport newViewport = d->document->viewport();
        newViewport.pageNumber = qMin(newViewport.pageNumber + viewColumns(), d->pageItems.last()->pageNumber());
        newViewport.position.enabled = true;
        newViewport.position.y = 0.0;
        d->document->setViewport(newViewport);
        return;
    }
    bar->triggerAction(singleStep ? QScrollBar::SliderSingleStepAdd : QScrollBar::SliderPageStepAdd);
}

// The counterpart of slotScrollDown. From the top of a row it goes to the previous one, with y at
// 1.0 so that reading goes on at the bottom of that page, and never before page 0.
void PageView::slotScrollUp(bool singleStep)
{
    QScrollBar *bar = verticalScrollBar();
    if (!Settings::viewContinuous() && bar->value() == bar->minimum()) {
        if (d->pageItems.isEmpty() || d->document->currentPage() <= 0) {
            return;
        }
        DocumentViewport newViewport = d->document->viewport();
        newViewport.pageNumber = qMax(newViewport.pageNumber - viewColumns(), 0);
        newViewport.position.enabled = true;
        newViewport.position.y = 1.0;
        d->document->setViewport(newViewport);
        return;
    }
    bar->triggerAction(singleStep ? QScrollBar::SliderSingleStepSub : QScrollBar::SliderPageStepSub);
}

// --- cursor and selections --------------------------------------------------------

void PageView::updateCursor()
{
    updateCursor(viewport()->mapFromGlobal(QCursor::pos()) + contentAreaPosition());
}

// --- scrolling ----------------------------------------------------------------------

void PageView::scrollContentsBy(int dx, int dy)
{
    const QRect area = viewport()->rect();
    // Given a rectangle, Qt moves the pixels but not the child widgets; placeItemWidgets takes
    // care of those.
    viewport()->scroll(dx, dy, area);
    // The strips the move uncovered are painted now, so that no blank strip
    // is ever shown.
    const QRegion uncovered = QRegion(area) - QRegion(area.translated(dx, dy));
    for (const QRect &strip : uncovered) {
        viewport()->repaint(strip);
    }
}

// Finds how far a content point lies outside the view and lets a timer scroll by that much per
// tick, until a call with a point inside stops it. With the view at 100 and 800 wide, x = 930
// gives 30 pixels a tick, so the scrolling is faster the further out the pointer is.
void PageViewPrivate::scrollPosIntoView(const QPoint &pos)
{
    const int h = owner->horizontalScrollBar()->value();
    const int v = owner->verticalScrollBar()->value();
    const int w = owner->viewport()->width();
    const int ht = owner->viewport()->height();
    int vx = 0;
    if (pos.x() < h) {
        vx = pos.x() - h;
    } else if (pos.x() > h + w) {
        vx = pos.x() - h - w;
    }
    int vy = 0;
    if (pos.y() < v) {
        vy = pos.y() - v;
    } else if (pos.y() > v + ht) {
        vy = pos.y() - v - ht;
    }
    dragScrollVector = QPoint(vx, vy);
    if (dragScrollVector.isNull()) {
        dragScrollTimer.stop();
    } else if (!dragScrollTimer.isActive()) {
        dragScrollTimer.start(dragScrollIntervalMs);
    }
}

void PageView::stopAutoScroll()
{
    d->autoScrollStep = 0;
    if (d->autoScrollTimer) {
        d->autoScrollTimer->stop();
    }
}

// --- painting and selections ------------------------------------------------------

namespace
{

// Where a part of a table selection lies in content pixels.
QRect tablePartRect(const TableSelectionPart &part)
{
    return part.partOnPage.geometry(part.item->uncroppedWidth(), part.item->uncroppedHeight())
        .translated(part.item->uncroppedGeometry().topLeft());
}

// A darker shade at a fifth of full strength, so the page can still be read through it.
QColor selectionFill(const QColor &color)
{
    QColor fill = color.darker(140);
    fill.setAlphaF(0.2);
    return fill;
}

}

// Paints the exposed content piece by piece, with the painter shifted so that content coordinates
// serve throughout. With compositing, pieces under a selection are first put together in an image,
// so that translucent fills and page reach the screen in one go. Otherwise all is painted straight
// to the screen and a selection gets an outline without a fill. Either way the order is pages,
// selections, table dividers, then the annotator's drawing.
void PageView::paintEvent(QPaintEvent *event)
{
    const QPoint areaPos = contentAreaPosition();
    const QRect visibleContents(areaPos, viewport()->size());
    const QRect contentsRect = event->rect().translated(areaPos) & visibleContents;
    if (contentsRect.isEmpty())
        return;

    QPainter screenPainter(viewport());
    screenPainter.translate(-areaPos);

    // A tiny selection is drawn red, so that it can be seen.
    QRect selection = d->rubberBand;
    // A rectangle drawn upwards or to the left has a negative size until it is normalized, and the
    // tests below expect a positive one.
    if (!selection.isNull())
        selection = selection.normalized();
    const QRect selectionInside = selection.adjusted(1, 1, -1, -1);
    const QColor selectionColor = (selection.width() > 8 || selection.height() > 8) ? d->rubberBandColor
                                                                                    : QColor(Qt::red);

    // Scattered small updates are painted one by one, not the room between.
    const QRegion region = event->region();
    qint64 regionArea = 0;
    for (const QRect &rect : region)
        regionArea += qint64(rect.width()) * rect.height();
    // The rectangles are painted singly if they cover less than six tenths of the whole. For an
    // area of 1000 by 1000 that is fewer than 600000 pixels. The sums are 64 bits wide so that
    // large areas do not overflow.
    const bool subdivide = 0.6 * qint64(contentsRect.width()) * contentsRect.height() > regionArea;
    QVector<QRect> pieces;
    if (subdivide) {
        for (const QRect &rect : region)
            pieces.append(rect.translated(areaPos) & visibleContents);
    } else {
        pieces.append(contentsRect);
    }

    const QColor outlineColor = palette().color(QPalette::Active, QPalette::Highlight).darker(110);
    for (const QRect &piece : qAsConst(pieces)) {
        if (piece.isEmpty())
            continue;
        const bool showsSelection = !selection.isNull() && selection.intersects(piece);
        if ((showsSelection || !d->tableParts.isEmpty()) && Settings::enableCompositing()) {
            QImage buffer(piece.size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&buffer);
            // The image's first pixel is the piece's top left corner, so this shift lets the same
            // content coordinates be used as on the screen.
            painter.translate(-piece.topLeft());
            d->drawDocumentOnPainter(piece, &painter);

            // The fill goes wherever the inside of the selection meets the
            // piece; the outline only shows where the piece reaches it.
            if (showsSelection) {
                const QRect filled = selectionInside & piece;
                if (!filled.isEmpty())
                    painter.fillRect(filled, selectionFill(selectionColor));
                if (!selectionInside.contains(piece)) {
                    painter.setPen(selectionColor);
                    painter.setBrush(Qt::NoBrush);
                    // With a pen one pixel wide, drawRect covers one pixel more than the
                    // rectangle's width and height, hence the -1.
                    painter.drawRect(selection.adjusted(0, 0, -1, -1));
                }
            }
            for (const TableSelectionPart &part : qAsConst(d->tableParts)) {
                const QRect partRect = tablePartRect(part);
                if (partRect.isNull() || !partRect.intersects(piece))
                    continue;
                const QRect partInside = partRect.adjusted(1, 1, -1, -1);
                const QRect filled = partInside & piece;
                if (!filled.isEmpty())
                    painter.fillRect(filled, selectionFill(d->rubberBandColor));
                if (!partInside.contains(piece)) {
                    painter.setPen(d->rubberBandColor);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(partRect.adjusted(0, 0, -1, -1));
                }
            }
            drawTableDividers(&painter);
            if (d->annotator && d->annotator->routePaints(piece))
                d->annotator->routePaint(&painter, piece);
            if (Settings::debugDrawBoundaries()) {
                painter.setPen(Qt::blue);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(piece.adjusted(0, 0, -1, -1));
            }
            // Painting into the image has to end before the image is drawn on the screen.
            painter.end();
            screenPainter.drawImage(piece.topLeft(), buffer);
        } else {
            d->drawDocumentOnPainter(piece, &screenPainter);
            screenPainter.setPen(outlineColor);
            screenPainter.setBrush(Qt::NoBrush);
            if (showsSelection && !selectionInside.contains(piece))
                screenPainter.drawRect(selection);
            for (const TableSelectionPart &part : qAsConst(d->tableParts)) {
                const QRect partRect = tablePartRect(part);
                if (!partRect.isNull() && partRect.intersects(piece)
                    && !partRect.adjusted(1, 1, -1, -1).contains(piece))
                    screenPainter.drawRect(partRect);
            }
            drawTableDividers(&screenPainter);
            if (d->annotator && d->annotator->routePaints(piece))
                d->annotator->routePaint(&screenPainter, piece);
            if (Settings::debugDrawBoundaries()) {
                screenPainter.setPen(Qt::red);
                screenPainter.setBrush(Qt::NoBrush);
                screenPainter.drawRect(piece.adjusted(0, 0, -1, -1));
            }
        }
    }
}

// Draws each visible page that meets the area, with its frame and shadow, and then fills the rest
// with the background. No pixel of the area is left out, which paintEvent depends on, as nothing
// is cleared beforehand.
void PageViewPrivate::drawDocumentOnPainter(const QRect &contentsRect, QPainter *painter)
{
    const QColor background = owner->viewport()->palette().color(QPalette::Dark);
    QRegion remaining(contentsRect);
    // Pages whose frame or shadow reach the area count too.
    const QRect reach = contentsRect.adjusted(-3, -3, 1, 1);
    for (PageViewItem *item : qAsConst(pageItems)) {
        if (!item->isVisible())
            continue;
        const QRect geometry = item->croppedGeometry();
        // reach extends further left and up than right and down, because the shadow sticks out on
        // the right and below. A page over x 0 to 199 has its shadow up to 202; an area that
        // starts at 202 reaches back to 199 and so still meets the page.
        if (!geometry.intersects(reach))
            continue;
        painter->save();
        painter->translate(geometry.topLeft());

        // An area wholly inside the page cannot show its edge, so the frame and the shadow are
        // left out.
        if (!geometry.contains(contentsRect)) {
            const int width = geometry.width();
            const int height = geometry.height();
            painter->setPen(Qt::black);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(-1, -1, width + 1, height + 1);
            // A shadow of two lines below and right, lighter outwards; its
            // start corners keep the background.
            const int r = background.red() / 4 + 6;
            const int g = background.green() / 4 + 6;
            const int b = background.blue() / 4 + 6;
            for (int i = 0; i < 2; ++i) {
                // For a background component of 160 the base is 160 / 4 + 6 = 46, and the two
                // lines get 92 and 138. Even 255 gives no more than 207, so the result stays
                // within the range of a colour.
                painter->setPen(QColor(r * (i + 2), g * (i + 2), b * (i + 2)));
                painter->drawLine(i, height + 1 + i, width + 1 + i, height + 1 + i);
                painter->drawLine(width + 1 + i, i, width + 1 + i, height + i);
                painter->setPen(background);
                painter->drawLine(-1, height + 1 + i, i - 1, height + 1 + i);
                painter->drawLine(width + 1 + i, -1, width + 1 + i, i - 1);
            }
        }

        if (contentsRect.intersects(geometry)) {
            // The painter already stands at the page's corner, so the part to paint is counted
            // from there as well.
            const QRect part = (contentsRect & geometry).translated(-geometry.topLeft());
            NormalizedPoint sourcePoint(sourceLocationX, sourceLocationY);
            const bool showSource = Settings::showSourceLocationsGraphically()
                                    && item->pageNumber() == sourceLocationPage;
            PagePainter::paintCroppedPageOnPainter(painter, item->page(), owner, 63, item->uncroppedWidth(),
                                                   item->uncroppedHeight(), part, item->crop(),
                                                   showSource ? &sourcePoint : nullptr);
        }

        // The frame and the shadow are taken out together with the page, or the background would
        // be painted over them.
        remaining -= QRegion(geometry.adjusted(-1, -1, 3, 3)) & contentsRect;
        painter->restore();
    }
    for (const QRect &rect : remaining)
        painter->fillRect(rect, background);
}

// Draws the column and row lines over each part of the table selection, dashed while they are only
// guessed. Dividers are fractions of the whole table and are converted to fractions of the part.
// If a part covers 0.5 to 1.0 of the table's width, a column at 0.75 lies halfway across it, and
// one at 0.3 is left out.
void PageView::drawTableDividers(QPainter *painter)
{
    if (d->tableParts.isEmpty())
        return;
    QPen pen(d->rubberBandColor.darker(200));
    if (d->tableDividersGuessed)
        pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    for (const TableSelectionPart &part : qAsConst(d->tableParts)) {
        const QRect rect = tablePartRect(part);
        const QRect inside = rect.adjusted(1, 1, -1, -1);
        const NormalizedRect &inTable = part.partInTable;
        const double width = inTable.right - inTable.left;
        const double height = inTable.bottom - inTable.top;
        // A part without width would divide by zero; the rows have the same test for the height.
        if (width > 0) {
            for (double column : qAsConst(d->tableColumns)) {
                if (column < inTable.left || column > inTable.right)
                    continue;
                // Adding 0.5 before the cut to int rounds to the nearest pixel.
                const int x = int((column - inTable.left) / width * rect.width() + rect.left() + 0.5);
                painter->drawLine(x, inside.top(), x, rect.bottom());
            }
        }
        if (height > 0) {
            for (double row : qAsConst(d->tableRows)) {
                if (row < inTable.top || row > inTable.bottom)
                    continue;
                const int y = int((row - inTable.top) / height * rect.height() + rect.top() + 0.5);
                painter->drawLine(inside.left(), y, rect.right(), y);
            }
        }
    }
}

void PageView::selectionClear(ClearMode mode)
{
    // Both modes end the whole table selection; the text selections stay.
    Q_UNUSED(mode);
    // One pixel more to the right and below, since without compositing the outline is drawn that
    // far. The rectangle has to be taken before the rubber band is reset.
    QRect dirty = d->rubberBand.isNull() ? QRect() : d->rubberBand.normalized().adjusted(0, 0, 1, 1);
    d->rubberBandActive = false;
    d->rubberBand = QRect();
    d->tableColumns.clear();
    d->tableRows.clear();
    d->tableDividersGuessed = false;
    // Gathered before the parts are cleared, and while their items still exist, because
    // tablePartRect reads the items' geometry.
    for (const TableSelectionPart &part : qAsConst(d->tableParts))
        dirty |= tablePartRect(part);
    d->tableParts.clear();
    if (!dirty.isEmpty())
        viewport()->update(dirty.translated(-contentAreaPosition()));
}

// Joins the text of the selected pages in page order. The first and the last page give only their
// selected part; a page between them gives its whole text, as a selection across several pages
// runs right through it.
QString PageViewPrivate::selectedText() const
{
    // Only pages that still hold a selection: a page number left from an
    // earlier document must not copy a whole page nobody selected.
    QList<int> pages;
    for (int number : pagesWithTextSelection) {
        const Page *page = document ? document->page(number) : nullptr;
        if (page && page->textSelection())
            pages.append(number);
    }
    if (pages.isEmpty())
        return QString();
    std::sort(pages.begin(), pages.end());
    const Page *first = document->page(pages.first());
    QString text = first->text(first->textSelection(), TextPage::IncludeOnCentre);
    if (pages.count() == 1)
        return text;
    for (int i = 1; i < pages.count() - 1; ++i)
        text += document->page(pages.at(i))->text(nullptr, TextPage::IncludeOnCentre);
    const Page *last = document->page(pages.last());
    text += last->text(last->textSelection(), TextPage::IncludeOnCentre);
    return text;
}

void PageView::copyTextSelection() const
{
    const QString text = d->selectedText();
    // Without a selection the clipboard keeps what it had.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// Selects each page from corner to corner. The areas are handed on to the document and not deleted
// here. The page numbers are noted, as selectedText looks only at those.
void PageView::selectAll()
{
    const QColor color = palette().color(QPalette::Active, QPalette::Highlight);
    for (const PageViewItem *item : qAsConst(d->pageItems)) {
        RegularAreaRect *area = d->textSelectionForItem(item);
        d->pagesWithTextSelection.insert(item->pageNumber());
        d->document->setPageTextSelection(item->pageNumber(), area, color);
    }
}

// Finds the text area between two points counted from the page's top left. A null point, which in
// Qt is (0, 0), stands for the page's own corner: the top left for the start, the bottom right for
// the end. Leaving both null therefore takes the whole page, which selectAll and the speech slots
// do.
RegularAreaRect *PageViewPrivate::textSelectionForItem(const PageViewItem *item, const QPoint &startPoint,
                                                       const QPoint &endPoint) const
{
    const Page *page = item->page();
    const QRect &geometry = item->uncroppedGeometry();
    NormalizedPoint start(0.0, 0.0);
    if (!startPoint.isNull())
        start = rotateInNormRect(startPoint, geometry, page->rotation());
    NormalizedPoint end(1.0, 1.0);
    if (!endPoint.isNull())
        end = rotateInNormRect(endPoint, geometry, page->rotation());
    TextSelection selection(start, end);
    // The page needs its text before an area can be looked up in it, and the text is only fetched
    // when it is first wanted.
    if (!page->hasTextPage())
        document->requestTextPage(page->number());
    return page->textArea(&selection);
}

// --- action slots ---------------------------------------------------------------

void PageView::slotShowWelcome()
{
    if (Settings::showOSD()) {
        d->message->display(i18n("Welcome"), QString(), PageViewMessage::Info, PageViewMessage::briefDurationMs);
    }
}

// Makes one step of automatic scrolling; the one-shot timer calls it again for the next.
// autoScrollStep holds both direction and speed, from -10 to 10, and 0 ends the scrolling.
void PageView::slotAutoScoll()
{
    if (!d->autoScrollTimer) {
        d->autoScrollTimer = new QTimer(this);
        d->autoScrollTimer->setSingleShot(true);
        connect(d->autoScrollTimer, &QTimer::timeout, this, &PageView::slotAutoScoll);
    }
    if (d->autoScrollStep == 0) {
        d->autoScrollTimer->stop();
        return;
    }
    // Delay and pixels of one step, by speed 1 to 10.
    static const int delays[] = {200, 100, 50, 30, 20, 30, 25, 20, 30, 20};
    static const int pixels[] = {1, 1, 1, 1, 1, 2, 2, 2, 4, 4};
    // The sign only gives the direction. Speed 5 moves 1 pixel every 20 ms, speed 6 moves 2 pixels
    // every 30 ms, and speed 10 moves 4 pixels every 20 ms.
    const int index = qBound(1, qAbs(d->autoScrollStep), 10) - 1;
    d->autoScrollTimer->start(delays[index]);
    verticalScrollBar()->setValue(verticalScrollBar()->value()
                                  + (d->autoScrollStep < 0 ? -pixels[index] : pixels[index]));
}

// Upwards is negative, so during a downward scroll this first slows it, stops it at 0, and only
// then turns it round.
void PageView::slotAutoScrollUp()
{
    if (d->autoScrollStep > -10) {
        --d->autoScrollStep;
    }
    slotAutoScoll();
    setFocus();
}

void PageView::slotAutoScrollDown()
{
    if (d->autoScrollStep < 10) {
        ++d->autoScrollStep;
    }
    slotAutoScoll();
    setFocus();
}

void PageView::slotDragScroll()
{
    d->scrollTo(horizontalScrollBar()->value() + d->dragScrollVector.x(),
                verticalScrollBar()->value() + d->dragScrollVector.y());
    // The pointer rests outside: the selection still follows the scroll.
    updateSelection(contentAreaPoint(viewport()->mapFromGlobal(QCursor::pos())));
}

void PageView::slotShowSizeAllCursor()
{
    viewport()->setCursor(Qt::SizeAllCursor);
}

void PageView::slotZoom()
{
    if (!d->aZoom || !d->aZoom->selectableActionGroup()->isEnabled()) {
        return;
    }
    // Takes the focus from the editable zoom box, so that the next keys scroll the pages and do
    // not change the number.
    setFocus();
    updateZoom(ZoomFixed);
}

void PageView::slotZoomIn()
{
    updateZoom(ZoomIn);
}

void PageView::slotZoomOut()
{
    updateZoom(ZoomOut);
}

// Being unchecked means nothing here, since updateZoom unchecks the action itself when another
// mode takes over.
void PageView::slotFitToWidthToggled(bool checked)
{
    if (checked) {
        updateZoom(ZoomFitWidth);
    }
}

void PageView::slotFitToPageToggled(bool checked)
{
    if (checked) {
        updateZoom(ZoomFitPage);
    }
}

void PageView::slotAutoFitToggled(bool checked)
{
    if (checked) {
        updateZoom(ZoomFitAuto);
    }
}

// The action's data is the mode number given to it in setupViewerActions. Choosing the present
// mode again neither writes the settings nor lays the pages out.
void PageView::slotViewMode(QAction *action)
{
    const int mode = action->data().toInt();
    if (Settings::viewMode() != mode) {
        Settings::setViewMode(mode);
        Settings::self()->writeConfig();
        if (d->document->pages() > 0) {
            slotRelayoutPages();
        }
    }
}

void PageView::slotContinuousToggled(bool checked)
{
    if (Settings::viewContinuous() != checked) {
        Settings::setViewContinuous(checked);
        Settings::self()->writeConfig();
        if (d->document->pages() > 0) {
            slotRelayoutPages();
        }
    }
}

void PageView::slotTrimMarginsToggled(bool checked)
{
    if (Settings::trimMargins() != checked) {
        Settings::setTrimMargins(checked);
        Settings::self()->writeConfig();
        if (d->document->pages() > 0) {
            slotRelayoutPages();
            // If the content keeps its size, slotRelayoutPages does not scroll and so asks for no
            // images; they are asked for here in any case.
            slotRequestVisiblePixmaps(-1);
        }
    }
}

void PageView::slotRotateClockwise()
{
    d->document->setRotation((d->document->rotation() + 1) % 4);
}

void PageView::slotRotateCounterClockwise()
{
    // Three quarter turns to the right make one to the left. Adding 3 rather than taking 1 away
    // keeps the remainder from turning negative at rotation 0.
    d->document->setRotation((d->document->rotation() + 3) % 4);
}

void PageView::slotRotateOriginal()
{
    d->document->setRotation(0);
}

// index counts along the names that updateActionState put into the menu. The sizes are asked for
// anew, so the index is checked against the present list.
void PageView::slotPageSizes(int index)
{
    const PageSize::List sizes = d->document->pageSizes();
    if (index < 0 || index >= sizes.count()) {
        return;
    }
    d->document->setPageSize(sizes.at(index));
}

namespace
{

void setMouseMode(PageView *view, int mode)
{
    Settings::setMouseMode(mode);
    view->updateCursor();
    Settings::self()->writeConfig();
}

}

// The annotation tools make way for every mode but Browse, and come back
// only when Browse returns.
void PageView::hideAnnotationToolsForMode()
{
    QAction *toggle = d->actions ? d->actions->action(QStringLiteral("mouse_toggle_annotate")) : nullptr;
    if (toggle && toggle->isChecked()) {
        // The trigger runs slotToggleAnnotator, which clears the mark for forced hiding, so the
        // mark can only be set after it.
        toggle->trigger();
        if (d->annotator)
            d->annotator->setHidingForced(true);
    }
}

// Goes back to browsing, and reopens the review tools if another mouse tool had closed them. The
// mode has to be Browse before the toggle is triggered; otherwise slotToggleAnnotator would find
// another mode and trigger the browse action, which leads back here.
void PageView::slotSetMouseNormal()
{
    Settings::setMouseMode(Browse);
    d->message->hide();
    if (d->annotator && d->annotator->hidingWasForced()) {
        QAction *toggle = d->actions ? d->actions->action(QStringLiteral("mouse_toggle_annotate")) : nullptr;
        if (toggle && !toggle->isChecked())
            toggle->trigger();
    }
    updateCursor();
    Settings::self()->writeConfig();
}

void PageView::slotSetMouseZoom()
{
    d->message->display(i18n("Select zooming area. Right-click to zoom out."), QString(), PageViewMessage::Info, -1);
    hideAnnotationToolsForMode();
    setMouseMode(this, Zoom);
}

void PageView::slotSetMouseMagnifier()
{
    d->message->display(i18n("Click to see the magnified view."), QString(), PageViewMessage::Info, PageViewMessage::defaultDurationMs);
    setMouseMode(this, Magnifier);
}

void PageView::slotSetMouseSelect()
{
    d->message->display(i18n("Draw a rectangle around the text/graphics to copy."), QString(), PageViewMessage::Info,
                        -1);
    hideAnnotationToolsForMode();
    setMouseMode(this, RectSelect);
}

void PageView::slotSetMouseTextSelect()
{
    d->message->display(i18n("Select text"), QString(), PageViewMessage::Info, -1);
    hideAnnotationToolsForMode();
    setMouseMode(this, TextSelect);
}

void PageView::slotSetMouseTableSelect()
{
    d->message->display(
        i18n("Draw a rectangle around the table, then click near edges to divide up; press Esc to clear."), QString(),
        PageViewMessage::Info, -1);
    hideAnnotationToolsForMode();
    setMouseMode(this, TableSelect);
}

void PageView::slotToggleChangeColors()
{
    SettingsCore::setChangeColors(!SettingsCore::changeColors());
    Settings::self()->writeConfig();
    viewport()->update();
}

// Reads all pages as one text, with a line break after each so that the last word of a page does
// not run into the first of the next. The area belongs to this method and is deleted once its text
// has been taken.
void PageView::slotSpeakDocument()
{
    QString text;
    for (const PageViewItem *item : qAsConst(d->pageItems)) {
        RegularAreaRect *area = d->textSelectionForItem(item);
        text.append(item->page()->text(area));
        text.append(QLatin1Char('\n'));
        delete area;
    }
    d->tts()->say(text);
}

void PageView::slotSpeakCurrentPage()
{
    const int current = d->document->viewport().pageNumber;
    // The document's viewport may name a page for which there is no item; then nothing is read.
    if (d->pageItems.isEmpty() || current < 0 || current >= d->pageItems.count()) {
        return;
    }
    const PageViewItem *item = d->pageItems.at(current);
    RegularAreaRect *area = d->textSelectionForItem(item);
    const QString text = item->page()->text(area);
    delete area;
    d->tts()->say(text);
}

void PageView::slotStopSpeaks()
{
    // tts() is not used here, as it would set speech up just to stop it.
    if (d->speech) {
        d->speech->stopAllSpeechs();
    }
}

void PageView::slotToggleForms()
{
    toggleFormWidgets(!d->formsVisible);
}

// Each change starts the timer anew, so the page is refreshed only after a pause in typing. With
// the form widgets hidden the wait is 0, which still lets the present event finish first.
void PageView::slotFormChanged(int pageNumber)
{
    if (!d->formRefreshTimer) {
        d->formRefreshTimer = new QTimer(this);
        d->formRefreshTimer->setSingleShot(true);
        connect(d->formRefreshTimer, &QTimer::timeout, this, &PageView::slotRefreshPage);
    }
    d->formRefreshPage = pageNumber;
    d->formRefreshTimer->start(d->formsVisible ? formRefreshDelayMs : 0);
}

void PageView::slotRefreshPage()
{
    const int page = d->formRefreshPage;
    // Reset before the refresh, so that the next timeout does nothing unless another change has
    // come in.
    d->formRefreshPage = -1;
    if (page >= 0) {
        QMetaObject::invokeMethod(d->document, "refreshPixmaps", Qt::QueuedConnection, Q_ARG(int, page));
    }
}

void PageView::slotAction(Action *action)
{
    d->document->processAction(action);
}

namespace
{

// The movie's widget on the current page, shown; null when that page has
// none for it.
VideoWidget *currentPageVideoWidget(PageViewPrivate *d, Movie *movie)
{
    if (!movie)
        return nullptr;
    // Only the page of the document's viewport is searched; a widget for the movie on any other
    // page is left alone.
    const int current = d->document->viewport().pageNumber;
    if (current < 0 || current >= d->pageItems.count())
        return nullptr;
    // value() gives null for a movie without a widget and adds no entry, which operator[] would
    // do.
    return d->pageItems.at(current)->videoWidgets().value(movie);
}

void runMovieOperation(VideoWidget *widget, int operation)
{
    // Play, stop, pause, resume, as the movie action numbers them.
    widget->show();
    switch (operation) {
    case 0:
        // Stopped first, so that play starts afresh even if the movie is running or paused. Case 3
        // leaves out the stop and goes on from a pause.
        widget->stop();
        widget->play();
        break;
    case 1:
        widget->stop();
        break;
    case 2:
        widget->pause();
        break;
    case 3:
        widget->play();
        break;
    // An unknown number only leaves the widget shown.
    default:
        break;
    }
}

}

// A missing action, a missing annotation or a movie without a widget on the current page ends the
// call quietly.
void PageView::slotProcessMovieAction(const MovieAction *action)
{
    const MovieAnnotation *annotation = action ? action->annotation() : nullptr;
    if (!annotation)
        return;
    VideoWidget *widget = currentPageVideoWidget(d, annotation->movie());
    if (!widget)
        return;
    runMovieOperation(widget, int(action->operation()));
}

void PageView::slotProcessRenditionAction(const RenditionAction *action)
{
    if (!action)
        return;
    VideoWidget *widget = currentPageVideoWidget(d, action->movie());
    // Operation 0 asks for nothing and would become -1 below, so it ends here, before the widget
    // is shown. Operation 1 becomes 0, which plays from the start.
    if (!widget || int(action->operation()) == 0)
        return;
    // The rendition operations are the movie ones, one up.
    runMovieOperation(widget, int(action->operation()) - 1);
}
