/*
 * Drives the form widgets as a user would, with clicks, typed keys and menus, and compares what
 * the widget shows, what the document's form field holds and what lies on the undo stack. An edit
 * runs from widget to controller, which reports it by a signal and puts it in the document; undo
 * and redo come back from the document through the controller to the widget. init() and cleanup()
 * give each test a new document, controller and window. Most tests then call open(), which fills
 * the map of widgets by field id; a few leave it out to work on the controller alone.
 */
#include "formwidgets.h"

#include "action.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "form.h"
#include "page.h"
#include "pageviewitem.h"
#include "vdialogresponder.h"
#include "vlineedit.h"
#include "vscripteddialogresponder.h"
#include "vstandardshortcut.h"

#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QTextCursor>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace Perusa;

// QSignalSpy stores signal arguments as QVariants, and the tests read them back with value<T>().
// That works only for types known to Qt's meta-type system, so the pointer and list types in the
// controller's signals are declared here and registered by name in initTestCase().
Q_DECLARE_METATYPE(Perusa::FormFieldButton *)
Q_DECLARE_METATYPE(QList<Perusa::FormFieldButton *>)
Q_DECLARE_METATYPE(Perusa::FormFieldText *)
Q_DECLARE_METATYPE(Perusa::FormFieldChoice *)
Q_DECLARE_METATYPE(Perusa::Action *)

// The form widgets over the fixture back-end's fields, with the controller
// between them and the document, in a window of their own.
class FormWidgetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void factory_data();
    void factory();
    void radioGroup_data();
    void radioGroup();
    void loneCheckBox();
    void radioClickAndUndo();
    void undoReachesViewFirst();
    void visibility();
    void canBeFilled();
    void lineEditSetUp();
    void readOnlyReportsNothing();
    void cursorMoveStartsNewStep();
    void backwardSelection();
    void undoKeyAndMenu();
    void comboBox();
    void comboChoiceOutOfRange();
    void textArea();
    void multiSelectList();
    void checkBoxAction();
    void fileField();
    void unregisteredButtonsAreSkipped();

private:
    // Each line of fields starts with the page the field is on, counted from 0. Ids are given from
    // 1 in the order of the lines, so in "field 0 text shown\nfield 0 text secret hidden" the
    // second field has id 2. The tests rely on these ids in widget() and field().
    void open(const QByteArray &fields);
    template <class T> T *widget(int id);
    FormField *field(int id) const;
    // count() of this stack takes in steps that were undone and can be redone, while index() is
    // the place reached in it. After an undo the tests therefore compare index(), as count() stays
    // the same.
    QUndoStack *stack() const { return CoreTestAccess::undoStack(m_document); }
    // keyClicks() presses and releases one key per character, so "gh" reaches the widget as two
    // edits. Tests that expect one undo step for a typed word thus also test that such edits are
    // merged.
    static void typeInto(QWidget *widget, const QString &text) { QTest::keyClicks(widget, text); }

    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    // Built on m_document. cleanup() deletes the document and then merely clears this pointer, so
    // the controller must not be used once the document is gone.
    FormWidgetsController *m_controller = nullptr;
    std::unique_ptr<QWidget> m_window;
    // Owned by the test and deleted in cleanup(), unlike the widgets in the map below, which are
    // made with the window as parent.
    QList<PageViewItem *> m_items;
    QHash<int, FormWidgetIface *> m_widgets;
};

// Runs once before the first test. QSignalSpy looks the argument types up at run time and cannot
// record one that is not registered. QList<bool> needs no Q_DECLARE_METATYPE above, since Qt
// declares lists of known types itself.
void FormWidgetsTest::initTestCase()
{
    qRegisterMetaType<QList<Perusa::FormFieldButton *>>();
    qRegisterMetaType<QList<bool>>();
    qRegisterMetaType<Perusa::FormFieldText *>();
    qRegisterMetaType<Perusa::FormFieldChoice *>();
    qRegisterMetaType<Perusa::Action *>();
}

// QtTest calls this before every test function and before every data row, so ids start at 1 again
// in each row and no undo step is carried over.
void FormWidgetsTest::init()
{
    m_document = new Document(nullptr);
    m_controller = new FormWidgetsController(m_document);
    m_window.reset(new QWidget);
    m_window->resize(400, 400);
}

void FormWidgetsTest::cleanup()
{
    m_widgets.clear();
    // The window goes first because the widgets in it point to a page item, a form field and the
    // controller. Only then may the page items and, last, the document with its fields be deleted.
    m_window.reset();
    qDeleteAll(m_items);
    m_items.clear();
    delete m_document;
    m_document = nullptr;
    m_controller = nullptr;
}

// Opens a two-page document with the fields and makes their widgets as the
// page view does: item, controller, hidden, then shown.
void FormWidgetsTest::open(const QByteArray &fields)
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), "pages 2 100 100\n" + fields));
    for (uint p = 0; p < m_document->pages(); ++p) {
        auto *item = new PageViewItem(m_document->page(int(p)));
        m_items.append(item);
        for (FormField *f : m_document->page(int(p))->formFields()) {
            FormWidgetIface *w = FormWidgetFactory::createWidget(f, m_window.get());
            // The factory makes no widget for some fields, such as a signature. These get no entry
            // in the map, so m_widgets.value(id) is null for them.
            if (!w)
                continue;
            w->setPageItem(item);
            w->setFormWidgetsController(m_controller);
            w->setVisibility(false);
            // Rows are 30 apart and 25 high, so widgets do not overlap: the first lies at y = 10,
            // the second at y = 40. The size of the map counts only widgets made, so a skipped
            // field leaves no gap.
            w->moveTo(10, 10 + 30 * m_widgets.size());
            w->setWidthHeight(200, 25);
            w->setVisibility(true);
            m_widgets.insert(f->id(), w);
        }
    }
    m_window->show();
    // hasFocus() and QApplication::focusWidget() answer only for the active window. Without
    // waiting for it here, the tests that set or compare the focus would depend on the speed of
    // the window system.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

template <class T> T *FormWidgetsTest::widget(int id)
{
    // The map holds the interface type, from which the cast crosses over to the widget class. An
    // id without a widget and a widget of another class both give null.
    return dynamic_cast<T *>(m_widgets.value(id));
}

// Searches the pages of the open document on each call, as ids count on from page to page. Gives
// null for an id that no page has.
FormField *FormWidgetsTest::field(int id) const
{
    for (uint p = 0; p < m_document->pages(); ++p) {
        for (FormField *f : m_document->page(int(p))->formFields()) {
            if (f->id() == id)
                return f;
        }
    }
    return nullptr;
}

void FormWidgetsTest::factory_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("className");

    QTest::newRow("push button") << QByteArray("push p = Go") << "PushButtonEdit";
    QTest::newRow("check box") << QByteArray("check c") << "CheckBoxEdit";
    QTest::newRow("radio button") << QByteArray("radio r") << "RadioButtonEdit";
    QTest::newRow("line") << QByteArray("text t") << "FormLineEdit";
    QTest::newRow("multi-line") << QByteArray("text t multiline") << "TextAreaEdit";
    QTest::newRow("file name") << QByteArray("text t file") << "FileEdit";
    QTest::newRow("combo box") << QByteArray("combo c = a,b") << "ComboEdit";
    QTest::newRow("list box") << QByteArray("list l = a,b") << "ListEdit";
    // The empty class name stands for "no widget", which factory() checks apart from the other
    // rows.
    QTest::newRow("signature") << QByteArray("signature s") << QString();
}

void FormWidgetsTest::factory()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, className);

    open("field 0 " + line + "\n");
    FormWidgetIface *w = m_widgets.value(1);
    if (className.isEmpty()) {
        QVERIFY(!w);
        return;
    }
    QVERIFY(w);
    // The meta object names the exact class; a cast to the expected class would accept a subclass
    // of it as well.
    QCOMPARE(QString::fromLatin1(dynamic_cast<QObject *>(w)->metaObject()->className()), className);
    QCOMPARE(w->formField(), field(1));
    QCOMPARE(w->pageItem(), m_items.first());
}

// The same three buttons are registered in different orders, as the group must not depend on which
// of the siblings comes first.
void FormWidgetsTest::radioGroup_data()
{
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("in field order") << QList<int>{1, 2, 3};
    QTest::newRow("backwards") << QList<int>{3, 2, 1};
    QTest::newRow("middle first") << QList<int>{2, 3, 1};
}

// Works on the controller directly, with plain radio buttons and no widgets from the factory. Each
// field names the other two as its siblings, so that any one of them is enough to find the common
// group.
void FormWidgetsTest::radioGroup()
{
    QFETCH(QList<int>, order);

    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(),
                                      "pages 1 100 100\n"
                                      "field 0 radio a siblings=2,3\n"
                                      "field 0 radio b siblings=1,3\n"
                                      "field 0 radio c siblings=1,2\n"));
    QList<QButtonGroup *> groups;
    QHash<int, QRadioButton *> buttons;
    for (int id : order) {
        auto *f = static_cast<FormFieldButton *>(field(id));
        buttons.insert(id, new QRadioButton(m_window.get()));
        groups.append(m_controller->registerRadioButton(buttons.value(id), f));
    }
    QVERIFY(groups.first());
    // Three entries equal to the first means that every registration gave the same group, not just
    // that one exists.
    QCOMPARE(groups.count(groups.first()), 3);
    QVERIFY(groups.first()->exclusive());
    for (int id : order)
        QCOMPARE(groups.first()->id(buttons.value(id)), id);
    QVERIFY(!m_controller->registerRadioButton(nullptr, static_cast<FormFieldButton *>(field(1))));

    // Dropped, a known field starts a new group.
    m_controller->dropRadioButtons();
    QButtonGroup *again = m_controller->registerRadioButton(new QRadioButton(m_window.get()),
                                                            static_cast<FormFieldButton *>(field(1)));
    QVERIFY(again);
    // Field 1 still names 2 and 3 as siblings, but their buttons were forgotten with the old
    // group, so the new group holds the new button alone.
    QCOMPARE(again->buttons().count(), 1);
}

void FormWidgetsTest::loneCheckBox()
{
    open("field 0 check agree state=1\n");
    auto *box = widget<CheckBoxEdit>(1);
    QVERIFY(box && box->isChecked());
    // In an exclusive group Qt does not let a click uncheck the checked button, so a lone check
    // box could never be cleared. Its group must therefore not be exclusive.
    QVERIFY(!box->group()->exclusive());
    QSignalSpy reports(m_controller, &FormWidgetsController::formButtonsChangedByWidget);
    box->click();
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().at(1).value<QList<FormFieldButton *>>().count(), 1);
    QCOMPARE(reports.first().at(2).value<QList<bool>>(), QList<bool>{false});
    QVERIFY(!static_cast<FormFieldButton *>(field(1))->state());
}

// The fields are on page 1 and not on page 0, so that a page number lost on the way through the
// signals would be noticed.
void FormWidgetsTest::radioClickAndUndo()
{
    open("field 1 radio a siblings=2,3 state=1\n"
         "field 1 radio b siblings=1,3\n"
         "field 1 radio c siblings=1,2\n");
    auto *a = widget<RadioButtonEdit>(1);
    auto *b = widget<RadioButtonEdit>(2);
    auto *c = widget<RadioButtonEdit>(3);
    QVERIFY(a->isChecked());
    QSignalSpy reports(m_controller, &FormWidgetsController::formButtonsChangedByWidget);

    // The checked one changes nothing.
    a->click();
    QCOMPARE(reports.count(), 0);
    QCOMPARE(stack()->count(), 0);

    b->click();
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().at(0).toInt(), 1);
    QCOMPARE(reports.first().at(1).value<QList<FormFieldButton *>>().count(), 3);
    // A click reports the whole group, each field with its new state in field order: a is cleared,
    // b set, c stays clear. All of it makes one undo step, so a single undo() brings a back.
    QCOMPARE(reports.first().at(2).value<QList<bool>>(), (QList<bool>{false, true, false}));
    QCOMPARE(stack()->count(), 1);

    QSignalSpy changed(m_controller, &FormWidgetsController::changed);
    QStringList focusAtChange;
    // A spy tells only that the signal came. This slot notes where the focus was at that moment,
    // which shows whether the widgets had been updated before it.
    connect(m_controller, &FormWidgetsController::changed, this, [&] {
        focusAtChange << (QApplication::focusWidget() == c ? QStringLiteral("last") : QStringLiteral("other"));
    });
    m_document->undo();
    QVERIFY(a->isChecked() && !b->isChecked() && !c->isChecked());
    // The focus ends on the last of the fields written back, c, and not on a, the one that is
    // checked again.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(c));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toInt(), 1);
    // The widgets were brought in line before the view heard of it.
    QCOMPARE(focusAtChange, QStringList{QStringLiteral("last")});
}

// Text goes the other way round from buttons: when changed is emitted the edit still shows "abcd",
// and it shows "abc" only once undo() has returned. A slot on this signal must not take the
// widget's text for the field's.
void FormWidgetsTest::undoReachesViewFirst()
{
    open("field 0 text name = abc\n");
    auto *edit = widget<FormLineEdit>(1);
    edit->setFocus();
    edit->end(false);
    typeInto(edit, QStringLiteral("d"));
    QCOMPARE(static_cast<FormFieldText *>(field(1))->text(), QStringLiteral("abcd"));

    QStringList seen;
    connect(m_controller, &FormWidgetsController::changed, this,
            [&](int page) { seen << QStringLiteral("changed %1 %2").arg(page).arg(edit->text()); });
    m_document->undo();
    QCOMPARE(seen, QStringList{QStringLiteral("changed 0 abcd")});
    QCOMPARE(edit->text(), QStringLiteral("abc"));
}

void FormWidgetsTest::visibility()
{
    open("field 0 text shown\nfield 0 text secret hidden\n");
    FormWidgetIface *hidden = m_widgets.value(2);
    auto *hiddenWidget = dynamic_cast<QWidget *>(hidden);
    QVERIFY(!hiddenWidget->isVisible());
    // In the calls of this test the result tells whether the widget had the focus when called:
    // false for the field that stays hidden, true when the focused edit is hidden, false when that
    // edit is shown again.
    QVERIFY(!hidden->setVisibility(true));
    QVERIFY(!hiddenWidget->isVisible());

    auto *shown = widget<FormLineEdit>(1);
    shown->setFocus();
    QVERIFY(shown->hasFocus());
    QVERIFY(m_widgets.value(1)->setVisibility(false));
    QVERIFY(!shown->isVisible());
    QVERIFY(!shown->hasFocus());
    QVERIFY(!m_widgets.value(1)->setVisibility(true));
}

void FormWidgetsTest::canBeFilled()
{
    open("field 0 check locked readonly\nfield 0 text free\n");
    auto *locked = widget<CheckBoxEdit>(1);
    QVERIFY(!locked->isEnabled());
    m_widgets.value(1)->setCanBeFilled(true);
    // Leave to fill in forms does not lift the field's own read-only flag; both must allow it for
    // the box to be enabled.
    QVERIFY(!locked->isEnabled());

    auto *free = widget<FormLineEdit>(2);
    m_widgets.value(2)->setCanBeFilled(false);
    QVERIFY(!free->isEnabled());
}

void FormWidgetsTest::lineEditSetUp()
{
    open("field 0 text pin password maxlen=4\nfield 0 text long\n");
    auto *pin = widget<FormLineEdit>(1);
    QCOMPARE(pin->echoMode(), QLineEdit::Password);
    QCOMPARE(pin->maxLength(), 4);
    pin->setFocus();
    typeInto(pin, QStringLiteral("12345"));
    QCOMPARE(static_cast<FormFieldText *>(field(1))->text(), QStringLiteral("1234"));
    // Four letters are accepted and the fifth is refused by the length limit. The typed letters
    // are merged, so there is one step and not four.
    QCOMPARE(stack()->count(), 1);

    auto *unlimited = widget<FormLineEdit>(2);
    // A QLineEdit cuts its text at 32767 characters by default. With 40000 the test shows that a
    // field without maxlen has that limit lifted.
    unlimited->insert(QString(40000, QLatin1Char('x')));
    QCOMPARE(unlimited->text().size(), 40000);
}

void FormWidgetsTest::readOnlyReportsNothing()
{
    open("field 0 text fixed readonly = read me\n");
    auto *edit = widget<FormLineEdit>(1);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("read me"));
    // Unlike the read-only check box in canBeFilled(), a read-only text stays visible and can be
    // selected for copying; just typing is without effect.
    QVERIFY(edit->isReadOnly());
    edit->selectAll();
    QCOMPARE(edit->selectedText(), QStringLiteral("read me"));
    QSignalSpy reports(m_controller, &FormWidgetsController::formTextChangedByWidget);
    edit->setFocus();
    typeInto(edit, QStringLiteral("x"));
    QCOMPARE(reports.count(), 0);
    QCOMPARE(stack()->count(), 0);
}

void FormWidgetsTest::cursorMoveStartsNewStep()
{
    open("field 0 text name = abcdef\n");
    auto *edit = widget<FormLineEdit>(1);
    edit->setFocus();
    edit->end(false);
    typeInto(edit, QStringLiteral("gh"));
    QCOMPARE(stack()->count(), 1);
    QSignalSpy reports(m_controller, &FormWidgetsController::formTextChangedByWidget);
    // Moving the cursor reports nothing but ends the merging of edits. "gh" was one step, and the
    // "x" typed at position 2 becomes a second one, though all were typed into the same field.
    edit->setCursorPosition(2);
    QCOMPARE(reports.count(), 0);
    typeInto(edit, QStringLiteral("x"));
    QCOMPARE(reports.count(), 1);
    // Argument 4 is the cursor position before the edit, here 2, where "x" went in.
    QCOMPARE(reports.first().at(4).toInt(), 2);
    QCOMPARE(stack()->count(), 2);
    QCOMPARE(static_cast<FormFieldText *>(field(1))->text(), QStringLiteral("abxcdefgh"));
}

void FormWidgetsTest::backwardSelection()
{
    open("field 0 text name = abcdef\n");
    auto *edit = widget<FormLineEdit>(1);
    edit->setFocus();
    // "cde" selected from its end to its start: the cursor at 2.
    edit->setCursorPosition(5);
    edit->cursorBackward(true, 3);
    QCOMPARE(edit->selectedText(), QStringLiteral("cde"));
    QSignalSpy reports(m_controller, &FormWidgetsController::formTextChangedByWidget);
    typeInto(edit, QStringLiteral("X"));
    QCOMPARE(reports.count(), 1);
    // The arguments from 2 on are the new text, the new cursor, the old cursor and the old anchor.
    // "X" replaces "cde", so the cursor moves from 2 to 3, and the anchor was 5. Were the old two
    // sorted by size, undo could not put the cursor back at the left end.
    QCOMPARE(reports.first().at(2).toString(), QStringLiteral("abXf"));
    QCOMPARE(reports.first().at(3).toInt(), 3);
    QCOMPARE(reports.first().at(4).toInt(), 2);
    QCOMPARE(reports.first().at(5).toInt(), 5);

    // Undone, the selection comes back as it was.
    m_document->undo();
    QCOMPARE(edit->text(), QStringLiteral("abcdef"));
    QCOMPARE(edit->selectedText(), QStringLiteral("cde"));
    QCOMPARE(edit->cursorPosition(), 2);
}

void FormWidgetsTest::undoKeyAndMenu()
{
    open("field 0 text name = ab\nfield 0 text other\n");
    auto *edit = widget<FormLineEdit>(1);
    auto *other = widget<FormLineEdit>(2);

    // Nothing to undo yet: the menu's Undo is off.
    VScriptedDialogResponder responder;
    QStringList entries;
    // Starts as the opposite of the expected value, so the check also fails when the menu has no
    // action named "edit_undo". The second pass below starts with false for the same reason.
    bool undoEnabled = true;
    VDialogResponder::Answer inspect;
    // Called with the open menu in place of the user. It only looks at the entries and triggers
    // none of them.
    inspect.interact = [&](QWidget *dialog) {
        auto *menu = qobject_cast<QMenu *>(dialog);
        for (QAction *a : menu->actions()) {
            entries << a->text();
            if (a->objectName() == QLatin1String("edit_undo"))
                undoEnabled = a->isEnabled();
        }
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, inspect);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menuEvent);
    // No answer left over shows that the menu really was opened; otherwise the checks below would
    // judge values nobody had set.
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY(!undoEnabled);
    // The whole text is compared, with the ampersand that marks the shortcut letter, so a changed
    // label counts as a missing entry.
    QCOMPARE(entries.count(QStringLiteral("&Undo")), 1);
    QCOMPARE(entries.count(QStringLiteral("Re&do")), 1);

    // The Undo key in one field undoes the document's last edit, made in
    // another.
    other->setFocus();
    typeInto(other, QStringLiteral("z"));
    QCOMPARE(static_cast<FormFieldText *>(field(2))->text(), QStringLiteral("z"));
    edit->setFocus();
    const QKeySequence undoKey = VStandardShortcut::undo().first();
    QTest::keySequence(edit, undoKey);
    QCOMPARE(static_cast<FormFieldText *>(field(2))->text(), QString());
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QVERIFY(m_document->canRedo());

    entries.clear();
    undoEnabled = false;
    m_document->redo();
    responder.expect(VDialogResponder::PopupMenu, inspect);
    QApplication::sendEvent(edit, &menuEvent);
    QVERIFY(undoEnabled);
}

void FormWidgetsTest::comboBox()
{
    open("field 0 combo fixed current=1 = red,green,blue\n"
         "field 0 combo free editable current=0 = one,two\n");
    auto *fixed = widget<ComboEdit>(1);
    // A combo field that takes no free text still has a line edit, which is read-only, so the
    // cursor and text handling is the same for both kinds.
    QVERIFY(fixed->lineEdit()->isReadOnly());
    QCOMPARE(fixed->currentText(), QStringLiteral("green"));
    QSignalSpy reports(m_controller, &FormWidgetsController::formComboChangedByWidget);
    fixed->setCurrentIndex(2);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().at(2).toString(), QStringLiteral("blue"));
    QCOMPARE(static_cast<FormFieldChoice *>(field(1))->currentChoices(), QList<int>{2});

    auto *free = widget<ComboEdit>(2);
    QVERIFY(!free->lineEdit()->isReadOnly());
    free->lineEdit()->setFocus();
    free->lineEdit()->end(false);
    typeInto(free->lineEdit(), QStringLiteral("xy"));
    auto *freeField = static_cast<FormFieldChoice *>(field(2));
    QCOMPARE(freeField->editChoice(), QStringLiteral("onexy"));
    // The choice made in the first combo box is on the same stack, so the test goes by the
    // difference: one undo() takes back both typed letters.
    const int steps = stack()->count();
    m_document->undo();
    QCOMPARE(stack()->index(), steps - 1);
    QCOMPARE(free->currentText(), QStringLiteral("one"));
    // Undo and redo restore the cursor along with the text: 3 is the end of "one", 5 the end of
    // "onexy".
    QCOMPARE(free->lineEdit()->cursorPosition(), 3);
    m_document->redo();
    QCOMPARE(free->currentText(), QStringLiteral("onexy"));
    QCOMPARE(free->lineEdit()->cursorPosition(), 5);
}

void FormWidgetsTest::comboChoiceOutOfRange()
{
    // The document's form model names an item the field does not have: no
    // current item, the free text shows and is the value compared with.
    open("field 0 combo c editable current=7 edit=typed = x,y\n");
    auto *combo = widget<ComboEdit>(1);
    QCOMPARE(combo->currentText(), QStringLiteral("typed"));
    QSignalSpy reports(m_controller, &FormWidgetsController::formComboChangedByWidget);
    combo->lineEdit()->setCursorPosition(1);
    QCOMPARE(reports.count(), 0);
    // The items are 0 and 1, so the 7 in the document names none. Picking item 1 is a real change
    // from "typed" and replaces the 7 in the field.
    combo->setCurrentIndex(1);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(static_cast<FormFieldChoice *>(field(1))->currentChoices(), QList<int>{1});
}

void FormWidgetsTest::textArea()
{
    open("field 0 text notes multiline = one\n");
    auto *area = widget<TextAreaEdit>(1);
    // The text edit's own history is off, leaving the document's stack as the only one. With both
    // at work, an undo inside the widget would come in as a new edit of the document.
    QVERIFY(!area->isUndoRedoEnabled());
    QCOMPARE(area->toPlainText(), QStringLiteral("one"));
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    typeInto(area, QStringLiteral("two"));
    auto *text = static_cast<FormFieldText *>(field(1));
    QCOMPARE(text->text(), QStringLiteral("onetwo"));
    QCOMPARE(stack()->count(), 1);

    // The edit's own menu gets the document's Undo, enabled now.
    VScriptedDialogResponder responder;
    bool undoEnabled = false;
    int undoEntries = 0;
    VDialogResponder::Answer inspect;
    inspect.interact = [&](QWidget *dialog) {
        for (QAction *a : qobject_cast<QMenu *>(dialog)->actions()) {
            if (a->objectName() == QLatin1String("edit_undo")) {
                ++undoEntries;
                undoEnabled = a->isEnabled();
            }
        }
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, inspect);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
    // A text edit is a scroll area and gets its mouse and menu events through the viewport, so the
    // event is sent there and not to the edit itself.
    QApplication::sendEvent(area->viewport(), &menuEvent);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(undoEntries, 1);
    QVERIFY(undoEnabled);

    m_document->undo();
    QCOMPARE(area->toPlainText(), QStringLiteral("one"));
    QCOMPARE(area->textCursor().position(), 3);
    QCOMPARE(stack()->index(), 0);
    m_document->redo();
    QCOMPARE(area->toPlainText(), QStringLiteral("onetwo"));
    QCOMPARE(area->textCursor().position(), 6);
}

void FormWidgetsTest::multiSelectList()
{
    open("field 0 list l multi current=0,2 = a,b,c,d\n");
    auto *list = widget<ListEdit>(1);
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(list->item(0)->isSelected() && list->item(2)->isSelected() && !list->item(1)->isSelected());
    QSignalSpy reports(m_controller, &FormWidgetsController::formListChangedByWidget);
    // Selects one more item without touching the others, which in extended selection makes 0, 2
    // and 3. The field gets the whole new selection, not the one item.
    list->item(3)->setSelected(true);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(static_cast<FormFieldChoice *>(field(1))->currentChoices(), (QList<int>{0, 2, 3}));

    m_document->undo();
    // Undo sets the items without reporting them. A report here would put the undone state on the
    // stack as a new edit and cut off the redo.
    QCOMPARE(reports.count(), 1);
    QVERIFY(list->item(0)->isSelected() && list->item(2)->isSelected());
    QVERIFY(!list->item(1)->isSelected() && !list->item(3)->isSelected());
    QCOMPARE(stack()->index(), 0);
}

// The action runs each time the box becomes checked, by a click or by undo and redo, and not when
// it is cleared. The count goes 1 on the first click, stays 1 on the second, is 2 after undo
// checks the box and 3 after the redo.
void FormWidgetsTest::checkBoxAction()
{
    open("field 0 check agree\n");
    auto *box = widget<CheckBoxEdit>(1);
    field(1)->setActivationAction(new BrowseAction(QStringLiteral("https://example.invalid/")));
    QSignalSpy actions(m_controller, &FormWidgetsController::action);
    box->click();
    QCOMPARE(actions.count(), 1);
    box->click();
    QCOMPARE(actions.count(), 1);
    m_document->undo();
    QVERIFY(box->isChecked());
    QCOMPARE(actions.count(), 2);
    m_document->undo();
    QVERIFY(!box->isChecked());
    m_document->redo();
    QVERIFY(box->isChecked());
    QCOMPARE(actions.count(), 3);
}

void FormWidgetsTest::fileField()
{
    open("field 0 text upload file = /tmp/a.txt\n");
    auto *file = widget<FileEdit>(1);
    QCOMPARE(file->mode(), VUrlRequester::File | VUrlRequester::ExistingOnly | VUrlRequester::LocalOnly);
    QCOMPARE(file->filter(), QStringLiteral("*|All Files"));
    QCOMPARE(file->text(), QStringLiteral("/tmp/a.txt"));

    // The dialog offers that filter; the chosen file is the new text.
    VScriptedDialogResponder responder;
    VDialogResponder::Answer chosen;
    chosen.result = 1;
    chosen.value = QStringLiteral("/tmp/b.txt");
    responder.expect(VDialogResponder::FileDialog, chosen);
    // The qualified name picks the button() of VUrlRequester, the one that opens the file dialog,
    // whatever the derived class offers under that name.
    file->VUrlRequester::button()->click();
    QCOMPARE(responder.requests().count(), 1);
    QCOMPARE(responder.requests().first().variant, QStringLiteral("getOpenFileName"));
    QCOMPARE(responder.requests().first().text, QStringLiteral("*|All Files"));
    QCOMPARE(static_cast<FormFieldText *>(field(1))->text(), QStringLiteral("/tmp/b.txt"));
    // A file picked in the dialog is an edit like typed text, so one undo brings the former path
    // back.
    m_document->undo();
    QCOMPARE(file->text(), QStringLiteral("/tmp/a.txt"));
}

void FormWidgetsTest::unregisteredButtonsAreSkipped()
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), "pages 1 100 100\nfield 0 check c\n"));
    QSignalSpy changed(m_controller, &FormWidgetsController::changed);
    // The document is opened without open(), so no button was registered for the field. The
    // controller has to pass over the absent button and still tell the view of the change.
    m_document->editFormButtons(0, {static_cast<FormFieldButton *>(field(1))}, {true});
    QCOMPARE(changed.count(), 1);
}

int main(int argc, char **argv)
{
    // The fixture back-end is set up ahead of the application object and of any document, hence a
    // main() in place of QTEST_MAIN.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    FormWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "formwidgetstest.moc"
