// The fonts-and-colours page over a registry of many definitions: the
// export of a whole schema (every highlighting built for its item styles),
// the import of that file, and apply with every highlighting's attribute
// list cached and rebuilt.

#include "benchmain.h"
#include "syntaxbenchhome.h"

#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orvikschemaconfig.h"

#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Together these give 300 definitions of 13 items each, the 12 generated ones and Normal, so 3,900
// item styles from this registry go through a whole export or import.
const int definitionCount = 300;
const int itemsPerDefinition = 12;

// Members are destroyed in reverse order: the document goes before the temporary folder that holds
// the definitions and the exported file.
struct Environment {
    Environment()
    {
        writeSyntaxBenchDefinitions(useSyntaxBenchHome(home), definitionCount, [](int) {
            QByteArray body = "<contexts><context name=\"Normal\" attribute=\"Normal\"/></contexts>\n<itemDatas>";
            // Starting at 0x100000 keeps each colour at six hex digits without padding: item 0
            // gets #100000 and item 11 gets #10bbbb. Bold alternates, off for even items and on
            // for odd ones.
            for (int s = 0; s < itemsPerDefinition; ++s)
                body += "<itemData name=\"Group:Item" + QByteArray::number(s) + "\" defStyleNum=\"dsKeyword\" color=\"#"
                        + QByteArray::number(0x100000 + s * 0x1111, 16) + "\" bold=\"" + QByteArray::number(s % 2)
                        + "\"/>";
            // The one context names Normal as its attribute, so this item is written in addition
            // to the counted ones.
            return body + "<itemData name=\"Normal\" defStyleNum=\"dsNormal\"/></itemDatas>\n";
        });
        exported = home.filePath(QStringLiteral("bench.orvikschema"));
        doc.reset(new ZazodDocument);
    }

    QTemporaryDir home;
    QString exported;
    std::unique_ptr<ZazodDocument> doc;
};

// Built on the first call and kept for the process, so the benchmarks share one set of definitions
// and repeated runs of a benchmark function don't write it again.
Environment &environment()
{
    static Environment env;
    return env;
}

VDialogResponder::Answer answer(int result, const QVariant &value = QVariant())
{
    VDialogResponder::Answer a;
    a.result = result;
    a.value = value;
    return a;
}

// The answers are queued before the export starts, the file name first and then one for each of
// two progress dialogs. The responder lives only for this call, so its set-up is part of what
// exportWholeSchema times.
void exportSchema(ZazodSchemaConfigPage &page, const QString &path)
{
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path))
        .expect(VDialogResponder::Dialog, 0, QStringLiteral("VProgressDialog"))
        .expect(VDialogResponder::Dialog, 0, QStringLiteral("VProgressDialog"));
    page.exportFullSchema();
}

void exportWholeSchema(benchmark::State &state)
{
    Environment &env = environment();
    for (auto _ : state) {
        state.PauseTiming();
        // Removed untimed, so that no run finds the file of the run before it.
        QFile::remove(env.exported);
        // Held by pointer so that reset() can destroy the page while the clock is paused; a plain
        // local would go at the end of the loop body, with the clock running.
        auto page = std::make_unique<ZazodSchemaConfigPage>(nullptr);
        state.ResumeTiming();
        exportSchema(*page, env.exported);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["highlightings"] = ZazodHlManager::self()->highlights();
}
BENCHMARK(exportWholeSchema)->Unit(benchmark::kMillisecond);

void importWholeSchema(benchmark::State &state)
{
    Environment &env = environment();
    {
        // Writes the file here so that the import also works when exportWholeSchema was filtered
        // out. The block ends this page before the timed loop.
        ZazodSchemaConfigPage page(nullptr);
        exportSchema(page, env.exported);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<ZazodSchemaConfigPage>(nullptr);
        VScriptedDialogResponder responder;
        // Into the current schema, the question's first choice.
        responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, env.exported))
            .expect(VDialogResponder::Dialog, QDialog::Accepted, QStringLiteral("VDialog"))
            .expect(VDialogResponder::Dialog, 0, QStringLiteral("VProgressDialog"));
        state.ResumeTiming();
        page->importFullSchema();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(importWholeSchema)->Unit(benchmark::kMillisecond);

void applyWithCachedAttributes(benchmark::State &state)
{
    // Called only for its effect: the definitions must be written before the manager is asked for
    // its highlightings.
    environment();
    ZazodHlManager *manager = ZazodHlManager::self();
    ZazodSchemaConfigPage page(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // Fills the lists again before each apply, untimed, since the apply before it has dropped
        // or rebuilt them.
        for (int i = 0; i < manager->highlights(); ++i)
            benchmark::DoNotOptimize(manager->getHl(i)->attributes(QStringLiteral("Normal")).size());
        state.ResumeTiming();
        page.apply();
    }
    state.counters["highlightings"] = manager->highlights();
}
BENCHMARK(applyWithCachedAttributes)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
