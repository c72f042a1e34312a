// Turning texts into strings: a text with arguments substituted, and the
// plain texts that a view's actions ask for by the hundred, each beside its
// floor, QString::fromUtf8 of the same texts timed in the same iterations
// (counter ratio_to_floor). The editor's catalogue is registered and a
// language put in force whose catalogue holds only some of the texts, as in
// a running editor: BM_PlainText/0 asks for texts it does not hold (the
// view's case), /1 for texts it translates.

#include "benchmain.h"
#include "vcatalog.h"
#include "vlocalizedstring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
// Texts as the view's actions have them; each has a translation in the
// benchmark's catalogue under the context "translated".
const char *const texts[] = {
    "Show &Line Numbers",
    "Show Scroll&bar Marks",
    "Show Minimap",
    "&Dynamic Word Wrap",
    "Show Folding &Markers",
    "Select &All",
    "Deselect",
    "Go to Line...",
    "Increase Font Sizes",
    "Decrease Font Sizes",
    "Block Selection",
    "Overwrite Mode",
    "&Indent",
    "&Unindent",
    "Clean Indentation",
    "Comment",
};
const int textCount = int(sizeof(texts) / sizeof(texts[0]));
const int callsPerRound = 256;

// A data folder of the benchmark's own with the editor's catalogue in the
// language "xx", registered beside a catalogue that has no file, and the
// languages "xx_YY" then "xx" in force.
void installCatalogues()
{
    static bool installed = [] {
        static QTemporaryDir home;
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        QByteArray po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
        for (const char *text : texts)
            po += QByteArray("\nmsgctxt \"translated\"\nmsgid \"") + text + "\"\nmsgstr \"[" + text + "]\"\n";
        const QString dir = home.path() + QStringLiteral("/locale/xx/LC_MESSAGES");
        QDir().mkpath(dir);
        QFile file(dir + QStringLiteral("/revuvidur4.po"));
        if (!file.open(QIODevice::WriteOnly) || file.write(po) != po.size())
            return false;
        file.close();
        VCatalog::insertCatalogName(QStringLiteral("revuvidur4"));
        VCatalog::insertCatalogName(QStringLiteral("zazod"));
        VCatalog::setLanguages({QStringLiteral("xx_YY"), QStringLiteral("xx")});
        return true;
    }();
    (void)installed;
}

// Runs make over the texts and the floor over the same texts in every
// iteration, and reports the first's time as a ratio to the floor's.
template <typename Make> void againstFloor(benchmark::State &state, Make make)
{
    installCatalogues();
    using Clock = std::chrono::steady_clock;
    Clock::duration measured{}, floor{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < callsPerRound; ++i) {
            QString s = QString::fromUtf8(texts[i % textCount]);
            benchmark::DoNotOptimize(s);
        }
        const Clock::time_point middle = Clock::now();
        for (int i = 0; i < callsPerRound; ++i) {
            QString s = make(texts[i % textCount]);
            benchmark::DoNotOptimize(s);
        }
        const Clock::time_point end = Clock::now();
        floor += middle - start;
        measured += end - middle;
    }
    const double calls = double(state.iterations()) * callsPerRound;
    state.counters["ns_per_text"] = std::chrono::duration<double, std::nano>(measured).count() / calls;
    state.counters["floor_ns"] = std::chrono::duration<double, std::nano>(floor).count() / calls;
    state.counters["ratio_to_floor"] = double(measured.count()) / double(floor.count());
}
}

static void BM_SubstituteArguments(benchmark::State &state)
{
    const QString name = QStringLiteral("document.txt");
    for (auto _ : state) {
        QString s = i18n("The file %1 was changed on disk (%2 lines).", name, 1234);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SubstituteArguments);

// i18nc of plain texts: /0 not in the catalogue, /1 translated by it.
static void BM_PlainText(benchmark::State &state)
{
    const char *context = state.range(0) ? "translated" : "@action";
    againstFloor(state, [context](const char *text) { return i18nc(context, text); });
}
BENCHMARK(BM_PlainText)->Arg(0)->Arg(1);

// i18n without a context, the texts not in the catalogue.
static void BM_PlainTextNoContext(benchmark::State &state)
{
    againstFloor(state, [](const char *text) { return i18n(text); });
}
BENCHMARK(BM_PlainTextNoContext);

// A plural text whose only argument is its number.
static void BM_PluralWithNumber(benchmark::State &state)
{
    int n = 0;
    againstFloor(state, [&n](const char *text) { return i18np(text, "%1 items", ++n % 3); });
}
BENCHMARK(BM_PluralWithNumber);

VEXA_BENCHMARK_MAIN(QCoreApplication)
