// A page's annotation list written to XML and rebuilt from it, as the
// per-document data does on every save and open: ink drawings of 200 points
// each, and a mix of all seven subtypes that are rebuilt from XML. Run at two
// list sizes, so that a cost growing faster than the list shows. Reports
// allocations per annotation and the process's peak memory.

#include "allocationcounter.h"
#include "benchmain.h"
#include "processstatus.h"

#include "annotations.h"
#include "annotationutils.h"

#include <QApplication>
#include <QRandomGenerator>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Makes annotation lists from a seeded generator, stores them as elements of a DOM document and
// creates annotations from those elements again. BM_Store prepares the list and times the writing;
// BM_Rebuild prepares the elements and times the reading. Both read the allocation counter just
// before their loop and pass that value to report(), which turns the difference into a figure per
// annotation. The list owns its annotations, so one that goes out of scope inside a loop is freed
// within the measured time.
typedef std::vector<std::unique_ptr<Perusa::Annotation>> AnnotationList;

// A random walk: each step moves a coordinate by at most 0.005 either way from the point before.
// Nothing clamps the result, so a stroke that starts near an edge can pass 0 or 1.
QLinkedList<Perusa::NormalizedPoint> stroke(QRandomGenerator &random, int points)
{
    QLinkedList<Perusa::NormalizedPoint> path;
    double x = random.generateDouble();
    double y = random.generateDouble();
    for (int i = 0; i < points; ++i) {
        x += (random.generateDouble() - 0.5) * 0.01;
        y += (random.generateDouble() - 0.5) * 0.01;
        path.append(Perusa::NormalizedPoint(x, y));
    }
    return path;
}

void setCommon(Perusa::Annotation *a, QRandomGenerator &random, int i)
{
    const double left = random.generateDouble() * 0.9;
    const double top = random.generateDouble() * 0.9;
    a->setBoundingRectangle(Perusa::NormalizedRect(left, top, left + 0.05, top + 0.03));
    a->setAuthor(QStringLiteral("Reviewer"));
    a->setContents(QStringLiteral("Remark number %1 on this page").arg(i));
    a->setUniqueName(QStringLiteral("perusa-%1").arg(i));
    // A fixed date rather than the current time keeps the stored text the same from run to run.
    a->setModificationDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    a->style().setColor(QColor(0x20, 0x80, 0xe0));
    a->style().setOpacity(0.8);
}

// Returns a new object that the caller must own; makeList() puts it straight into a unique_ptr.
Perusa::Annotation *inkAnnotation(QRandomGenerator &random, int i)
{
    Perusa::InkAnnotation *ink = new Perusa::InkAnnotation;
    setCommon(ink, random, i);
    ink->setInkPaths({stroke(random, 200)});
    return ink;
}

// Cycles through the subtypes by index, so a list of 1,000 holds 143 of each of the first six and
// 142 of the last. The caller owns the result.
Perusa::Annotation *mixedAnnotation(QRandomGenerator &random, int i)
{
    switch (i % 7) {
    case 0: {
        Perusa::TextAnnotation *t = new Perusa::TextAnnotation;
        setCommon(t, random, i);
        t->window().setTitle(QStringLiteral("Reviewer"));
        return t;
    }
    case 1: {
        Perusa::LineAnnotation *l = new Perusa::LineAnnotation;
        setCommon(l, random, i);
        l->setLinePoints(stroke(random, 4));
        l->setLineEndStyle(Perusa::LineAnnotation::OpenArrow);
        return l;
    }
    case 2: {
        Perusa::GeomAnnotation *g = new Perusa::GeomAnnotation;
        setCommon(g, random, i);
        g->setGeometricalType(Perusa::GeomAnnotation::InscribedCircle);
        return g;
    }
    case 3: {
        Perusa::HighlightAnnotation *h = new Perusa::HighlightAnnotation;
        setCommon(h, random, i);
        for (int q = 0; q < 3; ++q) {
            Perusa::HighlightAnnotation::Quad quad;
            // Four unrelated random corners, so a quad is usually no rectangle; each one adds
            // eight coordinates to store.
            for (int c = 0; c < 4; ++c)
                quad.setPoint(Perusa::NormalizedPoint(random.generateDouble(), random.generateDouble()), c);
            quad.setFeather(1.0);
            h->highlightQuads().append(quad);
        }
        return h;
    }
    case 4: {
        Perusa::StampAnnotation *s = new Perusa::StampAnnotation;
        setCommon(s, random, i);
        s->setStampIconName(QStringLiteral("Approved"));
        return s;
    }
    case 5:
        // The heaviest entry of the mix: 143 drawings in a list of 1,000 bring 28,600 points.
        return inkAnnotation(random, i);
    // Takes the remainder 6, and as the default it also gives every path through the function a
    // return.
    default: {
        Perusa::CaretAnnotation *c = new Perusa::CaretAnnotation;
        setCommon(c, random, i);
        c->setCaretSymbol(Perusa::CaretAnnotation::Paragraph);
        return c;
    }
    }
}

AnnotationList makeList(bool mixed, int count)
{
    // The fixed seed gives equal lists for equal arguments, so storing and rebuilding work on the
    // same data, and the 1,000 annotations of the short list are also the first 1,000 of the long
    // one.
    QRandomGenerator random(77);
    AnnotationList list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        list.emplace_back(mixed ? mixedAnnotation(random, i) : inkAnnotation(random, i));
    return list;
}

// The page's "annotationList" element, one "annotation" child each.
QDomElement storeList(const AnnotationList &list, QDomDocument &document)
{
    QDomElement annotationList = document.createElement(QStringLiteral("annotationList"));
    document.appendChild(annotationList);
    for (const std::unique_ptr<Perusa::Annotation> &annotation : list) {
        QDomElement element = document.createElement(QStringLiteral("annotation"));
        annotationList.appendChild(element);
        Perusa::AnnotationUtils::storeAnnotation(annotation.get(), element, document);
    }
    return annotationList;
}

// Visits the child elements in document order whatever their tag, and skips nodes that aren't
// elements.
AnnotationList rebuildList(const QDomElement &annotationList)
{
    AnnotationList list;
    for (QDomElement e = annotationList.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list.emplace_back(Perusa::AnnotationUtils::createAnnotation(e));
    return list;
}

void report(benchmark::State &state, long long allocationsBefore, int count)
{
    state.SetLabel(state.range(0) ? "mixed" : "ink 200 points");
    state.SetItemsProcessed(state.iterations() * count);
    // Divided by count here and by the iterations through kAvgIterations: 60,000 allocations over
    // 3 iterations of 1,000 annotations show as 20. Call this after the loop, when both totals are
    // final.
    state.counters["allocs/annotation"] = benchmark::Counter(double(allocationCount.load() - allocationsBefore) / count,
                                                             benchmark::Counter::kAvgIterations);
    // VmHWM is the high-water mark of resident memory for the whole process. It doesn't fall
    // between benchmarks, so a later one shows at least the peak of those before it.
    state.counters["peak MiB"] = double(processStatusBytes("VmHWM:")) / (1024 * 1024);
}

void BM_Store(benchmark::State &state)
{
    const int count = int(state.range(1));
    const AnnotationList list = makeList(state.range(0), count);
    // Read after the list is built, so that making the annotations isn't counted.
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        // A new document each time keeps elements from piling up across iterations; creating and
        // destroying it are part of the measurement.
        QDomDocument document(QStringLiteral("documentInfo"));
        benchmark::DoNotOptimize(storeList(list, document));
    }
    report(state, allocationsBefore, count);
}

void BM_Rebuild(benchmark::State &state)
{
    const int count = int(state.range(1));
    QDomDocument document(QStringLiteral("documentInfo"));
    // The temporary list is freed at the end of this statement, while the elements live on in the
    // document declared above, which has to outlast the loop.
    const QDomElement stored = storeList(makeList(state.range(0), count), document);
    const long long allocationsBefore = allocationCount.load();
    for (auto _ : state) {
        // Destroyed at the end of each iteration, so freeing the rebuilt annotations is timed too.
        const AnnotationList list = rebuildList(stored);
        benchmark::DoNotOptimize(list.data());
    }
    report(state, allocationsBefore, count);
}

}

// Four runs: the first argument picks ink or mixed, the second the count. A cost linear in the
// list takes about four times as long at 4,000 as at 1,000.
BENCHMARK(BM_Store)->ArgsProduct({{0, 1}, {1000, 4000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->ArgsProduct({{0, 1}, {1000, 4000}})->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QApplication)
