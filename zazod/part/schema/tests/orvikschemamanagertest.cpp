// The colour-schema store: the shipped system-wide schemas found from the
// build tree, the order of the list with translated names, the shipped
// numbers, and what the store's configuration writes where.

#include "catalogtestdata.h"
#include "orvikschema.h"
#include "orvikschemamanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vexatest.h>

#include <QDir>
#include <QtTest>

namespace
{
// The path is read from the environment on each call, and init() deletes the file it names, so
// XDG_CONFIG_HOME has to point at a directory of the test's own.
QString userCopy()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("orvikschemarc"));
}

// A system-wide copy of the test's own beside the shipped one.
QString systemCopy()
{
    // XDG_CONFIG_DIRS is used whole as one directory, so it must hold a single path and no
    // colon-separated list.
    return QDir(qEnvironmentVariable("XDG_CONFIG_DIRS")).filePath(QStringLiteral("orvikschemarc"));
}

QString shippedCopy()
{
    return QStringLiteral(VEXA_TEST_SOURCE_DIR "/../data/config/orvikschemarc");
}

// Zed and Beta share the number 5, so only their shown names can order them. Big has the highest
// number, and the "abc" of c-bad does not parse, so it reads as 0 like a user's schema.
const QByteArray systemSchemas = "[Zed]\nShippedDefaultSchema=5\n"
                                 "[Beta]\nShippedDefaultSchema=5\n"
                                 "[Big]\nShippedDefaultSchema=9\n"
                                 "[c-bad]\nShippedDefaultSchema=abc\n";

// Keeps the order of the list, so a comparison with the result checks sorting as well as content.
QStringList rawNames(const QList<ZazodSchema> &schemas)
{
    QStringList names;
    for (const ZazodSchema &schema : schemas)
        names << schema.rawName;
    return names;
}

// Writes a colour and no ShippedDefaultSchema: the number of the new group reads as 0, which is
// what makes it a user's schema.
void writeUserSchema(ZazodSchemaManager &store, const QString &name)
{
    store.schema(name).writeEntry("Color Background", "1,2,3");
}
}

// The tests share one translation catalogue but no schemas: init() puts both writable copies back
// before each function and each data row.
class OrvikSchemaManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void shippedSchemasFound();
    void listOrder();
    void translatedNames_data();
    void translatedNames();
    void schemaData_data();
    void schemaData();
    void existsOnceWritten();
    void writesGoToTheUserCopy();
    void unreadableSystemCopy();
};

void OrvikSchemaManagerTest::initTestCase()
{
    // "Zed" ships as "Aardvark": it sorts by that name, before "Beta".
    QVERIFY(
        CatalogTest::useEditorCatalog({{"Color Schema", "Zed", "Aardvark"}, {"Color Schema", "Printing", "Paper"}}));
}

// Leaves no user copy and a fresh system-wide one, whatever the test before did to them.
void OrvikSchemaManagerTest::init()
{
    QFile::remove(userCopy());
    // QFile::remove() does not delete a folder, and unreadableSystemCopy() leaves one under this
    // name. With an ordinary file there this call does nothing, and the write below replaces the
    // content.
    QDir(systemCopy()).removeRecursively();
    QVERIFY(VexaTest::writeFile(systemCopy(), systemSchemas));
}

void OrvikSchemaManagerTest::shippedSchemasFound()
{
    // With the test's own system-wide copy gone, the two names below can only come from the file
    // shipped in the source tree.
    QFile::remove(systemCopy());
    ZazodSchemaManager store;
    QCOMPARE(rawNames(store.list()), (QStringList{"Normal", "Printing"}));
    QVERIFY2(store.schemaData(QStringLiteral("Normal")).shippedDefaultSchema > 0,
             qPrintable(QStringLiteral("%1").arg(store.schemaData(QStringLiteral("Normal")).shippedDefaultSchema)));
    QVERIFY2(store.schemaData(QStringLiteral("Printing")).shippedDefaultSchema > 0,
             qPrintable(QStringLiteral("%1").arg(store.schemaData(QStringLiteral("Printing")).shippedDefaultSchema)));
    // "Normal" leaves every colour and the font to the built-in defaults.
    QCOMPARE(store.config().entryMap(QStringLiteral("Normal")).keys(), QStringList{"ShippedDefaultSchema"});
}

void OrvikSchemaManagerTest::listOrder()
{
    ZazodSchemaManager store;
    writeUserSchema(store, QStringLiteral("b"));
    writeUserSchema(store, QStringLiteral("A"));
    // Named like the translation of a shipped schema, still a user's.
    writeUserSchema(store, QStringLiteral("Aardvark"));
    // Higher numbers come first: Big with 9, then the two fives by shown name, Zed as "Aardvark"
    // before Beta, then Normal and Printing. The zeros follow by name, so the user's own
    // "Aardvark" stands far from Zed although both show the same text.
    QCOMPARE(rawNames(store.list()),
             (QStringList{"Big", "Zed", "Beta", "Normal", "Printing", "A", "Aardvark", "b", "c-bad"}));
    // The order comes from the store as written and read again, too.
    QVERIFY(store.config().sync());
    ZazodSchemaManager again;
    QCOMPARE(rawNames(again.list()), rawNames(store.list()));
}

// The number decides whether the catalogue is asked: 5 and -1 both turn "Zed" into "Aardvark", 0
// leaves it as it is.
void OrvikSchemaManagerTest::translatedNames_data()
{
    QTest::addColumn<QString>("rawName");
    QTest::addColumn<int>("shipped");
    QTest::addColumn<QString>("translated");
    QTest::newRow("shipped, translated") << "Zed" << 5 << "Aardvark";
    QTest::newRow("shipped, no translation") << "Beta" << 5 << "Beta";
    QTest::newRow("shipped Printing") << "Printing" << 1 << "Paper";
    QTest::newRow("user schema named like a shipped one") << "Zed" << 0 << "Zed";
    QTest::newRow("user schema named like a translation") << "Aardvark" << 0 << "Aardvark";
    QTest::newRow("negative number counts as shipped") << "Zed" << -1 << "Aardvark";
}

void OrvikSchemaManagerTest::translatedNames()
{
    QFETCH(QString, rawName);
    QFETCH(int, shipped);
    QFETCH(QString, translated);
    // Filled by hand without a store, so the result depends on these two fields and the loaded
    // catalogue alone.
    ZazodSchema schema;
    schema.rawName = rawName;
    schema.shippedDefaultSchema = shipped;
    QCOMPARE(schema.translatedName(), translated);
}

// A result of 0 does not tell a user's schema from a malformed number or a name that is not
// stored; list() or exists() has to answer that.
void OrvikSchemaManagerTest::schemaData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shipped");
    QTest::newRow("shipped with the component") << "Normal" << 2;
    QTest::newRow("system copy") << "Big" << 9;
    QTest::newRow("malformed number") << "c-bad" << 0;
    QTest::newRow("user schema") << "mine" << 0;
    QTest::newRow("not in the store") << "nowhere" << 0;
}

void OrvikSchemaManagerTest::schemaData()
{
    QFETCH(QString, name);
    QFETCH(int, shipped);
    ZazodSchemaManager store;
    writeUserSchema(store, QStringLiteral("mine"));
    const ZazodSchema data = store.schemaData(name);
    // The name asked for comes back even for "nowhere", which has no group.
    QCOMPARE(data.rawName, name);
    QCOMPARE(data.shippedDefaultSchema, shipped);
}

void OrvikSchemaManagerTest::existsOnceWritten()
{
    ZazodSchemaManager store;
    // Holding a group and reading it with a fallback creates nothing; the checks below rely on
    // that until the first write.
    VConfigGroup fresh = store.schema(QStringLiteral("Fresh"));
    QCOMPARE(fresh.readEntry("Color Background", QStringLiteral("default")), QStringLiteral("default"));
    QVERIFY(!fresh.exists());
    QVERIFY2(!rawNames(store.list()).contains(QStringLiteral("Fresh")),
             qPrintable(rawNames(store.list()).join(QLatin1Char('|'))));
    QCOMPARE(store.schemaData(QStringLiteral("Fresh")).shippedDefaultSchema, 0);

    // One entry is enough to make the group exist, for this handle and for list() alike, with no
    // sync() between.
    fresh.writeEntry("Font", "Monospace,10,-1,5,50,0,0,0,0,0");
    QVERIFY(fresh.exists());
    QVERIFY2(rawNames(store.list()).contains(QStringLiteral("Fresh")),
             qPrintable(rawNames(store.list()).join(QLatin1Char('|'))));
}

void OrvikSchemaManagerTest::writesGoToTheUserCopy()
{
    const QByteArray shipped = VexaTest::readFile(shippedCopy());
    // Without this check an unreadable shipped file would give two null arrays later, and the
    // comparison for "unchanged" would pass on nothing.
    QVERIFY2(!shipped.isNull(), qPrintable(shippedCopy()));
    {
        ZazodSchemaManager store;
        writeUserSchema(store, QStringLiteral("mine"));
        store.schema(QStringLiteral("Printing")).writeEntry("Color Background", "9,9,9");
        // Big lives in the system-wide copy, which must stay untouched, so its removal has to be
        // recorded in the user copy and still hold after reading again.
        store.config().deleteGroup(QStringLiteral("Big"));
        QVERIFY(store.config().sync());
        // Reading the files again makes the next checks test what was stored, not what the store
        // still had in memory.
        store.config().reparseConfiguration();
        QCOMPARE(rawNames(store.list()), (QStringList{"Zed", "Beta", "Normal", "Printing", "c-bad", "mine"}));
        QCOMPARE(store.schema(QStringLiteral("Printing")).readEntry("Color Background", QString()),
                 QStringLiteral("9,9,9"));
    }
    // The system-wide copies stay as they were; the user's holds the changes.
    QCOMPARE(VexaTest::readFile(shippedCopy()), shipped);
    QCOMPARE(VexaTest::readFile(systemCopy()), systemSchemas);
    // Opened as a single file, without the system-wide copies merged in. That is why Normal can be
    // missing here although the store lists it.
    VConfig user(userCopy(), VConfig::SimpleConfig);
    QCOMPARE(user.group("mine").readEntry("Color Background", QString()), QStringLiteral("1,2,3"));
    QCOMPARE(user.group("Printing").readEntry("Color Background", QString()), QStringLiteral("9,9,9"));
    QVERIFY(!user.hasGroup(QStringLiteral("Normal")));

    // A store opened afresh sees the same.
    ZazodSchemaManager again;
    QCOMPARE(rawNames(again.list()), (QStringList{"Zed", "Beta", "Normal", "Printing", "c-bad", "mine"}));
}

void OrvikSchemaManagerTest::unreadableSystemCopy()
{
    // A folder where a system-wide copy should be: it cannot be read.
    QVERIFY(QFile::remove(systemCopy()));
    // The folder takes the exact name of the file, so the path exists but yields no schemas.
    QVERIFY(QDir().mkpath(systemCopy()));
    ZazodSchemaManager store;
    writeUserSchema(store, QStringLiteral("mine"));
    // Big, Zed, Beta and c-bad drop out with their copy, while the shipped and the user's schemas
    // are still listed.
    QCOMPARE(rawNames(store.list()), (QStringList{"Normal", "Printing", "mine"}));
}

// No widget or window is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(OrvikSchemaManagerTest)

#include "orvikschemamanagertest.moc"
