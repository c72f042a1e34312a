// Collecting the document's words for completion over generated documents
// of random words: 1,000,000 characters (the limit of automatic starts) and
// 10,000,000 (manual starts only). Reports the peak resident memory and the
// time of grep -oE '[[:alnum:]_]{4,}' | sort -u over the same text.

#include "benchmain.h"
#include "processstatus.h"
#include "viewbenchsupport.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikwordcompletion.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

namespace
{
// Lines of about 80 characters of words of 2 to 12 letters, digits and "_".
QString randomText(int characters)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    quint32 seed = 4711;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    QString text;
    text.reserve(characters + 100);
    int column = 0;
    while (text.size() < characters) {
        const int length = 2 + int(next() % 11);
        for (int i = 0; i < length; ++i)
            text += QLatin1Char(alphabet[next() % 63]);
        column += length + 1;
        if (column > 80) {
            text += QLatin1Char('\n');
            column = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

void BM_AllMatches(benchmark::State &state)
{
    const QString text = randomText(int(state.range(0)));
    ZazodDocument doc;
    doc.setText(text);
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodViewConfig::global()->setWordCompletionMinimalWordLength(3);
    ZazodWordCompletionModel *model = ZazodGlobal::self()->wordCompletionModel();
    const Penna::Range nowhere(Penna::Cursor(doc.lines(), 0), Penna::Cursor(doc.lines(), 0));
    int words = 0;
    QElapsedTimer timer;
    qint64 total = 0;
    for (auto _ : state) {
        timer.start();
        words = model->allMatches(view.get(), nowhere).size();
        total += timer.nsecsElapsed();
        benchmark::DoNotOptimize(words);
    }
    const double ours = total / 1e6 / double(state.iterations());
    const double grep = 1000
                        * ViewBench::programSeconds(
                            doc, QStringLiteral("sh"),
                            {QStringLiteral("-c"),
                             QStringLiteral("grep -oE '[[:alnum:]_]{4,}' \"$1\" | LC_ALL=C sort -u >/dev/null"),
                             QStringLiteral("sh")});
    state.counters["words"] = words;
    state.counters["peak_MB"] = processStatusBytes("VmHWM:") / 1048576.0;
    state.counters["grep_ms"] = grep;
    state.counters["ratio_to_grep"] = grep > 0 ? ours / grep : 0;
}
BENCHMARK(BM_AllMatches)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
