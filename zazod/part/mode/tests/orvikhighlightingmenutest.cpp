// The highlighting menu of a view: entries by section and translated name,
// the document's highlighting checked, a choice that later file types keep,
// and a menu whose document is gone.

#include "menutestdata.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhighlightingmenu.h"
#include "orvikhlmanager.h"

#include <QSignalSpy>
#include <QtTest>

using namespace MenuTest;

class OrvikHighlightingMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void entries_();
    void entriesOnlyAdded();
    void checksTheDocumentsHighlighting_data();
    void checksTheDocumentsHighlighting();
    void choiceOutlivesFileTypes();
    void documentDestroyed();

private:
    // Keeps the editor object, and with it its registry, for the whole test.
    ZazodDocument *m_keep = nullptr;
    // The first of the two that show as "TDup", in registry order.
    QString m_firstDup;
};

void OrvikHighlightingMenuTest::initTestCase()
{
    SyntaxTest::clean();
    QVERIFY(writeDefinitions());
    m_keep = new ZazodDocument;
    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    QVERIFY2(registry->nameFind(QStringLiteral("TAlpha")) > 0,
             qPrintable(QStringLiteral("TAlpha at %1").arg(registry->nameFind(QStringLiteral("TAlpha")))));
    for (int i = 0; i < registry->highlights() && m_firstDup.isEmpty(); ++i) {
        if (registry->hlNameTranslated(i) == QLatin1String("TDup"))
            m_firstDup = registry->hlName(i);
    }
    QVERIFY2(m_firstDup == QLatin1String("TDupOne") || m_firstDup == QLatin1String("TDupTwo"), qPrintable(m_firstDup));
}

void OrvikHighlightingMenuTest::cleanupTestCase()
{
    delete m_keep;
}

void OrvikHighlightingMenuTest::entries_()
{
    ZazodHighlightingMenu menu(QStringLiteral("&Highlighting"), nullptr);
    QCOMPARE(menu.text(), QStringLiteral("&Highlighting"));
    showMenu(menu);
    const QStringList top = entries(menu.menu());
    QVERIFY2(!top.isEmpty(), "top-level entries");
    QCOMPARE(top.first(), QStringLiteral("&None=None"));
    QVERIFY2(top.contains(QStringLiteral("&TLoose=TLoose")), qPrintable(top.join(' ')));
    // One entry for the two that show as "TDup", the first's; none for the
    // hidden one.
    QCOMPARE(entries(subMenu(menu, QStringLiteral("&Tested"))), (QStringList{"&TAlpha=TAlpha", "&TDup=" + m_firstDup}));

    for (QAction *entry : menu.menu()->actions()) {
        if (entry->menu())
            continue;
        QVERIFY(entry->isCheckable());
        QVERIFY(entry->actionGroup() && entry->actionGroup()->isExclusive());
    }
}

void OrvikHighlightingMenuTest::entriesOnlyAdded()
{
    ZazodHighlightingMenu menu(QStringLiteral("&Highlighting"), nullptr);
    showMenu(menu);
    const int sections = menu.menu()->actions().size();
    showMenu(menu);
    QCOMPARE(menu.menu()->actions().size(), sections);
    QCOMPARE(entries(subMenu(menu, QStringLiteral("&Tested"))).size(), 2);

    // A registry of its own takes the editor's place while it lives: a
    // definition only it has gets an entry, which stays when it is gone.
    QVERIFY2(!SyntaxTest::write(QStringLiteral("tlater.xml"), definition("TLater", "TTest")).isEmpty(),
             "tlater.xml could not be written");
    {
        ZazodHlManager later;
        showMenu(menu);
    }
    QVERIFY(QFile::remove(SyntaxTest::syntaxDir() + QStringLiteral("/tlater.xml")));
    QCOMPARE(ZazodHlManager::self()->nameFind(QStringLiteral("TLater")), -1);
    showMenu(menu);
    QCOMPARE(entries(subMenu(menu, QStringLiteral("&Tested"))),
             (QStringList{"&TAlpha=TAlpha", "&TDup=" + m_firstDup, "&TLater=TLater"}));
}

void OrvikHighlightingMenuTest::checksTheDocumentsHighlighting_data()
{
    QTest::addColumn<QString>("highlighting");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("none") << "None" << QStringList{"None"};
    QTest::newRow("in a section") << "TAlpha" << QStringList{"TAlpha"};
    QTest::newRow("top level") << "TLoose" << QStringList{"TLoose"};
    QTest::newRow("behind a shown name") << "" << QStringList();
    QTest::newRow("hidden") << "THidden" << QStringList();
}

void OrvikHighlightingMenuTest::checksTheDocumentsHighlighting()
{
    QFETCH(QString, highlighting);
    QFETCH(QStringList, checked);
    if (highlighting.isEmpty())
        highlighting = m_firstDup == QLatin1String("TDupOne") ? QStringLiteral("TDupTwo") : QStringLiteral("TDupOne");
    ZazodDocument doc;
    ZazodHighlightingMenu menu(QStringLiteral("&Highlighting"), nullptr);
    menu.updateMenu(&doc);
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TAlpha")));
    showMenu(menu);
    QVERIFY(doc.setHighlightingMode(highlighting));
    showMenu(menu);
    QCOMPARE(MenuTest::checked(menu), checked);
}

void OrvikHighlightingMenuTest::choiceOutlivesFileTypes()
{
    ZazodDocument chosen;
    ZazodDocument control;
    ZazodHighlightingMenu menu(QStringLiteral("&Highlighting"), nullptr);
    menu.updateMenu(&chosen);
    showMenu(menu);
    QAction *alpha = entry(subMenu(menu, QStringLiteral("&Tested")), QStringLiteral("TAlpha"));
    QVERIFY(alpha);
    alpha->trigger();
    QCOMPARE(chosen.highlightingMode(), QStringLiteral("TAlpha"));

    // The generated file type "TDupOne" names its own highlighting.
    for (ZazodDocument *doc : {&chosen, &control}) {
        doc->updateFileType(QStringLiteral("TDupOne"), true);
        QCOMPARE(doc->mode(), QStringLiteral("TDupOne"));
    }
    QCOMPARE(chosen.highlightingMode(), QStringLiteral("TAlpha"));
    QCOMPARE(control.highlightingMode(), QStringLiteral("TDupOne"));
}

void OrvikHighlightingMenuTest::documentDestroyed()
{
    ZazodHighlightingMenu menu(QStringLiteral("&Highlighting"), nullptr);
    ZazodDocument *doc = new ZazodDocument;
    QVERIFY(doc->setHighlightingMode(QStringLiteral("TAlpha")));
    menu.updateMenu(doc);
    showMenu(menu);
    delete doc;
    showMenu(menu);
    QVERIFY2(!entries(subMenu(menu, QStringLiteral("&Tested"))).isEmpty(), "the Tested submenu is empty");
    QCOMPARE(MenuTest::checked(menu), QStringList{"TAlpha"});
    // Ignored: there is nothing to set.
    QAction *none = entry(menu.menu(), QStringLiteral("None"));
    QVERIFY(none);
    none->trigger();
}

QTEST_MAIN(OrvikHighlightingMenuTest)

#include "orvikhighlightingmenutest.moc"
