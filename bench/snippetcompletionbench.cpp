// Snippet completion invoked in a view with 5,000 enabled snippets in 50
// repositories that all apply: the time per invocation.

#include "benchmain.h"
#include "snippetbenchsupport.h"

#include "orvikdocument.h"
#include "snippetcompletionmodel.h"

#include <penna/view.h>

#include <QApplication>

#include <memory>

namespace
{
void BM_CompletionInvoked(benchmark::State &state)
{
    const QStringList files = writeSnippetBenchRepositories(50, 100);
    enableSnippetBenchRepositories(files);
    ZazodSnippetGlobal *root = ZazodGlobal::self()->snippetGlobal();
    // The store reads the folders when first asked for; the parses follow.
    root->readRepositories();
    parseSnippetBenchRepositories();
    ZazodDocument doc;
    doc.setText(QStringLiteral("int x = na"));
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    view->setCursorPosition(Penna::Cursor(0, 10));
    SnippetCompletionModel *model = root->completionModel();
    for (auto _ : state) {
        model->completionInvoked(view.get(), Penna::Range(0, 8, 0, 10), Penna::CodeCompletionModel::UserInvocation);
        benchmark::DoNotOptimize(model->rowCount(model->index(0, 0)));
    }
    state.counters["entries"] = model->rowCount(model->index(0, 0));
}
BENCHMARK(BM_CompletionInvoked)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
