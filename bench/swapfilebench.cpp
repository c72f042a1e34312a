// Costs of the crash-recovery journal: typing one-character transactions
// with the journal recording and without it, replaying a long journal onto
// a large document, and replaying one record of many lines put in.

#include "benchmain.h"
#include "journalnamefloor.h"
#include "processstatus.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orvikundomanager.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace
{
void fillLines(ZazodDocument &doc, int lines)
{
    ZazodBuffer &buffer = doc.buffer();
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), QStringLiteral("line of text"));
    for (int i = 1; i < lines; ++i) {
        buffer.wrapLine(Penna::Cursor(i - 1, 12));
        buffer.insertText(Penna::Cursor(i, 0), QStringLiteral("line of text"));
    }
    buffer.finishEditing();
}

// A document loaded from a one-line file at path, its journal switched on
// or off.
std::unique_ptr<ZazodDocument> journalledDocument(const QString &path, bool journal)
{
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("start\n");
    }
    auto doc = std::make_unique<ZazodDocument>();
    bool encodingErrors = false;
    bool wrapped = false;
    doc->buffer().setTextCodec(QTextCodec::codecForName("UTF-8"));
    doc->buffer().load(path, encodingErrors, wrapped, false);
    doc->swapFile()->setTrackingEnabled(journal);
    return doc;
}

// A journal for no file (its digest is not checked): the header, then what
// records writes.
QByteArray journalWith(const std::function<void(QDataStream &)> &records)
{
    QByteArray journal;
    QBuffer device(&journal);
    device.open(QIODevice::WriteOnly);
    QDataStream stream(&device);
    stream.setVersion(QDataStream::Qt_4_8);
    stream << QByteArray("Zazod Swap File 2.0") << QByteArray(16, '\0');
    records(stream);
    return journal;
}

void replay(ZazodDocument &doc, QByteArray &journal)
{
    QBuffer device(&journal);
    device.open(QIODevice::ReadOnly);
    QDataStream stream(&device);
    stream.setVersion(QDataStream::Qt_4_8);
    doc.swapFile()->recover(stream, false);
}

// 10,000 transactions of one typed character each; range(0) switches the
// journal on (1) or off (0).
void BM_TypingTransactions(benchmark::State &state)
{
    const bool journal = state.range(0) != 0;
    const int transactions = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto doc = journalledDocument(dir.path() + QStringLiteral("/typed.txt"), journal);
        state.ResumeTiming();
        for (int i = 0; i < transactions; ++i) {
            doc->editStart();
            doc->editInsertText(0, i, QStringLiteral("x"));
            doc->editEnd();
        }
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * transactions);
}
BENCHMARK(BM_TypingTransactions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One character typed into the unmodified document and undone again: the
// document turns modified and back with every pair, and the journal follows
// it each time; range(0) switches the journal on (1) or off (0).
void BM_ModifiedToggle(benchmark::State &state)
{
    QTemporaryDir dir;
    auto doc = journalledDocument(dir.path() + QStringLiteral("/toggled.txt"), state.range(0) != 0);
    for (auto _ : state) {
        doc->insertText(Penna::Cursor(0, 2), QStringLiteral("x"));
        doc->undo();
    }
    if (doc->isModified())
        state.SkipWithError("the undo did not bring the document back to its file");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ModifiedToggle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor of a journal that must be gone while the document is unmodified
// and back with the next edit: dropping the name of a small file that keeps
// a second name beside the document and linking it again (2), renaming it
// away and back (1), and the first way, creating it and removing it again
// (0).
void BM_JournalNameFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path() + QStringLiteral("/.toggled.txt.zazod-swp"));
    const QByteArray aside = name + ".idle";
    const bool link = state.range(0) == 2;
    const bool rename = state.range(0) == 1;
    const char header[] = "journal header";
    int fd = -1;
    if (rename || link) {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        (void)!::write(fd, header, sizeof(header));
    }
    if (link)
        (void)!::link(name.constData(), aside.constData());
    for (auto _ : state) {
        if (link) {
            JournalNameFloor::dropAndLinkBack(name, aside);
        } else if (rename) {
            ::rename(name.constData(), aside.constData());
            ::rename(aside.constData(), name.constData());
        } else {
            const int created = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            (void)!::write(created, header, sizeof(header));
            ::close(created);
            ::unlink(name.constData());
        }
    }
    if (fd >= 0)
        ::close(fd);
}
BENCHMARK(BM_JournalNameFloor)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A journal of 100,000 records (transactions of one insertion, one removal
// and a split and join) replayed onto a document of a million lines.
void BM_ReplayJournal(benchmark::State &state)
{
    const int lines = 1000000;
    const int records = 100000;

    QByteArray journal = journalWith([&](QDataStream &stream) {
        int written = 0;
        for (int i = 0; written < records; ++i) {
            const qint32 line = qint32((i * 7919) % lines);
            stream << qint8('S') << qint8('I') << line << qint32(0) << QByteArray("ab");
            stream << qint8('R') << line << qint32(0) << qint32(1);
            stream << qint8('W') << line << qint32(1) << qint8('U') << qint32(line + 1) << qint8('E');
            written += 6;
        }
    });

    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        fillLines(*doc, lines);
        state.ResumeTiming();
        replay(*doc, journal);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_ReplayJournal)->Iterations(1)->Unit(benchmark::kMillisecond);

// Transactions of one insertion of 1,000 characters each at the start of the
// first line, replayed onto a one-line document: the line grows by each, so
// that a replay that copied the line at each insertion would grow with the
// square of the journal. range(0) is the number of insertions; range(1)
// highlights the document as C++ from its first line on before the replay (1)
// or not at all (0).
void BM_ReplayInsertsAtLineStart(benchmark::State &state)
{
    const int inserts = int(state.range(0));
    const bool highlighted = state.range(1) != 0;
    const QByteArray text(1000, 'i');
    QByteArray journal = journalWith([&](QDataStream &stream) {
        for (int i = 0; i < inserts; ++i)
            stream << qint8('S') << qint8('I') << qint32(0) << qint32(0) << text << qint8('E');
    });

    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        if (highlighted) {
            doc->setHighlightingMode(QStringLiteral("C++"));
            doc->buffer().ensureHighlighted(0);
            ok = ok && doc->buffer().highlightedUpTo() > 0;
        }
        state.ResumeTiming();
        replay(*doc, journal);
        state.PauseTiming();
        ok = ok && doc->lineLength(0) == inserts * text.size();
        doc.reset();
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("the first line was not highlighted, or the insertions were not replayed");
    state.SetBytesProcessed(state.iterations() * journal.size());
}
BENCHMARK(BM_ReplayInsertsAtLineStart)
    ->Args({5000, 0})
    ->Args({50000, 0})
    ->Args({5000, 1})
    ->Args({50000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Other shapes of journal on long lines, range(1) transactions of each
// replayed onto a document of two lines of 1,000,000 characters: typing one
// character at a time in the middle of the first line (0), deleting one at a
// time there (1), splitting the first line in its middle and joining it again
// (2), and putting 100 characters at the start of each line in turn (3).
void BM_ReplayLongLineShapes(benchmark::State &state)
{
    const int shape = int(state.range(0));
    const int transactions = int(state.range(1));
    const qint32 middle = 500000;
    const QByteArray hundred(100, 'h');
    QByteArray journal = journalWith([&](QDataStream &stream) {
        for (int i = 0; i < transactions; ++i) {
            stream << qint8('S');
            if (shape == 0)
                stream << qint8('I') << qint32(0) << qint32(middle + i) << QByteArray("t");
            else if (shape == 1)
                stream << qint8('R') << qint32(0) << qint32(middle - i - 1) << qint32(middle - i);
            else if (shape == 2)
                stream << qint8('W') << qint32(0) << middle << qint8('U') << qint32(1);
            else
                stream << qint8('I') << qint32(i % 2) << qint32(0) << hundred;
            stream << qint8('E');
        }
    });

    bool replayed = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        doc->setText(QString(1000000, QLatin1Char('a')) + QLatin1Char('\n') + QString(1000000, QLatin1Char('b')));
        const int undoSteps = doc->undoCount();
        state.ResumeTiming();
        replay(*doc, journal);
        state.PauseTiming();
        replayed = replayed && doc->undoCount() == undoSteps + transactions;
        doc.reset();
        state.ResumeTiming();
    }
    if (!replayed)
        state.SkipWithError("the transactions were not replayed");
    state.SetItemsProcessed(state.iterations() * transactions);
}
BENCHMARK(BM_ReplayLongLineShapes)
    ->ArgsProduct({{0, 1, 2, 3}, {2000, 20000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Starts the process's peak of resident memory anew from what it holds now
// and returns that. The heap gives its free pages back first, so that what
// comes next shows as growth also where it reuses them.
qint64 restartPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    return processStatusBytes("VmRSS:");
}

// 200,000 lines of 40 characters put in the middle of a document of 1,000
// lines: replayed from one journal record (0), that replay's step undone
// and redone after it (2), and the floor, the same lines made from the same
// bytes and put in with one editInsertLines call, undo not recording (1).
// The counters give how far the process's memory grew at the peak, and
// what it kept, as multiples of the lines' bytes.
void BM_ReplayLinesPutIn(benchmark::State &state)
{
    const int lines = 1000;
    const int count = 200000;
    const int at = 500;
    QVector<QByteArray> texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.append(QStringLiteral("put back line %1 of the removed text").arg(i, 6).toUtf8());

    QByteArray journal = journalWith([&](QDataStream &stream) {
        stream << qint8('S') << qint8('A') << qint32(at) << qint32(count);
        for (const QByteArray &text : qAsConst(texts))
            stream << text;
        stream << qint8('E');
    });

    qint64 textBytes = 0;
    for (const QByteArray &text : qAsConst(texts))
        textBytes += text.size() + 1;

    const int mode = int(state.range(0));
    qint64 peak = 0;
    qint64 kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        fillLines(*doc, lines);
        const qint64 before = restartPeak();
        state.ResumeTiming();
        if (mode == 1) {
            QVector<Zazod::TextLine> put;
            put.reserve(count);
            for (const QByteArray &text : qAsConst(texts)) {
                put.append(Zazod::TextLine::create(QString::fromUtf8(text)));
                put.last()->markAsModified(true);
            }
            doc->undoManager()->setActive(false);
            doc->editStart();
            doc->editInsertLines(at, std::move(put));
            doc->editEnd();
        } else {
            replay(*doc, journal);
            if (mode == 2) {
                doc->undo();
                if (doc->lines() != lines)
                    state.SkipWithError("the undo did not take the lines away");
                doc->redo();
            }
        }
        state.PauseTiming();
        peak = processStatusBytes("VmHWM:") - before;
        kept = processStatusBytes("VmRSS:") - before;
        if (doc->lines() != lines + count)
            state.SkipWithError("the lines were not put in");
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["peak_per_text"] = double(peak) / textBytes;
    state.counters["kept_per_text"] = double(kept) / textBytes;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReplayLinesPutIn)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
}

namespace
{
// One paste of 1 MB (16,384 lines of 63 characters) in one transaction;
// range(0) switches the journal on (1) or off (0).
void BM_PasteTransaction(benchmark::State &state)
{
    const bool journal = state.range(0) != 0;
    const QString line = QString(63, QLatin1Char('p')) + QLatin1Char('\n');
    QString paste;
    paste.reserve(line.size() * 16384);
    for (int i = 0; i < 16384; ++i)
        paste += line;

    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto doc = journalledDocument(dir.path() + QStringLiteral("/pasted.txt"), journal);
        state.ResumeTiming();
        doc->insertText(Penna::Cursor(0, 0), paste);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * qint64(paste.size()));
}
BENCHMARK(BM_PasteTransaction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
