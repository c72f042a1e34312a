// The application's plug-in manager over test plug-ins of its own: which
// services are listed and in what order, the load flags of a session, loading
// and unloading with their signals, the views in every window with their
// session state, the by-name operations and the free functions.

#include "apptestsupport.h"
#include "fakeeditor.h"
#include "messagecapture.h"

#include "orvikapp.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"
#include "orviksessionmanager.h"

#include <zazod/application.h>
#include <zazod/mainwindow.h>
#include <zazod/plugin.h>
#include <zazod/pluginmanager.h>

#include <vcomponentdata.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vicon.h>
#include <vstandarddirs.h>
#include <vxmlguiclient.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Two of the listed service records name this library, so it stands in the plug-in list twice.
// Cases that need one unambiguous record use B instead.
const QString A = QStringLiteral("apptestplugina");
const QString B = QStringLiteral("apptestpluginb");
const QString Always = QStringLiteral("apptestpluginalways");
const QString NoView = QStringLiteral("apptestpluginnoview");
// Loading this one creates an object and deletes it again without giving a plug-in, while Missing
// fails without leaving a line in the log. Together they cover a library that yields an unsuitable
// object and one that yields nothing.
const QString Other = QStringLiteral("apptestpluginother");
const QString Missing = QStringLiteral("apptestpluginmissing");

ZazodPluginManager *manager()
{
    return ZazodPluginManager::self();
}

// The test plug-ins report what they do in a property of the application object. Reading it here
// also empties it, so a call returns just the lines added since the last one. A case that compares
// an exact log calls this beforehand to drop the lines of its own setup.
QStringList takeLog()
{
    const QStringList log = qApp->property("appPluginLog").toStringList();
    qApp->setProperty("appPluginLog", QStringList());
    return log;
}

// The library names of the loaded plug-ins, in list order.
QStringList loaded()
{
    QStringList names;
    for (const ZazodPluginInfo &info : manager()->pluginList()) {
        if (info.plugin) {
            names << info.saveName();
        }
    }
    return names;
}

// False when the file cannot be opened or fewer bytes are written than were given. The QFile
// closes in its destructor, so the contents can be read back by path right after the call. The
// folder must exist already.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

class OrvikPluginManagerTest : public QObject
{
    Q_OBJECT
private:
    AppTestSupport::RestoringResponder m_responder;

private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy keeps signal arguments as QVariants by meta type, so both pointer types are
        // registered before the first case makes a spy.
        qRegisterMetaType<Zazod::Plugin *>();
        qRegisterMetaType<Zazod::PluginView *>();
    }
    // Every case starts without windows and with no plug-in loaded.
    void init()
    {
        AppTestSupport::deleteAllWindows();
        AppTestSupport::setSessionName(QString());
        manager()->unloadAllPlugins();
        // Being loaded and being flagged for loading are separate states, and the flag is what a
        // session stores; one left set would leak into the next case. The loop takes references
        // because it must change the manager's own records, not copies.
        for (ZazodPluginInfo &info : manager()->pluginList()) {
            info.load = false;
        }
        // Unloading makes the plug-ins write to the log as well, so it is emptied last.
        takeLog();
    }

    void listedServices_data();
    void listedServices();
    void loadAlwaysFirst();
    void loadConfig_data();
    void loadConfig();
    void failedLoadsSayNothing();
    void viewsInEveryWindow();
    void sessionRestoresPluginsAndViews();
    void byName();
    void freeFunctions();
    void mostRecentGuiFile();
    void configPageInterfacesNumberedOddly();
};

// A plug-in offering configuration pages.
class PagedPlugin : public Zazod::Plugin, public Zazod::PluginConfigPageInterface
{
    Q_OBJECT
    Q_INTERFACES(Zazod::PluginConfigPageInterface)
public:
    // The page methods are stubs: the one case that builds this class reads the interface number
    // and the cast result, so no page is ever asked for and the null from createPage does no harm.
    uint pageCount() const override { return 1; }
    Zazod::PluginConfigPage *createPage(uint, QWidget *, const char *) override { return nullptr; }
    QString pageName(uint) const override { return QString(); }
    QString pageHeader(uint) const override { return QString(); }
    VIcon pageIcon(uint) const override { return VIcon(); }
};

// Interface numbers are odd and grow by two per object: if first gets 5, second must get 7. Only
// the parity and the distance are compared, because an interface built earlier in the process
// would shift the absolute values. The order of the two declarations matters for the same reason.
void OrvikPluginManagerTest::configPageInterfacesNumberedOddly()
{
    PagedPlugin first;
    PagedPlugin second;
    QCOMPARE(first.pluginConfigPageInterfaceNumber() % 2, 1u);
    QCOMPARE(second.pluginConfigPageInterfaceNumber(), first.pluginConfigPageInterfaceNumber() + 2);
    // With two base classes the interface part lies at a different address than the Plugin part.
    // The static_cast yields that adjusted address, and the free function has to arrive at the
    // same one starting from a plain Plugin pointer.
    QCOMPARE(Zazod::pluginConfigPageInterface(&first), static_cast<Zazod::PluginConfigPageInterface *>(&first));
}

void OrvikPluginManagerTest::listedServices_data()
{
    QTest::addColumn<QString>("desktopName");
    QTest::addColumn<bool>("listed");

    // Listing goes by the service record alone, so this plug-in is listed even though loading it
    // fails in other cases.
    QTest::newRow("version 2.8, the oldest accepted") << "apptestpluginmissing" << true;
    QTest::newRow("version 3.14, the application's own") << "apptestpluginalways" << true;
    // Versions compare as decimal numbers: 2.79 is less than 2.8 and is refused. Comparing the
    // digits after the dot as whole numbers, 79 against 8, would let it in.
    QTest::newRow("version 2.79") << "apptestpluginold" << false;
    QTest::newRow("version above the application's") << "apptestpluginfuture" << false;
    QTest::newRow("no version") << "apptestpluginunversioned" << false;
    QTest::newRow("version no number") << "apptestpluginnonnumeric" << false;
}

void OrvikPluginManagerTest::listedServices()
{
    QFETCH(QString, desktopName);
    QFETCH(bool, listed);

    // The rows are chosen around this version, so it is checked first; after a version change the
    // failure shows here and not as a puzzling row.
    QCOMPARE(ZazodApp::zazodVersion(false), QStringLiteral("3.14"));
    bool found = false;
    for (const ZazodPluginInfo &info : manager()->pluginList()) {
        // Matched by desktop entry name, which tells records apart even where two of them name the
        // same library.
        found = found || info.service->desktopEntryName() == desktopName;
    }
    QCOMPARE(found, listed);
}

void OrvikPluginManagerTest::loadAlwaysFirst()
{
    // A reference to the manager's own list, not a copy: the plug-in loaded further down must show
    // up in it.
    const ZazodPluginManager::PluginList &list = manager()->pluginList();
    QStringList names;
    for (const ZazodPluginInfo &info : list) {
        // Plug-ins from elsewhere may be listed too, so the count below covers just those with the
        // test prefix. The check of the first entry still applies to the whole list.
        if (info.saveName().startsWith(QLatin1String("apptestplugin"))) {
            names << info.saveName();
        }
    }
    QCOMPARE(list.first().saveName(), Always);
    QVERIFY(list.first().alwaysLoad);
    // A non-boolean "X-Zazod-LoadAlways" is false.
    QVERIFY(!AppTestSupport::pluginEntry(B)->alwaysLoad);
    QCOMPARE(names.count(A), 2);
    // A twice, then B, Always, NoView, Other and Missing once each: 2 + 5 = 7. The records refused
    // for their version are not among them.
    QCOMPARE(names.size(), 7);
    // The name map keeps the last of two records of one library.
    Zazod::Plugin *plugin = manager()->loadPlugin(A, true);
    QVERIFY(plugin);
    // There is no break in the loop, so the highest index wins. With A at positions 1 and 2, last
    // ends as 2, and that record must hold the object.
    int last = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).saveName() == A) {
            last = i;
        }
    }
    QCOMPARE(list.at(last).plugin, plugin);
}

void OrvikPluginManagerTest::loadConfig_data()
{
    QTest::addColumn<QByteArray>("contents"); // "none": no configuration at all
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QStringList>("log");

    // The contents "none" are a marker for passing a null configuration, which differs from an
    // empty one: here just the load-always plug-in comes up, and it is given no configuration to
    // read.
    QTest::newRow("no configuration: the load-always one")
        << QByteArray("none") << QStringList{Always}
        << QStringList{"always created apptestpluginalways", "always read Plugin:apptestpluginalways: no config"};
    // With no stored flags each record's own default decides. Other is tried as well, as its log
    // lines show, but it gives no plug-in and so is absent from the loaded names. The "-" stands
    // for a state value that was not found.
    QTest::newRow("empty session: the defaults")
        << QByteArray() << QStringList{Always, B}
        << QStringList{"always created apptestpluginalways", "always read Plugin:apptestpluginalways: -",
                       "b created apptestpluginb",           "b read Plugin:apptestpluginb: -",
                       "other other object created",         "other other object deleted"};
    // The stored false for the load-always plug-in is ignored, while the other flags are obeyed. A
    // plug-in's state lies in the group made of its prefix and "State":
    // "Plugin:apptestpluginnoview:" gives "Plugin:apptestpluginnoview:State", whose value "kept"
    // comes back in the log.
    QTest::newRow("stored flags, load-always wins")
        << QByteArray("[Zazod Plugins]\napptestpluginalways=false\napptestpluginb=false\napptestpluginother=false\n"
                      "apptestpluginmissing=false\napptestpluginnoview=true\n"
                      "[Plugin:apptestpluginnoview:State]\nValue=kept\n")
        << QStringList{Always, NoView}
        << QStringList{"always created apptestpluginalways", "always read Plugin:apptestpluginalways: -",
                       "noview created apptestpluginnoview", "noview read Plugin:apptestpluginnoview: kept"};
}

void OrvikPluginManagerTest::loadConfig()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, log);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session"));
    // The file is written before the VConfig is made, so that the contents are there when it reads
    // them. For "none" the file is merely empty and the object is not used.
    QVERIFY(writeFile(path, contents == "none" ? QByteArray() : contents));
    VConfig config(path, VConfig::SimpleConfig);
    takeLog();
    QSignalSpy loadedSignal(manager()->pluginManager(), &Zazod::PluginManager::pluginLoaded);
    manager()->loadConfig(contents == "none" ? nullptr : &config);
    // The fetched variable of the same name hides the helper function, hence the leading colons.
    QCOMPARE(::loaded(), loaded);
    QCOMPARE(takeLog(), log);
    // One signal per plug-in really loaded, in list order. In the empty-session row that is two,
    // although Other was tried as well.
    QCOMPARE(loadedSignal.count(), loaded.size());
    QCOMPARE(loadedSignal.first().at(0).toString(), loaded.first());

    // Again: everything is unloaded first and loaded anew.
    QSignalSpy unloadedSignal(manager()->pluginManager(), &Zazod::PluginManager::pluginUnloaded);
    manager()->loadConfig(contents == "none" ? nullptr : &config);
    // This spy was made after the first load, so it sees just the unloading that the second
    // loadConfig does before loading again.
    QCOMPARE(unloadedSignal.count(), loaded.size());
    QCOMPARE(::loaded(), loaded);
}

void OrvikPluginManagerTest::failedLoadsSayNothing()
{
    QSignalSpy loadedSignal(manager()->pluginManager(), &Zazod::PluginManager::pluginLoaded);
    for (const QString &name : {Other, Missing}) {
        ZazodPluginInfo *item = AppTestSupport::pluginEntry(name);
        QVERIFY(item);
        // Set by hand so that the check below proves something: a failed load has to clear the
        // flag, not merely leave it as it was.
        item->load = true;
        manager()->loadPlugin(item);
        QVERIFY(!item->plugin);
        QVERIFY(!item->load);
    }
    QCOMPARE(loadedSignal.count(), 0);
    QCOMPARE(takeLog(), QStringList() << "other other object created" << "other other object deleted");

    // Saved as not loaded.
    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("session")), VConfig::SimpleConfig);
    manager()->writeConfig(&config);
    const VConfigGroup group(&config, QStringLiteral("Zazod Plugins"));
    // The default passed is the opposite of the expected value, so false can come only from an
    // entry that was really written. A missing entry would read as true and fail.
    QCOMPARE(group.readEntry(Other, true), false);
    QCOMPARE(group.readEntry(Missing, true), false);
    // writeConfig leaves the disk alone.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("session"))));
}

void OrvikPluginManagerTest::viewsInEveryWindow()
{
    ZazodApp *app = ZazodApp::self();
    ZazodMainWindow *first = app->newMainWindow();
    ZazodMainWindow *second = app->newMainWindow();
    // Both spies watch the second window alone. That is why they count one signal each while the
    // log, shared by all windows, shows two lines.
    QSignalSpy created(second->mainWindow(), &Zazod::MainWindow::pluginViewCreated);
    QSignalSpy deleted(second->mainWindow(), &Zazod::MainWindow::pluginViewDeleted);

    // Despite its name, this variable holds the record of B.
    ZazodPluginInfo *a = AppTestSupport::pluginEntry(B);
    manager()->loadPlugin(a);
    ZazodPluginInfo *noView = AppTestSupport::pluginEntry(NoView);
    manager()->loadPlugin(noView);
    takeLog();
    // Without a window argument the call reaches every window, so each plug-in logs twice. NoView
    // returns no view, and a window then neither stores an entry nor sends the signal.
    manager()->enablePluginGUI(a);
    manager()->enablePluginGUI(noView);
    QCOMPARE(takeLog(), QStringList() << "b view created" << "b view created" << "noview no view" << "noview no view");
    QCOMPARE(first->pluginViews().size(), 1);
    QCOMPARE(second->pluginViews().size(), 1);
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().at(0).toString(), B);
    Zazod::PluginView *view = second->pluginViews().value(a->plugin);
    QCOMPARE(created.first().at(1).value<Zazod::PluginView *>(), view);
    QCOMPARE(second->pluginView(B), view);
    QCOMPARE(second->mainWindow()->pluginView(B), view);
    QVERIFY(!second->pluginView(NoView));

    // At most one view per window, and the state read with the window's index.
    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("session")), VConfig::SimpleConfig);
    // The second window has index 1, so its view's prefix is "Plugin:apptestpluginb:MainWindow:1"
    // and the group has "State" appended. The log shows the prefix, not the group name.
    VConfigGroup(&config, QStringLiteral("Plugin:apptestpluginb:MainWindow:1State")).writeEntry("Value", "one");
    // The view exists already, so this call just reads its state: the log gains a read line and
    // the count of created views stays at 1.
    manager()->enablePluginGUI(a, second, &config);
    QCOMPARE(takeLog(), QStringList() << "b view read Plugin:apptestpluginb:MainWindow:1 one");
    QCOMPARE(created.count(), 1);

    // The views go before the plug-in, each window telling after the deletion.
    connect(second->mainWindow(), &Zazod::MainWindow::pluginViewDeleted, this,
            [](const QString &, Zazod::PluginView *) {
                // By the time the signal arrives the view is gone, which is why the lambda does
                // not even name its pointer argument. A failing QCOMPARE here leaves just the
                // lambda, but the case is still marked as failed.
                QCOMPARE(qApp->property("appPluginLog").toStringList().last(), QStringLiteral("b view deleted"));
            });
    manager()->unloadPlugin(a);
    QCOMPARE(takeLog(), QStringList() << "b view deleted" << "b view deleted" << "b deleted");
    QCOMPARE(deleted.count(), 1);
    // Deleted already: compared as a pointer, never used.
    QCOMPARE(*static_cast<Zazod::PluginView *const *>(deleted.first().at(1).constData()), view);
    QCOMPARE(first->pluginViews().size(), 0);
}

void OrvikPluginManagerTest::sessionRestoresPluginsAndViews()
{
    ZazodApp *app = ZazodApp::self();
    AppTestSupport::setSessionName(QStringLiteral("plugins"));
    app->newMainWindow();
    app->newMainWindow();
    ZazodPluginInfo *b = AppTestSupport::pluginEntry(B);
    // The flag is what the session stores under "Zazod Plugins", and the saved file is checked for
    // it below.
    b->load = true;
    manager()->loadPlugin(b);
    manager()->enablePluginGUI(b);
    takeLog();
    QVERIFY(ZazodSessionManager::self()->saveActiveSession(false));
    // The plug-in writes first, then its views in window order, each under a prefix of its own so
    // that states cannot mix.
    QCOMPARE(takeLog(),
             QStringList() << "b write Plugin:apptestpluginb:" << "b view write Plugin:apptestpluginb:MainWindow:0"
                           << "b view write Plugin:apptestpluginb:MainWindow:1");
    const QString file = ZazodSessionManager::self()->activeSession()->sessionFile();
    {
        // The inner scope ends the life of this VConfig before the session is activated again. The
        // edits made in it must be in the file by then, or the activation would read the old
        // values.
        VConfig saved(file, VConfig::SimpleConfig);
        QCOMPARE(VConfigGroup(&saved, QStringLiteral("Zazod Plugins")).readEntry(B, false), true);
        QCOMPARE(VConfigGroup(&saved, QStringLiteral("Plugin:apptestpluginb:State")).readEntry("Value", QString()),
                 QStringLiteral("plugin b"));
        QVERIFY(saved.hasGroup(QStringLiteral("Plugin:apptestpluginb:MainWindow:1State")));
        // The second window's view gets its own state back.
        VConfigGroup(&saved, QStringLiteral("Plugin:apptestpluginb:MainWindow:1State")).writeEntry("Value", "second");
        // NoView was not loaded before, so finding it afterwards proves that the flags are read
        // afresh from the file.
        VConfigGroup(&saved, QStringLiteral("Zazod Plugins")).writeEntry(NoView, true);
    }

    // Activated again: every plug-in unloaded and loaded anew, reading its state.
    QVERIFY(
        ZazodSessionManager::self()->activateSession(ZazodSessionManager::self()->activeSession(), false, false, true));
    const QStringList log = takeLog();
    QVERIFY2(log.contains(QStringLiteral("b deleted")), qPrintable(log.join('\n')));
    QVERIFY2(log.contains(QStringLiteral("b read Plugin:apptestpluginb: plugin b")), qPrintable(log.join('\n')));
    QVERIFY2(log.contains(QStringLiteral("noview created apptestpluginnoview")), qPrintable(log.join('\n')));
    // Window 0 reads back what its view had saved, window 1 the value edited in above. Equal
    // values would not reveal a mix-up of the two indexes.
    QVERIFY2(log.contains(QStringLiteral("b view read Plugin:apptestpluginb:MainWindow:0 view b")),
             qPrintable(log.join('\n')));
    QVERIFY2(log.contains(QStringLiteral("b view read Plugin:apptestpluginb:MainWindow:1 second")),
             qPrintable(log.join('\n')));
    QCOMPARE(loaded(), QStringList() << Always << B << NoView);
}

void OrvikPluginManagerTest::byName()
{
    Zazod::PluginManager *facade = ZazodApp::self()->application()->pluginManager();
    QCOMPARE(facade, manager()->pluginManager());
    QVERIFY(!facade->plugin(QStringLiteral("no such plug-in")));
    QVERIFY(!facade->pluginAvailable(QStringLiteral("no such plug-in")));
    QVERIFY(!facade->loadPlugin(QStringLiteral("no such plug-in"), true));
    // There is no result to check: the call must simply do nothing for an unknown name.
    facade->unloadPlugin(QStringLiteral("no such plug-in"), true);

    // Available means listed, not loaded: B can be found here while no object exists for it yet.
    QVERIFY(facade->pluginAvailable(B));
    QVERIFY(!facade->plugin(B));
    QVERIFY(!facade->loadPlugin(Missing, true));
    QVERIFY(!AppTestSupport::pluginEntry(Missing)->load);

    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("session")), VConfig::SimpleConfig);
    const VConfigGroup group(&config, QStringLiteral("Zazod Plugins"));
    Zazod::Plugin *plugin = facade->loadPlugin(B, false);
    QVERIFY(plugin);
    QCOMPARE(facade->plugin(B), plugin);
    // Loading it again keeps the one object.
    QCOMPARE(facade->loadPlugin(B, false), plugin);
    manager()->writeConfig(&config);
    // The second argument decides what is stored. B is running at this point, yet the entry says
    // false because it was loaded for this session only.
    QCOMPARE(group.readEntry(B, true), false);

    facade->unloadPlugin(B, false);
    QVERIFY(!facade->plugin(B));
    manager()->writeConfig(&config);
    // The entry follows the latest call, not the one before it: the temporary load stored false,
    // the temporary unload now leaves true, and the permanent unload at the end leaves false.
    QCOMPARE(group.readEntry(B, false), true);
    facade->loadPlugin(B, true);
    facade->unloadPlugin(B, true);
    manager()->writeConfig(&config);
    QCOMPARE(group.readEntry(B, true), false);
}

void OrvikPluginManagerTest::freeFunctions()
{
    Zazod::Application *app = Zazod::application();
    QVERIFY(app);
    QVERIFY(!app->activeMainWindow());
    QVERIFY(!Zazod::pluginConfigPageInterface(nullptr));

    // Made outside the manager, so no record knows this object and the test must delete it itself.
    // The argument list reaches the plug-in, which logs it joined as "x,y".
    Zazod::Plugin *plugin = Zazod::createPlugin("apptestpluginb", app, QStringList{"x", "y"});
    QVERIFY(plugin);
    // Compared with == inside QVERIFY, since the two pointers differ in type and QCOMPARE wants
    // one type on both sides.
    QVERIFY(plugin->parent() == app);
    QCOMPARE(plugin->application(), app);
    QVERIFY(!Zazod::pluginConfigPageInterface(plugin));
    delete plugin;
    QCOMPARE(takeLog(), QStringList() << "b created x,y" << "b deleted");

    // Made with another parent, it still names the running application.
    Zazod::Plugin orphan(nullptr, "orphan");
    QCOMPARE(orphan.application(), app);
    QCOMPARE(orphan.objectName(), QStringLiteral("orphan"));
    QVERIFY(!orphan.createView(nullptr));

    // Tool views only for tool views of the window.
    Zazod::MainWindow *facade = ZazodApp::self()->newMainWindow()->mainWindow();
    QCOMPARE(app->activeMainWindow(), facade);
    QWidget plain;
    // A null pointer and a widget that createToolView did not make are both refused with false.
    QVERIFY(!facade->moveToolView(nullptr, Zazod::MainWindow::Left));
    QVERIFY(!facade->moveToolView(&plain, Zazod::MainWindow::Left));
    QVERIFY(!facade->showToolView(&plain));
    QVERIFY(!facade->hideToolView(nullptr));
    QWidget *toolView = facade->createToolView(QStringLiteral("bench"), Zazod::MainWindow::Bottom, QPixmap(),
                                               QStringLiteral("Tool"));
    QVERIFY(toolView);
    // The identifier "bench" is taken in this window, so a second tool view under it is refused,
    // even at another side.
    QVERIFY(!facade->createToolView(QStringLiteral("bench"), Zazod::MainWindow::Left, QPixmap(), QString()));
    QVERIFY(facade->moveToolView(toolView, Zazod::MainWindow::Right));
    QCOMPARE(facade->centralWidget(), ZazodApp::self()->mainWindow(0)->centralWidget());

    QVERIFY(!Zazod::createPlugin("apptestpluginother", app));
    QCOMPARE(takeLog(), QStringList() << "other other object created" << "other other object deleted");
    QVERIFY(!Zazod::createPlugin("apptestplugin-no-such-library", app));
}

void OrvikPluginManagerTest::mostRecentGuiFile()
{
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("older.rc"));
    const QString newer = dir.filePath(QStringLiteral("newer.rc"));
    const QString unnumbered = dir.filePath(QStringLiteral("unnumbered.rc"));
    QVERIFY(writeFile(older, "<gui name=\"x\" version=\"2\"/>"));
    QVERIFY(writeFile(newer, "<gui name=\"x\" version=\"5\"/>"));
    QVERIFY(writeFile(unnumbered, "<gui name=\"x\"/>"));
    QString doc;
    // The unnumbered file comes first and the missing one last, so neither position nor mere
    // existence can decide: the highest version wins, here 5 over 2.
    QCOMPARE(VXMLGUIClient::findMostRecentXMLFile({unnumbered, older, newer, dir.filePath("none.rc")}, doc), newer);
    QCOMPARE(doc, QStringLiteral("<gui name=\"x\" version=\"5\"/>"));
    // When none of the files can be read the result is empty and the text handed in keeps its old
    // value.
    QString untouched = QStringLiteral("kept");
    QCOMPARE(VXMLGUIClient::findMostRecentXMLFile({dir.filePath("none.rc")}, untouched), QString());
    QCOMPARE(untouched, QStringLiteral("kept"));

    // No installed GUI file: the plug-in's client has none.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13000.debug=true"));
    // The capture must be in place before the client is built, because the message about the
    // shortcut file is sent while that happens.
    VexaTest::MessageCapture capture;
    const VComponentData component(QByteArrayLiteral("apptestgui"));
    QCOMPARE(Zazod::XMLGUIClient::xmlDataFile(component, QStringLiteral("ui.rc")), QString());
    Zazod::XMLGUIClient client(component);
    QCOMPARE(client.xml(), QString());
    // The local path is set even though no such file exists, since it names the place where
    // shortcuts would be stored. It is built from the component name and the file name.
    QVERIFY2(client.localXMLFile().endsWith(QStringLiteral("zazod/plugins/apptestgui/ui.rc")),
             qPrintable(client.localXMLFile()));
    const QStringList debug = capture.texts(QtDebugMsg);
    QVERIFY2(debug.contains(QStringLiteral("File for shortcut storage \"%1\"").arg(client.localXMLFile())),
             qPrintable(debug.join('\n')));

    // An installed one, the newest of the data folders.
    const QString installed = VStandardDirs::locateLocal("data", QStringLiteral("zazod/plugins/apptestgui/ui.rc"));
    // writeFile does not create folders, so the path has to be made first.
    QDir().mkpath(QFileInfo(installed).absolutePath());
    QVERIFY(writeFile(installed, "<gui name=\"apptestgui\" version=\"3\"/>"));
    QCOMPARE(Zazod::XMLGUIClient::xmlDataFile(component, QStringLiteral("ui.rc")), installed);
    // Removed again because the check for no installed file, earlier in this case, would fail on
    // the next run if it stayed.
    QFile::remove(installed);
}

// Written out by hand because the plug-in folder has to be in the environment before the
// application object exists. None is made here, so it comes to life inside run.
int main(int argc, char **argv)
{
    // The test plug-ins live in a folder of their own.
    qputenv("VEXA_PLUGIN_PATH", APP_PLUGIN_DIR);
    OrvikPluginManagerTest test;
    return AppTestSupport::run(&test, argc, argv);
}

#include "orvikpluginmanagertest.moc"
