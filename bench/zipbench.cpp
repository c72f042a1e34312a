// Reading zip archives: opening one of many small members (its directory),
// and reading a large deflated member to the end.

#include "vzip.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Times VZip opening an archive and looking up one name, and reading one large member through its
// device. Each benchmark writes its archive before the timed loop and constructs a new VZip in
// every iteration, so no reader object is reused. The QTemporaryDir has to outlive the loop,
// because its destructor removes the archive.
QString makeArchive(const QTemporaryDir &dir, int members)
{
    const QString path = dir.filePath(QStringLiteral("bench.zip"));
    VZip zip(path);
    zip.open(QIODevice::WriteOnly);
    for (int i = 0; i < members; ++i)
        zip.writeFile(QStringLiteral("folder/member%1.txt").arg(i), QString(), QString(),
                      "member " + QByteArray::number(i));
    zip.close();
    return path;
}

qint64 readToEnd(QIODevice *device)
{
    static char buffer[65536];
    qint64 total = 0;
    qint64 got;
    while ((got = device->read(buffer, sizeof buffer)) > 0)
        total += got;
    // An error after some good blocks still gives -1, which can never equal an expected size.
    return got < 0 ? -1 : total;
}

void BM_ZipOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeArchive(dir, int(state.range(0)));
    for (auto _ : state) {
        VZip zip(path);
        if (!zip.open(QIODevice::ReadOnly))
            state.SkipWithError("the archive does not open");
        benchmark::DoNotOptimize(zip.entry(QStringLiteral("folder/member0.txt")));
    }
    // Counts members, not opens: ten iterations over 1,000 members make 10,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZipOpen)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);

// A deflated member of 64 MB read in 64 KB blocks.
void BM_ZipReadMember(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("member.zip"));
    QByteArray data;
    for (int i = 0; data.size() < 64 * 1024 * 1024; ++i)
        data += "line " + QByteArray::number(i * 7919 % 100003) + " of the member\n";
    {
        VZip zip(path);
        zip.open(QIODevice::WriteOnly);
        zip.writeFile(QStringLiteral("member.bin"), QString(), QString(), data);
        // The archive has to be closed before the loop below opens it for reading.
        zip.close();
    }
    for (auto _ : state) {
        VZip zip(path);
        zip.open(QIODevice::ReadOnly);
        // Declared after zip, so the device is destroyed before the archive it reads from.
        std::unique_ptr<QIODevice> device(zip.createDevice(QStringLiteral("member.bin")));
        if (!device || readToEnd(device.get()) != data.size())
            state.SkipWithError("the member does not read whole");
    }
    // The rate is in uncompressed bytes.
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ZipReadMember)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
