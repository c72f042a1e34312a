// The editor application's save and disk-change dialogs over the fake editor
// component: View Difference of a 100,000-line document against a changed
// file, from the click until the patch is handed over, beside diff(1) run
// directly on the same input as the floor; and the save dialog with 100
// modified documents, built, and built plus one Save run.

#include "appbenchmain.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmwmodonhddialog.h"
#include "orviksavemodifieddialog.h"

#include <benchmark/benchmark.h>
#include <vdialog.h>
#include <vpushbutton.h>
#include <vrun.h>
#include <vurl.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTreeWidget>

namespace
{
const int DiffLines = 100000;
const int SaveDocuments = 100;

// Made on first use and deleted with its contents when the program's statics are destroyed, so the
// files of both fixtures last through every benchmark.
QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeFile(const QString &name, const QByteArray &content)
{
    const QString path = benchDir().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(content);
    }
    return path;
}

// The editor's lines and the file on disk: every 100th line differs.
struct DiffFixture {
    QStringList lines;
    QByteArray input;
    QString path;
    FakeDocument *doc = nullptr;

    DiffFixture()
    {
        QByteArray onDisk;
        for (int i = 0; i < DiffLines; ++i) {
            const QString line = QStringLiteral("line %1 of the document, with some words after it").arg(i);
            lines << (i % 100 == 0 ? line + QStringLiteral(" changed") : line);
            onDisk += line.toUtf8() + '\n';
        }
        input = lines.join(QLatin1Char('\n')).toUtf8();
        path = writeFile(QStringLiteral("diffed.txt"), onDisk);
        // The document is opened from the file first and then given the changed lines, so its URL
        // names the file it differs from. The cast relies on the fake editor component having made
        // the document.
        doc = static_cast<FakeDocument *>(ZazodDocManager::self()->openUrl(VUrl::fromPath(path)));
        doc->setText(lines);
        doc->setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);
    }
};

DiffFixture &diffFixture()
{
    // Built at the first call, which has to come from a running benchmark because the constructor
    // needs the application's document manager. Both diff benchmarks then work on the same text.
    static DiffFixture fixture;
    return fixture;
}

void BM_ViewDifference(benchmark::State &state)
{
    DiffFixture &fixture = diffFixture();
    qint64 patchSize = 0;
    bool handedOver = false;
    // Stands in for opening the patch in a program: it notes the size and deletes the file, so
    // patches don't pile up over the iterations. It captures locals by reference and therefore has
    // to be unset before the function returns.
    VRun::setOpener([&](const VUrl &url, const QString &) {
        patchSize = QFile(url.toLocalFile()).size();
        QFile::remove(url.toLocalFile());
        handedOver = true;
        return true;
    });
    for (auto _ : state) {
        state.PauseTiming();
        ZazodMwModOnHdDialog dialog({fixture.doc});
        dialog.documentList()->setCurrentItem(dialog.documentList()->topLevelItem(0));
        handedOver = false;
        state.ResumeTiming();
        dialog.diffButton()->click();
        // Sleeps until events arrive instead of spinning. The second condition ends the wait when
        // diff stops without handing over a patch.
        while (!handedOver && dialog.diffRunning()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state.PauseTiming();
        if (!handedOver) {
            state.SkipWithError("no patch handed over");
        }
        state.ResumeTiming();
    }
    VRun::setOpener(nullptr);
    state.counters["patch_bytes"] = double(patchSize);
}
BENCHMARK(BM_ViewDifference)->Unit(benchmark::kMillisecond);

// The floor: diff itself on the same input, its output written to a file.
void BM_DiffDirectly(benchmark::State &state)
{
    DiffFixture &fixture = diffFixture();
    for (auto _ : state) {
        QProcess diff;
        diff.setProcessChannelMode(QProcess::MergedChannels);
        // The "-" operand makes diff read the document's text from standard input, as the old side
        // against the file on disk.
        diff.start(QStringLiteral("diff"), {QStringLiteral("-ub"), QStringLiteral("-"), fixture.path});
        diff.write(fixture.input);
        // Diff sees the end of its input only once this channel is closed; without that, the wait
        // below, which has no time limit, would not end.
        diff.closeWriteChannel();
        diff.waitForFinished(-1);
        QTemporaryFile out;
        out.open();
        out.write(diff.readAll());
        out.flush();
    }
}
BENCHMARK(BM_DiffDirectly)->Unit(benchmark::kMillisecond);

QList<Penna::Document *> &saveDocuments()
{
    static QList<Penna::Document *> docs;
    if (docs.isEmpty()) {
        for (int i = 0; i < SaveDocuments; ++i) {
            const QString path = writeFile(QStringLiteral("save%1.txt").arg(i), "old\n");
            docs << ZazodDocManager::self()->openUrl(VUrl::fromPath(path));
        }
    }
    // Runs on every call, not just the first, so documents that a save run has left unmodified
    // count as modified again.
    for (Penna::Document *doc : docs) {
        doc->setModified(true);
    }
    return docs;
}

void BM_SaveDialogBuild(benchmark::State &state)
{
    const QList<Penna::Document *> &docs = saveDocuments();
    for (auto _ : state) {
        ZazodSaveModifiedDialog dialog(nullptr, docs);
        benchmark::DoNotOptimize(dialog.documentList()->topLevelItemCount());
    }
}
BENCHMARK(BM_SaveDialogBuild)->Unit(benchmark::kMillisecond);

void BM_SaveDialogSaveRun(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Fetched anew in each iteration, with the clock stopped, to mark the documents modified
        // before the next run.
        const QList<Penna::Document *> &docs = saveDocuments();
        state.ResumeTiming();
        ZazodSaveModifiedDialog dialog(nullptr, docs);
        dialog.button(VDialog::User1)->click();
        // The dialog is never executed; its result is read straight after the click, so the save
        // run has to finish within it.
        if (dialog.result() != QDialog::Accepted) {
            state.SkipWithError("the save run did not end accepted");
        }
    }
}
BENCHMARK(BM_SaveDialogSaveRun)->Unit(benchmark::kMillisecond);
}

APP_BENCHMARK_MAIN()
