// The vi input mode's key encoding and the controller's entry: encoding and
// decoding a generated 10,000-key notation string of plain, special and
// modified keys, turning 10,000 generated key events into encoded keys, and
// one whole key press in normal mode without mappings on an offscreen view.

#include "benchmain.h"

#include "orvikkeyparser.h"
#include "orvikviinputmodemanager.h"
#include "orvikviewconfig.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
const int keyCount = 10000;

// Plain letters and punctuation, special keys and keys with modifiers in
// a fixed mix.
QString notation()
{
    static const char *const specials[] = {"<esc>", "<return>", "<left>", "<f2>", "<pagedown>", "<tab>"};
    static const char *const modified[] = {"<c-x>", "<s-c-left>", "<a-f>", "<m-a-c-s-x>", "<c-->", "<c-r>"};
    QString text;
    for (int i = 0; i < keyCount; ++i) {
        switch (i % 4) {
        case 0:
        case 1:
            text += QChar(ushort('a' + i % 26));
            break;
        case 2:
            text += QLatin1String(specials[i % 6]);
            break;
        default:
            text += QLatin1String(modified[i % 6]);
            break;
        }
    }
    return text;
}

std::vector<std::unique_ptr<QKeyEvent>> keyEvents()
{
    std::vector<std::unique_ptr<QKeyEvent>> events;
    events.reserve(keyCount);
    for (int i = 0; i < keyCount; ++i) {
        const int letter = Qt::Key_A + i % 26;
        switch (i % 5) {
        case 0:
            events.emplace_back(
                new QKeyEvent(QEvent::KeyPress, letter, Qt::NoModifier, QString(QChar(ushort('a' + i % 26)))));
            break;
        case 1:
            events.emplace_back(
                new QKeyEvent(QEvent::KeyPress, letter, Qt::ShiftModifier, QString(QChar(ushort('A' + i % 26)))));
            break;
        case 2:
            events.emplace_back(
                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
            break;
        case 3:
            events.emplace_back(new QKeyEvent(QEvent::KeyPress, letter, Qt::ControlModifier, QString()));
            break;
        default:
            events.emplace_back(
                new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, QString()));
            break;
        }
    }
    return events;
}

void BM_EncodeKeySequence(benchmark::State &state)
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const QString text = notation();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser->encodeKeySequence(text));
    state.SetItemsProcessed(state.iterations() * keyCount);
}
BENCHMARK(BM_EncodeKeySequence)->Unit(benchmark::kMicrosecond);

void BM_DecodeKeySequence(benchmark::State &state)
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const QString encoded = parser->encodeKeySequence(notation());
    for (auto _ : state)
        benchmark::DoNotOptimize(parser->decodeKeySequence(encoded));
    state.SetItemsProcessed(state.iterations() * keyCount);
}
BENCHMARK(BM_DecodeKeySequence)->Unit(benchmark::kMicrosecond);

void BM_KeyEventToQChar(benchmark::State &state)
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const std::vector<std::unique_ptr<QKeyEvent>> events = keyEvents();
    for (auto _ : state) {
        for (const auto &event : events)
            benchmark::DoNotOptimize(parser->KeyEventToQChar(*event));
    }
    state.SetItemsProcessed(state.iterations() * keyCount);
}
BENCHMARK(BM_KeyEventToQChar)->Unit(benchmark::kMicrosecond);

// One key press through the controller in normal mode: key encoding, the
// key mapper, the change log and the mode handler.
void BM_NormalModeKeypress(benchmark::State &state)
{
    static ZazodDocument *doc = [] {
        auto *d = new ZazodDocument;
        ViewBench::fill(*d, 1000, [](int i) { return QStringLiteral("line %1 of the document").arg(i); });
        return d;
    }();
    static ZazodView *view = [] {
        auto *v = static_cast<ZazodView *>(doc->createView(nullptr));
        ViewBench::showWithRows(v, 0, 40);
        v->config()->setViInputMode(true);
        return v;
    }();
    ZazodViInputModeManager *vi = view->getViInputModeManager();
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    int handled = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vi->handleKeypress(&event));
        if (++handled == 1000) {
            // Keep the change log from growing without bound.
            state.PauseTiming();
            vi->clearCurrentChangeLog();
            handled = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NormalModeKeypress)->Unit(benchmark::kNanosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
