// Inserting a template: a generated 1,000-line template with 200 fields (50
// names of four occurrences each, a quarter of them regular-expression
// mirrors) into a document with one hidden view, scan, ranges and first
// mirror pass included.

#include "benchmain.h"

#include "orvikdocument.h"
#include "orviktemplatehandler.h"
#include "orvikview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
QString generatedTemplate(QMap<QString, QString> &values)
{
    QString text;
    int field = 0;
    for (int line = 0; line < 1000; ++line) {
        // A field on every fifth line: 200 of them.
        if (line % 5 == 0) {
            const int name = field % 50;
            const int occurrence = field / 50;
            if (occurrence == 3)
                text += QStringLiteral("    call(${n%1/([a-z]+)/\\U\\1/g}); // line %2\n").arg(name).arg(line);
            else
                text += QStringLiteral("    call(${n%1}); // line %2\n").arg(name).arg(line);
            values.insert(QStringLiteral("n%1").arg(name), QStringLiteral("value%1").arg(name));
            ++field;
        } else {
            text += QStringLiteral("    plain text of the template, line %1\n").arg(line);
        }
    }
    return text;
}

void BM_TemplateInsert(benchmark::State &state)
{
    QMap<QString, QString> values;
    const QString templateString = generatedTemplate(values);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<ZazodDocument>();
        doc->setText(QStringLiteral("int main()\n{\n}\n"));
        auto *view = new ZazodView(doc.get(), nullptr);
        state.ResumeTiming();

        view->insertTemplateTextImplementation(Penna::Cursor(2, 0), templateString, values, nullptr);

        state.PauseTiming();
        auto *handler = view->findChild<ZazodTemplateHandler *>();
        if (!handler || handler->masterRanges().size() != 50 || doc->lines() != 1004) {
            state.SkipWithError("the template was not inserted with its 50 fields");
            state.ResumeTiming();
            break;
        }
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateInsert)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
