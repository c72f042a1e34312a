// One million appends of 16 bytes to a growtext buffer, next to
// std::string::append. The buffer grows to the exact size each time, so
// this shows what that costs.

#include "growtext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const char Piece[] = "0123456789abcdef";
const int Appends = 1000000;

void BM_GrowTextAppend(benchmark::State &state)
{
    for (auto _ : state) {
        text_buffer buffer;
        text_init(&buffer);
        for (int i = 0; i < Appends; ++i)
            text_append_n(&buffer, Piece, 16);
        benchmark::DoNotOptimize(buffer.data);
        text_destroy(&buffer);
    }
    state.SetBytesProcessed(state.iterations() * Appends * 16);
}
BENCHMARK(BM_GrowTextAppend)->Unit(benchmark::kMillisecond);

void BM_StdStringAppend(benchmark::State &state)
{
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < Appends; ++i)
            text.append(Piece, 16);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * Appends * 16);
}
BENCHMARK(BM_StdStringAppend)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
