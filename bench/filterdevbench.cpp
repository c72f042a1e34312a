// Reading compressed data through the filter devices, per format.

#include "vfilterdev.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace
{
// Builds a text in memory, compresses it before the timed loop and measures reading it back. Each
// pass opens a new device over the same bytes, so decoding starts from the beginning, and the rate
// counts decompressed bytes.
QByteArray sampleText()
{
    QByteArray text;
    for (int i = 0; i < 50000; ++i)
        text += "line " + QByteArray::number(i) + " of a text file that an editor would load\n";
    return text;
}

QByteArray compressed(VFilterDev::CompressionType type, const QByteArray &data)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    VFilterDev device(&buffer, type, false);
    device.open(QIODevice::WriteOnly);
    device.write(data);
    // Closing finishes the compressed stream, so it must come before out is returned.
    device.close();
    return out;
}

void readCompressed(benchmark::State &state)
{
    const auto type = VFilterDev::CompressionType(state.range(0));
    const QByteArray text = sampleText();
    QByteArray bytes = compressed(type, text);
    QByteArray chunk(262144, Qt::Uninitialized);
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        VFilterDev device(&buffer, type, false);
        device.open(QIODevice::ReadOnly);
        qint64 total = 0;
        // Stops at 0 or a negative result; an early stop shows as a short total. The 2,588,890
        // bytes need at least ten reads of this chunk size.
        for (qint64 n; (n = device.read(chunk.data(), chunk.size())) > 0;)
            total += n;
        if (total != text.size())
            state.SkipWithError("the data did not come back whole");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
}

BENCHMARK(readCompressed)
    ->Arg(VFilterDev::GZip)
    ->Arg(VFilterDev::BZip2)
    ->Arg(VFilterDev::Xz)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
