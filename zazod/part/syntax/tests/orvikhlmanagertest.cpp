// The registry of highlightings: its sorted list headed by "None", the name
// index and lookups, and the guarded reset of dynamic contexts.

#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhighlighthelpers.h"
#include "orvikhlmanager.h"
#include "orviksyntaxdocument.h"
#include "syntaxtestdata.h"

#include <QTest>

#include <memory>

using namespace SyntaxTest;

namespace
{
// The names of the entries that come from the test's folder, "None" first,
// in list order.
QStringList ourNames(const ZazodHlManager &registry)
{
    QStringList names;
    for (int i = 0; i < registry.highlights(); ++i) {
        if (i == 0 || ours(registry.getHl(i)->getIdentifier()))
            names << registry.hlName(i);
    }
    return names;
}

QByteArray header(const QByteArray &name, const QByteArray &section)
{
    return language("name=\"" + name + "\" section=\"" + section + "\"");
}

qint64 s_now = 0;
}

class OrvikHlManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void noneHeadsTheList();
    void onlyNoneWithoutDefinitions_data();
    void onlyNoneWithoutDefinitions();
    void sortedBySectionThenName();
    void lookups_data();
    void lookups();
    void sameNames();
    void resetGuard();
};

void OrvikHlManagerTest::init()
{
    clean();
    s_now = 1000;
    ZazodHlManager::setClock([] { return s_now; });
}

void OrvikHlManagerTest::cleanup()
{
    ZazodHlManager::setClock(ZazodHlManager::Clock());
    clean();
}

void OrvikHlManagerTest::noneHeadsTheList()
{
    write(QStringLiteral("none.xml"), header("None", "Aaa"));
    write(QStringLiteral("a.xml"), header("A", "Aaa"));
    ZazodHlManager registry;
    QCOMPARE(ZazodHlManager::self(), &registry);
    ZazodHighlighting *none = registry.getHl(0);
    QCOMPARE(none->name(), QStringLiteral("None"));
    QCOMPARE(none->getIdentifier(), QString());
    QCOMPARE(registry.hlNameTranslated(0), QStringLiteral("None"));
    QCOMPARE(registry.hlSection(0), QString());
    QVERIFY(!registry.hlHidden(0));
    // The definition named None is listed, but the index names the built-in one.
    QCOMPARE(ourNames(registry), (QStringList{"None", "A", "None"}));
    QCOMPARE(registry.identifierForName(QStringLiteral("None")), QString());
    QCOMPARE(registry.nameFind(QStringLiteral("none")), 0);
}

void OrvikHlManagerTest::onlyNoneWithoutDefinitions_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("empty folder") << true;
    QTest::newRow("no folder at all") << false;
}

void OrvikHlManagerTest::onlyNoneWithoutDefinitions()
{
    QFETCH(bool, folderExists);
    if (folderExists)
        QVERIFY(QDir().mkpath(syntaxDir()));
    ZazodHlManager registry;
    QCOMPARE(ourNames(registry), QStringList{"None"});
    for (int i = 1; i < registry.highlights(); ++i)
        QVERIFY2(!ours(registry.getHl(i)->getIdentifier()), qPrintable(registry.hlName(i)));
}

void OrvikHlManagerTest::sortedBySectionThenName()
{
    // Written in an order the lookup returns them in: by file name.
    write(QStringLiteral("1.xml"), header("zeta", "Markup"));
    write(QStringLiteral("2.xml"), header("Alpha", "markup"));
    write(QStringLiteral("3.xml"), header("Beta", "Code"));
    write(QStringLiteral("4.xml"), header("beta", "code"));
    write(QStringLiteral("5.xml"), header("Gamma", "Code"));
    ZazodHlManager registry;
    // Sections without regard to case, then names; of two equal ones the
    // one found later comes first.
    QCOMPARE(ourNames(registry), (QStringList{"None", "beta", "Beta", "Gamma", "Alpha", "zeta"}));
}

void OrvikHlManagerTest::lookups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("found");
    QTest::addColumn<bool>("indexed");

    QTest::newRow("exact") << "Alpha" << 1 << true;
    QTest::newRow("other case") << "ALPHA" << 1 << false;
    QTest::newRow("none in small letters") << "none" << 0 << false;
    QTest::newRow("None") << "None" << 0 << true;
    QTest::newRow("unknown") << "Omega" << -1 << false;
    QTest::newRow("empty") << "" << -1 << false;
}

void OrvikHlManagerTest::lookups()
{
    QFETCH(QString, name);
    QFETCH(int, found);
    QFETCH(bool, indexed);

    const QString alpha = write(QStringLiteral("alpha.xml"), header("Alpha", "!first"));
    ZazodHlManager registry;
    QCOMPARE(registry.hlName(1), QStringLiteral("Alpha"));

    QCOMPARE(registry.nameFind(name), found);
    const QString identifier = registry.identifierForName(name);
    if (indexed && found > 0)
        QCOMPARE(identifier, alpha);
    else
        QVERIFY2(identifier.isEmpty(), qPrintable(identifier));

    QCOMPARE(registry.nameForIdentifier(alpha), QStringLiteral("Alpha"));
    QCOMPARE(registry.nameForIdentifier(QString()), QStringLiteral("None"));
    QCOMPARE(registry.nameForIdentifier(alpha + QStringLiteral("x")), QString());
    QCOMPARE(registry.getHl(-1)->name(), QStringLiteral("None"));
    QCOMPARE(registry.getHl(registry.highlights())->name(), QStringLiteral("None"));
    QCOMPARE(registry.getHl(1)->name(), QStringLiteral("Alpha"));
}

void OrvikHlManagerTest::sameNames()
{
    const QString first = write(QStringLiteral("1.xml"), header("Twin", "!s"));
    const QString second = write(QStringLiteral("2.xml"), header("Twin", "!s"));
    write(QStringLiteral("3.xml"), header("twin", "!s"));
    ZazodHlManager registry;
    QCOMPARE(ourNames(registry), (QStringList{"None", "twin", "Twin", "Twin"}));
    // The index holds the one inserted last.
    QCOMPARE(registry.identifierForName(QStringLiteral("Twin")), second);
    QVERIFY2(registry.identifierForName(QStringLiteral("Twin")) != first, qPrintable(first));
    QCOMPARE(registry.nameFind(QStringLiteral("TWIN")), 1);
    // Only indexed highlightings are found by their file.
    QCOMPARE(registry.nameForIdentifier(first), QString());
    QCOMPARE(registry.nameForIdentifier(second), QStringLiteral("Twin"));
}

void OrvikHlManagerTest::resetGuard()
{
    write(QStringLiteral("d.xml"),
          language("name=\"Dyn\" section=\"!s\"", "<highlighting><contexts><context name=\"N\" dynamic=\"true\"/>"
                                                  "</contexts></highlighting>"));
    ZazodHlManager registry;
    const int n = registry.nameFind(QStringLiteral("Dyn"));
    ZazodHighlighting *hl = registry.getHl(n);
    hl->use();
    ZazodHighlightingPrivate *d = ZazodHighlightingPrivate::get(hl);
    QCOMPARE(d->contexts.size(), 1);
    ZazodHlContext *dynamicSource = d->contexts.at(0);
    QVERIFY(dynamicSource->dynamic);
    const int staticCount = d->contexts.size();
    const int dynamicContext = hl->makeDynamicContext(dynamicSource, {QStringLiteral("x")});
    QVERIFY2(dynamicContext >= 0, qPrintable(QStringLiteral("context %1").arg(dynamicContext)));
    QCOMPARE(registry.dynamicContextCount(), 1);
    QCOMPARE(d->contexts.size(), staticCount + 1);

    // Within 30000 ms of construction.
    s_now += 29999;
    QVERIFY(!registry.resetDynamicCtxs());
    QCOMPARE(registry.dynamicContextCount(), 1);
    QCOMPARE(d->contexts.size(), staticCount + 1);

    s_now += 1;
    registry.setResetForbidden(true);
    QVERIFY(!registry.resetDynamicCtxs());
    QCOMPARE(registry.dynamicContextCount(), 1);
    registry.setResetForbidden(false);

    QVERIFY(registry.resetDynamicCtxs());
    QCOMPARE(registry.dynamicContextCount(), 0);
    QCOMPARE(d->contexts.size(), staticCount);

    // The timer restarted with the reset.
    s_now += 29999;
    QVERIFY(!registry.resetDynamicCtxs());
    s_now += 1;
    QVERIFY(registry.resetDynamicCtxs());
    hl->release();
}

QTEST_MAIN(OrvikHlManagerTest)
#include "orvikhlmanagertest.moc"
