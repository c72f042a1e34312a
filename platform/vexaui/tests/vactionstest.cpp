// Actions, standard actions and shortcuts, the action collection and the GUI
// client/factory pair.

#include "vactioncollection.h"
#include "vactionmenu.h"
#include "vmenu.h"
#include "vselectaction.h"
#include "vstandardaction.h"
#include "vstandardshortcut.h"
#include "vtoggleaction.h"
#include "vxmlguiclient.h"
#include "vxmlguifactory.h"
#include "vstandarddirs.h"
#include "vglobal.h"

#include <hostilexml.h>

#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Target for the string-based SLOT(hit()) connections in the tests. Q_OBJECT is needed because the
// slot is looked up by its signature at run time.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Counts calls, not just whether one came, so a doubled connection shows up as 2.
    int hits = 0;
public Q_SLOTS:
    void hit() { ++hits; }
};

// Qt Test runs the private slots in the order they are declared, in one process, and a slot ending
// in _data fills the table for the test of the same name. Parsed GUI files, their locations and
// saved standard shortcuts outlive a single test, so tests that write GUI files use file names of
// their own, and a test that changes a standard shortcut sets it back.
class VActionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. QSignalSpy stores signal arguments by their metatype, so a
    // pointer type carried by a signal has to be known before a spy records it.
    void initTestCase() { qRegisterMetaType<QAction *>(); }

    void standardActions_data()
    {
        QTest::addColumn<int>("id");
        // The value is spelled out beside the enumerator so that inserting or reordering
        // enumerators fails a row: Save has to stay 4 even if the names still compile.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("shortcut");

        QTest::newRow("save") << int(VStandardAction::Save) << 4 << "file_save"
                              << QKeySequence(QStringLiteral("Ctrl+S"));
        QTest::newRow("save as") << int(VStandardAction::SaveAs) << 5 << "file_save_as"
                                 << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
        QTest::newRow("print") << int(VStandardAction::Print) << 8 << "file_print"
                               << QKeySequence(QStringLiteral("Ctrl+P"));
        QTest::newRow("undo") << int(VStandardAction::Undo) << 12 << "edit_undo"
                              << QKeySequence(QStringLiteral("Ctrl+Z"));
        QTest::newRow("redo") << int(VStandardAction::Redo) << 13 << "edit_redo"
                              << QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
        QTest::newRow("cut") << int(VStandardAction::Cut) << 14 << "edit_cut" << QKeySequence(QStringLiteral("Ctrl+X"));
        QTest::newRow("copy") << int(VStandardAction::Copy) << 15 << "edit_copy"
                              << QKeySequence(QStringLiteral("Ctrl+C"));
        QTest::newRow("select all") << int(VStandardAction::SelectAll) << 17 << "edit_select_all"
                                    << QKeySequence(QStringLiteral("Ctrl+A"));
        QTest::newRow("deselect") << int(VStandardAction::Deselect) << 18 << "edit_deselect"
                                  << QKeySequence(QStringLiteral("Ctrl+Shift+A"));
        QTest::newRow("find") << int(VStandardAction::Find) << 19 << "edit_find"
                              << QKeySequence(QStringLiteral("Ctrl+F"));
        QTest::newRow("find next") << int(VStandardAction::FindNext) << 20 << "edit_find_next"
                                   << QKeySequence(QStringLiteral("F3"));
        // The object name ends in "last" although the enumerator says Prev. GUI files and
        // collections look actions up by this string, so it has to stay as it is.
        QTest::newRow("find previous") << int(VStandardAction::FindPrev) << 21 << "edit_find_last"
                                       << QKeySequence(QStringLiteral("Shift+F3"));
        QTest::newRow("replace") << int(VStandardAction::Replace) << 22 << "edit_replace"
                                 << QKeySequence(QStringLiteral("Ctrl+R"));
        QTest::newRow("goto line") << int(VStandardAction::GotoLine) << 39 << "go_goto_line"
                                   << QKeySequence(QStringLiteral("Ctrl+G"));
        // An empty sequence stands for an action without a default key; it compares equal to what
        // shortcut() returns when no key is set.
        QTest::newRow("spelling") << int(VStandardAction::Spelling) << 46 << "tools_spelling" << QKeySequence();
        QTest::newRow("paste text") << int(VStandardAction::PasteText) << 64 << "edit_paste"
                                    << QKeySequence(QStringLiteral("Ctrl+V"));
    }

    void standardActions()
    {
        QFETCH(int, id);
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QKeySequence, shortcut);

        QCOMPARE(id, number);
        Receiver receiver;
        // Owns the created action. Declared after the receiver, it is destroyed first, so the
        // action is gone before the object it is connected to.
        QObject parent;
        // A wrong slot string would still compile and merely print a warning at run time; the hit
        // count at the end is what proves the connection was made.
        QAction *action = VStandardAction::create(VStandardAction::StandardAction(id), &receiver, SLOT(hit()), &parent);
        QVERIFY(action);
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->parent(), &parent);
        QVERIFY2(!action->text().isEmpty(), qPrintable(name));
        QCOMPARE(action->shortcut(), shortcut);
        // create() returns a plain QAction pointer. The cast checks the real class, since the
        // separate default shortcut is reached through VAction.
        auto *vaction = qobject_cast<VAction *>(action);
        QVERIFY(vaction);
        // On a fresh action the active and the default shortcut agree; Save has Ctrl+S as both.
        QCOMPARE(vaction->shortcut(VAction::DefaultShortcut), shortcut);
        // Receiver and action live in the same thread, so the slot has run by the time trigger()
        // returns and no event loop is needed.
        action->trigger();
        QCOMPARE(receiver.hits, 1);
    }

    // A standard action made again, later in the process, is the same as the
    // first one made: name, text, icon, every key, kind.
    void standardActionMadeAgainIsTheSame_data()
    {
        QTest::addColumn<int>("id");
        // The whole list is compared, in order. The first key is the one shortcut() reports, so
        // swapping Ctrl+W and Ctrl+Esc for Close would fail the row.
        QTest::addColumn<QList<QKeySequence>>("keys");
        QTest::addColumn<QString>("className");

        QTest::newRow("close, two keys") << int(VStandardAction::Close)
                                         << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+W")),
                                                                QKeySequence(QStringLiteral("Ctrl+Esc"))}
                                         << "VAction";
        QTest::newRow("paste text, the paste keys")
            << int(VStandardAction::PasteText)
            << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Shift+Ins"))}
            << "VAction";
        QTest::newRow("zoom in, two keys")
            << int(VStandardAction::ZoomIn)
            << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))}
            << "VAction";
        QTest::newRow("deselect, no icon")
            << int(VStandardAction::Deselect) << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+A"))}
            << "VAction";
        QTest::newRow("show menubar, a toggle")
            << int(VStandardAction::ShowMenubar) << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+M"))}
            << "VToggleAction";
        QTest::newRow("full screen") << int(VStandardAction::FullScreen)
                                     << QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+F"))}
                                     << "VToggleFullScreenAction";
        // Expects a truly empty list; a list holding one empty key sequence would not compare
        // equal.
        QTest::newRow("switch language, last of the table, no key")
            << int(VStandardAction::SwitchApplicationLanguage) << QList<QKeySequence>() << "VAction";
    }

    void standardActionMadeAgainIsTheSame()
    {
        QFETCH(int, id);
        QFETCH(QList<QKeySequence>, keys);
        QFETCH(QString, className);

        const auto which = VStandardAction::StandardAction(id);
        QObject parent;
        // Null receiver and slot create the action without a connection. This is the first one
        // only within the row: Deselect and PasteText, for example, were already created by
        // standardActions() when the whole test runs.
        QAction *first = VStandardAction::create(which, nullptr, nullptr, &parent);
        QAction *again = VStandardAction::create(which, nullptr, nullptr, &parent);
        QVERIFY(first && again);
        // Both actions are alive together and go through the same checks, so a difference in
        // either one is caught against the table and not just against the other.
        for (QAction *action : {first, again}) {
            QCOMPARE(action->objectName(), QLatin1String(VStandardAction::name(which)));
            QCOMPARE(action->text(), VStandardAction::text(which));
            QVERIFY(!action->text().isEmpty());
            // What the theme gives for the name; the test's theme may know none.
            QCOMPARE(action->icon().name(), QIcon::fromTheme(VStandardAction::iconName(which)).name());
            QCOMPARE(action->shortcuts(), keys);
            // static_cast does no check at run time, so a row added to the table must name an
            // action whose class derives from VAction.
            QCOMPARE(static_cast<VAction *>(action)->shortcuts(VAction::DefaultShortcut), keys);
            QCOMPARE(QString::fromLatin1(action->metaObject()->className()), className);
            // A rule of this table: rows of class VAction are not checkable, the toggle and the
            // full screen action are. A new row with another class name is expected to be
            // checkable.
            QCOMPARE(action->isCheckable(), className != QLatin1String("VAction"));
        }
        // The icon names can both be empty and still match; this also catches an icon that is
        // there the first time and missing the second.
        QCOMPARE(again->icon().isNull(), first->icon().isNull());
    }

    // Covers the "none" enumerator, a number above the table and a negative one. create() and
    // name() answer with null, so callers passing a computed id have to test the result.
    void unknownStandardActionIsNull()
    {
        QObject parent;
        QVERIFY(!VStandardAction::create(VStandardAction::ActionNone, nullptr, nullptr, &parent));
        QVERIFY(!VStandardAction::create(VStandardAction::StandardAction(999), nullptr, nullptr, &parent));
        QVERIFY(!VStandardAction::name(VStandardAction::StandardAction(-3)));
    }

    void standardShortcuts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        // Holds the first key alone, because a standard shortcut is a list and may have further
        // keys.
        QTest::addColumn<QKeySequence>("first");

        QTest::newRow("backward word") << int(VStandardShortcut::BackwardWord) << "BackwardWord"
                                       << QKeySequence(Qt::CTRL + Qt::Key_Left);
        QTest::newRow("forward word") << int(VStandardShortcut::ForwardWord) << "ForwardWord"
                                      << QKeySequence(Qt::CTRL + Qt::Key_Right);
        QTest::newRow("beginning of line")
            << int(VStandardShortcut::BeginningOfLine) << "BeginningOfLine" << QKeySequence(Qt::Key_Home);
        QTest::newRow("begin") << int(VStandardShortcut::Begin) << "Begin" << QKeySequence(Qt::CTRL + Qt::Key_Home);
        QTest::newRow("end of line") << int(VStandardShortcut::EndOfLine) << "EndOfLine" << QKeySequence(Qt::Key_End);
        QTest::newRow("end") << int(VStandardShortcut::End) << "End" << QKeySequence(Qt::CTRL + Qt::Key_End);
        QTest::newRow("prior") << int(VStandardShortcut::Prior) << "Prior" << QKeySequence(Qt::Key_PageUp);
        QTest::newRow("next") << int(VStandardShortcut::Next) << "Next" << QKeySequence(Qt::Key_PageDown);
        QTest::newRow("delete word back")
            << int(VStandardShortcut::DeleteWordBack) << "DeleteWordBack" << QKeySequence(Qt::CTRL + Qt::Key_Backspace);
        QTest::newRow("delete word forward") << int(VStandardShortcut::DeleteWordForward) << "DeleteWordForward"
                                             << QKeySequence(Qt::CTRL + Qt::Key_Delete);
        QTest::newRow("reload") << int(VStandardShortcut::Reload) << "Reload" << QKeySequence(Qt::Key_F5);
        QTest::newRow("zoom in") << int(VStandardShortcut::ZoomIn) << "ZoomIn" << QKeySequence(Qt::CTRL + Qt::Key_Plus);
        QTest::newRow("zoom out") << int(VStandardShortcut::ZoomOut) << "ZoomOut"
                                  << QKeySequence(Qt::CTRL + Qt::Key_Minus);
    }

    void standardShortcuts()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QKeySequence, first);

        const auto sid = VStandardShortcut::StandardShortcut(id);
        QCOMPARE(VStandardShortcut::name(sid), name);
        // Has to come before the next check: QList::first() must not be called on an empty list.
        QVERIFY2(!VStandardShortcut::shortcut(sid).isEmpty(), qPrintable(name));
        QCOMPARE(VStandardShortcut::shortcut(sid).first(), first);
        // The reverse lookup, from key to id. It holds only while no other standard shortcut
        // claims the same key ahead of this one: F5 has to lead back to Reload.
        QCOMPARE(VStandardShortcut::find(first), sid);

        // A user's choice wins until it is cleared again.
        VStandardShortcut::saveShortcut(sid, {QKeySequence(Qt::META + Qt::Key_F12)});
        QCOMPARE(VStandardShortcut::shortcut(sid), QList<QKeySequence>{QKeySequence(Qt::META + Qt::Key_F12)});
        // An empty list means "back to the default", not "no key at all". It also restores the
        // shared setting, so later rows and tests see the default keys again.
        VStandardShortcut::saveShortcut(sid, {});
        QCOMPARE(VStandardShortcut::shortcut(sid).first(), first);
    }

    // Without a type, setShortcut() sets both the active and the default key; with ActiveShortcut
    // it leaves the default alone. Here Ctrl+D becomes both, then Ctrl+E replaces the active one
    // while the default stays Ctrl+D, which is what a reset to defaults can go back to.
    void actionShortcutTypes()
    {
        VAction action(QStringLiteral("Comment"), nullptr);
        action.setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
        QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        QCOMPARE(action.shortcut(VAction::DefaultShortcut), QKeySequence(QStringLiteral("Ctrl+D")));
        action.setShortcut(QKeySequence(QStringLiteral("Ctrl+E")), VAction::ActiveShortcut);
        QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(action.shortcut(VAction::DefaultShortcut), QKeySequence(QStringLiteral("Ctrl+D")));
    }

    void collectionNamesAndOrder()
    {
        VActionCollection collection;
        // Made before the first addAction(), so that all four insertions are counted.
        QSignalSpy inserted(&collection, &VActionCollection::inserted);
        Receiver receiver;
        // This overload creates the action, connects it and files it under the name in one call.
        VAction *reload = collection.addAction(QStringLiteral("file_reload"), &receiver, SLOT(hit()));
        QAction *cut = collection.addAction(VStandardAction::Cut);
        // The explicit name replaces the standard one. The action is then found as edit_find_prev,
        // and the lookup of edit_find_last below has to come back null.
        QAction *prev = collection.addAction(VStandardAction::FindPrev, QStringLiteral("edit_find_prev"));
        // Created without a parent; adding it makes the collection its parent, so the test does
        // not delete it.
        auto *toggle = new VToggleAction(QStringLiteral("Show &Line Numbers"), nullptr);
        collection.addAction(QStringLiteral("view_line_numbers"), toggle);

        QCOMPARE(inserted.count(), 4);
        QCOMPARE(collection.count(), 4);
        // The order is that of insertion, not of names: file_reload comes before edit_cut because
        // it was added first.
        QCOMPARE(collection.actions(), (QList<QAction *>{reload, cut, prev, toggle}));
        QCOMPARE(collection.action(QStringLiteral("edit_cut")), cut);
        QCOMPARE(collection.action(QStringLiteral("edit_find_prev")), prev);
        QVERIFY(!collection.action(QStringLiteral("edit_find_last")));
        QVERIFY(!collection.action(QStringLiteral("tools_toggle_write_lock")));
        // A null name is a valid question with the answer null, like an unknown name.
        QVERIFY(!collection.action(QString()));
        QCOMPARE(toggle->parent(), &collection);
        QVERIFY(toggle->isCheckable());
        reload->trigger();
        QCOMPARE(receiver.hits, 1);
    }

    void collectionReplacesAndForgets()
    {
        VActionCollection collection;
        QAction *first = collection.addAction(QStringLiteral("tools_mode"));
        // A second action under a taken name replaces the first: the count stays 1 and the name
        // leads to the new one. The first is no longer listed but still exists.
        auto *second = new QAction(nullptr);
        collection.addAction(QStringLiteral("tools_mode"), second);
        QCOMPARE(collection.count(), 1);
        QCOMPARE(collection.action(QStringLiteral("tools_mode")), second);
        delete first; // taken out, still owned by the collection as parent

        // Attached only now, after the replacement and the deletion of the first action, so the
        // one signal counted belongs to the second.
        QSignalSpy removed(&collection, &VActionCollection::removed);
        // Deleting a listed action from outside has to make the collection drop it by itself;
        // otherwise it would keep a dangling pointer under the name.
        delete second;
        QCOMPARE(collection.count(), 0);
        QCOMPARE(removed.count(), 1);

        QAction *kept = collection.addAction(QStringLiteral("a"));
        // takeAction() removes the action from the list without deleting it and returns the same
        // pointer. The test deletes it afterwards.
        QCOMPARE(collection.takeAction(kept), kept);
        QVERIFY(collection.isEmpty());
        delete kept;
    }

    void associatedWidgetsCarryActions()
    {
        VActionCollection collection;
        QWidget area;
        QAction *early = collection.addAction(QStringLiteral("early"));
        // The association works in both directions of time: "early", already in the collection, is
        // put on the widget now, and "late" when it is added later.
        collection.addAssociatedWidget(&area);
        QAction *late = collection.addAction(QStringLiteral("late"));
        QVERIFY(area.actions().contains(early));
        QVERIFY(area.actions().contains(late));
        QCOMPARE(collection.associatedWidgets(), QList<QWidget *>{&area});
        collection.removeAssociatedWidget(&area);
        // Ending the association takes the collection's actions off the widget again; nothing else
        // was added to it, so the list is empty.
        QVERIFY(area.actions().isEmpty());
        {
            // Destroyed while still associated. The collection has to notice and forget the
            // pointer, or the next added action would be put on a dead widget.
            QWidget shortLived;
            collection.addAssociatedWidget(&shortLived);
        }
        QVERIFY(collection.associatedWidgets().isEmpty());
    }

    // The two ends of the three entries, index 0 and index 2, where an off-by-one error would
    // show. The expected texts carry no accelerator mark.
    void selectActionTriggers_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("text");

        QTest::newRow("first") << 0 << "UNIX";
        QTest::newRow("last") << 2 << "Macintosh";
    }

    void selectActionTriggers()
    {
        QFETCH(int, chosen);
        QFETCH(QString, text);

        VSelectAction action(QStringLiteral("&End of Line"), nullptr);
        action.setItems({QStringLiteral("&UNIX"), QStringLiteral("&Windows/DOS"), QStringLiteral("&Macintosh")});
        // The "&" accelerator marks are stripped from what items() reports: "&UNIX" is given,
        // "UNIX" comes back. Callers can compare the texts without knowing about the marks.
        QCOMPARE(action.items(), (QStringList{"UNIX", "Windows/DOS", "Macintosh"}));
        // -1 means that no entry is chosen; setting the items does not choose one.
        QCOMPARE(action.currentItem(), -1);
        // triggered() is overloaded by index, text and action, so the overload has to be picked
        // explicitly for the spy.
        QSignalSpy byIndex(&action, QOverload<int>::of(&VSelectAction::triggered));
        QSignalSpy byText(&action, QOverload<const QString &>::of(&VSelectAction::triggered));
        // Triggers the entry's own action, as a click in the menu does; the select action then
        // reports it by index and by text.
        action.action(chosen)->trigger();
        QCOMPARE(byIndex.count(), 1);
        QCOMPARE(byIndex.first().first().toInt(), chosen);
        QCOMPARE(byText.first().first().toString(), text);
        QCOMPARE(action.currentItem(), chosen);
        QCOMPARE(action.currentText(), text);
        // Choosing from code is silent: the current entry moves to 1, yet the spy still stands at
        // one signal at the end of the test. Code that restores a setting this way does not set
        // off the action.
        QVERIFY(action.setCurrentItem(1));
        QCOMPARE(action.currentItem(), 1);
        // Valid indexes here are 0 to 2. For 7 the call returns false and the earlier choice, 1,
        // is kept.
        QVERIFY(!action.setCurrentItem(7));
        QCOMPARE(action.currentItem(), 1);
        QCOMPARE(byIndex.count(), 1);
    }

    void editableSelectActionComboBox()
    {
        VSelectAction action(QStringLiteral("Zoom"), nullptr);
        // The settings are made before the action enters the tool bar, so the checks below show
        // that a combo box created afterwards takes them over, including the entries and the
        // current index.
        action.setEditable(true);
        action.setMaxComboViewCount(14);
        action.setItems({QStringLiteral("50%"), QStringLiteral("100%")});
        action.setCurrentItem(1);
        QToolBar bar;
        bar.addAction(&action);
        // The tool bar asks the action for a widget when it is added; for a select action that is
        // a combo box, which the tool bar returns here.
        auto *combo = qobject_cast<QComboBox *>(bar.widgetForAction(&action));
        QVERIFY(combo);
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->maxVisibleItems(), 14);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), 1);

        // A typed entry becomes the current entry and is triggered.
        QSignalSpy byText(&action, QOverload<const QString &>::of(&VSelectAction::triggered));
        // setText() alone triggers nothing; the Return key commits the text. The entry is appended
        // after 50% and 100%, which gives three entries and index 2 in both the action and the
        // combo box.
        combo->lineEdit()->setText(QStringLiteral("300%"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(byText.count(), 1);
        QCOMPARE(byText.first().first().toString(), QStringLiteral("300%"));
        QCOMPARE(action.currentText(), QStringLiteral("300%"));
        QCOMPARE(action.items().count(), 3);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), 2);

        // An entry there already is chosen, not added again; nothing typed is ignored.
        action.enterText(QStringLiteral("50%"));
        QCOMPARE(action.currentItem(), 0);
        QCOMPARE(action.items().count(), 3);
        action.enterText(QStringLiteral("  "));
        // Two signals so far, for the typed 300% and for 50%. The blank text added none, and the
        // combo box still shows entry 0.
        QCOMPARE(byText.count(), 2);
        QCOMPARE(combo->currentIndex(), 0);

        // Entries replaced from a trigger's receiver do not break the signals.
        connect(&action, QOverload<QAction *>::of(&VSelectAction::triggered), &action,
                [&action] { action.setItems({QStringLiteral("25%")}); });
        // The connected receiver shrinks the list to 25% while this call is still running. The
        // text signal has to report 100% all the same, so its argument may not be read from the
        // list after a receiver has run.
        action.enterText(QStringLiteral("100%"));
        QCOMPARE(byText.count(), 3);
        QCOMPARE(byText.last().first().toString(), QStringLiteral("100%"));
        QCOMPARE(action.items(), QStringList{QStringLiteral("25%")});
    }

    void actionMenuOwnsMenu()
    {
        // QPointer turns null when its object is deleted, so it can tell after the inner block
        // whether the menu went with the action.
        QPointer<QMenu> menu;
        {
            VActionMenu action(QStringLiteral("&Mode"), nullptr);
            menu = action.menu();
            QVERIFY(menu);
            QAction *entry = menu->addAction(QStringLiteral("C++"));
            // menu() hands out the same menu again, not a new one: the entry added through the
            // first pointer is there.
            QCOMPARE(action.menu()->actions(), QList<QAction *>{entry});
        }
        QVERIFY(!menu);
    }

    void menuTitle()
    {
        VMenu menu;
        QAction *entry = menu.addAction(QStringLiteral("Bold"));
        // The second argument is the action to insert before, so the title lands ahead of "Bold"
        // although it was added later. It is disabled so that it cannot be chosen like an entry.
        QAction *title = menu.addTitle(QStringLiteral("Normal"), entry);
        QCOMPARE(menu.actions().first(), title);
        QCOMPARE(title->text(), QStringLiteral("Normal"));
        QVERIFY(!title->isEnabled());
    }

    void factoryClientsAndContainers()
    {
        VXMLGUIClient view;
        // Passing a parent links both clients. The child then follows its parent: it gets the
        // factory when the parent is added and loses it when the parent is removed, with no call
        // of its own.
        VXMLGUIClient plugin(&view);
        QCOMPARE(view.childClients(), QList<VXMLGUIClient *>{&plugin});
        QCOMPARE(plugin.parentClient(), &view);
        QAction *cut = view.actionCollection()->addAction(VStandardAction::Cut);
        QAction *copy = view.actionCollection()->addAction(VStandardAction::Copy);
        // Action elements are matched by name against the client's collection. Cut and Copy are
        // filed as edit_cut and edit_copy; not_there matches nothing and is skipped, so the menu
        // ends up with three entries: cut, separator, copy.
        view.setXML(QStringLiteral("<gui name=\"orvikpart\"><Menu name=\"penna_popup\"><text>Editor</text>"
                                   "<Action name=\"edit_cut\"/><Separator/><Action name=\"edit_copy\"/>"
                                   "<Action name=\"not_there\"/></Menu></gui>"));
        // Setting the XML does not attach a client to a factory; addClient() does that.
        QVERIFY(!view.factory());

        VXMLGUIFactory factory;
        factory.addClient(&view);
        QCOMPARE(view.factory(), &factory);
        QCOMPARE(plugin.factory(), &factory);
        auto *popup = qobject_cast<QMenu *>(factory.container(QStringLiteral("penna_popup"), &view));
        QVERIFY(popup);
        const QList<QAction *> entries = popup->actions();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0), cut);
        QVERIFY(entries.at(1)->isSeparator());
        QCOMPARE(entries.at(2), copy);
        // Asking again returns the same menu. Callers may look it up whenever they need it without
        // piling up copies.
        QCOMPARE(factory.container(QStringLiteral("penna_popup"), &view), popup);
        QVERIFY(!factory.container(QStringLiteral("no_such_menu"), &view));

        // Watches the menu's lifetime. Removing the client deletes its containers, so the plain
        // popup pointer must not be used after removeClient().
        QPointer<QMenu> guard(popup);
        factory.removeClient(&view);
        QVERIFY(!view.factory());
        QVERIFY(!plugin.factory());
        QVERIFY(factory.clients().isEmpty());
        QVERIFY(!guard);
        QVERIFY(!factory.container(QStringLiteral("penna_popup"), &view));
    }

    // The rows come from the shared helper. The test depends on them having a QByteArray column
    // called "xml".
    void hostileGuiFileIgnored_data() { HostileXml::addRows("gui"); }

    // A hostile GUI file, from a data folder or as text, is ignored like a
    // malformed one: the client keeps no document.
    void hostileGuiFileIgnored()
    {
        QFETCH(QByteArray, xml);
        // The final true creates the folder. The path ends in a slash because file names are
        // appended to it directly.
        const QString dir = VStandardDirs::locateLocal("data", QStringLiteral("vactionstest/"), true);
        QVERIFY2(!dir.isEmpty(), "no writable data folder");
        QFile rc(dir + QStringLiteral("hostileui.rc"));
        QVERIFY(rc.open(QIODevice::WriteOnly));
        // The whole text must reach the disk; a shortened file could be refused for being
        // incomplete, and the row would pass for the wrong reason.
        QCOMPARE(rc.write(xml), qint64(xml.size()));
        rc.close();

        VXMLGUIClient fromFile;
        fromFile.setXMLFile(QStringLiteral("vactionstest/hostileui.rc"));
        QVERIFY(fromFile.domDocument().isNull());

        VXMLGUIClient fromText;
        fromText.setXML(QString::fromUtf8(xml));
        QVERIFY(fromText.domDocument().isNull());

        QString text;
        const QString good = dir + QStringLiteral("goodui.rc");
        QFile goodFile(good);
        QVERIFY(goodFile.open(QIODevice::WriteOnly));
        goodFile.write("<gui name=\"g\" version=\"2\"/>");
        goodFile.close();
        // The hostile file stands first in the list, so getting the other one back shows that it
        // was passed over and not that the first entry is taken.
        QCOMPARE(VXMLGUIClient::findMostRecentXMLFile({rc.fileName(), good}, text), good);
    }

    void guiFileOfTheComponent()
    {
        // The file goes into the vactionstest folder, but the client below is given just its bare
        // name; it has to be found there without the folder being spelled out.
        const QString dir = VStandardDirs::locateLocal("data", QStringLiteral("vactionstest/"), true);
        QVERIFY2(!dir.isEmpty(), "no writable data folder");
        QFile rc(dir + QStringLiteral("testpartui.rc"));
        QVERIFY(rc.open(QIODevice::WriteOnly));
        rc.write("<gui name=\"testpart\"><Menu name=\"penna_popup\"><Action name=\"edit_copy\"/></Menu></gui>");
        rc.close();

        VXMLGUIClient client;
        QAction *copy = client.actionCollection()->addAction(VStandardAction::Copy);
        client.setXMLFile(QStringLiteral("testpartui.rc"));
        // xmlFile() returns the name as it was given, not the full path it was found under.
        QCOMPARE(client.xmlFile(), QStringLiteral("testpartui.rc"));
        VXMLGUIFactory factory;
        factory.addClient(&client);
        auto *popup = qobject_cast<QMenu *>(factory.container(QStringLiteral("penna_popup"), &client));
        // Prints the client's XML on failure, which tells a file that was not found from a menu
        // that was not built.
        QVERIFY2(popup, qPrintable(client.xml()));
        QCOMPARE(popup->actions(), QList<QAction *>{copy});

        // A file that does not exist leaves the client with a null document, just as an unusable
        // one does.
        VXMLGUIClient missing;
        missing.setXMLFile(QStringLiteral("no-such-ui.rc"));
        QVERIFY(missing.domDocument().isNull());
    }

    // Clients of one GUI file share its parse until the file changes on disk,
    // and each one's document stays its own.
    void guiFileParsedOncePerProcess()
    {
        const QString dir = VStandardDirs::locateLocal("data", QStringLiteral("vactionstest/"), true);
        QVERIFY2(!dir.isEmpty(), "no writable data folder");
        const QString path = dir + QStringLiteral("sharedui.rc");
        const QByteArray first = "<gui name=\"shared\"><Menu name=\"first\"/></gui>";
        const QByteArray other = "<gui name=\"shared\"><Menu name=\"other\"/></gui>";
        // "first" and "other" have the same length on purpose: the size cannot give the change
        // away, which leaves the time stamp as the thing under test.
        QCOMPARE(first.size(), other.size());
        // The checks inside return from the lambda, not from the test; a failure is recorded, but
        // the caller runs on.
        const auto write = [&path](const QByteArray &text, const QDateTime &stamp) {
            QFile rc(path);
            QVERIFY(rc.open(QIODevice::WriteOnly));
            QCOMPARE(rc.write(text), qint64(text.size()));
            // Written out first: a write left buffered until the close would
            // stamp the file with the time of the close instead.
            QVERIFY(rc.flush());
            QVERIFY(rc.setFileTime(stamp, QFileDevice::FileModificationTime));
        };
        // A minute back, so that the stamp differs from the real time of writing and one second
        // later is still in the past.
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);
        write(first, stamp);
        // Reads the name of the first element below the root. A client without a document gives an
        // empty string, because null DOM nodes can be queried.
        const auto menuOf = [](const VXMLGUIClient &client) {
            return client.domDocument().documentElement().firstChildElement().attribute(QStringLiteral("name"));
        };

        VXMLGUIClient one;
        one.setXMLFile(QStringLiteral("vactionstest/sharedui.rc"));
        QCOMPARE(menuOf(one), QStringLiteral("first"));

        // Same size and time stamp: the parse of the first client is taken.
        write(other, stamp);
        VXMLGUIClient two;
        two.setXMLFile(QStringLiteral("vactionstest/sharedui.rc"));
        // The file now says "other", yet the client sees "first": the result comes from the
        // earlier parse.
        QCOMPARE(menuOf(two), QStringLiteral("first"));
        QCOMPARE(two.xml(), one.xml());

        // A client that changes its document changes no other one's.
        two.domDocument().documentElement().setAttribute(QStringLiteral("name"), QStringLiteral("changed"));
        // With true the text is merged into the document instead of replacing it: the root keeps
        // the name "changed", and its Menu elements are now "first" and "merged".
        two.setXML(QStringLiteral("<gui name=\"extra\"><Menu name=\"merged\"/></gui>"), true);
        QCOMPARE(two.domDocument().documentElement().attribute(QStringLiteral("name")), QStringLiteral("changed"));
        QCOMPARE(two.domDocument().documentElement().elementsByTagName(QStringLiteral("Menu")).size(), 2);
        // Copies of a QDomDocument share their nodes, so handing the same document to both clients
        // would let the change show up here. Each needs a deep copy before it is altered.
        QCOMPARE(one.domDocument().documentElement().attribute(QStringLiteral("name")), QStringLiteral("shared"));
        QCOMPARE(one.domDocument().documentElement().elementsByTagName(QStringLiteral("Menu")).size(), 1);
        // A client made after those changes still gets the file's content, so the kept parse
        // itself was not altered either.
        VXMLGUIClient three;
        three.setXMLFile(QStringLiteral("vactionstest/sharedui.rc"));
        QCOMPARE(three.xml(), one.xml());

        // A new time stamp reads the file again.
        write(other, stamp.addSecs(1));
        VXMLGUIClient four;
        four.setXMLFile(QStringLiteral("vactionstest/sharedui.rc"));
        // The size is unchanged; one second on the time stamp is enough to have the file read
        // again. Clients that already hold a document keep it, as the next check shows.
        QCOMPARE(menuOf(four), QStringLiteral("other"));
        QCOMPARE(menuOf(one), QStringLiteral("first"));
    }

    // Where a GUI file lies is looked up once per process: the data folders
    // hold files shipped with the program. A copy put later into a folder
    // searched earlier is not taken; a found copy that goes away is looked
    // up again, and the file found is still read again when it changes.
    void guiFileFoundOncePerProcess()
    {
        QTemporaryDir shipped;
        QVERIFY(shipped.isValid());
        // Adds a second data folder beside the user's own, which is searched earlier. The two
        // copies of the file below compete through that order.
        QVERIFY(VGlobal::dirs()->addResourceDir("data", shipped.path(), false));
        QVERIFY(QDir(shipped.path()).mkpath(QStringLiteral("vactionstest")));
        const QString shippedPath = shipped.path() + QStringLiteral("/vactionstest/foundonceui.rc");
        const QString userDir = VStandardDirs::locateLocal("data", QStringLiteral("vactionstest/"), true);
        QVERIFY2(!userDir.isEmpty(), "no writable data folder");
        const QString userPath = userDir + QStringLiteral("foundonceui.rc");
        // A copy left by an earlier run would be found first and remembered in place of the
        // shipped one.
        QFile::remove(userPath);
        const auto write = [](const QString &path, const QByteArray &menu, const QDateTime &stamp) {
            QFile rc(path);
            QVERIFY(rc.open(QIODevice::WriteOnly));
            rc.write("<gui name=\"found\"><Menu name=\"" + menu + "\"/></gui>");
            QVERIFY(rc.flush());
            QVERIFY(rc.setFileTime(stamp, QFileDevice::FileModificationTime));
        };
        // Makes a new client for each call, so each call goes through the lookup and the parse
        // again instead of reading a document kept from before.
        const auto menuOf = [](const QString &file) {
            VXMLGUIClient client;
            client.setXMLFile(file);
            return client.domDocument().documentElement().firstChildElement().attribute(QStringLiteral("name"));
        };
        const QString file = QStringLiteral("vactionstest/foundonceui.rc");
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);

        write(shippedPath, "shipped", stamp);
        // The first lookup of this name in the process, made while only the shipped copy exists.
        // Its location is what gets remembered.
        QCOMPARE(menuOf(file), QStringLiteral("shipped"));
        write(userPath, "user", stamp);
        QCOMPARE(menuOf(file), QStringLiteral("shipped"));
        // "shipped" and "changed" are equally long, so the later time stamp is what makes the file
        // count as changed. The remembered location stays the same.
        write(shippedPath, "changed", stamp.addSecs(1));
        QCOMPARE(menuOf(file), QStringLiteral("changed"));
        QVERIFY(QFile::remove(shippedPath));
        // With the remembered copy gone the folders are searched again, and now the user's copy is
        // found.
        QCOMPARE(menuOf(file), QStringLiteral("user"));
        QVERIFY(QFile::remove(userPath));
        // Neither copy is left: the client has no document and the name is empty. The remembered
        // location must not bring back the old parse.
        QCOMPARE(menuOf(file), QString());
    }

    // A factory only reads the clients' GUI documents: one client's menus are
    // built from the parse it shares, and a client that changes its own
    // document afterwards gets its menus from the change, the other client
    // still from the file.
    void factoryReadsSharedGuiFile()
    {
        const QString dir = VStandardDirs::locateLocal("data", QStringLiteral("vactionstest/"), true);
        QVERIFY2(!dir.isEmpty(), "no writable data folder");
        QFile rc(dir + QStringLiteral("factoryui.rc"));
        QVERIFY(rc.open(QIODevice::WriteOnly));
        rc.write("<gui name=\"factory\"><Menu name=\"file_menu\"><Action name=\"edit_copy\"/></Menu></gui>");
        rc.close();

        // Clients are declared before the factory, so the factory is destroyed first;
        // clientLeavesFactoryWhenDeleted() covers the opposite order.
        VXMLGUIClient one;
        VXMLGUIClient two;
        // Both clients have a Copy action under the same name. Comparing pointers below shows that
        // a menu takes the action from its own client's collection.
        QAction *copyOne = one.actionCollection()->addAction(VStandardAction::Copy);
        QAction *copyTwo = two.actionCollection()->addAction(VStandardAction::Copy);
        one.setXMLFile(QStringLiteral("vactionstest/factoryui.rc"));
        two.setXMLFile(QStringLiteral("vactionstest/factoryui.rc"));
        VXMLGUIFactory factory;
        factory.addClient(&one);
        auto *menu = qobject_cast<QMenu *>(factory.container(QStringLiteral("file_menu"), &one));
        QVERIFY2(menu, qPrintable(one.xml()));
        QCOMPARE(menu->actions(), QList<QAction *>{copyOne});

        // Done before the client joins the factory. The nodes are handles, so the attribute set
        // through this temporary document stays in the client's own one.
        two.domDocument().documentElement().firstChildElement().setAttribute(QStringLiteral("name"),
                                                                             QStringLiteral("edit_menu"));
        factory.addClient(&two);
        // Containers are looked up per client: file_menu exists for the first client, but asking
        // for it in the name of the second gives null.
        QVERIFY(!factory.container(QStringLiteral("file_menu"), &two));
        auto *changed = qobject_cast<QMenu *>(factory.container(QStringLiteral("edit_menu"), &two));
        QVERIFY2(changed, qPrintable(two.xml()));
        QCOMPARE(changed->actions(), QList<QAction *>{copyTwo});
        // Building both menus and renaming one has left the first client's document as the file
        // has it.
        QCOMPARE(one.domDocumentToRead().documentElement().firstChildElement().attribute(QStringLiteral("name")),
                 QStringLiteral("file_menu"));
    }

    // The client's destructor has to take it out of the factory, which outlives it here; otherwise
    // clients() would still list a destroyed object.
    void clientLeavesFactoryWhenDeleted()
    {
        VXMLGUIFactory factory;
        {
            VXMLGUIClient client;
            factory.addClient(&client);
            QCOMPARE(factory.clients().size(), 1);
        }
        QVERIFY(factory.clients().isEmpty());
    }
};

// Creates the QApplication that the widgets, menus and tool bar in the tests need. The moc file is
// included after it because the Q_OBJECT classes are defined in this source file, not in a header.
QTEST_MAIN(VActionsTest)

#include "vactionstest.moc"
