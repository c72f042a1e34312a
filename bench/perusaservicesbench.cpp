// The viewer's document services over the fixture back-end: the
// per-document data file of a large annotated document (written on the GUI
// thread every five minutes and at close), a whole-document text search, and
// recounting a document's bookmarks.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "annotations.h"
#include "bookmarkmanager.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

using Perusa::Document;

namespace
{

using PerusaBench::ensureSettings;
using PerusaBench::home;

// Together these make 1,000 x 20 = 20,000 annotations, the item count both data-file benchmarks
// report for each iteration.
const int annotatedPages = 1000;
const int annotationsPerPage = 20;

// Opens a fixture of annotatedPages blank-bodied pages in the caller's document and puts
// annotationsPerPage text notes on each page. Returns the fixture's path, which the load benchmark
// needs to open it again, or an empty string when the document does not open; no note is added
// then.
QString openAnnotated(Document &document)
{
    ensureSettings();
    const QString path = FixtureHost::writeDocument(home().dir.path(), QStringLiteral("annotated.pfixture"),
                                                    "pages " + QByteArray::number(annotatedPages) + " 612 792\n");
    if (document.openDocument(path, VUrl(path), FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
        != Document::OpenSuccess)
        return QString();
    for (int page = 0; page < annotatedPages; ++page) {
        for (int i = 0; i < annotationsPerPage; ++i) {
            auto *note = new Perusa::TextAnnotation;
            note->setUniqueName(QStringLiteral("note-%1-%2").arg(page).arg(i));
            note->setContents(QStringLiteral("A remark on page %1, number %2.").arg(page).arg(i));
            // Coordinates are fractions of the page. The last note, i = 19, spans 0.19 to 0.24
            // across and 0.38 to 0.41 down. The bottom edge would pass 1.0 from i = 49 on, so
            // annotationsPerPage can grow to 49 before notes leave the page.
            note->setBoundingRectangle(Perusa::NormalizedRect(0.01 * i, 0.02 * i, 0.01 * i + 0.05, 0.02 * i + 0.03));
            CoreTestAccess::performAddPageAnnotation(&document, page, note);
        }
    }
    return path;
}

// The notes are added before the loop, so the time covers only the saving. Nothing changes between
// iterations: each one saves the same 20,000 notes.
void BM_SaveDocumentInfo(benchmark::State &state)
{
    Document document(nullptr);
    if (openAnnotated(document).isEmpty()) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    for (auto _ : state)
        CoreTestAccess::saveDocumentInfo(&document);
    // Read after the loop, so this is the size of the file the last save left.
    state.counters["file_bytes"] = double(QFileInfo(CoreTestAccess::docDataPath(&document)).size());
    state.SetItemsProcessed(state.iterations() * annotatedPages * annotationsPerPage);
}
BENCHMARK(BM_SaveDocumentInfo)->Unit(benchmark::kMillisecond);

void BM_LoadDocumentInfo(benchmark::State &state)
{
    Document document(nullptr);
    const QString path = openAnnotated(document);
    if (path.isEmpty()) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    // The loop needs a data file to move about and read, so one is saved here, while the document
    // still holds its notes.
    CoreTestAccess::saveDocumentInfo(&document);
    const QString data = CoreTestAccess::docDataPath(&document);
    const QString aside = data + QStringLiteral(".aside");
    const VMimeType::Ptr mime = FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"));
    for (auto _ : state) {
        // A fresh document without annotations, then its data read in.
        state.PauseTiming();
        // The order matters. The document is closed first, since closing may write the data file,
        // and only then is the file moved aside, so that opening finds no data to load. Once the
        // document is open the file goes back for the timed call.
        document.closeDocument();
        // QFile::rename does not replace an existing file, so a leftover at the target would make
        // the move fail.
        QFile::remove(aside);
        QFile::rename(data, aside);
        document.openDocument(path, VUrl(path), mime);
        QFile::rename(aside, data);
        state.ResumeTiming();
        CoreTestAccess::loadDocumentInfo(&document);
    }
    state.SetItemsProcessed(state.iterations() * annotatedPages * annotationsPerPage);
}
BENCHMARK(BM_LoadDocumentInfo)->Unit(benchmark::kMillisecond);

// Pages of about 3,000 characters: 500 six-letter words, "needle" once.
QByteArray searchableDocument(int pages)
{
    QByteArray body = "feature text\npages " + QByteArray::number(pages) + " 612 792\n";
    for (int page = 0; page < pages; ++page) {
        const QByteArray prefix = "text " + QByteArray::number(page) + ' ';
        for (int word = 0; word < 500; ++word) {
            // Lays the words out in 25 columns and 20 rows; word / 25 is an integer division
            // giving the row. Word 250 gets left 0 and top 0.5, and the last one, 499, ends at
            // 0.995 across and 0.99 down, still on the page.
            const double left = (word % 25) * 0.04, top = (word / 25) * 0.05;
            body += prefix + QByteArray::number(left) + ' ' + QByteArray::number(top) + ' '
                    + QByteArray::number(left + 0.035) + ' ' + QByteArray::number(top + 0.04) + ' '
                    + (word == 250 ? "needle" : "lorems") + '\n';
        }
    }
    return body;
}

void BM_FindAll(benchmark::State &state)
{
    ensureSettings();
    const int pages = int(state.range(0));
    Document document(nullptr);
    if (!PerusaBench::openFixture(document, QStringLiteral("searchable.pfixture"), searchableDocument(pages))) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    QEventLoop loop;
    // The search goes on through the event loop after searchText returns, and this signal ends the
    // wait in exec. A quit that came before exec started would be lost and the loop would not
    // return, so the finish must arrive from a later turn.
    QObject::connect(&document, &Document::searchFinished, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        document.searchText(1, QStringLiteral("needle"), true, Qt::CaseInsensitive, Document::FindAll, false,
                            Qt::yellow);
        loop.exec();
    }
    // items: pages examined, one per event-loop turn.
    state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_FindAll)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BookmarkRecount(benchmark::State &state)
{
    ensureSettings();
    Document document(nullptr);
    Perusa::BookmarkManager *manager = document.bookmarkManager();
    const VUrl url = VUrl::fromPath(home().dir.path() + QStringLiteral("/bookmarked.pdf"));
    // The library may call this function several times while it settles the iteration count.
    // Bookmarks already found for the URL are kept, so the count stays at 1,000 instead of growing
    // with each call.
    if (manager->bookmarks(url).isEmpty()) {
        for (int i = 0; i < 1000; ++i) {
            // Spreads the marks over pages 0 to 299: the first 100 pages get four, the others
            // three. The heights differ within a page, as for page 5 with 0.005, 0.305, 0.605 and
            // 0.905.
            Perusa::DocumentViewport viewport(i % 300);
            viewport.position.enabled = true;
            viewport.position.x = 0.5;
            viewport.position.y = i / 1000.0;
            manager->addBookmark(url, viewport, QStringLiteral("mark %1").arg(i));
        }
    }
    for (auto _ : state)
        manager->setUrl(url);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BookmarkRecount)->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
