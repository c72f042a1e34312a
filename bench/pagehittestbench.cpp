// Hit tests on a busy page: 2,000 link areas and 500 annotations, asked at
// a point inside a link, one a few pixels beside the links, and one far
// from everything. Reports allocations per call.

#include "allocationcounter.h"
#include "benchmain.h"

#include "action.h"
#include "annotations.h"
#include "area.h"
#include "page.h"

#include <QApplication>
#include <QRandomGenerator>

namespace
{

// Asks the same page-level queries at three fixed points and reports the time and allocations of
// each. A benchmark passes its query as a lambda to one shared runner, which picks the point from
// the benchmark argument, labels the run and does the counting. Links get a minimal action that
// exists only to fill the slot an action rectangle needs. Coordinates are normalised to 0..1, and
// the page size in pixels goes along with each query.
class BenchAction : public Perusa::Action
{
public:
    BenchAction()
        : Perusa::Action(*new Perusa::ActionPrivate)
    {
    }
    ActionKind actionType() const override { return KindBrowse; }
};

constexpr double pageWidth = 1240;
constexpr double pageHeight = 1754;

// Links in rows of text-line height across the upper part of the page, the
// annotations scattered over its lower part; the corner is empty.
Perusa::Page *busyPage()
{
    Perusa::Page *page = new Perusa::Page(0, 595, 842, Perusa::Rotation0);
    QLinkedList<Perusa::ObjectRect *> rects;
    for (int i = 0; i < 2000; ++i) {
        // Twenty links to a row, by integer division: link 1010 is column 10 of row 50, at left
        // 0.5 and top 0.32. The last row ends at 0.618, above the annotations, which start at
        // 0.65.
        const double left = 0.05 + (i % 20) * 0.045;
        const double top = 0.02 + (i / 20) * 0.006;
        rects << new Perusa::ObjectRect(Perusa::NormalizedRect(left, top, left + 0.04, top + 0.004), false,
                                        Perusa::ObjectRect::Action, new BenchAction);
    }
    page->setObjectRects(rects);
    QRandomGenerator random(500);
    for (int i = 0; i < 500; ++i) {
        // A stamp is hit-tested by its boundary alone.
        Perusa::StampAnnotation *annotation = new Perusa::StampAnnotation;
        const double left = 0.05 + random.generateDouble() * 0.8;
        const double top = 0.65 + random.generateDouble() * 0.25;
        annotation->setBoundingRectangle(Perusa::NormalizedRect(left, top, left + 0.03, top + 0.02));
        page->addAnnotation(annotation);
    }
    return page;
}

struct Probe {
    double x;
    double y;
};

// The points depend on the grid in busyPage() and must move with it. Point 0 is (0.52, 0.322), the
// centre of link 1010. Point 1 has x 0.543, in the gap between that link's right edge at 0.54 and
// the next link's left edge at 0.545. The last lies beyond the links, which end at x 0.945, and
// the annotations, which end at y 0.92.
Probe probe(int which)
{
    switch (which) {
    case 0:
        return {0.05 + 10 * 0.045 + 0.02, 0.02 + 50 * 0.006 + 0.002}; // inside a link mid-list
    case 1:
        return {0.05 + 10 * 0.045 + 0.043, 0.02 + 50 * 0.006 + 0.002}; // 3 px right of it
    default:
        return {0.98, 0.99}; // far from everything
    }
}

const char *probeName(int which)
{
    return which == 0 ? "inside" : which == 1 ? "near" : "far";
}

template <typename Call> void runHitTest(benchmark::State &state, Call call)
{
    // Each lambda has its own type, so each benchmark instantiates this template and gets its own
    // page. It is built before the count is read, which keeps its allocations out of the result.
    static Perusa::Page *page = busyPage();
    const Probe p = probe(int(state.range(0)));
    state.SetLabel(probeName(int(state.range(0))));
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state)
        call(page, p);
    // Divided by the iterations: 3,000 allocations in 1,000 iterations show as 3.
    state.counters["allocs/call"] = benchmark::Counter(double(allocationCount.load() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_ObjectRect(benchmark::State &state)
{
    runHitTest(state, [](Perusa::Page *page, const Probe &p) {
        benchmark::DoNotOptimize(page->objectRect(Perusa::ObjectRect::Action, p.x, p.y, pageWidth, pageHeight));
    });
}

// None of the points lies in an annotation: the first two have y 0.322 and the third is past them
// all. This therefore times looking for a kind that is not there.
void BM_ObjectRectAnnotation(benchmark::State &state)
{
    runHitTest(state, [](Perusa::Page *page, const Probe &p) {
        benchmark::DoNotOptimize(page->objectRect(Perusa::ObjectRect::OAnnotation, p.x, p.y, pageWidth, pageHeight));
    });
}

void BM_ObjectRects(benchmark::State &state)
{
    runHitTest(state, [](Perusa::Page *page, const Probe &p) {
        benchmark::DoNotOptimize(page->objectRects(Perusa::ObjectRect::Action, p.x, p.y, pageWidth, pageHeight));
    });
}

void BM_NearestObjectRect(benchmark::State &state)
{
    runHitTest(state, [](Perusa::Page *page, const Probe &p) {
        double distance;
        benchmark::DoNotOptimize(
            page->nearestObjectRect(Perusa::ObjectRect::Action, p.x, p.y, pageWidth, pageHeight, &distance));
    });
}

void BM_HasObjectRect(benchmark::State &state)
{
    runHitTest(state, [](Perusa::Page *page, const Probe &p) {
        benchmark::DoNotOptimize(page->hasObjectRect(p.x, p.y, pageWidth, pageHeight));
    });
}

}

// Runs arguments 0, 1 and 2, the last of which reaches the default case of probe().
BENCHMARK(BM_ObjectRect)->DenseRange(0, 2);
BENCHMARK(BM_ObjectRectAnnotation)->DenseRange(0, 2);
BENCHMARK(BM_ObjectRects)->DenseRange(0, 2);
BENCHMARK(BM_NearestObjectRect)->DenseRange(0, 2);
BENCHMARK(BM_HasObjectRect)->DenseRange(0, 2);

VEXA_BENCHMARK_MAIN(QApplication)
