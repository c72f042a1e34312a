// Costs of a document's file cycle: opening a 100 MB file end to end (file
// type, directory-file search, variables, load), plain and gzip-compressed,
// with the peak resident memory; saving it with trailing-space removal of
// every line and a local backup; the directory-file search from a folder 12
// levels deep; and reading the variables of a document of a million lines.

#include "benchmain.h"

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orviktextbuffer.h"

#include <penna/message.h>
#include <vfilterdev.h>
#include <vurl.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <sys/resource.h>

namespace
{
const QByteArray s_line = "the quick brown fox jumps over the lazy dog, and then some more words follow.   \n";

class QuietDocument : public ZazodDocument
{
public:
    bool postMessage(Penna::Message *message) override
    {
        delete message;
        return true;
    }
};

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

double peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A file of about 100 MB of text lines (trailing blanks included), made once.
QString bigFile(bool compressed)
{
    const QString path = workDir().filePath(compressed ? QStringLiteral("big.txt.gz") : QStringLiteral("big.txt"));
    if (QFile::exists(path))
        return path;
    std::unique_ptr<QIODevice> device;
    if (compressed)
        device.reset(new VFilterDev(new QFile(path), VFilterDev::GZip));
    else
        device.reset(new QFile(path));
    if (!device->open(QIODevice::WriteOnly))
        return QString();
    QByteArray block;
    for (int i = 0; i < 1024; ++i)
        block += s_line;
    const qint64 target = 100LL * 1024 * 1024;
    for (qint64 written = 0; written < target; written += block.size())
        device->write(block);
    device->close();
    return path;
}

void BM_OpenLarge(benchmark::State &state)
{
    const bool compressed = state.range(0) != 0;
    const QString path = bigFile(compressed);
    if (path.isEmpty()) {
        state.SkipWithError("no fixture");
        return;
    }
    for (auto _ : state) {
        QuietDocument doc;
        if (!doc.openUrl(VUrl::fromPath(path))) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(doc.lines());
        state.PauseTiming();
        doc.closeUrl(false);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * 100LL * 1024 * 1024);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_OpenLarge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveLargeStripAllWithBackup(benchmark::State &state)
{
    const QString source = bigFile(false);
    const QString path = workDir().filePath(QStringLiteral("save.txt"));
    QFile::remove(path);
    if (source.isEmpty() || !QFile::copy(source, path)) {
        state.SkipWithError("no fixture");
        return;
    }
    QuietDocument doc;
    doc.config()->setRemoveSpaces(2);
    doc.config()->setBackupFlags(1);
    if (!doc.openUrl(VUrl::fromPath(path))) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Blanks back on every line, so that each save strips them again.
        doc.editStart();
        for (int i = 0; i + 1 < doc.lines(); ++i)
            doc.editInsertText(i, doc.lineLength(i), QStringLiteral("   "));
        doc.editEnd();
        state.ResumeTiming();
        if (!doc.save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_SaveLargeStripAllWithBackup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DirConfigSearchDeep(benchmark::State &state)
{
    QString folder = workDir().filePath(QStringLiteral("deep"));
    for (int i = 0; i < 12; ++i)
        folder += QStringLiteral("/level%1").arg(i);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1String("/file.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("text\n");
    file.close();

    QuietDocument doc;
    doc.config()->setSearchDirConfigDepth(int(state.range(0)));
    doc.openUrl(VUrl::fromPath(path));
    for (auto _ : state)
        doc.readDirConfig();
}
BENCHMARK(BM_DirConfigSearchDeep)->Arg(9)->Arg(12);

void BM_ReadVariablesMillionLines(benchmark::State &state)
{
    QuietDocument doc;
    ZazodBuffer &buffer = doc.buffer();
    const QString modeline = QStringLiteral("// zazod: tab-width 4; indent-width 4; replace-tabs on; probe x;");
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), modeline);
    for (int i = 1; i < 1000000; ++i) {
        buffer.wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), modeline);
    }
    buffer.finishEditing();
    for (auto _ : state)
        doc.readVariables();
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_ReadVariablesMillionLines)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
