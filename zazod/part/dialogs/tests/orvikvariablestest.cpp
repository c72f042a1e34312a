// The document-variable line editor: the typed items and how they read and
// write their text, the editor rows, the help button, rebuilding a line
// through the popup, and the list of known variables with their values.

#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikvariableeditor.h"
#include "orvikvariableitem.h"
#include "orvikvariablelineedit.h"
#include "orvikvariablelistview.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <activeviewcontainer.h>
#include <vtoolinvocation.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// A host whose active view the list asks for.
using Container = VexaTest::ActiveViewContainer;

// Starts the edit's own popup action and then looks through the top-level widgets for one that has
// a VariableListView among its descendants. The first match wins, so a popup still waiting for
// deletion could be found instead of a new one. Gives null when no window holds a list.
VariableListView *openList(VariableLineEdit &edit)
{
    edit.editVariables();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (VariableListView *list = top->findChild<VariableListView *>())
            return list;
    }
    return nullptr;
}

// Opens the popup on `line`, lets `work` change rows, closes it and gives
// the line written back.
QString roundTrip(const QString &line, const std::function<void(VariableListView *)> &work = {})
{
    VariableLineEdit edit;
    edit.setText(line);
    VariableListView *list = openList(edit);
    // The marker text lets the caller's comparison fail with a readable value instead of going on
    // with a null list.
    if (!list)
        return QStringLiteral("<no list>");
    // A default-constructed std::function is empty, and calling it would throw, so callers that
    // only open and close the popup pass nothing.
    if (work)
        work(list);
    // Hiding the popup is what makes the edit take over the rebuilt line, so the text must be read
    // after this call. Changes made by `work` reach the result only through it.
    list->window()->hide();
    return edit.text();
}

// Finds the row whose item has exactly this variable name, case included, or gives null when there
// is none. Aliases such as `eol` have to be looked up by the name the row offers, here
// `end-of-line`.
VariableEditor *editorOf(VariableListView *list, const QString &name)
{
    for (VariableEditor *editor : list->editors()) {
        if (editor->item()->variable() == name)
            return editor;
    }
    return nullptr;
}

// Takes the first label found below the row, so it relies on the name label coming before any
// other label in the row. `value(0)` gives null for an empty list where `at(0)` would assert.
QLabel *nameLabel(VariableEditor *editor)
{
    return editor->findChildren<QLabel *>().value(0);
}
}

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// first and cleanupTestCase after the last. A slot ending in `_data` fills the table for the slot
// of the same name, which then runs once for each row.
class VariablesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void itemTexts_data();
    void itemTexts();
    void itemDefaults();

    void changingAValueActivatesTheRow_data();
    void changingAValueActivatesTheRow();
    void uncheckKeepsTheValue();
    void initialCheckIsNoChange();
    void editorShowsWithoutChangingItem();
    void rowsAlternate();
    void helpButton();

    void rebuiltLine_data();
    void rebuiltLine();
    void uncheckingRemovesFromLine();
    void textChangedWhenRebuilt();
    void popupGeometry_data();
    void popupGeometry();

    void knownVariables();
    void valuesOfTheActiveView();

private:
    // Held from initTestCase to cleanupTestCase, so it also spans tests such as knownVariables,
    // which read the global configuration without making a document of their own.
    std::unique_ptr<ZazodDocument> m_document;
};

void VariablesTest::initTestCase()
{
    // The document keeps the editor object with its settings alive.
    m_document.reset(new ZazodDocument);
}

void VariablesTest::cleanupTestCase()
{
    m_document.reset();
}

// Each row gives the item type, the text read in, and the text the item writes back. The last two
// differ where the item has one fixed spelling for a value, as with `on`, which comes back as
// `true`.
void VariablesTest::itemTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    // Case and surrounding blanks do not matter for the accepted words, while `yes` and empty text
    // both read as false.
    QTest::newRow("bool on") << "bool"
                             << "on"
                             << "true";
    QTest::newRow("bool 1") << "bool"
                            << "1"
                            << "true";
    QTest::newRow("bool TrUe blanks") << "bool"
                                      << "  TrUe "
                                      << "true";
    QTest::newRow("bool ON") << "bool"
                             << "ON"
                             << "true";
    QTest::newRow("bool yes") << "bool"
                              << "yes"
                              << "false";
    QTest::newRow("bool empty") << "bool"
                                << ""
                                << "false";
    // The item knows three values, written as none, modified and all. Signs, digits and words lead
    // to the same value, so `*` and `2` both come back as `all`, and text it does not know comes
    // back as `none`.
    QTest::newRow("spaces +") << "spaces"
                              << "+"
                              << "modified";
    QTest::newRow("spaces mod") << "spaces"
                                << "mod"
                                << "modified";
    QTest::newRow("spaces MODIFIED") << "spaces"
                                     << " MODIFIED "
                                     << "modified";
    QTest::newRow("spaces *") << "spaces"
                              << "*"
                              << "all";
    QTest::newRow("spaces 2") << "spaces"
                              << "2"
                              << "all";
    QTest::newRow("spaces 0") << "spaces"
                              << "0"
                              << "none";
    QTest::newRow("spaces empty") << "spaces"
                                  << ""
                                  << "none";
    QTest::newRow("spaces other") << "spaces"
                                  << "sometimes"
                                  << "none";
    // The whole text has to be a decimal number. `4x` gives 0 and not 4, and `0x10` gives 0 and
    // not 16.
    QTest::newRow("int") << "int"
                         << "42"
                         << "42";
    QTest::newRow("int negative") << "int"
                                  << "-7"
                                  << "-7";
    QTest::newRow("int not a number") << "int"
                                      << "4x"
                                      << "0";
    QTest::newRow("int hex") << "int"
                             << "0x10"
                             << "0";
    // Colours come back as lower-case `#rrggbb`, whether they were given by name or in hex.
    QTest::newRow("colour name") << "colour"
                                 << "red"
                                 << "#ff0000";
    QTest::newRow("colour hex") << "colour"
                                << "#00FF80"
                                << "#00ff80";
    // The item under test offers only `a`, so this row shows that the list of choices does not
    // limit what the item itself stores.
    QTest::newRow("string list keeps any text") << "list"
                                                << "elsewhere"
                                                << "elsewhere";
    // The item keeps both blanks. Collapsing runs of blanks belongs to reading a whole line, as
    // the rebuiltLine rows show.
    QTest::newRow("string keeps blanks") << "string"
                                         << "a  b"
                                         << "a  b";
    QTest::newRow("dictionary") << "dictionary"
                                << "de_DE"
                                << "de_DE";
}

void VariablesTest::itemTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, written);
    // The starting values differ from what a failed reading has to give: the bool starts as true,
    // so `yes` must set it to false, and the int starts at 5, so `4x` must bring it to 0. A kind
    // that matches no branch ends up as the spell-check item, so a mistyped kind in the table
    // would test that one.
    std::unique_ptr<VariableItem> item;
    if (kind == QLatin1String("bool"))
        item.reset(new VariableBoolItem(QStringLiteral("v"), true));
    else if (kind == QLatin1String("spaces"))
        item.reset(new VariableRemoveSpacesItem(QStringLiteral("v"), 2));
    else if (kind == QLatin1String("int"))
        item.reset(new VariableIntItem(QStringLiteral("v"), 5));
    else if (kind == QLatin1String("colour"))
        item.reset(new VariableColorItem(QStringLiteral("v"), Qt::blue));
    else if (kind == QLatin1String("list"))
        item.reset(new VariableStringListItem(QStringLiteral("v"), {QStringLiteral("a")}, QStringLiteral("a")));
    else if (kind == QLatin1String("string"))
        item.reset(new VariableStringItem(QStringLiteral("v"), QString()));
    else
        item.reset(new VariableSpellCheckItem(QStringLiteral("v"), QString()));
    item->setValueByString(text);
    QCOMPARE(item->valueAsString(), written);
}

// Checks what a new item holds before anyone sets a range, a help text or a value, and how colour
// and font items take text that gives only part of a value or none.
void VariablesTest::itemDefaults()
{
    // Without a call to setRange the limits are -20000 and 20000, and the item starts inactive, so
    // it would not appear in a written line.
    VariableIntItem number(QStringLiteral("n"), 3);
    QCOMPARE(number.minValue(), -20000);
    QCOMPARE(number.maxValue(), 20000);
    QVERIFY(!number.isActive());
    QVERIFY2(number.helpText().isEmpty(), qPrintable(number.helpText()));

    VariableColorItem colour(QStringLiteral("c"), Qt::red);
    // An unknown name replaces the red with an invalid colour; the old value is not kept.
    colour.setValueByString(QStringLiteral("no such colour"));
    QVERIFY(!colour.value().isValid());

    // Only the family goes into the text, so the size 31 is lost on writing, and setting a family
    // by name builds a font without the old size or style.
    VariableFontItem font(QStringLiteral("f"), QFont(QStringLiteral("Serif"), 31));
    QCOMPARE(font.valueAsString(), QStringLiteral("Serif"));
    font.setValueByString(QStringLiteral("Monospace"));
    QCOMPARE(font.value().family(), QStringLiteral("Monospace"));
    QVERIFY(!font.value().italic());
    // The size is only compared with the unusual 31, because the default size of a font depends on
    // the platform.
    QVERIFY2(font.value().pointSize() != 31, "the family set by name kept the old size 31");
}

// `expected` is the entry without the line's prefix. The values match the steps in the test: 5 for
// the spin box, entry 1 for the boolean box, and entry 2 for the other two boxes.
void VariablesTest::changingAValueActivatesTheRow_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << "tab-width"
                             << "tab-width 5;";
    QTest::newRow("boolean") << "word-wrap"
                             << "word-wrap false;";
    QTest::newRow("string list") << "end-of-line"
                                 << "end-of-line dos;";
    QTest::newRow("remove-spaces") << "remove-trailing-spaces"
                                   << "remove-trailing-spaces all;";
}

// Changing the value widget of an inactive row checks its box, makes its
// name bold and puts the variable into the line.
void VariablesTest::changingAValueActivatesTheRow()
{
    QFETCH(QString, variable);
    QFETCH(QString, expected);
    const QString line = roundTrip(QString(), [&](VariableListView *list) {
        VariableEditor *editor = editorOf(list, variable);
        // Inside the lambda a failing check returns from the lambda only. The popup is still
        // hidden afterwards and the line is still compared, but the failure is already recorded.
        QVERIFY(editor);
        QVERIFY(!editor->item()->isActive());
        QSignalSpy changed(list, &VariableListView::changed);
        if (QSpinBox *spin = editor->findChild<QSpinBox *>()) {
            // A spin box signals only when its value really changes, so this row needs tab-width
            // to start at something other than 5.
            spin->setValue(5);
        } else {
            QComboBox *combo = editor->findChild<QComboBox *>();
            QVERIFY(combo);
            // In the boolean box entry 0 is true and entry 1 is false. In the other two boxes
            // entry 2 is the last choice, `dos` or `all`.
            const int wanted = variable == QLatin1String("word-wrap") ? 1 : 2;
            // Setting the entry that is already current sends no signal. If the box stands at 2
            // and 2 is wanted, it goes to 0 and then back to 2; if it stands at 0, this line
            // already moves it to 2 and the next one does nothing. Either way at least one real
            // change happens.
            combo->setCurrentIndex(combo->currentIndex() == wanted ? 0 : wanted);
            combo->setCurrentIndex(wanted);
        }
        QVERIFY(editor->findChild<QCheckBox *>()->isChecked());
        QVERIFY(editor->item()->isActive());
        QCOMPARE(nameLabel(editor)->text(), QStringLiteral("<b>") + variable + QStringLiteral("</b>"));
        QVERIFY2(!changed.isEmpty(), "no change was signalled");
    });
    // The popup was opened on an empty line, so the prefix is added in writing and the changed
    // variable is the only entry.
    QCOMPARE(line, QStringLiteral("zazod: ") + expected);
}

// Unchecking keeps the value in the item; checking again uses it.
void VariablesTest::uncheckKeepsTheValue()
{
    const QString line = roundTrip(QStringLiteral("zazod: tab-width 4;"), [](VariableListView *list) {
        VariableEditor *editor = editorOf(list, QStringLiteral("tab-width"));
        QCheckBox *box = editor->findChild<QCheckBox *>();
        QVERIFY(box->isChecked());
        // The row is already active here, so this changes only the value, from 4 to 7, before the
        // box is cleared.
        editor->findChild<QSpinBox *>()->setValue(7);
        box->setChecked(false);
        QCOMPARE(nameLabel(editor)->text(), QStringLiteral("tab-width"));
        QVERIFY(!editor->item()->isActive());
        QCOMPARE(editor->item()->valueAsString(), QStringLiteral("7"));
        // With no active variable left the line is the prefix alone, including its trailing blank.
        QCOMPARE(list->variableLine(), QStringLiteral("zazod: "));
        // Activates the row again without touching the spin box, so the 7 in the final line can
        // come only from the value kept in the item.
        box->setChecked(true);
    });
    QCOMPARE(line, QStringLiteral("zazod: tab-width 7;"));
}

// The list gets its line first and the item afterwards. addItem finds `tab-width` in that line, so
// the item turns active and its own 8 gives way to 4. Checking the box while the row is set up
// must not count as an edit, so the spy is attached before addItem.
void VariablesTest::initialCheckIsNoChange()
{
    VariableListView list(QStringLiteral("zazod: tab-width 4;"));
    QSignalSpy changed(&list, &VariableListView::changed);
    VariableIntItem *item = new VariableIntItem(QStringLiteral("tab-width"), 8);
    list.addItem(item);
    QVERIFY(item->isActive());
    QCOMPARE(item->value(), 4);
    QVERIFY(list.editors().at(0)->findChild<QCheckBox *>()->isChecked());
    QCOMPARE(changed.size(), 0);
}

// Values outside the range show clamped while the item keeps its own; a
// list text not in the list shows entry 0 while the item keeps it; choosing
// entry i of the remove-spaces box stores i.
void VariablesTest::editorShowsWithoutChangingItem()
{
    VariableListView list{QString()};
    VariableIntItem *number = new VariableIntItem(QStringLiteral("auto-center-lines"), 0);
    // setRange does not touch the stored value: 0 stays in the item although it lies below the
    // minimum of 1. Only the spin box moves to the nearest allowed value.
    number->setRange(1, 100);
    list.addItem(number);
    QCOMPARE(list.editors().at(0)->findChild<QSpinBox *>()->value(), 1);
    QCOMPARE(number->value(), 0);

    VariableStringListItem *choice = new VariableStringListItem(
        QStringLiteral("syntax"), {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("Elsewhere"));
    list.addItem(choice);
    QComboBox *combo = list.editors().at(1)->findChild<QComboBox *>();
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(choice->value(), QStringLiteral("Elsewhere"));
    // A real choice does write to the item: entry 1 stores its text, so `Elsewhere` becomes `B`.
    combo->setCurrentIndex(1);
    QCOMPARE(choice->value(), QStringLiteral("B"));

    VariableRemoveSpacesItem *spaces = new VariableRemoveSpacesItem(QStringLiteral("remove-trailing-spaces"), 0);
    list.addItem(spaces);
    QComboBox *spacesCombo = list.editors().at(2)->findChild<QComboBox *>();
    QCOMPARE(spacesCombo->count(), 3);
    // The item starts at 0, so going 2, 1, 0 makes each step a real change. Beginning with 0 would
    // send no signal and show nothing.
    for (int i : {2, 1, 0}) {
        spacesCombo->setCurrentIndex(i);
        QCOMPARE(spaces->value(), i);
    }
}

// The colour follows the order in which items were added: even positions get Base, odd ones
// AlternateBase. The role alone paints nothing on a child widget, so autoFillBackground has to be
// on as well.
void VariablesTest::rowsAlternate()
{
    VariableListView list{QString()};
    for (int i = 0; i < 4; ++i)
        list.addItem(new VariableBoolItem(QStringLiteral("b%1").arg(i), false));
    QCOMPARE(list.backgroundRole(), QPalette::Base);
    const QList<VariableEditor *> editors = list.editors();
    QCOMPARE(editors.at(0)->backgroundRole(), QPalette::Base);
    QCOMPARE(editors.at(1)->backgroundRole(), QPalette::AlternateBase);
    QCOMPARE(editors.at(2)->backgroundRole(), QPalette::Base);
    QCOMPARE(editors.at(3)->backgroundRole(), QPalette::AlternateBase);
    QVERIFY(editors.at(0)->autoFillBackground());
}

// The button stays blank and disabled until the pointer enters its row, and goes back to that
// state when the pointer leaves.
void VariablesTest::helpButton()
{
    VariableListView list{QString()};
    list.addItem(new VariableBoolItem(QStringLiteral("word-wrap"), false));
    VariableEditor *editor = list.editors().at(0);
    ZazodHelpButton *button = editor->findChild<ZazodHelpButton *>();
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Zazod Handbook."));
    // The handbook section is the variable's name with `variable-` in front.
    QCOMPARE(button->section(), QStringLiteral("variable-word-wrap"));
    QCOMPARE(button->iconState(), ZazodHelpButton::IconBlank);
    QVERIFY(button->icon().isNull());
    QVERIFY(!button->isEnabled());

    QEvent enter(QEvent::Enter);
    // The event goes to the row and not to the button, since it is the row that switches the
    // button. sendEvent returns after delivery, so the new state can be checked at once.
    QApplication::sendEvent(editor, &enter);
    QCOMPARE(button->iconState(), ZazodHelpButton::IconNormal);
    QVERIFY(button->isEnabled());

    // The recorded requests are shared by the whole program, so they are emptied before the list
    // is compared as a whole. The click has to come after the Enter event, because click() does
    // nothing on a disabled button.
    VToolInvocation::clearHelpRequests();
    button->click();
    QCOMPARE(VToolInvocation::helpRequests(),
             (QList<QPair<QString, QString>>{{QStringLiteral("variable-word-wrap"), QStringLiteral("zazod")}}));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(editor, &leave);
    QCOMPARE(button->iconState(), ZazodHelpButton::IconBlank);
    QVERIFY(!button->isEnabled());
}

// The rows give a line and what is left after opening and closing the popup without an edit.
// Entries come out sorted by name, each ending with a semicolon, behind one prefix.
void VariablesTest::rebuiltLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "zazod: ";
    QTest::newRow("blanks only") << "   \t "
                                 << "zazod: ";
    QTest::newRow("semicolons only") << ";;;"
                                     << "zazod: ";
    // An entry with no row of its own is kept. Its run of blanks shrinks to one, and it moves to
    // the front because `foo` sorts before `tab-width`.
    QTest::newRow("unknown kept, collapsed, sorted") << "zazod: tab-width 4; foo a    b;"
                                                     << "zazod: foo a b; tab-width 4;";
    // Short names are written back as they were and are not turned into `end-of-line` or `syntax`.
    QTest::newRow("aliases stay") << "zazod: eol dos; hl C++;"
                                  << "zazod: eol dos; hl C++;";
    // A name occurs once in the result, with the value read last: 6 replaces 4.
    QTest::newRow("last of two wins") << "zazod: tab-width 4; tab-width 6;"
                                      << "zazod: tab-width 6;";
    // Even a known variable is left out when nothing follows its name.
    QTest::newRow("name without value dropped") << "zazod: indent-width; tab-width 2;"
                                                << "zazod: tab-width 2;";
    // Only the editor's own prefix is taken off. `x: tab-width 4` stays together as one unknown
    // entry, and no separate `tab-width` entry appears.
    QTest::newRow("other prefix is an entry") << "x: tab-width 4;"
                                              << "zazod: x: tab-width 4;";
    // Values of known variables pass through their items and come back in the fixed spelling: `on`
    // as `true` and `+` as `modified`.
    QTest::newRow("known values rewritten") << "zazod: word-wrap on; remove-trailing-spaces +;"
                                            << "zazod: remove-trailing-spaces modified; word-wrap true;";
    QTest::newRow("no final semicolon") << "zazod: tab-width 3"
                                        << "zazod: tab-width 3;";
}

void VariablesTest::rebuiltLine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(roundTrip(line), expected);
}

void VariablesTest::uncheckingRemovesFromLine()
{
    QString line;
    // Padding to four digits makes the order by text equal to the order by number, from
    // unknown0000 to unknown1999. Without it `unknown10` would sort before `unknown2`, and the
    // checks on the start and end of the line would not hold.
    for (int i = 0; i < 2000; ++i)
        line += QStringLiteral("unknown%1 v; ").arg(i, 4, 10, QLatin1Char('0'));
    // The three named entries stand last here but do not stay there. `eol` and `hl` sort before
    // the unknown names, while `word-wrap` sorts after them, so removing it leaves unknown1999 at
    // the end.
    line = QStringLiteral("zazod: ") + line + QStringLiteral("eol dos; hl C++; word-wrap true;");
    const QString rebuilt = roundTrip(line, [](VariableListView *list) {
        // An alias does not activate the offered variable of its meaning.
        QVERIFY(!editorOf(list, QStringLiteral("end-of-line"))->item()->isActive());
        QVERIFY(!editorOf(list, QStringLiteral("syntax"))->item()->isActive());
        QVERIFY(editorOf(list, QStringLiteral("word-wrap"))->item()->isActive());
        editorOf(list, QStringLiteral("word-wrap"))->findChild<QCheckBox *>()->setChecked(false);
    });
    // The line runs to about 30000 characters, so the failure messages for its start and end show
    // only 80 of them.
    QVERIFY2(rebuilt.startsWith(QLatin1String("zazod: eol dos; hl C++; unknown0000 v; ")),
             qPrintable(rebuilt.left(80)));
    QVERIFY2(!rebuilt.contains(QLatin1String("word-wrap")), qPrintable(rebuilt));
    QVERIFY2(rebuilt.endsWith(QLatin1String("unknown1999 v;")), qPrintable(rebuilt.right(80)));
}

void VariablesTest::textChangedWhenRebuilt()
{
    VariableLineEdit edit;
    // Set before the spy exists, so this change is not counted. The extra blanks and the missing
    // semicolon make the rebuilt text differ from the old one, which gives the edit something to
    // report.
    edit.setText(QStringLiteral("zazod: tab-width   4"));
    QSignalSpy changed(&edit, &VariableLineEdit::textChanged);
    VariableListView *list = openList(edit);
    QVERIFY(list);
    list->window()->hide();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("zazod: tab-width 4;"));
    // The list goes with the next pass of the event loop; each opening
    // builds a new one.
    QPointer<VariableListView> old(list);
    // Deferred deletions are handled only when their event type is asked for or control returns to
    // the event loop, so the type is named here. `list` must not be used after this line; the
    // QPointer turns null and shows that the object is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    // The old list is gone by now, so the search in openList can only meet the new one.
    VariableListView *second = openList(edit);
    QVERIFY(second);
    second->window()->hide();
}

void VariablesTest::popupGeometry_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

void VariablesTest::popupGeometry()
{
    QFETCH(bool, rightToLeft);
    QWidget window;
    // Child widgets take over the direction of their parent, so setting it on the window also
    // turns round the edit and its layout.
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    VariableLineEdit *edit = new VariableLineEdit(&window);
    edit->setGeometry(20, 30, 300, 28);
    window.resize(400, 200);
    window.show();
    // Positions on the screen and the inner layout are settled only once the window is shown, and
    // the comparisons below depend on both.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit *line = edit->findChild<QLineEdit *>();
    QToolButton *button = edit->findChild<QToolButton *>();
    QCOMPARE(button->toolTip(), QStringLiteral("Show list of valid variables."));
    VariableListView *list = openList(*edit);
    QVERIFY(list);
    QWidget *popup = list->window();
    QVERIFY(popup->windowFlags() & Qt::Popup);
    QCOMPARE(popup->height(), 300);
    // The offscreen platform puts every window's contents inside a frame of
    // its own, also a popup's that has none.
    const QPoint frame = window.geometry().topLeft() - window.frameGeometry().topLeft();
    // The popup hangs below the line, from the line's left edge to the button's right edge.
    // QRect::right() is the last pixel inside, so a line starting at 0 and a button ending at
    // pixel 299 give a width of 299, not 300.
    if (!rightToLeft) {
        QCOMPARE(popup->pos() - frame, line->mapToGlobal(line->rect().bottomLeft()));
        QCOMPARE(popup->width(), button->geometry().right() - line->geometry().left());
    } else {
        // The mirrored layout is checked first because the position and width below build on it:
        // now the button's left edge is where the popup begins.
        QVERIFY2(button->geometry().left() < line->geometry().left(),
                 qPrintable(QStringLiteral("button at %1, line at %2")
                                .arg(button->geometry().left())
                                .arg(line->geometry().left())));
        QCOMPARE(popup->pos() - frame, button->mapToGlobal(button->rect().bottomLeft()));
        QCOMPARE(popup->width(), line->geometry().right() - button->geometry().left());
    }
    popup->hide();
}

// Fills a list directly, without a popup, and checks the offered names in order, their help texts,
// and the values and limits they start with when no view is active.
void VariablesTest::knownVariables()
{
    VariableListView list{QString()};
    VariableLineEdit::addZazodItems(&list);
    QStringList names;
    for (VariableItem *item : list.items()) {
        // The names keep the order in which they were added, which is not alphabetical:
        // `byte-order-marker` comes before `bracket-highlight-color`, and `syntax` follows `font`.
        names << item->variable();
        QVERIFY2(!item->isActive(), qPrintable(item->variable()));
        QVERIFY2(!item->helpText().isEmpty(), qPrintable(item->variable()));
    }
    const QStringList expected{"auto-center-lines",
                               "auto-insert-doxygen",
                               "background-color",
                               "backspace-indents",
                               "block-selection",
                               "byte-order-marker",
                               "bracket-highlight-color",
                               "current-line-color",
                               "default-dictionary",
                               "dynamic-word-wrap",
                               "end-of-line",
                               "folding-markers",
                               "font-size",
                               "font",
                               "syntax",
                               "icon-bar-color",
                               "icon-border",
                               "indent-mode",
                               "indent-pasted-text",
                               "indent-width",
                               "keep-extra-spaces",
                               "line-numbers",
                               "newline-at-eof",
                               "overwrite-mode",
                               "persistent-selection",
                               "replace-tabs-save",
                               "replace-tabs",
                               "remove-trailing-spaces",
                               "scheme",
                               "selection-color",
                               "show-tabs",
                               "smart-home",
                               "tab-indents",
                               "tab-width",
                               "undo-steps",
                               "word-wrap-column",
                               "word-wrap-marker-color",
                               "word-wrap"};
    // Has to pass before `item` below is used, since that lambda takes a name's position in
    // `expected` as its position in the list.
    QCOMPARE(names, expected);

    // A name missing from `expected` would give the index -1, which is out of range for `at`.
    auto item = [&](const char *name) { return list.items().at(expected.indexOf(QLatin1String(name))); };
    // With no active view the tab width comes from the global document configuration.
    QCOMPARE(item("tab-width")->valueAsString(), QString::number(ZazodDocumentConfig::global()->tabWidth()));
    QCOMPARE(item("block-selection")->valueAsString(), QStringLiteral("false"));
    QCOMPARE(item("undo-steps")->valueAsString(), QStringLiteral("0"));
    QCOMPARE(item("auto-insert-doxygen")->helpText(), QStringLiteral("Auto insert asterisk in doxygen comments."));
    const auto ranges = QList<QPair<QString, QPair<int, int>>>{
        {"auto-center-lines", {1, 100}}, {"font-size", {4, 128}},  {"indent-width", {1, 16}},
        {"tab-width", {1, 16}},          {"undo-steps", {0, 100}}, {"word-wrap-column", {20, 200}}};
    for (const auto &range : ranges) {
        // The cast is unchecked, so the table above may name integer variables only. The temporary
        // behind qPrintable lives until the end of the statement, long enough for the lookup.
        auto *number = static_cast<VariableIntItem *>(item(qPrintable(range.first)));
        QCOMPARE(number->minValue(), range.second.first);
        QCOMPARE(number->maxValue(), range.second.second);
    }
    auto *eol = static_cast<VariableStringListItem *>(item("end-of-line"));
    // This is the order of the entries in the box, and changingAValueActivatesTheRow counts on
    // `dos` at index 2. The numbers taken by setEol follow another order, as the next test shows.
    QCOMPARE(eol->stringList(), (QStringList{"unix", "mac", "dos"}));
    auto *syntax = static_cast<VariableStringListItem *>(item("syntax"));
    QVERIFY2(!syntax->stringList().isEmpty(), "no highlighting is offered");
    // Without a view the first highlighting offered is the value.
    QCOMPARE(syntax->value(), syntax->stringList().at(0));
    auto *scheme = static_cast<VariableStringListItem *>(item("scheme"));
    QVERIFY2(scheme->stringList().contains(QStringLiteral("Normal")),
             qPrintable(scheme->stringList().join(QLatin1Char('|'))));
}

// When the global object has a container with an active view, the items take their values from
// that view and its document instead of the global settings.
void VariablesTest::valuesOfTheActiveView()
{
    ZazodDocument doc;
    doc.setText(QStringLiteral("text"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.config()->setTabWidth(3);
    // Turning the global setting round makes sure the value found later comes from the document;
    // equal settings could not tell the two apart.
    doc.config()->setBom(!ZazodDocumentConfig::global()->bom());
    view->setBlockSelection(true);
    Container container;
    container.view = view;
    ZazodGlobal::self()->setContainer(&container);

    // Pairs the number passed to setEol with the text the item must show. Here 1 is `dos` and 2 is
    // `mac`, unlike the order of the entries in the box.
    struct Case {
        int eol;
        const char *name;
    };
    for (const Case &c : {Case{0, "unix"}, Case{1, "dos"}, Case{2, "mac"}}) {
        doc.config()->setEol(c.eol);
        // A new list is filled in each pass, after setEol, so its items pick up the mode just set.
        VariableListView list{QString()};
        VariableLineEdit::addZazodItems(&list);
        auto item = [&](const char *name) {
            for (VariableItem *i : list.items()) {
                if (i->variable() == QLatin1String(name))
                    return i;
            }
            // The cast gives both returns the type VariableItem *, which a lambda without a
            // declared return type needs.
            return static_cast<VariableItem *>(nullptr);
        };
        QCOMPARE(item("end-of-line")->valueAsString(), QLatin1String(c.name));
        QCOMPARE(item("tab-width")->valueAsString(), QStringLiteral("3"));
        QCOMPARE(item("byte-order-marker")->valueAsString(), doc.config()->bom() ? "true" : "false");
        QCOMPARE(item("block-selection")->valueAsString(), QStringLiteral("true"));
        QCOMPARE(item("syntax")->valueAsString(), doc.mode());
        QCOMPARE(item("font-size")->valueAsString(), QString::number(view->renderer()->config()->font().pointSize()));
    }
    // Detaches the container, which is local to this test, and leaves the global object without an
    // active view again.
    ZazodGlobal::self()->setContainer(nullptr);
}

// Makes the QApplication that the widgets need and runs the slots. The moc include that follows is
// needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(VariablesTest)
#include "orvikvariablestest.moc"
