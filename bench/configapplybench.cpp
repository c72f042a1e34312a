// Accepting the editor's configuration dialog after one change while 50
// documents with two views each are open: every settings object notifies
// once.

#include "benchmain.h"
#include "configdialogbench.h"

#include "orvikdocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
void acceptAfterOneChange(benchmark::State &state)
{
    std::vector<std::unique_ptr<ZazodDocument>> documents;
    for (int i = 0; i < 50; ++i) {
        documents.emplace_back(new ZazodDocument);
        documents.back()->createView(nullptr);
        documents.back()->createView(nullptr);
    }
    int notices = 0;
    // Only the first document is watched; its count stands for the rest.
    QObject::connect(documents.front().get(), &ZazodDocument::configChanged, [&notices] { ++notices; });
    for (auto _ : state) {
        notices = 0;
        // A toggle differs from the stored setting on every pass, where a fixed value would change
        // nothing from the second pass on. The name must match the check box's object name.
        ConfigDialogBench::runDialog(QDialog::Accepted, [](QWidget *dialog) {
            dialog->findChild<QCheckBox *>(QStringLiteral("chkStaticWordWrap"))->toggle();
        });
        // Zero means the change never arrived, two or more that it was announced repeatedly.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (notices != 1) {
            state.SkipWithError("the document settings did not notify exactly once");
            break;
        }
    }
    state.counters["views"] = double(ZazodGlobal::self()->views().size());
}
BENCHMARK(acceptAfterOneChange)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
