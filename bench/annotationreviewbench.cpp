// Reviewing annotations: the annotation model with the page filter, page
// grouping and author grouping over a document with 10,000 annotations on
// 1,000 pages; one added annotation through the whole chain; mapping a
// selection of 1,000 rows back to the source; and typing into a note.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "annotationmodel.h"
#include "annotations.h"
#include "annotwindow.h"
#include "authorgroupproxymodel.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "pagefilterproxymodel.h"
#include "pagegroupproxymodel.h"

#include <vtextedit.h>

#include <QApplication>
#include <QItemSelection>
#include <QTest>

#include <memory>

using namespace Perusa;

namespace
{

// Times the models and the note window that work on one shared document. bigDocument() builds that
// document on its first call and hands the same one to every benchmark, so a benchmark that
// changes it has to put it back: one undoes its addition, the other removes its note. Chain stacks
// the proxies on a fresh model, and the author proxy at the top is the one the benchmarks query.
// Setup stands before the loops or between paused timings, except where building the chain is
// itself what is timed.
const int pageCount = 1000;
const int perPage = 10;

// One document for every benchmark: 1,000 pages with ten notes each, by
// seven authors.
Document &bigDocument()
{
    // Kept in a static pointer and not deleted, so the cost of building falls on the first
    // benchmark to run, ahead of its timing loop.
    static Document *document = nullptr;
    if (!document) {
        PerusaBench::ensureSettings();
        document = new Document(nullptr);
        FixtureHost::openDocument(document, PerusaBench::home().dir.path(),
                                  QByteArray("pages ") + QByteArray::number(pageCount) + " 612 792\n");
        CoreTestAccess::showLimitedAnnotSupportWarning(document) = false;
        for (int page = 0; page < pageCount; ++page) {
            for (int i = 0; i < perPage; ++i) {
                auto *note = new TextAnnotation;
                // Ten consecutive numbers modulo 7 put all seven authors on each page, three of
                // them twice: page 5 gets 5, 6, 0, 1, 2, 3, 4, 5, 6, 0.
                note->setAuthor(QStringLiteral("Author %1").arg((page + i) % 7));
                note->setContents(QStringLiteral("note %1").arg(i));
                // Boxes are 0.04 wide at steps of 0.05, so they don't overlap; the last runs from
                // 0.45 to 0.49.
                note->setBoundingRectangle(NormalizedRect(0.05 * i, 0.1, 0.05 * i + 0.04, 0.14));
                document->addPageAnnotation(page, note);
            }
        }
    }
    return *document;
}

struct Chain {
    explicit Chain(Document *document)
        : model(document)
    {
        // Connected from the bottom up, so each proxy gets a source that already has its own; the
        // groupings are switched on once the chain is complete.
        filter.setSourceModel(&model);
        group.setSourceModel(&filter);
        author.setSourceModel(&group);
        group.groupByPage(true);
        author.groupByAuthor(true);
    }
    // The declaration order matters: members are destroyed in reverse, so each proxy goes before
    // the model it reads from.
    AnnotationModel model;
    PageFilterProxyModel filter;
    PageGroupProxyModel group;
    AuthorGroupProxyModel author;
};

void BM_BuildChain(benchmark::State &state)
{
    Document &document = bigDocument();
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time includes taking the chain down.
        Chain chain(&document);
        benchmark::DoNotOptimize(chain.author.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * pageCount * perPage);
}
BENCHMARK(BM_BuildChain)->Unit(benchmark::kMillisecond);

// An annotation added and taken away again: both pass the whole chain.
void BM_AddOneAnnotation(benchmark::State &state)
{
    Document &document = bigDocument();
    Chain chain(&document);
    for (auto _ : state) {
        auto *note = new TextAnnotation;
        // Matches none of the seven existing names, so the author grouping meets an author it has
        // no group for.
        note->setAuthor(QStringLiteral("New author"));
        note->setBoundingRectangle(NormalizedRect(0.5, 0.5, 0.6, 0.6));
        document.addPageAnnotation(pageCount / 2, note);
        // Brings the shared document back to its 10,000 notes before the next iteration.
        document.undo();
    }
}
BENCHMARK(BM_AddOneAnnotation)->Unit(benchmark::kMillisecond);

void BM_MapSelectionToSource(benchmark::State &state)
{
    Document &document = bigDocument();
    Chain chain(&document);
    // With author grouping off the page rows are the top level, which the index calls below rely
    // on.
    chain.author.groupByAuthor(false);
    QItemSelection selection;
    for (int page = 0; page < 100; ++page) {
        const QModelIndex pageIndex = chain.author.index(page, 0);
        // Both corners of a selection range must have the same parent, so each page adds its own
        // range: 100 ranges of 10 rows.
        selection.select(chain.author.index(0, 0, pageIndex), chain.author.index(perPage - 1, 0, pageIndex));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(chain.author.mapSelectionToSource(selection));
    // The 1000 is 100 pages times perPage and has to follow if either changes.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MapSelectionToSource)->Unit(benchmark::kMicrosecond);

// 1,000 characters typed into a note, each one contents edit.
void BM_TypeIntoNote(benchmark::State &state)
{
    Document &document = bigDocument();
    const QString text = QString(1000, QLatin1Char('x'));
    for (auto _ : state) {
        state.PauseTiming();
        auto *note = new TextAnnotation;
        note->setBoundingRectangle(NormalizedRect(0.7, 0.7, 0.8, 0.8));
        document.addPageAnnotation(0, note);
        auto window = std::make_unique<AnnotWindow>(nullptr, note, &document, 0);
        state.ResumeTiming();
        QTest::keyClicks(window->textEdit(), text);
        state.PauseTiming();
        // The window was built on the note, so it goes before the note is taken out of the
        // document.
        window.reset();
        document.removePageAnnotation(0, note);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TypeIntoNote)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
