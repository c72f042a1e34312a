// The font, default-styles and highlighting-styles tabs: what a schema
// shows, the caches kept per schema through switches, apply and reload,
// grouped item names, the highlighting shown first, and the export and
// import of one highlighting's styles.

#include "fakeeditor.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikschemaconfigcolortab.h"
#include "orvikschemaconfigdefaultstylestab.h"
#include "orvikschemaconfigfonttab.h"
#include "orvikschemaconfighighlighttab.h"
#include "orvikstyletreewidget.h"
#include "orvikstyletreewidgetitem.h"
#include "orvikview.h"
#include "schemaconfigtestdata.h"

#include <vconfiggroup.h>
#include <vexatest.h>
#include <vfiledialog.h>
#include <vfontchooser.h>
#include <vglobalsettings.h>
#include <vmessagebox.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SchemaConfigTest;

namespace
{
// The rows of a tree: "name" for a top-level row, "group/name" below one,
// "+" after an expanded heading.
QStringList rows(ZazodStyleTreeWidget *tree)
{
    QStringList result;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        // The "+" needs both children and an open heading, so a childless top-level row shows its
        // plain name even if marked expanded.
        result << item->text(0) + (item->childCount() && item->isExpanded() ? QStringLiteral("+") : QString());
        for (int c = 0; c < item->childCount(); ++c)
            result << item->text(0) + QLatin1Char('/') + item->child(c)->text(0);
    }
    return result;
}

// Picks a highlighting in the tab's combo as the user does.
void showHl(ZazodSchemaConfigHighlightTab &tab, int hl)
{
    // The highlighting's number doubles as its index in the combo. QComboBox emits activated()
    // only for a pick by the user, so the tab is told directly and the combo and the tree stay on
    // the same highlighting.
    tab.hlCombo()->setCurrentIndex(hl);
    tab.hlChanged(hl);
}

// One field of a stored item style.
QString field(const QString &entry, int i)
{
    // value() gives an empty string past the end, so a missing or short entry fails a comparison
    // instead of asserting. The tests use field 1 for the colour, 3 for bold and 4 for italic.
    return entry.split(QLatin1Char(',')).value(i);
}

// The three tabs a highlighting tab works with.
struct HighlightTabs {
    // The order of these members matters: each tab takes the addresses of those above it, so they
    // must be built first and, as members go in reverse order, destroyed last.
    ZazodSchemaConfigColorTab colors;
    ZazodSchemaConfigDefaultStylesTab defaults{&colors};
    ZazodSchemaConfigHighlightTab tab{&defaults, &colors};
};
}

// Most tests follow one pattern: choose a schema, edit a cell, switch away and back, then look at
// the tab's cache and at the store separately. Edits live in the tab until apply() or an import
// writes them.
class OrvikSchemaStyleTabsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void fontOfASchemaWithoutFont();
    void fontSelectedWithoutSchema();
    void fontApplyAndReload();
    void defaultStylesPerSchema();
    void groupedItemNames();
    void itemStylesPerSchema();
    void firstHighlighting_data();
    void firstHighlighting();
    void exportSingleHighlighting();
    void importSingleHighlighting();
    void importRefused_data();
    void importRefused();
    void importCancelled();

private:
    // Lives from initTestCase() to cleanupTestCase(), so one document exists throughout all the
    // tests.
    ZazodDocument *m_doc = nullptr;
};

void OrvikSchemaStyleTabsTest::initTestCase()
{
    // The definitions have to be on disk before the highlightings are looked up. The check below
    // asks for a number above 0 because 0 is "None".
    QVERIFY(writeDefinitions());
    m_doc = new ZazodDocument;
    QVERIFY2(hlNumber(QStringLiteral("TGroups")) > 0,
             qPrintable(QStringLiteral("TGroups is %1").arg(hlNumber(QStringLiteral("TGroups")))));
}

void OrvikSchemaStyleTabsTest::cleanupTestCase()
{
    // Does nothing if initTestCase() stopped before creating the document, as the pointer is then
    // still null.
    delete m_doc;
}

void OrvikSchemaStyleTabsTest::init()
{
    // The tests reuse the schema names A, B and Mine and the same highlightings, so entries left
    // by one would be read by the next.
    cleanStores();
}

void OrvikSchemaStyleTabsTest::fontOfASchemaWithoutFont()
{
    // Stored before the tab exists, so B has a font of its own and A has none and must fall back
    // to the fixed font.
    store()->schema(QStringLiteral("B")).writeEntry("Font", QFont(QStringLiteral("Serif"), 17));
    ZazodSchemaConfigFontTab tab;
    QSignalSpy changed(&tab, &ZazodSchemaConfigFontTab::changed);
    tab.schemaChanged(QStringLiteral("A"));
    QCOMPARE(tab.fontChooser()->font().family(), VGlobalSettings::fixedFont().family());
    tab.schemaChanged(QStringLiteral("B"));
    QCOMPARE(tab.fontChooser()->font().pointSize(), 17);
    // Showing a schema sets the chooser's font from code, and that must not count as an edit by
    // the user.
    QCOMPARE(changed.count(), 0);
}

void OrvikSchemaStyleTabsTest::fontSelectedWithoutSchema()
{
    ZazodSchemaConfigFontTab tab;
    QSignalSpy changed(&tab, &ZazodSchemaConfigFontTab::changed);
    // No schemaChanged() came before, so the pick belongs to no schema and is dropped.
    Q_EMIT tab.fontChooser()->fontSelected(QFont(QStringLiteral("Serif"), 11));
    QCOMPARE(changed.count(), 0);
    tab.apply();
    // If the pick had been cached under an empty name, apply() would have created a group with
    // that name.
    QVERIFY(!store()->config().hasGroup(QString()));
}

void OrvikSchemaStyleTabsTest::fontApplyAndReload()
{
    ZazodSchemaConfigFontTab tab;
    QSignalSpy changed(&tab, &ZazodSchemaConfigFontTab::changed);
    tab.schemaChanged(QStringLiteral("A"));
    tab.fontChooser()->setFont(QFont(QStringLiteral("Serif"), 13));
    // setFont() above changes what the chooser shows; this signal stands for the user's pick,
    // which the tab caches under the current schema.
    Q_EMIT tab.fontChooser()->fontSelected(QFont(QStringLiteral("Serif"), 13));
    tab.schemaChanged(QStringLiteral("B"));
    // Cached for B while A's 13 waits unsaved. The two picks make two changes, and the schema
    // switches add none.
    Q_EMIT tab.fontChooser()->fontSelected(QFont(QStringLiteral("Serif"), 14));
    QCOMPARE(changed.count(), 2);
    tab.schemaChanged(QStringLiteral("A"));
    // The 13 comes from the cache, since nothing has been applied yet.
    QCOMPARE(tab.fontChooser()->font().pointSize(), 13);

    // Writes the fonts of both schemas, not only of A, which is the one on show.
    tab.apply();
    QCOMPARE(store()->schema(QStringLiteral("A")).readEntry("Font", QFont()).pointSize(), 13);
    QCOMPARE(store()->schema(QStringLiteral("B")).readEntry("Font", QFont()).pointSize(), 14);
    // The cache is gone: the store's font shows now.
    store()->schema(QStringLiteral("B")).writeEntry("Font", QFont(QStringLiteral("Serif"), 15));
    // A is on show at this point, so choosing B makes the tab look its font up: 15 from the store
    // proves that the 14 picked earlier is no longer cached.
    tab.schemaChanged(QStringLiteral("B"));
    QCOMPARE(tab.fontChooser()->font().pointSize(), 15);

    // The 9 reaches the cache only; reload() drops it and shows the stored 15 again without a
    // change of schema.
    Q_EMIT tab.fontChooser()->fontSelected(QFont(QStringLiteral("Serif"), 9));
    tab.reload();
    QCOMPARE(tab.fontChooser()->font().pointSize(), 15);
}

void OrvikSchemaStyleTabsTest::defaultStylesPerSchema()
{
    ZazodSchemaConfigColorTab colors;
    ZazodSchemaConfigDefaultStylesTab tab(&colors);
    QSignalSpy changed(&tab, &ZazodSchemaConfigDefaultStylesTab::changed);
    tab.schemaChanged(QStringLiteral("A"));
    // One row for each default style, in the order of the attribute list: row 3 of the tree edits
    // entry 3 of the list.
    QCOMPARE(tab.styleTree()->topLevelItemCount(), 14);
    QCOMPARE(tab.styleTree()->columnCount(), 9);
    QCOMPARE(tab.styleTree()->topLevelItem(0)->text(0), ZazodHlManager::defaultStyleName(0, true));
    // The pointer is kept to see the edit arrive in the list itself and, after apply(), to check
    // that the same list is still in use.
    ZazodSchemaConfigDefaultStylesTab::AttributeList *a = tab.attributeList(QStringLiteral("A"));
    QVERIFY(!a->at(3)->fontItalic());

    // Row 3 ("Decimal/Value") made italic in A, row 5 bold in B.
    editCell(tab.styleTree(), tab.styleTree()->topLevelItem(3), ZazodStyleTreeWidgetItem::Italic);
    QVERIFY(a->at(3)->fontItalic());
    tab.schemaChanged(QStringLiteral("B"));
    // Unchecked is 0, so the edit made for A must not show in B's row 3.
    QVERIFY(!tab.styleTree()->topLevelItem(3)->data(2, Qt::CheckStateRole).toInt());
    // Row 5 of B gets strike-out, a different row and property from A's, so a mix-up of the two
    // schemas would show in the stored styles.
    editCell(tab.styleTree(), tab.styleTree()->topLevelItem(5), ZazodStyleTreeWidgetItem::StrikeOut);
    tab.schemaChanged(QStringLiteral("A"));
    QCOMPARE(tab.styleTree()->topLevelItem(3)->data(2, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(changed.count(), 2);

    tab.apply();
    // The lists stay after apply.
    QCOMPARE(tab.attributeList(QStringLiteral("A")), a);
    QList<Penna::Attribute::Ptr> stored;
    ZazodHlManager::self()->getDefaults(QStringLiteral("A"), stored);
    QVERIFY(stored.at(3)->fontItalic());
    // Emptied first, so that entry 5 below can only come from B.
    stored.clear();
    ZazodHlManager::self()->getDefaults(QStringLiteral("B"), stored);
    QVERIFY(stored.at(5)->fontStrikeOut());

    // Reload shows what is stored, not what is cached.
    editCell(tab.styleTree(), tab.styleTree()->topLevelItem(3), ZazodStyleTreeWidgetItem::Italic);
    tab.reload();
    QCOMPARE(tab.styleTree()->topLevelItem(3)->data(2, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The list is asked for again here, because the old pointer need not outlive reload().
    QVERIFY(tab.attributeList(QStringLiteral("A"))->at(3)->fontItalic());
}

void OrvikSchemaStyleTabsTest::groupedItemNames()
{
    HighlightTabs tabs;
    ZazodSchemaConfigHighlightTab &tab = tabs.tab;
    tab.schemaChanged(QStringLiteral("A"));
    showHl(tab, hlNumber(QStringLiteral("TGroups")));
    // One column more than the default styles tab shows.
    QCOMPARE(tab.styleTree()->columnCount(), 10);
    // Item names carry their definition's name: one expanded group row,
    // split at the first colon only.
    QCOMPARE(rows(tab.styleTree()),
             (QStringList{"TGroups+", "TGroups/Normal", "TGroups/Comment", "TGroups/HTML:Comment", "TGroups/HTML:Tag",
                          "TGroups/:Comment", "TGroups/A:B:C"}));
    // The rows edit the tab's own copies over the schema's default styles.
    auto *tag = dynamic_cast<ZazodStyleTreeWidgetItem *>(rowNamed(tab.styleTree(), QStringLiteral("HTML:Tag")));
    // The cast gives null both when no row has this name and when the row is of another type, so
    // the checks below need this one.
    QVERIFY(tag);
    // Only the row's text is shortened: "TGroups:HTML:Tag" splits into the group "TGroups" and the
    // row "HTML:Tag", while the style keeps the full name under which it is stored.
    QCOMPARE(tag->actualStyle()->name(), QStringLiteral("TGroups:HTML:Tag"));
    // The raw pointers are compared: the row must share the object held by the default styles tab,
    // and an equal copy would not do.
    QCOMPARE(tag->defaultStyle().data(), tabs.defaults.attributeList(QStringLiteral("A"))->at(1).data());
    // "None" has one style, without a colon: a top-level row, and the group
    // rows of the other highlighting are gone.
    showHl(tab, 0);
    QCOMPARE(tab.styleTree()->topLevelItemCount(), 1);
    QCOMPARE(tab.styleTree()->topLevelItem(0)->childCount(), 0);
    QVERIFY2(!tab.styleTree()->topLevelItem(0)->text(0).contains(QLatin1Char(':')),
             qPrintable(tab.styleTree()->topLevelItem(0)->text(0)));
}

void OrvikSchemaStyleTabsTest::itemStylesPerSchema()
{
    // The same highlighting is edited under two schemas, so its number alone cannot tell the
    // styles apart; the schema name has to be part of the lookup.
    const int plain = hlNumber(QStringLiteral("TPlain"));
    HighlightTabs tabs;
    ZazodSchemaConfigHighlightTab &tab = tabs.tab;
    QSignalSpy changed(&tab, &ZazodSchemaConfigHighlightTab::changed);
    tab.schemaChanged(QStringLiteral("A"));
    showHl(tab, plain);
    editCell(tab.styleTree(), rowNamed(tab.styleTree(), QStringLiteral("Normal")), ZazodStyleTreeWidgetItem::Italic);
    tab.schemaChanged(QStringLiteral("B"));
    // A's italic is still unsaved here and must not leak into B, which loads its own styles.
    QCOMPARE(rowNamed(tab.styleTree(), QStringLiteral("Normal"))->data(2, Qt::CheckStateRole).toInt(),
             int(Qt::Unchecked));
    editCell(tab.styleTree(), rowNamed(tab.styleTree(), QStringLiteral("Keyword")), ZazodStyleTreeWidgetItem::Bold);
    tab.schemaChanged(QStringLiteral("A"));
    QCOMPARE(rowNamed(tab.styleTree(), QStringLiteral("Normal"))->data(2, Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QCOMPARE(changed.count(), 2);
    // Both the schema and the highlighting were shown, which is what put TPlain into A's cache.
    QVERIFY2(tab.hlsForSchema(QStringLiteral("A")).contains(plain),
             qPrintable(QStringLiteral("TPlain is %1; the schema has %2 highlightings")
                            .arg(plain)
                            .arg(tab.hlsForSchema(QStringLiteral("A")).size())));

    tab.apply();
    QCOMPARE(field(itemEntry("TPlain", "A", "TPlain:Normal"), 4), QStringLiteral("1"));
    // The edit toggles the cell, and Keyword starts out bold through its default style. The stored
    // value is therefore an explicit 0, not an empty field.
    QCOMPARE(field(itemEntry("TPlain", "B", "TPlain:Keyword"), 3), QStringLiteral("0"));
    // B's Normal was shown but never edited. Either no entry or one without italic is accepted;
    // only A's 1 would be wrong.
    QVERIFY2(itemEntry("TPlain", "B", "TPlain:Normal").isEmpty()
                 || field(itemEntry("TPlain", "B", "TPlain:Normal"), 4) != "1",
             qPrintable(itemEntry("TPlain", "B", "TPlain:Normal")));
    // As with the default styles, apply() writes the cached styles and keeps them.
    QVERIFY2(tab.hlsForSchema(QStringLiteral("B")).contains(plain),
             qPrintable(QStringLiteral("TPlain is %1; the schema has %2 highlightings")
                            .arg(plain)
                            .arg(tab.hlsForSchema(QStringLiteral("B")).size())));

    // Reload empties the cache and loads again only what is on show, A with TPlain. Its italic
    // survives because it was applied, and B has no TPlain until it is shown again.
    tab.reload();
    QCOMPARE(rowNamed(tab.styleTree(), QStringLiteral("Normal"))->data(2, Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QVERIFY2(!tab.hlsForSchema(QStringLiteral("B")).contains(plain),
             qPrintable(QStringLiteral("TPlain is %1; the schema has %2 highlightings")
                            .arg(plain)
                            .arg(tab.hlsForSchema(QStringLiteral("B")).size())));
}

// The host number picks the container: 0 sets none, 1 a plain object, 2 one with a view of this
// editor, 3 one with a view of another editor. Only an active view of this editor decides the
// highlighting; the other cases fall back to "None".
void OrvikSchemaStyleTabsTest::firstHighlighting_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no container") << 0 << true << "None";
    QTest::newRow("a container that is no host") << 1 << true << "None";
    QTest::newRow("no active view") << 2 << false << "None";
    QTest::newRow("a view of another editor") << 3 << true << "None";
    QTest::newRow("an editor view") << 2 << true << "TPlain";
}

void OrvikSchemaStyleTabsTest::firstHighlighting()
{
    QFETCH(int, host);
    QFETCH(bool, active);
    QFETCH(QString, shown);
    ZazodDocument doc;
    QVERIFY(doc.setHighlightingMode(QStringLiteral("TPlain")));
    // Created without a parent, so the test has to delete it, and does so at the end while the
    // document still exists.
    Penna::View *view = doc.createView(nullptr);
    FakeEditor otherEditor;
    std::unique_ptr<Penna::Document> otherDoc(otherEditor.createDocument(nullptr));
    QObject plainObject;
    Container container;
    // Without an active view the container's view stays as it was created, though the container
    // itself is still set.
    if (active)
        container.view = host == 3 ? otherDoc->createView(nullptr) : view;
    if (host == 1)
        ZazodGlobal::self()->setContainer(&plainObject);
    else if (host >= 2)
        ZazodGlobal::self()->setContainer(&container);

    // The tab picks its first highlighting while it is being built, so the container has to be in
    // place before this line.
    HighlightTabs tabs;
    ZazodSchemaConfigHighlightTab &tab = tabs.tab;
    // Reset before the first comparison, because a failed one returns at once and would leave the
    // global pointing at a container on this stack frame.
    ZazodGlobal::self()->setContainer(nullptr);
    QCOMPARE(tab.currentHl(), hlNumber(shown));
    QCOMPARE(tab.hlCombo()->currentIndex(), hlNumber(shown));
    // The combo shows the section in front of the name, so an entry cannot be matched by the plain
    // name of its highlighting.
    QCOMPARE(tab.hlCombo()->itemText(hlNumber(QStringLiteral("TPlain"))), QStringLiteral("TTest/TPlain"));
    delete view;
}

void OrvikSchemaStyleTabsTest::exportSingleHighlighting()
{
    const int plain = hlNumber(QStringLiteral("TPlain"));
    HighlightTabs tabs;
    ZazodSchemaConfigHighlightTab &tab = tabs.tab;
    tab.schemaChanged(QStringLiteral("A"));
    showHl(tab, plain);
    // Left unapplied on purpose of the check: the export has to take the tab's cached styles, not
    // the stored ones.
    editCell(tab.styleTree(), rowNamed(tab.styleTree(), QStringLiteral("Normal")), ZazodStyleTreeWidgetItem::Italic);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.orvikhlcolor"));
    VScriptedDialogResponder responder;
    // The answer is queued before exportHl() opens the dialog, and the responder records the
    // request for the checks that follow.
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path), QStringLiteral("getSaveFileName"));
    tab.exportHl();
    const VDialogResponder::Request request = responder.requests().first();
    QCOMPARE(request.caption, QStringLiteral("Exporting colors for single highlighting: TPlain"));
    QCOMPARE(request.text, QStringLiteral("*.orvikhlcolor|Zazod color schema"));
    QVERIFY2(request.initialValue.toString().endsWith(QLatin1String("TPlain.orvikhlcolor")),
             qPrintable(request.initialValue.toString()));
    // The options are a set of flags, so only this bit is tested and others may be set beside it.
    QVERIFY(request.options & VFileDialog::ConfirmOverwrite);

    VConfig file(path, VConfig::SimpleConfig);
    const VConfigGroup head(&file, QStringLiteral("ZazodHLColors"));
    QCOMPARE(head.readEntry("highlight", QString()), QStringLiteral("TPlain"));
    QCOMPARE(head.readEntry("schema", QString()), QStringLiteral("A"));
    // Import accepts a file as a single highlighting only with this key present and false, so the
    // export has to write it out.
    QCOMPARE(head.readEntry("full schema", QString()), QStringLiteral("false"));
    // With the defaults: every field carries a value.
    const QStringList fields = itemEntry("TPlain", "A", "TPlain:Normal", &file).split(QLatin1Char(','));
    QCOMPARE(fields.at(4), QStringLiteral("1"));
    // Only italic was edited, yet the colour and bold are filled in from the default style. The
    // exported file thus carries the look itself and does not depend on the default styles of the
    // schema that imports it.
    QVERIFY2(!fields.at(1).isEmpty() && !fields.at(3).isEmpty(), qPrintable(fields.join(',')));
    // Nothing was applied to the highlighting configuration.
    QVERIFY2(itemEntry("TPlain", "A", "TPlain:Normal").isEmpty(),
             qPrintable(itemEntry("TPlain", "A", "TPlain:Normal")));
}

void OrvikSchemaStyleTabsTest::importSingleHighlighting()
{
    const int plain = hlNumber(QStringLiteral("TPlain"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.orvikhlcolor"));
    // The file names the schema "Other" while the tab is on "Mine", which shows whose name decides
    // where the styles go.
    const QByteArray content = "[ZazodHLColors]\nhighlight=TPlain\nschema=Other\nfull schema=false\n\n"
                               "[Highlighting TPlain - Schema Other]\nTPlain:Keyword=1,ff102030,,0,1,,,,,,---\n";
    QVERIFY(VexaTest::writeFile(path, content));

    HighlightTabs tabs;
    ZazodSchemaConfigHighlightTab &tab = tabs.tab;
    tab.schemaChanged(QStringLiteral("Mine"));
    // With "None" on show, TPlain is not loaded yet, so its presence in the cache later must come
    // from the import.
    showHl(tab, 0);

    VScriptedDialogResponder responder;
    // Two dialogs in this order: the file to open, then the message about the result.
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path), QStringLiteral("getOpenFileName"))
        .expect(VDialogResponder::MessageBox, VMessageBox::Ok);
    tab.importHl();
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Importing colors for single highlighting"));
    QCOMPARE(responder.requests().at(1).text, QStringLiteral("Colors have been imported for highlighting: TPlain"));
    QCOMPARE(responder.requests().at(1).caption, QStringLiteral("Import has finished"));

    // Into the current schema at once, and into the tab's copies.
    QCOMPARE(itemEntry("TPlain", "Mine", "TPlain:Keyword"), QStringLiteral("1,ff102030,,0,1,,,,,,---"));
    QVERIFY2(itemEntry("TPlain", "Other", "TPlain:Keyword").isEmpty(),
             qPrintable(itemEntry("TPlain", "Other", "TPlain:Keyword")));
    QVERIFY2(tab.hlsForSchema(QStringLiteral("Mine")).contains(plain),
             qPrintable(QStringLiteral("TPlain is %1; the schema has %2 highlightings")
                            .arg(plain)
                            .arg(tab.hlsForSchema(QStringLiteral("Mine")).size())));
    // Only now does the tree show TPlain, built from the copies the import left in the tab.
    showHl(tab, plain);
    auto *keyword = dynamic_cast<ZazodStyleTreeWidgetItem *>(rowNamed(tab.styleTree(), QStringLiteral("Keyword")));
    // The stored "ff102030" is alpha ff followed by red 10, green 20 and blue 30, and a QColor
    // made from three numbers is opaque too.
    QCOMPARE(keyword->currentStyle()->foreground().color(), QColor(0x10, 0x20, 0x30));
    // The file is only read; opening it as a configuration must not write it back.
    QCOMPARE(VexaTest::readFile(path), content);
}

// The first three heads fail the format check, for which the file must name a highlighting and say
// that it is no full schema. The last passes it and is refused because "Gone" is not known, with
// the name appended to the message.
void OrvikSchemaStyleTabsTest::importRefused_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a full schema") << QByteArray("highlight=TPlain\nschema=Other\nfull schema=true\n")
                                   << "File is not a single highlighting color file"
                                   << "Fileformat error";
    QTest::newRow("no full-schema key") << QByteArray("highlight=TPlain\nschema=Other\n")
                                        << "File is not a single highlighting color file"
                                        << "Fileformat error";
    QTest::newRow("no highlighting") << QByteArray("schema=Other\nfull schema=FALSE\n")
                                     << "File is not a single highlighting color file"
                                     << "Fileformat error";
    QTest::newRow("unknown highlighting") << QByteArray("highlight=Gone\nschema=Other\nfull schema=false\n")
                                          << "The selected file contains colors for a non existing highlighting:Gone"
                                          << "Import failure";
}

void OrvikSchemaStyleTabsTest::importRefused()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.orvikhlcolor"));
    // The style group is the same valid one for each row, so the head alone causes the refusal.
    QVERIFY(VexaTest::writeFile(
        path, "[ZazodHLColors]\n" + head
                  + "\n[Highlighting TPlain - Schema Other]\nTPlain:Keyword=1,ff102030,,0,1,,,,,,---\n"));
    HighlightTabs tabs;
    ZazodSchemaConfigHighlightTab &tab = tabs.tab;
    tab.schemaChanged(QStringLiteral("Mine"));
    showHl(tab, hlNumber(QStringLiteral("TPlain")));
    // An edit in the tab's cache is applied all the same.
    editCell(tab.styleTree(), rowNamed(tab.styleTree(), QStringLiteral("Normal")), ZazodStyleTreeWidgetItem::Italic);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path))
        .expect(VDialogResponder::MessageBox, VMessageBox::Ok);
    tab.importHl();
    // Exactly the file dialog and one message: a refused file must not be followed by a message of
    // success.
    QCOMPARE(responder.requests().size(), 2);
    QCOMPARE(responder.requests().at(1).text, text);
    QCOMPARE(responder.requests().at(1).caption, caption);
    // The file's styles did not come in.
    QVERIFY2(!itemEntry("TPlain", "Mine", "TPlain:Keyword").contains(QLatin1String("ff102030")),
             qPrintable(itemEntry("TPlain", "Mine", "TPlain:Keyword")));
    // The edit made before the import is in the store although the file was refused, so importHl()
    // applies the cache once a file has been chosen. Cancelling the dialog differs, as
    // importCancelled() shows.
    QCOMPARE(field(itemEntry("TPlain", "Mine", "TPlain:Normal"), 4), QStringLiteral("1"));
}

void OrvikSchemaStyleTabsTest::importCancelled()
{
    HighlightTabs tabs;
    ZazodSchemaConfigHighlightTab &tab = tabs.tab;
    tab.schemaChanged(QStringLiteral("Mine"));
    showHl(tab, hlNumber(QStringLiteral("TPlain")));
    editCell(tab.styleTree(), rowNamed(tab.styleTree(), QStringLiteral("Normal")), ZazodStyleTreeWidgetItem::Italic);
    VScriptedDialogResponder responder;
    // One rejection answers the import and the second the export, in the order of the calls below.
    responder.expect(VDialogResponder::FileDialog, QDialog::Rejected)
        .expect(VDialogResponder::FileDialog, QDialog::Rejected);
    tab.importHl();
    tab.exportHl();
    // The edit stays in the tab's cache: neither cancelled dialog may apply it.
    QVERIFY2(itemEntry("TPlain", "Mine", "TPlain:Normal").isEmpty(),
             qPrintable(itemEntry("TPlain", "Mine", "TPlain:Normal")));
    // Request 0 belongs to importHl(), so the open dialog suggests a file name from the current
    // highlighting, as the save dialog does.
    QVERIFY2(responder.requests().at(0).initialValue.toString().endsWith(QLatin1String("TPlain.orvikhlcolor")),
             qPrintable(responder.requests().at(0).initialValue.toString()));
}

// The tabs are widgets, so a full QApplication is needed here.
QTEST_MAIN(OrvikSchemaStyleTabsTest)

#include "orvikschemastyletabstest.moc"
