// One keystroke in an editable template field that has 50 mirrors, half
// plain copies and half regular-expression mirrors, in a document with
// one hidden view; the 49 mirrors of another name stay untouched.

#include "benchmain.h"

#include "orvikdocument.h"
#include "orviktemplatehandler.h"
#include "orvikview.h"

#include <penna/movingrange.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_TemplateMirrorKeystroke(benchmark::State &state)
{
    QString templateString = QStringLiteral("edit: ${a}\n");
    for (int i = 0; i < 50; ++i) {
        templateString += i % 2 ? QStringLiteral("copy ${a} and other ${b}\n")
                                : QStringLiteral("upper ${a/(\\w)/\\u\\1/g} and other ${b}\n");
    }
    auto doc = std::make_unique<ZazodDocument>();
    auto *view = new ZazodView(doc.get(), nullptr);
    const QMap<QString, QString> values{{QStringLiteral("a"), QStringLiteral("word")},
                                        {QStringLiteral("b"), QStringLiteral("other")}};
    view->insertTemplateTextImplementation(Penna::Cursor(0, 0), templateString, values, nullptr);
    auto *handler = view->findChild<ZazodTemplateHandler *>();
    if (!handler || handler->mirrorRanges().size() != 99) {
        state.SkipWithError("the template has not got its mirrors");
        return;
    }
    Penna::MovingRange *field = handler->masterRanges().first();

    bool insert = true;
    for (auto _ : state) {
        // Typing and taking back a letter at the field's end, in turn.
        const Penna::Cursor end = field->end().toCursor();
        if (insert)
            doc->insertText(end, QStringLiteral("x"));
        else
            doc->removeText(Penna::Range(Penna::Cursor(end.line(), end.column() - 1), end));
        insert = !insert;
    }
    if (doc->line(2).left(8) != QLatin1String("copy wor")) {
        state.SkipWithError("the mirrors did not follow");
        return;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TemplateMirrorKeystroke)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
