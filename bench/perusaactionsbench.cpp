// The viewer's document actions: a go-to action carried out to the
// viewport, and the expansion and splitting of a source-reference editor
// command.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "action.h"
#include "document.h"
#include "vmacroexpander.h"
#include "vshell.h"

#include <QApplication>

using namespace Perusa;

namespace
{

void BM_GotoAction(benchmark::State &state)
{
    Document document(nullptr);
    RecordingObserver observer;
    document.addObserver(&observer);
    if (!PerusaBench::openFixture(document, QStringLiteral("actions.pfixture"), "pages 1000 612 792\n")) {
        state.SkipWithError("the fixture document does not open");
        return;
    }
    const GotoAction there(QString(), DocumentViewport(700));
    const GotoAction back(QString(), DocumentViewport(3));
    bool forth = true;
    for (auto _ : state) {
        document.processAction(forth ? &there : &back);
        forth = !forth;
        observer.log.clear();
    }
}
BENCHMARK(BM_GotoAction);

void BM_EditorCommand(benchmark::State &state)
{
    const QString path = QStringLiteral("/home/someone/My Papers/chapter 'one'.tex");
    for (auto _ : state) {
        VMacroExpander expander(QLatin1Char('%'));
        expander.setMacro(QLatin1Char('f'), path);
        expander.setMacro(QLatin1Char('c'), QString::number(2));
        expander.setMacro(QLatin1Char('l'), QString::number(10));
        QString command = QStringLiteral("scite %f \"-goto:%l,%c\"");
        expander.expandMacrosShellQuote(command);
        benchmark::DoNotOptimize(VShell::splitArgs(command).size());
    }
}
BENCHMARK(BM_EditorCommand);

}

VEXA_BENCHMARK_MAIN(QApplication)
