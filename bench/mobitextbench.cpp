// Whole-text decoding of generated books: PalmDOC and HUFF/CDIC, 20 MB each.

#include "document.h"
#include "mobiwriter.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace
{
QByteArray bookText(int size)
{
    static const char *const words[] = {"the",   "reader",  "walked", "into", "a",   "quiet",   "room", "and",
                                        "found", "caf\xe9", "pages",  "of",   "old", "letters", "with", "ink"};
    // The fixed seed gives the same text in every run, so results can be compared.
    QRandomGenerator rng(7);
    QByteArray text;
    text.reserve(size + 64);
    while (text.size() < size) {
        text += words[rng.bounded(16)];
        // About one word in twelve ends a sentence.
        text += rng.bounded(12) == 0 ? ".\n" : " ";
    }
    text.resize(size);
    text[size - 1] = '\n';
    return text;
}

double peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process and never falls, so
    // a later benchmark's figure includes the memory of earlier ones.
    return double(usage.ru_maxrss) / 1024.0;
}

void decodeWhole(benchmark::State &state, const QByteArray &file, qint64 textBytes)
{
    for (auto _ : state) {
        MobiWriter::MemoryStream stream(file);
        // A new document for each iteration keeps decoded text from being carried over.
        Mobipocket::Document doc(&stream);
        benchmark::DoNotOptimize(doc.text(-1));
    }
    // Counts decoded bytes, not the smaller compressed file.
    state.SetBytesProcessed(state.iterations() * textBytes);
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_PalmDocText(benchmark::State &state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count.
    static const QByteArray text = bookText(20 * 1000 * 1000);
    static const QByteArray file = MobiWriter::palmDocBook(text);
    decodeWhole(state, file, text.size());
}

void BM_HuffdicText(benchmark::State &state)
{
    static const QByteArray text = bookText(20 * 1000 * 1000);
    static const QByteArray file = MobiWriter::huffdicBook(text);
    decodeWhole(state, file, text.size());
}
}

BENCHMARK(BM_PalmDocText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuffdicText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
