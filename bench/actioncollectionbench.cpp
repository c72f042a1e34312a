// Filling an action collection as a view does: 240 named actions with a
// text and a shortcut, carried by an associated widget, beside the toolkit's
// floor of as many bare QActions with the same properties, one connection
// each, added to a widget. Also the standard actions and a select action's
// entries, which a view makes a few of. And the GUI file each editor view
// sets on itself, beside the floor of asking the file system for it once.

#include "benchmain.h"

#include "vaction.h"
#include "vactioncollection.h"
#include "vselectaction.h"
#include "vstandardaction.h"
#include "vtoggleaction.h"
#include "vcomponentdata.h"
#include "vstandarddirs.h"
#include "vxmlguiclient.h"
#include "vxmlguifactory.h"
#include "vxmlguiwindow.h"

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

constexpr int ActionCount = 240;

struct Row {
    QString name;
    QString text;
    QKeySequence shortcut;
};

// Names, texts and shortcuts made once, as a view's tables give them.
const std::vector<Row> &rows()
{
    static const std::vector<Row> table = [] {
        std::vector<Row> made;
        const int keys[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F,
                            Qt::Key_G, Qt::Key_H, Qt::Key_I, Qt::Key_J, Qt::Key_K, Qt::Key_L};
        const int modifiers[] = {Qt::CTRL, Qt::CTRL + Qt::SHIFT, Qt::ALT, Qt::CTRL + Qt::ALT, Qt::META};
        for (int i = 0; i < ActionCount; ++i) {
            const int key = keys[i % 12] + modifiers[(i / 12) % 5] + (i >= 60 ? int(Qt::KeypadModifier) : 0);
            made.push_back({QStringLiteral("view_action_%1").arg(i), QStringLiteral("&Action Number %1").arg(i),
                            i % 3 == 2 ? QKeySequence() : QKeySequence(key)});
        }
        return made;
    }();
    return table;
}

class Receiver : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void hit() { ++hits; }

public:
    int hits = 0;
};

// The first action of the process loads the fonts; no benchmark counts that.
void loadFonts()
{
    delete new QAction(nullptr);
}

// The toolkit's floor: bare actions with the same name, text and shortcut,
// one connection each, added to the widget. Out of line, as the fill
// below, so that a profiler can count each on its own.
[[gnu::noinline]] void fillFloor(QObject &owner, QWidget &host, Receiver &receiver)
{
    for (const Row &row : rows()) {
        auto *action = new QAction(&owner);
        action->setObjectName(row.name);
        action->setText(row.text);
        action->setShortcut(row.shortcut);
        QObject::connect(action, &QAction::triggered, &receiver, &Receiver::hit);
        host.addAction(action);
    }
}

// The collection filled as a view fills its own; with widgetFirst the
// widget is associated before the actions are added, else after them.
[[gnu::noinline]] void fillCollection(VActionCollection &collection, QWidget &host, Receiver &receiver,
                                      bool widgetFirst)
{
    if (widgetFirst)
        collection.addAssociatedWidget(&host);
    for (const Row &row : rows()) {
        QAction *action = collection.addAction(row.name);
        action->setText(row.text);
        action->setShortcut(row.shortcut);
        QObject::connect(action, &QAction::triggered, &receiver, &Receiver::hit);
    }
    if (!widgetFirst)
        collection.addAssociatedWidget(&host);
}

double floorSeconds(QWidget &host, Receiver &receiver)
{
    auto owner = std::make_unique<QObject>();
    QElapsedTimer timer;
    timer.start();
    fillFloor(*owner, host, receiver);
    const double seconds = timer.nsecsElapsed() / 1e9;
    owner.reset();
    return seconds;
}

double collectionSeconds(QWidget &host, Receiver &receiver, bool widgetFirst)
{
    auto collection = std::make_unique<VActionCollection>();
    QElapsedTimer timer;
    timer.start();
    fillCollection(*collection, host, receiver, widgetFirst);
    const double seconds = timer.nsecsElapsed() / 1e9;
    collection.reset();
    return seconds;
}

void BM_FillCollection(benchmark::State &state)
{
    const bool widgetFirst = state.range(0);
    rows();
    QWidget host;
    Receiver receiver;
    std::vector<double> floors;
    std::vector<double> fills;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double floor = floorSeconds(host, receiver);
        const double fill = collectionSeconds(host, receiver, widgetFirst);
        if (!host.actions().isEmpty()) {
            state.SkipWithError("the widget kept actions that were deleted");
            return;
        }
        floors.push_back(floor);
        fills.push_back(fill);
        ratios.push_back(floor > 0 ? fill / floor : 0);
        state.SetIterationTime(fill);
    }
    state.counters["fill_ms"] = VexaBenchmark::median(fills) * 1e3;
    state.counters["floor_ms"] = VexaBenchmark::median(floors) * 1e3;
    state.counters["ratio_to_floor"] = VexaBenchmark::median(ratios);
}
BENCHMARK(BM_FillCollection)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The standard actions a view makes, added to its collection.
void BM_StandardActions(benchmark::State &state)
{
    const VStandardAction::StandardAction ids[] = {
        VStandardAction::Save,      VStandardAction::SaveAs,     VStandardAction::Print,  VStandardAction::Undo,
        VStandardAction::Redo,      VStandardAction::Cut,        VStandardAction::Copy,   VStandardAction::Paste,
        VStandardAction::SelectAll, VStandardAction::Deselect,   VStandardAction::Find,   VStandardAction::FindNext,
        VStandardAction::FindPrev,  VStandardAction::Replace,    VStandardAction::ZoomIn, VStandardAction::ZoomOut,
        VStandardAction::GotoLine,  VStandardAction::ShowMenubar};
    Receiver receiver;
    loadFonts();
    for (auto _ : state) {
        VActionCollection collection;
        for (VStandardAction::StandardAction id : ids)
            collection.addAction(id, &receiver, SLOT(hit()));
        benchmark::DoNotOptimize(collection.count());
    }
}
BENCHMARK(BM_StandardActions)->Unit(benchmark::kMicrosecond);

// A select action as a view makes one: its entries given once, one chosen.
void BM_SelectAction(benchmark::State &state)
{
    const QStringList items = {
        QStringLiteral("Normal"), QStringLiteral("Dynamic Word Wrap"),   QStringLiteral("Static Word Wrap"), QString(),
        QStringLiteral("Off"),    QStringLiteral("Follow Line Numbers"), QStringLiteral("Always On")};
    for (auto _ : state) {
        QObject owner;
        auto *action = new VSelectAction(QStringLiteral("&Word Wrap"), &owner);
        action->setItems(items);
        action->setCurrentItem(1);
        benchmark::DoNotOptimize(action->currentItem());
    }
}
BENCHMARK(BM_SelectAction)->Unit(benchmark::kMicrosecond);

// Toggle actions with a text and a shortcut.
void BM_ToggleActions(benchmark::State &state)
{
    const QKeySequence keys(Qt::CTRL + Qt::Key_T);
    loadFonts();
    for (auto _ : state) {
        QObject owner;
        for (int i = 0; i < 24; ++i) {
            auto *action = new VToggleAction(QStringLiteral("Show &Something"), &owner);
            action->setShortcut(keys);
        }
    }
}
BENCHMARK(BM_ToggleActions)->Unit(benchmark::kMicrosecond);

// A view's GUI file, set as every new editor view sets it, after the first
// view of the process has read it; the counter floor_ns is one look at the
// file's state on disk, and ratio_to_floor the GUI file against it.
void BM_GuiFileOfAView(benchmark::State &state)
{
    const VComponentData component("orvikpart");
    const QString found = VStandardDirs::locate("data", QStringLiteral("orvikpart/orvikpartui.rc"), component);
    if (found.isEmpty()) {
        state.SkipWithError("orvikpartui.rc is not in the data folders");
        return;
    }
    {
        VXMLGUIClient first;
        first.setComponentData(component);
        first.setXMLFile(QStringLiteral("orvikpartui.rc"), false, true);
    }
    QElapsedTimer timer;
    qint64 floor = 0;
    qint64 file = 0;
    for (auto _ : state) {
        timer.start();
        benchmark::DoNotOptimize(QFileInfo(found).size());
        floor += timer.nsecsElapsed();
        timer.start();
        VXMLGUIClient client;
        client.setComponentData(component);
        client.setXMLFile(QStringLiteral("orvikpartui.rc"), false, true);
        benchmark::DoNotOptimize(client.xmlFile());
        file += timer.nsecsElapsed();
        if (client.domDocument().isNull()) {
            state.SkipWithError("orvikpartui.rc was not read");
            return;
        }
    }
    const double runs = double(state.iterations());
    state.counters["floor_ns"] = floor / runs;
    state.counters["gui_file_ns"] = file / runs;
    state.counters["ratio_to_floor"] = floor > 0 ? double(file) / double(floor) : 0;
}
BENCHMARK(BM_GuiFileOfAView)->Unit(benchmark::kMicrosecond);

// Counts the elements below element, as anything that merges a GUI file
// reads them.
int countElements(const QDomElement &element)
{
    int count = 1;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        count += countElements(e);
    return count;
}

// A new view's GUI file merged into a window, as the application does when
// it activates the view: a client that has set the file is added to the
// window's factory and taken out again. The floor is one walk over the
// file's elements, the least any merge reads.
void BM_GuiFileMergedIntoAWindow(benchmark::State &state)
{
    const VComponentData component("orvikpart");
    QFile file(VStandardDirs::locate("data", QStringLiteral("orvikpart/orvikpartui.rc"), component));
    QDomDocument parsed;
    if (!file.open(QIODevice::ReadOnly) || !parsed.setContent(&file)) {
        state.SkipWithError("orvikpartui.rc is not in the data folders");
        return;
    }
    VXmlGuiWindow window;
    QElapsedTimer timer;
    qint64 floor = 0;
    qint64 merge = 0;
    int elements = 0;
    for (auto _ : state) {
        VXMLGUIClient client;
        client.setComponentData(component);
        client.setXMLFile(QStringLiteral("orvikpartui.rc"), false, true);
        timer.start();
        elements = countElements(parsed.documentElement());
        floor += timer.nsecsElapsed();
        timer.start();
        window.guiFactory()->addClient(&client);
        window.guiFactory()->removeClient(&client);
        merge += timer.nsecsElapsed();
    }
    const double runs = double(state.iterations());
    state.counters["elements"] = elements;
    state.counters["floor_ns"] = floor / runs;
    state.counters["merge_ns"] = merge / runs;
    state.counters["ratio_to_floor"] = floor > 0 ? double(merge) / double(floor) : 0;
}
BENCHMARK(BM_GuiFileMergedIntoAWindow)->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

#include "actioncollectionbench.moc"
