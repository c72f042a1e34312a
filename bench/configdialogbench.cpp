// Building the editor's configuration dialog with its five pages; the
// encoding lists of the Open/Save page hold every codec the platform knows.

#include "benchmain.h"
#include "configdialogbench.h"

#include "orvikdocument.h"

#include <vcharsets.h>
#include <vglobal.h>

#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

namespace
{
void buildDialog(benchmark::State &state)
{
    ZazodDocument keeper;
    for (auto _ : state)
        ConfigDialogBench::runDialog(QDialog::Rejected, [](QWidget *) { });
    state.counters["encodings"] = double(VGlobal::charsets()->descriptiveEncodingNames().size());
}
BENCHMARK(buildDialog)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
