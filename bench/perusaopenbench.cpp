// The viewer component's opening and reloading: decompressing large gzip,
// bzip2 and xz inputs into a temporary copy (throughput and peak memory,
// with the command-line tools' own decompression into a null sink as the
// floor), and a reload of a 1000-page document from the change notice to the
// restored place (the 750 ms wait left out).
//
// The compressed inputs are generated once, PERUSA_BENCH_COMPRESSED_MB
// megabytes of text each (200 by default).

#include "benchmain.h"
#include "perusabenchhome.h"
#include "processstatus.h"

#include "part.h"
#include "sidebar.h"

#include <vcomponentdata.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QFile>
#include <QProcess>

namespace
{
struct Format {
    const char *program;
    const char *suffix;
    const char *filter;
};
const Format formats[] = {
    {"gzip", ".gz", "application/x-gzip"},
    {"bzip2", ".bz2", "application/x-bzip"},
    {"xz", ".xz", "application/x-xz"},
};

qint64 inputBytes()
{
    const int mb = qEnvironmentVariableIntValue("PERUSA_BENCH_COMPRESSED_MB");
    return qint64(mb > 0 ? mb : 200) * 1024 * 1024;
}

// The compressed input of one format, made on first use with the tool itself.
QString compressedInput(const Format &format)
{
    const QString plain = PerusaBench::home().dir.filePath(QStringLiteral("input.txt"));
    if (!QFile::exists(plain)) {
        QFile file(plain);
        file.open(QIODevice::WriteOnly);
        QByteArray block;
        for (int i = 0; block.size() < 1024 * 1024; ++i)
            block += "line " + QByteArray::number(i) + " of a large document, squeezed by the benchmark\n";
        for (qint64 written = 0; written < inputBytes(); written += block.size())
            file.write(block);
    }
    const QString packed = plain + QLatin1String(format.suffix);
    if (!QFile::exists(packed)) {
        QProcess process;
        process.setStandardInputFile(plain);
        process.setStandardOutputFile(packed);
        process.start(QString::fromLatin1(format.program), {QStringLiteral("-1"), QStringLiteral("-c")});
        process.waitForFinished(-1);
    }
    return packed;
}

class BenchPart : public Perusa::Part
{
public:
    using Part::handleCompressed;
    using Part::Part;
    using Part::slotDoFileDirty;
};

void handleCompressed(benchmark::State &state)
{
    PerusaBench::ensureSettings();
    const Format &format = formats[state.range(0)];
    const QString input = compressedInput(format);
    QWidget window;
    BenchPart part(&window, nullptr, QVariantList(), VComponentData("perusa"));
    const qint64 before = processStatusBytes("VmHWM:");
    for (auto _ : state) {
        QString dest;
        if (!part.handleCompressed(dest, input, QLatin1String(format.filter))) {
            state.SkipWithError("the input did not decompress");
            break;
        }
        benchmark::DoNotOptimize(dest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * inputBytes());
    state.counters["peak_rss_growth_MB"] = double(processStatusBytes("VmHWM:") - before) / (1024 * 1024);
    state.SetLabel(format.program);
}

// The floor: the tool's own decompression into /dev/null.
void toolDecompression(benchmark::State &state)
{
    PerusaBench::home();
    const Format &format = formats[state.range(0)];
    const QString input = compressedInput(format);
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QString::fromLatin1(format.program), {QStringLiteral("-dc"), input});
        process.waitForFinished(-1);
        if (process.exitCode() != 0) {
            state.SkipWithError("the tool failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * inputBytes());
    state.SetLabel(format.program);
}

void reloadThousandPages(benchmark::State &state)
{
    PerusaBench::ensureSettings();
    const QString path = FixtureHost::writeDocument(PerusaBench::home().dir.path(), QStringLiteral("reload.pfixture"),
                                                    "pages 1000 600 800\n");
    QWidget window;
    BenchPart part(&window, nullptr, QVariantList(), VComponentData("perusa"));
    VScriptedDialogResponder none;
    if (!part.openUrl(VUrl::fromPath(path))) {
        state.SkipWithError("the document did not open");
        return;
    }
    part.document()->setViewport(Perusa::DocumentViewport(700));
    for (auto _ : state) {
        part.slotDoFileDirty();
        if (part.document()->viewport().pageNumber != 700) {
            state.SkipWithError("the place was not restored");
            break;
        }
    }
}
}

BENCHMARK(handleCompressed)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(toolDecompression)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(reloadThousandPages)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QApplication)
