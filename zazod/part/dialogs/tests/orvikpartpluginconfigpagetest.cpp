// The Extensions page over the test plug-ins of the part plug-in manager:
// applying the selector's marks loads, hands views to, takes views from and
// unloads plug-ins; failing plug-ins are tried again; a dependant still
// marked comes back after its dependency went.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikpartpluginconfigpage.h"
#include "orvikpartpluginmanager.h"

#include "messagecapture.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vpluginselector.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QtTest>

#include <memory>

namespace
{
// The test plug-ins report to a dynamic property of the application object, so the test and the
// libraries loaded at run time share a list without linking to each other. An unset property gives
// an empty list.
QStringList pluginLog()
{
    return qApp->property("partPluginLog").toStringList();
}

// Hexadecimal without a prefix, 255 being "ff". It must match the way the plug-ins write a view's
// address in their log.
QString address(const void *object)
{
    return QString::number(quintptr(object), 16);
}

// The editor object with every test plug-in unloaded, one document with
// two views, and the page.
class Session
{
public:
    // The settings are written and synced before the document exists, so that they are on disk
    // when the plug-in manager comes to read them. testc needs an explicit false because it is on
    // by default. The log is emptied last, so a test sees only what its own calls caused.
    Session()
    {
        {
            VConfig config(QStringLiteral("orvikpartpluginsrc"), VConfig::NoGlobals);
            config.deleteGroup(QStringLiteral("Zazod Part Plugins"));
            VConfigGroup group = config.group(QStringLiteral("Zazod Part Plugins"));
            group.writeEntry(QStringLiteral("testc"), false);
            config.sync();
        }
        document.reset(new ZazodDocument);
        first = document->createView(nullptr);
        second = document->createView(nullptr);
        page.reset(new ZazodPartPluginConfigPage(nullptr));
        qApp->setProperty("partPluginLog", QStringList());
    }

    ~Session()
    {
        // The page goes first, then the document. Releasing the remaining references until the
        // global object is gone makes the next Session start with a new plug-in manager that reads
        // the settings afresh.
        page.reset();
        document.reset();
        while (ZazodGlobal::exists())
            ZazodGlobal::releaseReference();
    }

    // Gives the manager's own entry, not a copy, so load and plugin show the current state. An
    // unknown name gives a blank entry and no error, which is why failingPluginTriedAgain() first
    // checks with indexOf() that its plug-in is listed. The blank entry is shared and reset by
    // each such call.
    ZazodPartPluginInfo &entry(const QString &saveName)
    {
        static ZazodPartPluginInfo none;
        for (ZazodPartPluginInfo &item : ZazodPartPluginManager::self()->pluginList()) {
            if (item.saveName() == saveName)
                return item;
        }
        none = ZazodPartPluginInfo();
        return none;
    }

    // The position counts as well as the presence: dependantLoadedAgain() compares two of them to
    // learn the order in which apply() meets the plug-ins.
    int indexOf(const QString &saveName) const
    {
        const ZazodPartPluginManager::PluginList &list = ZazodPartPluginManager::self()->pluginList();
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).saveName() == saveName)
                return i;
        }
        return -1;
    }

    std::unique_ptr<ZazodDocument> document;
    Penna::View *first = nullptr;
    Penna::View *second = nullptr;
    std::unique_ptr<ZazodPartPluginConfigPage> page;
};
}

// Each test makes its own Session, sets marks in the selector and calls apply(). It then compares
// two things: the load flag in the manager's list and the log the plug-ins wrote. Marks alone
// change nothing until apply() is called.
class OrvikPartPluginConfigPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unchangedMarksDoNothing();
    void checkAndUncheck();
    void defaultsFollowed();
    void failingPluginTriedAgain_data();
    void failingPluginTriedAgain();
    void dependantLoadedAgain();
};

void OrvikPartPluginConfigPageTest::initTestCase()
{
    // failingPluginTriedAgain() counts debug messages of this category. If they were filtered out,
    // it would find no failure at all.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
}

void OrvikPartPluginConfigPageTest::unchangedMarksDoNothing()
{
    Session session;
    QVERIFY2(session.indexOf(QStringLiteral("testz")) >= 0, "the plugin testz is not listed");
    QVERIFY(!session.page->selector()->isChecked(QStringLiteral("testz")));
    session.page->apply();
    session.page->apply();
    QCOMPARE(pluginLog(), QStringList());
}

void OrvikPartPluginConfigPageTest::checkAndUncheck()
{
    Session session;
    VPluginSelector *selector = session.page->selector();
    selector->setChecked(QStringLiteral("testz"), true);
    session.page->apply();
    QVERIFY(session.entry(QStringLiteral("testz")).load);
    QCOMPARE(pluginLog().filter(QStringLiteral("z created")).size(), 1);
    // Every open view is handed over, in the order in which the views were created.
    QCOMPARE(pluginLog().filter(QStringLiteral("z addView ")),
             (QStringList{"z addView " + address(session.first), "z addView " + address(session.second)}));
    // Applying again with the same marks changes nothing.
    session.page->apply();
    QCOMPARE(pluginLog().filter(QStringLiteral("z created")).size(), 1);

    qApp->setProperty("partPluginLog", QStringList());
    selector->setChecked(QStringLiteral("testz"), false);
    session.page->apply();
    QVERIFY(!session.entry(QStringLiteral("testz")).load);
    QVERIFY(!session.entry(QStringLiteral("testz")).plugin);
    // The log was emptied above, so this is the complete list of what unloading did. The order
    // matters: a plug-in must give up its views before it is deleted.
    QCOMPARE(pluginLog(), (QStringList{"z removeView " + address(session.first),
                                       "z removeView " + address(session.second), "z deleted"}));
}

void OrvikPartPluginConfigPageTest::defaultsFollowed()
{
    Session session;
    VPluginSelector *selector = session.page->selector();
    selector->setChecked(QStringLiteral("testz"), true);
    session.page->apply();
    QVERIFY(session.entry(QStringLiteral("testz")).load);
    // Part Test C is on by default, Part Test Z is not.
    session.page->defaults();
    session.page->apply();
    // Session switched testc off in the settings, so finding it loaded shows that the defaults
    // were applied and not merely left alone.
    QVERIFY(session.entry(QStringLiteral("testc")).load);
    QVERIFY(!session.entry(QStringLiteral("testz")).load);
}

void OrvikPartPluginConfigPageTest::failingPluginTriedAgain_data()
{
    QTest::addColumn<QString>("saveName");
    QTest::newRow("missing library") << "testbroken";
    QTest::newRow("dependency cycle") << "testx";
}

void OrvikPartPluginConfigPageTest::failingPluginTriedAgain()
{
    QFETCH(QString, saveName);
    Session session;
    QVERIFY2(session.indexOf(saveName) >= 0, qPrintable(QStringLiteral("the plugin %1 is not listed").arg(saveName)));
    VexaTest::MessageCapture capture;
    session.page->selector()->setChecked(saveName, true);
    session.page->apply();
    QVERIFY(!session.entry(saveName).load);
    // The mark stays although loading failed. This difference between mark and state is what makes
    // the next apply() try again.
    QVERIFY(session.page->selector()->isChecked(saveName));
    // The number of messages for one attempt is not fixed here; it only has to be at least one.
    // The first attempt serves as the measure for the second.
    const int failures = capture.texts(QtDebugMsg).filter(QStringLiteral("failed to load plugin")).size();
    QVERIFY2(failures >= 1, qPrintable(capture.texts(QtDebugMsg).join(QLatin1Char('\n'))));
    session.page->apply();
    QVERIFY(!session.entry(saveName).load);
    // The capture keeps the messages of both attempts, so the same failure again doubles the
    // count: 1 becomes 2, or 2 becomes 4.
    QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral("failed to load plugin")).size(), 2 * failures);
    QVERIFY2(pluginLog().filter(QStringLiteral("created")).isEmpty(), qPrintable(pluginLog().join(QLatin1Char('|'))));
}

void OrvikPartPluginConfigPageTest::dependantLoadedAgain()
{
    Session session;
    VPluginSelector *selector = session.page->selector();
    selector->setChecked(QStringLiteral("testb"), true);
    selector->setChecked(QStringLiteral("testz"), true);
    session.page->apply();
    QVERIFY(session.entry(QStringLiteral("testb")).load);
    QVERIFY(session.entry(QStringLiteral("testz")).load);

    // Unloading the dependency takes the dependant with it; the dependant,
    // still marked, is loaded again (its dependency with it) by this apply
    // when it comes later in the list, else by the next one.
    selector->setChecked(QStringLiteral("testz"), false);
    session.page->apply();
    // With testz at 3 and testb at 5, one apply() unloads both at testz and loads them again on
    // reaching testb. With testb in front, it has already been passed when testz goes, so a second
    // apply() is needed.
    const bool later = session.indexOf(QStringLiteral("testb")) > session.indexOf(QStringLiteral("testz"));
    if (!later)
        session.page->apply();
    QVERIFY2(pluginLog().filter(QStringLiteral("b deleted")).size() >= 1,
             qPrintable(pluginLog().join(QLatin1Char('|'))));
    // The log is not emptied in between: one creation comes from the first apply(), the other from
    // the reload.
    QVERIFY2(pluginLog().filter(QStringLiteral("b created")).size() >= 2,
             qPrintable(pluginLog().join(QLatin1Char('|'))));
    QVERIFY(selector->isChecked(QStringLiteral("testb")));
    // The final state is checked only for the order in which a single apply() is enough. For the
    // other order the log entries above carry the test.
    if (later) {
        QVERIFY(session.entry(QStringLiteral("testb")).load);
        QVERIFY(session.entry(QStringLiteral("testz")).load);
    }
}

// Written out instead of using QTEST_MAIN, because the plug-in path has to be in the environment
// before the application object is created.
int main(int argc, char **argv)
{
    // The manager's test plug-ins, in their own folder.
    qputenv("VEXA_PLUGIN_PATH", PART_PLUGIN_DIR);
    QApplication app(argc, argv);
    OrvikPartPluginConfigPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "orvikpartpluginconfigpagetest.moc"
