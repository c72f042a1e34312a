// Loading and saving text files through the text buffer, beside the floor
// that md5sum and iconv set on the same files (the loader hashes and decodes
// every byte; a file of line feeds only puts the whole cost in the lines),
// and the cost of a settings getter on a per-document instance that has
// nothing set. Fixtures are generated in a temporary folder.

#include "benchmain.h"
#include "processstatus.h"

#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orviktextbuffer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace
{
// The values travel as benchmark arguments, come back through state.range(0) and serve as keys in
// fixture(). They also show up in the benchmark names, as in loadFile/0 for Ascii80, so changing
// the order changes what results are called.
enum Fixture { Ascii80, MixedUtf8, SourceLines, OneLongLine, GzipLog, LineFeedsOnly };

const char *fixtureName(int fixture)
{
    // GzipLog is handled by the default branch. A new fixture needs a case of its own here, or it
    // would share the archive's file name.
    switch (fixture) {
    case Ascii80:
        return "ascii-100MB.txt";
    case MixedUtf8:
        return "mixed-utf8-100MB.txt";
    case SourceLines:
        return "source-1M-lines.cpp";
    case OneLongLine:
        return "one-line-50MB.txt";
    case LineFeedsOnly:
        return "line-feeds-6.9MB.txt";
    default:
        return "log-100MB.log.gz";
    }
}

// One folder for the whole run, made on first use and removed with its files when the process ends
// normally.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes whole copies of a chunk of at least 1 MiB made of whole units, so no unit is cut and the
// file may be larger than `size`. An 80-byte unit gives a chunk of 1048640 bytes, and 100 MiB
// become 100 chunks, 104864000 bytes. `unit` must not be empty, or the chunk would never fill.
// Returns false on the first short write.
bool writeRepeated(const QString &path, const QByteArray &unit, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += unit;
    for (qint64 written = 0; written < size; written += chunk.size()) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// The fixture's path, made on first use.
QString fixture(int which)
{
    // Failures are remembered too, as an empty path, so a fixture that could not be made is not
    // tried again and callers have to check for isEmpty().
    static std::map<int, QString> made;
    auto it = made.find(which);
    if (it != made.end())
        return it->second;
    const QString path = folder().filePath(QString::fromLatin1(fixtureName(which)));
    const qint64 mb = 1 << 20;
    bool ok = false;
    switch (which) {
    case Ascii80:
        // 79 characters and the line feed make 80 bytes a line.
        ok = writeRepeated(path, QByteArray(79, 'x') + '\n', 100 * mb);
        break;
    case MixedUtf8:
        ok = writeRepeated(
            path, QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c\u8a9e \u0416\u0443\u043a \U0001F600 text\n").toUtf8(),
            100 * mb);
        break;
    case SourceLines: {
        QFile file(path);
        ok = file.open(QIODevice::WriteOnly);
        // `ok` is part of the condition, so the first failed write ends the loop and marks the
        // fixture as failed.
        for (int i = 0; ok && i < 1000000; ++i)
            ok = file.write("    if (value" + QByteArray::number(i % 97)
                            + " > limit) { count += " + QByteArray::number(i) + "; }\n")
                 > 0;
        break;
    }
    case OneLongLine:
        // The unit has no line feed, so the whole file is one line.
        ok = writeRepeated(path, QByteArray("word, "), 50 * mb);
        break;
    case LineFeedsOnly: {
        // Every byte a line of its own: the cost is all in the lines.
        QFile file(path);
        // The byte count is compared as well, so a partly written file does not pass as a fixture.
        ok = file.open(QIODevice::WriteOnly) && file.write(QByteArray(6900000, '\n')) == 6900000;
        break;
    }
    case GzipLog: {
        const QString plain = folder().filePath(QStringLiteral("log-100MB.log"));
        // The log is written in full and then replaced by gzip with a file of the same name plus
        // ".gz", which is the name fixtureName() gives. gzip runs only if the writing succeeded,
        // and any exit code but 0 makes the fixture fail. The 100 MB are the size before
        // compression.
        ok = writeRepeated(plain, "2026-12-19 05:00:00 INFO request served in 12 ms from cache node 7\n", 100 * mb)
             && QProcess::execute(QStringLiteral("gzip"), {QStringLiteral("-f"), plain}) == 0;
        break;
    }
    }
    made[which] = ok ? path : QString();
    return made[which];
}

void loadFile(benchmark::State &state)
{
    const QString path = fixture(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the fixture could not be made");
        return;
    }
    // Read after the fixture exists, so memory used for generating it is already in the base
    // value.
    const qint64 before = processStatusBytes("VmRSS:");
    int lines = 0;
    qint64 resident = 0;
    for (auto _ : state) {
        Zazod::TextBuffer buffer(nullptr);
        // The codec is set before load(), which needs it to decode the bytes.
        buffer.setTextCodec(QTextCodec::codecForName("UTF-8"));
        bool errors = false;
        bool tooLong = false;
        if (!buffer.load(path, errors, tooLong, false) || errors)
            state.SkipWithError("the load failed");
        lines = buffer.lines();
        // Taken while the buffer is still alive, since it is destroyed at the end of the
        // iteration. The value of the last iteration is the one reported.
        resident = processStatusBytes("VmRSS:") - before;
    }
    state.counters["lines"] = lines;
    state.counters["resident bytes after load"] = double(resident);
    // The check avoids a division by zero when no lines were counted.
    state.counters["bytes per line"] = lines ? double(resident) / lines : 0.0;
    // VmHWM is the peak since the process started, so it can stem from an earlier benchmark or
    // fixture and not from this load.
    state.counters["peak resident (process)"] = double(processStatusBytes("VmHWM:"));
    // The size is that on disk, so for the gzip fixture the rate counts compressed bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}

// Loads the fixture once, untimed, and then saves it again and again to the same target, so from
// the second iteration on the target already exists.
void saveFile(benchmark::State &state)
{
    const QString path = fixture(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the fixture could not be made");
        return;
    }
    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(QTextCodec::codecForName("UTF-8"));
    bool errors = false;
    bool tooLong = false;
    if (!buffer.load(path, errors, tooLong, false)) {
        state.SkipWithError("the load failed");
        return;
    }
    const QString target = folder().filePath(QStringLiteral("saved-") + QFileInfo(path).fileName());
    for (auto _ : state) {
        if (!buffer.save(target))
            state.SkipWithError("the save failed");
    }
    // Here the size comes from the written file, not from the fixture, because the two can differ.
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(target).size());
}

// The floor: a program over the same file.
void referenceProgram(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    // The fixture is made before the loop, but starting the program is part of each measured
    // iteration.
    const QString path = fixture(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the fixture could not be made");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        // Output goes to the null device, so neither a pipe nor a disk adds to the floor; for
        // iconv that would be the whole converted text.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, QStringList(arguments) << path);
        // -1 waits without a time limit, as the default limit of 30 seconds could end the wait
        // early. A program that cannot be started also gives false here.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("the program failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}

void md5sumFloor(benchmark::State &state)
{
    referenceProgram(state, QStringLiteral("md5sum"), {});
}

void iconvFloor(benchmark::State &state)
{
    // UTF-16 is also what a QString holds, so this is the decoding step of a load on its own.
    referenceProgram(state, QStringLiteral("iconv"),
                     {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("UTF-16LE")});
}

// 10^7 getter calls on a per-document instance with nothing set.
void documentConfigGetters(benchmark::State &state)
{
    ZazodDocumentConfig *global = ZazodGlobal::self()->documentConfig();
    // The cast gives the null pointer its type and so settles which constructor is called. The
    // instance belongs to no document and no setting is made on it.
    ZazodDocumentConfig config(static_cast<ZazodDocument *>(nullptr));
    benchmark::DoNotOptimize(global);
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < 10000000; ++i) {
            // Letting the address escape makes the compiler assume that the object may have
            // changed, so it cannot read the tab width once and multiply. Using `sum` afterwards
            // keeps the loop from being dropped.
            benchmark::DoNotOptimize(&config);
            sum += config.tabWidth();
        }
        benchmark::DoNotOptimize(sum);
    }
    // Each iteration counts as 10000000 items, so the reported rate is in getter calls.
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000000);
}

// The iteration count is fixed at three because the files are large; otherwise the library would
// repeat runs to find a count by itself.
void allFixtures(benchmark::internal::Benchmark *b)
{
    for (int f : {Ascii80, MixedUtf8, SourceLines, OneLongLine, GzipLog, LineFeedsOnly})
        b->Arg(f);
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}

void textFixtures(benchmark::internal::Benchmark *b)
{
    // GzipLog is left out: the reference programs get the file as it is and would work on
    // compressed bytes, which is no floor for a load that unpacks them.
    for (int f : {Ascii80, MixedUtf8, SourceLines, OneLongLine, LineFeedsOnly})
        b->Arg(f);
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}
}

BENCHMARK(loadFile)->Apply(allFixtures);
BENCHMARK(saveFile)->Apply(allFixtures);
BENCHMARK(md5sumFloor)->Apply(textFixtures);
BENCHMARK(iconvFloor)->Apply(textFixtures);
BENCHMARK(documentConfigGetters)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)
