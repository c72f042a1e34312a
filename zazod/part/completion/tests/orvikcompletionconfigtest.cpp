// The completion settings dialog: what the stored settings give the merged
// model, how the form stores them, and the form's controls.

#include "orvikcompletionconfig.h"
#include "orvikcompletionconfigwidget_p.h"
#include "orvikcompletionmodel.h"

#include <vconfiggroup.h>
#include <vglobal.h>
#include <vintnuminput.h>
#include <vscripteddialogresponder.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace
{
// Each call opens a fresh handle on the same group of the global configuration, so what one call
// writes the next one reads. The group name must be the one the dialog reads and writes, since the
// tests plant values here and look for the results in the model.
VConfigGroup stored()
{
    return VConfigGroup(VGlobal::config(), QStringLiteral("Zazod Code Completion Defaults"));
}

// The match is on the whole text, not a part of it. Callers use the result at once, so name must
// be exactly the text of an item in the list; nullptr comes back for anything else.
QListWidgetItem *attribute(ZazodCompletionConfig &dialog, const QString &name)
{
    const QList<QListWidgetItem *> found = dialog.form()->filteringAttributesList->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Runs the dialog modally; change edits the form, then OK or Cancel ends it.
void run(ZazodCompletionConfig &dialog, const std::function<void()> &change, bool ok)
{
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    // The lambda captures by reference, which holds because it runs inside exec() below, while
    // change, ok and dialog are still alive.
    answer.interact = [&](QWidget *) {
        change();
        // Pressing Ok through the dialog's own slot is what stores the form. The returned code
        // alone only tells how the dialog ended, so the Cancel path returns Rejected and triggers
        // no slot.
        if (ok)
            dialog.slotButtonClicked(VDialog::Ok);
        return int(ok ? QDialog::Accepted : QDialog::Rejected);
    };
    // The answer has to be registered before exec(), which blocks until the dialog has ended.
    responder.expect(VDialogResponder::Dialog, answer);
    dialog.exec();
}

using Merges = QList<QList<int>>;
}

// Qt Test calls the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot it is named after, which then runs once per row.
class OrvikCompletionConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function, and again before each row of a data table, so
    // entries stored by one case do not reach the next.
    void init();
    void defaults();
    void attributeMask();
    void badStoredValues_data();
    void badStoredValues();
    void nameAlwaysMerged();
    void movedColumn();
    void depthInput();
    void cancelKeepsEverything();
    void unusedControlsNotStored();
    void form_data();
    void form();
    void storedSettingsWithoutTheDialog_data();
    void storedSettingsWithoutTheDialog();
};

void OrvikCompletionConfigTest::init()
{
    stored().deleteGroup();
}

void OrvikCompletionConfigTest::defaults()
{
    ZazodCompletionModel model;
    // Building the dialog is enough to fill the model: no OK is pressed here, and with the group
    // empty the values checked below are the defaults.
    ZazodCompletionConfig dialog(&model);
    QVERIFY(model.isSortingEnabled());
    QVERIFY(model.isSortingAlphabetical());
    QCOMPARE(model.sortingCaseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(model.isSortingByInheritanceDepth());
    QVERIFY(!model.isFilteringEnabled());
    QVERIFY(!model.filterContextMatchesOnly());
    QVERIFY(!model.filterByAttribute());
    QCOMPARE(int(model.filterAttributes()), 0);
    QCOMPARE(model.maximumInheritanceDepth(), 0);
    QVERIFY(model.isGroupingEnabled());
    QCOMPARE(model.groupingMethod(), ZazodCompletionModel::ScopeType | ZazodCompletionModel::AccessType);
    QVERIFY(!model.accessIncludeConst());
    QVERIFY(!model.accessIncludeStatic());
    QVERIFY(!model.accessIncludeSignalSlot());
    QVERIFY(model.isColumnMergingEnabled());
    // Each inner list is a group of model columns shown as one. A merge mark joins a row to the
    // one before it, so by default 2, 3 and 4 join 1, while 0 and 5 stand alone.
    QCOMPARE(model.columnMerges(), (Merges{{0}, {1, 2, 3, 4}, {5}}));
    QCOMPARE(dialog.windowTitle().contains(QStringLiteral("Code Completion Configuration")), true);
}

void OrvikCompletionConfigTest::attributeMask()
{
    // The stored mask is the model's mask rotated right by one bit: Public, 0x1 in the model, is
    // stored as the top bit, and Protected, 0x2, as 0x1. So 0x80000001 stands for Public and
    // Protected, which is 0x3 in the model.
    stored().writeEntry("Filter Attribute Mask", int(0x80000001));
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    QCOMPARE(attribute(dialog, QStringLiteral("Public"))->checkState(), Qt::Checked);
    QCOMPARE(attribute(dialog, QStringLiteral("Protected"))->checkState(), Qt::Checked);
    QCOMPARE(attribute(dialog, QStringLiteral("Private"))->checkState(), Qt::Unchecked);
    QCOMPARE(int(model.filterAttributes()), 0x3);

    run(
        dialog,
        [&]() {
            attribute(dialog, QStringLiteral("Protected"))->setCheckState(Qt::Unchecked);
            attribute(dialog, QStringLiteral("Static"))->setCheckState(Qt::Checked);
        },
        true);
    // Public stays in the top bit and Static, 0x8 in the model, is stored as 0x4, giving
    // 0x80000004. The entry is read as an int and is negative because of the top bit, so it is
    // cast to uint for the comparison.
    QCOMPARE(uint(stored().readEntry("Filter Attribute Mask", 0)), 0x80000004u);
    QCOMPARE(int(model.filterAttributes()), 0x9);
}

void OrvikCompletionConfigTest::badStoredValues_data()
{
    // Mask and depth are strings so that a row can store text that is no number at all, as a
    // configuration edited by hand might hold.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("maximumDepth");
    QTest::newRow("not a number") << "lots" << "deep" << 0 << 0;
    // The depth is clamped to the range of the input, so 99 becomes 20 and, in the next row, -1
    // becomes 0. The mask 2 is rotated left by one bit and reaches the model as 0x4.
    QTest::newRow("depth above 20") << "2" << "99" << 0x4 << 20;
    QTest::newRow("depth below 0") << "0" << "-1" << 0 << 0;
    // 2147483649 is 0x80000001 written without a sign. It does not fit a signed int, yet must give
    // the same 0x3 as the negative spelling.
    QTest::newRow("mask spelt unsigned") << "2147483649" << "3" << 0x3 << 3;
}

void OrvikCompletionConfigTest::badStoredValues()
{
    QFETCH(QString, mask);
    QFETCH(QString, depth);
    QFETCH(int, attributes);
    QFETCH(int, maximumDepth);
    VConfigGroup group = stored();
    group.writeEntry("Filter Attribute Mask", mask);
    group.writeEntry("Filter by Maximum Inheritance Depth", depth);
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    QCOMPARE(int(model.filterAttributes()), attributes);
    QCOMPARE(model.maximumInheritanceDepth(), maximumDepth);
    // The form has to show the clamped depth as well, or the control and the model would disagree.
    QCOMPARE(dialog.form()->filteringMaximumInheritanceDepth->value(), maximumDepth);
    QCOMPARE(model.columnMerges(), (Merges{{0}, {1, 2, 3, 4}, {5}}));
}

void OrvikCompletionConfigTest::nameAlwaysMerged()
{
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    QTreeWidget *tree = dialog.form()->columnMergeTree;
    QCOMPARE(tree->topLevelItem(3)->text(0), QStringLiteral("Name 3"));
    QCOMPARE(tree->topLevelItem(3)->text(2), QStringLiteral("Always"));
    // Column 2 of the tree holds the show mark. Changing it on the name row has no effect on the
    // result: column 3 stays in its group after OK.
    run(dialog, [&]() { tree->topLevelItem(3)->setCheckState(2, Qt::Unchecked); }, true);
    QCOMPARE(model.columnMerges(), (Merges{{0}, {1, 2, 3, 4}, {5}}));
    run(
        dialog,
        [&]() {
            // Hiding the other five rows leaves {{3}}. The groups that lost their columns, such as
            // {0} and {5}, vanish instead of staying behind as empty lists.
            for (int row : {0, 1, 2, 4, 5})
                tree->topLevelItem(row)->setCheckState(2, Qt::Unchecked);
        },
        true);
    QCOMPARE(model.columnMerges(), (Merges{{3}}));
}

void OrvikCompletionConfigTest::movedColumn()
{
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    QTreeWidget *tree = dialog.form()->columnMergeTree;
    run(
        dialog,
        [&]() {
            // The move works on the current item, so the row must be made current first. It stays
            // current as it moves, which lets the second call carry on from row 3 to row 2.
            tree->setCurrentItem(tree->topLevelItem(4));
            dialog.moveColumnUp();
            dialog.moveColumnUp();
        },
        true);
    QCOMPARE(tree->topLevelItem(2)->type(), int(Penna::CodeCompletionModel::Arguments));
    QCOMPARE(tree->currentItem(), tree->topLevelItem(2));
    // The rows now run 0, 1, 4, 2, 3, 5. The marks belong to positions, so the rows at positions
    // 2, 3 and 4 still join the one at position 1, giving {1, 4, 2, 3}.
    QCOMPARE(model.columnMerges(), (Merges{{0}, {1, 4, 2, 3}, {5}}));
    // Stored by position: row 2 (now Arguments) keeps the merge mark of
    // position 2.
    QCOMPARE(stored().readEntry("Column 2 Merge", false), true);
    // The default passed here, like the one in the check above, is the opposite of the expected
    // value, so a missing key fails the test instead of passing unnoticed.
    QCOMPARE(stored().readEntry("Column 1 Merge", true), false);

    // A new dialog over a model in that order shows the rows in it.
    ZazodCompletionModel second;
    // The order must be in the model before the dialog is built, because the stored entries are
    // numbered by position and do not say which column sits there. The dialog takes the order from
    // the model's merges.
    second.setColumnMerges(model.columnMerges());
    ZazodCompletionConfig reopened(&second);
    QCOMPARE(reopened.form()->columnMergeTree->topLevelItem(2)->type(), int(Penna::CodeCompletionModel::Arguments));
    QCOMPARE(second.columnMerges(), (Merges{{0}, {1, 4, 2, 3}, {5}}));

    // First row up, last row down: nothing moves.
    tree->setCurrentItem(tree->topLevelItem(0));
    // The item type is the model column the row stands for, so type 0 still at row 0, and type 5
    // still at row 5 below, show that the order held at both ends.
    dialog.moveColumnUp();
    QCOMPARE(tree->topLevelItem(0)->type(), 0);
    tree->setCurrentItem(tree->topLevelItem(5));
    dialog.moveColumnDown();
    QCOMPARE(tree->topLevelItem(5)->type(), 5);
}

void OrvikCompletionConfigTest::depthInput()
{
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    VIntNumInput *input = dialog.form()->filteringMaximumInheritanceDepth;
    QCOMPARE(input->minimum(), 0);
    QCOMPARE(input->maximum(), 20);
    QCOMPARE(input->value(), 0);
    // The input wraps a spin box, and only the inner spin box tells what text is shown. At the
    // minimum, 0, that text is a word and not a digit: 0 means no limit on the depth.
    QSpinBox *spin = input->findChild<QSpinBox *>();
    QVERIFY(spin);
    QCOMPARE(spin->text(), QStringLiteral("Infinity"));
    QCOMPARE(input->label(), QStringLiteral("Maximum inheritance depth:"));
}

void OrvikCompletionConfigTest::cancelKeepsEverything()
{
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    run(dialog, [&]() { dialog.form()->sortingCaseSensitive->setChecked(true); }, false);
    QCOMPARE(model.sortingCaseSensitivity(), Qt::CaseInsensitive);
    // The group was emptied before the test, so the absent key shows that neither building the
    // dialog nor cancelling it wrote this setting.
    QVERIFY(!stored().hasKey(QStringLiteral("Case Sensitive Sort")));
    // Nothing reloads the form: it still shows the change.
    QVERIFY(dialog.form()->sortingCaseSensitive->isChecked());
}

void OrvikCompletionConfigTest::unusedControlsNotStored()
{
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    run(
        dialog,
        [&]() {
            dialog.form()->sortingReverse->setChecked(true);
            dialog.form()->itemTemplate->setChecked(true);
        },
        true);
    const QStringList keys = stored().keyList();
    // OK writes the settings even where they still have their default. Twelve keys are the Merge
    // and Show entries of six columns; the other 18 are four for sorting, five for filtering,
    // eight for grouping and one for column merging. A new setting changes this sum.
    QCOMPARE(keys.size(), 18 + 12);
    for (const QString &key : keys) {
        QVERIFY2(!key.contains(QStringLiteral("Reverse")) && !key.contains(QStringLiteral("Template")),
                 qPrintable(key));
    }
    // The form opens on the first page of the stacked widget, and the grouping order list stays
    // empty even after OK.
    QCOMPARE(dialog.form()->stackedWidget->currentIndex(), 0);
    QCOMPARE(dialog.form()->sortGroupingOrder->count(), 0);
}

void OrvikCompletionConfigTest::form_data()
{
    // The first column is the object name by which form() finds the widget, so renaming a control
    // in the form means changing its row here.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("sorting") << "sorting" << "Sorting";
    QTest::newRow("alphabetical") << "sortingAlphabetical" << "Alphabetical";
    QTest::newRow("reverse") << "sortingReverse" << "Reverse";
    QTest::newRow("case") << "sortingCaseSensitive" << "Case sensitive";
    QTest::newRow("depth") << "sortingInheritanceDepth" << "Inheritance depth";
    QTest::newRow("order label") << "label_2" << "Order of Groupings (select a grouping method to configure):";
    QTest::newRow("order up") << "groupingOrderUp" << "^";
    QTest::newRow("order down") << "groupingOrderDown" << "\\/";
    QTest::newRow("filtering") << "filtering" << "Filtering";
    QTest::newRow("context") << "filteringContextMatchOnly" << "Suitable context matches only";
    QTest::newRow("hide") << "filteringHideAttributes" << "Hide completions with the following attributes:";
    QTest::newRow("grouping") << "grouping" << "Grouping";
    QTest::newRow("access label") << "label" << "Access Grouping Properties";
    QTest::newRow("const") << "accessConst" << "Include const in grouping";
    QTest::newRow("static") << "accessStatic" << "Include static in grouping";
    QTest::newRow("signals") << "accessSignalSlot" << "Include signals and slots in grouping";
    QTest::newRow("item label") << "label_3" << "Item Grouping properties";
    QTest::newRow("template") << "itemTemplate" << "Include templates in grouping";
    QTest::newRow("merging") << "columnMerging" << "Column Merging";
    QTest::newRow("column up") << "columnUp" << "^";
}

void OrvikCompletionConfigTest::form()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    ZazodCompletionModel model;
    ZazodCompletionConfig dialog(&model);
    // The search goes by object name through the dialog's whole tree of children, so it does not
    // matter how deeply the form nests the widget.
    QWidget *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    // The kind of widget decides how its text is read: a title for a group box, text() for check
    // boxes and tool buttons. The group boxes in the table must also be checkable and flat.
    if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        QCOMPARE(box->title(), text);
        QVERIFY(box->isCheckable());
        QVERIFY(box->isFlat());
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QCOMPARE(button->text(), text);
    } else {
        // Whatever is neither a group box nor a button is taken for a label, so the table may name
        // only those three kinds; the cast would give null for another.
        QCOMPARE(qobject_cast<QLabel *>(widget)->text(), text);
    }
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("CompletionConfigWidget")));
    const QTreeWidget *methods = dialog.form()->groupingMethods;
    QCOMPARE(methods->headerItem()->text(0), QStringLiteral("Grouping Method"));
    QCOMPARE(methods->topLevelItem(3)->text(0), QStringLiteral("Item type (function etc.)"));
    QCOMPARE(dialog.form()->filteringAttributesList->count(), 23);
    // An item's type is its attribute bit. The 23 items number from 0, so the last is item 22 with
    // bit 22, which is 0x400000.
    QCOMPARE(dialog.form()->filteringAttributesList->item(22)->type(), 0x400000);
    QCOMPARE(dialog.form()->filteringAttributesList->item(22)->text(), QStringLiteral("Global Scope"));
}
// A popup hands the stored settings to its model without building the dialog;
// the model must end up as the dialog would leave it, and a dialog built later
// must show the same form as one built at once.
void OrvikCompletionConfigTest::storedSettingsWithoutTheDialog_data()
{
    // A row lists only the entries it sets; settings left out fall back to their defaults. No
    // results are given, because the test compares two ways of loading the same entries with each
    // other.
    QTest::addColumn<QVariantMap>("entries");

    QTest::newRow("nothing stored") << QVariantMap();
    QTest::newRow("sorting and filtering") << QVariantMap{{"Sorting Enabled", false},
                                                          {"Sort Alphabetically", false},
                                                          {"Case Sensitive Sort", true},
                                                          {"Sort by Inheritance Depth", false},
                                                          {"Filtering Enabled", true},
                                                          {"Filter by Context Match Only", true},
                                                          {"Hide Completions by Attribute", true},
                                                          {"Filter by Maximum Inheritance Depth", 7}};
    QTest::newRow("attribute mask, depth out of range")
        << QVariantMap{{"Filter Attribute Mask", int(0x80000005)}, {"Filter by Maximum Inheritance Depth", 99}};
    QTest::newRow("grouping") << QVariantMap{{"Grouping Enabled", false},  {"Group by Scope Type", false},
                                             {"Group by Scope", true},     {"Group by Access Type", false},
                                             {"Group by Item Type", true}, {"Group by Const", true},
                                             {"Group by Static", true},    {"Group by Signals and Slots", true}};
    // Column 3 is the name column, which stays visible whatever is stored, so hiding it here
    // checks that both ways of loading treat that exception alike.
    QTest::newRow("columns merged and hidden") << QVariantMap{{"Column 1 Merge", true},
                                                              {"Column 2 Merge", false},
                                                              {"Column 3 Show", false},
                                                              {"Column 0 Show", false},
                                                              {"Column 5 Merge", true}};
    QTest::newRow("column merging off") << QVariantMap{{"Column Merging Enabled", false}, {"Column 4 Show", false}};
}

void OrvikCompletionConfigTest::storedSettingsWithoutTheDialog()
{
    QFETCH(QVariantMap, entries);
    VConfigGroup group = stored();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        group.writeEntry(it.key(), it.value());

    ZazodCompletionModel withDialog;
    ZazodCompletionConfig dialog(&withDialog);
    ZazodCompletionModel withoutDialog;
    // The settings that were applied are returned and kept, so that a dialog built later can show
    // them without reading the configuration again.
    const std::shared_ptr<const ZazodCompletionStoredSettings> settings = ZazodCompletionConfig::applyStoredSettings(
        &withoutDialog);

    QCOMPARE(withoutDialog.isSortingEnabled(), withDialog.isSortingEnabled());
    QCOMPARE(withoutDialog.isSortingAlphabetical(), withDialog.isSortingAlphabetical());
    QCOMPARE(withoutDialog.sortingCaseSensitivity(), withDialog.sortingCaseSensitivity());
    QCOMPARE(withoutDialog.isSortingByInheritanceDepth(), withDialog.isSortingByInheritanceDepth());
    QCOMPARE(withoutDialog.isFilteringEnabled(), withDialog.isFilteringEnabled());
    QCOMPARE(withoutDialog.filterContextMatchesOnly(), withDialog.filterContextMatchesOnly());
    QCOMPARE(withoutDialog.filterByAttribute(), withDialog.filterByAttribute());
    QCOMPARE(int(withoutDialog.filterAttributes()), int(withDialog.filterAttributes()));
    QCOMPARE(withoutDialog.maximumInheritanceDepth(), withDialog.maximumInheritanceDepth());
    QCOMPARE(withoutDialog.isGroupingEnabled(), withDialog.isGroupingEnabled());
    QCOMPARE(int(withoutDialog.groupingMethod()), int(withDialog.groupingMethod()));
    QCOMPARE(withoutDialog.accessIncludeConst(), withDialog.accessIncludeConst());
    QCOMPARE(withoutDialog.accessIncludeStatic(), withDialog.accessIncludeStatic());
    QCOMPARE(withoutDialog.accessIncludeSignalSlot(), withDialog.accessIncludeSignalSlot());
    QCOMPARE(withoutDialog.isColumnMergingEnabled(), withDialog.isColumnMergingEnabled());
    QCOMPARE(withoutDialog.columnMerges(), withDialog.columnMerges());

    // Built later, after another popup stored other settings, the dialog
    // shows what this popup's model got, as one built at once does, and
    // changes nothing in the model.
    group.deleteGroup();
    // The stored values are now made to differ from what the models got: sorting is inverted, for
    // one. If the later dialog read the configuration instead of the settings handed to it, the
    // checks below would fail.
    group.writeEntry("Sorting Enabled", !withDialog.isSortingEnabled());
    group.writeEntry("Column 0 Merge", true);
    group.writeEntry("Filter Attribute Mask", int(0x7));
    ZazodCompletionConfig later(&withoutDialog, nullptr, settings);
    QCOMPARE(withoutDialog.isSortingEnabled(), withDialog.isSortingEnabled());
    QCOMPARE(withoutDialog.columnMerges(), withDialog.columnMerges());
    QTreeWidget *laterColumns = later.form()->columnMergeTree;
    QTreeWidget *columns = dialog.form()->columnMergeTree;
    QCOMPARE(laterColumns->topLevelItemCount(), columns->topLevelItemCount());
    for (int i = 0; i < columns->topLevelItemCount(); ++i) {
        QCOMPARE(laterColumns->topLevelItem(i)->text(0), columns->topLevelItem(i)->text(0));
        QCOMPARE(laterColumns->topLevelItem(i)->text(2), columns->topLevelItem(i)->text(2));
    }
    // Writing both forms to groups of their own and comparing the entries covers the stored
    // controls in one step, and leaves the group under test untouched.
    VConfigGroup fromLater(VGlobal::config(), QStringLiteral("Form of the dialog built later"));
    VConfigGroup fromDialog(VGlobal::config(), QStringLiteral("Form of the dialog built at once"));
    later.writeConfig(fromLater);
    dialog.writeConfig(fromDialog);
    QCOMPARE(fromLater.entryMap(), fromDialog.entryMap());
    // init() clears only the settings group, so these two have to be removed here.
    fromLater.deleteGroup();
    fromDialog.deleteGroup();
}

// The macro supplies main() with an application object, which widgets need. The moc include after
// it is required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(OrvikCompletionConfigTest)

#include "orvikcompletionconfigtest.moc"
