// The Scripts menu of a view: entries from the command-line scripts'
// action descriptions, submenus by category, what an entry does when
// triggered, and the refill after a reload of the scripts.

#include "orvikcmdlineedit.h"
#include "orvikcommandlinebar.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikscriptaction.h"
#include "orvikscriptactionmenu.h"
#include "orvikscriptmanager.h"
#include "orvikview.h"
#include "scripttestsupport.h"

#include "colouricontheme.h"
#include "messagecapture.h"

#include <vactioncollection.h>
#include <vmenu.h>
#include <vxmlguifactory.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using ScriptTest::StderrCapture;
using ScriptTest::writeData;

namespace
{
// One command for each case of an action description. alpha has a category, a shortcut and an
// icon; beta has no category and is interactive; gamma's category differs from alpha's only in
// case; delta matches no branch, so action() gives undefined for it; broken throws. alpha also
// writes its argument count into the document, so a run can be seen there: without arguments the
// text is "alpha:0".
const QByteArray menuScript = "// zazod-script\n"
                              "// functions: alpha, beta, gamma, delta, broken\n"
                              "function alpha() { document.insertText(0, 0, 'alpha:' + arguments.length); }\n"
                              "function beta() {}\n"
                              "function gamma() {}\n"
                              "function delta() {}\n"
                              "function broken() {}\n"
                              "function action(cmd) {\n"
                              "    if (cmd == 'alpha') return { text: 'Alpha', category: 'Edit', shortcut: "
                              "'Ctrl+Alt+A', icon: 'document-new' };\n"
                              "    if (cmd == 'beta') return { text: 'Beta', interactive: true };\n"
                              "    if (cmd == 'gamma') return { text: 'Gamma', category: 'edit' };\n"
                              "    if (cmd == 'broken') throw new Error('no action');\n"
                              "}\n";
// Scanned after menu.js: its "Edit" entry joins the same submenu.
const QByteArray moreScript = "// zazod-script\n"
                              "// functions: epsilon\n"
                              "function epsilon() {}\n"
                              "function action(cmd) { return { text: 'Epsilon', category: 'Edit' }; }\n";
// A command script without an action() function. Its command zeta gets no entry, and filling the
// menu reports the file's path in a debug message.
const QByteArray bareScript = "// zazod-script\n"
                              "// functions: zeta\n"
                              "function zeta() {}\n";

// The entries of a menu as "text" or "[title: entries]", without the
// shipped scripts' "Lines" submenu.
QStringList entries(QMenu *menu)
{
    // Submenus are listed by recursion, so order and nesting both show in the result. A submenu
    // "Edit" with Alpha and Epsilon, followed by a plain Beta, gives the two strings "[Edit:
    // Alpha,Epsilon]" and "Beta".
    QStringList out;
    for (QAction *action : menu->actions()) {
        if (action->menu()) {
            if (action->text() != QLatin1String("Lines"))
                out << QStringLiteral("[%1: %2]").arg(action->text(), entries(action->menu()).join(QLatin1Char(',')));
        } else {
            out << action->text();
        }
    }
    return out;
}
}

// Tests run against script files written anew before each test and data row, since some of them
// change or remove these files. init() makes files, document and view, and cleanup() takes them
// away again.
class ZazodScriptActionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void viewHasTheMenu();
    void entriesByCategory();
    void triggering_data();
    void triggering();
    void reloadReplacesEntries_data();
    void reloadReplacesEntries();
    void nextEditorObject_data();
    void nextEditorObject();

private:
    // Asked for anew on each use and not kept: the manager goes with the editor object, and
    // nextEditorObject() replaces that object in the middle of a test.
    ZazodScriptManager *manager() const { return ZazodGlobal::self()->scriptManager(); }
    // Looks the menu up in the current view by its action name; null when there is no such action
    // or it has another type.
    ZazodScriptActionMenu *scriptsMenu() const
    {
        return qobject_cast<ZazodScriptActionMenu *>(m_view->action(QStringLiteral("tools_scripts")));
    }

    std::unique_ptr<ZazodDocument> m_doc;
    // Never deleted by the tests. It is of no use once m_doc is reset, so it has to be set again
    // after each new document.
    ZazodView *m_view = nullptr;
    // Kept so that tests can write a changed menu.js over the first one.
    QString m_menuPath;
    // Kept because the debug message about the absent action() function names this path.
    QString m_barePath;
    // A member, because QTemporaryDir removes its folder when destroyed and the icons are needed
    // by all the tests.
    QTemporaryDir m_themeDir;
};

void ZazodScriptActionTest::initTestCase()
{
    // Turns on the debug output, since entriesByCategory() looks for a message of debug level.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.*.debug=true"));

    // Icons asked for by name keep that name.
    QVERIFY(m_themeDir.isValid());
    QVERIFY(VexaTest::installColourIconTheme(
        m_themeDir.path(), {{QStringLiteral("code-context"), Qt::red}, {QStringLiteral("document-new"), Qt::blue}}));
}

void ZazodScriptActionTest::init()
{
    // The order of the steps in this function matters: the files must be on disk before the scan,
    // and the scan must be done before the view fills its menu. The document comes before the
    // manager is asked for, as the editor object lives as long as there is a document.
    m_menuPath = writeData(QStringLiteral("commands"), QStringLiteral("menu.js"), menuScript);
    writeData(QStringLiteral("commands"), QStringLiteral("more.js"), moreScript);
    m_barePath = writeData(QStringLiteral("commands"), QStringLiteral("nomenu.js"), bareScript);
    m_doc = std::make_unique<ZazodDocument>();
    // The scripts above are found by the scan the view's menu fills from.
    manager()->collect(true);
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
}

void ZazodScriptActionTest::cleanup()
{
    m_doc.reset();
    m_view = nullptr;
    // Removes the whole folder, so that no changed or left-over script reaches the next test.
    QDir(ScriptTest::dataDir(QStringLiteral("commands"))).removeRecursively();
}

void ZazodScriptActionTest::viewHasTheMenu()
{
    ZazodScriptActionMenu *menu = scriptsMenu();
    QVERIFY(menu);
    QCOMPARE(menu->text(), QStringLiteral("&Scripts"));
    QCOMPARE(menu->icon().name(), QStringLiteral("code-context"));
    QCOMPARE(menu->parent(), m_view);
}

void ZazodScriptActionTest::entriesByCategory()
{
    // A fresh view asks every script while it fills its menu, which it
    // makes with its other actions.
    m_doc.reset();
    m_doc = std::make_unique<ZazodDocument>();
    manager()->collect(true);
    // Both captures start after the scan and before the view is made, so what they hold comes from
    // filling the menu. Script exceptions go to stderr, while the absent function is reported as a
    // Qt debug message, hence two captures.
    VexaTest::MessageCapture messages;
    StderrCapture err;
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
    // Called for its effect: it has the view make its actions, and with them the menu, before the
    // captured output is read.
    m_view->actionCollection();
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains("Error calling action(broken):\nError: no action\n"), errors.constData());
    QVERIFY2(messages.texts(QtDebugMsg)
                 .contains(QStringLiteral("\"Function 'action' not found in script: %1\"").arg(m_barePath)),
             qPrintable(messages.texts(QtDebugMsg).join(QLatin1Char('\n'))));

    // Scan and header order; "Edit" and "edit" are two submenus; an entry
    // without category goes into the menu itself; delta, broken and zeta
    // have no entry.
    QCOMPARE(entries(scriptsMenu()->menu()), (QStringList{QStringLiteral("[Edit: Alpha,Epsilon]"),
                                                          QStringLiteral("Beta"), QStringLiteral("[edit: Gamma]")}));

    // Each entry is also in the view's action collection, under "tools_scripts_" followed by the
    // command name, so the command alpha is found as "tools_scripts_alpha".
    VActionCollection *collection = m_view->actionCollection();
    auto *alpha = qobject_cast<ZazodScriptAction *>(collection->action(QStringLiteral("tools_scripts_alpha")));
    QVERIFY(alpha);
    QCOMPARE(alpha->parent(), m_view);
    QCOMPARE(alpha->command(), QStringLiteral("alpha"));
    QVERIFY(!alpha->isInteractive());
    QCOMPARE(alpha->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    // The script's shortcut is both the active and the default one, so going back to the defaults
    // keeps it.
    QCOMPARE(alpha->shortcut(VAction::DefaultShortcut), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    QCOMPARE(alpha->icon().name(), QStringLiteral("document-new"));
    auto *beta = qobject_cast<ZazodScriptAction *>(collection->action(QStringLiteral("tools_scripts_beta")));
    QVERIFY(beta && beta->isInteractive());
    // beta's description names neither a shortcut nor an icon. Both must stay empty and not be
    // made from an undefined value.
    QVERIFY2(beta->shortcut().isEmpty(), qPrintable(beta->shortcut().toString()));
    QVERIFY(beta->icon().isNull());
    QVERIFY(collection->action(QStringLiteral("tools_scripts_gamma")));
    QVERIFY(collection->action(QStringLiteral("tools_scripts_epsilon")));
    // A command without an entry in the menu must not leave an action in the collection either.
    for (const char *none : {"tools_scripts_delta", "tools_scripts_broken", "tools_scripts_zeta"})
        QVERIFY2(!collection->action(QLatin1String(none)), none);
}

void ZazodScriptActionTest::triggering_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<QString>("documentText");
    // Runs at once, without arguments, as if typed.
    QTest::newRow("plain") << "tools_scripts_alpha" << "" << false << "alpha:0";
    // Waits for the user's arguments: the name and a space, not selected.
    QTest::newRow("interactive") << "tools_scripts_beta" << "beta " << true << "";
}

void ZazodScriptActionTest::triggering()
{
    QFETCH(QString, name);
    QFETCH(QString, lineText);
    QFETCH(bool, barShown);
    QFETCH(QString, documentText);
    // Without this the check of isVisible() below could not hold, as a widget inside a hidden
    // window is not visible.
    m_view->show();
    QAction *action = m_view->actionCollection()->action(name);
    QVERIFY(action);
    action->trigger();
    // In the interactive row the text must stay empty: the trigger only fills the command line and
    // runs nothing yet.
    QCOMPARE(m_doc->text(), documentText);
    ZazodCmdLineEdit *edit = m_view->cmdLineBar()->lineEdit();
    // The plain row ends with the document text; its empty lineText is not compared.
    if (barShown) {
        QCOMPARE(edit->text(), lineText);
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(m_view->bottomViewBar()->stack()->currentWidget(), m_view->cmdLineBar());
        QVERIFY(m_view->bottomViewBar()->stack()->isVisible());
    }
}

void ZazodScriptActionTest::reloadReplacesEntries_data()
{
    QTest::addColumn<bool>("attached");
    QTest::newRow("no GUI factory") << false;
    QTest::newRow("in a GUI factory") << true;
}

// Reloads the scripts while a view is alive, once with the view in a GUI factory and once without.
// The same menu object must stay, with old actions and submenus gone and new ones in their place.
void ZazodScriptActionTest::reloadReplacesEntries()
{
    QFETCH(bool, attached);
    VXMLGUIFactory factory;
    if (attached)
        factory.addClient(m_view);
    // Connected only after addClient(), so the list starts empty and records just what the refill
    // does, not the first adding of the view.
    QStringList seen;
    connect(&factory, &VXMLGUIFactory::clientRemoved, this, [&seen] { seen << QStringLiteral("removed"); });
    connect(&factory, &VXMLGUIFactory::clientAdded, this, [&seen] { seen << QStringLiteral("added"); });

    VActionCollection *collection = m_view->actionCollection();
    // These pointers turn null when their objects are deleted, which tells a real deletion from an
    // entry that was merely taken out of the menu. They are taken before the reload, as the names
    // lead to new actions afterwards.
    QPointer<QAction> oldAlpha = collection->action(QStringLiteral("tools_scripts_alpha"));
    QPointer<QAction> oldEpsilon = collection->action(QStringLiteral("tools_scripts_epsilon"));
    // The submenu is reached through the first widget that alpha was added to. The check after it
    // makes sure that this is the "Edit" submenu and not the Scripts menu, which has to survive
    // the reload.
    QPointer<QMenu> oldEdit = oldAlpha ? qobject_cast<QMenu *>(oldAlpha->associatedWidgets().value(0)) : nullptr;
    QVERIFY2(oldEdit && oldEdit != scriptsMenu()->menu(),
             oldEdit ? "the old submenu is the scripts menu" : "no old submenu");
    ZazodScriptActionMenu *menu = scriptsMenu();

    // more.js is gone; menu.js gets a new entry.
    QFile::remove(ScriptTest::dataDir(QStringLiteral("commands")) + QStringLiteral("/more.js"));
    // The branch that threw for broken now gives a description, so a command that had no entry
    // before gets one, "Mended", in the "Edit" submenu.
    QByteArray changed = menuScript;
    changed.replace("throw new Error('no action');", "return { text: 'Mended', category: 'Edit' };");
    QVERIFY(VexaTest::writeFile(m_menuPath, changed));
    QString msg;
    // Goes through the command a user would type, so the path from the command to the refilled
    // menu is covered as a whole.
    QVERIFY(manager()->exec(m_view, QStringLiteral("reload-scripts"), msg));

    // Checked directly after the command, so objects that were left for a later turn of the event
    // loop would fail here.
    QVERIFY2(!oldAlpha && !oldEpsilon && !oldEdit, "the old actions and submenus are deleted");
    QCOMPARE(scriptsMenu(), menu);
    // Mended comes after Alpha because broken is the last function in the header of menu.js.
    // Epsilon has gone with more.js.
    QCOMPARE(entries(menu->menu()), (QStringList{QStringLiteral("[Edit: Alpha,Mended]"), QStringLiteral("Beta"),
                                                 QStringLiteral("[edit: Gamma]")}));
    QVERIFY(collection->action(QStringLiteral("tools_scripts_broken")));
    QVERIFY(!collection->action(QStringLiteral("tools_scripts_epsilon")));
    // The window sees the view go and come back around the refill.
    QCOMPARE(seen, attached ? (QStringList{QStringLiteral("removed"), QStringLiteral("added")}) : QStringList());
    // The view must be back in the factory it was in before, or still in none.
    QCOMPARE(m_view->factory(), attached ? &factory : nullptr);
    // The new entries' shortcuts work only in the text area, as every other
    // action's: with two views in one window they would be ambiguous.
    for (const char *name : {"tools_scripts_alpha", "tools_scripts_broken"})
        QCOMPARE(collection->action(QLatin1String(name))->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    // The factory is destroyed at the end of this function, while the view lives on until
    // cleanup(), so the two are parted first.
    if (attached)
        factory.removeClient(m_view);
}

// Each row gives a text to replace in menu.js and the entries expected afterwards. An empty "from"
// leaves the file as init() wrote it.
void ZazodScriptActionTest::nextEditorObject_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QStringList>("expected");
    const QStringList asBefore{QStringLiteral("[Edit: Alpha,Epsilon]"), QStringLiteral("Beta"),
                               QStringLiteral("[edit: Gamma]")};
    QTest::newRow("script unchanged") << QByteArray() << QByteArray() << asBefore;
    // Same size, written at once: only the text tells it apart.
    QTest::newRow("entry renamed") << QByteArray("text: 'Alpha'") << QByteArray("text: 'Omega'")
                                   << QStringList{QStringLiteral("[Edit: Omega,Epsilon]"), QStringLiteral("Beta"),
                                                  QStringLiteral("[edit: Gamma]")};
    // gamma joins "Edit" and the "edit" submenu disappears. Gamma stands before Epsilon because
    // menu.js is scanned before more.js.
    QTest::newRow("entry moved") << QByteArray("category: 'edit'") << QByteArray("category: 'Edit'")
                                 << QStringList{QStringLiteral("[Edit: Alpha,Gamma,Epsilon]"), QStringLiteral("Beta")};
}

void ZazodScriptActionTest::nextEditorObject()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QStringList, expected);
    // The editor object goes with its last document; the next one's first
    // view fills its menu from the scripts as they are now.
    m_doc.reset();
    // Everything below relies on this: if the old editor object were still there, the test would
    // only look at a second view of the same one. m_view points at nothing valid from here until
    // it is set again.
    QVERIFY(!ZazodGlobal::exists());
    if (!from.isEmpty()) {
        QByteArray changed = menuScript;
        changed.replace(from, to);
        QVERIFY(VexaTest::writeFile(m_menuPath, changed));
    }
    m_doc = std::make_unique<ZazodDocument>();
    // This is the manager of the new editor object, and it must have scanned before the view is
    // made.
    manager()->collect(true);
    StderrCapture err;
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
    m_view->actionCollection();
    // A script that throws is asked, and reports, again.
    const QByteArray errors = err.text();
    QVERIFY2(errors.contains("Error calling action(broken):\nError: no action\n"), errors.constData());
    QCOMPARE(entries(scriptsMenu()->menu()), expected);

    auto *alpha = qobject_cast<ZazodScriptAction *>(
        m_view->actionCollection()->action(QStringLiteral("tools_scripts_alpha")));
    // entries() shows only texts and submenus, so the shortcut, the icon and the interactive flag
    // are checked apart. They must be as complete for the second editor object as for the first.
    QVERIFY(alpha);
    QCOMPARE(alpha->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    QCOMPARE(alpha->icon().name(), QStringLiteral("document-new"));
    auto *beta = qobject_cast<ZazodScriptAction *>(
        m_view->actionCollection()->action(QStringLiteral("tools_scripts_beta")));
    QVERIFY(beta && beta->isInteractive());
    // The entries run the script as it is now.
    m_view->show();
    alpha->trigger();
    // The new document starts empty, so this text can only come from the trigger above.
    QCOMPARE(m_doc->text(), QStringLiteral("alpha:0"));
}

QTEST_MAIN(ZazodScriptActionTest)
#include "orvikscriptactiontest.moc"
