// The Fonts & Colors page: the combos and the delete button, new and deleted
// schemas, apply with everything it writes and refreshes, reset, and the
// export and import of whole schemas with the question how to import.

#include "orvikcolortreeitem.h"
#include "orvikcolortreewidget.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikschemaconfig.h"
#include "orvikschemaconfigcolortab.h"
#include "orvikschemaconfigdefaultstylestab.h"
#include "orvikschemaconfigfonttab.h"
#include "orvikschemaconfighighlighttab.h"
#include "orvikscrollbar.h"
#include "orvikstyletreewidget.h"
#include "orvikstyletreewidgetitem.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "schemaconfigtestdata.h"

#include <vconfiggroup.h>
#include <vdialog.h>
#include <vexatest.h>
#include <vfiledialog.h>
#include <vfontchooser.h>
#include <vglobal.h>
#include <vmessagebox.h>
#include <vprogressdialog.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace SchemaConfigTest;

namespace
{
// Flattens a combo into "text=data" strings in list order. Comparing two combos this way covers
// the shown text, the raw schema name and the sorting at once. An entry shown as Paper that stands
// for the schema Printing becomes "Paper=Printing".
QStringList comboData(QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return result;
}

// Chooses by the raw schema name in the item data, because the shown text may be translated.
// findData gives -1 for an unknown name, and setCurrentIndex(-1) then leaves the combo with
// nothing selected.
void select(QComboBox *combo, const QString &rawName)
{
    combo->setCurrentIndex(combo->findData(rawName));
}

// Looks the row up by its config key. The result is nullptr for an unknown key, and the tests use
// it unchecked, so the key must be one the tree has. Rows are looked up again after a reset or an
// apply instead of being kept.
ZazodColorTreeItem *colorRow(ZazodSchemaConfigPage &page, const QString &key)
{
    for (ZazodColorTreeItem *item : page.colorTab()->tree()->colorRows()) {
        if (item->colorItem().key == key)
            return item;
    }
    return nullptr;
}

// Builds an answer that runs work on the open dialog and then closes it with result. Both are
// captured by value, since the lambda runs long after this function has returned. A QVERIFY that
// fails inside work leaves only that lambda: the failure is recorded, but the dialog is still
// answered and the test goes on.
VDialogResponder::Answer interact(int result, const std::function<void(QWidget *)> &work)
{
    VDialogResponder::Answer a;
    a.interact = [result, work](QWidget *dialog) {
        work(dialog);
        return result;
    };
    return a;
}

// Expects the progress dialog of the given label.
void expectProgress(VScriptedDialogResponder &responder)
{
    // Matches on the class name alone. The label is not looked at here; tests that care read it
    // afterwards from the recorded requests.
    responder.expect(VDialogResponder::Dialog, 0, QStringLiteral("VProgressDialog"));
}

// Edits a user schema on every tab: background colour, font, the italic
// of default style 3 and TPlain's Keyword italic.
void editEveryTab(ZazodSchemaConfigPage &page, VScriptedDialogResponder &responder)
{
    // The colour must be queued before the cell is edited, because editing it opens the colour
    // dialog at once. Callers queue their own later dialogs after this function, so the answers
    // stay in the order in which the dialogs appear.
    responder.expect(VDialogResponder::ColorDialog, answer(QDialog::Accepted, QColor(11, 22, 33)));
    editCell(page.colorTab()->tree(), colorRow(page, QStringLiteral("Color Background")), 1);
    // setFont only fills the chooser. The signal sent by hand stands for the user's pick, so the
    // tab learns of the font without relying on setFont to announce it.
    page.fontTab()->fontChooser()->setFont(QFont(QStringLiteral("Serif"), 19));
    Q_EMIT page.fontTab()->fontChooser()->fontSelected(page.fontTab()->fontChooser()->font());
    // Row 3 of the tree is default style 3; roundTrip later reads the italic back from index 3 of
    // the default attributes.
    editCell(page.defaultStylesTab()->styleTree(), page.defaultStylesTab()->styleTree()->topLevelItem(3),
             ZazodStyleTreeWidgetItem::Italic);
    // The number of a highlighting serves as its index in the combo too. hlChanged is then called
    // directly, so the rows of TPlain are loaded whichever signal the tab listens to, and the
    // Keyword row can be found below.
    page.highlightTab()->hlCombo()->setCurrentIndex(hlNumber(QStringLiteral("TPlain")));
    page.highlightTab()->hlChanged(hlNumber(QStringLiteral("TPlain")));
    editCell(page.highlightTab()->styleTree(), rowNamed(page.highlightTab()->styleTree(), QStringLiteral("Keyword")),
             ZazodStyleTreeWidgetItem::Italic);
}
}

// Each test prepares the stores first and builds its page afterwards, since the page takes its
// schemas from them. Dialogs never wait for a user: a responder on the stack holds the answers,
// queued before the call that opens the dialogs, and keeps a record of the requests for later
// checks.
class OrvikSchemaConfigPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void layout();
    void deleteButton();
    void deleteTheDefaultSchema();
    void deleteAnotherSchema();
    void newSchema();
    void newSchemaRefused_data();
    void newSchemaRefused();
    void newSchemaDroppedByReload();
    void applyWritesAndRefreshes();
    void applyReachesEveryView();
    void combosKeepRawNames();
    void resetAndDefaults();
    void changeTracking();
    void exportWholeSchema();
    void exportCancelledProgress();
    void exportOverwritesTheFile();
    void cancelledFileDialogs();
    void userSchemaNamedLikeATranslation();
    void exportFailureReported();
    void importRefused_data();
    void importRefused();
    void importAsExistingNameAsksAgain();
    void importSkipsUnknownHighlightings();
    void roundTrip();

private:
    // Shared by the whole run, but used only by applyWritesAndRefreshes, which needs a view that
    // is already open when the page applies.
    ZazodDocument *m_doc = nullptr;
};

// The test highlightings come first, so TPlain and TGroups are in place before a document or a
// page asks the highlighting manager for them.
void OrvikSchemaConfigPageTest::initTestCase()
{
    QVERIFY(writeDefinitions());
    QCoreApplication::setApplicationName(QStringLiteral("Schemer"));
    m_doc = new ZazodDocument;
}

void OrvikSchemaConfigPageTest::cleanupTestCase()
{
    delete m_doc;
}

// Runs before each test and each data row. The global renderer config lives as long as the
// process, so a schema set by one test, such as "Yours" in deleteAnotherSchema, would otherwise be
// the default in the next. Many tests count on a fresh page that opens on Normal.
void OrvikSchemaConfigPageTest::init()
{
    cleanStores();
    ZazodRendererConfig::global()->setSchema(QStringLiteral("Normal"));
}

void OrvikSchemaConfigPageTest::layout()
{
    ZazodSchemaConfigPage page(nullptr);
    QStringList tabs;
    for (int i = 0; i < page.tabWidget()->count(); ++i)
        tabs << page.tabWidget()->tabText(i);
    QCOMPARE(tabs, (QStringList{"Colors", "Font", "Default Text Styles", "Highlighting Text Styles"}));
    QLabel *label = nullptr;
    // The label is found through its buddy and not through its text, so that a wrong text fails
    // the comparison below instead of the search.
    for (QLabel *l : page.findChildren<QLabel *>()) {
        if (l->buddy() == page.defaultSchemaCombo())
            label = l;
    }
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("&Default schema for %1:").arg(VGlobal::caption()));
    // Both combos must offer the same schemas, with the same raw names, in the same order.
    QCOMPARE(comboData(page.schemaCombo()), comboData(page.defaultSchemaCombo()));
    QCOMPARE(page.currentSchema(), QStringLiteral("Normal"));
}

void OrvikSchemaConfigPageTest::deleteButton()
{
    // A config group without entries does not count as existing, so a dummy entry makes "Mine" a
    // user schema that sets nothing of its own. The page writes the same entry for a new schema,
    // as newSchema checks.
    store()->schema(QStringLiteral("Mine")).writeEntry("dummy", "prevent-empty-group");
    ZazodSchemaConfigPage page(nullptr);
    // The page opens on Normal, the global schema, which is a shipped one.
    QVERIFY(!page.deleteButton()->isEnabled());
    select(page.schemaCombo(), QStringLiteral("Printing"));
    QVERIFY(!page.deleteButton()->isEnabled());
    select(page.schemaCombo(), QStringLiteral("Mine"));
    QVERIFY(page.deleteButton()->isEnabled());
    QCOMPARE(page.currentSchema(), QStringLiteral("Mine"));
    // Shipped schemas are never deleted, whatever calls the slot.
    select(page.schemaCombo(), QStringLiteral("Printing"));
    page.deleteSchema();
    QVERIFY(store()->config().hasGroup(QStringLiteral("Printing")));
}

void OrvikSchemaConfigPageTest::deleteTheDefaultSchema()
{
    store()->schema(QStringLiteral("Mine")).writeEntry("dummy", "prevent-empty-group");
    // The styles of a schema live in the highlighting configuration, apart from its colours and
    // font. This entry is there to see what becomes of them when the schema goes.
    VConfigGroup(hlConfig(), QStringLiteral("Highlighting TPlain - Schema Mine"))
        .writeEntry("TPlain:Keyword", "1,,,1,,,,,,,---");
    hlConfig()->sync();
    ZazodRendererConfig::global()->setSchema(QStringLiteral("Mine"));
    ZazodSchemaConfigPage page(nullptr);
    // "Mine" is the global schema, so the page opens with it in both combos and deleteSchema needs
    // no selection first.
    QCOMPARE(page.defaultSchemaCombo()->currentData().toString(), QStringLiteral("Mine"));
    QVERIFY(!page.hasChanged());
    page.deleteSchema();
    // With the shown schema and the default both gone, each combo has to fall back to Normal.
    // Keeping the old index would silently pick whichever schema moved into that place.
    QCOMPARE(page.schemaCombo()->currentData().toString(), QStringLiteral("Normal"));
    QCOMPARE(page.defaultSchemaCombo()->currentData().toString(), QStringLiteral("Normal"));
    QCOMPARE(page.schemaCombo()->findData(QStringLiteral("Mine")), -1);
    QCOMPARE(page.defaultSchemaCombo()->findData(QStringLiteral("Mine")), -1);
    // The default schema is now another one, and that is a change to apply. The store, in
    // contrast, loses the group at once, before apply.
    QVERIFY(page.hasChanged());
    QVERIFY(!store()->config().hasGroup(QStringLiteral("Mine")));

    page.apply();
    // The raw file is read as well as the config, because the config in memory lost the group
    // earlier and says nothing about what reached the disk.
    QCOMPARE(ZazodRendererConfig::global()->schema(), QStringLiteral("Normal"));
    QVERIFY2(
        !VexaTest::readFile(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("orvikschemarc")).contains("[Mine]"),
        "the deleted schema is still in the file");
    // Its styles stay in the highlighting configuration.
    QCOMPARE(itemEntry("TPlain", "Mine", "TPlain:Keyword"), QStringLiteral("1,,,1,,,,,,,---"));
}

// The deleted schema is the one shown but not the default. The first combo goes to Normal, not to
// the default "Yours", while the default combo keeps its choice even though the entries around it
// shift.
void OrvikSchemaConfigPageTest::deleteAnotherSchema()
{
    store()->schema(QStringLiteral("Mine")).writeEntry("dummy", "prevent-empty-group");
    store()->schema(QStringLiteral("Yours")).writeEntry("dummy", "prevent-empty-group");
    ZazodRendererConfig::global()->setSchema(QStringLiteral("Yours"));
    ZazodSchemaConfigPage page(nullptr);
    select(page.schemaCombo(), QStringLiteral("Mine"));
    page.deleteSchema();
    QCOMPARE(page.schemaCombo()->currentData().toString(), QStringLiteral("Normal"));
    QCOMPARE(page.defaultSchemaCombo()->currentData().toString(), QStringLiteral("Yours"));
    QCOMPARE(comboData(page.schemaCombo()), comboData(page.defaultSchemaCombo()));
    QVERIFY(store()->config().hasGroup(QStringLiteral("Yours")));
}

void OrvikSchemaConfigPageTest::newSchema()
{
    ZazodSchemaConfigPage page(nullptr);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::InputDialog, answer(QDialog::Accepted, QStringLiteral("Fresh")));
    // Without an argument newSchema asks for the name. Tests that don't care about the dialog pass
    // the name and get no question.
    QVERIFY(page.newSchema());
    const VDialogResponder::Request request = responder.requests().first();
    QCOMPARE(request.caption, QStringLiteral("Name for New Schema"));
    QCOMPARE(request.text, QStringLiteral("Name:"));
    QCOMPARE(request.initialValue.toString(), QStringLiteral("New Schema"));
    QCOMPARE(page.schemaCombo()->currentData().toString(), QStringLiteral("Fresh"));
    QCOMPARE(page.currentSchema(), QStringLiteral("Fresh"));
    QVERIFY(page.deleteButton()->isEnabled());
    // The new name is offered as a default at once, although the schema is not in the store until
    // apply.
    QVERIFY2(page.defaultSchemaCombo()->findData(QStringLiteral("Fresh")) >= 0,
             qPrintable(comboData(page.defaultSchemaCombo()).join(QLatin1Char('|'))));
    QVERIFY(!store()->config().hasGroup(QStringLiteral("Fresh")));

    page.apply();
    // Nothing was edited, so there is no colour or font to write. The dummy entry is what makes
    // the new group exist in the store.
    QVERIFY(store()->config().hasGroup(QStringLiteral("Fresh")));
    QCOMPARE(store()->config().entryMap(QStringLiteral("Fresh")).value("dummy"), QStringLiteral("prevent-empty-group"));
    // Apply fills the combos again, and the new schema must still be the one shown.
    QCOMPARE(page.schemaCombo()->currentData().toString(), QStringLiteral("Fresh"));
}

// The exists column tells whether a message box follows the name dialog. A cancelled, empty or
// blank name is dropped without a word, while a taken one, the user's or a shipped one, is
// reported.
void OrvikSchemaConfigPageTest::newSchemaRefused_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("cancelled") << int(QDialog::Rejected) << "" << false;
    QTest::newRow("empty") << int(QDialog::Accepted) << "" << false;
    QTest::newRow("blank") << int(QDialog::Accepted) << "   " << false;
    QTest::newRow("exists") << int(QDialog::Accepted) << "Mine" << true;
    QTest::newRow("a shipped one") << int(QDialog::Accepted) << "Printing" << true;
}

void OrvikSchemaConfigPageTest::newSchemaRefused()
{
    QFETCH(int, result);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    store()->schema(QStringLiteral("Mine")).writeEntry("dummy", "prevent-empty-group");
    ZazodSchemaConfigPage page(nullptr);
    const QStringList before = comboData(page.schemaCombo());
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::InputDialog, answer(result, name));
    // The second answer is queued just for the rows where a message box is due.
    if (exists)
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok);
    QVERIFY(!page.newSchema());
    if (exists) {
        // Request 0 is the name dialog and request 1 the message box.
        QCOMPARE(responder.requests().at(1).text,
                 QStringLiteral("<p>The schema %1 already exists.</p><p>Please choose a different schema name.</p>")
                     .arg(name));
        QCOMPARE(responder.requests().at(1).caption, QStringLiteral("New Schema"));
    }
    QCOMPARE(comboData(page.schemaCombo()), before);
    QCOMPARE(page.currentSchema(), QStringLiteral("Normal"));
    // Applying after the refusal shows that the rejected name was not kept aside and written as a
    // group after all.
    page.apply();
    QVERIFY(!store()->config().hasGroup(QString()));
    QVERIFY(!store()->config().hasGroup(QStringLiteral("   ")));
}

void OrvikSchemaConfigPageTest::newSchemaDroppedByReload()
{
    ZazodSchemaConfigPage page(nullptr);
    QVERIFY(page.newSchema(QStringLiteral("Fleeting")));
    // A new schema that was not applied exists in the page alone, so loading the page again must
    // remove it from both combos. The page then returns to Normal, still the global schema.
    page.reload();
    QCOMPARE(page.schemaCombo()->findData(QStringLiteral("Fleeting")), -1);
    QCOMPARE(page.defaultSchemaCombo()->findData(QStringLiteral("Fleeting")), -1);
    QCOMPARE(page.currentSchema(), QStringLiteral("Normal"));
}

void OrvikSchemaConfigPageTest::applyWritesAndRefreshes()
{
    const int plain = hlNumber(QStringLiteral("TPlain"));
    // Asking for the attributes of "Mine" before that schema exists puts a list of default colours
    // into the cache. Without this call there would be no old list that apply could fail to
    // refresh.
    ZazodHighlighting *highlighting = ZazodHlManager::self()->getHl(plain);
    // A cached list that apply must rebuild.
    const QColor before = highlighting->attributes(QStringLiteral("Mine")).at(0)->foreground().color();
    // The view is open before the page applies and has no schema of its own, so it has to follow
    // the global one. The unique_ptr deletes it at the end of this test, well before the shared
    // document goes.
    std::unique_ptr<Penna::View> view(m_doc->createView(nullptr));

    ZazodSchemaConfigPage page(nullptr);
    QVERIFY(page.newSchema(QStringLiteral("Mine")));
    // Making "Mine" the default is what lets apply reach the renderers. With Normal still the
    // default, the colours would be stored, yet no renderer would show them.
    select(page.defaultSchemaCombo(), QStringLiteral("Mine"));
    VScriptedDialogResponder responder;
    editEveryTab(page, responder);
    // The default style "Normal" of Mine gets a text colour of its own.
    responder.expect(VDialogResponder::ColorDialog, answer(QDialog::Accepted, QColor(1, 2, 250)));
    editCell(page.defaultStylesTab()->styleTree(), page.defaultStylesTab()->styleTree()->topLevelItem(0),
             ZazodStyleTreeWidgetItem::Foreground);
    page.apply();

    // Colours and font into the store, on disk.
    ZazodSchemaManager fresh;
    // A second manager loads the schemas anew, so these values come from the file and not from the
    // memory of the manager the page uses.
    QCOMPARE(fresh.schema(QStringLiteral("Mine")).readEntry("Color Background", QColor()), QColor(11, 22, 33));
    QCOMPARE(fresh.schema(QStringLiteral("Mine")).readEntry("Font", QFont()).pointSize(), 19);
    // Styles into orviksyntaxhighlightingrc, on disk.
    VConfig written(SyntaxTest::rcPath(), VConfig::SimpleConfig);
    // Passing a config makes itemEntry read from that one, here a second VConfig opened on the
    // written file. Below, "Normal" is the name of a default style, not of the schema.
    QVERIFY2(!itemEntry("TPlain", "Mine", "TPlain:Keyword", &written).isEmpty(), "no Keyword style was written");
    QVERIFY(VConfigGroup(&written, QStringLiteral("Default Item Styles - Schema Mine")).hasKey("Normal"));
    // The attribute lists are rebuilt and the renderers re-read the schema.
    QCOMPARE(highlighting->attributes(QStringLiteral("Mine")).at(0)->foreground().color(), QColor(1, 2, 250));
    // Shows that the colour really changed. Had the old one been the same by chance, the check
    // above would pass without a rebuilt list.
    QVERIFY2(before != QColor(1, 2, 250), qPrintable(before.name()));
    QCOMPARE(ZazodRendererConfig::global()->schema(), QStringLiteral("Mine"));
    QCOMPARE(ZazodRendererConfig::global()->backgroundColor(), QColor(11, 22, 33));
    // The background is checked in the global config and again in the config of the open view,
    // since that view must follow as well.
    QCOMPARE(static_cast<ZazodView *>(view.get())->renderer()->config()->backgroundColor(), QColor(11, 22, 33));
    QVERIFY(!page.hasChanged());
    // The tabs show the schema again, with what was applied.
    QCOMPARE(page.currentSchema(), QStringLiteral("Mine"));
    QVERIFY(!colorRow(page, QStringLiteral("Color Background"))->useDefaultColor());
    // Showing the schema again must replace the rows, not add to them; a tree filled twice without
    // being cleared would have more than these two children.
    QCOMPARE(page.highlightTab()->styleTree()->topLevelItem(0)->childCount(), 2);
}

namespace
{
// The height of the band of colour painted down the right edge of the
// text area, from its first row of that colour; 0 when there is none.
int bandHeight(ZazodView *view, const QColor &color, int *top)
{
    // grab() paints the widget into a pixmap, so the result shows what the view draws now. The
    // rows counted are image pixels, which match widget coordinates at a device pixel ratio of 1.
    const QImage image = view->viewInternal()->grab().toImage();
    // Two pixels from the right, so x is 698 in an image 700 wide. A short line has no glyphs
    // there that could interrupt the band.
    const int x = image.width() - 2;
    // Stays -1 until the colour is met, and that is also what the caller gets in top when it never
    // is.
    int first = -1;
    int height = 0;
    // Measures the first unbroken run and then stops. With other colours in rows 0 to 17, the band
    // in 18 to 35 and another colour in row 36, first is 18, height reaches 18 and the loop ends
    // at 36.
    for (int y = 0; y < image.height(); ++y) {
        if (QColor(image.pixel(x, y)) != color) {
            if (first >= 0)
                break;
            continue;
        }
        if (first < 0)
            first = y;
        ++height;
    }
    *top = first;
    return height;
}
}

// A font and colour changed on the default schema, under the same name:
// after apply every view of every document, in two windows and split panes,
// with and without dynamic word wrap, paints with them, its rows as high as
// the new font's lines. A view with a schema of its own keeps its font.
void OrvikSchemaConfigPageTest::applyReachesEveryView()
{
    ZazodSchemaConfigPage page(nullptr);
    // "Mine" is made the default and applied before anything is measured. The second apply below
    // then keeps the schema name, so the views have to refresh because the content changed, not
    // because they are given another schema.
    QVERIFY(page.newSchema(QStringLiteral("Mine")));
    select(page.defaultSchemaCombo(), QStringLiteral("Mine"));
    page.apply();
    QCOMPARE(ZazodRendererConfig::global()->schema(), QStringLiteral("Mine"));

    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("line %1 ").arg(i).repeated(i % 3 == 0 ? 30 : 1);
    // Declared before the windows and so destroyed after them. If a check fails and the test
    // returns early, the windows delete their views while the documents still exist.
    std::vector<std::unique_ptr<ZazodDocument>> docs;
    for (int i = 0; i < 3; ++i) {
        docs.emplace_back(new ZazodDocument);
        docs.back()->setText(lines.join(QLatin1Char('\n')));
    }
    // Two windows, each split in two; the first document in both.
    QWidget windows[2];
    // Filled window by window: views 0 and 1 show documents 0 and 1, views 2 and 3 show documents
    // 0 and 2. Document 0 is thus open in both windows, and view 3 is alone with its document.
    QList<ZazodView *> views;
    for (int w = 0; w < 2; ++w) {
        auto *layout = new QHBoxLayout(&windows[w]);
        auto *splitter = new QSplitter(w == 0 ? Qt::Horizontal : Qt::Vertical, &windows[w]);
        layout->addWidget(splitter);
        for (ZazodDocument *doc : {docs[0].get(), docs[w + 1].get()}) {
            auto *view = static_cast<ZazodView *>(doc->createView(splitter));
            splitter->addWidget(view);
            views << view;
        }
        windows[w].resize(700, 500);
        windows[w].show();
        // Sizes and scroll bar steps are only meaningful once the window has been laid out and
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(&windows[w]));
    }
    views[0]->config()->setDynWordWrap(true);
    views[1]->config()->setDynWordWrap(false);
    views[2]->config()->setDynWordWrap(true);
    // A schema of its own: the one made for paper.
    ZazodView *printing = views[3];
    // Set on the config of this view alone. From here on it no longer follows the global schema,
    // and its font is kept to compare with after the apply.
    printing->renderer()->config()->setSchema(QStringLiteral("Printing"));
    const QFont printingFont = printing->renderer()->config()->font();
    // Lets the views handle the wrap and schema changes first, so the old height is read from a
    // settled layout.
    QCoreApplication::processEvents();
    const int oldHeight = views[0]->renderer()->lineHeight();

    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Nine points more than now, 19 in place of 10 for example, so that the rows must grow;
    // otherwise a view that kept its old height would go unnoticed.
    font.setPointSize(ZazodRendererConfig::global()->font().pointSize() + 9);
    page.fontTab()->fontChooser()->setFont(font);
    Q_EMIT page.fontTab()->fontChooser()->fontSelected(font);
    VScriptedDialogResponder responder;
    const QColor band(12, 200, 34);
    responder.expect(VDialogResponder::ColorDialog, answer(QDialog::Accepted, band));
    editCell(page.colorTab()->tree(), colorRow(page, QStringLiteral("Color Highlighted Line")), 1);
    page.apply();
    // No answer is left over, so the colour dialog did open and the band colour was taken.
    QCOMPARE(responder.pendingAnswers(), 0);

    // The height of the new font as the global config computes it is the measure for the views
    // that follow it. The view with its own schema is measured against its own config.
    const int height = ZazodRendererConfig::global()->lineHeight();
    QVERIFY2(height > oldHeight, qPrintable(QStringLiteral("%1 after %2").arg(height).arg(oldHeight)));
    for (ZazodView *view : qAsConst(views)) {
        const QString which = QStringLiteral("view %1").arg(views.indexOf(view));
        ZazodViewInternal *area = view->viewInternal();
        const bool own = view == printing;
        QCOMPARE(view->renderer()->currentFont().pointSize(), (own ? printingFont : font).pointSize());
        const int expected = own ? view->renderer()->config()->lineHeight() : height;
        QVERIFY2(
            view->renderer()->lineHeight() == expected,
            qPrintable(which
                       + QStringLiteral(": rows %1 high, not %2").arg(view->renderer()->lineHeight()).arg(expected)));
        // Whole rows only, by integer division: an area 470 high with rows of 24 shows 19 lines,
        // not 20. The page step of the scroll bar has to agree, or paging would skip or repeat
        // lines.
        QCOMPARE(area->linesDisplayed(), area->height() / expected);
        QCOMPARE(area->verticalScrollBar()->pageStep(), area->height() / expected);
        const auto y = [area](int line) { return area->cursorToCoordinate(Penna::Cursor(line, 0), false, false).y(); };
        // Line 0 wraps where wrapping is on, line 1 never does.
        QCOMPARE((y(1) - y(0)) % expected, 0);
        QCOMPARE(y(2) - y(1), expected);
        // A line edited after the change is painted in a row of the new
        // height, its current-line band in the new colour.
        view->setCursorPosition(Penna::Cursor(1, 0));
        // Document 0 is edited twice, through view 0 and view 2, and both insertions land in the
        // same line. It stays short, so the heights checked here are not affected.
        view->doc()->insertText(Penna::Cursor(1, 0), QStringLiteral("gy"));
        QCoreApplication::processEvents();
        // The band colour was changed in "Mine" only, so the view on Printing has no such band to
        // look for.
        if (own)
            continue;
        int top = -1;
        QVERIFY2(bandHeight(view, band, &top) == expected, qPrintable(which));
        QCOMPARE(top, y(1));
    }
    // The views are deleted by hand, before the windows that hold them and the documents they
    // show.
    qDeleteAll(views);
}

void OrvikSchemaConfigPageTest::combosKeepRawNames()
{
    // "zeta" sorts after "Alpha"; after apply the new schema "Alpha" sorts
    // before it, and both combos still show what they showed.
    store()->schema(QStringLiteral("zeta")).writeEntry("dummy", "prevent-empty-group");
    ZazodSchemaConfigPage page(nullptr);
    select(page.defaultSchemaCombo(), QStringLiteral("zeta"));
    QVERIFY(page.newSchema(QStringLiteral("Alpha")));
    // Until apply the new schema stands after "zeta"; its index is kept to show that the list
    // really was sorted anew.
    const int alphaBefore = page.schemaCombo()->findData(QStringLiteral("Alpha"));
    page.apply();
    QVERIFY2(page.schemaCombo()->findData(QStringLiteral("Alpha")) < alphaBefore,
             qPrintable(QStringLiteral("Alpha at %1, before at %2")
                            .arg(page.schemaCombo()->findData(QStringLiteral("Alpha")))
                            .arg(alphaBefore)));
    // Since the entries moved, a page that remembered the index would now show another schema in
    // each combo. Remembering the raw name is what keeps the choice.
    QCOMPARE(page.schemaCombo()->currentData().toString(), QStringLiteral("Alpha"));
    QCOMPARE(page.defaultSchemaCombo()->currentData().toString(), QStringLiteral("zeta"));
    QCOMPARE(comboData(page.schemaCombo()), comboData(page.defaultSchemaCombo()));
}

void OrvikSchemaConfigPageTest::resetAndDefaults()
{
    store()->schema(QStringLiteral("Mine")).writeEntry("dummy", "prevent-empty-group");
    ZazodRendererConfig::global()->setSchema(QStringLiteral("Mine"));
    // The same steps run once with reset and once with defaults, on a fresh page each time. Both
    // are expected to throw away the pending edits and return to the global schema; neither
    // touches what is stored.
    for (int way = 0; way < 2; ++way) {
        ZazodSchemaConfigPage page(nullptr);
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::ColorDialog, answer(QDialog::Accepted, QColor(Qt::red)));
        // The edit is made while "Mine" is shown, and the page then moves on to Printing. The
        // reset therefore has to drop edits of a schema that is not on screen at that moment.
        editCell(page.colorTab()->tree(), colorRow(page, QStringLiteral("Color Selection")), 1);
        select(page.schemaCombo(), QStringLiteral("Printing"));
        select(page.defaultSchemaCombo(), QStringLiteral("Printing"));
        if (way == 0)
            page.reset();
        else
            page.defaults();
        QCOMPARE(page.schemaCombo()->currentData().toString(), QStringLiteral("Mine"));
        QCOMPARE(page.defaultSchemaCombo()->currentData().toString(), QStringLiteral("Mine"));
        QVERIFY(colorRow(page, QStringLiteral("Color Selection"))->useDefaultColor());
        // Applying afterwards shows that the edit is gone for good and was not merely hidden in
        // the tree.
        page.apply();
        QVERIFY(!store()->schema(QStringLiteral("Mine")).hasKey("Color Selection"));
    }
}

void OrvikSchemaConfigPageTest::changeTracking()
{
    store()->schema(QStringLiteral("Mine")).writeEntry("dummy", "prevent-empty-group");
    ZazodSchemaConfigPage page(nullptr);
    QSignalSpy changed(&page, &Penna::ConfigPage::changed);
    QVERIFY(!page.hasChanged());
    // Looking at another schema changes nothing that could be applied, so no signal is due.
    // Choosing another default schema or editing a style is a change, and each one is announced
    // once.
    select(page.schemaCombo(), QStringLiteral("Mine"));
    select(page.schemaCombo(), QStringLiteral("Printing"));
    QCOMPARE(changed.count(), 0);
    select(page.defaultSchemaCombo(), QStringLiteral("Printing"));
    QCOMPARE(changed.count(), 1);
    editCell(page.defaultStylesTab()->styleTree(), page.defaultStylesTab()->styleTree()->topLevelItem(0),
             ZazodStyleTreeWidgetItem::Bold);
    QCOMPARE(changed.count(), 2);
}

void OrvikSchemaConfigPageTest::exportWholeSchema()
{
    ZazodSchemaConfigPage page(nullptr);
    QVERIFY(page.newSchema(QStringLiteral("Mine")));
    VScriptedDialogResponder responder;
    editEveryTab(page, responder);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.orvikschema"));
    // An export opens three dialogs in a fixed order: the file dialog, the progress of loading the
    // highlightings and the progress of writing them. The answers are queued in that order.
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path), QStringLiteral("getSaveFileName"));
    expectProgress(responder);
    expectProgress(responder);
    page.exportFullSchema();
    const QList<VDialogResponder::Request> requests = responder.requests();
    // Counted from the end, because the colour dialog of editEveryTab was recorded as well. Of the
    // four requests, number 1 is the file dialog, 2 the loading and 3 the writing.
    const VDialogResponder::Request fileRequest = requests.at(requests.size() - 3);
    QCOMPARE(fileRequest.caption, QStringLiteral("Exporting color schema: Mine"));
    QCOMPARE(fileRequest.text, QStringLiteral("*.orvikschema|Zazod color schema"));
    // Only the end is compared, since the suggested name may come with a folder in front.
    QVERIFY2(fileRequest.initialValue.toString().endsWith(QLatin1String("Mine.orvikschema")),
             qPrintable(fileRequest.initialValue.toString()));
    QVERIFY(fileRequest.options & VFileDialog::ConfirmOverwrite);
    QCOMPARE(requests.at(requests.size() - 2).text, QStringLiteral("Loading all highlightings for schema"));
    QCOMPARE(requests.last().text, QStringLiteral("Exporting schema"));

    VConfig file(path, VConfig::SimpleConfig);
    const VConfigGroup head(&file, QStringLiteral("ZazodSchema"));
    QCOMPARE(head.readEntry("full schema", QString()), QStringLiteral("true"));
    QCOMPARE(head.readEntry("schema", QString()), QStringLiteral("Mine"));
    QCOMPARE(head.readEntry("Font", QFont()).pointSize(), 19);
    // Both lists are sorted before they are compared, because the order in which the highlightings
    // are written does not matter, only that none is missing.
    QStringList exported = head.readEntry("highlightings", QStringList());
    QStringList all;
    for (int i = 0; i < ZazodHlManager::self()->highlights(); ++i)
        all << ZazodHlManager::self()->hlName(i);
    exported.sort();
    all.sort();
    QCOMPARE(exported, all);
    const VConfigGroup colors(&file, QStringLiteral("Editor Colors"));
    // The 27 colours are written out in full, also those left at their defaults, so the file does
    // not depend on the defaults where it is imported. The dummy entry of the store must not get
    // in among them.
    QCOMPARE(colors.keyList().size(), 27);
    QCOMPARE(colors.readEntry("Color Background", QColor()), QColor(11, 22, 33));
    QVERIFY(!colors.hasKey("dummy"));
    QVERIFY(VConfigGroup(&file, QStringLiteral("Default Item Styles - Schema Mine")).hasKey("Normal"));
    QVERIFY2(!itemEntry("TPlain", "Mine", "TPlain:Keyword", &file).isEmpty(), "the exported file has no Keyword style");
    // No style of TGroups was edited and its tab was never opened, yet its group is there: a full
    // export covers the untouched highlightings too.
    QVERIFY(file.hasGroup(QStringLiteral("Highlighting TGroups - Schema Mine")));
    // Exporting applies nothing.
    QVERIFY(!store()->config().hasGroup(QStringLiteral("Mine")));
    QVERIFY2(itemEntry("TPlain", "Mine", "TPlain:Keyword").isEmpty(),
             qPrintable(itemEntry("TPlain", "Mine", "TPlain:Keyword")));
}

void OrvikSchemaConfigPageTest::exportCancelledProgress()
{
    ZazodSchemaConfigPage page(nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("normal.orvikschema"));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path));
    expectProgress(responder);
    // The user closes the export's progress at once.
    responder.expect(VDialogResponder::Dialog,
                     interact(0,
                              [](QWidget *dialog) {
                                  QVERIFY(!static_cast<VProgressDialog *>(dialog)->allowCancel());
                                  // The dialog offers no cancel button, but reject() still closes
                                  // it, as the Escape key would. The export takes that as the wish
                                  // to stop.
                                  static_cast<QDialog *>(dialog)->reject();
                              }),
                     QStringLiteral("VProgressDialog"));
    page.exportFullSchema();
    VConfig file(path, VConfig::SimpleConfig);
    const QStringList exported = VConfigGroup(&file, QStringLiteral("ZazodSchema"))
                                     .readEntry("highlightings", QStringList());
    // The list names what was really written. One highlighting went out before the stop, so one
    // name and one matching group must be there; a name without its group would promise styles
    // that the file lacks.
    QCOMPARE(exported.size(), 1);
    int groups = 0;
    for (const QString &group : file.groupList()) {
        if (group.startsWith(QLatin1String("Highlighting ")))
            ++groups;
    }
    QCOMPARE(groups, 1);
    QVERIFY(file.hasGroup(QStringLiteral("Highlighting ") + exported.first() + QStringLiteral(" - Schema Normal")));
    // Stopping cuts short the highlightings only. The colours and the default styles are in the
    // file all the same.
    QVERIFY(file.hasGroup(QStringLiteral("Editor Colors")));
    QVERIFY(file.hasGroup(QStringLiteral("Default Item Styles - Schema Normal")));
}

void OrvikSchemaConfigPageTest::exportOverwritesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.orvikschema"));
    // The file already holds a foreign group and an old key in the very group the export writes.
    // Both must be gone: the export replaces the file and does not merge into it.
    QVERIFY(VexaTest::writeFile(path, "[Stale]\nkey=value\n\n[ZazodSchema]\nold key=1\n"));
    ZazodSchemaConfigPage page(nullptr);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path));
    expectProgress(responder);
    expectProgress(responder);
    page.exportFullSchema();
    VConfig file(path, VConfig::SimpleConfig);
    QVERIFY(!file.hasGroup(QStringLiteral("Stale")));
    QVERIFY(!VConfigGroup(&file, QStringLiteral("ZazodSchema")).hasKey("old key"));
    QCOMPARE(VConfigGroup(&file, QStringLiteral("ZazodSchema")).readEntry("schema", QString()),
             QStringLiteral("Normal"));
}

void OrvikSchemaConfigPageTest::cancelledFileDialogs()
{
    ZazodSchemaConfigPage page(nullptr);
    QVERIFY(page.newSchema(QStringLiteral("Mine")));
    VScriptedDialogResponder responder;
    // expect returns the responder, so calls can be chained. The two file dialogs are told apart
    // by the name of the function that opened them.
    responder.expect(VDialogResponder::FileDialog, QDialog::Rejected, QStringLiteral("getSaveFileName"))
        .expect(VDialogResponder::FileDialog, QDialog::Rejected, QStringLiteral("getOpenFileName"));
    page.exportFullSchema();
    page.importFullSchema();
    QCOMPARE(responder.requests().size(), 2);
    QCOMPARE(page.currentSchema(), QStringLiteral("Mine"));
    // Adding "Mine" does not mark the page as changed by itself, and neither do the two cancelled
    // dialogs.
    QVERIFY(!page.hasChanged());
    QVERIFY(!store()->config().hasGroup(QStringLiteral("Mine")));
}

void OrvikSchemaConfigPageTest::userSchemaNamedLikeATranslation()
{
    // The shipped schema Printing is now shown as "Paper", the same text as the raw name of the
    // user's own schema. The two entries differ only in their data.
    QVERIFY(CatalogTest::useEditorCatalog({{"Color Schema", "Printing", "Paper"}}));
    store()->schema(QStringLiteral("Paper")).writeEntry("Color Background", QColor(4, 5, 6));
    ZazodSchemaConfigPage page(nullptr);
    QVERIFY2(comboData(page.schemaCombo()).contains(QStringLiteral("Paper=Printing")),
             qPrintable(comboData(page.schemaCombo()).join(QLatin1Char('|'))));
    QVERIFY2(comboData(page.schemaCombo()).contains(QStringLiteral("Paper=Paper")),
             qPrintable(comboData(page.schemaCombo()).join(QLatin1Char('|'))));
    // Selecting by raw name must lead to the user's schema, which has a colour of its own and may
    // be deleted. Going by the shown text could end at Printing, which is shown alike but must
    // stay.
    select(page.schemaCombo(), QStringLiteral("Paper"));
    QVERIFY(page.deleteButton()->isEnabled());
    QCOMPARE(page.colorTab()->backgroundColor(), QColor(4, 5, 6));
    select(page.schemaCombo(), QStringLiteral("Printing"));
    QVERIFY(!page.deleteButton()->isEnabled());
    select(page.schemaCombo(), QStringLiteral("Paper"));
    page.deleteSchema();
    QVERIFY(!store()->config().hasGroup(QStringLiteral("Paper")));
    QVERIFY(store()->config().hasGroup(QStringLiteral("Printing")));
    // The entry left over is the translated Printing, so the deletion took the right one of two
    // equal texts.
    QVERIFY2(comboData(page.schemaCombo()).contains(QStringLiteral("Paper=Printing")),
             qPrintable(comboData(page.schemaCombo()).join(QLatin1Char('|'))));
    // An empty catalogue takes the place of the translation, so the tests that follow see the
    // names untranslated again.
    QVERIFY(CatalogTest::useEditorCatalog({}));
}

void OrvikSchemaConfigPageTest::exportFailureReported()
{
    QTemporaryDir dir;
    // A folder where a file is: nothing can be written below it.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QVERIFY(VexaTest::writeFile(blocker, "x"));
    const QString path = blocker + QStringLiteral("/out.orvikschema");
    ZazodSchemaConfigPage page(nullptr);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path));
    // Both progress dialogs still appear, since the failure comes to light only when the file is
    // saved. The message has to name the path that could not be written.
    expectProgress(responder);
    expectProgress(responder);
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    page.exportFullSchema();
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY2(responder.requests().last().text.contains(path), qPrintable(responder.requests().last().text));

    const QString hlPath = blocker + QStringLiteral("/out.orvikhlcolor");
    // Exporting the styles of a single highlighting shows no progress, so the message follows the
    // file dialog directly.
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, hlPath))
        .expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    page.highlightTab()->exportHl();
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY2(responder.requests().last().text.contains(hlPath), qPrintable(responder.requests().last().text));
}

// The head column is the content of the [ZazodSchema] group. The word true is accepted in any mix
// of cases; a value such as yes, or a missing key, means that the file is not a full schema.
void OrvikSchemaConfigPageTest::importRefused_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("true") << QByteArray("full schema=true\n") << true;
    QTest::newRow("mixed case") << QByteArray("full schema=tRuE\n") << true;
    QTest::newRow("false") << QByteArray("full schema=false\n") << false;
    QTest::newRow("something else") << QByteArray("full schema=yes\n") << false;
    QTest::newRow("missing") << QByteArray("schema=Other\n") << false;
}

void OrvikSchemaConfigPageTest::importRefused()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.orvikschema"));
    QVERIFY(VexaTest::writeFile(path, "[ZazodSchema]\n" + head));
    ZazodSchemaConfigPage page(nullptr);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path), QStringLiteral("getOpenFileName"));
    // An accepted file leads on to the question how to import it, which is cancelled here. Both
    // outcomes therefore leave the page as it was, and the same closing checks serve them all.
    if (accepted)
        responder.expect(VDialogResponder::Dialog, QDialog::Rejected, QStringLiteral("VDialog"));
    else
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    page.importFullSchema();
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Importing Color Schema"));
    QCOMPARE(responder.requests().first().text, QStringLiteral("*.orvikschema|Zazod color schema"));
    if (!accepted) {
        QCOMPARE(responder.requests().last().text, QStringLiteral("The file does not contain a full color schema."));
        QCOMPARE(responder.requests().last().caption, QStringLiteral("Fileformat error"));
    }
    QCOMPARE(page.currentSchema(), QStringLiteral("Normal"));
    QVERIFY(!page.hasChanged());
}

void OrvikSchemaConfigPageTest::importAsExistingNameAsksAgain()
{
    store()->schema(QStringLiteral("Taken")).writeEntry("dummy", "prevent-empty-group");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.orvikschema"));
    // The list of highlightings is empty, so the test is about the name and nothing else.
    QVERIFY(VexaTest::writeFile(path, "[ZazodSchema]\nfull schema=true\nschema=Elsewhere\nhighlightings=\n"));
    ZazodSchemaConfigPage page(nullptr);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path));
    // The file's name is free: offered as a new name; the user types a taken one.
    responder.expect(VDialogResponder::Dialog, interact(QDialog::Accepted, [](QWidget *dialog) {
                         // isHidden() tells whether the button itself was hidden. isVisible()
                         // would also be false while its dialog is not on screen and would prove
                         // nothing.
                         QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("radioReplaceExisting"))->isHidden());
                         QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("radioReplaceCurrent"))->isChecked());
                         QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("newName"));
                         QCOMPARE(name->text(), QStringLiteral("Elsewhere"));
                         // The field already shows the name from the file but can't be edited
                         // until importing as a new schema is chosen.
                         QVERIFY(!name->isEnabled());
                         dialog->findChild<QRadioButton *>(QStringLiteral("radioAsNew"))->setChecked(true);
                         QVERIFY(name->isEnabled());
                         name->setText(QStringLiteral("Taken"));
                     }));
    // Asked again, replacing the taken one is offered and chosen.
    responder.expect(VDialogResponder::Dialog, interact(QDialog::Accepted, [](QWidget *dialog) {
                         QRadioButton *existing = dialog->findChild<QRadioButton *>(
                             QStringLiteral("radioReplaceExisting"));
                         // "Taken" is in use, so the second dialog now shows the button that was
                         // hidden in the first and has it checked, with the name in its text.
                         QVERIFY(!existing->isHidden());
                         QVERIFY(existing->isChecked());
                         QCOMPARE(existing->text(), QStringLiteral("Replace existing schema Taken"));
                     }));
    expectProgress(responder);
    page.importFullSchema();
    QCOMPARE(responder.pendingAnswers(), 0);
    // The imported data goes into the schema the user settled on; "Elsewhere", the name in the
    // file, is not used.
    QCOMPARE(page.currentSchema(), QStringLiteral("Taken"));
    QCOMPARE(page.schemaCombo()->currentData().toString(), QStringLiteral("Taken"));
}

void OrvikSchemaConfigPageTest::importSkipsUnknownHighlightings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.orvikschema"));
    // Two things in this file can't be used: a colour that is no colour, and "Gone", a
    // highlighting that does not exist here. Each must be passed over without stopping the rest of
    // the import.
    const QByteArray content = "[Editor Colors]\nColor Background=7,8,9\nColor Selection=not a colour\n\n"
                               "[Highlighting TPlain - Schema Far]\nTPlain:Keyword=1,ff0000ff,,1,,,,,,,---\n\n"
                               "[ZazodSchema]\nfull schema=TRUE\nschema=Far\nhighlightings=Gone,TPlain\n";
    QVERIFY(VexaTest::writeFile(path, content));
    ZazodSchemaConfigPage page(nullptr);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path));
    responder.expect(VDialogResponder::Dialog, interact(QDialog::Accepted, [](QWidget *dialog) {
                         // The name field is left alone, so the new schema takes the name from the
                         // file, "Far".
                         dialog->findChild<QRadioButton *>(QStringLiteral("radioAsNew"))->setChecked(true);
                     }));
    responder.expect(VDialogResponder::Dialog,
                     interact(0,
                              [](QWidget *dialog) {
                                  // The progress counts the names in the file, so "Gone" is one of
                                  // the two steps although nothing is imported for it.
                                  QCOMPARE(static_cast<VProgressDialog *>(dialog)->progressBar()->maximum(), 2);
                                  QVERIFY(!static_cast<VProgressDialog *>(dialog)->allowCancel());
                              }),
                     QStringLiteral("VProgressDialog"));
    page.importFullSchema();
    QCOMPARE(responder.requests().last().text, QStringLiteral("Importing schema"));
    QCOMPARE(page.currentSchema(), QStringLiteral("Far"));
    // The highlighting styles went in at once; the rest waits for apply.
    QCOMPARE(itemEntry("TPlain", "Far", "TPlain:Keyword"), QStringLiteral("1,ff0000ff,,1,,,,,,,---"));
    QCOMPARE(page.colorTab()->backgroundColor(), QColor(7, 8, 9));
    // The unreadable colour leaves its row on the default and does not turn into an invalid colour
    // of the schema's own.
    QVERIFY(colorRow(page, QStringLiteral("Color Selection"))->useDefaultColor());
    QVERIFY(!store()->config().hasGroup(QStringLiteral("Far")));
    // Importing only reads: the file must be byte for byte what it was, with the unknown parts
    // still in it.
    QCOMPARE(VexaTest::readFile(path), content);
}

void OrvikSchemaConfigPageTest::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.orvikschema"));
    {
        // The page lives in a block of its own and is gone before the import begins. What the
        // second page knows comes from the stores and the file, not from edits still held in
        // memory.
        ZazodSchemaConfigPage page(nullptr);
        QVERIFY(page.newSchema(QStringLiteral("Mine")));
        VScriptedDialogResponder responder;
        editEveryTab(page, responder);
        // Applied before the export, so that "Mine" is in the store both as the model for the
        // comparison and as the name the import runs into.
        page.apply();
        responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path));
        expectProgress(responder);
        expectProgress(responder);
        page.exportFullSchema();
    }

    ZazodSchemaConfigPage page(nullptr);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, answer(QDialog::Accepted, path));
    // "Mine" exists: asked to replace it, the user imports as "Copy".
    responder.expect(VDialogResponder::Dialog, interact(QDialog::Accepted, [](QWidget *dialog) {
                         dialog->findChild<QRadioButton *>(QStringLiteral("radioAsNew"))->setChecked(true);
                         dialog->findChild<QLineEdit *>(QStringLiteral("newName"))->setText(QStringLiteral("Copy"));
                     }));
    expectProgress(responder);
    page.importFullSchema();
    QCOMPARE(page.currentSchema(), QStringLiteral("Copy"));
    // The import put the colours and the font into the page only; apply brings them into the
    // store, where they are compared below.
    page.apply();

    const VConfigGroup mine = store()->schema(QStringLiteral("Mine"));
    const VConfigGroup copy = store()->schema(QStringLiteral("Copy"));
    QCOMPARE(copy.readEntry("Color Background", QColor()), mine.readEntry("Color Background", QColor()));
    // The value is checked against the constant too, because two missing entries would both read
    // as an invalid colour and compare as equal.
    QCOMPARE(copy.readEntry("Color Background", QColor()), QColor(11, 22, 33));
    QCOMPARE(copy.readEntry("Font", QFont()), mine.readEntry("Font", QFont()));
    QList<Penna::Attribute::Ptr> mineDefaults, copyDefaults;
    ZazodHlManager::self()->getDefaults(QStringLiteral("Mine"), mineDefaults);
    ZazodHlManager::self()->getDefaults(QStringLiteral("Copy"), copyDefaults);
    // The attributes are dereferenced to compare their content. Two pointers to separate lists
    // would differ even when the styles are the same.
    for (int i = 0; i < ZazodHlManager::defaultStyles(); ++i)
        QVERIFY2(*mineDefaults.at(i) == *copyDefaults.at(i), qPrintable(QString::number(i)));
    QVERIFY(copyDefaults.at(3)->fontItalic());
    const QStringList fields = itemEntry("TPlain", "Copy", "TPlain:Keyword").split(QLatin1Char(','));
    // Counted from 0, field 4 of the entry holds the italic that editEveryTab switched on for
    // Keyword.
    QCOMPARE(fields.value(4), QStringLiteral("1"));
    QList<ZazodExtendedAttribute::Ptr> mineItems, copyItems;
    ZazodHighlighting *plain = ZazodHlManager::self()->getHl(hlNumber(QStringLiteral("TPlain")));
    plain->getZazodExtendedAttributeListCopy(QStringLiteral("Mine"), mineItems);
    plain->getZazodExtendedAttributeListCopy(QStringLiteral("Copy"), copyItems);
    // Equal sizes are checked first, so that the loop over one list can index the other.
    QCOMPARE(copyItems.size(), mineItems.size());
    for (int i = 0; i < mineItems.size(); ++i)
        QVERIFY2(mineItems.at(i)->properties() == copyItems.at(i)->properties(), qPrintable(mineItems.at(i)->name()));
}

// Runs the private slots in the order of their declaration. The moc output has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OrvikSchemaConfigPageTest)

#include "orvikschemaconfigpagetest.moc"
