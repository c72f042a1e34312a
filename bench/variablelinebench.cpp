// The document-variable line editor: parsing and rebuilding a line of the
// 38 known and 100 unknown entries, alone and with the list of 38 editor
// rows built headless around it.

#include "benchmain.h"

#include "orvikdocument.h"
#include "orvikvariableeditor.h"
#include "orvikvariableitem.h"
#include "orvikvariablelineedit.h"
#include "orvikvariablelistview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
QString benchLine()
{
    QString line = QStringLiteral("zazod:");
    VariableListView known{QString()};
    VariableLineEdit::addZazodItems(&known);
    for (VariableItem *item : known.items())
        line += QLatin1Char(' ') + item->variable() + QLatin1Char(' ') + item->valueAsString() + QLatin1Char(';');
    for (int i = 0; i < 100; ++i)
        line += QStringLiteral(" unknown-%1 some   value %1;").arg(i);
    return line;
}

// Parse and rebuild only: no rows.
void BM_VariableLineParse(benchmark::State &state)
{
    ZazodDocument keepAlive;
    const QString line = benchLine();
    for (auto _ : state) {
        VariableListView list{line};
        benchmark::DoNotOptimize(list.variableLine());
    }
}
BENCHMARK(BM_VariableLineParse)->Unit(benchmark::kMicrosecond);

// The popup's list: parse, the 38 items with their values from the settings
// and their editor rows, the layout, and the rebuilt line.
void BM_VariableListWithEditors(benchmark::State &state)
{
    ZazodDocument keepAlive;
    const QString line = benchLine();
    for (auto _ : state) {
        VariableListView list{line};
        VariableLineEdit::addZazodItems(&list);
        list.resize(600, 300);
        benchmark::DoNotOptimize(list.variableLine());
    }
}
BENCHMARK(BM_VariableListWithEditors)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
