// Collecting the keywords at the cursor on a line of 10,000 characters in
// documents of 10,000 and 100,000 lines. The buffer is highlighted once
// before timing; each invocation highlights only the cursor's line again,
// so the time should not grow with the line count.

#include "benchmain.h"
#include "hltestbuilder.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikkeywordcompletion.h"
#include "orviksyntaxmodelistitem.h"

#include <penna/view.h>

#include <QApplication>

#include <memory>

namespace
{
// Keywords in the normal context, "{" entering a block with others.
struct Highlighting {
    Highlighting()
    {
        item.name = QStringLiteral("Bench");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        HlTest::Builder b(hl.get());
        const int normal = b.context(0);
        const int block = b.context(1);
        ZazodHlKeyword *keywords = b.rule<ZazodHlKeyword>(normal, 2, HlTest::stay(), 0, 0, false,
                                                          ZazodHighlighting::stdDeliminator);
        QStringList list;
        for (int i = 0; i < 200; ++i)
            list << QStringLiteral("keyword%1").arg(i);
        keywords->addList(list);
        b.rule<ZazodHlCharDetect>(normal, 0, HlTest::push(block), 0, 0, QLatin1Char('{'));
        ZazodHlKeyword *inner = b.rule<ZazodHlKeyword>(block, 3, HlTest::stay(), 0, 0, false,
                                                       ZazodHighlighting::stdDeliminator);
        inner->addList({QStringLiteral("case"), QStringLiteral("default")});
        b.rule<ZazodHlCharDetect>(block, 1, HlTest::pop(), 0, 0, QLatin1Char('}'));
        b.finish();
    }
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
};

void BM_KeywordsAtLongLine(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Highlighting highlighting;
    ZazodDocument doc;
    doc.buffer().setHighlighting(highlighting.hl.get());
    QStringList text;
    const QString shortLine = QStringLiteral("keyword1 x { case y } keyword7 z");
    for (int i = 0; i < lines; ++i)
        text << shortLine;
    QString longLine;
    while (longLine.size() < 10000)
        longLine += QStringLiteral("keyword3 { case } abc ");
    longLine.truncate(10000);
    const int target = lines / 2;
    text[target] = longLine;
    doc.setText(text.join(QLatin1Char('\n')));
    {
        std::unique_ptr<Penna::View> view(doc.createView(nullptr));
        ZazodKeywordCompletionModel *model = ZazodGlobal::self()->keywordCompletionModel();
        const Penna::Range range(Penna::Cursor(target, 5000), Penna::Cursor(target, 5000));
        // Highlights the buffer up to the line once.
        model->completionInvoked(view.get(), range, Penna::CodeCompletionModel::UserInvocation);
        for (auto _ : state) {
            model->completionInvoked(view.get(), range, Penna::CodeCompletionModel::UserInvocation);
            benchmark::DoNotOptimize(model->keywords().size());
        }
        state.counters["keywords"] = model->keywords().size();
    }
    doc.buffer().setHighlighting(nullptr);
}
BENCHMARK(BM_KeywordsAtLongLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
