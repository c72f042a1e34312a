// The schema menu of a view: entries by shown name carrying raw names, the
// view's own schema checked, a choice that switches only that view, and a
// menu whose view is gone.

#include "catalogtestdata.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikschemamanager.h"
#include "orvikview.h"
#include "orvikviewschemaaction.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vexatest.h>
#include <vmenu.h>

#include <QDir>
#include <QtTest>

namespace
{
// Shows the drop-down the way a user opening it does.
void showMenu(ZazodViewSchemaAction &action)
{
    // popup() announces the showing, which is when the entries are filled in, and returns without
    // waiting for a choice as exec() would.
    action.menu()->popup(QPoint(0, 0));
    action.menu()->hide();
}

// "text=data" of every entry, a '*' after a checked one.
QStringList entries(ZazodViewSchemaAction &action)
{
    // A checked entry reads "Normal=Normal*"; an entry whose shown name differs from its raw name
    // reads "Paper=Printing".
    QStringList result;
    for (QAction *entry : action.menu()->actions())
        result << entry->text() + QLatin1Char('=') + entry->data().toString()
                      + (entry->isChecked() ? QStringLiteral("*") : QString());
    return result;
}

// Looks for the raw name, since "Printing" is shown as "Paper". Gives null when no entry carries
// the name, so callers ask after the menu has been shown.
QAction *entry(ZazodViewSchemaAction &action, const QString &rawName)
{
    for (QAction *entry : action.menu()->actions()) {
        if (entry->data().toString() == rawName)
            return entry;
    }
    return nullptr;
}

// One store serves the whole run. Tests compare complete entry lists, so a schema a test adds must
// be deleted again before the next one.
ZazodSchemaManager *store()
{
    return ZazodGlobal::self()->schemaManager();
}
}

// Besides the shipped schemas, the slots count on "Paper" and "Mine" from initTestCase being in
// the store.
class OrvikViewSchemaActionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void entriesByShownName();
    void entriesOnlyAdded();
    void checksTheViewsSchema_data();
    void checksTheViewsSchema();
    void choiceSwitchesOneView();
    void schemaGoneFromTheStore();
    void viewDestroyed();

private:
    // The document of the views; it keeps the editor object for the test.
    ZazodDocument *m_doc = nullptr;
};

void OrvikViewSchemaActionTest::initTestCase()
{
    // "Printing" ships as "Paper": the user schema "Paper" shows the same.
    QVERIFY(CatalogTest::useEditorCatalog({{"Color Schema", "Printing", "Paper"}}));

    // Writing an entry is what creates the schema's group. The two colours differ so that a test
    // can tell which schema a view took.
    store()->schema(QStringLiteral("Paper")).writeEntry("Color Background", "4,5,6");
    store()->schema(QStringLiteral("Mine")).writeEntry("Color Background", "1,2,3");
    m_doc = new ZazodDocument;
}

void OrvikViewSchemaActionTest::cleanupTestCase()
{
    delete m_doc;
}

void OrvikViewSchemaActionTest::init()
{
    // Runs before each test slot and each data row. choiceSwitchesOneView() leaves the global
    // schema at "Printing", and the expected checks elsewhere start from "Normal".
    ZazodRendererConfig::global()->setSchema(QStringLiteral("Normal"));
}

void OrvikViewSchemaActionTest::entriesByShownName()
{
    ZazodViewSchemaAction action(QStringLiteral("&Schema"), nullptr);
    QCOMPARE(action.text(), QStringLiteral("&Schema"));
    // The menu is filled when it is first shown, not when the action is made.
    QVERIFY2(entries(action).isEmpty(), qPrintable(entries(action).join(QLatin1Char('|'))));
    showMenu(action);
    // One entry per shown name, for the first in the store's order: the
    // shipped "Printing" hides the user's "Paper".
    QCOMPARE(entries(action), (QStringList{"Normal=Normal", "Paper=Printing", "Mine=Mine"}));
    for (QAction *entry : action.menu()->actions()) {
        QVERIFY(entry->isCheckable());
        // The exclusive group keeps two schemas from being checked at once.
        QVERIFY(entry->actionGroup() && entry->actionGroup()->isExclusive());
    }
}

// Showing the menu again adds new schemas but takes none away. "Doomed" keeps its entry after its
// group is deleted, and "Later" is put at the end, after "Mine".
void OrvikViewSchemaActionTest::entriesOnlyAdded()
{
    store()->schema(QStringLiteral("Doomed")).writeEntry("Color Background", "7,7,7");
    ZazodViewSchemaAction action(QStringLiteral("&Schema"), nullptr);
    showMenu(action);
    store()->config().deleteGroup(QStringLiteral("Doomed"));
    store()->schema(QStringLiteral("Later")).writeEntry("Color Background", "7,7,7");
    showMenu(action);
    // A further showing with nothing new must not add an entry twice.
    showMenu(action);
    QCOMPARE(entries(action),
             (QStringList{"Normal=Normal", "Paper=Printing", "Doomed=Doomed", "Mine=Mine", "Later=Later"}));
    store()->config().deleteGroup(QStringLiteral("Later"));
}

void OrvikViewSchemaActionTest::checksTheViewsSchema_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QStringList>("expected");
    // The null string means that the view gets no schema of its own and follows the global one.
    QTest::newRow("the global schema") << QString() << QStringList{"Normal=Normal*", "Paper=Printing", "Mine=Mine"};
    QTest::newRow("a user schema") << "Mine" << QStringList{"Normal=Normal", "Paper=Printing", "Mine=Mine*"};
    QTest::newRow("a shipped one by its raw name")
        << "Printing" << QStringList{"Normal=Normal", "Paper=Printing*", "Mine=Mine"};
    // The entry shown as "Paper" carries "Printing", so a view using the raw name "Paper" matches
    // no entry and nothing is checked.
    QTest::newRow("hidden behind a shown name")
        << "Paper" << QStringList{"Normal=Normal", "Paper=Printing", "Mine=Mine"};
    QTest::newRow("not in the store") << "Gone" << QStringList{"Normal=Normal", "Paper=Printing", "Mine=Mine"};
}

void OrvikViewSchemaActionTest::checksTheViewsSchema()
{
    QFETCH(QString, schema);
    QFETCH(QStringList, expected);
    ZazodView view(m_doc);
    ZazodViewSchemaAction action(QStringLiteral("&Schema"), nullptr);
    action.updateMenu(&view);
    // A check left from an earlier showing goes too.
    showMenu(action);
    // The first showing has checked "Normal". For "Paper" and "Gone" the second must clear that
    // check without setting another.
    if (!schema.isNull())
        view.renderer()->config()->setSchema(schema);
    showMenu(action);
    QCOMPARE(entries(action), expected);
}

void OrvikViewSchemaActionTest::choiceSwitchesOneView()
{
    ZazodView first(m_doc);
    ZazodView second(m_doc);
    ZazodViewSchemaAction firstMenu(QStringLiteral("&Schema"), nullptr);
    ZazodViewSchemaAction secondMenu(QStringLiteral("&Schema"), nullptr);
    firstMenu.updateMenu(&first);
    secondMenu.updateMenu(&second);
    showMenu(firstMenu);
    showMenu(secondMenu);
    // Read before the switch, as the value the second view has to keep.
    const QColor normalBackground = second.renderer()->config()->backgroundColor();

    // Triggering reaches the first view's own settings. Its background becomes (1, 2, 3), from the
    // "1,2,3" written in initTestCase, while the second view and the global schema stay at
    // "Normal".
    entry(firstMenu, QStringLiteral("Mine"))->trigger();
    QCOMPARE(first.renderer()->config()->schema(), QStringLiteral("Mine"));
    QCOMPARE(first.renderer()->config()->backgroundColor(), QColor(1, 2, 3));
    QCOMPARE(second.renderer()->config()->schema(), QStringLiteral("Normal"));
    QCOMPARE(second.renderer()->config()->backgroundColor(), normalBackground);
    QCOMPARE(ZazodRendererConfig::global()->schema(), QStringLiteral("Normal"));

    // The checks are brought up to date by a showing, so both menus are opened again before they
    // are read.
    showMenu(firstMenu);
    showMenu(secondMenu);
    QVERIFY(entry(firstMenu, QStringLiteral("Mine"))->isChecked());
    QVERIFY(entry(secondMenu, QStringLiteral("Normal"))->isChecked());
    QVERIFY(!entry(secondMenu, QStringLiteral("Mine"))->isChecked());

    // A view's own schema stays when the global one changes.
    ZazodRendererConfig::global()->setSchema(QStringLiteral("Printing"));
    showMenu(firstMenu);
    showMenu(secondMenu);
    QVERIFY(entry(firstMenu, QStringLiteral("Mine"))->isChecked());
    // The second view never had a schema of its own, so it follows the global change to
    // "Printing".
    QVERIFY(entry(secondMenu, QStringLiteral("Printing"))->isChecked());
}

void OrvikViewSchemaActionTest::schemaGoneFromTheStore()
{
    store()->schema(QStringLiteral("Brief")).writeEntry("Color Background", "8,8,8");
    ZazodView view(m_doc);
    ZazodViewSchemaAction action(QStringLiteral("&Schema"), nullptr);
    action.updateMenu(&view);
    showMenu(action);
    // Deleted after the showing, so the menu still has an entry for a schema that the store no
    // longer knows.
    store()->config().deleteGroup(QStringLiteral("Brief"));
    const QColor normalBackground = view.renderer()->config()->backgroundColor();

    // The raw name goes to the renderer settings as it stands; without a
    // group they take the defaults.
    entry(action, QStringLiteral("Brief"))->trigger();
    QCOMPARE(view.renderer()->config()->schema(), QStringLiteral("Brief"));
    QCOMPARE(view.renderer()->config()->backgroundColor(), normalBackground);
}

// The action outlives the view it was given. Showing the menu and choosing an entry must both work
// without it, and the choice must not fall through to the global schema.
void OrvikViewSchemaActionTest::viewDestroyed()
{
    ZazodViewSchemaAction action(QStringLiteral("&Schema"), nullptr);
    ZazodView *view = new ZazodView(m_doc);
    action.updateMenu(view);
    showMenu(action);
    delete view;
    store()->schema(QStringLiteral("After")).writeEntry("Color Background", "9,9,9");
    showMenu(action);
    // Entries still come; the old check stays.
    QCOMPARE(entries(action), (QStringList{"Normal=Normal*", "Paper=Printing", "Mine=Mine", "After=After"}));
    entry(action, QStringLiteral("Mine"))->trigger();
    QCOMPARE(ZazodRendererConfig::global()->schema(), QStringLiteral("Normal"));
    // Removes the added schema from the shared store again.
    store()->config().deleteGroup(QStringLiteral("After"));
}

QTEST_MAIN(OrvikViewSchemaActionTest)

#include "orvikviewschemaactiontest.moc"
