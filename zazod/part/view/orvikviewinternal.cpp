/*
 * Runs the text area of a view: scrolling, the caret, repainting, and the response to edits,
 * resizing, focus and input methods. Positions come in two kinds: real ones count document lines,
 * virtual ones count the lines that folding leaves visible; textCursor is real, visualCursor and
 * the start position are virtual. A change marks rows dirty in the layout cache, updateView
 * refreshes the cache and the scroll bars, updateDirty schedules the dirty rows, and paintEvent
 * draws them. Edits run between editStart and editEnd, which may nest; the outermost editEnd
 * brings the display up to date.
 */
#include "orvikviewinternal.h"
#include "orvikviewinternal_p.h"

#include "orvikbuffer.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikiconborder.h"
#include "orviklayoutcache.h"
#include "orvikpendingscroll.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikscrollbar.h"
#include "orviktextanimation.h"
#include "orviktextfolding.h"
#include "orviktextanimation.h"
#include "orviktextlayout.h"
#include "orvikcompletionwidget.h"
#include "orvikview.h"
#include "orvikviewaccessible.h"
#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikviewediting.h"

#include <penna/attribute.h>

#include <vdebug.h>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QPainter>
#include <QFocusEvent>
#include <QTextCharFormat>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>

namespace
{
// Pixels from an edge within which a hovering drag scrolls.
const int dragScrollMargin = 16;
// A drag held near an edge scrolls a step this often (ms): a little faster
// than selecting with the mouse, since a drop target is sought by eye and the
// steps shrink near the edge.
const int dragScrollInterval = 30;

// Text areas alive now: the accessibility factory is process-wide, so it is
// installed with the first text area and removed with the last one only.
int s_liveTextAreas = 0;
}

// The two moving cursors treat an insertion at their own position differently. Text inserted at
// the caret pushes the caret on, while text inserted exactly at the start position leaves the
// start where it is, so the new text comes into view instead of slipping above the top edge.
ZazodViewInternalPrivate::ZazodViewInternalPrivate(ZazodViewInternal *area, ZazodView *view)
    : q(area)
    , m_view(view)
    , textCursor(view->doc()->buffer(), Penna::Cursor(0, 0), Penna::MovingCursor::MoveOnInsert)
    , startPosition(view->doc()->buffer(), Penna::Cursor(0, 0), Penna::MovingCursor::StayOnInsert)
{
}

ZazodViewInternal::ZazodViewInternal(ZazodView *view)
    : QWidget(view)
    , d(new ZazodViewInternalPrivate(this, view))
{
    // The ranges and the flash cursor start invalid, which stands for no bracket pair. The
    // document makes them, but this object deletes them in its destructor. They have to exist
    // before updateBracketMarkAttributes, which sets attributes on the three ranges.
    ZazodDocument *doc = view->doc();
    d->brackets.bracketRange = doc->newMovingRange(Penna::Range::invalid(), Penna::MovingRange::DoNotExpand,
                                                   Penna::MovingRange::AllowEmpty);
    d->brackets.bracketStartMark = doc->newMovingRange(Penna::Range::invalid(), Penna::MovingRange::DoNotExpand,
                                                       Penna::MovingRange::AllowEmpty);
    d->brackets.bracketEndMark = doc->newMovingRange(Penna::Range::invalid(), Penna::MovingRange::DoNotExpand,
                                                     Penna::MovingRange::AllowEmpty);
    d->brackets.lastBracketFlash = doc->newMovingCursor(Penna::Cursor::invalid(), Penna::MovingCursor::MoveOnInsert);

    // The cache comes before the code below that reaches it through cache(), such as setWrap.
    d->lineLayoutCache = new ZazodLayoutCache(renderer(), this);
    d->pendingScroll = new ZazodPendingScroll(this);

    setMinimumSize(0, 0);
    // Qt no longer clears the background before a paint event, so paintEvent has to cover every
    // row it is asked for, including the blank ones below the text.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    d->clickSelection = Penna::Range::invalid();

    for (Penna::MovingRange *range :
         {d->brackets.bracketRange, d->brackets.bracketStartMark, d->brackets.bracketEndMark}) {
        range->setView(view);
        range->setAttributeOnlyForViews(true);
        range->setZDepth(-1000.0);
    }
    updateBracketMarkAttributes();

    d->lineScrollBar = new ZazodScrollBar(Qt::Vertical, this);
    d->lineScrollBar->show();
    d->lineScrollBar->setTracking(true);
    d->lineScrollBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // With tracking on, one drag of the slider can arrive both as sliderMoved and as valueChanged.
    // The second call finds the start position unchanged in scrollPos and returns, so the text
    // scrolls once.
    connect(d->lineScrollBar, &QScrollBar::actionTriggered, this, &ZazodViewInternal::scrollAction);
    connect(d->lineScrollBar, &QScrollBar::sliderMoved, this, qOverload<int>(&ZazodViewInternal::scrollLines));
    connect(d->lineScrollBar, &ZazodScrollBar::sliderMMBMoved, this, qOverload<int>(&ZazodViewInternal::scrollLines));
    connect(d->lineScrollBar, &QScrollBar::valueChanged, this, qOverload<int>(&ZazodViewInternal::scrollLines));
    d->lineScrollBar->installEventFilter(this);

    d->columnScrollBar = new QScrollBar(Qt::Horizontal, view);
    d->columnScrollBar->setVisible(!view->dynWordWrap());
    d->columnScrollBar->setTracking(true);
    d->horizontalOffset = 0;
    connect(d->columnScrollBar, &QScrollBar::valueChanged, this, &ZazodViewInternal::scrollColumns);

    // Before the first layout the bar's own width is not settled yet; its
    // hint is what the layout will give it.
    d->cornerBox = new QWidget(view);
    d->cornerBox->setFixedSize(d->lineScrollBar->sizeHint().width(), d->columnScrollBar->sizeHint().height());
    d->cornerBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->cornerBox->setVisible(!view->dynWordWrap());

    // The cache starts with the view's wrap setting; later switches reach it through
    // dynWrapChanged.
    cache()->setWrap(view->dynWordWrap());

    d->iconBorder = new ZazodIconBorder(this, view);
    d->iconBorder->show();

    connect(&view->textFolding(), &Zazod::TextFolding::foldingRangesChanged, this,
            &ZazodViewInternal::slotRegionVisibilityChanged);

    d->visualCursor = Penna::Cursor(0, 0);
    setAcceptDrops(true);
    installEventFilter(this);
    d->pointerShape = Qt::IBeamCursor;
    setCursor(d->pointerShape);
    setMouseTracking(true);
    d->drag.dragState = noDrag;

    d->drag.dragEdgeTimer.setParent(this);
    d->selectionScrollTimer.setParent(this);
    d->caretBlinkTimer.setParent(this);
    d->textHints.hintDelayTimer.setParent(this);
    connect(&d->drag.dragEdgeTimer, &QTimer::timeout, this, &ZazodViewInternal::doDragScroll);
    connect(&d->selectionScrollTimer, &QTimer::timeout, this, &ZazodViewInternal::scrollTimeout);
    connect(&d->caretBlinkTimer, &QTimer::timeout, this, &ZazodViewInternal::cursorTimeout);
    connect(&d->textHints.hintDelayTimer, &QTimer::timeout, this, &ZazodViewInternal::textHintTimeout);

    connect(view, &Penna::View::selectionChanged, this, &ZazodViewInternal::viewSelectionChanged);

    if (s_liveTextAreas++ == 0)
        QAccessible::installFactory(accessibleInterfaceFactory);
}

ZazodViewInternal::~ZazodViewInternal()
{
    // Flashes that were told to go but not deleted yet are children too: they
    // repaint through the layout cache on deletion, so they go while it lives.
    qDeleteAll(findChildren<ZazodTextAnimation *>(QString(), Qt::FindDirectChildrenOnly));

    if (--s_liveTextAreas == 0)
        QAccessible::removeFactory(accessibleInterfaceFactory);

    // These pointers are null unless a composition is running or vi mode was used, and deleting
    // null does nothing. The bracket ranges exist from the constructor on.
    delete d->preedit.preeditRange;
    qDeleteAll(d->preedit.preeditRangeChildren);
    delete d->vi.viController;
    delete d->brackets.bracketRange;
    delete d->brackets.bracketStartMark;
    delete d->brackets.bracketEndMark;
    delete d->brackets.lastBracketFlash;
}

int ZazodViewInternal::liveTextAreas()
{
    return s_liveTextAreas;
}

bool ZazodViewInternal::awaitsFirstPaint() const
{
    // True from the moment the area is shown until its first paint event, which sets the flag
    // before it does anything else.
    return !d->paintedOnce && isVisible();
}

ZazodRenderer *ZazodViewInternal::renderer() const
{
    return d->m_view->renderer();
}

// Out of line so that the state stays in the private class.
ZazodView *ZazodViewInternal::view() const
{
    return d->m_view;
}

ZazodLayoutCache *ZazodViewInternal::cache() const
{
    return d->lineLayoutCache;
}

ZazodIconBorder *ZazodViewInternal::leftBorder() const
{
    return d->iconBorder;
}

ZazodScrollBar *ZazodViewInternal::verticalScrollBar() const
{
    return d->lineScrollBar;
}

QScrollBar *ZazodViewInternal::horizontalScrollBar() const
{
    return d->columnScrollBar;
}

QWidget *ZazodViewInternal::cornerWidget() const
{
    return d->cornerBox;
}

Penna::Cursor ZazodViewInternal::getCursor() const
{
    return d->textCursor.toCursor();
}

Penna::Cursor ZazodViewInternal::getVirtualCursor() const
{
    return d->visualCursor;
}

Penna::Cursor ZazodViewInternal::startPos() const
{
    return d->startPosition.toCursor();
}

int ZazodViewInternal::startLine() const
{
    return d->startPosition.line();
}

int ZazodViewInternal::horizontalScrollOffset() const
{
    return d->horizontalOffset;
}

int ZazodViewInternal::autoCenterLines() const
{
    return d->autoCenterLineCount;
}

int ZazodViewInternal::scrollMarginInForce() const
{
    // The margin after limiting, which can be smaller than the count returned by
    // autoCenterLines(); setAutoCenterLines does the limiting.
    return d->scrollMargin;
}

bool ZazodViewInternal::isCursorMadeVisible() const
{
    // Cleared by scrolling and by resizing. While it is false, updateCursor scrolls back to the
    // caret even if the caret's position has not changed.
    return d->cursorMadeVisible;
}

int ZazodViewInternal::requestedLineCount() const
{
    return int(d->requestedViewLines);
}

const Penna::MovingRange *ZazodViewInternal::bracketPair() const
{
    return d->brackets.bracketRange;
}

const Penna::MovingRange *ZazodViewInternal::openingBracketMark() const
{
    return d->brackets.bracketStartMark;
}

const Penna::MovingRange *ZazodViewInternal::closingBracketMark() const
{
    return d->brackets.bracketEndMark;
}

bool ZazodViewInternal::textHintsOn() const
{
    return d->textHints.textHintsEnabled;
}

QTimer &ZazodViewInternal::textHintTimer()
{
    return d->textHints.hintDelayTimer;
}

QTimer &ZazodViewInternal::caretTimer()
{
    return d->caretBlinkTimer;
}

QTimer &ZazodViewInternal::dragScrollTimer()
{
    return d->drag.dragEdgeTimer;
}

bool ZazodViewInternal::viInputMode() const
{
    return d->vi.viInputModeOn;
}

Penna::Cursor ZazodViewInternal::mousePosition() const
{
    return d->pointerPosition;
}

ZazodViewInternal::DragState ZazodViewInternal::currentDragState() const
{
    return d->drag.dragState;
}

int ZazodViewInternal::currentDragSelectionMode() const
{
    return d->dragSelectionMode;
}

Penna::Cursor ZazodViewInternal::currentSelectionAnchor() const
{
    return d->selectionAnchor;
}

// ---------------------------------------------------------------- update cycle

void ZazodViewInternal::updateView(bool changed, int viewLinesScrolled)
{
    // The cache goes first, because updateDirty reads the dirty flags of the rows as they are laid
    // out now. Without changed, no repaint is scheduled here and the caller has to see to it, as
    // scrollPos does with scroll() or update().
    doUpdateView(changed, viewLinesScrolled);
    if (changed)
        updateDirty();
}

void ZazodViewInternal::doUpdateView(bool changed, int viewLinesScrolled)
{
    // A hidden area skips the work unless something changed or scrolled; showEvent catches up
    // later.
    if (!isVisible() && !viewLinesScrolled && !changed)
        return;

    // Setting the range or the value would emit valueChanged, which leads through scrollLines and
    // scrollPos back into this function. The horizontal bar is blocked below for the same reason.
    d->lineScrollBar->blockSignals(true);

    // A new width can change where lines wrap, so the largest start position must be worked out
    // again: changed is passed on to maxStartPos.
    if (width() != cache()->viewWidth()) {
        cache()->setViewWidth(width());
        changed = true;
    }

    const int lineHeight = qMax(1, renderer()->lineHeight());
    // One row more than fits, for the row cut off at the bottom: a height of 105 with rows of 20
    // gives 5 + 1 = 6, the last with 5 pixels showing.
    const int newSize = qMax(0, height()) / lineHeight + 1;
    cache()->updateViewCache(startPos(), newSize, viewLinesScrolled);
    d->requestedViewLines = unsigned(newSize);

    const Penna::Cursor maxStart = maxStartPos(changed);
    int maxLineScrollRange = maxStart.line();
    if (d->m_view->dynWordWrap() && maxStart.column() != 0)
        ++maxLineScrollRange;
    d->lineScrollBar->setRange(0, maxLineScrollRange);
    d->lineScrollBar->setValue(startLine());
    d->lineScrollBar->setSingleStep(1);
    d->lineScrollBar->setPageStep(qMax(0, height()) / lineHeight);
    d->lineScrollBar->blockSignals(false);

    // 0 shows the bars at all times, 1 when there is something to scroll, and other values hide
    // them. The horizontal bar also stays hidden while lines wrap.
    const int showScrollbars = d->m_view->config()->showScrollbars();
    const bool verticalShown = showScrollbars == 0 || (showScrollbars == 1 && maxLineScrollRange != 0);
    d->lineScrollBar->setVisible(verticalShown);

    bool horizontalShown = false;
    if (!d->m_view->dynWordWrap()) {
        // The scrollable width follows the widest line on screen, not the widest in the document,
        // so it can change while scrolling vertically. When everything fits, the offset goes back
        // to 0, or the text would stay shifted with no bar to bring it back.
        const int max = qMax(0, maxLen(startLine()) - width());
        if (max == 0)
            scrollColumns(0);

        horizontalShown = showScrollbars == 0 || (showScrollbars == 1 && max != 0);
        d->columnScrollBar->blockSignals(true);
        d->columnScrollBar->setDisabled(max == 0);
        d->columnScrollBar->setVisible(horizontalShown);
        d->columnScrollBar->setRange(0, max);
        d->columnScrollBar->setValue(d->horizontalOffset);
        d->columnScrollBar->setSingleStep(int(renderer()->config()->fontMetrics().width(QLatin1Char('a'))));
        d->columnScrollBar->setPageStep(width());
        d->columnScrollBar->blockSignals(false);
    }

    d->cornerBox->setVisible(!d->m_view->dynWordWrap() && verticalShown && horizontalShown);
}

void ZazodViewInternal::applyPendingScroll()
{
    d->pendingScroll->apply();
}

void ZazodViewInternal::updateDirty()
{
    // Neighbouring dirty rows are joined into one rectangle. If rows 2 to 4 are dirty and a row is
    // 20 high, the run is closed at row 5 as y = 40 with height 60. A run that reaches the last
    // row has no clean row after it and is added behind the loop. The flags stay set until
    // paintEvent has drawn the rows.
    const int h = qMax(1, renderer()->lineHeight());
    QRegion region;
    int runStart = -1;
    const int count = cache()->viewCacheLineCount();
    for (int i = 0; i < count; ++i) {
        if (cache()->viewLine(i).isDirty()) {
            if (runStart < 0)
                runStart = i;
        } else if (runStart >= 0) {
            region += QRect(0, runStart * h, width(), h * (i - runStart));
            runStart = -1;
        }
    }
    if (runStart >= 0)
        region += QRect(0, runStart * h, width(), h * (count - runStart));

    if (!region.isEmpty())
        update(region);
}

// Takes a virtual line and returns the pixel width of the widest line from there to the bottom of
// the view. It counts one row per line, which fits its use without dynamic wrapping. The loop
// includes one extra row for a partly shown line.
int ZazodViewInternal::maxLen(int startLine)
{
    const int displayLines = d->m_view->height() / qMax(1, renderer()->lineHeight());
    if (displayLines < 0)
        return 0;

    const Zazod::TextFolding &folding = d->m_view->textFolding();
    const int visibleLines = folding.visibleLines();
    int maxLen = 0;
    for (int z = 0; z <= displayLines; ++z) {
        const int virtualLine = startLine + z;
        if (virtualLine < 0 || virtualLine >= visibleLines)
            break;
        if (const auto layout = cache()->line(folding.visibleLineToLine(virtualLine)))
            maxLen = qMax(maxLen, layout->width());
    }
    return maxLen;
}

bool ZazodViewInternal::columnScrollingPossible()
{
    return !d->m_view->dynWordWrap() && d->columnScrollBar->isEnabled() && d->columnScrollBar->maximum() > 0;
}

void ZazodViewInternal::prepareForDynWrapChange()
{
    // Has to run before the wrap setting changes, while the cache still holds the old rows. The
    // remembered row lets dynWrapChanged put the caret back at the same height.
    d->viewLineBeforeWrapChange = cache()->displayViewLine(d->visualCursor, true);
}

void ZazodViewInternal::dynWrapChanged()
{
    d->cornerBox->setFixedSize(d->lineScrollBar->width(), d->columnScrollBar->sizeHint().height());
    d->columnScrollBar->setVisible(!d->m_view->dynWordWrap());
    d->cornerBox->setVisible(!d->m_view->dynWordWrap());
    cache()->setWrap(d->m_view->dynWordWrap());
    // The largest start position counts view lines, which the switch changed.
    d->maxStartCache.setLine(-1);
    updateView();

    if (d->m_view->dynWordWrap())
        scrollColumns(0);

    if (d->viewLineBeforeWrapChange == -1) {
        update();
    } else {
        // The new start lies as many view lines above the caret as the caret's old row number. A
        // caret that was on row 7 gets a start 7 rows above it and stays on row 7. The value -1
        // means that no row was known, and then the scroll position is left alone.
        const Penna::Cursor p = viewLineOffset(d->visualCursor, -d->viewLineBeforeWrapChange);
        makeVisible(p, p.column(), true);
    }
}

void ZazodViewInternal::slotRegionVisibilityChanged()
{
    vDebug(ZazodDebugArea::TextArea) << Q_FUNC_INFO;

    // Cached rows carry virtual line numbers, and folding or unfolding renumbers the lines below
    // it. Folding can also shorten the text so far that the old start lies beyond the largest
    // allowed one.
    cache()->clear();
    d->maxStartCache.setLine(-1);
    Penna::Cursor max = maxStartPos();
    if (startPos() > max)
        scrollPos(max, false, false);

    qint64 foldedRangeId = -1;
    // A caret inside a line that has just been folded away has no row to be drawn on, so it moves
    // to the start of the folded range. The move is forced so that the virtual position is worked
    // out again in any case.
    if (!d->m_view->textFolding().isLineVisible(d->textCursor.line(), &foldedRangeId)) {
        const Penna::Range foldingRange = d->m_view->textFolding().foldingRange(foldedRangeId);
        updateCursor(foldingRange.start(), true);
    }

    updateView();
    update();
    d->iconBorder->update();
    emit d->m_view->displayRangeChanged(d->m_view);
}

void ZazodViewInternal::slotRegionBeginEndAddedRemoved(unsigned int)
{
    vDebug(ZazodDebugArea::TextArea) << Q_FUNC_INFO;
    d->iconBorder->update();
}

void ZazodViewInternal::showEvent(QShowEvent *event)
{
    // Updates may have been skipped while the area was hidden, so the cache and the bars are
    // refreshed here.
    updateView();
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------- geometry

int ZazodViewInternal::linesDisplayed() const
{
    // Counts full rows, at least one: a height of 105 with rows of 20 gives 5, although the cache
    // is asked for 6. Scroll distances and margins build on this number, so a row cut off at the
    // bottom does not count as displayed.
    const int h = height();
    const int fh = qMax(1, renderer()->lineHeight());
    return qMax(1, h / fh);
}

Penna::Cursor ZazodViewInternal::endPos() const
{
    const int count = cache()->viewCacheLineCount();
    if (!count)
        return Penna::Cursor();

    const Zazod::TextFolding &folding = d->m_view->textFolding();
    // Searches upward from the last full row, because rows below the end of the text carry line
    // -1.
    for (int i = qMin(linesDisplayed() - 1, count - 1); i >= 0; --i) {
        const ZazodTextLayout &thisLine = cache()->viewLine(i);
        if (thisLine.line() == -1)
            continue;
        if (thisLine.virtualLine() >= folding.visibleLines()) {
            // The cache is out of date: the end of the last visible line.
            const int last = folding.visibleLines() - 1;
            return Penna::Cursor(last, d->m_view->doc()->lineLength(folding.visibleLineToLine(last)));
        }
        // For a wrapped row the position is one column before its end, so that it stays on this
        // row: an end column of 80 gives 79.
        return Penna::Cursor(thisLine.virtualLine(), thisLine.wrap() ? thisLine.endCol() - 1 : thisLine.endCol());
    }
    return Penna::Cursor();
}

int ZazodViewInternal::endLine() const
{
    return endPos().line();
}

int ZazodViewInternal::lineToY(int viewLine) const
{
    return (viewLine - startLine()) * renderer()->lineHeight();
}

ZazodTextLayout ZazodViewInternal::yToZazodTextLayout(int y) const
{
    // A point outside the area or below the cached rows gives an invalid layout, which callers
    // have to test for.
    if (y >= 0 && y <= height()) {
        const int range = y / qMax(1, renderer()->lineHeight());
        if (range >= 0 && range < cache()->viewCacheLineCount())
            return cache()->viewLine(range);
    }
    return ZazodTextLayout::invalid();
}

Penna::Cursor ZazodViewInternal::toRealCursor(const Penna::Cursor &virtualCursor) const
{
    return Penna::Cursor(d->m_view->textFolding().visibleLineToLine(virtualCursor.line()), virtualCursor.column());
}

Penna::Cursor ZazodViewInternal::toVirtualCursor(const Penna::Cursor &realCursor) const
{
    // A negative line stands for no position and stays invalid instead of being looked up in the
    // folding.
    if (realCursor.line() < 0)
        return Penna::Cursor::invalid();
    return Penna::Cursor(d->m_view->textFolding().lineToVisibleLine(realCursor.line()), realCursor.column());
}

QPoint ZazodViewInternal::cursorToCoordinate(const Penna::Cursor &cursor, bool realCursor, bool includeBorder) const
{
    // (-1, -1) means that the position is not on screen. Otherwise x is taken from the start of
    // the row, moved right by the border if asked for and left by the horizontal offset: 300 + 40
    // - 100 = 240.
    if (cursor.line() >= d->m_view->doc()->lines())
        return QPoint(-1, -1);

    const int viewLine = cache()->displayViewLine(realCursor ? toVirtualCursor(cursor) : cursor, true);
    if (viewLine < 0 || viewLine >= cache()->viewCacheLineCount())
        return QPoint(-1, -1);

    const int y = viewLine * renderer()->lineHeight();
    const ZazodTextLayout layout = cache()->viewLine(viewLine);
    int x = 0;
    // A measured long line knows its columns' x without a toolkit layout.
    if (layout.isValid() && layout.zazodLineLayout()->isMeasured())
        x = renderer()->cursorToX(layout, cursor.column());
    else if (layout.isValid())
        x = int(layout.lineLayout().cursorToX(cursor.column()));
    if (includeBorder)
        x += d->iconBorder->width();
    x -= d->horizontalOffset;
    return QPoint(x, y);
}

QPoint ZazodViewInternal::cursorCoordinates(bool includeBorder) const
{
    return cursorToCoordinate(d->visualCursor, false, includeBorder);
}

// ---------------------------------------------------------------- scrolling

Penna::Cursor ZazodViewInternal::viewLineOffset(const Penna::Cursor &virtualCursor, int offset, bool keepX)
{
    // Finds the view line that lies offset rows below the given virtual position, or above it for
    // a negative offset. The result is that row's start or, with keepX, the column nearest to the
    // remembered stickyX. A target outside the text is held at its first or last line.
    const Zazod::TextFolding &folding = d->m_view->textFolding();
    const int visibleLines = folding.visibleLines();
    ZazodDocument *doc = d->m_view->doc();

    if (!d->m_view->dynWordWrap()) {
        // Unwrapped, a visible line is one row, so the offset is added to the line number and
        // limited: among 100 visible lines, 98 + 5 gives 99 and 3 - 5 gives 0.
        Penna::Cursor ret(qMin(visibleLines - 1, virtualCursor.line() + offset), 0);
        if (ret.line() < 0)
            ret.setLine(0);
        if (keepX) {
            const int realLine = folding.visibleLineToLine(ret.line());
            const ZazodTextLayout t = cache()->textLayout(realLine, 0);
            if (t.isValid())
                ret.setColumn(renderer()->xToCursor(t, d->stickyX, !d->m_view->wrapCursor()).column());
        }
        return ret;
    }

    // The position is a virtual one: its document line is the one shown as
    // that visible line.
    Penna::Cursor realCursor = virtualCursor;
    realCursor.setLine(folding.visibleLineToLine(virtualCursor.line()));

    const int cursorViewLine = cache()->viewLine(realCursor);
    int currentOffset = 0;
    int virtualLine = 0;
    const bool forwards = offset > 0;

    if (forwards) {
        // The rows left in the caret's own line are used up first. In a line of four rows with the
        // caret on row 1, two rows remain below: an offset of 2 ends on row 3 of this line, while
        // an offset of 5 goes on into the next one.
        currentOffset = cache()->lastViewLine(realCursor.line()) - cursorViewLine;
        if (offset <= currentOffset) {
            const ZazodTextLayout thisLine = cache()->textLayout(realCursor.line(), cursorViewLine + offset);
            return Penna::Cursor(virtualCursor.line(), thisLine.startCol());
        }
        virtualLine = virtualCursor.line() + 1;
    } else {
        offset = -offset;
        // Upward, the rows above the caret within its line number the same as its row index. An
        // offset of 0 also comes this way and returns the start of the current row.
        currentOffset = cursorViewLine;
        if (offset <= currentOffset) {
            const ZazodTextLayout thisLine = cache()->textLayout(realCursor.line(), cursorViewLine - offset);
            return Penna::Cursor(virtualCursor.line(), thisLine.startCol());
        }
        virtualLine = virtualCursor.line() - 1;
    }

    // Counts the step from the edge of this line onto the first row of its neighbour.
    ++currentOffset;

    while (virtualLine >= 0 && virtualLine < visibleLines) {
        const int realLine = folding.visibleLineToLine(virtualLine);
        auto thisLine = cache()->line(realLine, virtualLine);
        if (!thisLine)
            break;

        for (int i = 0; i < thisLine->viewLineCount(); ++i) {
            if (offset == currentOffset) {
                ZazodTextLayout thisViewLine = thisLine->viewLine(i);
                if (!forwards) {
                    // Counting runs upward from the line's last view line.
                    const int requiredViewLine = cache()->lastViewLine(realLine) - thisViewLine.viewLine();
                    if (requiredViewLine != thisViewLine.viewLine())
                        thisViewLine = thisLine->viewLine(requiredViewLine);
                }

                Penna::Cursor ret(virtualLine, thisViewLine.startCol());
                if (keepX)
                    ret.setColumn(renderer()->xToCursor(thisViewLine, d->stickyX, !d->m_view->wrapCursor()).column());
                return ret;
            }
            ++currentOffset;
        }

        if (forwards)
            ++virtualLine;
        else
            --virtualLine;
    }

    // The walk ran out of lines: going down ends at the end of the last visible line, going up at
    // the very start.
    if (forwards) {
        const int last = visibleLines - 1;
        return Penna::Cursor(last, doc->lineLength(folding.visibleLineToLine(last)));
    }
    return Penna::Cursor(0, 0);
}

Penna::Cursor ZazodViewInternal::maxStartPos(bool changed)
{
    // Applies to this calculation and is switched off again before returning, so that later
    // callers do not inherit it.
    cache()->setAcceptDirtyLayouts(true);

    // Finding the position walks over view lines, so the result is kept until changed is passed or
    // the line is set to -1. Whatever alters wrapping, folding or the height has to do one of the
    // two.
    if (d->maxStartCache.line() == -1 || changed) {
        const Zazod::TextFolding &folding = d->m_view->textFolding();
        const int last = folding.visibleLines() - 1;
        const Penna::Cursor end(last, d->m_view->doc()->lineLength(folding.visibleLineToLine(last)));

        // Normally the last view line comes to rest on the lowest full row: with 30 rows
        // displayed, the start is 29 rows above the end. Scrolling past the end lets it rise until
        // just the scroll margin is above it.
        if (d->m_view->config()->scrollPastEnd())
            d->maxStartCache = viewLineOffset(end, -d->scrollMargin);
        else
            d->maxStartCache = viewLineOffset(end, -(linesDisplayed() - 1));
    }

    cache()->setAcceptDirtyLayouts(false);
    return d->maxStartCache;
}

// Moves the start of the display to the virtual position c. The limits are written back into c, so
// after a scroll the caller sees the position really used. Force skips the test for an unchanged
// start and leads to a full repaint; calledExternally leads to a full repaint as well.
void ZazodViewInternal::scrollPos(Penna::Cursor &c, bool force, bool calledExternally)
{
    // Without wrapping a line has one row, so the same line counts as unchanged whatever the
    // column is.
    const auto unchanged = [this](const Penna::Cursor &c) {
        return (!d->m_view->dynWordWrap() && c.line() == startLine()) || c == startPos();
    };

    if (!force && unchanged(c))
        return;

    if (c.line() < 0)
        c.setLine(0);

    const Penna::Cursor limit = maxStartPos();
    // Cutting c back to the limit can land on the present start, so the test is made a second
    // time. This ends the scroll when the display is already at the bottom.
    if (c > limit) {
        c = limit;
        if (!force && unchanged(c))
            return;
    }

    int viewLinesScrolled = 0;
    // Counting the view lines in between lays out every line on the way, so
    // it is done only for a jump within about a screen.
    const bool viewLinesScrolledUsable = !force && c.line() >= startLine() - linesDisplayed() - 1
                                         && c.line() <= endLine() + linesDisplayed() + 1;
    // Has to be read before the start position changes, because it counts rows from the present
    // start.
    if (viewLinesScrolledUsable)
        viewLinesScrolled = cache()->displayViewLine(c);

    d->startPosition.setPosition(c);
    d->cursorMadeVisible = false;

    if (viewLinesScrolledUsable) {
        int lines = linesDisplayed();
        const Zazod::TextFolding &folding = d->m_view->textFolding();
        // A text shorter than the area fills fewer rows. The count is lowered to the rows that
        // hold text, so that the pixels are moved only when some of them stay in view.
        if (folding.visibleLines() < lines) {
            const int last = folding.visibleLines() - 1;
            const Penna::Cursor end(last, d->m_view->doc()->lineLength(folding.visibleLineToLine(last)));
            lines = qMin(linesDisplayed(), cache()->displayViewLine(end) + 1);
        }

        // Some of the old rows remain visible, so the existing pixels are moved and Qt asks just
        // for the strip that is uncovered. Going 3 rows down with rows of 20 moves the picture by
        // -60. A horizontal shift that is still waiting is applied before, since scroll() works on
        // what is on screen now.
        if (!calledExternally && qAbs(viewLinesScrolled) < lines) {
            updateView(false, viewLinesScrolled);

            const int scrollHeight = -(viewLinesScrolled * renderer()->lineHeight());
            d->pendingScroll->apply();
            scroll(0, scrollHeight);
            d->iconBorder->scroll(0, scrollHeight);
            if (d->m_view->messageWidgetsVisible())
                update();

            emit d->m_view->verticalScrollPositionChanged(d->m_view, c);
            emit d->m_view->displayRangeChanged(d->m_view);
            return;
        }
    }

    updateView();
    update();
    d->iconBorder->update();
    emit d->m_view->verticalScrollPositionChanged(d->m_view, c);
    emit d->m_view->displayRangeChanged(d->m_view);
}

void ZazodViewInternal::scrollLines(int line)
{
    // A named cursor is needed, since scrollPos takes a reference that it may change.
    Penna::Cursor newPos(line, 0);
    scrollPos(newPos);
}

void ZazodViewInternal::scrollViewLines(int offset)
{
    Penna::Cursor c = viewLineOffset(startPos(), offset);
    scrollPos(c);

    d->lineScrollBar->blockSignals(true);
    d->lineScrollBar->setValue(startLine());
    d->lineScrollBar->blockSignals(false);
}

void ZazodViewInternal::scrollAction(int action)
{
    // Steps and pages move by view lines here, where the bar alone would move by document lines.
    // Qt sends this signal before the bar takes on its new value, so the start line that
    // scrollViewLines writes into the bar is what remains. Dragging is handled by the slider
    // signals instead.
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        scrollNextLine();
        break;
    case QAbstractSlider::SliderSingleStepSub:
        scrollPrevLine();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        scrollNextPage();
        break;
    case QAbstractSlider::SliderPageStepSub:
        scrollPrevPage();
        break;
    case QAbstractSlider::SliderToMinimum:
        top_home();
        break;
    case QAbstractSlider::SliderToMaximum:
        bottom_end();
        break;
    default:
        break;
    }
}

void ZazodViewInternal::scrollNextPage()
{
    // One row less than a full page, so the last row of the old page stays as the first of the new
    // one: 30 rows displayed scroll by 29.
    scrollViewLines(qMax(linesDisplayed() - 1, 0));
}

void ZazodViewInternal::scrollPrevPage()
{
    scrollViewLines(-qMax(linesDisplayed() - 1, 0));
}

void ZazodViewInternal::scrollPrevLine()
{
    scrollViewLines(-1);
}

void ZazodViewInternal::scrollNextLine()
{
    scrollViewLines(1);
}

void ZazodViewInternal::scrollUp()
{
    Penna::Cursor newPos = viewLineOffset(startPos(), -1);
    scrollPos(newPos);
}

void ZazodViewInternal::scrollDown()
{
    Penna::Cursor newPos = viewLineOffset(startPos(), 1);
    scrollPos(newPos);
}

void ZazodViewInternal::scrollColumns(int x)
{
    if (x < 0)
        x = 0;
    // The limit is the bar's maximum, which doUpdateView derives from the lines on screen. Callers
    // such as makeVisible may therefore pass values that are too large or negative.
    if (x > d->columnScrollBar->maximum())
        x = d->columnScrollBar->maximum();
    if (x == d->horizontalOffset)
        return;

    // Positive when the picture moves right: going from offset 100 to 130 gives -30, and the text
    // moves left. The offset is valid at once, while moving the pixels is left to the pending
    // scroll.
    const int dx = d->horizontalOffset - x;
    d->horizontalOffset = x;

    d->pendingScroll->scrollBy(dx);

    emit d->m_view->horizontalScrollPositionChanged(d->m_view);
    emit d->m_view->displayRangeChanged(d->m_view);

    d->columnScrollBar->blockSignals(true);
    d->columnScrollBar->setValue(d->horizontalOffset);
    d->columnScrollBar->blockSignals(false);
}

void ZazodViewInternal::setAutoCenterLines(int viewLines, bool updateView)
{
    d->autoCenterLineCount = viewLines;
    // Half of the remaining rows is the most the margin may take, or the upper and the lower
    // margin would overlap and no row would satisfy both. A wish for 20 with 30 rows displayed
    // gives min(20, 29 / 2) = 14. The limit depends on the height, so resizeEvent calls this
    // again.
    d->scrollMargin = qMin(viewLines, (linesDisplayed() - 1) / 2);
    if (updateView)
        this->updateView();
}

void ZazodViewInternal::makeVisible(const Penna::Cursor &c, int endCol, bool force, bool center, bool calledExternally)
{
    // Takes a virtual position and picks the smallest suitable scroll. Force puts c at the top;
    // center places it in the middle, but only if it is off screen. Otherwise c is brought just
    // inside the margins: with 30 rows and a margin of 3, it may stand on rows 3 to 26, and a
    // position further down becomes row 26.
    if (force) {
        Penna::Cursor scroll = c;
        scrollPos(scroll, force, calledExternally);
    } else if (center && (c < startPos() || c > endPos())) {
        Penna::Cursor scroll = viewLineOffset(c, -linesDisplayed() / 2);
        scrollPos(scroll, false, calledExternally);
    } else if (c > viewLineOffset(startPos(), linesDisplayed() - d->scrollMargin - 1)) {
        Penna::Cursor scroll = viewLineOffset(c, -(linesDisplayed() - d->scrollMargin - 1));
        scrollPos(scroll, false, calledExternally);
    } else if (c < viewLineOffset(startPos(), d->scrollMargin)) {
        Penna::Cursor scroll = viewLineOffset(c, -d->scrollMargin);
        scrollPos(scroll, false, calledExternally);
    } else {
        // Blank rows below the end: pull the start back.
        Penna::Cursor max = maxStartPos();
        if (startPos() > max)
            scrollPos(max, max.column() != 0, calledExternally);
    }

    // The caret is kept 8 pixels clear of the edge it had crossed. With x = 500, offset 0 and
    // width 400, the new offset is 500 - 400 + 8 = 108, which shows the caret at 392. Here x is
    // measured from the start of the line, so it is compared with the offset.
    if (!d->m_view->dynWordWrap() && (endCol != -1 || d->m_view->wrapCursor())) {
        const Penna::Cursor rc = toRealCursor(c);
        const int sX = renderer()->cursorToX(cache()->textLayout(rc), rc, !d->m_view->wrapCursor());
        const int sXborder = qMax(0, sX - 8);
        if (sX < d->horizontalOffset)
            scrollColumns(sXborder);
        else if (sX > d->horizontalOffset + width())
            scrollColumns(sX - width() + 8);
    }

    // A forced call puts a chosen position at the top and need not bring the caret into view, so
    // the next updateCursor may still have to scroll.
    d->cursorMadeVisible = !force;

    if (QAccessible::isActive()) {
        // The caret is the text area's only accessible child.
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(0);
        QAccessible::updateAccessibility(&event);
    }
}

void ZazodViewInternal::updateCursor(const Penna::Cursor &newCursor, bool force, bool center, bool calledExternally)
{
    ZazodDocument *doc = d->m_view->doc();
    // A position outside the document would leave the moving cursor invalid.
    if (newCursor.line() < 0 || newCursor.line() >= doc->lines() || newCursor.column() < 0)
        return;
    // Among several views of one document, the active one follows the caret; the others keep their
    // scroll position when their caret moves.
    const bool active = doc->activeZazodView() == d->m_view;

    if (!force && d->textCursor.toCursor() == newCursor) {
        // Folding may have renumbered the lines even though the real position is the same, so the
        // virtual one is renewed before the early return.
        d->visualCursor = toVirtualCursor(newCursor);
        if (!d->cursorMadeVisible && active) {
            d->m_view->textFolding().ensureLineIsVisible(newCursor.line());
            makeVisible(d->visualCursor, d->visualCursor.column(), false, center, calledExternally);
        }
        return;
    }

    // Compared before textCursor is set below, while the old line is still known.
    if (d->textCursor.line() != newCursor.line())
        d->iconBorder->updateViRelLineNumbers();

    // Unfolding changes the virtual line numbers, so it has to happen before the new virtual
    // position is worked out.
    d->m_view->textFolding().ensureLineIsVisible(newCursor.line());

    // Kept for tagLine below: the row the caret leaves has to be redrawn too, or a second caret
    // would remain there.
    const Penna::Cursor oldDisplayCursor = d->visualCursor;
    d->visualCursor = toVirtualCursor(newCursor);
    d->textCursor.setPosition(newCursor);

    if (active)
        makeVisible(d->visualCursor, d->visualCursor.column(), false, center, calledExternally);

    updateBracketMarks();
    tagLine(oldDisplayCursor);
    tagLine(d->visualCursor);
    updateMicroFocus();

    // Restarting the timer with the caret on shows it at its new place for a full half period.
    // Otherwise a quick series of moves could fall into the dark phase and hide it.
    if (d->caretBlinkTimer.isActive()) {
        if (QApplication::cursorFlashTime() > 0)
            d->caretBlinkTimer.start(QApplication::cursorFlashTime() / 2);
        renderer()->setDrawCaret(true);
    }

    // stickyX is the x that vertical moves aim for, so that passing a short line does not lose it.
    // The request to keep it holds for one move; other moves take the new x.
    if (d->keepStickyX)
        d->keepStickyX = false;
    else
        d->stickyX = d->cursorX();

    d->m_view->updateRangesIn(Penna::Attribute::ActivateCaretIn);

    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(
            this, ZazodViewAccessible::positionFromCursor(d->m_view->doc(), d->textCursor.toCursor()));
        QAccessible::updateAccessibility(&event);
    }

    updateDirty();
    emit d->m_view->cursorPositionChanged(d->m_view, d->textCursor.toCursor());
}

int ZazodViewInternalPrivate::cursorX() const
{
    // The x runs from the start of the row in pixels, without the horizontal offset, so scrolling
    // sideways leaves a stored value valid.
    const Penna::Cursor cursor = textCursor.toCursor();
    return q->renderer()->cursorToX(q->cache()->textLayout(cursor), cursor, !m_view->wrapCursor());
}

// ---------------------------------------------------------------- repaint marking

bool ZazodViewInternal::tagLine(const Penna::Cursor &virtualCursor)
{
    // Marks the caret row or any other single row and schedules the icon border beside it. The
    // text is merely marked; a later updateDirty schedules it. False means that the row is not on
    // screen and nothing was done.
    if (virtualCursor.line() < 0)
        return false;
    if (d->m_view->textFolding().visibleLineToLine(virtualCursor.line()) > d->m_view->doc()->lines() - 1)
        return false;

    const int viewLine = cache()->displayViewLine(virtualCursor, true);
    if (viewLine >= 0 && viewLine < cache()->viewCacheLineCount()) {
        cache()->viewLine(viewLine).setDirty();
        const int h = renderer()->lineHeight();
        d->iconBorder->update(0, viewLine * h, d->iconBorder->width(), h);
        return true;
    }
    return false;
}

bool ZazodViewInternal::tagLines(int start, int end, bool realLines)
{
    // Column -1 at the end stands for the whole last line, as the overlap test below reads it.
    return tagLines(Penna::Cursor(start, 0), Penna::Cursor(end, -1), realLines);
}

bool ZazodViewInternal::tagLines(Penna::Cursor start, Penna::Cursor end, bool realCursors)
{
    // The cache is told real lines while the screen test needs virtual ones, so relayoutLines gets
    // its numbers before or apart from the conversion.
    if (realCursors) {
        cache()->relayoutLines(start.line(), end.line());
        start = toVirtualCursor(start);
        end = toVirtualCursor(end);
    } else {
        cache()->relayoutLines(toRealCursor(start).line(), toRealCursor(end).line());
    }

    if (end.line() < startLine())
        return false;
    // The count may be outdated: this over-estimates what is shown.
    if (start.line() > startLine() + cache()->viewCacheLineCount())
        return false;

    // Inside an edit the lines are only marked: its end lays out what the
    // view shows once, after the highlighting has tagged its lines too.
    if (d->editSessionDepth == 0)
        cache()->updateViewCache(startPos(), -1, 0);

    // A row overlaps if it ends at or after the start and begins at or before the end. Columns
    // matter on the first and last line only, which separates the rows of one wrapped line; -1 in
    // a column lifts that limit.
    const auto overlaps = [&start, &end](const ZazodTextLayout &line) {
        return (line.virtualLine() > start.line()
                || (line.virtualLine() == start.line() && line.endCol() >= start.column() && start.column() != -1))
               && (line.virtualLine() < end.line()
                   || (line.virtualLine() == end.line() && (line.startCol() <= end.column() || end.column() == -1)));
    };

    bool ret = false;
    const int count = cache()->viewCacheLineCount();
    for (int z = 0; z < count; ++z) {
        if (overlaps(cache()->viewLine(z))) {
            ret = true;
            break;
        }
    }

    const int h = renderer()->lineHeight();
    if (!d->m_view->dynWordWrap()) {
        const int y = lineToY(start.line());
        const int visibleLines = d->m_view->textFolding().visibleLines();
        const int rowHeight = end.line() >= visibleLines - 1 ? height() : (end.line() - start.line() + 2) * h;
        d->iconBorder->update(0, y, d->iconBorder->width(), rowHeight);
    } else {
        // Wrapped lines may have gained or lost rows, which shifts everything below. The border is
        // therefore redrawn from the first affected row to the bottom.
        for (int z = 0; z < count; ++z) {
            const ZazodTextLayout &line = cache()->viewLine(z);
            if (!line.isValid() || overlaps(line)) {
                d->iconBorder->update(0, z * h, d->iconBorder->width(), d->iconBorder->height());
                break;
            }
        }
    }

    return ret;
}

bool ZazodViewInternal::tagRange(const Penna::Range &range, bool realCursors)
{
    return tagLines(range.start(), range.end(), realCursors);
}

void ZazodViewInternal::tagAll()
{
    // Drops the cached rows and schedules the border but not the text; editEnd follows it with
    // updateView(true).
    cache()->clear();
    d->iconBorder->updateFont();
    d->iconBorder->update();
}

void ZazodViewInternal::paintCursor()
{
    if (tagLine(d->visualCursor))
        updateDirty();
}

void ZazodViewInternal::clear()
{
    // The positions are set directly and not through updateCursor, so no cursor signal is sent
    // from here.
    d->startPosition.setPosition(Penna::Cursor(0, 0));
    d->visualCursor = Penna::Cursor(0, 0);
    d->textCursor.setPosition(Penna::Cursor(0, 0));
    cache()->clear();
    updateView(true);
}

// ---------------------------------------------------------------- document edits

void ZazodViewInternal::editStart()
{
    // Edits may nest, and the outermost start takes the snapshot that the outermost end compares
    // with. A snapshot taken at an inner start would hide what had changed before it.
    if (++d->editSessionDepth > 1)
        return;
    d->editStartCursor = d->textCursor.toCursor();
    d->editStartSelection = d->m_view->selectionRange();
}

void ZazodViewInternal::editEnd(int editTagLineStart, int editTagLineEnd, bool tagFrom)
{
    if (d->editSessionDepth == 0)
        return;
    // At the outermost end the depth is 0 from here on, which lets the tagLines call below lay out
    // the cached rows again.
    if (--d->editSessionDepth > 0)
        return;

    // An edit may have moved the start off the start of a view line.
    int col = 0;
    if (d->m_view->dynWordWrap()) {
        if (auto layout = cache()->line(startLine())) {
            const int index = layout->viewLineForColumn(d->startPosition.column());
            if (index >= 0 && index < layout->viewLineCount())
                col = layout->viewLine(index).startCol();
        }
    }
    d->startPosition.setPosition(Penna::Cursor(startLine(), col));

    // tagFrom means that everything below the first line changed too, as when lines were added or
    // removed. If that begins at or above the first line on screen, all rows are stale and the
    // cache is emptied; otherwise the lines from there on are tagged.
    if (tagFrom && editTagLineStart <= d->m_view->textFolding().visibleLineToLine(startLine()))
        tagAll();
    else
        tagLines(editTagLineStart, tagFrom ? qMax(d->m_view->doc()->lines(), editTagLineEnd) : editTagLineEnd, true);

    // A caret that stayed in place may still have a new bracket partner, because the text around
    // it was edited.
    if (d->editStartCursor == d->textCursor.toCursor())
        updateBracketMarks();

    updateView(true);

    if (d->editStartCursor != d->textCursor.toCursor() || d->m_view == d->m_view->doc()->activeZazodView()) {
        // The moving cursor has already followed the text, so updateCursor would see an equal
        // position and return early. Force makes it do the full work, and clearing the flag
        // records that the caret still has to be shown.
        if (d->textCursor.line() >= editTagLineStart && d->textCursor.line() <= editTagLineEnd) {
            d->cursorMadeVisible = false;
            updateCursor(d->textCursor.toCursor(), true);
        }
    }

    // Sent when the range differs, and also when a non-empty selection kept its range, since the
    // text inside it may have changed.
    const Penna::Range selection = d->m_view->selectionRange();
    if (selection != d->editStartSelection || (d->editStartSelection.isValid() && !d->editStartSelection.isEmpty()))
        emit d->m_view->selectionChanged(d->m_view);
}

void ZazodViewInternal::editSetCursor(const Penna::Cursor &cursor)
{
    // Sets just the position. Scrolling and repainting are left to editEnd.
    if (d->textCursor.toCursor() != cursor)
        d->textCursor.setPosition(cursor);
}

// ---------------------------------------------------------------- brackets, caret, fonts

void ZazodViewInternal::updateBracketMarkAttributes()
{
    ZazodRendererConfig *config = renderer()->config();
    const QColor color = config->highlightedBracketColor();
    const QFont &font = renderer()->currentFont();
    const bool whole = config->showWholeBracketExpression();

    // Every view of the same settings marks brackets alike, and asking the
    // font database whether the font is fixed-pitch is slow: the attributes
    // of the last settings asked for are shared. Nothing changes them once
    // they are set on a range. Never freed: a font must not outlive the
    // application's font engines at exit.
    struct Shared {
        QFont font;
        QColor color;
        bool whole = false;
        Penna::Attribute::Ptr mark;
        Penna::Attribute::Ptr expression;
    };
    static Shared &shared = *new Shared;
    if (!shared.mark || shared.color != color || shared.whole != whole || shared.font != font) {
        // New attributes are made instead of altering the shared ones, because ranges in other
        // views may still use those.
        Penna::Attribute::Ptr bracketFill(new Penna::Attribute());
        bracketFill->setBackground(color);
        bracketFill->setBackgroundFillWhitespace(false);
        // Bold is limited to fixed-pitch fonts, where it is expected to keep the column width; in
        // a proportional font the text after the bracket could shift.
        if (QFontInfo(font).fixedPitch())
            bracketFill->setFontBold();

        Penna::Attribute::Ptr expressionFill(new Penna::Attribute());
        if (whole) {
            expressionFill->setBackground(color);
            expressionFill->setBackgroundFillWhitespace(false);
        }
        shared.font = font;
        shared.color = color;
        shared.whole = whole;
        shared.mark = bracketFill;
        shared.expression = expressionFill;
    }

    d->brackets.bracketStartMark->setAttribute(shared.mark);
    d->brackets.bracketEndMark->setAttribute(shared.mark);
    d->brackets.bracketRange->setAttribute(shared.expression);
}

void ZazodViewInternal::updateBracketMarks()
{
    ZazodDocument *doc = d->m_view->doc();
    // The partner search is bounded: this runs after every cursor move.
    Penna::Range range = Penna::Range::invalid();
    doc->newBracketMark(d->textCursor.toCursor(), range, 5000);

    if (!range.isValid()) {
        d->brackets.bracketRange->setRange(Penna::Range::invalid());
        d->brackets.bracketStartMark->setRange(Penna::Range::invalid());
        d->brackets.bracketEndMark->setRange(Penna::Range::invalid());
        // Forgetting the last flash lets the same pair flash again when the caret comes back to
        // it.
        d->brackets.lastBracketFlash->setPosition(Penna::Cursor::invalid());
        return;
    }

    if (d->brackets.bracketRange->toRange() == range)
        return;

    d->brackets.bracketRange->setRange(range);
    // The range runs from the opening bracket to just before the closing one, and each mark covers
    // one character. In "f(a)" the range is columns 1 to 3, and the marks are 1 to 2 and 3 to 4.
    d->brackets.bracketStartMark->setRange(
        Penna::Range(range.start(), Penna::Cursor(range.start().line(), range.start().column() + 1)));
    d->brackets.bracketEndMark->setRange(
        Penna::Range(range.end(), Penna::Cursor(range.end().line(), range.end().column() + 1)));

    ZazodRendererConfig *config = renderer()->config();
    if (!config->animateBracketMatching())
        return;

    // At or just after the first bracket the partner is the second one.
    const Penna::Cursor cursor = d->textCursor.toCursor();
    const Penna::Cursor flashPos = (cursor == d->brackets.bracketStartMark->start().toCursor()
                                    || cursor == d->brackets.bracketStartMark->end().toCursor())
                                       ? d->brackets.bracketEndMark->start().toCursor()
                                       : d->brackets.bracketRange->start().toCursor();

    // Moving around one pair flashes its partner once only.
    if (flashPos == d->brackets.lastBracketFlash->toCursor())
        return;
    d->brackets.lastBracketFlash->setPosition(flashPos);

    Penna::Attribute::Ptr attribute = doc->attributeAt(flashPos);
    if (!attribute)
        attribute = Penna::Attribute::Ptr(new Penna::Attribute());
    attribute->setBackground(QBrush(config->highlightedBracketColor()));
    const Penna::Attribute::Ptr markAttribute = d->brackets.bracketStartMark->attribute();
    attribute->setFontBold(markAttribute && markAttribute->fontBold());
    flashChar(flashPos, attribute);
}

void ZazodViewInternal::flashChar(const Penna::Cursor &position, Penna::Attribute::Ptr attribute)
{
    if (!d->m_view->textFolding().isLineVisible(position.line()))
        return;
    // One flash is current at a time. The old one is removed by the event loop, not here, and the
    // pointer already refers to the new one by then.
    if (d->runningFlash)
        d->runningFlash->deleteLater();
    d->runningFlash = new ZazodTextAnimation(
        Penna::Range(position, Penna::Cursor(position.line(), position.column() + 1)), attribute, this);
}

void ZazodViewInternal::cursorMoved()
{
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(
            this, ZazodViewAccessible::positionFromCursor(d->m_view->doc(), d->textCursor.toCursor()));
        QAccessible::updateAccessibility(&event);
    }
}

void ZazodViewInternal::setCaretStyle(ZazodRenderer::caretStyles style, bool repaint)
{
    renderer()->setCaretStyle(style);
    if (repaint) {
        // The blink starts over with the caret on, so the new shape is seen at once.
        if (d->caretBlinkTimer.isActive() && QApplication::cursorFlashTime() > 0)
            d->caretBlinkTimer.start(QApplication::cursorFlashTime() / 2);
        renderer()->setDrawCaret(true);
        paintCursor();
    }
}

void ZazodViewInternal::slotIncFontSizes()
{
    renderer()->increaseFontSizes();
    update();
}

void ZazodViewInternal::slotDecFontSizes()
{
    renderer()->decreaseFontSizes();
    update();
}

void ZazodViewInternal::enableTextHints(int timeout)
{
    // Zero is allowed and lets the hint come as soon as the event loop is free.
    if (timeout < 0) {
        vWarning(ZazodDebugArea::General) << "Attempt to enable text hints with negative timeout:" << timeout;
        return;
    }
    d->textHints.textHintDelay = timeout;
    d->textHints.textHintsEnabled = true;
    d->textHints.hintDelayTimer.start(timeout);
}

void ZazodViewInternal::disableTextHints()
{
    if (!d->textHints.textHintsEnabled)
        return;
    d->textHints.textHintsEnabled = false;
    d->textHints.hintDelayTimer.stop();
}

// ---------------------------------------------------------------- timers

void ZazodViewInternal::tripleClickTimeout()
{
    d->tripleClickPossible = false;
}

void ZazodViewInternal::viewSelectionChanged()
{
    // The anchor is taken anew from the selection or cleared, so extending or reporting it does
    // not use a range that is gone. The remembered click selection loses its start for the same
    // reason.
    d->selectionAnchor = d->m_view->selection() ? d->m_view->selectionRange().start() : Penna::Cursor::invalid();
    d->clickSelection.setStart(Penna::Cursor::invalid());
}

void ZazodViewInternal::doDragScroll()
{
    // The pointer's depth inside the 16 pixel edge zone sets the speed. At y = 4 the depth is 4 -
    // 16 = -12, and a quarter of it scrolls 3 lines up for each timer step. Sideways the depth is
    // used in pixels as it is.
    const QPoint p = mapFromGlobal(QCursor::pos());

    int dx = 0;
    int dy = 0;
    if (p.y() < dragScrollMargin)
        dy = p.y() - dragScrollMargin;
    else if (p.y() > height() - dragScrollMargin)
        dy = p.y() + dragScrollMargin - height();

    if (p.x() < dragScrollMargin)
        dx = p.x() - dragScrollMargin;
    else if (p.x() > width() - dragScrollMargin)
        dx = p.x() + dragScrollMargin - width();

    dy /= 4;

    if (dy)
        scrollLines(startLine() + dy);

    if (columnScrollingPossible() && dx)
        scrollColumns(qMin(d->horizontalOffset + dx, d->columnScrollBar->maximum()));
    else if (!dy && !dx)
        stopDragScroll();
}

void ZazodViewInternal::startDragScroll()
{
    // A running timer is left alone: starting it again on every move of the drag would keep
    // postponing the next step.
    if (!d->drag.dragEdgeTimer.isActive())
        d->drag.dragEdgeTimer.start(dragScrollInterval);
}

void ZazodViewInternal::stopDragScroll()
{
    d->drag.dragEdgeTimer.stop();
    updateView();
}

void ZazodViewInternal::scrollTimeout()
{
    if (d->autoScrollX || d->autoScrollY) {
        // The vertical distance is in pixels and becomes whole lines. The text moved under a
        // pointer that may be at rest, so the caret is placed again from the last known pointer
        // position.
        scrollLines(startLine() + d->autoScrollY / qMax(1, renderer()->lineHeight()));
        placeCursor(QPoint(d->pointerX, d->pointerY), true);
    }
}

void ZazodViewInternal::cursorTimeout()
{
    // In vi mode the caret does not blink, so the timer has no effect.
    if (d->vi.viInputModeOn)
        return;
    renderer()->setDrawCaret(!renderer()->drawCaret());
    paintCursor();
}

void ZazodViewInternal::textHintTimeout()
{
    // Makes the timer fire once, or the same hint would be asked for again at every interval.
    d->textHints.hintDelayTimer.stop();

    const ZazodTextLayout layout = yToZazodTextLayout(d->textHints.textHintPosition.y());
    if (!layout.isValid())
        return;
    // The hint position is relative to the area, while the layout starts at the beginning of the
    // line, hence the offset. A point past the text gives an invalid position and no hint.
    const Penna::Cursor pos = renderer()->xToCursor(layout, d->horizontalOffset + d->textHints.textHintPosition.x(),
                                                    false);
    if (!pos.isValid() || pos.line() >= d->m_view->doc()->lines())
        return;

    QString text;
    // Whoever handles the signal fills in the text through the reference; if it stays empty, no
    // tip appears.
    emit d->m_view->needTextHint(pos, text);
    if (text.isEmpty())
        return;

    vDebug(ZazodDebugArea::TextArea) << "Hint text: " << text;
    QToolTip::showText(
        mapToGlobal(QPoint(d->horizontalOffset + d->textHints.textHintPosition.x(), d->textHints.textHintPosition.y())),
        text);
}

// ---------------------------------------------------------------- vi input mode

ZazodViInputModeManager *ZazodViewInternal::getViInputModeManager()
{
    // Made at the first request and owned here. After resetViInputModeManager, pointers obtained
    // earlier refer to a deleted object and must be fetched again.
    if (!d->vi.viController)
        d->vi.viController = new ZazodViInputModeManager(d->m_view, this);
    return d->vi.viController;
}

ZazodViInputModeManager *ZazodViewInternal::resetViInputModeManager()
{
    delete d->vi.viController;
    d->vi.viController = new ZazodViInputModeManager(d->m_view, this);
    return d->vi.viController;
}

// ---------------------------------------------------------------- painting and resizing

void ZazodViewInternal::paintEvent(QPaintEvent *event)
{
    d->paintedOnce = true;
    const QRect unionRect = event->rect();
    const int h = renderer()->lineHeight();
    if (h <= 0)
        return;

    const int xStart = d->horizontalOffset + unionRect.x();
    const int xEnd = xStart + unionRect.width();
    // The rows that the rectangle touches, with one to spare at the end. For y = 45, height 30 and
    // rows of 20, this is row 2 to 2 + 1 + 1 = 4, which covers 40 to 100. The loop fills rows
    // beyond the cache with the background.
    const int startz = unionRect.y() / h;
    const int endz = startz + 1 + unionRect.height() / h;
    const int count = cache()->viewCacheLineCount();

    QPainter paint(this);
    paint.setRenderHints(QPainter::Antialiasing);
    paint.save();

    // In vi input mode the vi controller sets the caret's look.
    if (!d->vi.viInputModeOn)
        renderer()->setCaretStyle(d->m_view->viewEditMode() == Penna::View::EditOverwrite ? ZazodRenderer::BlockCaret
                                                                                          : ZazodRenderer::LineCaret);
    // The renderer carries these settings into the painting of each line, so they are brought in
    // line with the document before the first row.
    renderer()->setShowTabs(d->m_view->doc()->config()->showTabs());
    renderer()->setShowTrailingSpaces(d->m_view->doc()->config()->showSpaces());

    // The origin is the left edge of the rectangle at the top of the first row, and it moves down
    // one row per pass of the loop.
    paint.translate(unionRect.x(), startz * h);
    const Penna::Cursor cursor = d->textCursor.toCursor();
    for (int z = startz; z <= endz; ++z) {
        if (z >= count || cache()->viewLine(z).line() == -1) {
            if (z < count)
                cache()->viewLine(z).setDirty(false);
            paint.fillRect(0, 0, unionRect.width(), h, renderer()->config()->backgroundColor());
        } else {
            ZazodTextLayout &thisLine = cache()->viewLine(z);
            // A document line with several view lines is painted once, all
            // of it, from its first view line inside the rectangle.
            const int index = thisLine.viewLine();
            if (index == 0 || z == startz) {
                // paintTextLine draws from the line's first row. If the rectangle begins on the
                // third row, index 2, the origin goes up two rows for the call and back down after
                // it.
                if (index)
                    paint.translate(0, -h * index);
                renderer()->paintTextLine(paint, thisLine.zazodLineLayout(), xStart, xEnd, &cursor);
                if (index)
                    paint.translate(0, h * index);
                thisLine.setDirty(false);
            }
        }
        paint.translate(0, h);
    }

    // The flash is drawn with the origin back at the corner of the area, and after the text so
    // that it lies on top.
    paint.restore();
    if (d->runningFlash)
        d->runningFlash->draw(paint);
}

void ZazodViewInternal::focusInEvent(QFocusEvent *)
{
    // The flash time is a full on and off cycle, so the timer gets half of it. A value of 0 or
    // less means that the caret should not blink, and the timer is not started.
    if (QApplication::cursorFlashTime() > 0)
        d->caretBlinkTimer.start(QApplication::cursorFlashTime() / 2);
    paintCursor();
    d->m_view->doc()->setActiveView(d->m_view);
    d->m_view->slotGotFocus();
}

void ZazodViewInternal::focusOutEvent(QFocusEvent *)
{
    d->caretBlinkTimer.stop();
    // If focus was lost in the dark phase, the caret would stay invisible with the timer stopped.
    renderer()->setDrawCaret(true);
    paintCursor();
    d->textHints.hintDelayTimer.stop();
    d->m_view->slotLostFocus();
}

void ZazodViewInternal::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The completion list belongs to text that can no longer be seen, so it goes with the area.
    if (d->m_view->isCompletionActive())
        d->m_view->completionWidget()->abortCompletion();
}

QVariant ZazodViewInternal::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle: {
        const QPoint p = cursorToCoordinate(d->textCursor.toCursor(), true, false);
        return QRect(p, QSize(0, renderer()->lineHeight()));
    }
    case Qt::ImFont:
        return renderer()->currentFont();
    case Qt::ImCursorPosition:
        return d->textCursor.column();
    // The input method sees the caret's line as its whole text, and the cursor and anchor
    // positions are columns in it. An anchor on another line cannot be expressed that way, so the
    // caret's column is reported instead.
    case Qt::ImSurroundingText: {
        const Zazod::TextLine line = d->m_view->doc()->plainZazodTextLine(d->textCursor.line());
        return line ? line->text() : QString();
    }
    case Qt::ImCurrentSelection:
        return d->m_view->selection() ? d->m_view->selectionText() : QString();
    case Qt::ImAnchorPosition:
        if (d->m_view->selection() && d->selectionAnchor.line() == d->textCursor.line())
            return d->selectionAnchor.column();
        return d->textCursor.column();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void ZazodViewInternal::inputMethodEvent(QInputMethodEvent *e)
{
    ZazodDocument *doc = d->m_view->doc();
    // A document opened read-only takes no composed text; the parent may.
    if (doc->isReadOnlyRequested()) {
        e->ignore();
        return;
    }

    if (!d->preedit.preeditRange) {
        // Expanding on both sides makes the range grow over the composed text inserted at it, so
        // the next event knows exactly what to remove.
        d->preedit.preeditRange = doc->newMovingRange(Penna::Range(d->textCursor.toCursor(), d->textCursor.toCursor()),
                                                      Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight);
    }

    // Pre-edit text stays out of the undo history.
    if (!d->preedit.preeditRange->toRange().isEmpty()) {
        doc->inputMethodStart();
        doc->removeText(d->preedit.preeditRange->toRange());
        doc->inputMethodEnd();
    }

    if (!e->commitString().isEmpty() || e->replacementLength()) {
        d->m_view->removeSelectedText();

        const Penna::Range saved = d->preedit.preeditRange->toRange();
        const Penna::Cursor preeditStart = d->preedit.preeditRange->start().toCursor();
        // The replacement is relative to the start of the composition. With the composition at
        // column 10, a start of -2 and a length of 2 remove columns 8 to 10 before the committed
        // text is typed. Both steps form one edit.
        const Penna::Cursor start(preeditStart.line(), preeditStart.column() + e->replacementStart());
        const Penna::Cursor removeEnd(start.line(), start.column() + e->replacementLength());

        doc->editStart();
        if (start != removeEnd)
            doc->removeText(Penna::Range(start, removeEnd));
        if (!e->commitString().isEmpty())
            ZazodViewEditing(doc, d->m_view).typeChars(e->commitString());
        doc->editEnd();

        d->preedit.preeditRange->setRange(saved);
    }

    if (!e->preeditString().isEmpty()) {
        doc->inputMethodStart();
        doc->insertText(d->preedit.preeditRange->start().toCursor(), e->preeditString());
        doc->inputMethodEnd();
    } else {
        // The composition is over.
        delete d->preedit.preeditRange;
        d->preedit.preeditRange = nullptr;
        qDeleteAll(d->preedit.preeditRangeChildren);
        d->preedit.preeditRangeChildren.clear();
        if (QApplication::cursorFlashTime() > 0)
            renderer()->setDrawCaret(false);
        renderer()->setCaretOverrideColor(QColor());
        e->accept();
        return;
    }

    const Penna::Cursor preeditStart = d->preedit.preeditRange->start().toCursor();
    Penna::Cursor newCursor = d->textCursor.toCursor();
    bool caretDrawn = false;
    QColor caretColor;
    qDeleteAll(d->preedit.preeditRangeChildren);
    d->preedit.preeditRangeChildren.clear();

    int decorationColumn = 0;
    const QList<QInputMethodEvent::Attribute> attributes = e->attributes();
    for (const QInputMethodEvent::Attribute &a : attributes) {
        if (a.type == QInputMethodEvent::Cursor) {
            // Attribute positions count from the start of the composed text: composition at column
            // 10 and cursor at 3 give column 13. A length of 0 asks for a hidden caret.
            newCursor = Penna::Cursor(preeditStart.line(), preeditStart.column() + a.start);
            caretDrawn = a.length != 0;
            const QColor color = a.value.value<QColor>();
            if (color.isValid())
                caretColor = color;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
            // Formats that overlap an earlier one are skipped.
            if (format.isValid() && decorationColumn <= a.start) {
                // The range belongs to this object. It lives until the next event with composed
                // text or the end of the composition, where the list is deleted.
                Penna::MovingRange *formatRange = doc->newMovingRange(
                    Penna::Range(preeditStart.line(), preeditStart.column() + a.start, preeditStart.line(),
                                 preeditStart.column() + a.start + a.length),
                    Penna::MovingRange::DoNotExpand);
                Penna::Attribute::Ptr attribute(new Penna::Attribute());
                attribute->merge(format);
                formatRange->setAttribute(attribute);
                decorationColumn = a.start + a.length;
                d->preedit.preeditRangeChildren.append(formatRange);
            }
        }
    }

    // Moving the cursor shows the caret again; the input method's wish for
    // it comes after.
    if (newCursor != d->textCursor.toCursor())
        updateCursor(newCursor);

    renderer()->setDrawCaret(caretDrawn);
    renderer()->setCaretOverrideColor(caretColor);
    // A hidden caret leaves its last image on screen until its row is drawn again.
    if (!caretDrawn)
        paintCursor();

    e->accept();
}

void ZazodViewInternal::resizeEvent(QResizeEvent *event)
{
    const bool expandedHorizontally = width() > event->oldSize().width();
    const bool expandedVertically = height() > event->oldSize().height();
    const bool heightChanged = height() != event->oldSize().height();

    d->cornerBox->setFixedSize(d->lineScrollBar->width(), d->columnScrollBar->sizeHint().height());
    d->cursorMadeVisible = false;

    // The number of rows decides both the scroll margin and the largest start position, so the
    // first is limited anew and the second forgotten.
    if (heightChanged) {
        setAutoCenterLines(d->autoCenterLineCount, false);
        d->maxStartCache = Penna::Cursor(-1, -1);
    }

    if (!d->m_view->dynWordWrap()) {
        updateView();
        // Space gained on the right is used to scroll back to the left: an offset of 120 and 50
        // pixels more width give 70, and scrollColumns stops at 0.
        if (expandedHorizontally && d->horizontalOffset > 0)
            scrollColumns(d->horizontalOffset - (width() - event->oldSize().width()));
    } else {
        bool dirtied = false;
        const int count = cache()->viewCacheLineCount();
        // With wrapping on, a new width matters to rows that are wrapped, run from right to left
        // or no longer fit. If there are none and the height is the same, the layout is left as it
        // is; one such row is enough to refresh it.
        for (int i = 0; i < count; ++i) {
            ZazodTextLayout viewLine = cache()->viewLine(i);
            if (viewLine.wrap() || viewLine.isRightToLeft() || viewLine.width() > width()) {
                dirtied = true;
                viewLine.setDirty();
                break;
            }
        }
        if (dirtied || heightChanged) {
            updateView(true);
            d->iconBorder->update();
        }
    }

    // In block selection the cursor may stand past its line's end: keep it
    // within the narrower area.
    if (width() < event->oldSize().width() && !d->m_view->wrapCursor()) {
        if (d->textCursor.column() > d->m_view->doc()->lineLength(d->textCursor.line())) {
            const ZazodTextLayout thisLine = cache()->textLayout(d->textCursor.toCursor());
            const double spaceWidth = renderer()->spaceWidth();
            if (thisLine.isValid() && spaceWidth > 0) {
                const int column = int((width() - thisLine.xOffset() - thisLine.width() + d->horizontalOffset)
                                           / spaceWidth
                                       + thisLine.endCol(false) - 1);
                if (column < d->textCursor.column())
                    updateCursor(Penna::Cursor(d->textCursor.line(), column));
            }
        }
    }

    // A taller area could show blank rows below the end, so the start is pulled back. scrollPos
    // sends displayRangeChanged itself, and the return avoids a second one.
    if (expandedVertically) {
        Penna::Cursor max = maxStartPos();
        if (startPos() > max) {
            scrollPos(max);
            return;
        }
    }

    emit d->m_view->displayRangeChanged(d->m_view);
}

// ---------------------------------------------------------------- accessibility

QAccessibleInterface *accessibleInterfaceFactory(const QString &, QObject *object)
{
    // Qt offers the factory objects of any class; null for the others lets it look elsewhere.
    if (auto *textArea = qobject_cast<ZazodViewInternal *>(object))
        return new ZazodViewAccessible(textArea);
    return nullptr;
}

ZazodTextAnimation *ZazodViewInternal::flash() const
{
    // Null when no flash was started or the last one has been deleted.
    return d->runningFlash.data();
}
