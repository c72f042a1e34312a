// The viewer's document model over the fixture back-end: opening and
// closing a large document, the viewport's text form, and the navigation
// history.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "document.h"
#include "documentviewport.h"
#include "fixturehost.h"
#include "settingscore.h"

#include <QApplication>

using Perusa::Document;
using Perusa::DocumentViewport;

namespace
{

using PerusaBench::ensureSettings;
using PerusaBench::home;

void BM_OpenClose(benchmark::State &state)
{
    ensureSettings();
    const int pages = int(state.range(0));
    const QString path = FixtureHost::writeDocument(home().dir.path(), QStringLiteral("big.pfixture"),
                                                    QByteArray("pages ") + QByteArray::number(pages) + " 612 792\n");
    const VMimeType::Ptr mime = FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"));
    Document document(nullptr);
    RecordingObserver observers[3];
    for (RecordingObserver &observer : observers)
        document.addObserver(&observer);
    // The library is loaded once, as in a running viewer.
    if (document.openDocument(path, VUrl(path), mime) != Document::OpenSuccess) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    document.closeDocument();
    for (auto _ : state) {
        document.openDocument(path, VUrl(path), mime);
        document.closeDocument();
        for (RecordingObserver &observer : observers)
            observer.log.clear();
    }
    state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_OpenClose)->Arg(10000)->Unit(benchmark::kMillisecond);

QVector<DocumentViewport> viewports(int count)
{
    QVector<DocumentViewport> list;
    for (int i = 0; i < count; ++i) {
        DocumentViewport viewport(i * 7);
        viewport.position.enabled = i % 2;
        viewport.position.x = 0.1 + i / 1000.0;
        viewport.position.y = 1.0 / (i + 3);
        viewport.fit.enabled = i % 3 == 0;
        viewport.fit.toWidth = true;
        list.append(viewport);
    }
    return list;
}

void BM_ViewportToString(benchmark::State &state)
{
    const QVector<DocumentViewport> list = viewports(200);
    for (auto _ : state) {
        for (const DocumentViewport &viewport : list)
            benchmark::DoNotOptimize(viewport.toString());
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}
BENCHMARK(BM_ViewportToString);

void BM_ViewportParse(benchmark::State &state)
{
    QStringList texts;
    for (const DocumentViewport &viewport : viewports(200))
        texts.append(viewport.toString());
    for (auto _ : state) {
        for (const QString &text : qAsConst(texts))
            benchmark::DoNotOptimize(DocumentViewport(text).pageNumber);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ViewportParse);

// One viewport change on a full history of 100 entries: a new page (the
// oldest entry goes) or the current page again (the entry is replaced).
void BM_SetViewport(benchmark::State &state)
{
    Document document(nullptr);
    RecordingObserver observer;
    document.addObserver(&observer);
    if (!PerusaBench::openFixture(document, QStringLiteral("history.pfixture"), "pages 1000 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    for (int i = 1; i < 100; ++i)
        document.setViewportPage(i);
    const bool newPage = state.range(0);
    int page = 99;
    for (auto _ : state) {
        if (newPage)
            page = (page + 1) % 1000;
        document.setViewportPage(page);
        observer.log.clear();
    }
}
BENCHMARK(BM_SetViewport)->ArgName("newPage")->Arg(1)->Arg(0);

}

VEXA_BENCHMARK_MAIN(QApplication)
