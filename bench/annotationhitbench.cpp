// Hit distances of the annotations with the most geometry: each of 500 ink
// drawings of 200 points on a page, and one highlight of 2,000 quads, asked
// at a point near them and at one far from everything. Reports the time and
// the allocations per call; the loops read the shown geometry in place.

#include "allocationcounter.h"
#include "benchmain.h"

#include "annotations.h"
#include "area.h"
#include "page.h"

#include <QApplication>
#include <QRandomGenerator>

#include <memory>
#include <vector>

namespace
{

constexpr double pageWidth = 1240;
constexpr double pageHeight = 1754;

struct InkPage {
    std::unique_ptr<Perusa::Page> page;
    std::vector<std::unique_ptr<Perusa::AnnotationObjectRect>> areas;
};

// The page owns the drawings; the areas only ask them.
InkPage *inkPage()
{
    InkPage *ink = new InkPage;
    ink->page.reset(new Perusa::Page(0, 595, 842, Perusa::Rotation90));
    QRandomGenerator random(500);
    for (int i = 0; i < 500; ++i) {
        Perusa::InkAnnotation *annotation = new Perusa::InkAnnotation;
        QLinkedList<Perusa::NormalizedPoint> path;
        double x = 0.1 + random.generateDouble() * 0.8;
        double y = 0.1 + random.generateDouble() * 0.8;
        for (int p = 0; p < 200; ++p) {
            x += (random.generateDouble() - 0.5) * 0.004;
            y += (random.generateDouble() - 0.5) * 0.004;
            path.append(Perusa::NormalizedPoint(x, y));
        }
        annotation->setInkPaths({path});
        annotation->setBoundingRectangle(Perusa::NormalizedRect(x - 0.1, y - 0.1, x + 0.1, y + 0.1));
        ink->page->addAnnotation(annotation);
        ink->areas.emplace_back(new Perusa::AnnotationObjectRect(annotation));
    }
    return ink;
}

struct HighlightPage {
    std::unique_ptr<Perusa::Page> page;
    std::unique_ptr<Perusa::AnnotationObjectRect> area;
};

// Text marked line by line, 40 runs on each of 50 lines.
HighlightPage *highlightPage()
{
    HighlightPage *highlight = new HighlightPage;
    highlight->page.reset(new Perusa::Page(0, 595, 842, Perusa::Rotation0));
    Perusa::HighlightAnnotation *annotation = new Perusa::HighlightAnnotation;
    for (int line = 0; line < 50; ++line) {
        for (int run = 0; run < 40; ++run) {
            const double l = 0.05 + run * 0.0225;
            const double t = 0.05 + line * 0.018;
            const double r = l + 0.02;
            const double b = t + 0.012;
            Perusa::HighlightAnnotation::Quad quad;
            quad.setPoint(Perusa::NormalizedPoint(l, b), 0);
            quad.setPoint(Perusa::NormalizedPoint(r, b), 1);
            quad.setPoint(Perusa::NormalizedPoint(r, t), 2);
            quad.setPoint(Perusa::NormalizedPoint(l, t), 3);
            quad.setFeather(1.0);
            annotation->highlightQuads().append(quad);
        }
    }
    annotation->setBoundingRectangle(Perusa::NormalizedRect(0.05, 0.05, 0.95, 0.95));
    highlight->page->addAnnotation(annotation);
    highlight->area.reset(new Perusa::AnnotationObjectRect(annotation));
    return highlight;
}

void report(benchmark::State &state, long long allocationsBefore, int callsPerIteration)
{
    state.SetLabel(state.range(0) ? "far" : "near");
    state.SetItemsProcessed(state.iterations() * callsPerIteration);
    state.counters["allocs/call"] = benchmark::Counter(
        double(allocationCount.load() - allocationsBefore) / callsPerIteration, benchmark::Counter::kAvgIterations);
}

// One call for each of the 500 drawings per iteration.
void BM_InkDistance(benchmark::State &state)
{
    static InkPage *ink = inkPage();
    const double x = state.range(0) ? 0.999 : 0.5;
    const double y = state.range(0) ? 0.001 : 0.5;
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        for (const std::unique_ptr<Perusa::AnnotationObjectRect> &area : ink->areas)
            benchmark::DoNotOptimize(area->distanceSqr(x, y, pageWidth, pageHeight));
    }
    report(state, allocationsBefore, int(ink->areas.size()));
}

void BM_HighlightDistance(benchmark::State &state)
{
    static HighlightPage *highlight = highlightPage();
    // Between two runs of the last line, so every quad is tried.
    const double x = state.range(0) ? 0.999 : 0.05 + 39 * 0.0225 - 0.001;
    const double y = state.range(0) ? 0.999 : 0.05 + 49 * 0.018 + 0.006;
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(highlight->area->distanceSqr(x, y, pageWidth, pageHeight));
    report(state, allocationsBefore, 1);
}

}

BENCHMARK(BM_InkDistance)->DenseRange(0, 1);
BENCHMARK(BM_HighlightDistance)->DenseRange(0, 1);

VEXA_BENCHMARK_MAIN(QApplication)
