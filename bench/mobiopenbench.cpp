// Opening a book reads record 0 and record 1 only: the time must not follow
// the size of the book.

#include "document.h"
#include "mobiwriter.h"

#include <benchmark/benchmark.h>

namespace
{
QByteArray book(int size)
{
    QByteArray text;
    // The last paragraph may run past size before the cut, so some room is added to avoid a
    // reallocation.
    text.reserve(size + 80);
    text += "<html><head><dc:title>Bench</dc:title></head><body>\n";
    int n = 0;
    while (text.size() < size)
        text += "Paragraph " + QByteArray::number(n++) + " of a long book, with some words in it.\n";
    // Cuts to exactly size bytes, perhaps in mid-paragraph, and the last byte is then made a line
    // end.
    text.resize(size);
    text[size - 1] = '\n';
    MobiWriter::Record0 header;
    header.exth = {{100, "Author"}, {105, "Subject"}};
    return MobiWriter::palmDocBook(text, header);
}

void BM_Open(benchmark::State &state)
{
    const QByteArray file = book(int(state.range(0)));
    for (auto _ : state) {
        MobiWriter::MemoryStream stream(file);
        Mobipocket::Document doc(&stream);
        benchmark::DoNotOptimize(doc.metadata());
    }
    state.counters["book_MB"] = double(state.range(0)) / 1e6;
}
}

// The second book is twenty times the first, so times that stay close show that opening does not
// read the text.
BENCHMARK(BM_Open)->Arg(1000 * 1000)->Arg(20 * 1000 * 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
