// The viewer preferences: building the dialog in each embed mode with all
// its bound controls filled from the settings, and the annotation tool list
// editor's loading and saving of 100 tools, icons included.

#include "benchmain.h"
#include "perusabenchhome.h"

#include "preferencesdialog.h"
#include "settings.h"
#include "widgetannottools.h"

#include <QApplication>

namespace
{

// The settings are created by whichever benchmark runs first; later calls find them and change
// nothing.
void ensureSettings()
{
    PerusaBench::home();
    if (!Perusa::SettingsCore::exists())
        Perusa::Settings::instance(QStringLiteral("perusabenchrc"));
}

// The dialog lives for one iteration, so its destruction is timed along with its building. The
// settings object is shared by all rounds and is not part of the measurement.
void BM_PreferencesDialog(benchmark::State &state)
{
    ensureSettings();
    // Turns the number registered through Arg() below back into the enumeration value.
    const auto mode = Perusa::EmbedMode(state.range(0));
    for (auto _ : state) {
        PreferencesDialog dialog(nullptr, Perusa::Settings::self(), mode);
        benchmark::DoNotOptimize(dialog.pages().size());
    }
}
BENCHMARK(BM_PreferencesDialog)
    ->Arg(Perusa::NativeShellMode)
    ->Arg(Perusa::ViewerWidgetMode)
    ->Unit(benchmark::kMillisecond);

// Every kind of tool the dialog writes, in turn.
QStringList hundredTools()
{
    const QStringList kinds = {
        "<tool type=\"note-linked\"><engine type=\"PickPoint\" color=\"#ffff00\" hoverIcon=\"tool-note\"><annotation "
        "type=\"Text\" color=\"#ffff00\" icon=\"Note\"/></engine></tool>",
        "<tool type=\"note-inline\"><engine type=\"PickPoint\" color=\"#ffff00\" hoverIcon=\"tool-note-inline\" "
        "block=\"true\"><annotation type=\"FreeText\" color=\"#ffff00\"/></engine></tool>",
        "<tool type=\"ink\"><engine type=\"SmoothLine\" color=\"#00ff00\"><annotation type=\"Ink\" color=\"#00ff00\" "
        "width=\"2\"/></engine></tool>",
        "<tool type=\"straight-line\"><engine type=\"PolyLine\" color=\"#ffe000\" points=\"2\"><annotation "
        "type=\"Line\" color=\"#ffe000\" width=\"1\"/></engine></tool>",
        "<tool type=\"polygon\"><engine type=\"PolyLine\" color=\"#007eee\" points=\"-1\"><annotation type=\"Line\" "
        "color=\"#007eee\" width=\"1\" innerColor=\"#ff0000\"/></engine></tool>",
        "<tool type=\"highlight\"><engine type=\"TextSelector\" color=\"#ffff00\"><annotation type=\"Highlight\" "
        "color=\"#ffff00\"/></engine></tool>",
        "<tool type=\"ellipse\"><engine type=\"PickPoint\" color=\"#00ffff\" block=\"true\"><annotation "
        "type=\"GeomCircle\" color=\"#00ffff\" width=\"5\"/></engine></tool>",
        "<tool type=\"stamp\"><engine type=\"PickPoint\" hoverIcon=\"Draft\" size=\"64\" block=\"true\"><annotation "
        "type=\"Stamp\" icon=\"Draft\"/></engine></tool>",
    };
    QStringList tools;
    // The eight kinds repeat in order. 100 is 12 * 8 + 4, so the first four occur 13 times and the
    // others 12 times; the last tool, number 99, is kind 3, the straight line. Adding a kind
    // changes this mix and with it the timings.
    for (int i = 0; i < 100; ++i)
        tools << kinds.at(i % kinds.size());
    return tools;
}

// The list of tools is built before the loop and is not timed. One editor serves all rounds, so
// from the second one on it already holds the 100 tools of the round before, and the time includes
// whatever setTools() does with them.
void BM_SetTools(benchmark::State &state)
{
    ensureSettings();
    const QStringList tools = hundredTools();
    WidgetAnnotTools editor;
    for (auto _ : state)
        editor.setTools(tools);
}
BENCHMARK(BM_SetTools)->Unit(benchmark::kMillisecond);

void BM_Tools(benchmark::State &state)
{
    ensureSettings();
    WidgetAnnotTools editor;
    // Loaded once, outside the timing, so that the loop measures only reading the tools back out
    // of the editor. The result goes to DoNotOptimize() to keep the compiler from dropping the
    // work.
    editor.setTools(hundredTools());
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.tools());
}
BENCHMARK(BM_Tools)->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
