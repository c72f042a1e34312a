// One full repaint of a 120-column, 60-row offscreen view into an image, with
// plain lines and with lines that dynamic word wrap breaks; and a view's
// first paint after a 1,000,000-line file was opened, the view shown at
// 1000x800, beside the toolkit's floor: QTextLayout laying out and drawing
// the same visible lines in the renderer's font into an image of that size.
// The first paint is what a user meets: the view made and shown in a window
// of its own and the window's first screen painted; the text area's paint
// alone is measured apart, drawn once more into an image. With argument 0
// the file is the only document, so the editor object and what it shares
// are made anew with it each time; with 1 another document stays open, as
// in an editor that is already running. BM_FirstPaintInShownWindow is the
// same first paint with the view put into an already shown 1000x800 window,
// as the application puts the view of an opened file into its main window.
// A view in a window of its own is also set beside the first paint of a
// plain new window drawing the same lines (window_ratio_to_floor): the
// platform window and its new backing store cost that row more than the
// whole image floor. A view put into the shown window is likewise set
// beside the same plain widget put into that window's view space
// (space_ratio_to_floor).
//
// The view paints right after the file's load, which has emptied the
// processor's caches; the floors above are measured after the view, when
// the toolkit's code and the font are warm. Each floor is therefore also
// measured as the view is, right after a load of the same file of its own
// (the counters with "cold"): the toolkit's floor under the view's own
// conditions. A plain new window is not measured so: its first paint is
// mostly its buffer's fresh memory, whose cost depends on what the
// allocator has free once the view's window is gone.

#include "benchmain.h"

#include "orvikviewconfig.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QVBoxLayout>

#include <vurl.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
const int columns = 120;
const int rows = 60;

struct PaintSetup {
    PaintSetup(int lineLength, bool wrap)
        : doc(new ZazodDocument)
    {
        QString text;
        for (int i = 0; text.size() < lineLength; ++i)
            text += QStringLiteral("token%1(x) ").arg(i % 50);
        text.truncate(lineLength);
        ViewBench::fill(*doc, 2000, [&text](int) { return text; });
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->config()->setDynWordWrap(wrap);
        const int charWidth = qRound(view->renderer()->currentFontMetrics().horizontalAdvance(QLatin1Char('x')));
        ViewBench::showWithRows(view, columns * charWidth, rows);
        ZazodViewInternal *area = view->viewInternal();
        Penna::Cursor middle(1000, 0);
        area->scrollPos(middle);
        area->updateView(true);
        image = QImage(area->size(), QImage::Format_RGB32);
    }

    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    QImage image;
};

PaintSetup &setup(bool wrap)
{
    static PaintSetup *plain = new PaintSetup(100, false);
    static PaintSetup *wrapped = new PaintSetup(300, true);
    return wrap ? *wrapped : *plain;
}

void BM_FullRepaint(benchmark::State &state)
{
    PaintSetup &s = setup(state.range(0));
    ZazodViewInternal *area = s.view->viewInternal();
    for (auto _ : state)
        area->render(&s.image, QPoint(), QRegion(area->rect()), QWidget::RenderFlags());
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An image of the size, its memory touched once. A new image's memory is
// first touched by its first fill, which costs the system's page faults
// (hundreds, more than the paint itself) and not the painting; a window's
// buffer a view paints into was touched long before.
QImage touchedImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// The toolkit's floor: the lines laid out one QTextLayout each and drawn.
void drawLinesWithTextLayout(QPainter &painter, ZazodDocument &doc, const QFont &font, int lineHeight, int height)
{
    const int rows = height / lineHeight + 1;
    for (int line = 0; line < rows && line < doc.lines(); ++line) {
        QTextLayout layout(doc.line(line), font);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(1e6);
        layout.endLayout();
        layout.draw(&painter, QPointF(0, line * lineHeight));
    }
}

double layoutFloorSeconds(ZazodDocument &doc, const QFont &font, int lineHeight, QImage &image)
{
    QElapsedTimer timer;
    timer.start();
    image.fill(Qt::white);
    QPainter painter(&image);
    drawLinesWithTextLayout(painter, doc, font, lineHeight, image.height());
    painter.end();
    return timer.nsecsElapsed() / 1e9;
}

// The toolkit's floor for a window of its own: a plain top-level window
// whose paint draws the same lines as the floor above. A new window costs
// what no view can spare it: the platform window and a backing store whose
// memory is touched for the first time.
class FloorWindow : public QWidget
{
public:
    FloorWindow(ZazodDocument &doc, const QFont &font, int lineHeight, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_doc(doc)
        , m_font(font)
        , m_lineHeight(lineHeight)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        drawLinesWithTextLayout(painter, m_doc, m_font, m_lineHeight, height());
    }

private:
    ZazodDocument &m_doc;
    QFont m_font;
    int m_lineHeight;
};

// Made, shown and painted as the view's own window is; 0 if it never
// painted.
double windowFloorSeconds(ZazodDocument &doc, const QFont &font, int lineHeight)
{
    QElapsedTimer timer;
    timer.start();
    FloorWindow window(doc, font, lineHeight);
    ViewBench::PaintCounter counter;
    window.installEventFilter(&counter);
    window.resize(1000, 800);
    window.show();
    QCoreApplication::processEvents();
    ViewBench::waitForFirstPaint(counter);
    return counter.paints ? timer.nsecsElapsed() / 1e9 : 0;
}

// A new document with the million-line file loaded; null if it could not
// be opened.
std::unique_ptr<ZazodDocument> openMillionLines()
{
    std::unique_ptr<ZazodDocument> doc(new ZazodDocument);
    if (!doc->openUrl(VUrl::fromPath(ViewBench::millionLineFile())))
        return nullptr;
    return doc;
}

// Stands for the application's main window, shown before any file is
// opened: a 1000x800 top-level window whose view space is a plain widget
// with a layout, into which the view of an opened file is put.
struct ShownWindow {
    ShownWindow()
        : layout(new QVBoxLayout(&space))
    {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(&space);
        window.resize(1000, 800);
        window.show();
        settle();
    }

    // Lets the window lay out and paint what has changed.
    void settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    QWidget window;
    QWidget space{&window};
    QVBoxLayout *layout;
};

// The toolkit's floor in the shown window: the same plain widget made in
// the window's view space, added to it and painted as the view is; 0 if it
// never painted. Against the image floor it adds what putting any widget
// on the screen costs: making it, the window's layout, its paint event
// and the window's buffer.
double spaceFloorSeconds(ShownWindow &window, ZazodDocument &doc, const QFont &font, int lineHeight)
{
    QElapsedTimer timer;
    timer.start();
    auto *floor = new FloorWindow(doc, font, lineHeight, &window.space);
    ViewBench::PaintCounter counter;
    floor->installEventFilter(&counter);
    window.layout->addWidget(floor);
    floor->show();
    ViewBench::waitForFirstPaint(counter);
    const double seconds = counter.paints ? timer.nsecsElapsed() / 1e9 : 0;
    floor->removeEventFilter(&counter);
    delete floor;
    window.settle();
    return seconds;
}

// The same plain widget right after a load of its own, as the view and the
// toolkit's editor paint after theirs; 0 if the file could not be opened or
// the widget never painted.
double coldSpaceFloorSeconds(ShownWindow &window, const QFont &font, int lineHeight)
{
    std::unique_ptr<ZazodDocument> loaded = openMillionLines();
    const double seconds = loaded ? spaceFloorSeconds(window, *loaded, font, lineHeight) : 0;
    loaded.reset();
    window.settle();
    return seconds;
}

// A time against its floor; 0 when the floor could not be measured.
double ratio(double seconds, double floor)
{
    return floor > 0 ? seconds / floor : 0;
}

ShownWindow &shownWindow()
{
    static ShownWindow *window = new ShownWindow;
    return *window;
}

// The view's first paint after the file was opened: with a window, the view
// is made inside its view space and added to it, as the application does;
// without, the view is a new top-level window of its own. What is timed
// ends when the window's first paint of the text area is done.
void firstPaintAfterOpen(benchmark::State &state, bool anotherDocument, ShownWindow *window)
{
    // Keeps the editor object alive between the runs.
    std::unique_ptr<ZazodDocument> running(anotherDocument ? new ZazodDocument : nullptr);
    std::vector<double> paints;
    std::vector<double> floors;
    std::vector<double> shows;
    std::vector<double> paintRatios;
    std::vector<double> showRatios;
    // Where the first paint's time goes: making the view, showing it, and
    // the window's layout and paint that follow.
    std::vector<double> creates;
    std::vector<double> showCalls;
    // The view also beside a plain widget's first paint of the same lines,
    // in a window of its own or in the shown window as the view was.
    std::vector<double> windowFloors;
    std::vector<double> windowRatios;
    // The image floor and, in the shown window, the plain widget's, each
    // right after a load.
    std::vector<double> coldFloors;
    std::vector<double> coldRatios;
    std::vector<double> coldSpaceFloors;
    std::vector<double> coldSpaceRatios;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ZazodDocument> doc = openMillionLines();
        if (!doc) {
            state.SkipWithError("cannot open the file");
            return;
        }
        ViewBench::PaintCounter counter;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        ZazodView *view = static_cast<ZazodView *>(doc->createView(window ? &window->space : nullptr));
        const double created = timer.nsecsElapsed() / 1e9;
        ZazodViewInternal *area = view->viewInternal();
        area->installEventFilter(&counter);
        double shown = created;
        if (window) {
            window->layout->addWidget(view);
            view->show();
            shown = timer.nsecsElapsed() / 1e9;
            // The paint comes with the window's next update.
            ViewBench::waitForFirstPaint(counter);
        } else {
            view->resize(1000, 800);
            view->show();
            shown = timer.nsecsElapsed() / 1e9;
            QCoreApplication::processEvents();
        }
        const double showAndPaint = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (counter.paints == 0) {
            state.SkipWithError("the window did not paint the text area when it was shown");
            return;
        }
        area->removeEventFilter(&counter);
        // A first paint at another size, or of a part only, would leave
        // the user waiting for a later one.
        if (window
            && (view->size() != QSize(1000, 800) || counter.firstSize != area->size()
                || !counter.firstRegion.contains(area->rect()))) {
            state.SkipWithError("the first paint was not of the whole text area in the window");
            return;
        }

        // Both images are touched before they are timed, as the window's
        // buffer was.
        QImage image = touchedImage(area->size());
        QElapsedTimer paintTimer;
        paintTimer.start();
        area->render(&image, QPoint(), QRegion(area->rect()), QWidget::RenderFlags());
        const double paint = paintTimer.nsecsElapsed() / 1e9;
        QImage floorImage = touchedImage(area->size());
        const double floor = layoutFloorSeconds(*doc, view->renderer()->currentFont(), view->renderer()->lineHeight(),
                                                floorImage);
        if (window) {
            // The floor widget gets the whole space, as the view had it.
            window->layout->removeWidget(view);
            view->hide();
            window->settle();
            const double spaceFloor = spaceFloorSeconds(*window, *doc, view->renderer()->currentFont(),
                                                        view->renderer()->lineHeight());
            windowFloors.push_back(spaceFloor);
            windowRatios.push_back(ratio(showAndPaint, spaceFloor));
        } else {
            const double windowFloor = windowFloorSeconds(*doc, view->renderer()->currentFont(),
                                                          view->renderer()->lineHeight());
            windowFloors.push_back(windowFloor);
            windowRatios.push_back(ratio(showAndPaint, windowFloor));
        }
        const QFont font = view->renderer()->currentFont();
        const int lineHeight = view->renderer()->lineHeight();
        const QSize areaSize = area->size();
        doc.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window)
            window->settle();

        // The floors once more, each as the view was: right after the load.
        {
            std::unique_ptr<ZazodDocument> loaded = openMillionLines();
            QImage coldImage = touchedImage(areaSize);
            const double coldFloor = loaded ? layoutFloorSeconds(*loaded, font, lineHeight, coldImage) : 0;
            coldFloors.push_back(coldFloor);
            coldRatios.push_back(ratio(showAndPaint, coldFloor));
        }
        // A new window's first paint is mostly its buffer's fresh memory,
        // which costs what the allocator happens to have free: after the
        // view's window is gone it has its memory. Only the plain widget
        // put into the shown window is measured again.
        if (window) {
            const double coldSpaceFloor = coldSpaceFloorSeconds(*window, font, lineHeight);
            coldSpaceFloors.push_back(coldSpaceFloor);
            coldSpaceRatios.push_back(ratio(showAndPaint, coldSpaceFloor));
        }
        paints.push_back(paint);
        floors.push_back(floor);
        shows.push_back(showAndPaint);
        paintRatios.push_back(ratio(paint, floor));
        creates.push_back(created);
        showCalls.push_back(shown - created);
        showRatios.push_back(ratio(showAndPaint, floor));
        state.ResumeTiming();
    }
    // Medians over the iterations: the machine is shared.
    state.counters["first_paint_ms"] = ViewBench::median(paints) * 1e3;
    state.counters["show_and_paint_ms"] = ViewBench::median(shows) * 1e3;
    state.counters["floor_ms"] = ViewBench::median(floors) * 1e3;
    state.counters["ratio_to_floor"] = ViewBench::median(paintRatios);
    state.counters["show_ratio_to_floor"] = ViewBench::median(showRatios);
    state.counters["create_ms"] = ViewBench::median(creates) * 1e3;
    state.counters["show_call_ms"] = ViewBench::median(showCalls) * 1e3;
    const char *floorName = window ? "space_floor_ms" : "window_floor_ms";
    const char *ratioName = window ? "space_ratio_to_floor" : "window_ratio_to_floor";
    state.counters[floorName] = ViewBench::median(windowFloors) * 1e3;
    state.counters[ratioName] = ViewBench::median(windowRatios);
    state.counters["cold_floor_ms"] = ViewBench::median(coldFloors) * 1e3;
    state.counters["show_ratio_to_cold_floor"] = ViewBench::median(coldRatios);
    if (window) {
        state.counters["cold_space_floor_ms"] = ViewBench::median(coldSpaceFloors) * 1e3;
        state.counters["space_ratio_to_cold_floor"] = ViewBench::median(coldSpaceRatios);
    }
}

void BM_FirstPaintAfterOpen(benchmark::State &state)
{
    firstPaintAfterOpen(state, state.range(0), nullptr);
}
BENCHMARK(BM_FirstPaintAfterOpen)->Arg(0)->Arg(1)->Iterations(9)->Unit(benchmark::kMillisecond);

// The window is made and shown once, before the first run, untimed.
void BM_FirstPaintInShownWindow(benchmark::State &state)
{
    firstPaintAfterOpen(state, state.range(0), &shownWindow());
}
BENCHMARK(BM_FirstPaintInShownWindow)->Arg(0)->Arg(1)->Iterations(9)->Unit(benchmark::kMillisecond);

// For comparison only: the toolkit's own plain text editor given just the
// lines of one screen, in the view's font, made, put into the same shown
// window and painted, beside the same floor. It has no document of a million
// lines behind it, no highlighting, no border, no bars and no actions. The
// file is opened before each run as for the view, and the editor is also
// set beside the plain widget put into the window right after a load.
void BM_ToolkitEditorFirstPaintInShownWindow(benchmark::State &state)
{
    ShownWindow &window = shownWindow();
    std::unique_ptr<ZazodDocument> shown = openMillionLines();
    if (!shown) {
        state.SkipWithError("cannot open the file");
        return;
    }
    ZazodDocument &doc = *shown;
    QFont font;
    int lineHeight = 0;
    {
        std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
        font = view->renderer()->currentFont();
        lineHeight = view->renderer()->lineHeight();
    }
    QStringList lines;
    for (int line = 0; line < 800 / lineHeight + 1; ++line)
        lines << doc.line(line);
    const QString text = lines.join(QLatin1Char('\n'));
    std::vector<double> shows;
    std::vector<double> ratios;
    std::vector<double> coldSpaceRatios;
    for (auto _ : state) {
        // The same load as before the view's first paint, so that the
        // editor too starts with the caches the load left.
        state.PauseTiming();
        std::unique_ptr<ZazodDocument> loaded = openMillionLines();
        if (!loaded) {
            state.SkipWithError("cannot open the file");
            return;
        }
        ViewBench::PaintCounter counter;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        auto *edit = new QPlainTextEdit(&window.space);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setFont(font);
        edit->setPlainText(text);
        edit->viewport()->installEventFilter(&counter);
        window.layout->addWidget(edit);
        edit->show();
        ViewBench::waitForFirstPaint(counter);
        const double showAndPaint = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        edit->viewport()->removeEventFilter(&counter);
        QImage floorImage = touchedImage(edit->viewport()->size());
        const double floor = layoutFloorSeconds(doc, font, lineHeight, floorImage);
        delete edit;
        loaded.reset();
        window.settle();
        const double coldSpaceFloor = coldSpaceFloorSeconds(window, font, lineHeight);
        shows.push_back(showAndPaint);
        ratios.push_back(ratio(showAndPaint, floor));
        coldSpaceRatios.push_back(ratio(showAndPaint, coldSpaceFloor));
        state.ResumeTiming();
    }
    state.counters["show_and_paint_ms"] = ViewBench::median(shows) * 1e3;
    state.counters["show_ratio_to_floor"] = ViewBench::median(ratios);
    state.counters["space_ratio_to_cold_floor"] = ViewBench::median(coldSpaceRatios);
}
BENCHMARK(BM_ToolkitEditorFirstPaintInShownWindow)->Iterations(9)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
