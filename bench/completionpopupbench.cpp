// The completion popup following typing with 1,000 and 10,000 items shown:
// one typed character (cursor move, new filter text, content change, height)
// and one deleted character (widening the list again).

#include "benchmain.h"

#include "orvikcompletionmodel.h"
#include "orvikcompletionwidget.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orviksnippetglobal.h"
#include "snippetcompletionmodel.h"
#include "orvikkeywordcompletion.h"
#include "orvikview.h"
#include "orvikwordcompletion.h"

#include <penna/codecompletionmodel.h>

#include <QApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace
{
// Items "a0", "a1", ... in one flat list.
class NumberedModel : public Penna::CodeCompletionModel
{
public:
    explicit NumberedModel(int count)
    {
        for (int i = 0; i < count; ++i) {
            names << QStringLiteral("a%1").arg(i);
        }
        setRowCount(count);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == Name) {
            return names.at(index.row());
        }
        return QVariant();
    }
    QStringList names;
};

// A shown, active view whose popup shows every item for the typed "a".
struct Popup {
    explicit Popup(int items)
        : doc(new ZazodDocument)
        , model(items)
    {
        doc->setText(QStringLiteral("a"));
        view = new ZazodView(doc.get(), nullptr);
        view->resize(600, 400);
        view->show();
        view->activateWindow();
        QElapsedTimer wait;
        wait.start();
        while (!view->isActiveWindow() && wait.elapsed() < 5000) {
            QApplication::processEvents();
        }
        view->setFocus();
        view->unregisterCompletionModel(ZazodGlobal::self()->wordCompletionModel());
        view->unregisterCompletionModel(ZazodGlobal::self()->keywordCompletionModel());
        view->unregisterCompletionModel(ZazodGlobal::self()->snippetGlobal()->completionModel());
        view->registerCompletionModel(&model);
        view->setCursorPosition(Penna::Cursor(0, 1));
        view->completionWidget()->userInvokedCompletion();
    }
    bool active() const { return view->completionWidget()->isCompletionActive(); }

    std::unique_ptr<ZazodDocument> doc;
    NumberedModel model;
    // Owned by the document.
    ZazodView *view = nullptr;
};

// Times typing "1" after the "a" (narrowing) or deleting it again (widening).
void followTyping(benchmark::State &state, bool typing)
{
    Popup popup(int(state.range(0)));
    if (!popup.active()) {
        state.SkipWithError("the popup did not start");
        return;
    }
    const Penna::Range typed(Penna::Cursor(0, 1), Penna::Cursor(0, 2));
    const std::function<void()> type = [&] { popup.view->insertText(QStringLiteral("1")); };
    const std::function<void()> erase = [&] { popup.doc->removeText(typed); };
    if (!typing) {
        type();
    }
    for (auto _ : state) {
        // One of the pair is timed, the other puts the text back.
        (typing ? type : erase)();
        state.PauseTiming();
        (typing ? erase : type)();
        state.ResumeTiming();
    }
    state.counters["shown"] = popup.view->completionWidget()->model()->filteredItemCount();
}

void BM_TypeCharacter(benchmark::State &state)
{
    followTyping(state, true);
}

void BM_DeleteCharacter(benchmark::State &state)
{
    followTyping(state, false);
}
}

BENCHMARK(BM_TypeCharacter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteCharacter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

VEXA_BENCHMARK_MAIN(QApplication)
