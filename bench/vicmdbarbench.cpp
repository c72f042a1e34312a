// The vi command bar: one keystroke of search as you type in a generated
// 100 MB document of 1,000,000 lines, with the first match near the start
// and with no match at all, for a plain pattern, one over two lines, one
// over any number of lines and one with a count (a forward scan and the
// wrap-around, which goes on in slices between events: a keystroke costs one
// slice, and the time until it is through and that of Return after it are
// given beside one search of the whole document and a floor, one plain scan
// of every line); the same in a document of one 69 MB line, also for
// patterns that match everywhere (".*") and at the line's start ("^"), and
// "?$" with Return at once there from its start and from its end; word
// completion over its 8192-line window of 1000-character lines; parsing a
// command-line range; and "a" in an interactive replace over 100,000
// matches, which must stay one edit transaction.

#include "benchmain.h"
#include "viewbenchsupport.h"

#include "orvikcommandrangeexpressionparser.h"
#include "orviksedreplace.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikvimodebase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace
{
// 100 characters of words without "needle" or "q".
QString plainLine(int i)
{
    static const QString words = []() {
        QString text;
        const QString letters = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do ");
        while (text.size() < 100)
            text += letters;
        return text.left(100);
    }();
    QString line = words;
    line.replace(0, 6, QString::number(i).rightJustified(6, QLatin1Char('0')));
    return line;
}

struct BarSetup {
    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    ZazodViEmulatedCommandBar *bar = nullptr;
    QLineEdit *edit = nullptr;

    BarSetup(int lines, const std::function<QString(int)> &lineText)
        : doc(new ZazodDocument)
    {
        ViewBench::fill(*doc, lines, lineText);
        ZazodViewConfig::global()->setViInputModeEmulateCommandBar(true);
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->config()->setViInputMode(true);
        ViewBench::showWithRows(view, 0, 30);
        bar = view->viModeEmulatedCommandBar();
        edit = bar->findChild<QLineEdit *>(QStringLiteral("commandtext"));
    }
    ~BarSetup() { ZazodViewConfig::global()->setViInputModeEmulateCommandBar(false); }

    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(edit, &press);
    }
};

// The shared set-ups are kept for the whole program, like the other
// benchmarks' shared views: destroyed at exit, they would outlive the
// application object their views need.
BarSetup &hundredMegabytes()
{
    static BarSetup &setup = *new BarSetup(1000 * 1000, [](int i) {
        QString line = plainLine(i);
        if (i == 20)
            line.replace(40, 6, QStringLiteral("needle"));
        return line;
    });
    return setup;
}

// The plain work under any search of the document, measured beside each
// row: every line fetched once and scanned for one character.
double scanFloorSeconds(ZazodDocument &doc)
{
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (int line = 0; line < doc.lines(); ++line)
        found += doc.line(line).indexOf(QLatin1Char('q')) != -1;
    benchmark::DoNotOptimize(found);
    return timer.nsecsElapsed() / 1e9;
}

// Opens the bar for a forward search from the top with the prefix typed, as
// after count and "/"; the mode handler that searches.
ZazodViModeBase *openSearch(BarSetup &setup, const QString &prefix, int count)
{
    setup.view->setCursorPosition(Penna::Cursor(0, 0));
    ZazodViModeBase *handler = setup.view->getViInputModeManager()->getCurrentViModeHandler();
    handler->setCount(count == 1 ? 0 : count);
    setup.view->showViModeEmulatedCommandBar();
    setup.bar->init(ZazodViEmulatedCommandBar::SearchForward, prefix);
    return handler;
}

// One keystroke, the last letter of the pattern typed and taken back in
// turn; both search again from where the bar opened. A count other than 1
// stands for one typed before "/".
void BM_SearchAsYouTypeIn(benchmark::State &state, BarSetup &setup, const QString &prefix, const QString &last,
                          int count)
{
    ZazodViModeBase *handler = openSearch(setup, prefix, count);
    bool typed = false;
    QElapsedTimer timer;
    qint64 keystrokeNanoseconds = 0;
    for (auto _ : state) {
        timer.start();
        if (typed)
            setup.key(Qt::Key_Backspace);
        else
            setup.key(last.at(0).toUpper().unicode(), Qt::NoModifier, last);
        keystrokeNanoseconds += timer.nsecsElapsed();
        typed = !typed;
    }
    const double keystrokeSeconds = keystrokeNanoseconds / 1e9 / std::max<qint64>(1, state.iterations());
    // The keystroke again, and the search let run on between events until
    // it is through (or stops for Return), then Return; beside it one search
    // of the whole pattern at once.
    if (typed)
        setup.key(Qt::Key_Backspace);
    timer.start();
    setup.key(last.at(0).toUpper().unicode(), Qt::NoModifier, last);
    while (setup.bar->searchInProgress())
        QCoreApplication::processEvents();
    const double throughSeconds = timer.nsecsElapsed() / 1e9;
    timer.restart();
    setup.key(Qt::Key_Return);
    const double returnSeconds = timer.nsecsElapsed() / 1e9;
    timer.restart();
    const QString pattern = vimRegexToQtRegexPattern(prefix + last);
    const Penna::Range whole = handler->findPattern(pattern, false, false, Penna::Cursor(0, 0), count);
    benchmark::DoNotOptimize(whole);
    const double wholeSeconds = timer.nsecsElapsed() / 1e9;
    handler->setCount(0);
    const double floorSeconds = scanFloorSeconds(*setup.doc);
    state.counters["through_ms"] = throughSeconds * 1e3;
    state.counters["return_ms"] = returnSeconds * 1e3;
    state.counters["whole_search_ms"] = wholeSeconds * 1e3;
    state.counters["scan_floor_ms"] = floorSeconds * 1e3;
    state.counters["keystroke_per_floor"] = keystrokeSeconds / floorSeconds;
    state.counters["through_per_floor"] = throughSeconds / floorSeconds;
    state.counters["return_per_floor"] = returnSeconds / floorSeconds;
    state.counters["whole_per_floor"] = wholeSeconds / floorSeconds;
    state.counters["lines"] = setup.doc->lines();
    state.SetLabel(whole.isValid() ? "a match" : "no match");
}

void BM_SearchAsYouType(benchmark::State &state, const QString &prefix, const QString &last, int count)
{
    BM_SearchAsYouTypeIn(state, hundredMegabytes(), prefix, last, count);
}
BENCHMARK_CAPTURE(BM_SearchAsYouType, first_match_near_start, QStringLiteral("needl"), QStringLiteral("e"), 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAsYouType, no_match, QStringLiteral("qqq"), QStringLiteral("q"), 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_SearchAsYouType, multi_line_no_match, QStringLiteral("qq\\n"), QStringLiteral("q"), 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_SearchAsYouType, unbounded_multi_line_no_match, QStringLiteral("qq\\n[^x]*"), QStringLiteral("q"),
                  1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_SearchAsYouType, count_no_match, QStringLiteral("qqq"), QStringLiteral("q"), 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// The same over a document of one 69 MB line.
BarSetup &oneLine()
{
    static BarSetup &setup = *new BarSetup(1, [](int) {
        QString line;
        line.reserve(69 * 1000 * 1000);
        while (line.size() < 69 * 1000 * 1000)
            line += plainLine(line.size() / 100);
        return line;
    });
    return setup;
}

void BM_SearchAsYouTypeOneLine(benchmark::State &state, const QString &prefix, const QString &last, int count)
{
    BM_SearchAsYouTypeIn(state, oneLine(), prefix, last, count);
}
BENCHMARK_CAPTURE(BM_SearchAsYouTypeOneLine, plain_no_match, QStringLiteral("qqq"), QStringLiteral("q"), 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_SearchAsYouTypeOneLine, multi_line_no_match, QStringLiteral("qq\\n"), QStringLiteral("q"), 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_SearchAsYouTypeOneLine, count_no_match, QStringLiteral("qqq"), QStringLiteral("q"), 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_SearchAsYouTypeOneLine, matching_everywhere, QStringLiteral("."), QStringLiteral("*"), 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_SearchAsYouTypeOneLine, line_start, QString(), QStringLiteral("^"), 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// "?$" and Return at once in the one-line document, from its start (no line
// end lies before it: the search wraps round to the line's end) and from its
// last character (every start before it is tried): the keystroke with its
// first slice, and Return, which searches the rest, beside one search of
// the whole pattern and the floor.
void BM_BackwardLineEndOneLine(benchmark::State &state, bool fromEnd)
{
    BarSetup &setup = oneLine();
    const int length = setup.doc->lineLength(0);
    const Penna::Cursor origin(0, fromEnd ? length - 1 : 0);
    QElapsedTimer timer;
    qint64 keystrokeNanoseconds = 0;
    qint64 returnNanoseconds = 0;
    bool atLineEnd = true;
    for (auto _ : state) {
        setup.view->setCursorPosition(origin);
        // "?" typed in normal mode, so that Return runs the search motion.
        QKeyEvent question(QEvent::KeyPress, Qt::Key_Question, Qt::NoModifier, QStringLiteral("?"));
        QApplication::sendEvent(setup.view->focusProxy(), &question);
        timer.start();
        setup.key(Qt::Key_Dollar, Qt::NoModifier, QStringLiteral("$"));
        keystrokeNanoseconds += timer.nsecsElapsed();
        timer.restart();
        setup.key(Qt::Key_Return);
        returnNanoseconds += timer.nsecsElapsed();
        // Normal mode keeps the cursor on the line's last character.
        atLineEnd = atLineEnd && setup.view->cursorPosition() == Penna::Cursor(0, length - 1);
    }
    // Beside it one search of the pattern at once, as "N" after "/$" makes.
    timer.restart();
    const Penna::Range whole = setup.view->getViInputModeManager()->getCurrentViModeHandler()->findPattern(
        QStringLiteral("$"), true, false, origin, 1);
    benchmark::DoNotOptimize(whole);
    const double wholeSeconds = timer.nsecsElapsed() / 1e9;
    const double iterations = std::max<qint64>(1, state.iterations());
    const double keystrokeSeconds = keystrokeNanoseconds / 1e9 / iterations;
    const double returnSeconds = returnNanoseconds / 1e9 / iterations;
    const double floorSeconds = scanFloorSeconds(*setup.doc);
    state.counters["keystroke_ms"] = keystrokeSeconds * 1e3;
    state.counters["return_ms"] = returnSeconds * 1e3;
    state.counters["scan_floor_ms"] = floorSeconds * 1e3;
    state.counters["whole_search_ms"] = wholeSeconds * 1e3;
    state.counters["keystroke_per_floor"] = keystrokeSeconds / floorSeconds;
    state.counters["return_per_floor"] = returnSeconds / floorSeconds;
    state.counters["whole_per_floor"] = wholeSeconds / floorSeconds;
    state.counters["characters"] = length;
    const bool wholeAtLineEnd = whole.start() == Penna::Cursor(0, length);
    state.SetLabel(atLineEnd && wholeAtLineEnd ? "at the line's end" : "elsewhere");
}
BENCHMARK_CAPTURE(BM_BackwardLineEndOneLine, from_start, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_BackwardLineEndOneLine, from_end, true)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WordCompletion(benchmark::State &state)
{
    // Words of 4 to 11 letters, many different ones, over 1000 characters.
    static BarSetup &setup = *new BarSetup(20000, [](int i) {
        QString line;
        int n = i * 7919;
        while (line.size() < 1000) {
            line += QLatin1Char('w') + QString::number(n % 50000, 36) + QLatin1Char(' ');
            n = n * 31 + 17;
        }
        return line.left(1000);
    });
    setup.view->setCursorPosition(Penna::Cursor(10000, 0));
    setup.view->showViModeEmulatedCommandBar();
    setup.bar->init(ZazodViEmulatedCommandBar::SearchForward);
    for (auto _ : state) {
        setup.key(Qt::Key_Space, Qt::ControlModifier);
        state.PauseTiming();
        setup.key(Qt::Key_C, Qt::ControlModifier);
        state.ResumeTiming();
    }
    state.counters["window_lines"] = 8192;
}
BENCHMARK(BM_WordCompletion)->Unit(benchmark::kMillisecond);

void BM_ParseRange(benchmark::State &state, const QString &command)
{
    static BarSetup &setup = *new BarSetup(1000, plainLine);
    setup.view->setCursorPosition(Penna::Cursor(500, 0));
    QString rangeText;
    QString commandText;
    for (auto _ : state) {
        const Penna::Range range = CommandRangeExpressionParser::parseRangeExpression(command, setup.view, rangeText,
                                                                                      commandText);
        benchmark::DoNotOptimize(range);
    }
}
BENCHMARK_CAPTURE(BM_ParseRange, numbers, QStringLiteral("3,5d"));
BENCHMARK_CAPTURE(BM_ParseRange, offsets, QStringLiteral(".,.+2d"));
BENCHMARK_CAPTURE(BM_ParseRange, whole_document, QStringLiteral("%s/a/b/g"));
BENCHMARK_CAPTURE(BM_ParseRange, search, QStringLiteral("/000900/d"));
BENCHMARK_CAPTURE(BM_ParseRange, no_range, QStringLiteral("s/a/b/"));

void BM_InteractiveReplaceAll(benchmark::State &state)
{
    const int lines = 100 * 1000;
    for (auto _ : state) {
        state.PauseTiming();
        BarSetup setup(lines, [](int i) {
            QString line = plainLine(i).replace(QLatin1Char('a'), QLatin1Char('x'));
            line[50] = QLatin1Char('a');
            return line;
        });
        auto replacer = QSharedPointer<ZazodCommands::SedReplace::InteractiveSedReplacer>::create(
            setup.doc.get(), QStringLiteral("a"), QStringLiteral("b"), true, false, 0, lines - 1);
        setup.view->showViModeEmulatedCommandBar();
        setup.bar->init(ZazodViEmulatedCommandBar::Command);
        setup.bar->startInteractiveSearchAndReplace(replacer);
        const QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        state.ResumeTiming();
        setup.bar->handleKeyPress(&all);
        state.PauseTiming();
        if (setup.doc->undoCount() != 1)
            state.SkipWithError("not one undo step");
        state.SetLabel(replacer->finalStatusReportMessage().toStdString());
        state.ResumeTiming();
    }
    state.counters["matches"] = lines;
}
BENCHMARK(BM_InteractiveReplaceAll)->Iterations(1)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
