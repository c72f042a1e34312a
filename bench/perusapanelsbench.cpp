// The viewer's navigation panels: the thumbnails of a 10,000-page document
// built anew and asked for once, the contents model filled from a synopsis
// of 50,000 entries and filtered once in a tree view, and the bookmarks
// panel rebuilt over 100 files of 100 bookmarks each.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "bookmarklist.h"
#include "coretestaccess.h"
#include "document.h"
#include "documentsynopsis.h"
#include "page.h"
#include "settings.h"
#include "thumbnaillist.h"
#include "tocmodel.h"
#include "vtreeviewsearchline.h"

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

namespace
{

// Called at the start of every benchmark here. As they run in one process, the exists() test
// leaves settings that are already there alone, and only a first call creates them.
void ensureComponentSettings()
{
    PerusaBench::home();
    if (!Perusa::SettingsCore::exists())
        Perusa::Settings::instance(QStringLiteral("perusapanelsbenchrc"));
}

// Counts the logged requests of priority 2 since the log was last cleared. The blanks around the
// text matter: without the last one, a priority such as 20 would match as well.
int thumbnailRequests(Perusa::Generator *generator)
{
    int count = 0;
    for (const QString &event : FixtureHost::events(generator)) {
        if (event.startsWith(QLatin1String("request ")) && event.contains(QLatin1String(" prio 2 ")))
            ++count;
    }
    return count;
}

// Each round hands the pages to the list again, ends its delay by hand and counts the requests
// that follow. The count must lie between 1 and the number of thumbnails that fit in view,
// otherwise the run is given up as not measuring the intended work.
void BM_ThumbnailsRebuild(benchmark::State &state)
{
    ensureComponentSettings();
    Perusa::Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("thumbnails.pfixture"), "pages 10000 595 842\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    Perusa::Generator *generator = FixtureHost::generator(&document);
    ThumbnailList list(nullptr, &document);
    list.resize(250, 800);
    list.show();
    // The show and resize events are handled before the viewport is measured below, because the
    // expected number of thumbnails is computed from its size.
    QCoreApplication::processEvents();
    document.addObserver(&list);
    const QVector<Perusa::Page *> pages = CoreTestAccess::pages(&document);
    // At most every thumbnail that meets the viewport, cut at both ends.
    const int pixmapWidth = list.viewport()->width() - 16;
    // Height of one thumbnail with its label and spacing, in whole pixels. For example, a viewport
    // 250 wide gives an image width of 234 and a height of 234 * 842 / 595 = 331; with a font
    // height of 16 the step is 363, and a viewport 800 high yields 800 / 363 + 2 = 4.
    const int step = pixmapWidth * 842 / 595 + list.fontMetrics().height() + 16;
    const int inView = list.viewport()->height() / step + 2;
    int requested = 0;
    for (auto _ : state) {
        // Drops the events of the previous round, so that the count below covers this one alone.
        FixtureHost::clearEvents(generator);
        list.notifySetup(pages, Perusa::DocumentObserver::NewDocument);
        // The delay's end, as its timer would bring it: the one request of
        // the thumbnails in view.
        if (QTimer *delay = list.findChild<QTimer *>())
            delay->stop();
        // A direct connection runs the slot before invokeMethod() returns, so its requests can be
        // counted on the next line. Calling by name needs no access to the slot.
        QMetaObject::invokeMethod(&list, "slotDelayTimeout", Qt::DirectConnection);
        requested = thumbnailRequests(generator);
        if (requested == 0 || requested > inView) {
            state.SkipWithError(
                qPrintable(QStringLiteral("%1 requests for %2 thumbnails in view").arg(requested).arg(inView)));
            break;
        }
        // Served images would make the next round ask for nothing.
        state.PauseTiming();
        for (Perusa::Page *page : pages)
            page->deletePixmap(&list);
        state.ResumeTiming();
    }
    state.counters["requests"] = requested;
    // The list is declared after the document and is therefore destroyed first, so it is taken off
    // the document while both still exist. Leaving the loop by break passes here too.
    document.removeObserver(&list);
}
BENCHMARK(BM_ThumbnailsRebuild)->Unit(benchmark::kMillisecond);

// 500 chapters of 99 sections: 50,000 entries.
Perusa::DocumentSynopsis *largeSynopsis()
{
    // Ownership goes to the caller; both benchmarks below hold the result in a QScopedPointer.
    auto *synopsis = new Perusa::DocumentSynopsis;
    for (int chapter = 0; chapter < 500; ++chapter) {
        QDomElement top = synopsis->createElement(QStringLiteral("Chapter %1").arg(chapter));
        top.setAttribute(QStringLiteral("Viewport"), QString::number(chapter * 10));
        for (int section = 0; section < 99; ++section) {
            QDomElement sub = synopsis->createElement(QStringLiteral("Section %1.%2").arg(chapter).arg(section));
            // Ten sections share one viewport number, counted from that of the chapter: section 57
            // of chapter 2 gets 20 + 5 = 25. The last section of a chapter reaches + 9, so
            // chapters do not overlap and the highest number is 4999.
            sub.setAttribute(QStringLiteral("Viewport"), QString::number(chapter * 10 + section / 10));
            top.appendChild(sub);
        }
        synopsis->appendChild(top);
    }
    return synopsis;
}

void BM_TocFill(benchmark::State &state)
{
    ensureComponentSettings();
    QScopedPointer<Perusa::DocumentSynopsis> synopsis(largeSynopsis());
    QObject owner;
    auto *model = new TOCModel(nullptr, &owner);
    for (auto _ : state) {
        // The same model is filled every time, so from the second round on it already holds the
        // entries of the round before, and the time includes dealing with them.
        model->fill(synopsis.data());
        benchmark::DoNotOptimize(model->rowCount());
    }
    // 500 chapters plus 500 * 99 sections. The figure is fixed here and has to follow any change
    // in largeSynopsis().
    state.counters["entries"] = 50000;
}
BENCHMARK(BM_TocFill)->Unit(benchmark::kMillisecond);

void BM_TocFilterPass(benchmark::State &state)
{
    ensureComponentSettings();
    QScopedPointer<Perusa::DocumentSynopsis> synopsis(largeSynopsis());
    QTreeView view;
    // The view owns the model, which is filled and shown once before the loop, so only the
    // filtering is timed.
    auto *model = new TOCModel(nullptr, &view);
    view.setModel(model);
    model->fill(synopsis.data());
    view.resize(300, 600);
    view.show();
    QCoreApplication::processEvents();
    VTreeViewSearchLine line(nullptr, &view);
    bool narrow = true;
    for (auto _ : state) {
        // Alternating, so that every pass changes rows.
        line.updateSearch(narrow ? QStringLiteral("Section 250.") : QStringLiteral("Chapter"));
        // "Section 250." occurs in the titles of 99 entries and "Chapter" in those of 500, and no
        // title contains both.
        narrow = !narrow;
    }
}
BENCHMARK(BM_TocFilterPass)->Unit(benchmark::kMillisecond);

void BM_BookmarkListRebuild(benchmark::State &state)
{
    ensureComponentSettings();
    VBookmarkManager *store = PerusaBench::emptyBookmarkStore();
    VBookmarkGroup root = store->root();
    for (int file = 0; file < 100; ++file) {
        // The number is padded to three digits, as in file007.pdf.
        const VUrl url = VUrl::fromPath(QStringLiteral("/bench/file%1.pdf").arg(file, 3, 10, QLatin1Char('0')));
        VBookmarkGroup folder = root.createNewFolder(url.toLocalFile());
        folder.setUrl(url);
        for (int mark = 0; mark < 100; ++mark) {
            VUrl target = url;
            // 37 and 500 have no common factor, so the 100 numbers are all different but not in
            // order: 0, 37, 74 and so on to 481, then 18.
            target.setHTMLRef(QString::number((mark * 37) % 500));
            folder.addBookmark(QStringLiteral("Mark %1").arg(mark), target, QString());
        }
    }
    // One notice after all 10000 bookmarks are in, sent before the list is constructed.
    store->emitChanged();

    Perusa::Document document(nullptr);
    BookmarkList list(&document, nullptr);
    for (auto _ : state)
        list.slotFilterBookmarks(false);
    state.counters["bookmarks"] = 10000;
}
BENCHMARK(BM_BookmarkListRebuild)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
