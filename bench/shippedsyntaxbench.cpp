// Highlighting throughput of each shipped definition over real files of its
// language (Python over its standard library as the yardstick), the slowest
// single line of those files with its length, a line of 1 MB and 100,000
// lines of each.

#include "benchmain.h"
#include "hltestbuilder.h"
#include "orvikhlmanager.h"
#include "pythoncorpus.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using HlTest::Line;

namespace
{
// The registry over the shipped definitions in the source tree.
struct Shipped {
    // The data and configuration variables are set before the registry is made, so that whatever
    // it looks up through them points at the shipped definitions and an empty home. The member
    // home is declared first: its folder exists when this body runs and is removed only after the
    // registry is destroyed.
    Shipped()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(QStringLiteral(SHIPPED_SYNTAX_DATA)));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        registry.reset(new ZazodHlManager);
    }

    ZazodHighlighting *highlighting(const QString &name)
    {
        // A lookup that ends at a definition of another name counts as not found, so a result
        // can't be reported under the wrong language.
        ZazodHighlighting *hl = registry->getHl(registry->nameFind(name));
        if (!hl || hl->name() != name)
            return nullptr;
        // Several benchmarks ask for the same definition, and the list keeps use() to one call for
        // each.
        if (!used.contains(hl)) {
            hl->use();
            used << hl;
        }
        return hl;
    }

    QTemporaryDir home;
    std::unique_ptr<ZazodHlManager> registry;
    QList<ZazodHighlighting *> used;
};

Shipped &shipped()
{
    // Built on the first call, which is also when the environment changes, and shared by the
    // benchmarks from then on.
    static Shipped s;
    return s;
}

// The project's recent history as git writes it, in a file of its own.
QString diffOfHistory()
{
    // Static, so that the folder and the diff in it last until the process ends and git runs once,
    // however often the path is asked for.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history.diff"));
    if (!QFile::exists(path)) {
        QProcess git;
        git.setStandardOutputFile(path);
        git.start(QStringLiteral("git"),
                  {QStringLiteral("-C"), QStringLiteral(PROJECT_SOURCE), QStringLiteral("log"), QStringLiteral("-p"),
                   QStringLiteral("-n"), QStringLiteral("40"), QStringLiteral("--no-color")});
        git.waitForFinished(60000);
    }
    return path;
}

// The files member is a plain function pointer, so the lambdas in the table can't capture
// anything. The folders are searched only when a corpus is first built.
struct Language {
    const char *name;
    QStringList (*files)();
};

QStringList sorted(QStringList files)
{
    // A directory iterator promises no order, and corpus() stops at a size limit, so sorting makes
    // it pick the same files on each run over the same folders.
    std::sort(files.begin(), files.end());
    return files;
}

QStringList below(const QString &folder, const QStringList &patterns, bool recursive = true)
{
    QStringList files;
    QDirIterator it(folder, patterns, QDir::Files,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    return sorted(files);
}

// A benchmark's argument is an index into this table. The registrations below run from 0 to 10 for
// these eleven entries, so a new entry needs their ranges extended. Each name must equal the
// definition's own name exactly, or highlighting() returns null.
const Language s_languages[] = {
    {"Python", [] { return PythonCorpus::stdlibFiles(); }},
    {"C++",
     [] { return below(QStringLiteral(PROJECT_SOURCE "/zazod"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}); }},
    {"C", [] { return below(QStringLiteral("/usr/include"), {QStringLiteral("*.h")}, false); }},
    {"JSON", [] { return below(QStringLiteral("/usr/share"), {QStringLiteral("*.json")}); }},
    {"JavaScript", [] { return below(QStringLiteral("/usr/lib/node_modules/npm/lib"), {QStringLiteral("*.js")}); }},
    {"Bash", [] { return below(QStringLiteral("/usr/share"), {QStringLiteral("*.sh")}); }},
    {"CMake", [] { return below(QStringLiteral("/usr/share/cmake-3.25/Modules"), {QStringLiteral("*.cmake")}); }},
    {"XML", [] { return below(QStringLiteral("/usr/share/mime"), {QStringLiteral("*.xml")}); }},
    {"YAML", [] { return below(QStringLiteral("/usr/lib/google-cloud-sdk/lib/surface"), {QStringLiteral("*.yaml")}); }},
    {"Markdown", [] { return below(QStringLiteral("/usr/lib/node_modules"), {QStringLiteral("*.md")}); }},
    {"Diff", [] { return QStringList{diffOfHistory()}; }},
};

// Up to about 8 MB of each corpus, its lines split at "\n".
const QVector<QVector<Line>> &corpus(int language)
{
    // Reading and splitting happen once per language; an empty result is kept too, so folders
    // without files aren't searched again.
    static QHash<int, QVector<QVector<Line>>> cache;
    auto found = cache.find(language);
    if (found != cache.end())
        return *found;
    QVector<QVector<Line>> files;
    qint64 size = 0;
    for (const QString &path : s_languages[language].files()) {
        QFile file(path);
        if (file.size() > 1000000 || !file.open(QIODevice::ReadOnly))
            continue;
        QVector<Line> lines;
        // Empty parts are kept: "a\nb\n" gives the three lines "a", "b" and "", and an empty file
        // gives one empty line. So a file in the corpus has at least one line.
        for (const QString &text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            lines << HlTest::line(text);
        size += file.size();
        files << lines;
        // Tested after the file is added, so whole files are kept and the limit can be passed by
        // up to one file: 7,900,000 bytes and a file of 900,000 end at 8,800,000.
        if (size > 8000000)
            break;
    }
    return cache[language] = files;
}

ZazodHighlighting *prepared(benchmark::State &state)
{
    ZazodHighlighting *hl = shipped().highlighting(QString::fromLatin1(s_languages[state.range(0)].name));
    // Marking the run as skipped doesn't leave the benchmark function, so callers still have to
    // test for null and return.
    if (!hl)
        state.SkipWithError("definition not found");
    state.SetLabel(s_languages[state.range(0)].name);
    return hl;
}

// Whether a benchmark over the corpus can run: without its definition it has
// already been skipped, without installed files it is skipped here.
bool corpusReady(benchmark::State &state, ZazodHighlighting *hl, const QVector<QVector<Line>> &files)
{
    if (hl && files.isEmpty())
        state.SkipWithError("no corpus installed");
    return hl && !files.isEmpty();
}

// Each file from its first line to its last, as after a load. Bytes are
// counted as UTF-16 (two per character), as the other highlighting
// benchmarks count them.
void BM_ShippedCorpus(benchmark::State &state)
{
    ZazodHighlighting *hl = prepared(state);
    const QVector<QVector<Line>> &files = corpus(int(state.range(0)));
    if (!corpusReady(state, hl, files))
        return;
    // Counted before the timed loop. The line breaks removed by the split aren't part of the
    // characters.
    qint64 lineCount = 0;
    qint64 chars = 0;
    for (const QVector<Line> &file : files) {
        lineCount += file.size();
        for (const Line &l : file)
            chars += l->length();
    }
    for (auto _ : state) {
        // One call per file, so no file starts in the state in which the one before it ended.
        for (const QVector<Line> &file : files)
            HlTest::highlightLines(hl, file, 4);
    }
    state.SetBytesProcessed(state.iterations() * chars * 2);
    state.counters["lines"] = double(lineCount);
    state.counters["MB/s"] = benchmark::Counter(double(state.iterations() * chars * 2) / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedCorpus)->ArgName("language")->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The slowest line of the corpus: every line timed on its own, highlighted
// with the line above it done.
void BM_ShippedSlowestLine(benchmark::State &state)
{
    ZazodHighlighting *hl = prepared(state);
    const QVector<QVector<Line>> &files = corpus(int(state.range(0)));
    if (!corpusReady(state, hl, files))
        return;
    // The maximum over all iterations, not an average, so one slow pass over a line is enough to
    // set it.
    qint64 slowest = 0;
    int slowestLength = 0;
    for (auto _ : state) {
        // Stands in as the next line when the last line of a file is highlighted.
        const Zazod::TextLineData empty;
        QElapsedTimer timer;
        for (const QVector<Line> &lines : files) {
            for (int i = 0; i < lines.size(); ++i) {
                bool changed = false;
                const Zazod::TextLineData *next = i + 1 < lines.size() ? lines.at(i + 1).data() : &empty;
                // Restarted for each line, after its neighbours are chosen, so that only the
                // highlighting call is measured.
                timer.start();
                // The first line of a file has no previous line. For the others, going in order
                // means that the line above was highlighted just before in this pass.
                hl->doHighlight(i ? lines.at(i - 1).data() : nullptr, lines.at(i).data(), next, changed, 4);
                const qint64 spent = timer.nsecsElapsed();
                if (spent > slowest) {
                    slowest = spent;
                    slowestLength = lines.at(i)->length();
                }
            }
        }
    }
    state.counters["slowest line us"] = double(slowest) / 1000.0;
    state.counters["its length"] = double(slowestLength);
}
BENCHMARK(BM_ShippedSlowestLine)->ArgName("language")->DenseRange(0, 10)->Iterations(3)->Unit(benchmark::kMillisecond);

// Lines of the corpus joined into one line of 1 MB (500,000 characters
// and more), and 100,000 lines of the corpus.
QVector<Line> oneMegabyteLine(int language)
{
    QString text;
    for (const QVector<Line> &file : corpus(language)) {
        for (const Line &l : file) {
            text += l->text();
            text += QLatin1Char(' ');
            // 500,000 characters at two bytes each are 1 MB. The test follows a whole line and its
            // space: 499,990 characters and a line of 60 give 500,051.
            if (text.size() >= 500000)
                return {HlTest::line(text)};
        }
    }
    // A small corpus gives a shorter line, and an empty one a single line of length 0, which
    // BM_ShippedLongLine tests for.
    return {HlTest::line(text)};
}

QVector<Line> hundredThousandLines(int language)
{
    QVector<Line> lines;
    const QVector<QVector<Line>> &files = corpus(language);
    // The corpus is repeated until there are enough lines: one of 30,000 lines is gone through
    // three times, and the fourth pass stops after 10,000. Without the test for an empty corpus
    // the loop would never end.
    while (!files.isEmpty() && lines.size() < 100000) {
        for (const QVector<Line> &file : files) {
            for (const Line &l : file) {
                // A new line is made from the text, so repeats are separate objects and
                // highlighting them leaves the cached corpus alone.
                lines << HlTest::line(l->text());
                if (lines.size() == 100000)
                    return lines;
            }
        }
    }
    return lines;
}

void BM_ShippedLongLine(benchmark::State &state)
{
    ZazodHighlighting *hl = prepared(state);
    const QVector<Line> lines = oneMegabyteLine(int(state.range(0)));
    // The list holds one line even without a corpus, so first() is valid and its length tells
    // whether there was any text.
    if (!hl || lines.first()->length() == 0) {
        if (hl)
            state.SkipWithError("no corpus installed");
        return;
    }
    for (auto _ : state)
        HlTest::highlightLines(hl, lines, 4);
    state.SetBytesProcessed(state.iterations() * lines.first()->length() * 2);
}
BENCHMARK(BM_ShippedLongLine)->ArgName("language")->DenseRange(0, 10)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_Shipped100kLines(benchmark::State &state)
{
    ZazodHighlighting *hl = prepared(state);
    const QVector<Line> lines = hundredThousandLines(int(state.range(0)));
    // Here a missing corpus shows as an empty list. The message is set only if the definition was
    // found, as prepared() has already reported the other case.
    if (!hl || lines.isEmpty()) {
        if (hl)
            state.SkipWithError("no corpus installed");
        return;
    }
    for (auto _ : state)
        HlTest::highlightLines(hl, lines, 4);
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_Shipped100kLines)->ArgName("language")->DenseRange(0, 10)->Iterations(2)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
