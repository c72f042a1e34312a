// The cost of a watcher notice about a changed file: the digest of the file
// on disk is taken again (one read pass) and compared with the known one.

#include "benchmain.h"

#include "orvikdocument.h"

#include <vurl.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
const qint64 fileSize = qint64(100) * 1024 * 1024;

bool writeLargeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk;
    for (int i = 0; chunk.size() < 1024 * 1024; ++i)
        chunk += "line " + QByteArray::number(i) + " of a large file that another program rewrote\n";
    chunk.truncate(1024 * 1024);
    for (qint64 written = 0; written < fileSize; written += chunk.size()) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// A notice about a 100 MB file whose bytes did not change (a touch): the
// check reads the whole file once and raises nothing.
void BM_DirtyNoticeDigest(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/large.txt");
    {
        QFile small(path);
        if (!small.open(QIODevice::WriteOnly) || small.write("small\n") != 6) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    ZazodDocument doc;
    doc.openUrl(VUrl::fromPath(path));
    if (!writeLargeFile(path)) {
        state.SkipWithError("cannot write the large file");
        return;
    }
    // The first notice takes the new digest; the state is put back so that
    // the measured notices run the whole comparison.
    doc.slotModOnHdDirty(path);
    doc.setModifiedOnDisk(Penna::ModificationInterface::OnDiskUnmodified);

    for (auto _ : state) {
        doc.slotModOnHdDirty(path);
        benchmark::DoNotOptimize(doc.isModifiedOnDisk());
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
    if (doc.isModifiedOnDisk())
        state.SkipWithError("an unchanged file counted as modified");
}
BENCHMARK(BM_DirtyNoticeDigest)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
