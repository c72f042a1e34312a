// The file-type menu of a view: entries by translated section and name, the
// document's type checked ("Normal" for none), a choice applied as the
// user's, and a menu whose document is gone.

#include "menutestdata.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikmodemanager.h"
#include "orvikmodemenu.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QSignalSpy>
#include <QtTest>

using namespace MenuTest;

// Every test makes its own menu, and its own document where it needs one, over the types that
// initTestCase registers once. updateMenu binds a menu to a document, and showMenu comes before
// each look at entries or checks, because the tests expect the menu to be current when shown, not
// in between.
class OrvikModeMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void entries_();
    void checksTheDocumentsType_data();
    void checksTheDocumentsType();
    void choiceIsTheUsers();
    void topLevelChoiceReachesSetTypeOnce();
    void documentDestroyed();

private:
    // Keeps the editor object, and with it its registries, for the whole test.
    ZazodDocument *m_keep = nullptr;
};

void OrvikModeMenuTest::initTestCase()
{
    SyntaxTest::clean();
    QVERIFY(writeDefinitions());
    {
        // A stored "Normal" (as the file-type page saves the built-in one)
        // and a type of the user's without a section.
        VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
        // With this group on disk the registry meets "Normal" both built in and stored; entries_
        // then insists on a single "Normal=Normal".
        VConfigGroup normal(&config, QStringLiteral("Normal"));
        normal.writeEntry("Highlighting", "None");
        normal.writeEntry("Highlighting Generated", true);
        VConfigGroup loose(&config, QStringLiteral("Loose"));
        // The highlighting differs from the type's own name on purpose: after choosing Loose a
        // document must report mode "Loose" but highlighting "TAlpha", so the two cannot be mixed
        // up unnoticed.
        loose.writeEntry("Highlighting", "TAlpha");
        loose.writeEntry("Wildcards", "*.loose");
        QVERIFY(config.sync());
    }
    m_keep = new ZazodDocument;
    // fileType() answers an unknown name with a type whose name is empty, so a non-empty name
    // proves the registration. Failing here is clearer than a missing menu entry in a later test.
    QVERIFY2(!ZazodGlobal::self()->modeManager()->fileType(QStringLiteral("Loose")).name.isEmpty(),
             "the file type Loose is not registered");
}

void OrvikModeMenuTest::cleanupTestCase()
{
    delete m_keep;
}

void OrvikModeMenuTest::entries_()
{
    ZazodModeMenu menu(QStringLiteral("&Mode"), nullptr);
    QCOMPARE(menu.text(), QStringLiteral("&Mode"));
    showMenu(menu);
    // Each string is the shown text, "=", then the type name the entry stands for: "TDup=TDupOne"
    // shows TDup and applies TDupOne.
    const QStringList top = entries(menu.menu());
    QVERIFY2(!top.isEmpty(), "top-level entries");
    QCOMPARE(top.first(), QStringLiteral("Normal=Normal"));
    QCOMPARE(top.count(QStringLiteral("Normal=Normal")), 1);
    QVERIFY2(top.contains(QStringLiteral("Loose=Loose")), qPrintable(top.join(' ')));
    QVERIFY2(top.contains(QStringLiteral("TLoose=TLoose")), qPrintable(top.join(' ')));
    // Section and names as translated, without '&'; one entry for the two
    // that show as "TDup". File types know no hidden flag.
    QCOMPARE(entries(subMenu(menu, QStringLiteral("Tested"))),
             (QStringList{"TAlpha=TAlpha", "TDup=TDupOne", "THidden=THidden"}));

    // A second showing has to give the same list, with nothing appended twice.
    showMenu(menu);
    QCOMPARE(entries(menu.menu()), top);
}

void OrvikModeMenuTest::checksTheDocumentsType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("checked");
    // The null string makes the test skip updateFileType, so this row covers a document in its
    // initial state, while the next one applies "Normal" by name.
    QTest::newRow("none applied") << QString() << QStringList{"Normal"};
    QTest::newRow("Normal") << "Normal" << QStringList{"Normal"};
    QTest::newRow("in a section") << "TAlpha" << QStringList{"TAlpha"};
    QTest::newRow("user type at top level") << "Loose" << QStringList{"Loose"};
    QTest::newRow("generated without section") << "TLoose" << QStringList{"TLoose"};
    // TDupOne holds the one "TDup" entry, so TDupTwo has none of its own. Nothing may be checked
    // then, neither the entry of its namesake nor "Normal".
    QTest::newRow("behind a shown name") << "TDupTwo" << QStringList();
    // The document keeps the unknown name as its mode, so "Normal" must not be checked for it
    // either.
    QTest::newRow("unknown to the registry") << "No Such Type" << QStringList();
}

void OrvikModeMenuTest::checksTheDocumentsType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, checked);
    ZazodDocument doc;
    ZazodModeMenu menu(QStringLiteral("&Mode"), nullptr);
    menu.updateMenu(&doc);
    // A check left from an earlier showing goes too.
    doc.updateFileType(QStringLiteral("TAlpha"));
    showMenu(menu);
    QCOMPARE(MenuTest::checked(menu), QStringList{"TAlpha"});

    ZazodDocument other;
    // The same menu moves to a second document while TAlpha is still checked from the first; only
    // the new document's type may count from here on.
    menu.updateMenu(&other);
    if (!type.isNull())
        other.updateFileType(type);
    QCOMPARE(other.mode(), type);
    showMenu(menu);
    QCOMPARE(MenuTest::checked(menu), checked);
}

void OrvikModeMenuTest::choiceIsTheUsers()
{
    ZazodDocument doc;
    ZazodModeMenu menu(QStringLiteral("&Mode"), nullptr);
    menu.updateMenu(&doc);
    showMenu(menu);
    // Created after the menu is shown, so the count holds just the changes the choice itself
    // causes.
    QSignalSpy changed(&doc, SIGNAL(modeChanged(Penna::Document *)));
    QAction *dup = entry(subMenu(menu, QStringLiteral("Tested")), QStringLiteral("TDupOne"));
    QVERIFY(dup);
    dup->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.mode(), QStringLiteral("TDupOne"));
    QCOMPARE(doc.highlightingMode(), QStringLiteral("TDupOne"));
    QVERIFY(doc.fileTypeSetByUser());
    // Detection no longer replaces the user's type.
    doc.updateFileType(QStringLiteral("TAlpha"), false);
    QCOMPARE(doc.mode(), QStringLiteral("TDupOne"));
}

void OrvikModeMenuTest::topLevelChoiceReachesSetTypeOnce()
{
    ZazodDocument doc;
    ZazodModeMenu menu(QStringLiteral("&Mode"), nullptr);
    menu.updateMenu(&doc);
    // Shown repeatedly before the choice: if each showing connected the entries again, one trigger
    // would arrive several times and the count below would exceed 1.
    for (int i = 0; i < 3; ++i)
        showMenu(menu);
    QSignalSpy changed(&doc, SIGNAL(modeChanged(Penna::Document *)));
    QAction *loose = entry(menu.menu(), QStringLiteral("Loose"));
    QVERIFY(loose);
    loose->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.mode(), QStringLiteral("Loose"));
    QCOMPARE(doc.highlightingMode(), QStringLiteral("TAlpha"));
    showMenu(menu);
    QCOMPARE(MenuTest::checked(menu), QStringList{"Loose"});
}

void OrvikModeMenuTest::documentDestroyed()
{
    ZazodModeMenu menu(QStringLiteral("&Mode"), nullptr);
    ZazodDocument *doc = new ZazodDocument;
    doc->updateFileType(QStringLiteral("TAlpha"));
    menu.updateMenu(doc);
    showMenu(menu);
    delete doc;
    // Showing the menu must not reach for the deleted document. The entries are still there and
    // the last check, TAlpha, stays.
    showMenu(menu);
    QVERIFY2(!entries(subMenu(menu, QStringLiteral("Tested"))).isEmpty(), "the Tested submenu is empty");
    QCOMPARE(MenuTest::checked(menu), QStringList{"TAlpha"});
    // Ignored: there is nothing to set.
    QAction *loose = entry(menu.menu(), QStringLiteral("Loose"));
    QVERIFY(loose);
    loose->trigger();
    // Sends the menu's own signal too, so the choice arrives by both routes. No comparison
    // follows: the test passes if neither call touches the deleted document.
    emit menu.menu()->triggered(entry(menu.menu(), QStringLiteral("Normal")));
}

QTEST_MAIN(OrvikModeMenuTest)

#include "orvikmodemenutest.moc"
