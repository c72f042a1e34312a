// Drawing annotations in the viewer's page view: a freehand stroke of
// 10,000 moves routed through the annotator over one large page (with the
// area each move repaints), the preview paint of a 10,000-point stroke, text
// markup moves over a page holding 5,000 characters of text, and reading a
// list of 100 tools with their icons.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "document.h"
#include "pageview.h"
#include "pageviewannotator.h"
#include "pageviewitem.h"
#include "settings.h"
#include "uitestaccess.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace Perusa;

namespace
{

// Feeds hand-made mouse events to a page view's annotator and times its answers. One fixture,
// built on first use, holds the window, document, view and annotator for all benchmarks. Its at()
// turns page coordinates into viewport points, and route() delivers an event there and returns the
// rectangle the annotator reports. The drawing benchmarks select a tool by the id given in these
// strings, press, move, and then select -1 to drop the tool. Because they share the annotator,
// whatever one changes must be put back for the next.
const char inkTool[] = "<tool id='1' type='ink'><engine type='SmoothLine' color='#00ff00'>"
                       "<annotation type='Ink' color='#00ff00' width='2'/></engine></tool>";
// BM_TextMarkupMove selects this tool by its id, 2.
const char highlightTool[] = "<tool id='2' type='highlight'><engine type='TextSelector' color='#ffff00'>"
                             "<annotation type='Highlight' color='#ffff00'/></engine></tool>";

QByteArray fixtureBody()
{
    // 1,000 words of five letters: 5,000 characters in 40 lines.
    QByteArray body = "feature text\n";
    for (int i = 0; i < 1000; ++i) {
        const int line = i / 25;
        const int column = i % 25;
        const double left = 0.05 + column * 0.036;
        const double top = 0.05 + line * 0.022;
        body += "text 0 " + QByteArray::number(left) + ' ' + QByteArray::number(top) + ' '
                + QByteArray::number(left + 0.03) + ' ' + QByteArray::number(top + 0.018) + " words\n";
    }
    // A grey page: its content, and so the text's room, fills it.
    body += "page 2000 2800 #808080\n";
    return body;
}

}

// Outside the anonymous namespace: the page view lets it read its items.
struct AnnotatorBenchFixture {
    AnnotatorBenchFixture()
    {
        PerusaBench::home();
        // Creates the settings only if none exist yet; the setters below come after it so that
        // they have settings to write to.
        if (!SettingsCore::exists())
            Settings::instance(QStringLiteral("perusaannotatorbenchrc"));
        Settings::setZoomMode(PageView::ZoomFixed);
        Settings::setShowScrollBars(false);
        // Stored before the annotator is constructed; a later change to the list is followed by
        // reparseConfig(), as in BM_ReparseConfig.
        Settings::setAnnotationTools({QLatin1String(inkTool), QLatin1String(highlightTool)});
        window.resize(1200, 900);
        document = new Document(&window);
        view = new PageView(&window, document);
        view->setGeometry(0, 0, 1200, 900);
        // The view is attached before the file is opened, so it is already an observer when the
        // pages arrive.
        document->addObserver(view);
        document->registerView(view);
        window.show();
        opened = PerusaBench::openFixture(*document, QStringLiteral("annotator.pfixture"), fixtureBody());
        // Lets events queued by showing the window and opening the file run before anyone asks for
        // the page item's geometry.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        annotator = new PageViewAnnotator(view, document);
        annotator->setToolsEnabled(true);
        annotator->setTextToolsEnabled(true);
        annotator->setEnabled(true);
    }
    ~AnnotatorBenchFixture()
    {
        // The view goes first because the document has it as an observer. Both go before the
        // window, which as a member is destroyed after this body.
        delete view;
        delete document;
    }

    // value(0) gives null when there are no page items, so the benchmarks test the result before
    // they use route() or at().
    PageViewItem *item() const { return UiTestAccess::pageViewState(view)->pageItems.value(0); }

    // A viewport point at normalized coordinates of the page.
    QPointF at(double x, double y) const
    {
        const QRect r = item()->uncroppedGeometry();
        // The item's geometry is in content coordinates, so the scroll position is subtracted.
        // With the item's top at 10, a height of 1500 and the content scrolled by 300, y = 0.5
        // gives 10 + 750 - 300 = 460.
        return QPointF(r.left() + x * r.width(), r.top() + y * r.height()) - view->contentAreaPosition();
    }

    QRect route(QEvent::Type type, const QPointF &pos)
    {
        // Follows Qt's rule for mouse events: a move names no button as its cause but still lists
        // the left one as held, and a release names the left one but lists none as held.
        QMouseEvent event(type, pos, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        return annotator->routeMouseEvent(&event, item());
    }

    QWidget window;
    Document *document = nullptr;
    PageView *view = nullptr;
    PageViewAnnotator *annotator = nullptr;
    bool opened = false;
};

namespace
{

using Fixture = AnnotatorBenchFixture;

// Kept for the whole program, like the other benchmarks' shared views:
// destroyed at exit, it would outlive the application object its widgets
// need.
Fixture &fixture()
{
    static Fixture &instance = *new Fixture;
    return instance;
}

// A wandering stroke over the page, one point per move.
QPointF strokePoint(int i)
{
    // Runs x from 0.1 to 0.9 while y swings between 0.2 and 0.8 in a little over six waves. Point
    // 5000 has t = 0.5 and lies at about (0.5, 0.77).
    const double t = i / 10000.0;
    return QPointF(0.1 + 0.8 * t, 0.5 + 0.3 * std::sin(t * 40));
}

void BM_FreehandMoves(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.opened || !f.item()) {
        state.SkipWithError("fixture did not open");
        return;
    }
    const int moves = 10000;
    double area = 0;
    qint64 events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.annotator->slotToolSelected(1);
        // The same place as strokePoint(0), so the stroke starts without a jump.
        f.route(QEvent::MouseButtonPress, f.at(0.1, 0.5));
        state.ResumeTiming();
        for (int i = 0; i < moves; ++i) {
            const QPointF p = strokePoint(i);
            const QRect repainted = f.route(QEvent::MouseMove, f.at(p.x(), p.y()));
            // Multiplied as double, so large rectangles can't overflow an int; an empty one adds
            // nothing.
            area += double(repainted.width()) * repainted.height();
        }
        events += moves;
        state.PauseTiming();
        // No release is sent. Dropping the tool ends the stroke, outside the timing, and the next
        // iteration starts a new one.
        f.annotator->slotToolSelected(-1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(events);
    // The pixels of the whole page item, as a yardstick for the repainted pixels per move.
    state.counters["item_px"] = double(f.item()->uncroppedWidth()) * f.item()->uncroppedHeight();
    state.counters["repaint_px_per_move"] = events ? area / events : 0;
}
BENCHMARK(BM_FreehandMoves)->Unit(benchmark::kMillisecond);

void BM_FreehandPreviewPaint(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.opened || !f.item()) {
        state.SkipWithError("fixture did not open");
        return;
    }
    // The stroke is drawn once ahead of the loop, so that only painting it is timed.
    f.annotator->slotToolSelected(1);
    f.route(QEvent::MouseButtonPress, f.at(0.1, 0.5));
    for (int i = 0; i < 10000; ++i) {
        const QPointF p = strokePoint(i);
        f.route(QEvent::MouseMove, f.at(p.x(), p.y()));
    }
    // One frame over the whole page, so that all of the stroke is in it.
    const QRect visible = f.item()->uncroppedGeometry();
    QImage frame(visible.size(), QImage::Format_ARGB32_Premultiplied);
    // Makes sure there is something to paint in this rectangle; otherwise the loop could time
    // empty frames.
    if (!f.annotator->routePaints(visible)) {
        state.SkipWithError("the stroke is not in the frame");
        return;
    }
    for (auto _ : state) {
        QPainter painter(&frame);
        // Moves the item's corner to the image's origin: with the item at (20, 30), content point
        // (120, 130) lands on pixel (100, 100).
        painter.translate(-visible.topLeft());
        f.annotator->routePaint(&painter, visible);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    f.annotator->slotToolSelected(-1);
}
BENCHMARK(BM_FreehandPreviewPaint)->Unit(benchmark::kMillisecond);

void BM_TextMarkupMove(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.opened || !f.item()) {
        state.SkipWithError("fixture did not open");
        return;
    }
    f.annotator->slotToolSelected(2);
    // Inside the height of the first text line, which runs from 0.05 to 0.068, at the left edge of
    // its first word.
    f.route(QEvent::MouseButtonPress, f.at(0.05, 0.06));
    int i = 0;
    for (auto _ : state) {
        // Sweeps back and forth over the lines of text.
        const double y = 0.06 + (i % 40) * 0.022;
        f.route(QEvent::MouseMove, f.at(0.5, y));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    f.annotator->slotToolSelected(-1);
}
BENCHMARK(BM_TextMarkupMove)->Unit(benchmark::kMicrosecond);

void BM_ReparseConfig(benchmark::State &state)
{
    Fixture &f = fixture();
    const QStringList kinds = {
        "<tool id='%1' type='note-linked'><engine type='PickPoint' color='#ffff00' hoverIcon='tool-note'>"
        "<annotation type='Text' color='#ffff00' icon='Note'/></engine></tool>",
        "<tool id='%1' type='ink'><engine type='SmoothLine' color='#00ff00'><annotation type='Ink' "
        "color='#00ff00' width='2'/></engine></tool>",
        "<tool id='%1' type='highlight'><engine type='TextSelector' color='#ffff00'><annotation "
        "type='Highlight' color='#ffff00'/></engine></tool>",
        "<tool id='%1' type='polygon'><engine type='PolyLine' color='#007eee' points='-1'><annotation "
        "type='Line' color='#007eee' width='1'/></engine></tool>",
        "<tool id='%1' type='ellipse'><engine type='PickPoint' color='#00ffff' block='true'><annotation "
        "type='GeomCircle' color='#00ffff' width='5'/></engine></tool>"};
    QStringList tools;
    // Numbers the tools from 1 and repeats the five kinds 20 times: i = 7 gives a highlight tool
    // with id 8.
    for (int i = 0; i < 100; ++i)
        tools.append(kinds.at(i % kinds.count()).arg(i + 1));
    const QStringList saved = Settings::annotationTools();
    Settings::setAnnotationTools(tools);
    for (auto _ : state) {
        f.annotator->reparseConfig();
        benchmark::DoNotOptimize(f.annotator->toolCount());
    }
    // Read while the long list is still loaded; the lines below replace it.
    state.counters["tools"] = f.annotator->toolCount();
    // Both steps are needed: the setting alone doesn't reload the annotator. In the long list id 1
    // is a note and id 2 an ink tool, so the other benchmarks would select the wrong ones.
    Settings::setAnnotationTools(saved);
    f.annotator->reparseConfig();
}
BENCHMARK(BM_ReparseConfig)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
