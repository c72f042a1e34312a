// The command "s/a/b/g" over a 100,000-line, 10 MB document with 10,000 and
// with 100,000 matches: the time of one run (one edit transaction), its time
// per match, and the ratio to sed -i doing the same to the same text; and
// "s/\n//g" joining all 100,000 lines of such a document into one, against
// sed -z -i doing the same.

#include "benchmain.h"
#include "viewbenchsupport.h"

#include "orviksedreplace.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int s_lines = 100 * 1000;

// 100 characters without an "a"; every matchEvery-th line holds one "a".
QString lineText(int i, int matchEvery)
{
    static const QString plain = []() {
        QString text;
        const QString letters = QStringLiteral("bcdefghijklmnopqrstuvwxyz ");
        while (text.size() < 100)
            text += letters;
        return text.left(100);
    }();
    if (i % matchEvery != 0)
        return plain;
    QString withMatch = plain;
    withMatch[50] = QLatin1Char('a');
    return withMatch;
}

void BM_SubstituteEveryMatch(benchmark::State &state)
{
    const int matches = int(state.range(0));
    const int every = s_lines / matches;
    const auto text = [every](int i) { return lineText(i, every); };
    QString message;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ZazodDocument> doc(new ZazodDocument);
        ViewBench::fill(*doc, s_lines, text);
        std::unique_ptr<ZazodView> view(new ZazodView(doc.get(), nullptr));
        ZazodCommands::SedReplace command;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        command.exec(view.get(), QStringLiteral("s/a/b/g"), message, Penna::Range(0, 0, s_lines - 1, 0));
        seconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (doc->undoCount() != 1)
            state.SkipWithError("not one undo step");
        view.reset();
        doc.reset();
        state.ResumeTiming();
    }
    ZazodDocument reference;
    ViewBench::fill(reference, s_lines, text);
    const double sed = ViewBench::programSeconds(reference, QStringLiteral("sed"),
                                                {QStringLiteral("-i"), QStringLiteral("s/a/b/g")});
    state.SetLabel(message.toStdString());
    state.counters["matches"] = matches;
    state.counters["us_per_match"] = seconds * 1e6 / matches;
    state.counters["sed_s"] = sed;
    state.counters["ratio_to_sed"] = sed > 0 ? seconds / sed : 0;
}
BENCHMARK(BM_SubstituteEveryMatch)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_SubstituteLineBreaks(benchmark::State &state)
{
    const auto text = [](int i) { return lineText(i, 10); };
    QString message;
    double seconds = 0;
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ZazodDocument> doc(new ZazodDocument);
        ViewBench::fill(*doc, s_lines, text);
        std::unique_ptr<ZazodView> view(new ZazodView(doc.get(), nullptr));
        ZazodCommands::SedReplace command;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        command.exec(view.get(), QStringLiteral("s/\\n//g"), message, Penna::Range(0, 0, s_lines - 1, 0));
        seconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        lines = doc->lines();
        if (doc->undoCount() != 1)
            state.SkipWithError("not one undo step");
        view.reset();
        doc.reset();
        state.ResumeTiming();
    }
    ZazodDocument reference;
    ViewBench::fill(reference, s_lines, text);
    const double sed = ViewBench::programSeconds(reference, QStringLiteral("sed"),
                                                {QStringLiteral("-z"), QStringLiteral("-i"), QStringLiteral("s/\\n//g")});
    state.SetLabel(message.toStdString());
    state.counters["lines_after"] = lines;
    state.counters["sed_s"] = sed;
    state.counters["ratio_to_sed"] = sed > 0 ? seconds / sed : 0;
}
BENCHMARK(BM_SubstituteLineBreaks)->Iterations(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
