// Costs of the search bar's find all and replace all: a common word with
// about a million matches in a 100 MB document (time, and the memory its
// highlight ranges take), a million replacements in one transaction, and a
// multi-line regular expression replaced 10,000 times in 1 MB, and the
// multi-line find all and replace all of "needle\nline" over 10,000 and
// 100,000 lines (652 KB and 6.5 MB), which must grow linearly with the
// document. The plain search is compared with grep -c -F on the same text,
// the multi-line ones with the toolkit's own floor: the document's lines
// joined once and QRegExp run over them from one match to the next.

#include "benchmain.h"
#include "viewbenchsupport.h"

#include "orviksearchbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegExp>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// About 70 characters per line; two lines in three hold the word "needle".
QString lineText(int i)
{
    static const QString withWord = QStringLiteral(
        "the quick brown fox jumps over the needle and the lazy dog sleeps on");
    static const QString without = QStringLiteral(
        "the quick brown fox jumps over the thread and the lazy dog sleeps on");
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
    const double grep = ViewBench::programSeconds(
        *setup.doc, QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("-F"), QStringLiteral("needle")});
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
// About 65 characters per line: every even line ends in "needle", every odd
// one starts with "line", so that "needle\nline" matches once per pair.
QString pairedLine(int i)
{
    return (i % 2 == 0) ? QStringLiteral("%1 of the quick brown fox jumps over the lazy old dog near needle").arg(i, 6)
                        : QStringLiteral("line %1 that follows it with some more words in it okay").arg(i, 6);
}

// The floor of a multi-line search: the joined text of the document made
// once and the expression run over it from each match's end.
double joinedRegExpSeconds(ZazodDocument &doc, const QString &pattern, int *matches)
{
    QElapsedTimer timer;
    timer.start();
    QString joined;
    for (int i = 0; i < doc.lines(); ++i) {
        if (i > 0)
            joined.append(QLatin1Char('\n'));
        joined.append(doc.line(i));
    }
    QRegExp re(pattern, Qt::CaseSensitive, QRegExp::RegExp2);
    int found = 0;
    int at = re.indexIn(joined, 0);
    while (at >= 0) {
        ++found;
        at = re.indexIn(joined, at + qMax(1, re.matchedLength()));
    }
    if (matches)
        *matches = found;
    return timer.nsecsElapsed() / 1e9;
}

void BM_FindAllMultiLineRegExp(benchmark::State &state)
{
    Setup setup(int(state.range(0)), pairedLine);
    setup.bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    setup.bar->setSearchPattern(QStringLiteral("needle\\nline"));
    int found = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.bar->clearHighlights();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        setup.bar->findAll();
        seconds = timer.nsecsElapsed() / 1e9;
        found = setup.bar->highlightRanges().size();
    }
    int floorMatches = 0;
    const double floor = joinedRegExpSeconds(*setup.doc, QStringLiteral("needle\\nline"), &floorMatches);
    if (floorMatches != found)
        state.SkipWithError("find all and the floor disagree on the matches");
    state.counters["matches"] = found;
    state.counters["kB"] = double(setup.doc->totalCharacters()) / 1000;
    state.counters["floor_s"] = floor;
    state.counters["ratio_to_floor"] = floor > 0 ? seconds / floor : 0;
    setup.bar->clearHighlights();
}
BENCHMARK(BM_FindAllMultiLineRegExp)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllMultiLineRegExp(benchmark::State &state)
{
    const int lines = int(state.range(0));
    double seconds = 0;
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Setup setup(lines, pairedLine);
        setup.bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
        setup.bar->setSearchPattern(QStringLiteral("needle\\nline"));
        setup.bar->setReplacementPattern(QStringLiteral("pin\\nrow"));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        setup.bar->replaceAll();
        seconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        replaced = setup.bar->highlightRanges().size();
        if (setup.doc->undoCount() != 1)
            state.SkipWithError("not one undo step");
        setup.bar->clearHighlights();
        state.ResumeTiming();
    }
    ZazodDocument reference;
    ViewBench::fill(reference, lines, pairedLine);
    const double floor = joinedRegExpSeconds(reference, QStringLiteral("needle\\nline"), nullptr);
    state.counters["replacements"] = replaced;
    state.counters["floor_s"] = floor;
    state.counters["ratio_to_floor"] = floor > 0 ? seconds / floor : 0;
}
BENCHMARK(BM_ReplaceAllMultiLineRegExp)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
