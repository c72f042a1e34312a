// The part plug-in manager with test plug-ins of its own: which services are
// listed, the wanted flags in "orvikpartpluginsrc", dependencies first on
// load and dependents first on unload, the hand-out of documents and views,
// and the refused loads.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikpartpluginmanager.h"

#include "messagecapture.h"

#include <penna/plugin.h>
#include <penna/view.h>

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vexaversion.h>
#include <vxmlguifactory.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QtTest>

#include <memory>

namespace
{
// The log is a string list kept as a dynamic property of the application object, so a plug-in
// library and this test can share it without a common symbol. An unset property converts to an
// empty list.
QStringList pluginLog()
{
    return qApp->property("partPluginLog").toStringList();
}

void clearPluginLog()
{
    qApp->setProperty("partPluginLog", QStringList());
}

// Gives bare lower-case hex, with no 0x in front, to match the addresses in the log lines. The
// text depends on the pointer's type as passed: an object with several bases can have a different
// address for each, so a caller must pass the pointer to the same base that was logged.
QString address(const void *object)
{
    return QString::number(quintptr(object), 16);
}

// The editor object with the manager, for one test: the wanted flags are
// written before the manager reads them. The manager is the editor object's
// when it makes one, else the session's own.
class Session
{
public:
    explicit Session(const QMap<QString, bool> &wanted = QMap<QString, bool>())
    {
        QVERIFY2(!ZazodGlobal::exists(), "an editor object is left over from an earlier test");
        {
            // The inner scope ends this config object before the manager is made, so the manager
            // reads the file and not a half-written state.
            VConfig config(QStringLiteral("orvikpartpluginsrc"), VConfig::NoGlobals);
            // Flags stored by an earlier test go first. A key missing from `wanted` then has no
            // entry at all, which differs from false: the plug-in's own default decides.
            config.deleteGroup(QStringLiteral("Zazod Part Plugins"));
            VConfigGroup group = config.group(QStringLiteral("Zazod Part Plugins"));
            for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
                group.writeEntry(it.key(), it.value());
            QVERIFY(config.sync());
        }
        // Cleared before a manager is made here, because making one already loads the wanted
        // plug-ins and their "created" lines belong to this session.
        clearPluginLog();
        // A document keeps the editor object alive for the session.
        m_documents.append(new ZazodDocument());
        if (!ZazodPartPluginManager::self())
            m_own.reset(new ZazodPartPluginManager);
        m_manager = ZazodPartPluginManager::self();
    }

    // A test may have called close() itself. The second call finds an empty pointer and an empty
    // list and does nothing.
    ~Session() { close(); }

    ZazodPartPluginManager *manager() const { return m_manager; }

    ZazodDocument *newDocument()
    {
        auto *doc = new ZazodDocument();
        m_documents.append(doc);
        return doc;
    }

    // Returns a reference into the manager's own list, so setting `load` on the result changes
    // what loadAllPlugins() sees. It must not be called after close(), when the manager pointer is
    // null.
    ZazodPartPluginInfo &entry(const QString &saveName)
    {
        // An unknown name gets this shared blank entry instead of a dangling reference. It is
        // reset on every miss, so what one caller wrote into it does not reach the next.
        static ZazodPartPluginInfo none;
        for (ZazodPartPluginInfo &item : m_manager->pluginList()) {
            if (item.saveName() == saveName)
                return item;
        }
        none = ZazodPartPluginInfo();
        return none;
    }

    // The component goes away: the manager with it.
    void close()
    {
        // The manager goes while the documents still exist, since they keep the editor object
        // alive. Deleting the documents first would take that object away under a manager the
        // session owns.
        m_own.reset();
        qDeleteAll(m_documents);
        m_documents.clear();
        m_manager = nullptr;
    }

private:
    std::unique_ptr<ZazodPartPluginManager> m_own;
    // Owned here and deleted by close(). The first entry is the constructor's keep-alive document,
    // so it has no view and tests do not see it.
    QList<ZazodDocument *> m_documents;
    ZazodPartPluginManager *m_manager = nullptr;
};

// The lines of the log of the plug-ins with these tags, in order.
QStringList logOf(const QStringList &tags)
{
    QStringList lines;
    for (const QString &line : pluginLog()) {
        // The tag is the whole first word: "z addView 5f0" gives "z". Comparing words and not
        // prefixes keeps the tag "b" from matching a longer tag that starts with it.
        if (tags.contains(line.section(QLatin1Char(' '), 0, 0)))
            lines.append(line);
    }
    return lines;
}

// Opens the file anew, so it sees what has been written to disk and not the state of a living
// manager. Close the session before calling it.
QMap<QString, bool> storedFlags()
{
    VConfig config(QStringLiteral("orvikpartpluginsrc"), VConfig::NoGlobals);
    const VConfigGroup group = config.group(QStringLiteral("Zazod Part Plugins"));
    QMap<QString, bool> flags;
    for (const QString &key : group.keyList())
        flags.insert(key, group.readEntry(key, false));
    return flags;
}
}

// QtTest runs the slots in the order of declaration and feeds each one that has a _data partner
// row by row. Each test that needs a manager builds its own Session, so no loaded plug-in carries
// over.
class ZazodPartPluginManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void versionNumber_data();
    void versionNumber();
    void listing();
    void wantedFlags_data();
    void wantedFlags();
    void dependencyLoadedFirst();
    void dependentsUnloadedFirst();
    void enableWithOpenViews();
    void viewsLeaveAndRejoinTheirFactory();
    void destructorStoresWantedFlags();
    void refusedLoads_data();
    void refusedLoads();
    void unknownDependencyIgnored();
};

void ZazodPartPluginManagerTest::initTestCase()
{
    // The refusals are reported as debug messages in this category; with the category off,
    // refusedLoads() would find no lines to check.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
    QVERIFY2(Vexa::version() >= VEXA_MAKE_VERSION(4, 14, 0), "the test plug-ins declare versions up to 4.14.0");
}

void ZazodPartPluginManagerTest::versionNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("number");
    QTest::newRow("three parts") << "4.14.2" << uint(VEXA_MAKE_VERSION(4, 14, 2));
    QTest::newRow("release missing") << "4.10" << uint(VEXA_MAKE_VERSION(4, 10, 0));
    QTest::newRow("major only") << "4" << uint(VEXA_MAKE_VERSION(4, 0, 0));
    QTest::newRow("empty") << "" << 0u;
    // A part that is no number counts as 0 and keeps its place: in "4.x.7" the 7 stays the release
    // and does not move up to be the minor number.
    QTest::newRow("non-numeric part") << "4.x.7" << uint(VEXA_MAKE_VERSION(4, 0, 7));
    QTest::newRow("empty part kept") << "4..2" << uint(VEXA_MAKE_VERSION(4, 0, 2));
    QTest::newRow("fourth part ignored") << "4.9.9.9" << uint(VEXA_MAKE_VERSION(4, 9, 9));
    QTest::newRow("negative part") << "4.-1" << uint(VEXA_MAKE_VERSION(4, 0, 0));
}

void ZazodPartPluginManagerTest::versionNumber()
{
    QFETCH(QString, text);
    QFETCH(uint, number);
    QCOMPARE(ZazodPartPluginManager::versionNumber(text), number);
    // 4.10 is later than every 4.9 release.
    QVERIFY2(
        ZazodPartPluginManager::versionNumber(QStringLiteral("4.10")) > VEXA_MAKE_VERSION(4, 9, 255),
        qPrintable(QStringLiteral("0x%1").arg(ZazodPartPluginManager::versionNumber(QStringLiteral("4.10")), 0, 16)));
}

void ZazodPartPluginManagerTest::listing()
{
    Session session;
    QStringList names;
    for (const ZazodPartPluginInfo &item : session.manager()->pluginList()) {
        // Other part plug-ins installed on the machine may be listed as well; the library prefix
        // keeps the comparison to the test's own.
        if (item.pluginInfo.service()->library().startsWith(QLatin1String("partplugin")))
            names.append(item.saveName());
    }
    names.sort();
    // Not listed: 3.9, no version, 99.0. The unnamed one goes by its library.
    const QStringList expected = {
        QStringLiteral("partpluginc"), QStringLiteral("testb"),   QStringLiteral("testbroken"), QStringLiteral("testc"),
        QStringLiteral("testghost"),   QStringLiteral("testodd"), QStringLiteral("testself"),   QStringLiteral("testx"),
        QStringLiteral("testy"),       QStringLiteral("testz")};
    QCOMPARE(names, expected);
}

void ZazodPartPluginManagerTest::wantedFlags_data()
{
    QTest::addColumn<QStringList>("wantedKeys");
    QTest::addColumn<QStringList>("unwantedKeys");
    QTest::addColumn<QStringList>("loaded");
    // testc is the one test plug-in that is on without an entry, which is why most other tests
    // switch it off explicitly.
    QTest::newRow("no entries: enabled by default") << QStringList() << QStringList() << QStringList{"testc"};
    QTest::newRow("default switched off") << QStringList() << QStringList{"testc"} << QStringList();
    QTest::newRow("one wanted beside the default")
        << QStringList{"testz"} << QStringList() << QStringList{"testc", "testz"};
    QTest::newRow("unnamed plug-in by its library name")
        << QStringList{"partpluginc"} << QStringList{"testc"} << QStringList{"partpluginc"};
}

void ZazodPartPluginManagerTest::wantedFlags()
{
    QFETCH(QStringList, wantedKeys);
    QFETCH(QStringList, unwantedKeys);
    QFETCH(QStringList, loaded);
    QMap<QString, bool> config;
    for (const QString &key : wantedKeys)
        config.insert(key, true);
    for (const QString &key : unwantedKeys)
        config.insert(key, false);
    Session session(config);
    QStringList actual;
    for (const ZazodPartPluginInfo &item : session.manager()->pluginList()) {
        // Checked for every listed entry, the machine's own plug-ins included: after start-up the
        // wanted flag and the loaded object must agree, whether the flag came from the file or
        // from a default.
        QCOMPARE(item.load, item.plugin != nullptr);
        if (item.plugin && item.pluginInfo.service()->library().startsWith(QLatin1String("partplugin")))
            actual.append(item.saveName());
    }
    actual.sort();
    QCOMPARE(actual, loaded);
}

void ZazodPartPluginManagerTest::dependencyLoadedFirst()
{
    Session session(QMap<QString, bool>{{QStringLiteral("testc"), false}});
    ZazodDocument *doc = session.newDocument();
    // The view exists before the load, so both plug-ins must be handed it when they are enabled.
    Penna::View *view = doc->createView(nullptr);
    clearPluginLog();

    // Only the dependent one is wanted; it comes before its dependency in
    // the list, so the pass reaches the dependency afterwards.
    session.entry(QStringLiteral("testb")).load = true;
    // With just testb marked, loading it first has to load testz and mark that as wanted too. When
    // the pass then reaches testz, it must not create it again; the exact log below would show a
    // second "z created".
    session.manager()->loadAllPlugins();

    QVERIFY(session.entry(QStringLiteral("testz")).load);
    QVERIFY(session.entry(QStringLiteral("testz")).plugin);
    QVERIFY(session.entry(QStringLiteral("testb")).plugin);
    const QString v = address(view);
    // Creation follows the dependency, z before b, while the views are handed out in list order, b
    // before z. Each plug-in gets the view once.
    QCOMPARE(logOf({QStringLiteral("b"), QStringLiteral("z")}),
             (QStringList{"z created", "b created", "b addView " + v, "z addView " + v}));
}

void ZazodPartPluginManagerTest::dependentsUnloadedFirst()
{
    // testz has no entry of its own here; it is loaded because testb needs it.
    Session session(QMap<QString, bool>{{QStringLiteral("testb"), true}, {QStringLiteral("testc"), false}});
    QVERIFY(session.entry(QStringLiteral("testb")).plugin);
    QVERIFY(session.entry(QStringLiteral("testz")).plugin);
    clearPluginLog();

    // Unloading testz has to take testb down first, as testb still relies on it. No view is open,
    // so the log holds nothing but the two deletions.
    session.manager()->unloadPlugin(session.entry(QStringLiteral("testz")));

    QCOMPARE(logOf({QStringLiteral("b"), QStringLiteral("z")}), (QStringList{"b deleted", "z deleted"}));
    for (const QString &name : {QStringLiteral("testb"), QStringLiteral("testz")}) {
        QVERIFY2(!session.entry(name).load, qPrintable(name + " still wanted"));
        QVERIFY2(!session.entry(name).plugin, qPrintable(name + " still loaded"));
    }
}

void ZazodPartPluginManagerTest::enableWithOpenViews()
{
    Session session(QMap<QString, bool>{{QStringLiteral("testc"), false}});
    ZazodDocument *first = session.newDocument();
    Penna::View *v1 = first->createView(nullptr);
    Penna::View *v2 = first->createView(nullptr);
    ZazodDocument *second = session.newDocument();
    Penna::View *v3 = second->createView(nullptr);
    clearPluginLog();

    ZazodPartPluginInfo &item = session.entry(QStringLiteral("testz"));
    // Loading creates the plug-in object and enabling hands it the open views: first the two of
    // the first document, then the one of the second. Documents that were already open give no
    // addDocument line.
    session.manager()->loadPlugin(item);
    session.manager()->enablePlugin(item);
    QCOMPARE(logOf({QStringLiteral("z")}), (QStringList{"z created", "z addView " + address(v1),
                                                        "z addView " + address(v2), "z addView " + address(v3)}));

    clearPluginLog();
    // Making a document is enough to announce it to the enabled plug-ins; no call to the manager
    // is needed.
    ZazodDocument *later = session.newDocument();
    // The cast picks the address of the Penna::Document part, which is what the plug-in logs and
    // may differ from the address of the whole ZazodDocument.
    QCOMPARE(logOf({QStringLiteral("z")}),
             QStringList{"z addDocument " + address(static_cast<Penna::Document *>(later))});

    clearPluginLog();
    // Disabling comes before unloading so that the plug-in can let go of its views while it still
    // exists. The later document has no view and leaves no line.
    session.manager()->disablePlugin(item);
    session.manager()->unloadPlugin(item);
    QCOMPARE(logOf({QStringLiteral("z")}), (QStringList{"z removeView " + address(v1), "z removeView " + address(v2),
                                                        "z removeView " + address(v3), "z deleted"}));
}

void ZazodPartPluginManagerTest::viewsLeaveAndRejoinTheirFactory()
{
    Session session(QMap<QString, bool>{{QStringLiteral("testc"), false}});
    ZazodDocument *doc = session.newDocument();
    Penna::View *view = doc->createView(nullptr);
    VXMLGUIFactory factory;
    factory.addClient(view);
    QCOMPARE(view->factory(), &factory);
    clearPluginLog();

    ZazodPartPluginInfo &item = session.entry(QStringLiteral("testz"));
    session.manager()->loadPlugin(item);
    session.manager()->enablePlugin(item);
    session.manager()->disablePlugin(item);

    // The plug-in saw the view outside the factory both times.
    QCOMPARE(logOf({QStringLiteral("z")}),
             (QStringList{"z created", "z addView " + address(view), "z removeView " + address(view)}));
    QCOMPARE(view->factory(), &factory);
    QVERIFY2(factory.clients().contains(view), qPrintable(QStringLiteral("%1 clients").arg(factory.clients().size())));
    // The factory was declared after the session and so is destroyed first, while the view lives
    // until the session closes. The view is taken out here so that it does not stay a client of a
    // dead factory.
    factory.removeClient(view);
}

void ZazodPartPluginManagerTest::destructorStoresWantedFlags()
{
    {
        Session session(QMap<QString, bool>{{QStringLiteral("testc"), false}});
        // What the Extensions page does when the user switches one on.
        ZazodPartPluginInfo &item = session.entry(QStringLiteral("testz"));
        // `load` is not set by hand here. That testz is stored as true further down shows that
        // loading sets the flag.
        session.manager()->loadPlugin(item);
        session.manager()->enablePlugin(item);
        // The flags are written when the manager is destroyed, so it has to be gone before
        // storedFlags() reads the file.
        session.close();
    }
    const QMap<QString, bool> flags = storedFlags();
    QCOMPARE(flags.value(QStringLiteral("testz")), true);
    // The fallback is the opposite of the expected value, so a missing key fails as well. testb
    // had no entry at the start and was not touched, yet it must have been written as false.
    QCOMPARE(flags.value(QStringLiteral("testc"), true), false);
    QCOMPARE(flags.value(QStringLiteral("testb"), true), false);
    const QStringList zLog = logOf({QStringLiteral("z")});
    QVERIFY2(zLog.endsWith(QStringLiteral("z deleted")), qPrintable(zLog.join(QLatin1Char('|'))));
}

void ZazodPartPluginManagerTest::refusedLoads_data()
{
    QTest::addColumn<QString>("saveName");
    QTest::addColumn<QString>("serviceName");
    // The first column finds the entry; the second is the readable name that the debug message
    // quotes.
    QTest::newRow("library missing") << "testbroken" << "Part Test Broken";
    QTest::newRow("depends on itself") << "testself" << "Part Test Self";
    QTest::newRow("cycle of two, one end") << "testx" << "Part Test Cycle X";
    QTest::newRow("cycle of two, other end") << "testy" << "Part Test Cycle Y";
}

void ZazodPartPluginManagerTest::refusedLoads()
{
    QFETCH(QString, saveName);
    QFETCH(QString, serviceName);
    Session session(QMap<QString, bool>{{QStringLiteral("testc"), false}});
    // Log and message capture both start after the session is up, so that what the constructor
    // loaded does not count here.
    clearPluginLog();
    VexaTest::MessageCapture capture;

    ZazodPartPluginInfo &item = session.entry(saveName);
    QVERIFY(item.pluginInfo.isValid());
    // Marked as wanted first, so that the false checked below must come from the refused load.
    item.load = true;
    session.manager()->loadPlugin(item);

    QVERIFY(!item.plugin);
    QVERIFY(!item.load);
    // In a cycle the partner must not be created either, so the whole log is searched and not just
    // this plug-in's lines.
    QVERIFY2(pluginLog().filter(QStringLiteral("created")).isEmpty(), qPrintable(pluginLog().join(", ")));
    const QStringList lines = capture.texts(QtDebugMsg).filter(QStringLiteral("failed to load plugin"));
    QStringList refused;
    for (const QString &line : lines) {
        QVERIFY2(QRegExp(QStringLiteral("failed to load plugin \"[^\"]+\" : \".+\"")).exactMatch(line),
                 qPrintable(line));
        // Takes the text between the first pair of quotes: from `failed to load plugin "Part Test
        // Self" : "..."` it keeps Part Test Self.
        refused.append(line.section(QLatin1Char('"'), 1, 1));
    }
    // Asks for the name among the refused ones and not for a single line, since one end of a cycle
    // may report the other end too.
    QVERIFY2(refused.contains(serviceName), qPrintable(lines.join(QLatin1Char('\n'))));
}

void ZazodPartPluginManagerTest::unknownDependencyIgnored()
{
    Session session(QMap<QString, bool>{{QStringLiteral("testc"), false}, {QStringLiteral("testghost"), true}});
    // testghost was wanted from the start, so the session's constructor has already tried it: an
    // unknown dependency must neither refuse the load nor clear the flag.
    QVERIFY(session.entry(QStringLiteral("testghost")).plugin);
    QVERIFY(session.entry(QStringLiteral("testghost")).load);
}

// Written out instead of using QTEST_MAIN, so that the plug-in path is in the environment before
// the application object exists.
int main(int argc, char **argv)
{
    // The test plug-ins live in a folder of their own.
    qputenv("VEXA_PLUGIN_PATH", PART_PLUGIN_DIR);
    QApplication app(argc, argv);
    ZazodPartPluginManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "orvikpartpluginmanagertest.moc"
