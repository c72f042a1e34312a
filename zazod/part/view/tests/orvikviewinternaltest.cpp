// The text area: its update cycle and scroll bars, dirty-line repaints, the
// switch of dynamic word wrap, folding, the timers, scrolling limits and
// the mapping between positions, view lines and pixels.

#include "orvikiconborder.h"
#include "orvikrendererconfig.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orviksedreplace.h"
#include "orvikscrollbar.h"
#include "orviktextfolding.h"
#include "orviktextlayout.h"
#include "pennatest.h"
#include "vexatest.h"
#include "viewfixture.h"

#include <QCursor>
#include <QFontInfo>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextLayout>

#include <sys/resource.h>

using namespace ViewFixture;

namespace
{
// Records the rectangles of the paint events a widget gets.
class PaintRecorder : public QObject
{
public:
    // Installing itself as the widget's event filter lets the recorder see each event before the
    // widget does. Qt drops a filter object from the widget when that object is destroyed, so a
    // recorder on the stack may end before the widget.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Rectangles are taken from the event's region and not from its bounding rectangle. One
        // paint event may carry several separate runs, and the bounding rectangle would join rows
        // 2-3 and 5 into one block.
        if (event->type() == QEvent::Paint) {
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            for (const QRect &r : region)
                rects << r;
        }
        // Returning false passes the event on, so the widget still paints as it would without the
        // recorder.
        return false;
    }
    QList<QRect> rects;
};

// The fixed-pitch face the long-line tests paint in, when the machine has it.
QFont longLineFixedFont()
{
    // The style hint and the pitch flag steer Qt's font matching when the family is absent. The
    // match may still be proportional, so callers ask QFontInfo about the font really found and
    // skip the row if it is not fixed-pitch.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    return font;
}

// The piece repeated to a line of 40,000 characters.
QString longLineText(const QString &piece)
{
    // Whole pieces are added until the length reaches 40,000, then the excess is cut. With a piece
    // of 30 characters that is 1,334 pieces, 40,020 characters, cut by 20. Column 40000 is
    // therefore the end of the line whatever the piece. The piece must not be empty, or the loop
    // would not end.
    QString text;
    while (text.length() < 40000)
        text += piece;
    text.truncate(40000);
    return text;
}

// A view of the long-line tests: in font (null: the default), four rows
// laid out, the caret at column of the first line, drawn and not blinking.
void prepareLongLineView(Fixture &fixture, const QFont *font, int column)
{
    // The font comes before the row count because the area's height is rows times line height, and
    // the line height depends on the font.
    if (font)
        fixture.view->renderer()->config()->setFont(*font);
    fixture.setRows(4);
    fixture.area()->tagAll();
    fixture.area()->updateView(true);
    fixture.view->setCursorPosition(Penna::Cursor(0, column));
    // With the blink timer stopped and the caret switched on, two views grabbed at different
    // moments show the caret in the same state. A tick between the grabs would make their images
    // differ.
    fixture.area()->caretTimer().stop();
    fixture.view->renderer()->setDrawCaret(true);
    QCoreApplication::processEvents();
}

// A line of n words "wNN", long enough to wrap in a narrow area.
QString longLine(int words)
{
    // Numbers are padded to two digits, so below 100 words each word has three characters and the
    // line has 4n - 1: 30 words give 119, 60 give 239. From "w100" on the words are one character
    // longer.
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}
}

// Qt Test runs the private slots by name. A slot ending in _data fills the table for the slot
// without that ending, which then runs once per row, and cleanup() follows each run. Most tests
// build their own view in f; the tests that compare two views, or need a hidden or memory-limited
// one, keep theirs in local variables.
class ZazodViewInternalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void requestedViewLines_data();
    void requestedViewLines();
    void hiddenAreaSkipsTheCycle();
    void verticalBar();
    void showScrollbars_data();
    void showScrollbars();
    void horizontalBar();
    void updateDirtyRepaintsRuns();
    void dynamicWrapSwitch();
    void foldingMovesCursorAndStart();
    void dragEdgeScrolling_data();
    void dragEdgeScrolling();
    void caretBlink();
    void scrollLimits_data();
    void scrollLimits();
    void wrappedLastLineLimit();
    void viewLineOffset();
    void smallScrollSignalsOnce();
    void pageSteps_data();
    void pageSteps();
    void scrollActions_data();
    void scrollActions();
    void autoCenterMargin();
    void makeVisibleCentered();
    void horizontalFollowsTheCaret();
    void sidewaysScrollKeepsPixels_data();
    void sidewaysScrollKeepsPixels();
    void updateCursorAfterUserScroll();
    void unshownPositions();
    void clamping();
    void longLineReports_data();
    void longLineReports();
    void hiddenViewJoiningLines();
    void shownLongLineLaysOutSlices_data();
    void shownLongLineLaysOutSlices();
    void wrappedLongLine_data();
    void wrappedLongLine();
    void wrappedLongLineUnderMemoryLimit();

private:
    // The view under test. A test fills it with reset(), and cleanup() empties it, so no view or
    // document is carried over to the next run.
    std::unique_ptr<Fixture> f;
};

void ZazodViewInternalTest::cleanup()
{
    // A failing check returns from the test at once, so restoring has to happen here and not at
    // the end of a test. The flash time belongs to the whole application: caretBlink() sets it to
    // 800 and 0, which would otherwise reach the tests after it. Resetting an empty f does
    // nothing.
    f.reset();
    QApplication::setCursorFlashTime(1000);
}

void ZazodViewInternalTest::requestedViewLines_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("displayed");
    // One view line more than fits is requested, five rows asking for six, while the displayed
    // count stays at the whole rows.
    QTest::newRow("five rows") << 5 << 6 << 5;
    QTest::newRow("one row") << 1 << 2 << 1;
    // At height 0 the extra line is still requested, and the displayed count is held at 1 instead
    // of falling to 0.
    QTest::newRow("height 0") << 0 << 1 << 1;
}

void ZazodViewInternalTest::requestedViewLines()
{
    QFETCH(int, rows);
    QFETCH(int, requested);
    QFETCH(int, displayed);
    f.reset(new Fixture(numberedLines(50)));
    f->setRows(rows);
    // Checks the precondition of the counts below: the height is an exact multiple of the line
    // height, so no row is cut at the bottom edge.
    QCOMPARE(f->area()->height(), rows * f->lineHeight());
    f->area()->updateView(true);
    QCOMPARE(f->area()->requestedLineCount(), requested);
    QCOMPARE(f->area()->linesDisplayed(), displayed);
}

// The view is never shown. A plain updateView() must leave the requested count as it was before
// the resize, while the forced one does the work for the hidden area too: 10 rows and one more
// make 11.
void ZazodViewInternalTest::hiddenAreaSkipsTheCycle()
{
    ZazodDocument doc;
    doc.setText(numberedLines(50).join(QLatin1Char('\n')));
    auto *view = new ZazodView(&doc, nullptr);
    ZazodViewInternal *area = view->viewInternal();
    const int before = area->requestedLineCount();
    area->resize(300, 10 * view->renderer()->lineHeight());
    area->updateView();
    QCOMPARE(area->requestedLineCount(), before);
    area->updateView(true);
    QCOMPARE(area->requestedLineCount(), 11);
    // The view is deleted here, while the document it shows, a local variable, still exists.
    delete view;
}

void ZazodViewInternalTest::verticalBar()
{
    f.reset(new Fixture(numberedLines(50)));
    f->setRows(10);
    ZazodScrollBar *bar = f->area()->verticalScrollBar();
    QCOMPARE(bar->minimum(), 0);
    // 50 lines less the 10 rows leave 40 as the last line that can stand on the top row.
    QCOMPARE(bar->maximum(), 40);
    QCOMPARE(bar->pageStep(), 10);
    QCOMPARE(bar->singleStep(), 1);

    // scrollLines() takes the line to put on top, not a distance. The bar has to follow the text
    // here, and below the text has to follow the bar.
    f->area()->scrollLines(7);
    QCOMPARE(f->area()->startLine(), 7);
    QCOMPARE(bar->value(), 7);

    // The bar's own value moves the text.
    bar->setValue(12);
    QCOMPARE(f->area()->startLine(), 12);
}

void ZazodViewInternalTest::showScrollbars_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("verticalShown");
    QTest::addColumn<bool>("horizontalShown");
    QTest::addColumn<bool>("cornerShown");
    QTest::newRow("0: always") << 0 << true << true << true;
    QTest::newRow("1: when needed") << 1 << false << false << false;
    QTest::newRow("2: never") << 2 << false << false << false;
}

void ZazodViewInternalTest::showScrollbars()
{
    QFETCH(int, mode);
    QFETCH(bool, verticalShown);
    QFETCH(bool, horizontalShown);
    QFETCH(bool, cornerShown);
    // Three lines in ten rows leave nothing to scroll in either direction, so the bars' visibility
    // depends on the mode alone.
    f.reset(new Fixture(numberedLines(3)));
    f->setRows(10);
    f->view->config()->setShowScrollbars(mode);
    f->area()->updateView(true);

    ZazodViewInternal *area = f->area();
    QCOMPARE(area->verticalScrollBar()->isVisible(), verticalShown);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontalShown);
    QCOMPARE(area->cornerWidget()->isVisible(), cornerShown);
    // The range is the same in the three modes: mode 0 shows bars that have nowhere to go, the
    // vertical one with maximum 0 and the horizontal one disabled.
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    QVERIFY2(!area->horizontalScrollBar()->isEnabled(), "nothing to scroll sideways");

    if (mode == 2) {
        // Never, even when the document is long and wide.
        f->doc->setText(numberedLines(100).join(QLatin1Char('\n')) + QLatin1Char('\n') + longLine(200));
        area->updateView(true);
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->cornerWidget()->isVisible());
    }
}

void ZazodViewInternalTest::horizontalBar()
{
    // 100 words make 399 characters, far wider than a view of 300 pixels, so there is something to
    // scroll sideways.
    f.reset(new Fixture(QStringList{longLine(100), QStringLiteral("short")}, 300));
    f->setRows(5);
    ZazodViewInternal *area = f->area();
    QScrollBar *bar = area->horizontalScrollBar();
    QVERIFY(bar->isEnabled());
    QVERIFY2(bar->maximum() > 0, qPrintable(QStringLiteral("maximum %1").arg(bar->maximum())));
    // The bar counts pixels: a page is the width of the area and a single step the width of an "a"
    // in the current font.
    QCOMPARE(bar->pageStep(), area->width());
    QCOMPARE(bar->singleStep(), int(f->view->renderer()->config()->fontMetrics().width(QLatin1Char('a'))));

    // Once the long line is gone the range has to shrink again; a maximum left from the old text
    // would let the user scroll into empty space.
    f->doc->setText(QStringLiteral("short"));
    area->updateView(true);
    QVERIFY(!bar->isEnabled());
    QCOMPARE(bar->maximum(), 0);
}

void ZazodViewInternalTest::updateDirtyRepaintsRuns()
{
    f.reset(new Fixture(numberedLines(20)));
    f->setRows(10);
    ZazodViewInternal *area = f->area();
    // Paints still pending from showing and resizing are handled before the recorder exists, so
    // that they do not end up in its list.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // A row still dirty from the set-up would be repainted along with the chosen ones, so the
    // flags are cleared first.
    for (int i = 0; i < area->cache()->viewCacheLineCount(); ++i)
        area->cache()->viewLine(i).setDirty(false);

    PaintRecorder recorder(area);
    // Rows 2 and 3 touch and must come as one rectangle two rows high; row 5 stands apart and gets
    // its own. A repaint of the whole area or one rectangle per row would both fail the
    // comparison.
    for (int i : {2, 3, 5})
        area->cache()->viewLine(i).setDirty(true);
    area->updateDirty();
    // Handling events lets a paint that was merely requested reach the recorder.
    QCoreApplication::processEvents();

    const int h = f->lineHeight();
    const int w = area->width();
    QCOMPARE(recorder.rects, (QList<QRect>{QRect(0, 2 * h, w, 2 * h), QRect(0, 5 * h, w, h)}));
}

// Switching dynamic word wrap must keep the caret on the same row of the screen, although the
// number of view lines above it changes. The sideways offset and the bars for it go away while
// wrapping is on, and the bars return when it is off.
void ZazodViewInternalTest::dynamicWrapSwitch()
{
    QStringList lines = numberedLines(30);
    lines[8] = longLine(60);
    f.reset(new Fixture(lines, 300));
    f->setRows(8);
    ZazodViewInternal *area = f->area();
    // The cursor is set first, because setting it may scroll the view to show it; the scrolls
    // after it then decide the start.
    area->updateCursor(Penna::Cursor(10, 0));
    area->scrollLines(6);
    area->scrollColumns(40);
    const int rowBefore = area->cache()->displayViewLine(area->getVirtualCursor(), true);
    QCOMPARE(rowBefore, 4);

    f->view->config()->setDynWordWrap(true);
    QVERIFY(f->view->dynWordWrap());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->cornerWidget()->isVisible());
    // Wrapped text has nothing outside the width, so the offset of 40 set before must be gone.
    QCOMPARE(area->horizontalScrollOffset(), 0);
    QCOMPARE(area->cache()->displayViewLine(area->getVirtualCursor(), true), rowBefore);

    f->view->config()->setDynWordWrap(false);
    QVERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->cornerWidget()->isVisible());
    QCOMPARE(area->cache()->displayViewLine(area->getVirtualCursor(), true), rowBefore);
}

// Covers the two things a new fold may invalidate: a cursor inside the hidden text, and a start
// position that lies beyond the shortened document's limit.
void ZazodViewInternalTest::foldingMovesCursorAndStart()
{
    f.reset(new Fixture(numberedLines(30)));
    f->setRows(10);
    ZazodViewInternal *area = f->area();
    Zazod::TextFolding &folding = f->view->textFolding();

    area->updateCursor(Penna::Cursor(6, 3));
    // The spy is made after the cursor move, so the signals it counts come from the fold.
    QSignalSpy ranges(f->view, &ZazodView::displayRangeChanged);
    QVERIFY2(folding.newFoldingRange(Penna::Range(4, 6, 8, 2), Zazod::TextFolding::IsFolded) >= 0,
             "the fold was refused");
    QCOMPARE(area->getCursor().line(), 4);
    QVERIFY2(ranges.count() >= 1, qPrintable(QStringLiteral("%1 signals").arg(ranges.count())));

    // Folding at the end pulls the start back to the new maximum.
    area->scrollLines(100);
    // The first fold leaves 26 of 30 lines visible, so with ten rows at most 16 visible lines can
    // lie above the start. The second hides seven more, leaving 19 and a limit of 9, and the start
    // must come back with it.
    const int startBefore = area->startLine();
    ranges.clear();
    QVERIFY2(folding.newFoldingRange(Penna::Range(22, 6, 29, 1), Zazod::TextFolding::IsFolded) >= 0,
             "the fold was refused");
    QVERIFY2(area->startLine() < startBefore,
             qPrintable(QStringLiteral("start line %1, before %2").arg(area->startLine()).arg(startBefore)));
    QCOMPARE(area->startPos(), area->maxStartPos());
    QVERIFY2(ranges.count() >= 1, qPrintable(QStringLiteral("%1 signals").arg(ranges.count())));
}

void ZazodViewInternalTest::dragEdgeScrolling_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("scrolled");
    QTest::addColumn<bool>("timerRunning");
    // With the pointer at y 4 one step goes back three lines, from 50 to 47, and the timer goes
    // on. At y 14 nothing scrolls and the step stops the timer.
    QTest::newRow("4 pixels from the top") << 4 << -3 << true;
    QTest::newRow("14 pixels: |dy| below 4") << 14 << 0 << false;
}

void ZazodViewInternalTest::dragEdgeScrolling()
{
    QFETCH(int, y);
    QFETCH(int, scrolled);
    QFETCH(bool, timerRunning);
    f.reset(new Fixture(numberedLines(100)));
    f->setRows(10);
    ZazodViewInternal *area = f->area();
    area->scrollLines(50);
    // doDragScroll() takes no position and works from the mouse pointer, so the pointer itself is
    // moved. Half the width keeps it away from the left and right edges.
    QCursor::setPos(area->mapToGlobal(QPoint(area->width() / 2, y)));

    area->startDragScroll();
    QCOMPARE(area->dragScrollTimer().interval(), 30);
    // The step is called directly instead of waiting 30 ms for the timer, so exactly this one step
    // is measured.
    area->doDragScroll();
    QCOMPARE(area->startLine(), 50 + scrolled);
    QCOMPARE(area->dragScrollTimer().isActive(), timerRunning);
    area->stopDragScroll();
}

void ZazodViewInternalTest::caretBlink()
{
    f.reset(new Fixture(numberedLines(5)));
    ZazodViewInternal *area = f->area();
    ZazodRenderer *renderer = f->view->renderer();

    // Qt's flash time is a full cycle, caret on and off, so the timer's interval is half of it:
    // 800 gives 400.
    QApplication::setCursorFlashTime(800);
    // A running timer with an interval unlike either expected value shows whether setCaretStyle()
    // changed it.
    area->caretTimer().start(5000);
    area->setCaretStyle(ZazodRenderer::BlockCaret, true);
    QCOMPARE(area->caretTimer().interval(), 400);
    QVERIFY(renderer->drawCaret());

    // The slot is called by name through the meta-object, which makes a tick happen now without
    // waiting for the timer. Each tick turns the caret over.
    QMetaObject::invokeMethod(area, "cursorTimeout");
    QVERIFY2(!renderer->drawCaret(), "a tick hides the caret");
    QMetaObject::invokeMethod(area, "cursorTimeout");
    QVERIFY(renderer->drawCaret());

    // A flash time of 0: the running timer keeps its interval.
    QApplication::setCursorFlashTime(0);
    area->caretTimer().start(5000);
    area->setCaretStyle(ZazodRenderer::LineCaret, true);
    QCOMPARE(area->caretTimer().interval(), 5000);
    area->caretTimer().stop();

    // In vi input mode the caret does not blink.
    f->view->config()->setViInputMode(true);
    QVERIFY(f->view->viInputMode());
    // The caret was drawn before this tick, so a tick that turned it over as above would leave it
    // hidden.
    QMetaObject::invokeMethod(area, "cursorTimeout");
    QVERIFY(renderer->drawCaret());
}

void ZazodViewInternalTest::scrollLimits_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrollPastEnd");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("maxStartLine");
    QTest::newRow("short document cannot scroll") << 5 << false << 0 << 0;
    // The limit puts the last line on the bottom row: 40 lines less 10 rows is 30.
    QTest::newRow("last line on the bottom row") << 40 << false << 0 << 30;
    // Scrolling past the end lets the last line, 39, rise until the margin's three lines stand
    // above it, which gives 36. With margin 0 it can reach the top row, so the start can be 39.
    QTest::newRow("past the end, margin 3") << 40 << true << 3 << 36;
    QTest::newRow("past the end, margin 0") << 40 << true << 0 << 39;
}

void ZazodViewInternalTest::scrollLimits()
{
    QFETCH(int, lines);
    QFETCH(bool, scrollPastEnd);
    QFETCH(int, margin);
    QFETCH(int, maxStartLine);
    f.reset(new Fixture(numberedLines(lines)));
    f->setRows(10);
    f->view->config()->setScrollPastEnd(scrollPastEnd);
    f->view->config()->setAutoCenterLines(margin);
    ZazodViewInternal *area = f->area();

    QCOMPARE(area->maxStartPos(true), Penna::Cursor(maxStartLine, 0));
    // One target near the start, one in the middle and one beyond the document. With 40 lines and
    // limit 30, the targets 1, 20 and 50 give 1, 20 and 30; with 5 lines in 10 rows each of them
    // gives 0.
    for (int target : {1, lines / 2, lines + 10}) {
        Penna::Cursor c(target, 0);
        // scrollPos() takes its argument by reference and writes the clamped position back. A
        // caller therefore has to read c afterwards to learn where the view really went, which is
        // why both are compared.
        area->scrollPos(c);
        QCOMPARE(area->startLine(), qMin(target, maxStartLine));
        QCOMPARE(c, Penna::Cursor(qMin(target, maxStartLine), 0));
    }
}

// When the last line alone is taller than the area, the scroll limit has to fall on a view line
// inside it, not on the start of a document line.
void ZazodViewInternalTest::wrappedLastLineLimit()
{
    f.reset(new Fixture(QStringList{QStringLiteral("a")}, 220));
    f->setRows(3);
    f->view->config()->setDynWordWrap(true);
    ZazodViewInternal *area = f->area();
    // As many words as make five view lines at this width.
    for (int words = 5; words < 400 && area->cache()->viewLineCount(2) != 5; ++words) {
        f->doc->setText(QStringList{QStringLiteral("a"), QStringLiteral("b"), longLine(words)}.join(QLatin1Char('\n')));
        area->updateView(true);
    }
    QCOMPARE(area->cache()->viewLineCount(2), 5);

    const Penna::Cursor max = area->maxStartPos(true);
    QCOMPARE(max, Penna::Cursor(2, area->cache()->textLayout(2, 2).startCol()));
    QVERIFY2(max.column() != 0, "the last start position is at the start of its line");
    QCOMPARE(area->verticalScrollBar()->maximum(), 3);
}

void ZazodViewInternalTest::viewLineOffset()
{
    f.reset(new Fixture(QStringList{QStringLiteral("first"), longLine(30), QStringLiteral("last")}, 220));
    f->setRows(3);
    f->view->config()->setDynWordWrap(true);
    ZazodViewInternal *area = f->area();
    ZazodLayoutCache *cache = area->cache();
    QVERIFY2(cache->viewLineCount(1) > 2, qPrintable(QStringLiteral("%1 view lines").arg(cache->viewLineCount(1))));

    // textLayout(line, n) gives the n-th view line of a document line; below, -1 stands for the
    // last one.
    const int secondViewLineStart = cache->textLayout(1, 1).startCol();
    // An offset of 0 still moves the position: it goes back to the start of the view line that
    // holds it, here by two columns.
    QCOMPARE(area->viewLineOffset(Penna::Cursor(1, secondViewLineStart + 2), 0), Penna::Cursor(1, secondViewLineStart));
    QCOMPARE(area->viewLineOffset(Penna::Cursor(0, 0), 1), Penna::Cursor(1, 0));
    // One view line up from the last line is the last row of the wrapped line above it, not that
    // line's start.
    QCOMPARE(area->viewLineOffset(Penna::Cursor(2, 0), -1), Penna::Cursor(1, cache->textLayout(1, -1).startCol()));
    QCOMPARE(area->viewLineOffset(Penna::Cursor(0, 0), 100), Penna::Cursor(2, 4));
    QCOMPARE(area->viewLineOffset(Penna::Cursor(2, 0), -100), Penna::Cursor(0, 0));

    // Folded lines above: the position is a visible line.
    f->view->config()->setDynWordWrap(false);
    f->doc->setText(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), longLine(30)}.join(
        QLatin1Char('\n')));
    QVERIFY2(f->view->textFolding().newFoldingRange(Penna::Range(0, 1, 2, 1), Zazod::TextFolding::IsFolded) >= 0,
             "the fold was refused");
    f->view->config()->setDynWordWrap(true);
    QCOMPARE(area->viewLineOffset(Penna::Cursor(0, 0), 1), Penna::Cursor(1, 0));
    // The two numberings meet here: viewLineOffset() takes and returns visible lines, hence 1,
    // while the cache's textLayout() wants the document's line, hence 3. Mixing them up goes
    // unnoticed until something is folded.
    QCOMPARE(area->viewLineOffset(Penna::Cursor(1, 0), 1), Penna::Cursor(1, cache->textLayout(3, 1).startCol()));
}

// A scroll of one line and one of 50, farther than the ten rows shown, must both report the change
// once. A second signal would make listeners do their work twice.
void ZazodViewInternalTest::smallScrollSignalsOnce()
{
    f.reset(new Fixture(numberedLines(100)));
    f->setRows(10);
    QSignalSpy vertical(f->view, &ZazodView::verticalScrollPositionChanged);
    QSignalSpy ranges(f->view, &ZazodView::displayRangeChanged);
    f->area()->scrollViewLines(1);
    QCOMPARE(f->area()->startLine(), 1);
    QCOMPARE(vertical.count(), 1);
    QCOMPARE(ranges.count(), 1);

    vertical.clear();
    ranges.clear();
    f->area()->scrollViewLines(50);
    QCOMPARE(f->area()->startLine(), 51);
    QCOMPARE(vertical.count(), 1);
    QCOMPARE(ranges.count(), 1);
    QCOMPARE(f->area()->verticalScrollBar()->value(), 51);
}

void ZazodViewInternalTest::pageSteps_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("step");
    // A page is one row less than the area, so the last row of one page is the first of the next.
    // With a single row that leaves a step of 0, and paging does not move the text.
    QTest::newRow("ten rows") << 10 << 9;
    QTest::newRow("one row") << 1 << 0;
}

void ZazodViewInternalTest::pageSteps()
{
    QFETCH(int, rows);
    QFETCH(int, step);
    f.reset(new Fixture(numberedLines(100)));
    f->setRows(rows);
    ZazodViewInternal *area = f->area();
    area->scrollLines(20);
    area->scrollNextPage();
    QCOMPARE(area->startLine(), 20 + step);
    area->scrollPrevPage();
    QCOMPARE(area->startLine(), 20);
}

void ZazodViewInternalTest::scrollActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("startLine");
    QTest::newRow("1: line down") << 1 << 21;
    QTest::newRow("2: line up") << 2 << 19;
    QTest::newRow("3: page down") << 3 << 29;
    QTest::newRow("4: page up") << 4 << 11;
    QTest::newRow("0: nothing") << 0 << 20;
    // Numbers outside 1 to 4 are accepted and do nothing.
    QTest::newRow("7: nothing") << 7 << 20;
}

void ZazodViewInternalTest::scrollActions()
{
    QFETCH(int, action);
    QFETCH(int, startLine);
    f.reset(new Fixture(numberedLines(100)));
    f->setRows(10);
    ZazodViewInternal *area = f->area();
    area->scrollLines(20);
    // Scroll actions move the text under the cursor. The position is taken after the first scroll,
    // and the action must not change it even though it may lie out of view.
    const Penna::Cursor cursor = area->getCursor();
    area->scrollAction(action);
    QCOMPARE(area->startLine(), startLine);
    QCOMPARE(area->getCursor(), cursor);
}

void ZazodViewInternalTest::autoCenterMargin()
{
    f.reset(new Fixture(numberedLines(100)));
    f->setRows(9);
    ZazodViewInternal *area = f->area();
    area->setAutoCenterLines(3);
    QCOMPARE(area->scrollMarginInForce(), 3);
    area->setAutoCenterLines(100);
    // A margin cannot take more than the rows on either side of the middle one. Nine rows leave
    // four above and four below, so 100 is cut to 4.
    QCOMPARE(area->scrollMarginInForce(), 4);

    for (int line = 1; line < 40; ++line) {
        area->updateCursor(Penna::Cursor(line, 0));
        const int row = area->cache()->displayViewLine(area->getVirtualCursor(), true);
        QCOMPARE(row, qMin(line, 4));
    }
}

void ZazodViewInternalTest::makeVisibleCentered()
{
    f.reset(new Fixture(numberedLines(100)));
    f->setRows(10);
    ZazodViewInternal *area = f->area();
    area->scrollLines(20);

    area->makeVisible(Penna::Cursor(25, 0), 0, false, true);
    QCOMPARE(area->startLine(), 20);

    area->makeVisible(Penna::Cursor(60, 0), 0, false, true);
    QCOMPARE(area->cache()->displayViewLine(Penna::Cursor(60, 0), true), area->linesDisplayed() / 2);
}

void ZazodViewInternalTest::horizontalFollowsTheCaret()
{
    f.reset(new Fixture(QStringList{longLine(80)}, 300));
    f->setRows(5);
    ZazodViewInternal *area = f->area();
    const int column = 150;
    area->updateCursor(Penna::Cursor(0, column));
    const ZazodTextLayout layout = area->cache()->textLayout(Penna::Cursor(0, column));
    // cursorToX() gives the x in the whole line; taking the horizontal offset away gives the x
    // within the area.
    const int x = f->view->renderer()->cursorToX(layout, Penna::Cursor(0, column), false);
    // Makes sure that the column really lies outside the unscrolled area; otherwise no scroll
    // would be needed and the next check would be meaningless.
    QVERIFY2(x > area->width(), qPrintable(QStringLiteral("x %1, width %2").arg(x).arg(area->width())));
    // The view scrolls just far enough to put the caret eight pixels inside the right edge.
    QCOMPARE(x - area->horizontalScrollOffset(), area->width() - 8);

    area->updateCursor(Penna::Cursor(0, 0));
    QCOMPARE(area->horizontalScrollOffset(), 0);
}

void ZazodViewInternalTest::sidewaysScrollKeepsPixels_data()
{
    // Steps: "x N" scrolls to x N, "caret N" puts the caret at column N of
    // line 0, "paint" lets the window paint, "edit" changes line 2, "update"
    // and "repaint" mark or paint the whole area, "down" scrolls one line,
    // "wider" widens the view, "hide" hides and shows the view, "child" gives
    // the area a child widget.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("one scroll") << QStringList{"x 100"};
    QTest::newRow("scrolls between two paints add up") << QStringList{"x 100", "x 130", "x 170"};
    // The two scrolls after the paint add up to nothing, so pixels that were already right must
    // not be shifted.
    QTest::newRow("scrolls that cancel out") << QStringList{"x 100", "paint", "x 140", "x 100"};
    QTest::newRow("scroll back to the start") << QStringList{"x 100", "paint", "x 0"};
    QTest::newRow("caret moves along the line")
        << QStringList{"caret 60", "caret 75", "paint", "caret 90", "caret 130"};
    // An edit next to a scroll needs a repaint of its row in addition to the moved pixels. The
    // order matters, because a row marked before the scroll has to be painted where it belongs
    // after it.
    QTest::newRow("a row edited after the scroll") << QStringList{"x 100", "edit"};
    QTest::newRow("a row edited before the scroll") << QStringList{"edit", "x 100"};
    QTest::newRow("edits and scrolls in turn") << QStringList{"x 60", "edit", "x 90", "edit", "caret 20"};
    QTest::newRow("the whole area marked") << QStringList{"x 100", "update", "x 150"};
    QTest::newRow("an immediate repaint") << QStringList{"x 100", "repaint", "x 150"};
    QTest::newRow("a vertical scroll after") << QStringList{"x 100", "down", "x 150", "down"};
    // The jump is far wider than the view of 300 pixels, so nothing on screen can be reused.
    QTest::newRow("farther than the width") << QStringList{"x 100", "x 2000"};
    QTest::newRow("the view widened") << QStringList{"x 100", "wider", "x 120"};
    QTest::newRow("hidden and shown") << QStringList{"x 100", "hide", "x 120"};
    QTest::newRow("a child widget arrives") << QStringList{"x 100", "child", "x 130"};
}

// What the window shows of the text area after sideways scrolls, once it has
// painted, is what it shows after painting the whole area afresh.
void ZazodViewInternalTest::sidewaysScrollKeepsPixels()
{
    QFETCH(QStringList, steps);
    QStringList lines;
    // Each line begins with its own number, so the rows differ near the left edge and a row
    // painted in the wrong place shows up in the comparison.
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("%1 ").arg(i) + longLine(150);
    f.reset(new Fixture(lines, 300));
    f->setRows(8);
    ZazodViewInternal *area = f->area();
    // A blink between the two looks would differ in the caret alone.
    const auto stopBlinking = [area]() { area->caretTimer().stop(); };
    stopBlinking();
    const auto paint = []() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    paint();

    // Moves the place of each new "#" one column to the right, behind the one before it.
    int edits = 0;
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("x"))
            area->scrollColumns(words[1].toInt());
        else if (words[0] == QLatin1String("caret"))
            area->updateCursor(Penna::Cursor(0, words[1].toInt()));
        else if (words[0] == QLatin1String("paint"))
            paint();
        else if (words[0] == QLatin1String("edit"))
            f->doc->insertText(Penna::Cursor(2, 4 + edits++), QStringLiteral("#"));
        else if (words[0] == QLatin1String("update"))
            area->update();
        else if (words[0] == QLatin1String("repaint"))
            area->repaint();
        else if (words[0] == QLatin1String("down"))
            area->scrollViewLines(1);
        else if (words[0] == QLatin1String("wider"))
            f->view->resize(f->view->width() + 40, f->view->height());
        else if (words[0] == QLatin1String("hide")) {
            f->view->hide();
            paint();
            f->view->show();
            QVERIFY(QTest::qWaitForWindowExposed(f->view));
        } else if (words[0] == QLatin1String("child")) {
            (new QWidget(area))->hide();
        } else {
            // A misspelt step fails the row instead of being passed over, which would make the row
            // test less than its name says.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Repeated after each step, since a step such as moving the caret or showing the view may
        // start the timer again.
        stopBlinking();
    }
    paint();

    QWidget *window = area->window();
    // The picture is read back from the screen. Grabbing the widget would paint it anew and so
    // hide the stale pixels this test looks for.
    const auto windowShows = [area, window]() {
        const QPoint at = area->mapTo(window, QPoint(0, 0));
        return window->windowHandle()
            ->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), area->width(), area->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage shown = windowShows();
    // Marks the whole area, so the second picture comes from a full paint without any reuse of
    // moved pixels.
    area->update();
    paint();
    const QImage fresh = windowShows();
    // Equal sizes have to be certain before the loop, which reads both images by the rows and
    // width of the second.
    QCOMPARE(shown.size(), fresh.size());
    int wrongRow = -1;
    for (int y = 0; y < fresh.height() && wrongRow < 0; ++y) {
        // Width times four covers the pixels and leaves out any padding at the end of a scan line.
        // The loop ends at the first differing row, which the message reports.
        if (memcmp(shown.constScanLine(y), fresh.constScanLine(y), size_t(fresh.width()) * 4) != 0)
            wrongRow = y;
    }
    QVERIFY2(wrongRow < 0, qPrintable(QStringLiteral("the window shows other pixels from y %1 on, offset %2")
                                          .arg(wrongRow)
                                          .arg(area->horizontalScrollOffset())));
}

void ZazodViewInternalTest::updateCursorAfterUserScroll()
{
    f.reset(new Fixture(numberedLines(100)));
    f->setRows(10);
    ZazodViewInternal *area = f->area();
    area->updateCursor(Penna::Cursor(5, 0));
    QCOMPARE(area->startLine(), 0);

    // Without a scroll in between nothing moves.
    QSignalSpy ranges(f->view, &ZazodView::displayRangeChanged);
    // The same position again with the cursor in view: no scroll and no signal.
    area->updateCursor(Penna::Cursor(5, 0));
    QCOMPARE(ranges.count(), 0);
    QCOMPARE(area->startLine(), 0);

    area->scrollLines(50);
    // The position is the same as before, but the user has scrolled the cursor out of view in
    // between, so the call must not be dropped as a change of nothing.
    area->updateCursor(Penna::Cursor(5, 0));
    QVERIFY2(area->startLine() <= 5 && area->startLine() + area->linesDisplayed() > 5, "the cursor is back in view");
}

void ZazodViewInternalTest::unshownPositions()
{
    f.reset(new Fixture(numberedLines(20)));
    f->setRows(5);
    ZazodViewInternal *area = f->area();
    QCOMPARE(area->cursorToCoordinate(Penna::Cursor(20, 0)), QPoint(-1, -1));
    QCOMPARE(area->cursorToCoordinate(Penna::Cursor(12, 0)), QPoint(-1, -1));
    QCOMPARE(area->cursorToCoordinate(Penna::Cursor(1, 0), true, false), QPoint(0, f->lineHeight()));
    // A y above or below the area gives an invalid layout, so callers have to check isValid()
    // before they use the line.
    QVERIFY(!area->yToZazodTextLayout(-1).isValid());
    QVERIFY(!area->yToZazodTextLayout(area->height() + 1).isValid());
    QCOMPARE(area->yToZazodTextLayout(f->lineHeight() + 1).line(), 1);
}

void ZazodViewInternalTest::clamping()
{
    f.reset(new Fixture(QStringList{longLine(80)} + numberedLines(50), 300));
    f->setRows(10);
    ZazodViewInternal *area = f->area();

    area->scrollLines(20);
    // As with positions past the end, a negative line is clamped and the corrected value is
    // written back to the caller's variable.
    Penna::Cursor negative(-4, 0);
    area->scrollPos(negative);
    QCOMPARE(negative, Penna::Cursor(0, 0));
    QCOMPARE(area->startLine(), 0);

    Penna::Cursor far(1000, 0);
    area->scrollPos(far);
    QCOMPARE(far, area->maxStartPos());
    QCOMPARE(area->startPos(), area->maxStartPos());

    // A cursor position outside the document is ignored.
    area->updateCursor(Penna::Cursor(3, 2));
    // A line past the end, a negative line and a negative column. updateCursor() does not clamp
    // like scrollPos(): it leaves the cursor at its last valid position.
    for (const Penna::Cursor &outside : {Penna::Cursor(51, 0), Penna::Cursor(-1, 0), Penna::Cursor(2, -3)}) {
        area->updateCursor(outside);
        QCOMPARE(area->getCursor(), Penna::Cursor(3, 2));
    }

    area->scrollLines(0);
    area->scrollColumns(30);
    // Setting a negative offset from 30 shows the clamp to 0; from 0 it could not be told from a
    // call that does nothing.
    area->scrollColumns(-5);
    QCOMPARE(area->horizontalScrollOffset(), 0);
    area->scrollColumns(1000000);
    QCOMPARE(area->horizontalScrollOffset(), area->horizontalScrollBar()->maximum());
    QVERIFY2(area->horizontalScrollBar()->maximum() > 0,
             qPrintable(QStringLiteral("maximum %1").arg(area->horizontalScrollBar()->maximum())));
}

void ZazodViewInternalTest::longLineReports_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addColumn<int>("column");
    // Whether the renderer measures the line instead of laying it out.
    QTest::addColumn<bool>("measured");

    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } ");
    const QString tabs = QStringLiteral("a\tbc\t\tdef ");
    QTest::newRow("ASCII, caret at the start") << program << false << 0 << true;
    QTest::newRow("ASCII, caret in the middle") << program << false << 20011 << true;
    QTest::newRow("ASCII, caret at the end") << program << false << 40000 << true;
    QTest::newRow("ASCII, fixed-pitch font") << program << true << 20011 << true;
    QTest::newRow("tabs, fixed-pitch font, caret in the middle") << tabs << true << 20003 << true;
    QTest::newRow("tabs, fixed-pitch font, caret at the end") << tabs << true << 40000 << true;
    // The same text as in the two rows above is laid out by the toolkit here: with tabs, the line
    // is measured in a fixed-pitch font but not in a proportional one.
    QTest::newRow("tabs, proportional font") << tabs << false << 20003 << false;
    QTest::newRow("wide and combining letters")
        << QStringLiteral("\u4E2D\u6587 cafe\u0301 ") << false << 20001 << false;
    QTest::newRow("right-to-left run") << QStringLiteral("abc \u05D0\u05D1\u05D2 def ") << false << 20002 << false;
}

void ZazodViewInternalTest::longLineReports()
{
    QFETCH(QString, piece);
    QFETCH(bool, fixedPitch);
    QFETCH(int, column);
    QFETCH(bool, measured);

    const QFont fixedFont = longLineFixedFont();
    if (fixedPitch && !QFontInfo(fixedFont).fixedPitch())
        QSKIP("no fixed-pitch font on this machine");
    const QString text = longLineText(piece);
    // The third line is long as well but ends at 35,000, so a width or position taken from the
    // wrong long line would differ.
    const QStringList lines{text, QStringLiteral("short"), text.left(35000)};

    // The same document in a view that measures long lines and in one whose
    // toolkit lays every line out: all they report and paint is the same.
    Fixture measuring(lines, 400);
    Fixture laidOut(lines, 400);
    // The switch has to come before prepareLongLineView(), which lays the lines out.
    laidOut.view->renderer()->setMeasuresLongLines(false);
    for (Fixture *fixture : {&measuring, &laidOut})
        prepareLongLineView(*fixture, fixedPitch ? &fixedFont : nullptr, column);
    QCOMPARE(measuring.area()->cache()->line(0)->isMeasured(), measured);
    QVERIFY(!laidOut.area()->cache()->line(0)->isMeasured());

    ZazodViewInternal *a = measuring.area();
    ZazodViewInternal *b = laidOut.area();
    QCOMPARE(a->horizontalScrollBar()->maximum(), b->horizontalScrollBar()->maximum());
    // Equal maxima could both be wrong. This asks for more than four pixels a character on
    // average, so the range must really span the long line.
    QVERIFY2(a->horizontalScrollBar()->maximum() > 40000 * 4,
             qPrintable(QStringLiteral("maximum %1").arg(a->horizontalScrollBar()->maximum())));
    QCOMPARE(a->horizontalScrollOffset(), b->horizontalScrollOffset());
    QCOMPARE(a->cache()->line(0)->width(), b->cache()->line(0)->width());
    QCOMPARE(a->cache()->line(2)->width(), b->cache()->line(2)->width());
    QCOMPARE(a->cursorCoordinates(), b->cursorCoordinates());
    QCOMPARE(a->startPos(), b->startPos());
    QCOMPARE(a->endPos(), b->endPos());
    for (const Penna::Cursor &c : {Penna::Cursor(0, 0), Penna::Cursor(0, column), Penna::Cursor(0, 40000),
                                   Penna::Cursor(2, column), Penna::Cursor(2, 35000), Penna::Cursor(1, 3)}) {
        QCOMPARE(a->cursorToCoordinate(c), b->cursorToCoordinate(c));
        QCOMPARE(measuring.view->cursorToCoordinate(c), laidOut.view->cursorToCoordinate(c));
    }

    // Going down and up keeps the caret's x: the same columns in both.
    for (Fixture *fixture : {&measuring, &laidOut}) {
        // The first step goes to "short", where a caret far to the right finds no text below it,
        // and the second to the long third line. The column reached there depends on the x being
        // remembered from the first line.
        fixture->view->down();
        fixture->view->down();
    }
    QCOMPARE(measuring.view->cursorPosition(), laidOut.view->cursorPosition());
    for (Fixture *fixture : {&measuring, &laidOut})
        fixture->view->up();
    QCOMPARE(measuring.view->cursorPosition(), laidOut.view->cursorPosition());

    for (int x : {0, 7, 150, 333}) {
        // The view's coordinates start at the icon border, so its width is added to reach x pixels
        // into the text.
        const QPoint p(a->leftBorder()->width() + x, 2);
        QCOMPARE(a->coordinatesToCursor(p), b->coordinatesToCursor(p));
    }
    QCOMPARE(a->grab().toImage(), b->grab().toImage());
}

void ZazodViewInternalTest::hiddenViewJoiningLines()
{
    // A view nobody shows follows an edit that joins every line into one
    // long line: its rows, cursor and scroll range are all set, and the
    // toolkit has laid nothing of the long line out for it.
    const QString line = QStringLiteral("bcdefghijklmnopqrstuvwxyz bcdefghijklmnopqrstuvwxyz");
    ZazodDocument doc;
    doc.setText(QStringList(QVector<QString>(1000, line).toList()).join(QLatin1Char('\n')));
    std::unique_ptr<ZazodView> view(new ZazodView(&doc, nullptr));
    doc.setActiveView(view.get());
    ZazodCommands::SedReplace command;
    QString message;
    // The range covers the 999 line breaks between 1,000 lines, hence the count in the message.
    QVERIFY(command.exec(view.get(), QStringLiteral("s/\\n//g"), message, Penna::Range(0, 0, 999, 0)));
    QCOMPARE(message, QStringLiteral("999 replacements done on 1,000 lines"));
    QCOMPARE(doc.lines(), 1);

    ZazodViewInternal *area = view->viewInternal();
    const VSharedPtr<ZazodLineLayout> layout = area->cache()->line(0);
    QVERIFY(layout->isMeasured());
    // builtLayout() reports a layout that exists without making one. layout(), used further down,
    // makes it, so this check has to come first.
    QVERIFY2(!layout->builtLayout(), "the hidden view had the toolkit lay the joined line out");
    QCOMPARE(area->cache()->viewLine(0).line(), 0);
    // 25 letters, a space and 25 letters are 51 characters; 1,000 such lines make one of 51,000.
    QCOMPARE(area->cache()->viewLine(0).endCol(), 1000 * line.length());
    // Width and cursor x are read before layout() is called, so they come from the measure. Read
    // later, they could be the toolkit's own numbers and the comparison would prove nothing.
    const int width = layout->width();
    const int cursorX = view->renderer()->cursorToX(area->cache()->viewLine(0), view->cursorPosition());

    QVERIFY(layout->layout());
    const QTextLine toolkit = layout->layout()->lineAt(0);
    // The x of columns all along the line, and on both sides of every place
    // the toolkit may cut long text at, not only the cursor's.
    QVector<int> sweep;
    // 89 and the 51 characters of the repeated piece have no common divisor, so the samples fall
    // on each place in the piece in turn, not on the same few letters.
    for (int column = 0; column <= layout->length(); column += 89)
        sweep.append(column);
    // For the first cut these are columns 4095, 4096 and 4097. A line of 51,000 has twelve cuts,
    // which adds 36 columns.
    for (int cut = 4096; cut < layout->length(); cut += 4096)
        sweep << cut - 1 << cut << cut + 1;
    for (int column : qAsConst(sweep)) {
        const qreal x = layout->measure().x(column);
        // The comparison is exact, with no tolerance: an error too small to see at one column
        // would add up over tens of thousands.
        QVERIFY2(
            x == toolkit.cursorToX(column),
            qPrintable(
                QStringLiteral("column %1: %2, the toolkit %3").arg(column).arg(x).arg(toolkit.cursorToX(column))));
    }
    // The view keeps whole pixels, cut and not rounded, so the toolkit's values are cut in the
    // same way.
    QCOMPARE(width, int(toolkit.naturalTextWidth()));
    QCOMPARE(cursorX, int(toolkit.cursorToX(view->cursorPosition().column())));
}

void ZazodViewInternalTest::shownLongLineLaysOutSlices_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addColumn<int>("column");
    // Pixels scrolled sideways past the caret's x, cutting a glyph.
    QTest::addColumn<int>("scroll");

    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } ");
    const QString tabs = QStringLiteral("a\tbc\t\tdef ");
    QTest::newRow("ASCII, caret at the start") << program << false << 0 << 0;
    QTest::newRow("ASCII, caret in the middle") << program << false << 20011 << 3;
    QTest::newRow("ASCII, fixed-pitch font, caret near the end") << program << true << 39990 << 5;
    QTest::newRow("tabs, fixed-pitch font, caret in the middle") << tabs << true << 20003 << 2;
}

void ZazodViewInternalTest::shownLongLineLaysOutSlices()
{
    QFETCH(QString, piece);
    QFETCH(bool, fixedPitch);
    QFETCH(int, column);
    QFETCH(int, scroll);

    const QFont fixedFont = longLineFixedFont();
    if (fixedPitch && !QFontInfo(fixedFont).fixedPitch())
        QSKIP("no fixed-pitch font on this machine");
    const QString text = longLineText(piece);
    const QStringList lines{text, QStringLiteral("short")};

    // A shown view that measures the long line, beside one whose toolkit
    // lays it out whole: everything the first does with the line it does
    // without a layout of the whole line, and shows and answers the same.
    Fixture measuring(lines, 400);
    Fixture laidOut(lines, 400);
    laidOut.view->renderer()->setMeasuresLongLines(false);
    // Each step below is done to both views through this list, so they stay in the same state and
    // can be compared after it.
    const QVector<Fixture *> both{&measuring, &laidOut};
    for (Fixture *fixture : both)
        prepareLongLineView(*fixture, fixedPitch ? &fixedFont : nullptr, column);
    ZazodViewInternal *a = measuring.area();
    ZazodViewInternal *b = laidOut.area();
    const VSharedPtr<ZazodLineLayout> line = a->cache()->line(0);
    QVERIFY(line->isMeasured());

    // Compares the two views after a step. The QVERIFY2 checks return from this lambda and not
    // from the test, so a failure is recorded with the step's name and the following steps still
    // run.
    const auto same = [&](const char *step) {
        QCoreApplication::processEvents();
        const QString what = QString::fromLatin1(step);
        // The line is fetched from the cache anew for each step, since the cache may have replaced
        // the layout held from before.
        QVERIFY2(!a->cache()->line(0)->builtLayout(),
                 qPrintable(what + QStringLiteral(": the whole line was laid out")));
        QVERIFY2(measuring.view->cursorPosition() == laidOut.view->cursorPosition(), qPrintable(what));
        QVERIFY2(a->horizontalScrollOffset() == b->horizontalScrollOffset(), qPrintable(what));
        QVERIFY2(a->cursorCoordinates() == b->cursorCoordinates(), qPrintable(what));
        // Input methods ask for the caret's rectangle by a path of their own, which must also
        // manage without a layout of the whole line.
        QVERIFY2(a->inputMethodQuery(Qt::ImCursorRectangle) == b->inputMethodQuery(Qt::ImCursorRectangle),
                 qPrintable(what));
        QVERIFY2(a->grab().toImage() == b->grab().toImage(), qPrintable(what + QStringLiteral(": the pixels differ")));
    };
    same("first paint");

    // scrollColumns() takes an absolute offset, so the present one is added. The few extra pixels
    // leave the left edge inside a glyph, where a slice that began at the wrong place would show.
    for (Fixture *fixture : both)
        fixture->area()->scrollColumns(fixture->area()->horizontalScrollOffset() + scroll);
    same("scrolled sideways");
    for (Fixture *fixture : both) {
        for (int i = 0; i < 3; ++i)
            fixture->view->cursorRight();
    }
    same("caret right");
    for (Fixture *fixture : both)
        fixture->view->cursorLeft();
    same("caret left");
    for (Fixture *fixture : both)
        fixture->view->shiftCursorRight();
    same("selection of a character");
    for (Fixture *fixture : both) {
        // Half the width plus one, in the middle of the first row's height, puts the click on the
        // visible part of the long line wherever it is scrolled to.
        const QPoint p(fixture->area()->width() / 2 + 1, fixture->lineHeight() / 2);
        QTest::mouseClick(fixture->area(), Qt::LeftButton, Qt::NoModifier, p);
    }
    same("click");
    for (Fixture *fixture : both) {
        const QPoint p(fixture->area()->width() / 3, fixture->lineHeight() / 2);
        QCOMPARE(fixture->area()->coordinatesToCursor(p, false), a->coordinatesToCursor(p, false));
    }
    for (Fixture *fixture : both)
        fixture->view->end();
    same("end of the line");
    for (Fixture *fixture : both)
        fixture->view->cursorLeft();
    same("caret left from the end");
    for (Fixture *fixture : both)
        fixture->view->home();
    same("start of the line");
}

// Supplies main(), which makes the QApplication and runs the class's slots. It needs just the
// class declaration, so member definitions may stand after it.
QTEST_MAIN(ZazodViewInternalTest)
void ZazodViewInternalTest::wrappedLongLine_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addColumn<int>("alignIndent");
    QTest::addColumn<int>("column");

    const QString program = QStringLiteral("if (x42 == y) { call(a, b); } a-b c/d ");
    const QString tabs = QStringLiteral("a\tbc\t\tdef ghij\t");
    QTest::newRow("ASCII, caret at the start") << program << false << 0 << 0;
    QTest::newRow("ASCII, caret in the middle") << program << false << 0 << 20011;
    // The four leading spaces give the line an indentation, which the alignment setting of 80 then
    // applies to the rows after the first.
    QTest::newRow("ASCII, fixed-pitch font, aligned rows") << (QStringLiteral("    ") + program) << true << 80 << 20011;
    QTest::newRow("tabs, fixed-pitch font, caret near the end") << tabs << true << 0 << 39990;
}

void ZazodViewInternalTest::wrappedLongLine()
{
    QFETCH(QString, piece);
    QFETCH(bool, fixedPitch);
    QFETCH(int, alignIndent);
    QFETCH(int, column);

    const QFont fixedFont = longLineFixedFont();
    if (fixedPitch && !QFontInfo(fixedFont).fixedPitch())
        QSKIP("no fixed-pitch font on this machine");
    const QString text = longLineText(piece);
    // The long lines are 1 and 3 here, with short ones before and between them; the checks below
    // look at these two numbers.
    const QStringList lines{QStringLiteral("first"), text, QStringLiteral("short"), text.left(35000)};

    // Under dynamic word wrap, a view that wraps the long lines from their
    // measure beside one whose toolkit lays them out whole: the view lines,
    // the caret's moves through them, clicks, selections and the pixels are
    // the same, and the first never has a long line laid out whole.
    Fixture measuring(lines, 400);
    Fixture laidOut(lines, 400);
    laidOut.view->renderer()->setMeasuresLongLines(false);
    const QVector<Fixture *> both{&measuring, &laidOut};
    for (Fixture *fixture : both) {
        fixture->view->config()->setDynWordWrapAlignIndent(alignIndent);
        fixture->view->config()->setDynWordWrap(true);
        prepareLongLineView(*fixture, fixedPitch ? &fixedFont : nullptr, 0);
        fixture->view->setCursorPosition(Penna::Cursor(1, column));
        QCoreApplication::processEvents();
    }
    ZazodViewInternal *a = measuring.area();
    ZazodViewInternal *b = laidOut.area();
    QVERIFY(a->cache()->line(1)->isMeasured());
    QVERIFY(!b->cache()->line(1)->isMeasured());
    // Guards against a wrap that failed the same way in both views, where equal counts would still
    // pass.
    QVERIFY2(a->cache()->viewLineCount(1) > 100, qPrintable(QString::number(a->cache()->viewLineCount(1))));
    for (int line = 0; line < lines.size(); ++line)
        QCOMPARE(a->cache()->viewLineCount(line), b->cache()->viewLineCount(line));
    for (const Penna::Cursor &c : {Penna::Cursor(1, 0), Penna::Cursor(1, column), Penna::Cursor(1, 40000),
                                   Penna::Cursor(2, 3), Penna::Cursor(3, 34999)}) {
        // The first check compares the row within the line, the second the row on the screen,
        // which is asked for in visible lines.
        QCOMPARE(a->cache()->viewLine(c), b->cache()->viewLine(c));
        QCOMPARE(a->cache()->displayViewLine(a->toVirtualCursor(c)), b->cache()->displayViewLine(b->toVirtualCursor(c)));
    }

    // The same kind of comparison as for unwrapped lines, with the start, the end and the vertical
    // range added, since under wrapping these depend on where each row breaks.
    const auto same = [&](const char *step) {
        QCoreApplication::processEvents();
        const QString what = QString::fromLatin1(step);
        QVERIFY2(!a->cache()->line(1)->builtLayout() && !a->cache()->line(3)->builtLayout(),
                 qPrintable(what + QStringLiteral(": a whole line was laid out")));
        QVERIFY2(measuring.view->cursorPosition() == laidOut.view->cursorPosition(),
                 qPrintable(QStringLiteral("%1: caret at %2, the toolkit's at %3")
                                .arg(what)
                                .arg(measuring.view->cursorPosition().column())
                                .arg(laidOut.view->cursorPosition().column())));
        QVERIFY2(a->startPos() == b->startPos(), qPrintable(what));
        QVERIFY2(a->endPos() == b->endPos(), qPrintable(what));
        QVERIFY2(a->cache()->viewCacheLineCount() == b->cache()->viewCacheLineCount(), qPrintable(what));
        QVERIFY2(a->cursorCoordinates() == b->cursorCoordinates(), qPrintable(what));
        QVERIFY2(a->verticalScrollBar()->maximum() == b->verticalScrollBar()->maximum(), qPrintable(what));
        QVERIFY2(a->grab().toImage() == b->grab().toImage(), qPrintable(what + QStringLiteral(": the pixels differ")));
    };
    same("first paint");
    // From the long line, three steps down stay within it: the caret moves by view lines, not by
    // document lines.
    for (Fixture *fixture : both) {
        for (int i = 0; i < 3; ++i)
            fixture->view->down();
    }
    same("down through the rows");
    for (Fixture *fixture : both)
        fixture->view->up();
    same("up");
    // end() and home() work on the row the caret is in, so the first call does not run to column
    // 40000.
    for (Fixture *fixture : both)
        fixture->view->end();
    same("end of the row");
    for (Fixture *fixture : both)
        fixture->view->home();
    same("home of the row");
    for (Fixture *fixture : both)
        fixture->view->shiftDown();
    same("selection over a row");
    for (Fixture *fixture : both) {
        // Two full rows and a half give the middle of the third row.
        const QPoint p(fixture->area()->width() / 2 + 1, fixture->lineHeight() * 2 + fixture->lineHeight() / 2);
        QTest::mouseClick(fixture->area(), Qt::LeftButton, Qt::NoModifier, p);
    }
    same("click on the third row");
    for (int x : {0, 7, 150, 333}) {
        const QPoint p(a->leftBorder()->width() + x, measuring.lineHeight() + 2);
        QCOMPARE(a->coordinatesToCursor(p), b->coordinatesToCursor(p));
    }
    for (Fixture *fixture : both)
        fixture->view->pageDown();
    same("page down");
    // The jumps to both ends make the other lines appear, the second long one among them, and
    // neither long line may be laid out whole on the way.
    for (Fixture *fixture : both)
        fixture->view->bottom();
    same("the document's end");
    for (Fixture *fixture : both)
        fixture->view->top();
    same("the document's start");
}

void ZazodViewInternalTest::wrappedLongLineUnderMemoryLimit()
{
    // A line of eight million characters, which the toolkit would lay out
    // in some 150 MiB of glyph data, opened and painted with dynamic word
    // wrap in a process that has room for the text (some 50 MiB with its
    // copies) and little more: the view wraps it from its measure, moves the
    // caret through its rows and ends normally.
    const int code = VexaTest::runInChild([]() -> int {
        std::unique_ptr<ZazodDocument> doc(new ZazodDocument);
        ZazodView *view = new ZazodView(doc.get(), nullptr);
        view->config()->setDynWordWrap(true);
        view->resize(400, 300);
        // The window is shown before the limit is set, so the memory that showing it takes is
        // already part of the size measured below.
        view->show();
        if (!QTest::qWaitForWindowExposed(view))
            return 77;
        doc->setActiveView(view);

        // The limit counts address space, not memory in use, so the size it is built on has to be
        // the virtual size too.
        const qint64 inUse = VexaTest::statusBytes("VmSize:");
        // 100 MiB on top of the present size: more than the text with its copies needs, less than
        // the toolkit's glyph data would take.
        const rlim_t room = rlim_t(inUse + (100 << 20));
        const rlimit limit = {room, room};
        // A size of 0 or less means it could not be read. That is tested first, so a limit
        // computed from it is not put in force.
        if (inUse <= 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            return 77;

        {
            QString text;
            // One reservation of 16 MiB, two bytes a character. Letting the string grow step by
            // step could need the old and the new buffer together, which the tight limit has
            // little room for.
            text.reserve(8 << 20);
            const QString piece = QStringLiteral("if (x42 == y) { call(a, b); } ");
            // Stops at the last whole piece that fits, so the reserved buffer is not exceeded:
            // 279,620 pieces of 30 characters, 8,388,600 in all. The block around it frees this
            // copy before the view is updated and painted.
            while (text.size() + piece.size() <= (8 << 20))
                text += piece;
            doc->setText(text);
        }
        view->viewInternal()->updateView(true);
        if (view->grab().isNull())
            return 1;
        // The document has one line, so these steps go down through its rows.
        for (int i = 0; i < 5; ++i)
            view->down();
        view->end();
        view->shiftDown();
        if (view->grab().isNull())
            return 2;
        // A toolkit layout that found no memory holds nothing: one row.
        if (view->viewInternal()->cache()->viewLineCount(0) < 100000)
            return 3;
        const VSharedPtr<ZazodLineLayout> line = view->viewInternal()->cache()->line(0);
        // The pointer is tested first, because the other two calls need a layout to ask.
        if (!line || !line->isMeasured() || line->builtLayout())
            return 4;
        // There is no other line to go to, and after five rows down the column has to be past the
        // start.
        if (view->cursorPosition().line() != 0 || view->cursorPosition().column() <= 0)
            return 5;
        return 0;
    });
    // 77 says that the conditions were missing, not that a check failed, so it skips the test.
    if (code == 77)
        QSKIP("the child's view could not be shown or its address space limited");
    QVERIFY2(code == 0, qPrintable(QStringLiteral("check %1 failed (1, 2 painting, 3 rows, 4 laid out whole, 5 caret, "
                                                  "-1 the child crashed)")
                                       .arg(code)));
}

#include "orvikviewinternaltest.moc"
