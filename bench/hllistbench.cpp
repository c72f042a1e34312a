// The syntax-definition download dialog: parsing an update list of 500
// definitions from a byte buffer and filling the dialog's rows, matched
// against the installed highlightings, sorted (no network).

#include "benchmain.h"

#include "orvikdocument.h"
#include "orvikhldownloaddialog.h"
#include "orvikhlmanager.h"

#include <vconfiggroup.h>
#include <vdialogresponder.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace
{
// Answers the dialog's message about a list it could not fetch.
class Quiet : public VDialogResponder
{
public:
    Answer respond(const Request &) override { return Answer(); }
};

QByteArray updateList(int count)
{
    QByteArray list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number((i * 7919) % count);
        list += "<hl name=\"Definition " + n + "\" version=\"1." + QByteArray::number(i % 20)
                + "\" url=\"https://127.0.0.1/syntax/definition" + n + ".xml\"/>\n";
    }
    return list + "</list>\n";
}

void BM_FillRows(benchmark::State &state)
{
    ZazodDocument keepAlive;
    Quiet quiet;
    VDialogResponder::install(&quiet);
    QTemporaryDir empty;
    VConfigGroup endpoints(ZazodHlManager::self()->config(), QStringLiteral("Endpoints"));
    endpoints.writeEntry("Syntax Definitions", QUrl::fromLocalFile(empty.path() + QLatin1Char('/')).toString());
    const QByteArray list = updateList(int(state.range(0)));
    ZazodHlDownloadDialog dialog(nullptr, "hlDownload", true);
    for (auto _ : state) {
        dialog.listView()->clear();
        dialog.addRows(list);
        benchmark::DoNotOptimize(dialog.listView()->topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    VDialogResponder::install(nullptr);
}
BENCHMARK(BM_FillRows)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
