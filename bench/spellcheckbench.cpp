// On-the-fly spell checking with the installed en_US dictionary: one screen
// scrolled into view until its last mark, the background checker's
// throughput on 1 MB of text, and one keystroke in a 100,000-line document
// with checking on and off.

#include "benchmain.h"

#include "orvikonthefly.h"
#include "viewbenchsupport.h"

#include <rimeo/backgroundchecker.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Twenty words a line, one in twenty misspelled.
QString lineText(int i)
{
    // The list holds exactly 20 words, so the modulo in the loop shifts the sentence by one word
    // per line and the text repeats every 20 lines.
    static const QStringList words = QStringLiteral("the quick brown fox jumps over lazy dogs while seven happy "
                                                    "children watch from a quiet garden near old trees")
                                         .split(QLatin1Char(' '));
    QStringList line;
    // The misspelling moves one place right with each line: lineText(21) has it at index 1 and
    // begins "quick wrod fox".
    for (int w = 0; w < 20; ++w)
        line << (w == (i % 20) ? QStringLiteral("wrod") : words.at((i + w) % words.size()));
    return line.join(QLatin1Char(' '));
}

// Personal word lists of the benchmark stay out of the user's folder.
void privateConfig()
{
    // Static, so the folder outlives each benchmark that calls this and the exported path stays
    // valid until the process exits.
    static QTemporaryDir dir;
    // Enchant prefers this variable to the XDG folder, so leaving it set would defeat the
    // redirection below.
    qunsetenv("ENCHANT_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
}

// Runs the event loop until the checker is idle and its queue is empty. The pass limit keeps a
// checker that never settles from hanging the run; reaching it is not reported. The checker is
// dereferenced at once, so checking must be enabled first.
void settle(ZazodOnTheFlyChecker *checker)
{
    for (int i = 0; i < 100000 && (checker->isChecking() || !checker->queuedRanges().isEmpty()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_ScreenScrolledIntoView(benchmark::State &state)
{
    privateConfig();
    ZazodDocument doc;
    ViewBench::fill(doc, 2000, lineText);
    doc.setDefaultDictionary(QStringLiteral("en_US"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ViewBench::showWithRows(view, 0, 60);
    doc.onTheFlySpellCheckingEnabled(true);
    ZazodOnTheFlyChecker *checker = doc.onTheFlyChecker();
    // The first screen is checked here, outside the timed loop.
    settle(checker);
    int line = 0;
    for (auto _ : state) {
        // Steps through 120, 240 and so on to 1680, then 0 again: always inside the 2,000 lines,
        // and twice the 60 rows requested, so successive screens do not overlap.
        line = (line + 120) % 1800;
        view->setCursorPosition(Penna::Cursor(line, 0));
        // What the 100 ms refresh does when it fires.
        checker->updateInstalledMovingRanges(view);
        settle(checker);
    }
    state.counters["marks"] = checker->misspellingMarks().size();
}
BENCHMARK(BM_ScreenScrolledIntoView)->Unit(benchmark::kMillisecond);

void BM_BackgroundThroughput(benchmark::State &state)
{
    privateConfig();
    QString text;
    int words = 0;
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        text += lineText(i) + QLatin1Char('\n');
        words += 20;
    }
    Rimeo::BackgroundChecker checker(Rimeo::Speller(QStringLiteral("en_US")));
    // Queued, so that checking resumes from the event loop after the signal has been delivered,
    // not from within its emission.
    QObject::connect(&checker, &Rimeo::BackgroundChecker::misspelling, &checker,
                     [&checker] { QMetaObject::invokeMethod(&checker, "continueChecking", Qt::QueuedConnection); });
    for (auto _ : state) {
        bool done = false;
        QMetaObject::Connection c = QObject::connect(&checker, &Rimeo::BackgroundChecker::done,
                                                     [&done] { done = true; });
        checker.setText(text);
        while (!done)
            QCoreApplication::processEvents();
        // The lambda refers to this iteration's local flag, so the connection must go before the
        // flag leaves scope.
        QObject::disconnect(c);
    }
    state.counters["words/s"] = benchmark::Counter(double(words) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BackgroundThroughput)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Keystroke(benchmark::State &state)
{
    privateConfig();
    const bool checking = state.range(0) != 0;
    ZazodDocument doc;
    ViewBench::fill(doc, 100000, lineText);
    doc.setDefaultDictionary(QStringLiteral("en_US"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ViewBench::showWithRows(view, 0, 40);
    view->setCursorPosition(Penna::Cursor(50000, 10));
    doc.onTheFlySpellCheckingEnabled(checking);
    // The checker is only fetched when checking was enabled, as settle needs a real one.
    if (checking)
        settle(doc.onTheFlyChecker());
    QCoreApplication::processEvents();
    // Each x lands right after the previous one. lineText(50000) begins "wrod quick brown", where
    // column 10 ends "quick", so the word grows to "quickx", "quickxx" and so on.
    int column = 10;
    for (auto _ : state) {
        doc.insertText(Penna::Cursor(50000, column++), QStringLiteral("x"));
        // The deferred handling of the edit belongs to the keystroke.
        QCoreApplication::processEvents();
        if (checking)
            settle(doc.onTheFlyChecker());
    }
    state.SetLabel(checking ? "checking on" : "checking off");
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
