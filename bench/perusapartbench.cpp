// The viewer component: constructing and destroying one, without a
// document, in each embed mode; and the bookmark menu of a document with
// 1000 bookmarks rebuilt.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "documentviewport.h"
#include "part.h"

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>

#include <QApplication>
#include <QStandardPaths>
#include <QWidget>

namespace
{

// Times construction and destruction together. The argument is an embed mode, which the switch
// turns into a parent object or a constructor argument; EmbedUnknown takes the default branch,
// with no parent and no arguments.
void BM_PartConstructDestroy(benchmark::State &state)
{
    PerusaBench::home();
    QWidget window;
    QObject shell;
    // The parent for the native shell mode is a plain QObject that carries only this object name;
    // no real shell is constructed.
    shell.setObjectName(QStringLiteral("perusa::Shell"));
    QObject *parent = nullptr;
    QVariantList args;
    switch (state.range(0)) {
    case Perusa::EmbedNativeShell:
        parent = &shell;
        break;
    case Perusa::EmbedPrintPreview:
        args << QStringLiteral("Print/Preview");
        break;
    case Perusa::EmbedViewerWidget:
        args << QStringLiteral("ViewerWidget");
        break;
    default:
        break;
    }
    for (auto _ : state) {
        auto *part = new Perusa::Part(&window, parent, args, VComponentData("perusa"));
        benchmark::DoNotOptimize(part);
        // Deleted in every round, while the window and the shell still exist, so neither of them
        // has a part left to delete when it goes.
        delete part;
    }
}
BENCHMARK(BM_PartConstructDestroy)
    ->Arg(Perusa::EmbedUnknown)
    ->Arg(Perusa::EmbedNativeShell)
    ->Arg(Perusa::EmbedPrintPreview)
    ->Arg(Perusa::EmbedViewerWidget)
    ->Unit(benchmark::kMillisecond);

void BM_RebuildBookmarkMenu(benchmark::State &state)
{
    PerusaBench::home();
    QWidget window;
    Perusa::Part part(&window, nullptr, QVariantList(), VComponentData("perusa"));

    // The bookmarks go straight into the store, before the document opens.
    const QString path = FixtureHost::writeDocument(PerusaBench::home().dir.path(), QStringLiteral("marks.pfixture"),
                                                    "pages 1000 100 100\n");
    // The folder, the bookmarks and the opening below all use this one URL, so that the bookmarks
    // belong to the document that is opened.
    const VUrl url(path);
    VBookmarkManager *store = PerusaBench::emptyBookmarkStore();
    VBookmarkGroup root = store->root();
    VBookmarkGroup folder = root.createNewFolder(url.toLocalFile());
    folder.setUrl(url);
    for (int page = 0; page < 1000; ++page) {
        VUrl target = url;
        // One bookmark for each page, 0 to 999, which matches the 1000 pages of the fixture; the
        // reference is the viewport in its text form.
        target.setHTMLRef(Perusa::DocumentViewport(page).toString());
        folder.addBookmark(QStringLiteral("Mark %1").arg(page), target, QString());
    }
    store->emitChanged();

    if (part.document()->openDocument(path, url, FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
        != Perusa::Document::OpenSuccess) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    // The document stays open and the bookmarks do not change, so every round rebuilds the same
    // menu.
    for (auto _ : state)
        part.rebuildBookmarkMenu(true);
    state.counters["bookmarks"] = 1000;
}
BENCHMARK(BM_RebuildBookmarkMenu)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
