// Costs of the search bar's find all and replace all: a common word with
// about a million matches in a 100 MB document (time, and the memory its
// highlight ranges take), a million replacements in one transaction, and a
// multi-line regular expression replaced 10,000 times in 1 MB. The plain
// search is compared with grep -c -F on the same text.

#include "benchmain.h"
#include "viewbenchsupport.h"

#include "orviksearchbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// About 70 characters per line; two lines in three hold the word "needle".
QString lineText(int i)
{
    static const QString withWord = QStringLiteral("the quick brown fox jumps over the needle and the lazy dog sleeps on");
    static const QString without = QStringLiteral("the quick brown fox jumps over the thread and the lazy dog sleeps on");
    return (i % 3 == 2) ? without : withWord;
}

const int s_bigLines = 1500 * 1000;

// The resident set size of the process in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
}

struct Setup {
    explicit Setup(int lines, const std::function<QString(int)> &text)
        : doc(new ZazodDocument)
    {
        ViewBench::fill(*doc, lines, text);
        view = new ZazodView(doc.get(), nullptr);
        ViewBench::showWithRows(view, 0, 30);
        bar = view->searchBar(true);
    }
    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    ZazodSearchBar *bar = nullptr;
};

void BM_FindAllCommonWord(benchmark::State &state)
{
    Setup setup(s_bigLines, lineText);
    setup.bar->setSearchPattern(QStringLiteral("needle"));
    int found = 0;
    qint64 highlightBytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        setup.bar->clearHighlights();
        const qint64 before = residentBytes();
        QElapsedTimer timer;
        timer.start();
        setup.bar->findAll();
        seconds = timer.nsecsElapsed() / 1e9;
        highlightBytes = residentBytes() - before;
        found = setup.bar->highlightRanges().size();
    }
    const double grep = ViewBench::programSeconds(*setup.doc, QStringLiteral("grep"),
                                                 {QStringLiteral("-c"), QStringLiteral("-F"), QStringLiteral("needle")});
    state.counters["matches"] = found;
    state.counters["highlight_MB"] = double(highlightBytes) / (1024 * 1024);
    state.counters["grep_s"] = grep;
    state.counters["ratio_to_grep"] = grep > 0 ? seconds / grep : 0;
    setup.bar->clearHighlights();
}
BENCHMARK(BM_FindAllCommonWord)->Iterations(1)->Unit(benchmark::kMillisecond);

// Replace all on a fresh document each time; configure sets the bar up.
void replaceAllOnce(benchmark::State &state, int lines, const std::function<QString(int)> &text,
                    const std::function<void(ZazodSearchBar *)> &configure)
{
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Setup setup(lines, text);
        configure(setup.bar);
        state.ResumeTiming();
        setup.bar->replaceAll();
        state.PauseTiming();
        replaced = setup.bar->highlightRanges().size();
        setup.bar->clearHighlights();
        state.ResumeTiming();
    }
    state.counters["replacements"] = replaced;
}

void BM_ReplaceAllMillion(benchmark::State &state)
{
    replaceAllOnce(state, s_bigLines, lineText, [](ZazodSearchBar *bar) {
        bar->setSearchPattern(QStringLiteral("needle"));
        bar->setReplacementPattern(QStringLiteral("pin"));
    });
}
BENCHMARK(BM_ReplaceAllMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllMultiLine(benchmark::State &state)
{
    // 1 MB in lines of about 50 characters; every second line ends in "end"
    // and the next starts with "start": 10,000 matches across line breaks.
    const auto text = [](int i) {
        return (i % 2 == 0) ? QStringLiteral("some words of an ordinary line of text here, end")
                            : QStringLiteral("start of the line that follows it, more words");
    };
    replaceAllOnce(state, 20000, text, [](ZazodSearchBar *bar) {
        bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
        bar->setSearchPattern(QStringLiteral("end\\nstart"));
        bar->setReplacementPattern(QStringLiteral("END\\nSTART"));
    });
}
BENCHMARK(BM_ReplaceAllMultiLine)->Iterations(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
