// The command "s/a/b/g" over a 100,000-line, 10 MB document with 10,000 and
// with 100,000 matches: the time of one run (one edit transaction), its time
// per match, and the ratio to sed -i doing the same to the same text; and
// "s/\n//g" joining all 100,000 lines of such a document into one, against
// sed -z -i doing the same; patterns that match on every line ("s/^/# /g",
// "s/.*/x/g") against sed -i, and "s/\n//g" over one line of 69 MB, which
// it leaves as it is, against sed -z -i; and "s/./&&&&&&&&&&/g" making 30
// lines of 30,000 characters ten times as long, against sed -i.

#include "benchmain.h"
#include "viewbenchsupport.h"

#include "orviksedreplace.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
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

// Runs the command once per iteration on a fresh document of s_lines lines
// with a view, and once sed with sedArguments on the same text; the time of
// the last run, with the ratio to sed's, the command's message as the label
// and the lines the document had afterwards.
double substitute(benchmark::State &state, const QString &cmd, const std::function<QString(int)> &text,
                  const QStringList &sedArguments, int *linesAfter = nullptr, int lines = s_lines)
{
    QString message;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ZazodDocument> doc(new ZazodDocument);
        ViewBench::fill(*doc, lines, text);
        std::unique_ptr<ZazodView> view(new ZazodView(doc.get(), nullptr));
        ZazodCommands::SedReplace command;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        command.exec(view.get(), cmd, message, Penna::Range(0, 0, lines - 1, 0));
        seconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (linesAfter)
            *linesAfter = doc->lines();
        if (doc->undoCount() != (message.startsWith(QLatin1Char('0')) ? 0 : 1))
            state.SkipWithError("not one undo step");
        view.reset();
        doc.reset();
        state.ResumeTiming();
    }
    ZazodDocument reference;
    ViewBench::fill(reference, lines, text);
    const double sed = ViewBench::programSeconds(reference, QStringLiteral("sed"), sedArguments);
    state.SetLabel(message.toStdString());
    state.counters["sed_s"] = sed;
    state.counters["ratio_to_sed"] = sed > 0 ? seconds / sed : 0;
    return seconds;
}

void BM_SubstituteEveryMatch(benchmark::State &state)
{
    const int matches = int(state.range(0));
    const int every = s_lines / matches;
    const double seconds = substitute(state, QStringLiteral("s/a/b/g"), [every](int i) { return lineText(i, every); },
                                      {QStringLiteral("-i"), QStringLiteral("s/a/b/g")});
    state.counters["matches"] = matches;
    state.counters["us_per_match"] = seconds * 1e6 / matches;
}
BENCHMARK(BM_SubstituteEveryMatch)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SubstituteLineBreaks(benchmark::State &state)
{
    int lines = 0;
    substitute(
        state, QStringLiteral("s/\\n//g"), [](int i) { return lineText(i, 10); },
        {QStringLiteral("-z"), QStringLiteral("-i"), QStringLiteral("s/\\n//g")}, &lines);
    state.counters["lines_after"] = lines;
}
BENCHMARK(BM_SubstituteLineBreaks)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every line matches: an empty match at each line's start, or the whole line.
void BM_SubstituteEverywhere(benchmark::State &state)
{
    const QString command = state.range(0) == 0 ? QStringLiteral("s/^/# /g") : QStringLiteral("s/.*/x/g");
    substitute(state, command, [](int i) { return lineText(i, 10); }, {QStringLiteral("-i"), command});
}
BENCHMARK(BM_SubstituteEverywhere)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// One line of 69 MB holds no line break: the command finds nothing to do.
void BM_SubstituteLineBreaksInOneLine(benchmark::State &state)
{
    const int length = 69 * 1000 * 1000;
    substitute(
        state, QStringLiteral("s/\\n//g"),
        [length](int) {
            QString text;
            text.reserve(length);
            while (text.size() < length)
                text += lineText(1, 10);
            text.truncate(length);
            return text;
        },
        {QStringLiteral("-z"), QStringLiteral("-i"), QStringLiteral("s/\\n//g")}, nullptr, 1);
}
BENCHMARK(BM_SubstituteLineBreaksInOneLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every character becomes ten on 30 lines of 30,000: 900,000 matches, and
// the text grows to 9,000,000 characters.
void BM_SubstituteGrowing(benchmark::State &state)
{
    const int lines = 30;
    substitute(
        state, QStringLiteral("s/./&&&&&&&&&&/g"), [](int) { return lineText(1, 10).repeated(300); },
        {QStringLiteral("-i"), QStringLiteral("s/./&&&&&&&&&&/g")}, nullptr, lines);
}
BENCHMARK(BM_SubstituteGrowing)->Iterations(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
