// The colour tab and its tree: the 27 colours with their keys and defaults,
// apply with defaults left out and the "dummy" entry, edits kept per schema,
// the default marker, the defaults button, stored values that are no
// colour, export and import, and what opens no dialog.

#include "orvikcolortreeitem.h"
#include "orvikcolortreewidget.h"
#include "orvikdefaultcolors.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikschemaconfigcolortab.h"
#include "orvikschemamanager.h"

#include <messagecapture.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vexatest.h>
#include <vscripteddialogresponder.h>

#include <QDialog>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The one store of the whole process: what a test writes or applies here stays for the next one
// until init() deletes the group.
ZazodSchemaManager *store()
{
    return ZazodGlobal::self()->schemaManager();
}

// In the order of the tree's rows, which colorsInOrder compares and then indexes by position. A
// sorted list, as entryMap() gives it, needs a sorted copy of this one.
const QStringList allKeys = {"Color Background",
                             "Color Selection",
                             "Color Highlighted Line",
                             "Color Search Highlight",
                             "Color Replace Highlight",
                             "Color Icon Bar",
                             "Color Line Number",
                             "Color Separator",
                             "Color Word Wrap Marker",
                             "Color Code Folding",
                             "Color Modified Lines",
                             "Color Saved Lines",
                             "Color Spelling Mistake Line",
                             "Color Tab Marker",
                             "Color Indentation Line",
                             "Color Highlighted Bracket",
                             "Color MarkType 1",
                             "Color MarkType 2",
                             "Color MarkType 3",
                             "Color MarkType 4",
                             "Color MarkType 5",
                             "Color MarkType 6",
                             "Color MarkType 7",
                             "Color Template Background",
                             "Color Template Editable Placeholder",
                             "Color Template Focused Editable Placeholder",
                             "Color Template Not Editable Placeholder"};

// Finds a row by its stored key, as the shown name differs for some, such as "Bookmark" for "Color
// MarkType 1". An unknown key gives null, and callers use the result directly, so they pass keys
// from allKeys.
ZazodColorTreeItem *row(ZazodSchemaConfigColorTab &tab, const QString &key)
{
    for (ZazodColorTreeItem *item : tab.tree()->colorRows()) {
        if (item->colorItem().key == key)
            return item;
    }
    return nullptr;
}

// Opens the cell as the edit key does.
void editCell(ZazodColorTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    // The key acts on the tree's current cell, so the cell is set first. The tests look at the
    // result right after this call, so a dialog's answer has to be queued in a responder
    // beforehand.
    tree->setCurrentItem(item, column);
    QTest::keyClick(tree, Qt::Key_F2);
}

// An accepted dialog with the chosen colour as its value. For a cancelled one a test passes
// QDialog::Rejected instead.
VDialogResponder::Answer colorAnswer(const QColor &color)
{
    VDialogResponder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = color;
    return answer;
}

// Keeps the keys with the prefix "Color ", space included, in the sorted order of the map. Entries
// such as "Font" and "dummy" fall out, so a test can count the stored colours alone.
QStringList colorKeys(const QMap<QString, QString> &entries)
{
    QStringList keys;
    for (const QString &key : entries.keys()) {
        if (key.startsWith(QLatin1String("Color ")))
            keys << key;
    }
    return keys;
}
}

class OrvikSchemaColorTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void colorsInOrder();
    void applyAllDefaults();
    void applyWritesEveryVisitedSchema();
    void editSurvivesSchemaSwitch();
    void reloadDiscards();
    void pickingTheDefaultColorStoresIt();
    void defaultMarker();
    void useVexaColorScheme();
    void invalidStoredValueRemoved();
    void exportWritesEveryKey();
    void importMissingAndInvalidKeys();
    void nothingOpensOnCategoryOrName();
    void cancelledDialogChangesNothing();
    void backgroundFollowsTree();
    void rowSizesAndPainting();

private:
    // No test reads the document; it lives from before the first tab is built until after the last
    // test.
    ZazodDocument *m_doc = nullptr;
};

void OrvikSchemaColorTabTest::initTestCase()
{
    m_doc = new ZazodDocument;
}

void OrvikSchemaColorTabTest::cleanupTestCase()
{
    delete m_doc;
}

void OrvikSchemaColorTabTest::init()
{
    // Runs before each test and deletes the groups of all schemas but the shipped ones. "A", "B"
    // and "Mine" thus start without entries; otherwise a colour applied by one test would no
    // longer show as a default in the next.
    for (const QString &group : store()->config().groupList()) {
        if (!store()->schemaData(group).shippedDefaultSchema)
            store()->config().deleteGroup(group);
    }
}

void OrvikSchemaColorTabTest::colorsInOrder()
{
    ZazodSchemaConfigColorTab tab;
    // Nothing is stored for this schema, so every row must come up as a default.
    tab.schemaChanged(QStringLiteral("Mine"));
    const QVector<ZazodColorItem> items = tab.tree()->colorItems();
    QStringList keys;
    for (const ZazodColorItem &item : items) {
        keys << item.key;
        QVERIFY(item.useDefault);
    }
    QCOMPARE(keys, allKeys);

    QStringList categories;
    // Builds one "name/count" string per category, so a colour moved to another category fails
    // here even if the overall order of keys stays the same. The counts 5 + 7 + 4 + 7 + 4 add up
    // to the 27 keys.
    for (int i = 0; i < tab.tree()->topLevelItemCount(); ++i)
        categories << tab.tree()->topLevelItem(i)->text(0) + QLatin1Char('/')
                          + QString::number(tab.tree()->topLevelItem(i)->childCount());
    QCOMPARE(categories, (QStringList{"Editor Background Colors/5", "Icon Border/7", "Text Decorations/4",
                                      "Marker Colors/7", "Text Templates & Snippets/4"}));

    // The positions below count through allKeys: 8 is the word wrap marker, 16 the first of the
    // seven mark types and 22 the last, whose default is the colour of the Error mark.
    const ZazodDefaultColors colors;
    QCOMPARE(items.at(0).defaultColor, colors.color(Zazod::Background));
    QCOMPARE(items.at(8).name, QStringLiteral("Word Wrap Marker"));
    QCOMPARE(items.at(8).defaultColor, colors.color(Zazod::WordWrapMarker));
    QCOMPARE(items.at(16).name, QStringLiteral("Bookmark"));
    QCOMPARE(items.at(22).defaultColor, colors.mark(Zazod::Error));
    QCOMPARE(items.at(24).defaultColor, colors.color(Zazod::TemplateEditablePlaceholder));
    QCOMPARE(items.at(25).defaultColor, colors.color(Zazod::TemplateFocusedEditablePlaceholder));
    // Help on the swatch where there is one; none on the templates.
    QCOMPARE(row(tab, "Color Background")->data(1, Qt::WhatsThisRole).toString(),
             QStringLiteral("<p>Sets the background color of the editing area.</p>"));
    QVERIFY(!row(tab, "Color Template Background")->data(1, Qt::WhatsThisRole).isValid());
}

void OrvikSchemaColorTabTest::applyAllDefaults()
{
    // One colour that apply has to remove and one entry that is no colour and has to stay.
    store()->schema(QStringLiteral("Mine")).writeEntry("Color Background", QColor(1, 2, 3));
    store()->schema(QStringLiteral("Mine")).writeEntry("Font", "Mono,10,-1,5,50,0,0,0,0,0");
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("Mine"));
    tab.tree()->selectDefaults();

    // Turns on the debug output that the capture reads, so it must come before apply(). The empty
    // rules afterwards keep it from staying on for later tests.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13030.debug=true"));
    VexaTest::MessageCapture capture;
    tab.apply();
    QLoggingCategory::setFilterRules(QString());

    const QMap<QString, QString> entries = store()->config().entryMap(QStringLiteral("Mine"));
    QVERIFY2(colorKeys(entries).isEmpty(), qPrintable(colorKeys(entries).join(", ")));
    // The placeholder entry is written although "Font" alone would already keep this group from
    // being empty.
    QCOMPARE(entries.value("dummy"), QStringLiteral("prevent-empty-group"));
    // What is not a colour stays.
    QVERIFY2(entries.contains("Font"), qPrintable(QStringList(entries.keys()).join(QLatin1Char('|'))));
    // One schema was visited, so apply() reports exactly one written group.
    const QStringList lines = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.13030"));
    QVERIFY2(lines.size() == 1, qPrintable(lines.join('\n')));
    QVERIFY2(
        lines.first().contains(QStringLiteral("writing 'Color' tab: scheme = \"Mine\" and config group = \"Mine\"")),
        qPrintable(lines.first()));
}

void OrvikSchemaColorTabTest::applyWritesEveryVisitedSchema()
{
    VScriptedDialogResponder responder;
    // Answers are used up in the order they are queued: the first goes to the edit in A, the
    // second to the edit in B.
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor(10, 20, 30)))
        .expect(VDialogResponder::ColorDialog, colorAnswer(QColor(40, 50, 60)));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    editCell(tab.tree(), row(tab, "Color Background"), 1);
    tab.schemaChanged(QStringLiteral("B"));
    editCell(tab.tree(), row(tab, "Color MarkType 3"), 1);
    // One apply() while B is shown must also write the edit made earlier in A. The checks then
    // make sure that B holds its own key alone and did not take over A's background.
    tab.apply();

    QCOMPARE(store()->schema(QStringLiteral("A")).readEntry("Color Background", QColor()), QColor(10, 20, 30));
    QCOMPARE(store()->schema(QStringLiteral("B")).readEntry("Color MarkType 3", QColor()), QColor(40, 50, 60));
    QCOMPARE(colorKeys(store()->config().entryMap(QStringLiteral("B"))), QStringList{"Color MarkType 3"});
}

void OrvikSchemaColorTabTest::editSurvivesSchemaSwitch()
{
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor(Qt::red)));
    ZazodSchemaConfigColorTab tab;
    QSignalSpy changed(&tab, &ZazodSchemaConfigColorTab::changed);
    tab.schemaChanged(QStringLiteral("A"));
    editCell(tab.tree(), row(tab, "Color Selection"), 1);
    QCOMPARE(changed.count(), 1);
    tab.schemaChanged(QStringLiteral("B"));
    // The edit belongs to A, so B still shows its default. Back in A the red has to come from the
    // tab's own memory, because nothing was applied and the store holds no entry.
    QVERIFY(row(tab, "Color Selection")->useDefaultColor());
    tab.schemaChanged(QStringLiteral("A"));
    QVERIFY(!row(tab, "Color Selection")->useDefaultColor());
    QCOMPARE(tab.selectionColor(), QColor(Qt::red));
    // Switching schemas is no edit.
    QCOMPARE(changed.count(), 1);
}

void OrvikSchemaColorTabTest::reloadDiscards()
{
    store()->schema(QStringLiteral("A")).writeEntry("Color Selection", QColor(Qt::blue));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor(Qt::red)));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    editCell(tab.tree(), row(tab, "Color Selection"), 1);
    // Drops the unsaved red and goes back to the stored blue. The apply() that follows shows that
    // no copy of the red was left behind in the tab to be written later.
    tab.reload();
    QCOMPARE(tab.selectionColor(), QColor(Qt::blue));
    tab.apply();
    QCOMPARE(store()->schema(QStringLiteral("A")).readEntry("Color Selection", QColor()), QColor(Qt::blue));
}

void OrvikSchemaColorTabTest::pickingTheDefaultColorStoresIt()
{
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    ZazodColorTreeItem *item = row(tab, "Color Icon Bar");
    VScriptedDialogResponder responder;
    // The user accepts exactly the colour that is already the default.
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(item->defaultColor()));
    editCell(tab.tree(), item, 1);
    // The dialog opens on the row's present colour, here still the default. The request's details
    // spell the same colour with its alpha, as #AARRGGBB.
    QCOMPARE(responder.requests().first().initialValue.value<QColor>(), item->defaultColor());
    QCOMPARE(responder.requests().first().details, item->defaultColor().name(QColor::HexArgb));
    // An accepted colour counts as the row's own even when it equals the default, so the marker
    // column offers the way back by its tooltip.
    QVERIFY(!item->useDefaultColor());
    QCOMPARE(item->data(2, Qt::ToolTipRole).toString(), QStringLiteral("Use default color from the Vexa color scheme"));
    tab.apply();
    // A missing key would read as the invalid colour given as fallback, so this also proves that
    // the key was written.
    QCOMPARE(store()->schema(QStringLiteral("A")).readEntry("Color Icon Bar", QColor()), item->defaultColor());
}

void OrvikSchemaColorTabTest::defaultMarker()
{
    store()->schema(QStringLiteral("A")).writeEntry("Color Separator", QColor(Qt::green));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    QSignalSpy changed(&tab, &ZazodSchemaConfigColorTab::changed);
    ZazodColorTreeItem *item = row(tab, "Color Separator");
    QVERIFY(!item->useDefaultColor());
    // Column 2 is the default marker: opening it resets the row at once. No responder is set up
    // here, as no dialog is involved.
    editCell(tab.tree(), item, 2);
    QVERIFY(item->useDefaultColor());
    QVERIFY2(item->data(2, Qt::ToolTipRole).toString().isEmpty(),
             qPrintable(item->data(2, Qt::ToolTipRole).toString()));
    QCOMPARE(changed.count(), 1);
    // Again on a row at its default: nothing.
    editCell(tab.tree(), item, 2);
    QCOMPARE(changed.count(), 1);
    tab.apply();
    // The green was in the store before, so leaving defaults out while writing is not enough:
    // apply() has to delete the old key.
    QVERIFY(!store()->schema(QStringLiteral("A")).hasKey("Color Separator"));
}

void OrvikSchemaColorTabTest::useVexaColorScheme()
{
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    QSignalSpy changed(&tab, &ZazodSchemaConfigColorTab::changed);
    QPushButton *button = tab.findChild<QPushButton *>(QStringLiteral("useDefaultColors"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Use Vexa Color Scheme"));
    // All rows are at their defaults, so the click alters nothing and must not report a change.
    button->click();
    QCOMPARE(changed.count(), 0);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor(Qt::red)))
        .expect(VDialogResponder::ColorDialog, colorAnswer(QColor(Qt::blue)));
    editCell(tab.tree(), row(tab, "Color Line Number"), 1);
    editCell(tab.tree(), row(tab, "Color Saved Lines"), 1);
    // Forgets the signals of the two edits. The click then resets two rows but has to report a
    // single change.
    changed.clear();
    button->click();
    QCOMPARE(changed.count(), 1);
    for (const ZazodColorItem &item : tab.tree()->colorItems())
        QVERIFY2(item.useDefault, qPrintable(item.key));
}

void OrvikSchemaColorTabTest::invalidStoredValueRemoved()
{
    VConfigGroup group = store()->schema(QStringLiteral("A"));
    // A string that does not read as a colour, next to a valid entry that must be left alone.
    group.writeEntry("Color Background", "no colour at all");
    group.writeEntry("Color Selection", QColor(Qt::red));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    QVERIFY(row(tab, "Color Background")->useDefaultColor());
    QCOMPARE(tab.backgroundColor(), row(tab, "Color Background")->defaultColor());
    // The bad entry is gone from the store as soon as the schema has been loaded, without an
    // apply().
    QVERIFY(!group.hasKey("Color Background"));
    QCOMPARE(group.readEntry("Color Selection", QColor()), QColor(Qt::red));
}

void OrvikSchemaColorTabTest::exportWritesEveryKey()
{
    store()->schema(QStringLiteral("A")).writeEntry("Color Code Folding", QColor(1, 2, 3));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    QTemporaryDir dir;
    VConfig file(dir.filePath(QStringLiteral("a.orvikschema")), VConfig::SimpleConfig);
    VConfigGroup group(&file, QStringLiteral("Editor Colors"));
    // Unlike apply(), the export also writes colours at their defaults, so the file has all 27
    // keys although the schema stores only one.
    tab.exportSchema(group);
    const QMap<QString, QString> entries = group.entryMap();
    QCOMPARE(entries.size(), 27);
    // The keys come out of a QMap and are sorted, while allKeys is in tree order; the lambda sorts
    // a copy for the comparison.
    QCOMPARE(QStringList(entries.keys()), QStringList([] {
                 QStringList sorted = allKeys;
                 sorted.sort();
                 return sorted;
             }()));
    QCOMPARE(group.readEntry("Color Code Folding", QColor()), QColor(1, 2, 3));
    QCOMPARE(group.readEntry("Color Background", QColor()), row(tab, "Color Background")->defaultColor());
}

void OrvikSchemaColorTabTest::importMissingAndInvalidKeys()
{
    // The store has both colours in red. The file lacks the background, gives the separator a new
    // value and has an unreadable selection, so each of the three cases is met once.
    store()->schema(QStringLiteral("A")).writeEntry("Color Background", QColor(Qt::red));
    store()->schema(QStringLiteral("A")).writeEntry("Color Separator", QColor(Qt::red));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.orvikschema"));
    const QByteArray content = "[Editor Colors]\nColor Separator=1,2,3\nColor Selection=oops\n";
    QVERIFY(VexaTest::writeFile(path, content));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    QSignalSpy changed(&tab, &ZazodSchemaConfigColorTab::changed);
    {
        // The block ends the life of the config object before the file's bytes are compared, so
        // anything it might write on destruction would show up there.
        VConfig file(path, VConfig::SimpleConfig);
        VConfigGroup group(&file, QStringLiteral("Editor Colors"));
        tab.importSchema(group);
    }
    // Missing and unreadable keys are defaults; the file stays as it was.
    QVERIFY(row(tab, "Color Background")->useDefaultColor());
    QVERIFY(row(tab, "Color Selection")->useDefaultColor());
    QCOMPARE(row(tab, "Color Separator")->color(), QColor(1, 2, 3));
    QCOMPARE(VexaTest::readFile(path), content);
    // An import is not reported as an edit, yet the apply() below must still write it: the
    // separator takes the imported value and the stored background, absent from the file, loses
    // its key.
    QCOMPARE(changed.count(), 0);
    tab.apply();
    QVERIFY(!store()->schema(QStringLiteral("A")).hasKey("Color Background"));
    QCOMPARE(store()->schema(QStringLiteral("A")).readEntry("Color Separator", QColor()), QColor(1, 2, 3));
}

void OrvikSchemaColorTabTest::nothingOpensOnCategoryOrName()
{
    // The responder has no answer: any dialog would stop the test.
    VScriptedDialogResponder responder;
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    QSignalSpy changed(&tab, &ZazodSchemaConfigColorTab::changed);
    QTreeWidgetItem *category = tab.tree()->topLevelItem(0);
    // Columns 1 and 2 react on a colour row, so a category is tried in all three. On the colour
    // row itself, only the name column does nothing.
    for (int column = 0; column < 3; ++column)
        editCell(tab.tree(), category, column);
    editCell(tab.tree(), row(tab, "Color Background"), 0);
    QCOMPARE(responder.requests().size(), 0);
    QCOMPARE(changed.count(), 0);
}

void OrvikSchemaColorTabTest::cancelledDialogChangesNothing()
{
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::ColorDialog, QDialog::Rejected);
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    QSignalSpy changed(&tab, &ZazodSchemaConfigColorTab::changed);
    // The dialog does open and uses up the queued answer; being rejected, it leaves the row at its
    // default and reports no change.
    editCell(tab.tree(), row(tab, "Color Background"), 1);
    QVERIFY(row(tab, "Color Background")->useDefaultColor());
    QCOMPARE(changed.count(), 0);
}

void OrvikSchemaColorTabTest::backgroundFollowsTree()
{
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::ColorDialog, colorAnswer(QColor(5, 6, 7)));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    editCell(tab.tree(), row(tab, "Color Background"), 1);
    // The tab answers from its tree and so gives the picked colour before any apply(), while the
    // store has no key yet. Looking up a key that has no row gives an invalid colour.
    QCOMPARE(tab.backgroundColor(), QColor(5, 6, 7));
    QVERIFY(!store()->schema(QStringLiteral("A")).hasKey("Color Background"));
    QCOMPARE(tab.tree()->findColor(QStringLiteral("No Such Key")), QColor());
}

void OrvikSchemaColorTabTest::rowSizesAndPainting()
{
    // A stored colour makes the row show its default marker too, and pure red is easy to tell
    // apart in the painted image.
    store()->schema(QStringLiteral("A")).writeEntry("Color Background", QColor(Qt::red));
    ZazodSchemaConfigColorTab tab;
    tab.schemaChanged(QStringLiteral("A"));
    tab.resize(600, 800);
    tab.show();
    // The grab and the row's rectangle below need a tree that is laid out at its real size, so the
    // window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    ZazodColorTreeWidget *tree = tab.tree();
    QAbstractItemDelegate *delegate = tree->itemDelegate();
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    // The first category, and under it the swatch cell of its first row, "Color Background".
    const QModelIndex category = tree->model()->index(0, 0);
    const QModelIndex colour = tree->model()->index(0, 1, category);
    // Serves as the measure for the sizes: the expected heights are its own plus 14 for a category
    // and plus 7 for a colour row, so the checks hold for any font or style. The swatch width
    // alone is fixed, at 150.
    QStyledItemDelegate plain;
    QCOMPARE(delegate->sizeHint(option, category).height(), plain.sizeHint(option, category).height() + 14);
    QCOMPARE(delegate->sizeHint(option, colour).height(), plain.sizeHint(option, colour).height() + 7);
    QCOMPARE(delegate->sizeHint(option, colour).width(), 150);
    QCOMPARE(delegate->sizeHint(option, tree->model()->index(0, 0, category)).width(),
             plain.sizeHint(option, tree->model()->index(0, 0, category)).width() + 7);
    // Every kind of cell paints: category frames, swatches, the marker of
    // a row with a colour of its own.
    const QImage image = tree->viewport()->grab().toImage();
    QVERIFY(!image.isNull());
    // The rectangle is in viewport coordinates and the image was grabbed from the viewport, so its
    // centre can be looked up directly. It must be the stored red, which shows that the swatch
    // paints the row's own colour and not the default.
    const QRect swatch = tree->visualRect(colour);
    QVERIFY(swatch.isValid());
    QCOMPARE(QColor(image.pixel(swatch.center())), QColor(Qt::red));
}

QTEST_MAIN(OrvikSchemaColorTabTest)

#include "orvikschemacolortabtest.moc"
