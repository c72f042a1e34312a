// Editing a viewer document and archiving it, over the fixture back-end:
// typing into a large text field through the document's undo stack, and
// saving and opening a document archive of a large document, beside the zip
// and unzip programs on the same file.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "form.h"
#include "page.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QUndoStack>

using Perusa::Document;
using Perusa::FormFieldText;

namespace
{

using PerusaBench::ensureSettings;
using PerusaBench::home;

// Each iteration replays 1000 one-character edits through the document's editFormText() and then
// undoes them, so the reported time is that of the typing plus a single undo. The argument is the
// length of the text already in the field before the first key.
void BM_FormTyping(benchmark::State &state)
{
    ensureSettings();
    const int length = int(state.range(0));
    Document document(nullptr);
    // One page with one text field, its value being `length` letters. The cast to FormFieldText
    // and the first() call further down rely on this body: another field type, or no field at all,
    // would make them invalid.
    const QByteArray body = "pages 1 612 792\nfield 0 text t = " + QByteArray(length, 'a') + "\n";
    if (!FixtureHost::openDocument(&document, home().dir.path(), body)) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    auto *field = static_cast<FormFieldText *>(document.page(0)->formFields().first());
    QUndoStack *stack = CoreTestAccess::undoStack(&document);
    // Kept for the whole run, since every iteration starts its text from it and puts it back into
    // the field afterwards. Appending to the copy detaches it, so this string never changes.
    const QString initial = field->text();
    for (auto _ : state) {
        QString text = initial;
        for (int key = 0; key < 1000; ++key) {
            // The position before the key, which is also the end of the text. With 10000 letters
            // in the field, the first key passes 10001, 10000 and 10000, and the last one 11000,
            // 10999 and 10999.
            const int cursor = text.size();
            text += QLatin1Char('x');
            document.editFormText(0, field, text, cursor + 1, cursor, cursor);
        }
        // All 1000 edits must have merged into one command. Otherwise the undo below would take
        // back only part of the typing, and the figure would describe a different load.
        if (stack->count() != 1) {
            state.SkipWithError("the keystrokes did not merge into one step");
            return;
        }
        document.undo();
        state.PauseTiming();
        // An undone command stays on a QUndoStack for redo, so it is cleared here to let the next
        // round start from an empty stack. The field's text is then reset directly, without
        // passing through the stack, and none of this is timed.
        stack->clear();
        field->setText(initial);
        state.ResumeTiming();
    }
    // Counts keystrokes, so the rate is keys per second with the share of the undo included.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FormTyping)->Arg(10000)->Unit(benchmark::kMillisecond);

// A fixture document of about `megabytes` MB: compressible text, as a
// document's own text and markup are.
QString bigDocument(int megabytes)
{
    // The size is part of the name, so each size has its own file, and the benchmarks below that
    // ask for the same size share one instead of writing it again.
    const QString path = home().dir.path() + QStringLiteral("/big%1.pfixture").arg(megabytes);
    if (QFile::exists(path))
        return path;
    QByteArray body = "pages 1 612 792\n";
    // 100 gives 104857600 bytes. The loop stops at the first line that reaches the target, and a
    // line is at most 48 bytes, so the 100 spare bytes reserved below are enough. The cast to int
    // limits the size to less than 2048 MB.
    const qint64 target = qint64(megabytes) << 20;
    body.reserve(int(target + 100));
    quint32 seed = 12345;
    while (body.size() < target) {
        seed = seed * 1103515245u + 12345u;
        body += "# line ";
        body += QByteArray::number(seed % 100000);
        body += " of the document, with words ";
        body += QByteArray::number(seed >> 8, 16);
        body += '\n';
    }
    return FixtureHost::writeDocument(home().dir.path(), QStringLiteral("big%1.pfixture").arg(megabytes), body);
}

const VMimeType::Ptr &fixtureType()
{
    // Looked up on the first call only; the returned reference stays valid until the program ends.
    static const VMimeType::Ptr mime = FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"));
    return mime;
}

void BM_ArchiveSave(benchmark::State &state)
{
    ensureSettings();
    const QString path = bigDocument(int(state.range(0)));
    Document document(nullptr);
    if (document.openDocument(path, VUrl::fromPath(path), fixtureType()) != Document::OpenSuccess) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    const QString archive = home().dir.path() + QStringLiteral("/big.perusa");
    // The document is opened once, outside the timing. Every round saves to the same path, so from
    // the second one on an archive is already there.
    for (auto _ : state) {
        if (!document.saveDocumentArchive(archive)) {
            state.SkipWithError("saving the archive failed");
            return;
        }
    }
    // The size of the source document, not of the archive, so that the rate does not depend on how
    // well the text compresses.
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ArchiveSave)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The document opened as it is, for the share of the back-end's own
// reading in the archive's opening.
void BM_PlainOpen(benchmark::State &state)
{
    ensureSettings();
    const QString path = bigDocument(int(state.range(0)));
    Document document(nullptr);
    for (auto _ : state) {
        if (document.openDocument(path, VUrl::fromPath(path), fixtureType()) != Document::OpenSuccess) {
            state.SkipWithError("the fixture document does not open");
            return;
        }
        // Closing belongs to the timed part and lets the next round start again without an open
        // document. BM_ArchiveOpen does the same, which keeps the two comparable.
        document.closeDocument();
    }
}
BENCHMARK(BM_PlainOpen)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArchiveOpen(benchmark::State &state)
{
    ensureSettings();
    const QString path = bigDocument(int(state.range(0)));
    const QString archive = home().dir.path() + QStringLiteral("/open.perusa");
    {
        // The archive is made by a document of its own, which is destroyed at the end of this
        // scope, before the timed one is constructed.
        Document document(nullptr);
        if (document.openDocument(path, VUrl::fromPath(path), fixtureType()) != Document::OpenSuccess
            || !document.saveDocumentArchive(archive)) {
            state.SkipWithError("the archive cannot be made");
            return;
        }
    }
    Document document(nullptr);
    for (auto _ : state) {
        if (document.openDocumentArchive(archive, VUrl::fromPath(archive)) != Document::OpenSuccess) {
            state.SkipWithError("the archive does not open");
            return;
        }
        document.closeDocument();
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ArchiveOpen)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void runTool(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(home().dir.path());
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not be started, so a missing
    // tool ends up here too. The limit is 300000 ms, five minutes. Nothing is returned; a failure
    // is recorded only in `state`.
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
}

void BM_ZipProgram(benchmark::State &state)
{
    const QString path = bigDocument(int(state.range(0)));
    const QString zip = home().dir.path() + QStringLiteral("/big.zip");
    for (auto _ : state) {
        state.PauseTiming();
        // zip updates an archive that already exists, so the old one is removed, untimed, to make
        // each round build it from nothing.
        QFile::remove(zip);
        state.ResumeTiming();
        runTool(state, QStringLiteral("zip"), {QStringLiteral("-6"), QStringLiteral("-q"), zip, path});
    }
}
BENCHMARK(BM_ZipProgram)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnzipProgram(benchmark::State &state)
{
    const QString path = bigDocument(int(state.range(0)));
    const QString zip = home().dir.path() + QStringLiteral("/unzip.zip");
    QFile::remove(zip);
    // The archive is prepared once, before the timing. With -j it stores the bare file name
    // without directories, so the file is extracted directly into the output directory.
    runTool(state, QStringLiteral("zip"),
            {QStringLiteral("-6"), QStringLiteral("-q"), QStringLiteral("-j"), zip, path});
    const QString out = home().dir.path() + QStringLiteral("/unzipped");
    // The first round leaves the extracted file behind; -o makes the later ones overwrite it
    // instead of asking.
    for (auto _ : state)
        runTool(state, QStringLiteral("unzip"),
                {QStringLiteral("-o"), QStringLiteral("-q"), zip, QStringLiteral("-d"), out});
}
BENCHMARK(BM_UnzipProgram)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}

VEXA_BENCHMARK_MAIN(QApplication)
