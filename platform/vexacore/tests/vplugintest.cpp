/*
 * Checks the plug-in trader from end to end: finding desktop entries, reading their metadata,
 * filtering them by constraint and creating objects from the libraries they name. The plug-ins of
 * the build tree are the fixed stock. Tests add entries of their own to a temporary folder, which
 * init() announces through VEXA_PLUGIN_PATH and cleanup() withdraws. Queries go through the
 * traders' self() objects, which have to notice entries written just before the query. Tests that
 * add entries mostly use a service type of their own, so the built plug-ins do not show up in
 * their results.
 */
#include "vmimetypetrader.h"
#include "vpluginfactory.h"
#include "vplugininfo.h"
#include "vpluginloader.h"
#include "vservice.h"
#include "vservicetypetrader.h"
#include "vstandarddirs.h"
#include "vtraderconstraint.h"
#include "vexatest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class VPluginTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void traderFindsBuiltPlugin();
    void metadata();
    void pluginInfo();
    void constraints_data();
    void constraints();
    void badConstraints_data();
    void badConstraints();
    void createInstance();
    void createInstanceWithKeyword();
    void createFailures_data();
    void createFailures();
    void loaderByName();
    void earlierFolderWins();
    void preferenceOrderAndHidden();
    void mimeTypeOffers_data();
    void mimeTypeOffers();

private:
    VService::Ptr testService() const;
    QString addEntry(const QString &fileName, const QByteArray &body);
    QString buildPluginDir() const;
    // Held by pointer because init() makes a new folder each time; resetting it deletes the folder
    // with the entries in it.
    std::unique_ptr<QTemporaryDir> m_extra;
};

// Qt Test calls this before each test function and again for each data row, so rows that write the
// same file name do not meet each other's entries.
void VPluginTest::init()
{
    // Entries of a test go to a folder of their own, searched first.
    m_extra.reset(new QTemporaryDir);
    QVERIFY(m_extra->isValid());
    qputenv("VEXA_PLUGIN_PATH", QFile::encodeName(m_extra->path()));
}

void VPluginTest::cleanup()
{
    // The variable goes first, so that it does not name a folder that has already been deleted.
    qunsetenv("VEXA_PLUGIN_PATH");
    m_extra.reset();
}

// Writes an entry to the extra folder and returns its path. The group header and Type=Service come
// first and the body continues the same group, so the body holds only key lines, each ending in a
// newline.
QString VPluginTest::addEntry(const QString &fileName, const QByteArray &body)
{
    const QString path = m_extra->filePath(fileName);
    VexaTest::writeFile(path, "[Desktop Entry]\nType=Service\n" + body);
    return path;
}

// The extra folder is searched first, and the folder of the build tree is taken to be the last
// one. The path ends in a slash, so callers append file names directly. It is empty if there are
// no plug-in folders.
QString VPluginTest::buildPluginDir() const
{
    const QStringList dirs = VStandardDirs::pluginDirs();
    return dirs.isEmpty() ? QString() : dirs.last();
}

// Finds the entry of the built test plug-in by its library, since other entries may offer the same
// service type. Returns null if the trader does not find it, so callers check the result before
// they use it.
VService::Ptr VPluginTest::testService() const
{
    for (const VService::Ptr &s : VServiceTypeTrader::self()->query(QStringLiteral("VexaTest/Plugin"))) {
        if (s->library() == QLatin1String("vexacoretestplugin"))
            return s;
    }
    return VService::Ptr();
}

void VPluginTest::traderFindsBuiltPlugin()
{
    const VService::Ptr service = testService();
    // A failure here prints the folders that were searched, as a wrong search path is the likely
    // reason.
    QVERIFY2(service, qPrintable(VStandardDirs::pluginDirs().join(QLatin1Char(' '))));
    QVERIFY(service->isValid());
    // absolutePath() leaves out the final slash that the plug-in folder has, so it is added before
    // comparing.
    QCOMPARE(QFileInfo(service->entryPath()).absolutePath() + QLatin1Char('/'), buildPluginDir());
    QVERIFY(QFileInfo::exists(buildPluginDir() + QStringLiteral("vexacoretestplugin.so")));
    QVERIFY(VServiceTypeTrader::self()->query(QStringLiteral("No/SuchType")).isEmpty());
    // The desktop name is the file name of the entry without its .desktop ending.
    QVERIFY(VService::serviceByDesktopName(QStringLiteral("vexacoretestplugin")));
    QVERIFY(!VService::serviceByDesktopName(QStringLiteral("no-such-entry")));
}

void VPluginTest::metadata()
{
    const VService::Ptr service = testService();
    QVERIFY(service);
    QCOMPARE(service->name(), QStringLiteral("Vexa Test Plugin"));
    QCOMPARE(service->comment(), QStringLiteral("Proves that the trader finds what the build tree builds"));
    QCOMPARE(service->icon(), QStringLiteral("preferences-plugin"));
    QCOMPARE(service->desktopEntryName(), QStringLiteral("vexacoretestplugin"));
    QCOMPARE(service->serviceTypes(), QStringList{QStringLiteral("VexaTest/Plugin")});
    // The version has to stay text: read as a number, 4.10 would turn into 4.1.
    QCOMPARE(service->property(QStringLiteral("X-VEXA-Version")).toString(), QStringLiteral("4.10"));
    // A requested type converts the value, so the entry's text arrives as the number 5.
    QCOMPARE(service->property(QStringLiteral("X-VEXA-Priority"), QVariant::Int).toInt(), 5);
    QCOMPARE(service->mimeTypes(), (QStringList{QStringLiteral("text/plain"), QStringLiteral("text/x-test")}));
    QVERIFY(service->hasMimeType(QStringLiteral("text/x-test")));
    // A missing key gives an invalid variant, which callers can tell apart from a key with an
    // empty value.
    QVERIFY(!service->property(QStringLiteral("X-Missing")).isValid());
    QCOMPARE(service->pluginKeyword(), QString());
}

void VPluginTest::pluginInfo()
{
    const VPluginInfo info(testService());
    QVERIFY(info.isValid());
    QCOMPARE(info.name(), QStringLiteral("Vexa Test Plugin"));
    QCOMPARE(info.pluginName(), QStringLiteral("vexacoretestplugin"));
    QCOMPARE(info.dependencies(), (QStringList{QStringLiteral("vexacoretestbase"), QStringLiteral("other")}));
    QVERIFY(info.isPluginEnabledByDefault());
    QVERIFY(info.isPluginEnabled());
    QCOMPARE(info.author(), QStringLiteral("Vexa Developers"));
    QCOMPARE(info.version(), QStringLiteral("1.0"));
    // The trader may hand out another object for the same entry, so an equal entry path is
    // accepted as well as an equal pointer.
    QVERIFY2(info.service() == testService() || info.service()->entryPath() == testService()->entryPath(),
             qPrintable(info.service()->entryPath()));

    // This entry has none of the plug-in info keys. It is still valid, but not enabled by default
    // and without dependencies.
    const QString path = addEntry(QStringLiteral("plain.desktop"), "Name=Plain\nX-VEXA-ServiceTypes=VexaTest/Plain\n");
    const VPluginInfo plain(path);
    QVERIFY(plain.isValid());
    QVERIFY(!plain.isPluginEnabledByDefault());
    QCOMPARE(plain.dependencies(), QStringList());
    QVERIFY(!VPluginInfo(m_extra->filePath(QStringLiteral("missing.desktop"))).isValid());
    QVERIFY(!VPluginInfo().isValid());
    // An invalid info object still answers its getters, here with an empty list.
    QCOMPARE(VPluginInfo().dependencies(), QStringList());
}

void VPluginTest::constraints_data()
{
    QTest::addColumn<QString>("constraint");
    QTest::addColumn<bool>("matches");
    // An empty constraint is valid and lets every entry through; an invalid one lets none through,
    // as badConstraints() checks.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("priority above 0") << QStringLiteral("[X-VEXA-Priority] > 0") << true;
    QTest::newRow("priority above 5") << QStringLiteral("[X-VEXA-Priority] > 5") << false;
    QTest::newRow("priority at least 5") << QStringLiteral("[X-VEXA-Priority] >= 5") << true;
    // The priority is 5. Compared as text, "5" would sort after "10" and the row would fail.
    QTest::newRow("numbers compare as numbers") << QStringLiteral("[X-VEXA-Priority] < 10") << true;
    QTest::newRow("back-end query") << QStringLiteral("([X-VEXA-Priority] > 0) and (exist Library)") << true;
    QTest::newRow("desktop entry name") << QStringLiteral("[DesktopEntryName] == 'vexacoretestplugin'") << true;
    QTest::newRow("other desktop entry name") << QStringLiteral("[DesktopEntryName] == 'perusaghostview'") << false;
    QTest::newRow("not equal") << QStringLiteral("Library != 'x'") << true;
    // The list stands on the right: MimeType holds text/plain and text/x-test, and one whole
    // element has to be equal.
    QTest::newRow("in list") << QStringLiteral("'text/plain' in MimeType") << true;
    QTest::newRow("not in list") << QStringLiteral("'image/png' in MimeType") << false;
    // The text sought is on the left and the property searched is on the right: 'Test' occurs in
    // "Vexa Test Plugin".
    QTest::newRow("contains") << QStringLiteral("'Test' ~ Name") << true;
    QTest::newRow("contains, case matters") << QStringLiteral("'test' ~ Name") << false;
    QTest::newRow("contains, case ignored") << QStringLiteral("'test' ~~ Name") << true;
    QTest::newRow("missing property compares false") << QStringLiteral("[X-Missing] == 'x'") << false;
    // Not the opposite of ==: with a missing property both comparisons are false. A constraint
    // that means absence has to say "not exist".
    QTest::newRow("missing property not equal is false too") << QStringLiteral("[X-Missing] != 'x'") << false;
    QTest::newRow("exist missing") << QStringLiteral("exist X-Missing") << false;
    QTest::newRow("not exist missing") << QStringLiteral("not exist X-Missing") << true;
    QTest::newRow("or") << QStringLiteral("exist X-Missing or [X-VEXA-Priority] == 5") << true;
    // Read as Library or (X-Missing and false), which is true. Plain reading from left to right
    // would end in "and false"; the next row forces that order with parentheses.
    QTest::newRow("and binds tighter than or") << QStringLiteral("exist Library or exist X-Missing and false") << true;
    QTest::newRow("parentheses") << QStringLiteral("(exist Library or exist X-Missing) and false") << false;
    // A boolean property can stand alone as a condition, without a comparison.
    QTest::newRow("boolean property") << QStringLiteral("[X-VEXA-PluginInfo-EnabledByDefault]") << true;
    QTest::newRow("boolean compare") << QStringLiteral("[X-VEXA-PluginInfo-EnabledByDefault] == true") << true;
    // Long chains are as deep as one of their operands.
    QTest::newRow("100,000 alternatives") << (QStringLiteral("exist X-Missing or ").repeated(100000)
                                              + QStringLiteral("exist Library"))
                                          << true;
    // The only false operand is the last, so the result depends on the very end of the chain being
    // read.
    QTest::newRow("100,000 conditions") << (QStringLiteral("exist Library and ").repeated(100000)
                                            + QStringLiteral("exist X-Missing"))
                                        << false;
    // 200 levels is the deepest nesting that is accepted; the 201 levels in badConstraints_data()
    // are refused. Both rows have to move if the bound changes.
    QTest::newRow("nested 200 deep") << (QStringLiteral("(").repeated(200) + QStringLiteral("exist Library")
                                         + QStringLiteral(")").repeated(200))
                                     << true;
}

void VPluginTest::constraints()
{
    QFETCH(QString, constraint);
    QFETCH(bool, matches);
    const VService::Ptr service = testService();
    QVERIFY(service);
    // The constraint is tried twice: directly against the service, and below as the filter of a
    // trader query. Both ways must agree.
    const VTraderConstraint parsed(constraint);
    QVERIFY2(parsed.isValid(), qPrintable(parsed.errorString()));
    QCOMPARE(parsed.matches(*service), matches);
    bool found = false;
    // Entries are compared by path and not by pointer, and the flag keeps a match from any of the
    // offers.
    for (const VService::Ptr &s : VServiceTypeTrader::self()->query(QStringLiteral("VexaTest/Plugin"), constraint))
        found = found || s->entryPath() == service->entryPath();
    QCOMPARE(found, matches);
}

void VPluginTest::badConstraints_data()
{
    QTest::addColumn<QString>("constraint");
    QTest::newRow("operator without right side") << QStringLiteral("[X-VEXA-Priority] >");
    QTest::newRow("unterminated string") << QStringLiteral("Name == 'abc");
    QTest::newRow("unclosed parenthesis") << QStringLiteral("(exist Library");
    QTest::newRow("unterminated property") << QStringLiteral("[X-VEXA-Priority > 0");
    QTest::newRow("two values") << QStringLiteral("Name Library");
    // The operator for "at least" is >=; the reversed => is an error.
    QTest::newRow("unknown operator") << QStringLiteral("Name => 'x'");
    // exist takes the name of a property, so a quoted string after it is refused.
    QTest::newRow("exist without name") << QStringLiteral("exist 'x'");
    QTest::newRow("stray character") << QStringLiteral("Name == 'x' ;");
    QTest::newRow("dangling and") << QStringLiteral("exist Library and");
    // The parser descends once for each level: past a bound it says so
    // instead of running out of stack.
    QTest::newRow("30,000 parentheses") << QStringLiteral("(").repeated(30000);
    QTest::newRow("30,000 parentheses around a value")
        << (QStringLiteral("(").repeated(30000) + QStringLiteral("exist Library") + QStringLiteral(")").repeated(30000));
    // One level more than the deepest nesting that constraints_data() expects to work.
    QTest::newRow("nested 201 deep") << (QStringLiteral("(").repeated(201) + QStringLiteral("exist Library")
                                         + QStringLiteral(")").repeated(201));
    // Each "not" costs the parser a level too, so a long run of them meets the bound without any
    // parenthesis.
    QTest::newRow("30,000 nots") << (QStringLiteral("not ").repeated(30000) + QStringLiteral("exist Library"));
}

void VPluginTest::badConstraints()
{
    QFETCH(QString, constraint);
    const VTraderConstraint parsed(constraint);
    QVERIFY(!parsed.isValid());
    // The message has to say where in the text the parser stopped.
    QVERIFY2(parsed.errorString().contains(QLatin1String("position")), qPrintable(parsed.errorString()));
    QVERIFY(!parsed.matches(*testService()));
    // Has to be announced before the query that prints it. Qt Test also fails the test if the
    // warning does not appear, so this checks that the trader reports a bad constraint.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid constraint")));
    QVERIFY(VServiceTypeTrader::self()->query(QStringLiteral("VexaTest/Plugin"), constraint).isEmpty());
}

void VPluginTest::createInstance()
{
    const VService::Ptr service = testService();
    QVERIFY(service);
    // Owns both objects created below and deletes them at the end of the test, so neither is
    // deleted by hand.
    QObject parent;
    QString error;
    QObject *object = service->createInstance<QObject>(nullptr, &parent, QVariantList{QStringLiteral("arg"), 7},
                                                       &error);
    QVERIFY2(object, qPrintable(error));
    QCOMPARE(QByteArray(object->metaObject()->className()), QByteArray("VexaTestPlugin"));
    QCOMPARE(object->parent(), &parent);
    // The plug-in shows the arguments it was given through a property, which proves that they
    // arrive in order and with their types.
    QCOMPARE(object->property("arguments").toList(), (QVariantList{QStringLiteral("arg"), 7}));

    QObject *fromQuery = VServiceTypeTrader::createInstanceFromQuery<QObject>(
        QStringLiteral("VexaTest/Plugin"), QStringLiteral("[DesktopEntryName] == 'vexacoretestplugin'"), &parent);
    QVERIFY(fromQuery);
    QCOMPARE(fromQuery->parent(), &parent);

    // The same library is loaded once more through a loader built from the entry, to reach the
    // factory itself.
    VPluginLoader loader(*service);
    VPluginFactory *factory = loader.factory();
    QVERIFY2(factory, qPrintable(loader.errorString()));
    QCOMPARE(factory->componentData().componentName(), QByteArray("vexacoretestplugin"));
    // An interface that no registered class offers gives nothing.
    QVERIFY(!factory->create<QTimer>(&parent));
}

void VPluginTest::createInstanceWithKeyword()
{
    // The same library as the built plug-in, but the keyword selects the class that was registered
    // under "other".
    addEntry(QStringLiteral("keyworded.desktop"), "Name=Keyworded\nX-VEXA-ServiceTypes=VexaTest/Keyworded\n"
                                                  "X-VEXA-Library=vexacoretestplugin\nX-VEXA-PluginKeyword=other\n");
    const VService::List offers = VServiceTypeTrader::self()->query(QStringLiteral("VexaTest/Keyworded"));
    QCOMPARE(offers.size(), 1);
    QString error;
    // Created without a parent, so the pointer has to delete it.
    std::unique_ptr<QObject> object(offers.first()->createInstance<QObject>(nullptr, nullptr, {}, &error));
    QVERIFY2(object, qPrintable(error));
    QCOMPARE(QByteArray(object->metaObject()->className()), QByteArray("VexaTestOtherPlugin"));
    // The other class derives from the default one, so this check alone would accept either; the
    // class name above tells them apart.
    QVERIFY(object->inherits("VexaTestPlugin"));
}

void VPluginTest::createFailures_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("no library") << QByteArray("Name=NoLib\n") << QStringLiteral("Library key is missing");
    QTest::newRow("library not found") << QByteArray("Name=Gone\nX-VEXA-Library=vexacore-no-such-plugin\n")
                                       << QStringLiteral("Could not find plugin 'vexacore-no-such-plugin'");
    // A library name that climbs out with ../ is reported as not found.
    QTest::newRow("library path outside the folders")
        << QByteArray("Name=Escape\nX-VEXA-Library=../vexacoretestplugin\n") << QStringLiteral("Could not find plugin");
    // @CORE@ is replaced in createFailures() by the path of the core library: a real library, but
    // not a plug-in. The wording of the error is left open; the test only asks that there is one.
    QTest::newRow("not a plug-in") << QByteArray("Name=NotPlugin\nX-VEXA-Library=@CORE@\n") << QString();
    QTest::newRow("older platform") << QByteArray("Name=Old\nX-VEXA-Library=vexacoretestoldplugin\n")
                                    << QStringLiteral("incompatible platform library (3.5.0)");
    // The library itself loads here; what fails is the search for a class with this keyword.
    QTest::newRow("keyword without class")
        << QByteArray("Name=Nothing\nX-VEXA-Library=vexacoretestplugin\n"
                      "X-VEXA-PluginKeyword=nosuch\n")
        << QStringLiteral("does not provide an interface 'QObject' with keyword 'nosuch'");
}

void VPluginTest::createFailures()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, errorPart);
    // The core library is expected two levels above the plug-in folder. cleanPath() folds the ../
    // parts, so the entry gets a direct path.
    const QString core = QDir::cleanPath(buildPluginDir() + QStringLiteral("../../libvexacore.so"));
    // If the library lay elsewhere, the "not a plug-in" row would fail to find it and still pass,
    // for the wrong reason.
    QVERIFY(QFileInfo::exists(core));
    entry.replace("@CORE@", QFile::encodeName(core));
    // The service type is added after the row's own keys. One type serves all rows, since each row
    // starts with a new folder.
    addEntry(QStringLiteral("failing.desktop"), entry + "X-VEXA-ServiceTypes=VexaTest/Failing\n");
    const VService::List offers = VServiceTypeTrader::self()->query(QStringLiteral("VexaTest/Failing"));
    // The trader offers the entry even though its library cannot be used; the failure comes only
    // when an object is created.
    QCOMPARE(offers.size(), 1);
    QString error;
    QObject *object = offers.first()->createInstance<QObject>(nullptr, nullptr, {}, &error);
    QVERIFY(!object);
    QVERIFY2(!error.isEmpty(), "a failure must say why");
    QVERIFY2(error.contains(errorPart), qPrintable(error));

    // The same failure must also come through the query call, which reports it in a string of its
    // own.
    QString queryError;
    QVERIFY(!VServiceTypeTrader::createInstanceFromQuery<QObject>(QStringLiteral("VexaTest/Failing"), QString(),
                                                                  nullptr, {}, &queryError));
    QVERIFY2(!queryError.isEmpty(), "a failure must say why");
}

void VPluginTest::loaderByName()
{
    VPluginLoader loader(QStringLiteral("vexacoretestplugin"));
    VPluginFactory *factory = loader.factory();
    QVERIFY2(factory, qPrintable(loader.errorString()));
    // The factory lists a class as its name followed by the keyword in parentheses.
    QVERIFY2(factory->registeredClassNames().contains(QStringLiteral("VexaTestOtherPlugin (other)")),
             qPrintable(factory->registeredClassNames().join(QLatin1String(", "))));
    // The argument is the keyword. No parent is passed, so the test deletes the object itself.
    QObject *object = factory->create<QObject>(QStringLiteral("other"));
    QVERIFY(object);
    delete object;

    VPluginLoader missing(QStringLiteral("vexacore-no-such-plugin"));
    QVERIFY(!missing.factory());
    QVERIFY2(missing.errorString().contains(QLatin1String("vexacore-no-such-plugin")),
             qPrintable(missing.errorString()));
    // Names that climb out of the plug-in folders and empty names both give an empty path, not an
    // error.
    QCOMPARE(VPluginLoader::findPlugin(QStringLiteral("../vexacoretestplugin")), QString());
    QCOMPARE(VPluginLoader::findPlugin(QString()), QString());
}

void VPluginTest::earlierFolderWins()
{
    // Has the file name of the built entry and lies in the folder that is searched first. It
    // replaces that entry, so the query still gives one offer and not two.
    addEntry(QStringLiteral("vexacoretestplugin.desktop"),
             "Name=Override\nX-VEXA-ServiceTypes=VexaTest/Plugin\nX-VEXA-Library=vexacoretestplugin\n");
    const VService::List offers = VServiceTypeTrader::self()->query(QStringLiteral("VexaTest/Plugin"));
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers.first()->name(), QStringLiteral("Override"));
    // Its library is still found in the plug-in folders.
    QString error;
    std::unique_ptr<QObject> object(offers.first()->createInstance<QObject>(nullptr, nullptr, {}, &error));
    QVERIFY2(object, qPrintable(error));
}

void VPluginTest::preferenceOrderAndHidden()
{
    // The file names sort against the preferences: "a" has 1 and "b" has 9, so a result in file
    // order would put Low before High.
    addEntry(QStringLiteral("a-low.desktop"), "Name=Low\nX-VEXA-ServiceTypes=VexaTest/Order\nInitialPreference=1\n");
    addEntry(QStringLiteral("b-high.desktop"), "Name=High\nX-VEXA-ServiceTypes=VexaTest/Order\nInitialPreference=9\n");
    // Has no InitialPreference and is expected after the entry with 1. Its types come from the
    // ServiceTypes key, as a list separated by a comma.
    addEntry(QStringLiteral("c-plain.desktop"), "Name=Plain\nServiceTypes=VexaTest/Order,Other/Type\n");
    // This entry and the three files after it must not be offered: one is hidden, one has no name,
    // one lacks the Desktop Entry group and one is not text. None of them may stop the scan.
    addEntry(QStringLiteral("d-hidden.desktop"), "Name=Hidden\nX-VEXA-ServiceTypes=VexaTest/Order\nHidden=true\n");
    addEntry(QStringLiteral("e-noname.desktop"), "X-VEXA-ServiceTypes=VexaTest/Order\n");
    VexaTest::writeFile(m_extra->filePath(QStringLiteral("f-nogroup.desktop")), "[Other]\nName=x\n");
    // The length of 10 is given because the data starts with a zero byte.
    VexaTest::writeFile(m_extra->filePath(QStringLiteral("g-binary.desktop")), QByteArray("\x00\xff\x01garbage", 10));
    QStringList names;
    for (const VService::Ptr &s : VServiceTypeTrader::self()->query(QStringLiteral("VexaTest/Order")))
        names.append(s->name());
    QCOMPARE(names, (QStringList{QStringLiteral("High"), QStringLiteral("Low"), QStringLiteral("Plain")}));
    // The preferred service is the first one of the sorted query.
    QCOMPARE(VServiceTypeTrader::self()->preferredService(QStringLiteral("VexaTest/Order"))->name(),
             QStringLiteral("High"));
    // The second type in the list of c-plain.desktop is found as well as the first.
    QCOMPARE(VServiceTypeTrader::self()->query(QStringLiteral("Other/Type")).size(), 1);
}

void VPluginTest::mimeTypeOffers_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QStringList>("expected");
    // text/x-csrc derives from text/plain, so the part for plain text is offered too, but after
    // the exact match, although its file name sorts first.
    QTest::newRow("exact type first, then its ancestors")
        << QStringLiteral("text/x-csrc") << QStringList{QStringLiteral("C Part"), QStringLiteral("Text Part")};
    QTest::newRow("plain text") << QStringLiteral("text/plain") << QStringList{QStringLiteral("Text Part")};
    QTest::newRow("derived from plain text")
        << QStringLiteral("application/x-shellscript") << QStringList{QStringLiteral("Text Part")};
    QTest::newRow("unrelated type") << QStringLiteral("image/png") << QStringList();
    // A type that the MIME database does not know gives no offers, as does an empty one.
    QTest::newRow("unknown type") << QStringLiteral("application/x-no-such-type") << QStringList();
    QTest::newRow("empty type") << QString() << QStringList();
}

void VPluginTest::mimeTypeOffers()
{
    QFETCH(QString, mimeType);
    QFETCH(QStringList, expected);
    addEntry(QStringLiteral("a-text.desktop"), "Name=Text Part\nX-VEXA-ServiceTypes=Plexa/ReadOnlyPart\n"
                                               "MimeType=text/plain;\nX-VEXA-Library=vexacoretestplugin\n");
    // Names no library, so it can be offered but not created. For text/x-csrc the creation below
    // has to pass over it and use Text Part.
    addEntry(QStringLiteral("b-c.desktop"),
             "Name=C Part\nX-VEXA-ServiceTypes=Plexa/ReadOnlyPart\nMimeType=text/x-csrc;\n");
    // Handles the same MIME type but does not offer the requested service type, so it must stay
    // out of the results.
    addEntry(QStringLiteral("c-app.desktop"), "Name=C App\nType=Application\nMimeType=text/x-csrc;\n");
    QStringList names;
    for (const VService::Ptr &s : VMimeTypeTrader::self()->query(mimeType, QStringLiteral("Plexa/ReadOnlyPart")))
        names.append(s->name());
    QCOMPARE(names, expected);
    const VService::Ptr preferred = VMimeTypeTrader::self()->preferredService(mimeType,
                                                                              QStringLiteral("Plexa/ReadOnlyPart"));
    // value(0) of an empty list is an empty string, which matches the case where no service is
    // preferred.
    QCOMPARE(preferred ? preferred->name() : QString(), expected.value(0));

    QString error;
    std::unique_ptr<QObject> part(
        VMimeTypeTrader::createPartInstanceFromQuery<QObject>(mimeType, nullptr, nullptr, QString(), {}, &error));
    QCOMPARE(bool(part), !expected.isEmpty());
    // The error is empty exactly when a part was created. For text/x-csrc this means that the
    // failed first offer leaves no message behind once the second one works.
    QCOMPARE(error.isEmpty(), !expected.isEmpty());
}

QTEST_GUILESS_MAIN(VPluginTest)
#include "vplugintest.moc"
