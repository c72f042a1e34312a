// Vi structural motions, text objects and visual mode on large documents:
// the inner-parenthesis object over a block of 10 MB, "%" from a comment's
// start to its end 1,000,000 lines away, "}" over a paragraph of 1,000,000
// lines, "V", "G" and "~" over 1,000,000 lines, and the vi controllers of
// 100 views of one document (each builds the normal table twice and the
// visual one once).

#include "benchmain.h"

#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
ZazodView *makeView(int lines, const std::function<QString(int)> &lineText)
{
    return ViewBench::viView(lines, lineText);
}

// Keys through the controller, as the text area hands them over.
void typeKeys(ZazodView *view, const char *keys)
{
    // Keys go to the input mode manager rather than to normal mode itself, since V changes the
    // mode and a G or ~ typed after it belongs to visual mode.
    ZazodViInputModeManager *vi = view->getViInputModeManager();
    for (const char *k = keys; *k; ++k) {
        const QKeyEvent e = ViewBench::typedKey(QLatin1Char(*k));
        vi->handleKeypress(&e);
    }
}

// The view is built on the first call and kept, because the library may run a benchmark function
// several times while it settles the iteration count.
ZazodView *parenthesisedBlock()
{
    // "f(" then lines of text up to 10 MB, then ")".
    static ZazodView *view = makeView(200002, [](int i) {
        if (i == 0)
            return QStringLiteral("f(");
        if (i == 200001)
            return QStringLiteral(")");
        return QStringLiteral("argument %1, [more] {text} to fill the block up").arg(i, 7);
    });
    return view;
}

void BM_InnerParenTenMegabytes(benchmark::State &state)
{
    ZazodView *view = parenthesisedBlock();
    ZazodViNormalMode *normal = view->getViInputModeManager()->getViNormalMode();
    for (auto _ : state) {
        view->setCursorPosition(Penna::Cursor(100000, 5));
        benchmark::DoNotOptimize(normal->textObjectInnerParen());
    }
    state.counters["MB"] = view->doc()->totalCharacters() / 1e6;
}
BENCHMARK(BM_InnerParenTenMegabytes)->Unit(benchmark::kMillisecond);

void BM_MatchingCommentMillionLinesAway(benchmark::State &state)
{
    static ZazodView *view = makeView(1000001, [](int i) {
        if (i == 0)
            return QStringLiteral("/* a comment");
        if (i == 1000000)
            return QStringLiteral("ends here */");
        return QStringLiteral("line %1 of the comment's text").arg(i);
    });
    for (auto _ : state) {
        // "%" leaves the cursor at the other end of the comment; without the reset each second
        // pass would time the way back.
        view->setCursorPosition(Penna::Cursor(0, 0));
        typeKeys(view, "%");
        benchmark::DoNotOptimize(view->cursorPosition());
    }
}
BENCHMARK(BM_MatchingCommentMillionLinesAway)->Unit(benchmark::kMillisecond);

ZazodView *millionLines()
{
    // No line is blank, so "}" finds no paragraph end before the end of the document.
    static ZazodView *view = makeView(1000000,
                                      [](int i) { return QStringLiteral("Word%1 and some more text").arg(i); });
    return view;
}

void BM_ParagraphOfMillionLines(benchmark::State &state)
{
    ZazodView *view = millionLines();
    for (auto _ : state) {
        view->setCursorPosition(Penna::Cursor(0, 0));
        typeKeys(view, "}");
        benchmark::DoNotOptimize(view->cursorPosition());
    }
}
BENCHMARK(BM_ParagraphOfMillionLines)->Unit(benchmark::kMillisecond);

void BM_VisualLineToEnd(benchmark::State &state)
{
    ZazodView *view = millionLines();
    for (auto _ : state) {
        view->setCursorPosition(Penna::Cursor(0, 0));
        typeKeys(view, "VG");
        // Escape leaves visual mode outside the timed part. Without it the V of the next pass
        // would be typed while visual mode is still on.
        state.PauseTiming();
        const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        view->getViInputModeManager()->handleKeypress(&escape);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VisualLineToEnd)->Unit(benchmark::kMillisecond);

void BM_VisualLineToEndToggleCase(benchmark::State &state)
{
    ZazodView *view = millionLines();
    for (auto _ : state) {
        view->setCursorPosition(Penna::Cursor(0, 0));
        typeKeys(view, "VG~");
        benchmark::DoNotOptimize(view->cursorPosition());
    }
}
// "~" changes the text of the view that the "}" and "VG" benchmarks also use. Each pass flips the
// case of the letters, "Word" to "wORD" and back, so an even count such as 4 leaves the text as it
// was.
BENCHMARK(BM_VisualLineToEndToggleCase)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_ControllersOfHundredViews(benchmark::State &state)
{
    static ZazodDocument *doc = [] {
        auto *d = new ZazodDocument;
        ViewBench::fill(*d, 1000, [](int i) { return QStringLiteral("line %1").arg(i); });
        return d;
    }();
    // The document and its views are set up once and stay; the timed loop creates only additional
    // controllers for them.
    static std::vector<ZazodView *> views = [] {
        std::vector<ZazodView *> v;
        for (int i = 0; i < 100; ++i)
            v.push_back(static_cast<ZazodView *>(doc->createView(nullptr)));
        return v;
    }();
    for (auto _ : state) {
        std::vector<ZazodViInputModeManager *> controllers;
        // Reserving first keeps the growth of the vector out of the measured time.
        controllers.reserve(views.size());
        for (ZazodView *view : views)
            controllers.push_back(new ZazodViInputModeManager(view, view->viewInternal()));
        state.PauseTiming();
        // Deleting is not timed, but it has to happen in each pass or the controllers would pile
        // up. A reported 50 ms thus means 0.5 ms to build one controller.
        qDeleteAll(controllers);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ControllersOfHundredViews)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
