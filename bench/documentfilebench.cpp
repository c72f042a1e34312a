// Costs of a document's file cycle: opening a 100 MB file end to end (file
// type, directory-file search, variables, load), plain and gzip-compressed,
// with the peak resident memory; saving it with trailing-space removal of
// every line and a local backup; the directory-file search from a folder 12
// levels deep; reading the variables of a document of a million lines;
// and, on program-like text of 69 bytes a line (1,000,000 lines in 69 MB),
// opening, closing and saving beside their floors: reading the bytes with
// their MD5 digest, and encoding the text to UTF-8 written through a save
// file with its digest. Odd files (one long line, line feeds only, mixed line
// ends, UTF-16) open beside the same floor, also with the editor object made
// for the open as a first document makes it.

#include "benchmain.h"
#include "processstatus.h"

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orviktextbuffer.h"

#include <penna/message.h>
#include <vfilterdev.h>
#include <vurl.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <malloc.h>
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

enum ProgramFile { Program10MB, Program69MB, Program300MB, OneLine, LineFeedsOnly, MixedLineEnds, Utf16 };

// Starts a new peak of the resident memory, with the heap's free memory
// given back first so that the open cannot hide in it.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// One line of about 69 bytes (line end included) that differs from line to line.
QByteArray programLine(int i)
{
    QByteArray line = "    int v" + QByteArray::number(i % 9973).rightJustified(4, '0') + " = compute(v"
                      + QByteArray::number(i % 997).rightJustified(3, '0') + ", \"text\", " + QByteArray::number(i % 89)
                      + "); // ";
    static const QByteArray filler = "note on the step of the loop";
    line += filler.left(68 - line.size());
    return line;
}

// The fixture's path, made on first use.
QString programFile(int which)
{
    static const char *const names[] = {"program-10MB.cpp",  "program-69MB.cpp",     "program-300MB.cpp",
                                        "one-line-69MB.txt", "line-feeds-6.9MB.txt", "mixed-ends-69MB.txt",
                                        "program-utf16.txt"};
    const QString path = workDir().filePath(QString::fromLatin1(names[which]));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const qint64 megabyte = 1000 * 1000;
    QByteArray chunk;
    auto flush = [&file, &chunk](bool last) {
        if (chunk.size() >= (1 << 20) || last) {
            file.write(chunk);
            chunk.clear();
        }
    };
    if (which <= Program300MB || which == MixedLineEnds) {
        const qint64 size = (which == Program10MB ? 10 : which == Program300MB ? 300 : 69) * megabyte;
        static const char *const ends[] = {"\n", "\r\n", "\r"};
        qint64 written = 0;
        for (int i = 0; written < size; ++i) {
            QByteArray line = programLine(i);
            line += which == MixedLineEnds ? ends[i % 3] : "\n";
            written += line.size();
            chunk += line;
            flush(false);
        }
    } else if (which == OneLine) {
        for (qint64 written = 0; written < 69 * megabyte; written += 6) {
            chunk += "word, ";
            flush(false);
        }
    } else if (which == LineFeedsOnly) {
        // A tenth of the other files: every byte is a line of its own.
        for (int i = 0; i < 69; ++i)
            file.write(QByteArray(100 * 1000, '\n'));
    } else {
        QString text;
        for (int i = 0; i < 1000000; ++i)
            text += QString::fromLatin1(programLine(i)) + QLatin1Char('\n');
        file.write(QTextCodec::codecForName("UTF-16LE")->fromUnicode(QChar(0xfeff) + text));
    }
    flush(true);
    return path;
}

// The floor of an open: the file's bytes read with their MD5 digest.
void BM_OpenFloor(benchmark::State &state)
{
    const QString path = programFile(int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no fixture");
            return;
        }
        QCryptographicHash hash(QCryptographicHash::Md5);
        QByteArray chunk(262144, Qt::Uninitialized);
        for (qint64 got; (got = file.read(chunk.data(), chunk.size())) > 0;)
            hash.addData(chunk.constData(), int(got));
        benchmark::DoNotOptimize(hash.result());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_OpenFloor)->DenseRange(Program10MB, Utf16)->Unit(benchmark::kMillisecond)->UseRealTime();

// openUrl until loaded, with the peak resident memory of the open over the
// file's size. One open before the measured ones leaves out what only the
// process's first open pays (code paged in, file types and modes read).
// With freshEditor each open also makes the editor object, as the first
// document of an editor does; otherwise an empty document keeps it alive.
void openProgramFile(benchmark::State &state, bool freshEditor)
{
    const QString path = programFile(int(state.range(0)));
    const qint64 size = QFile(path).size();
    double peak = 0;
    int lines = 0;
    // The editor object lives while any document does.
    std::unique_ptr<QuietDocument> keepsEditor;
    if (!freshEditor)
        keepsEditor = std::make_unique<QuietDocument>();
    {
        QuietDocument warmUp;
        warmUp.openUrl(VUrl::fromPath(path));
    }
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const qint64 before = processStatusBytes("VmRSS:");
        state.ResumeTiming();
        auto doc = std::make_unique<QuietDocument>();
        if (!doc->openUrl(VUrl::fromPath(path))) {
            state.SkipWithError("open failed");
            return;
        }
        state.PauseTiming();
        peak = std::max(peak, double(processStatusBytes("VmHWM:") - before) / size);
        lines = doc->lines();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["peak_over_size"] = peak;
    state.counters["lines"] = lines;
}

void BM_OpenProgramFile(benchmark::State &state)
{
    openProgramFile(state, false);
}
BENCHMARK(BM_OpenProgramFile)
    ->DenseRange(Program10MB, Utf16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void BM_OpenProgramFileFreshEditor(benchmark::State &state)
{
    openProgramFile(state, true);
}
BENCHMARK(BM_OpenProgramFileFreshEditor)
    ->Arg(Program69MB)
    ->Arg(LineFeedsOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// Destroying the opened document of a million lines, and that over its open.
void BM_CloseProgramFile(benchmark::State &state)
{
    const QString path = programFile(Program69MB);
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer timer;
        timer.start();
        auto *doc = new QuietDocument;
        if (!doc->openUrl(VUrl::fromPath(path))) {
            state.SkipWithError("open failed");
            return;
        }
        const qint64 open = timer.nsecsElapsed();
        state.ResumeTiming();
        timer.restart();
        delete doc;
        ratio = std::max(ratio, double(timer.nsecsElapsed()) / open);
    }
    state.counters["close_over_open"] = ratio;
}
BENCHMARK(BM_CloseProgramFile)->Unit(benchmark::kMillisecond)->Iterations(2);

QuietDocument &openedProgram()
{
    static QuietDocument *doc = [] {
        const QString path = workDir().filePath(QStringLiteral("save-program.cpp"));
        QFile::remove(path);
        QFile::copy(programFile(Program69MB), path);
        auto *d = new QuietDocument;
        d->openUrl(VUrl::fromPath(path));
        return d;
    }();
    return *doc;
}

// The floor of a save: the same text encoded to UTF-8, written through a
// save file, with the digest of the bytes.
void BM_SaveFloor(benchmark::State &state)
{
    const QString text = openedProgram().text();
    const QString path = workDir().filePath(QStringLiteral("save-floor.cpp"));
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    for (auto _ : state) {
        const QByteArray bytes = codec->fromUnicode(text);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            state.SkipWithError("write failed");
            return;
        }
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving the unchanged document of a million lines (its digest included).
void BM_SaveUnchanged(benchmark::State &state)
{
    QuietDocument &doc = openedProgram();
    for (auto _ : state) {
        if (!doc.save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFile(doc.localFilePath()).size());
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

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
