// The Bookmarks menu of a view with 10,000 bookmarks: the time of one
// rebuild as the menu is about to be shown, sorted by position and in the
// order of creation.

#include "benchmain.h"

#include "viewbenchsupport.h"

#include "orvikbookmarks.h"

#include <vactioncollection.h>

#include <QApplication>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_BookmarkMenuAboutToShow(benchmark::State &state)
{
    auto doc = std::make_unique<ZazodDocument>();
    ViewBench::fill(*doc, 20000, [](int i) { return QStringLiteral("\tline %1 with some text & more of it").arg(i); });
    auto *view = new ZazodView(doc.get(), nullptr);
    ZazodBookmarks *bookmarks = view->bookmarks();
    if (!view->actionCollection()->action(QStringLiteral("bookmarks_toggle")))
        bookmarks->createActions(view->actionCollection());
    bookmarks->setSorting(ZazodBookmarks::Sorting(state.range(0)));
    for (int line = 0; line < 20000; line += 2)
        doc->addMark(line, 1);
    view->setCursorPosition(Penna::Cursor(10001, 0));

    for (auto _ : state)
        bookmarks->bookmarkMenuAboutToShow();

    if (bookmarks->menu()->actions().size() != 2 + 3 + 1 + 10000)
        state.SkipWithError("the menu does not list every bookmark");
}
BENCHMARK(BM_BookmarkMenuAboutToShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
