// Reading, looking up and writing a configuration file of the size the
// syntax-definition cache reaches: a few hundred groups of a dozen keys;
// and reading a user's copy over a system-wide one that locks many groups.

#include "vconfig.h"
#include "vconfiggroup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
// Writes eight keys per group, so 400 groups make 3,200 entries. The file lasts only as long as
// dir, which the caller must keep.
QString makeFile(const QTemporaryDir &dir, int groups)
{
    const QString path = dir.filePath(QStringLiteral("benchrc"));
    VConfig config(path, VConfig::SimpleConfig);
    for (int g = 0; g < groups; ++g) {
        VConfigGroup group(&config, QStringLiteral("Cache /usr/share/revuvidur/syntax/language%1.xml").arg(g));
        group.writeEntry("name", QStringLiteral("Language %1").arg(g));
        group.writeEntry("section", "Sources");
        group.writeEntry("mimetype", "text/x-language;text/x-other");
        group.writeEntry("extension", "*.a;*.b;*.c");
        group.writeEntry("version", "1.0");
        group.writeEntry("priority", "5");
        group.writeEntry("hidden", false);
        group.writeEntry("lastModified", 1700000000 + g);
    }
    // The callers open the file again by its path, so the entries have to be on disk first.
    config.sync();
    return path;
}

void BM_ConfigOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, int(state.range(0)));
    for (auto _ : state) {
        VConfig config(path, VConfig::SimpleConfig);
        benchmark::DoNotOptimize(config.groupList().size());
    }
}
BENCHMARK(BM_ConfigOpen)->Arg(50)->Arg(400);

void BM_ConfigGroupExistsAndRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const int groups = int(state.range(0));
    VConfig config(makeFile(dir, groups), VConfig::SimpleConfig);
    for (auto _ : state) {
        for (int g = 0; g < groups; ++g) {
            // The name must follow the pattern in makeFile, or exists() is false and the read is
            // skipped. Building the name is part of the measured time.
            const VConfigGroup group(&config,
                                     QStringLiteral("Cache /usr/share/revuvidur/syntax/language%1.xml").arg(g));
            if (group.exists())
                benchmark::DoNotOptimize(group.readEntry("lastModified", 0));
        }
    }
}
BENCHMARK(BM_ConfigGroupExistsAndRead)->Arg(50)->Arg(400);

void BM_ConfigWriteAndSync(benchmark::State &state)
{
    QTemporaryDir dir;
    VConfig config(makeFile(dir, int(state.range(0))), VConfig::SimpleConfig);
    int n = 0;
    for (auto _ : state) {
        // The counter gives a new value on every pass, so sync() has a change to write.
        config.group("General").writeEntry("CachedVersion", ++n);
        benchmark::DoNotOptimize(config.sync());
    }
}
BENCHMARK(BM_ConfigWriteAndSync)->Arg(50)->Arg(400);

// The folders are chosen before anything asks for them.
QTemporaryDir &cascadeDirs()
{
    static QTemporaryDir dir;
    // A static initialiser runs once, and after dir, which it uses. The variables then hold for
    // the whole process, and the folder stays until exit.
    static const bool set = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("user"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("system"))));
        return QDir().mkpath(dir.filePath(QStringLiteral("user")))
               && QDir().mkpath(dir.filePath(QStringLiteral("system")));
    }();
    Q_UNUSED(set);
    return dir;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly truncates, so a run with another group count replaces the file left by the one
    // before.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Each group of the user's copy is checked against what the system copy
// locks: the cost should follow the number of groups, not its square.
void BM_ConfigOpenBesideLockedGroups(benchmark::State &state)
{
    // This call must come before the VConfig below, which is given a bare file name and finds both
    // copies through the variables set here.
    QTemporaryDir &dir = cascadeDirs();
    const int groups = int(state.range(0));
    QByteArray system;
    QByteArray user;
    for (int g = 0; g < groups; ++g) {
        // For g = 1 this gives "[Locked 1][$i]" with k=system; the [$i] locks the group. The
        // user's groups have other names, so none of them is locked, yet each must be checked.
        system += "[Locked " + QByteArray::number(g) + "][$i]\nk=system\n";
        user += "[Free " + QByteArray::number(g) + "]\nk=user\n";
    }
    writeBytes(dir.filePath(QStringLiteral("system/benchlockedrc")), system);
    writeBytes(dir.filePath(QStringLiteral("user/benchlockedrc")), user);
    for (auto _ : state) {
        VConfig config(QStringLiteral("benchlockedrc"), VConfig::NoGlobals);
        // "Locked 1" exists from two groups up; the smallest run has 1,000.
        benchmark::DoNotOptimize(config.isGroupImmutable(QStringLiteral("Locked 1")));
    }
}
// Each step has four times the groups: linear cost grows about fourfold per step, quadratic cost
// about sixteenfold.
BENCHMARK(BM_ConfigOpenBesideLockedGroups)->Arg(1000)->Arg(4000)->Arg(16000);
}

// The runner's own main: these benchmarks run without an application object.
BENCHMARK_MAIN();
