// What an assistive tool asks of a view's text area most: the caret's
// offset and the rectangle of a character, with the caret near the end of a
// generated document of 1,000,000 lines. Offsets are counted a block of
// lines at a time from the characters each block keeps counted, so both
// grow only with the number of blocks before the caret; the same after an
// edit near the caret, which makes one block count its characters again.

#include "benchmain.h"

#include "orvikviewaccessible.h"
#include "viewbenchsupport.h"

#include <QAccessible>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int documentLines = 1000000;

struct AccessibleSetup {
    AccessibleSetup()
        : doc(new ZazodDocument)
    {
        ViewBench::fill(*doc, documentLines,
                        [](int i) { return QStringLiteral("    value_%1 = compute(%1);").arg(i); });
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        ViewBench::showWithRows(view, 0, 40);
        doc->setActiveView(view);
        view->setCursorPosition(Penna::Cursor(documentLines - 2, 5));
        text = QAccessible::queryAccessibleInterface(view->viewInternal())->textInterface();
        offset = text->cursorPosition();
    }
    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    QAccessibleTextInterface *text = nullptr;
    int offset = 0;
};

// Kept to the end of the process: the document must not outlive the
// application object in static destruction.
AccessibleSetup &setup()
{
    static AccessibleSetup *instance = new AccessibleSetup;
    return *instance;
}

void BM_CaretOffset(benchmark::State &state)
{
    QAccessibleTextInterface *text = setup().text;
    int offset = 0;
    for (auto _ : state) {
        offset = text->cursorPosition();
        benchmark::DoNotOptimize(offset);
    }
    state.counters["offset"] = offset;
}
BENCHMARK(BM_CaretOffset)->Unit(benchmark::kMillisecond);

void BM_CharacterRectNearTheEnd(benchmark::State &state)
{
    AccessibleSetup &s = setup();
    for (auto _ : state) {
        const QRect rect = s.text->characterRect(s.offset);
        benchmark::DoNotOptimize(rect);
    }
}
BENCHMARK(BM_CharacterRectNearTheEnd)->Unit(benchmark::kMillisecond);

// Typing a character at the caret and asking for its offset by turns.
void BM_CaretOffsetAfterEdit(benchmark::State &state)
{
    AccessibleSetup &s = setup();
    const Penna::Cursor caret = s.view->cursorPosition();
    int offset = 0;
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            s.doc->removeText(Penna::Range(caret, Penna::Cursor(caret.line(), caret.column() + 1)));
        else
            s.doc->insertText(caret, QStringLiteral("x"));
        typed = !typed;
        offset = s.text->cursorPosition();
        benchmark::DoNotOptimize(offset);
    }
    if (typed)
        s.doc->removeText(Penna::Range(caret, Penna::Cursor(caret.line(), caret.column() + 1)));
    s.view->setCursorPosition(caret);
}
BENCHMARK(BM_CaretOffsetAfterEdit)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
