// Line highlighting throughput over generated C-like text, the allocations
// it makes per line once warm, the cost of one badly backtracking
// regular-expression rule, and the shipped Python definition over the
// installed Python standard library and over hostile input.

#include "benchmain.h"
#include "hltestbuilder.h"
#include "orvikhlmanager.h"
#include "orviksyntaxmodelistitem.h"
#include "pythoncorpus.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <atomic>
#include <cstddef>
#include <memory>

// Every allocation of the process is counted, Qt's containers included (they
// call malloc directly), so that a benchmark can tell how many a highlighted
// line costs. The C library's own entry points do the work.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *p, std::size_t size);
void __libc_free(void *p);
}

namespace
{
std::atomic<quint64> s_allocations{0};
}

extern "C" void *malloc(std::size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void *calloc(std::size_t count, std::size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *p, std::size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

extern "C" void free(void *p)
{
    __libc_free(p);
}

using namespace HlTest;

namespace
{
// A C-like highlighting: keywords, strings, line and block comments,
// numbers, a preprocessor and a macro-name regular expression, braces as
// folding regions.
struct CLike {
    CLike()
    {
        item.name = QStringLiteral("Bench C");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        Builder b(hl.get());
        const int normal = b.context(0);
        const int string = b.context(5);
        const int lineComment = b.context(6, pop());
        const int blockComment = b.context(6);
        const int preprocessor = b.context(7, pop());

        auto *keywords = b.rule<ZazodHlKeyword>(normal, 1, stay(), 0, 0, false, ZazodHighlighting::stdDeliminator);
        keywords->addList({"int", "char", "void", "return", "if", "else", "while", "for", "struct", "static", "const",
                           "unsigned", "switch", "case", "break", "default", "sizeof", "typedef"});
        b.rule<ZazodHlRegExpr>(normal, 7, push(preprocessor), 0, 0, QStringLiteral("#\\s*[a-z]+"), false, false)
            ->firstNonSpace = true;
        b.rule<ZazodHlDetectSpaces>(normal, 0, stay(), 0, 0);
        b.rule<ZazodHlCHex>(normal, 3, stay(), 0, 0);
        b.rule<ZazodHlFloat>(normal, 3, stay(), 0, 0);
        b.rule<ZazodHlInt>(normal, 3, stay(), 0, 0);
        b.rule<ZazodHlRegExpr>(normal, 8, stay(), 0, 0, QStringLiteral("\\b[A-Z_][A-Z0-9_]{2,}\\b"), false, false);
        b.rule<ZazodHlDetectIdentifier>(normal, 0, stay(), 0, 0)->startsAnywhere = false;
        b.rule<ZazodHlCharDetect>(normal, 5, push(string), 0, 0, QLatin1Char('"'));
        b.rule<ZazodHl2CharDetect>(normal, 6, push(lineComment), 0, 0, QLatin1Char('/'), QLatin1Char('/'));
        b.rule<ZazodHl2CharDetect>(normal, 6, push(blockComment), 2, 0, QLatin1Char('/'), QLatin1Char('*'));
        b.rule<ZazodHlCharDetect>(normal, 0, stay(), 1, 0, QLatin1Char('{'));
        b.rule<ZazodHlCharDetect>(normal, 0, stay(), 0, -1, QLatin1Char('}'));
        b.rule<ZazodHlCChar>(normal, 4, stay(), 0, 0);

        b.rule<ZazodHlCStringChar>(string, 9, stay(), 0, 0);
        b.rule<ZazodHlLineContinue>(string, 5, stay(), 0, 0, QChar(0));
        b.rule<ZazodHlCharDetect>(string, 5, pop(), 0, 0, QLatin1Char('"'));

        b.rule<ZazodHl2CharDetect>(blockComment, 6, pop(), 0, -2, QLatin1Char('*'), QLatin1Char('/'));
        b.rule<ZazodHlLineContinue>(preprocessor, 7, stay(), 0, 0, QChar(0));
        b.finish();
    }

    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
};

// Generated C-like lines; with a width, lines are joined up to about that
// many characters each.
QVector<Line> makeText(int lineCount, int width)
{
    static const char *const samples[] = {
        "#include <stdio.h>",
        "/* A block comment that",
        "   runs over two lines */",
        "static const unsigned int TABLE_SIZE = 0x1fU;",
        "struct point { int x; int y; };",
        "int main(int argc, char **argv)",
        "{",
        "    char c = '\\n';",
        "    double ratio = 1.5e-3 * argc; // scale it",
        "    if (argc > 2 && argv[1][0] == 'x') {",
        "        printf(\"%d items, \\\"quoted\\\"\\n\", argc);",
        "        return MAX_COUNT;",
        "    }",
        "    for (int i = 0; i < 100; ++i)",
        "        total += values[i] * 42;",
        "    while (done == 0) { step(); }",
        "    return 0;",
        "}",
        "",
    };
    const int sampleCount = int(sizeof(samples) / sizeof(samples[0]));
    QVector<Line> lines;
    lines.reserve(lineCount);
    int s = 0;
    for (int i = 0; i < lineCount; ++i) {
        QString text;
        do {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QLatin1String(samples[s]);
            s = (s + 1) % sampleCount;
        } while (width > 0 && text.size() < width);
        lines << line(text);
    }
    return lines;
}

qint64 characters(const QVector<Line> &lines)
{
    qint64 n = 0;
    for (const Line &l : lines)
        n += l->length();
    return n;
}

void throughput(benchmark::State &state, int lineCount, int width)
{
    CLike c;
    const QVector<Line> lines = makeText(lineCount, width);
    const qint64 chars = characters(lines);
    highlightLines(c.hl.get(), lines, 4);

    quint64 allocations = 0;
    qint64 passes = 0;
    for (auto _ : state) {
        const quint64 before = s_allocations.load();
        highlightLines(c.hl.get(), lines, 4);
        allocations += s_allocations.load() - before;
        ++passes;
    }
    state.SetItemsProcessed(passes * lines.size());
    state.SetBytesProcessed(passes * chars * 2);
    state.counters["lines/s"] = benchmark::Counter(double(passes * lines.size()), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(passes * chars * 2) / 1e6, benchmark::Counter::kIsRate);
    // Warm passes: lines, stacks and caches exist already, so what remains is
    // the attribute runs of each line.
    state.counters["allocs/line"] = double(allocations) / double(passes * lines.size());
}

void BM_HighlightShortLines(benchmark::State &state)
{
    throughput(state, 100000, 0);
}
BENCHMARK(BM_HighlightShortLines)->Unit(benchmark::kMillisecond);

void BM_HighlightLongLines(benchmark::State &state)
{
    throughput(state, 10000, 1000);
}
BENCHMARK(BM_HighlightLongLines)->Unit(benchmark::kMillisecond);

// A rule of the kind "(a+)+b" over 10 000 characters without a "b": one
// search per line, whose cost the toolkit's expression does not bound.
void BM_BacktrackingRegExpr(benchmark::State &state)
{
    ZazodSyntaxModeListItem item;
    item.name = QStringLiteral("Bench backtracking");
    ZazodHighlighting hl(&item);
    hl.use();
    Builder b(&hl);
    const int normal = b.context(1);
    b.rule<ZazodHlRegExpr>(normal, 2, stay(), 0, 0, QStringLiteral("(a+)+b"), false, false);
    b.finish();
    const Line l = line(QString(int(state.range(0)), QLatin1Char('a')));
    for (auto _ : state) {
        bool changed = false;
        hl.doHighlight(nullptr, l.data(), nullptr, changed, 4);
        benchmark::DoNotOptimize(l->attributesList().size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_BacktrackingRegExpr)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The Python definition as the project ships it, read from the source tree
// through a registry of its own; HIGHLIGHT_BENCH_PYTHON_XML names another
// definition file to compare with.
struct ShippedPython {
    ShippedPython()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(home.filePath(QStringLiteral("none"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        const QString folder = home.filePath(QStringLiteral("data/revuvidur/syntax"));
        QDir().mkpath(folder);
        QString definition = qEnvironmentVariable("HIGHLIGHT_BENCH_PYTHON_XML");
        if (definition.isEmpty())
            definition = QStringLiteral(PYTHON_SYNTAX_FILE);
        QFile::copy(definition, folder + QStringLiteral("/python.xml"));
        registry.reset(new ZazodHlManager);
        hl = registry->getHl(registry->nameFind(QStringLiteral("Python")));
        hl->use();
    }
    ~ShippedPython() { hl->release(); }

    QTemporaryDir home;
    std::unique_ptr<ZazodHlManager> registry;
    ZazodHighlighting *hl = nullptr;
};

ShippedPython &shippedPython()
{
    static ShippedPython python;
    return python;
}

// Each file highlighted from its first line to its last, as after a load,
// with the tab width of a buffer.
void highlightFiles(benchmark::State &state, const QVector<QVector<Line>> &files)
{
    ZazodHighlighting *hl = shippedPython().hl;
    qint64 lineCount = 0;
    qint64 chars = 0;
    for (const QVector<Line> &file : files) {
        lineCount += file.size();
        chars += characters(file);
    }
    for (auto _ : state) {
        for (const QVector<Line> &file : files)
            highlightLines(hl, file, 4);
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
    state.SetBytesProcessed(state.iterations() * chars * 2);
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations() * lineCount), benchmark::Counter::kIsRate);
    state.counters["lines"] = double(lineCount);
}

// The whole installed standard library.
void BM_PythonStdlib(benchmark::State &state)
{
    static QVector<QVector<Line>> files;
    if (files.isEmpty()) {
        for (const QString &path : PythonCorpus::stdlibFiles()) {
            QVector<Line> lines;
            for (const QString &text : PythonCorpus::sourceLines(path))
                lines << line(text);
            files << lines;
        }
    }
    if (files.isEmpty()) {
        state.SkipWithError("no Python standard library installed");
        return;
    }
    highlightFiles(state, files);
}
BENCHMARK(BM_PythonStdlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Hostile Python: a file of 10 000 lines that ends inside a triple-quoted
// string, a line of 4 000 double quotes and one of 4 000 single quotes, and
// lines that mix tabs and spaces in their indentation and between prefixed
// strings and f-string fields.
void BM_PythonBadInput(benchmark::State &state)
{
    QVector<Line> lines;
    switch (state.range(0)) {
    case 0:
        lines << line(QStringLiteral("text = f\"\"\"start {value!r:>10}"));
        for (int i = 0; i < 10000; ++i)
            lines << line(QStringLiteral("    still inside {i} the string \\ ' \" '' \"\" %1").arg(i));
        break;
    case 1:
        lines << line(QString(4000, QLatin1Char('"'))) << line(QString(4000, QLatin1Char('\'')));
        break;
    default:
        for (int i = 0; i < 10000; ++i)
            lines << line(QStringLiteral("\t  \t if x:\t rb'\\t'  \t f\"{ \ta\t:\t>{w}\t}\"\t# \t%1").arg(i));
        break;
    }
    const int count = lines.size();
    for (auto _ : state)
        highlightLines(shippedPython().hl, lines, 4);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["s/line"] = benchmark::Counter(double(state.iterations() * count),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PythonBadInput)->ArgName("case")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
