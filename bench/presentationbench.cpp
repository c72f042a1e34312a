// The presentation's rendering work at a 1920 x 1080 screen: building each
// transition's rectangle list, a whole transition run step by step, the
// progress circle and the intro page.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "presentationwidget.h"
#include "presentationwidget_p.h"
#include "settings.h"

#include "vactioncollection.h"
#include "vmessagebox.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <map>
#include <memory>

namespace
{

const int screenWidth = 1920;
const int screenHeight = 1080;

// One open document and its presentation per page count, kept for the run.
struct Show {
    explicit Show(int pages)
    {
        PerusaBench::home();
        if (!Perusa::SettingsCore::exists())
            Perusa::Settings::instance(QStringLiteral("presentationbenchrc"));
        VMessageBox::saveDontShowAgainContinue(QStringLiteral("presentationInfo"));
        document.reset(new Perusa::Document(nullptr));
        PerusaBench::openFixture(*document, QStringLiteral("show%1.pfixture").arg(pages),
                                 "pages " + QByteArray::number(pages) + " 600 800\n");
        widget = new PresentationWidget(nullptr, document.get(), &collection);
        d = PresentationWidgetPrivate::get(widget);
        QCoreApplication::processEvents();
        widget->setWindowState(Qt::WindowNoState);
        widget->resize(screenWidth, screenHeight);
        // The first paint sets the frames up.
        widget->repaint();
        QCoreApplication::processEvents();
        d->width = screenWidth;
        d->height = screenHeight;
        d->frameIndex = pages / 2;
    }

    VActionCollection collection;
    std::unique_ptr<Perusa::Document> document;
    PresentationWidget *widget = nullptr;
    PresentationWidgetPrivate *d = nullptr;
};

// Kept for the whole program, like the other benchmarks' shared views:
// destroyed at exit, they would outlive the application object their
// widgets need.
Show &show(int pages)
{
    static auto &shows = *new std::map<int, std::unique_ptr<Show>>;
    auto &entry = shows[pages];
    if (!entry)
        entry.reset(new Show(pages));
    return *entry;
}

// The kinds: split, blinds, box, wipe, dissolve, glitter.
Perusa::PageTransition kind(int index)
{
    static const int types[] = {1, 2, 3, 4, 5, 6};
    Perusa::PageTransition transition{Perusa::PageTransition::Type(types[index])};
    transition.setDuration(1);
    return transition;
}

const char *kindName(int index)
{
    static const char *names[] = {"split", "blinds", "box", "wipe", "dissolve", "glitter"};
    return names[index];
}

void BM_InitTransition(benchmark::State &state)
{
    Show &s = show(10);
    const Perusa::PageTransition transition = kind(int(state.range(0)));
    for (auto _ : state) {
        s.d->initTransition(&transition);
        benchmark::DoNotOptimize(s.d->transitionRects.count());
    }
    s.d->transitionTimer->stop();
    state.SetLabel(kindName(int(state.range(0))));
    state.counters["rects"] = double(s.d->transitionRects.count());
}
BENCHMARK(BM_InitTransition)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Every step of one transition, one after another, as the step timer would
// run them; the time per step is the time divided by "steps".
void BM_TransitionRun(benchmark::State &state)
{
    Show &s = show(10);
    const Perusa::PageTransition transition = kind(int(state.range(0)));
    int steps = 0;
    int rects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.d->initTransition(&transition);
        rects = s.d->transitionRects.count();
        state.ResumeTiming();
        steps = 0;
        while (!s.d->transitionRects.isEmpty()) {
            s.widget->slotTransitionStep();
            ++steps;
        }
        // The repaints the steps asked for.
        QCoreApplication::processEvents();
    }
    s.d->transitionTimer->stop();
    state.SetLabel(kindName(int(state.range(0))));
    state.counters["steps"] = double(steps);
    state.counters["rects_per_step"] = steps ? double(rects) / steps : 0.0;
    state.counters["us_per_step"] = benchmark::Counter(double(steps) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransitionRun)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_GenerateOverlay(benchmark::State &state)
{
    Show &s = show(int(state.range(0)));
    for (auto _ : state) {
        s.d->generateOverlay();
        benchmark::DoNotOptimize(s.d->overlayPixmap.cacheKey());
    }
    s.d->overlayHideTimer->stop();
}
BENCHMARK(BM_GenerateOverlay)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_GenerateIntroPage(benchmark::State &state)
{
    Show &s = show(10);
    s.d->frameIndex = -1;
    QPixmap image(screenWidth, screenHeight);
    for (auto _ : state) {
        QPainter painter(&image);
        s.d->generateIntroPage(painter);
    }
    s.d->frameIndex = 5;
    state.counters["lines"] = double(s.d->metaStrings.count());
}
BENCHMARK(BM_GenerateIntroPage)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
