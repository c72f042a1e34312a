// The editor's configuration pages: which page each number gives, the
// configuration dialog applying them (OK in one batch, Cancel, Apply, a
// dialog that goes away while it runs) and what the pages show and store.

#include "orvikappearanceconfigwidgets.h"
#include "orvikcompletionconfigtab.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikeditconfigtab.h"
#include "orvikeditingconfigwidgets.h"
#include "orvikglobal.h"
#include "orvikindentconfigtab.h"
#include "orvikkeyparser.h"
#include "orvikmodeconfigpage.h"
#include "orvikpartpluginconfigpage.h"
#include "orvikpartpluginmanager.h"
#include "orvikrendererconfig.h"
#include "orviksaveconfigtab.h"
#include "orviksaveconfigwidgets.h"
#include "orvikschemaconfig.h"
#include "orvikspellcheckconfigtab.h"
#include "orvikviewconfig.h"
#include "orvikviewdefaultsconfig.h"
#include "orvikviglobal.h"
#include "orvikviinputmodeconfigtab.h"
#include "vexatest.h"
#include "watchedfifo.h"

#include <rimeo/configwidget.h>

#include <vcharsets.h>
#include <vcombobox.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vencodingprober.h>
#include <vglobal.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vlocale.h>
#include <vmessagebox.h>
#include <vpagedialog.h>
#include <vpluginselector.h>
#include <vscripteddialogresponder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExp>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTreeWidget>
#include <QWhatsThis>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// A document keeps the editor object alive and tells how often the global
// document settings notified.
struct Session {
    Session()
        : document(new ZazodDocument)
        , notices(document.get(), &ZazodDocument::configChanged)
    {
    }
    // The spy connects to the document, so document must stay declared before notices: members are
    // built in the order of their declaration and destroyed in reverse.
    std::unique_ptr<ZazodDocument> document;
    QSignalSpy notices;
};

// Builds an answer that hands the running dialog to work and then ends it with result. The lambda
// keeps its own copy of work, so the answer can outlive this call; what work captures by reference
// must live until the dialog has run.
VDialogResponder::Answer interact(int result, const std::function<void(QWidget *)> &work)
{
    VDialogResponder::Answer answer;
    answer.interact = [result, work](QWidget *dialog) {
        work(dialog);
        return result;
    };
    return answer;
}

// Runs the configuration dialog; work sees it before it ends with result.
void runDialog(VScriptedDialogResponder &responder, int result, const std::function<void(QWidget *)> &work)
{
    // The answer is queued before the dialog starts, because configDialog returns only after the
    // dialog has ended. Tests can therefore check the settings right after this function. The
    // class name ties the answer to the configuration dialog.
    responder.expect(VDialogResponder::Dialog, interact(result, work), QStringLiteral("VPageDialog"));
    ZazodGlobal::self()->configDialog(nullptr);
}

// Searches all descendants of the dialog by type, and gives null when there is no such page.
ZazodEditConfigTab *editPage(QWidget *dialog)
{
    return dialog->findChild<ZazodEditConfigTab *>();
}

QStringList tabTexts(const QWidget *page)
{
    // A page without a tab widget gives an empty list, so the comparison in the test fails with a
    // readable difference instead of a crash.
    const QTabWidget *tabs = page->findChild<QTabWidget *>();
    QStringList texts;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
    return texts;
}

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// What the user picking entry index of the box does.
void choose(QComboBox *box, int index)
{
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is sent by hand for pages that listen to it.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Answers the next file dialog of the responder with path, or cancels it
// when path is empty.
void answerFileDialog(VScriptedDialogResponder &responder, const QString &path)
{
    VDialogResponder::Answer file;
    file.result = path.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
    file.value = path;
    responder.expect(VDialogResponder::FileDialog, file);
}
}

// A page reads the settings when it is built, so a test that needs certain values sets them first
// and creates the page after. Tests of a single page build it without a parent and call apply
// directly; tests of OK, Cancel and Apply run the whole dialog with scripted answers. A Session
// comes first in each of them, as the editor object has to exist before the pages.
class OrvikConfigPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void pagesByNumber_data();
    void pagesByNumber();
    void untouchedOkWritesNothing();
    void okAppliesInOneBatch();
    void cancelAppliesNothing();
    void applyButtonAppliesAtOnce();
    void dialogDeletedWhileRunning();
    void changedFlag();
    void indentationRadios_data();
    void indentationRadios();
    void indentationFollowsTabWidth();
    void tabHandling();
    void viMappings();
    void viImport();
    void viImportKeepsKeyNames();
    void viRemoveSeparateRows();
    void appearance();
    void saveBackupSuffix_data();
    void saveBackupSuffix();
    void saveShowsFlags();
    void extensionsWithoutPlugins();
    void schemaPage();
    void editingTabs();
    void editingSpinBoxes_data();
    void editingSpinBoxes();
    void editingStoredOutOfRange();
    void editingSelectionMode();
    void editingTabKeyHelp();
    void editingOnlyCompletionChanged();
    void spellCheckTab();
    void viDependentBoxesStillWritten();
    void viImportCancelledAndRepeated();
    void viImportOddFiles_data();
    void viImportOddFiles();
    void viImportOnlyRegularFiles_data();
    void viImportOnlyRegularFiles();
    void viMappingTooLong();
    void appearanceForms();
    void saveForms();
    void saveDefaultEncodingIsLocale();
    void saveEncodingLists();
    void saveEncodingRoundTrip();
    void saveUnknownEncodingNames();
    void saveUnnamedProberType();
    void saveAppliesFileTypesUnchanged();
};

// Qt Test runs this after every test and every data row. The loop drops references until the
// editor object is gone, including any that are still held, so the next test starts with a new
// one.
void OrvikConfigPagesTest::cleanup()
{
    while (ZazodGlobal::exists())
        ZazodGlobal::releaseReference();
}

void OrvikConfigPagesTest::pagesByNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("appearance") << 0 << QByteArray("ZazodViewDefaultsConfig");
    QTest::newRow("fonts and colours") << 1 << QByteArray("ZazodSchemaConfigPage");
    QTest::newRow("editing") << 2 << QByteArray("ZazodEditConfigTab");
    QTest::newRow("open/save") << 3 << QByteArray("ZazodSaveConfigTab");
    QTest::newRow("extensions") << 4 << QByteArray("ZazodPartPluginConfigPage");
    // An empty class name stands for no page at all. It covers 5, the first number past the end,
    // and -1, which must not be used as an index.
    QTest::newRow("past the end") << 5 << QByteArray();
    QTest::newRow("negative") << -1 << QByteArray();
}

void OrvikConfigPagesTest::pagesByNumber()
{
    QFETCH(int, number);
    QFETCH(QByteArray, className);
    Session session;
    QWidget parent;
    Penna::ConfigPage *page = ZazodGlobal::self()->configPage(number, &parent);
    if (className.isEmpty()) {
        QVERIFY(!page);
        return;
    }
    QVERIFY(page);
    QCOMPARE(QByteArray(page->metaObject()->className()), className);
    // The parent owns the page through this link and deletes it at the end of the test.
    QCOMPARE(page->parentWidget(), &parent);
}

void OrvikConfigPagesTest::untouchedOkWritesNothing()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->setTabWidth(5);
    // Setting the width has already sent a notice, so the spy is emptied here and counts only what
    // the dialog causes.
    session.notices.clear();
    VScriptedDialogResponder responder;
    runDialog(responder, QDialog::Accepted, [](QWidget *) { });
    QCOMPARE(document->tabWidth(), 5);
    // The dialog's own batch still closes once.
    QCOMPARE(session.notices.count(), 1);
    // No answer left means that the dialog really ran and took it; otherwise the checks above
    // would hold without any dialog.
    QCOMPARE(responder.pendingAnswers(), 0);
}

void OrvikConfigPagesTest::okAppliesInOneBatch()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    const bool wrap = document->wordWrap();
    VScriptedDialogResponder responder;
    // QVERIFY returns from the function it stands in, which is the lambda here. After a failure
    // inside it the dialog still ends with its result and the checks below still run.
    runDialog(responder, QDialog::Accepted, [&](QWidget *dialog) {
        ZazodEditConfigTab *edit = editPage(dialog);
        QVERIFY(edit);
        edit->findChild<QCheckBox *>(QStringLiteral("chkStaticWordWrap"))->toggle();
        edit->findChild<VIntSpinBox *>(QStringLiteral("sbTabWidth"))->setValue(3);
        // Cleared after the edits, so that the count covers only the closing of the dialog. Two
        // settings change, and one notice is expected because all pages are applied inside one
        // batch.
        session.notices.clear();
    });
    QCOMPARE(document->wordWrap(), !wrap);
    QCOMPARE(document->tabWidth(), 3);
    QCOMPARE(session.notices.count(), 1);
}

// Until apply the edits live only in the widgets, so Cancel has nothing to undo: the setting keeps
// its value and no notice is sent.
void OrvikConfigPagesTest::cancelAppliesNothing()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    const bool wrap = document->wordWrap();
    VScriptedDialogResponder responder;
    runDialog(responder, QDialog::Rejected, [&](QWidget *dialog) {
        editPage(dialog)->findChild<QCheckBox *>(QStringLiteral("chkStaticWordWrap"))->toggle();
        session.notices.clear();
    });
    QCOMPARE(document->wordWrap(), wrap);
    QCOMPARE(session.notices.count(), 0);
}

// Presses Apply while the dialog is open and then ends it as cancelled. The value is sampled
// inside the lambda to show that it was stored at once, and checked again afterwards to show that
// Cancel does not take it back.
void OrvikConfigPagesTest::applyButtonAppliesAtOnce()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    const bool wrap = document->wordWrap();
    bool appliedInside = false;
    VScriptedDialogResponder responder;
    runDialog(responder, QDialog::Rejected, [&](QWidget *dialog) {
        editPage(dialog)->findChild<QCheckBox *>(QStringLiteral("chkStaticWordWrap"))->toggle();
        qobject_cast<VDialog *>(dialog)->button(VDialog::Apply)->click();
        appliedInside = document->wordWrap() != wrap;
    });
    QVERIFY(appliedInside);
    QCOMPARE(document->wordWrap(), !wrap);
}

// Destroys the dialog from inside its own run, as happens when its parent goes away. Whoever runs
// the dialog must notice this and touch neither it nor its pages afterwards, so even an accepted
// result stores nothing.
void OrvikConfigPagesTest::dialogDeletedWhileRunning()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    const bool wrap = document->wordWrap();
    QPointer<QWidget> gone;
    VScriptedDialogResponder responder;
    runDialog(responder, QDialog::Accepted, [&](QWidget *dialog) {
        editPage(dialog)->findChild<QCheckBox *>(QStringLiteral("chkStaticWordWrap"))->toggle();
        // A QPointer turns null when its object is destroyed, which lets the check below confirm
        // that the dialog is gone.
        gone = dialog;
        delete dialog;
    });
    QVERIFY(!gone);
    QCOMPARE(document->wordWrap(), wrap);
}

// A page goes by the change signal and not by comparing values. With the setting true at first,
// two toggles store true again; the setting is then made false from outside, and the second apply
// must leave it false because the first one took the flag.
void OrvikConfigPagesTest::changedFlag()
{
    Session session;
    ZazodEditConfigTab page(nullptr);
    QSignalSpy changed(&page, &Penna::ConfigPage::changed);
    QCheckBox *copyCut = page.findChild<QCheckBox *>(QStringLiteral("chkSmartCopyCut"));
    ZazodViewConfig *view = ZazodViewConfig::global();
    const bool before = view->smartCopyCut();
    // On and back off: changed, but nothing different is stored.
    copyCut->toggle();
    copyCut->toggle();
    QVERIFY2(changed.count() > 0, "the page did not signal a change");
    QVERIFY(page.hasChanged());
    page.apply();
    QCOMPARE(view->smartCopyCut(), before);

    // A value set behind the page's back stays when the page applies again
    // without a change.
    view->setSmartCopyCut(!before);
    page.apply();
    QCOMPARE(view->smartCopyCut(), !before);
}

void OrvikConfigPagesTest::indentationRadios_data()
{
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("indentWidth");
    QTest::addColumn<bool>("replaceTabs");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("indentEnabled");
    // Replacing tabs decides first: the last row has equal widths and still gives spaces. Without
    // it, equal widths mean tabs and different widths mean mixed. The indent width can be edited
    // except with tabs, where it has to equal the tab width.
    QTest::newRow("equal widths") << 8 << 8 << false << "rbIndentWithTabs" << false;
    QTest::newRow("different widths") << 8 << 4 << false << "rbIndentMixed" << true;
    QTest::newRow("spaces") << 4 << 4 << true << "rbIndentWithSpaces" << true;
}

void OrvikConfigPagesTest::indentationRadios()
{
    QFETCH(int, tabWidth);
    QFETCH(int, indentWidth);
    QFETCH(bool, replaceTabs);
    QFETCH(QString, checked);
    QFETCH(bool, indentEnabled);
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->setTabWidth(tabWidth);
    document->setIndentationWidth(indentWidth);
    document->setReplaceTabsDyn(replaceTabs);
    ZazodIndentConfigTab tab(nullptr);
    QVERIFY(tab.findChild<QRadioButton *>(checked)->isChecked());
    QCOMPARE(tab.findChild<VIntSpinBox *>(QStringLiteral("sbIndentWidth"))->isEnabled(), indentEnabled);
    // Filling the widgets from the settings must not look like an edit by the user.
    QVERIFY(!tab.hasChanged());
}

void OrvikConfigPagesTest::indentationFollowsTabWidth()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->setTabWidth(8);
    document->setIndentationWidth(8);
    document->setReplaceTabsDyn(false);
    {
        ZazodIndentConfigTab tab(nullptr);
        // While tabs are used for indenting, the indent width follows the tab width: going from 8
        // to 4 moves both boxes to 4, and apply stores 4 for both.
        tab.findChild<VIntSpinBox *>(QStringLiteral("sbTabWidth"))->setValue(4);
        QCOMPARE(tab.findChild<VIntSpinBox *>(QStringLiteral("sbIndentWidth"))->value(), 4);
        tab.apply();
        QCOMPARE(document->tabWidth(), 4);
        QCOMPARE(document->indentationWidth(), 4);
        QVERIFY(!document->replaceTabsDyn());
    }
    // The first tab was destroyed at the end of the block, so only the tab built below reads these
    // widths.
    document->setTabWidth(8);
    document->setIndentationWidth(4);
    ZazodIndentConfigTab tab(nullptr);
    // The stored widths 8 and 4 start as mixed. Choosing tabs lifts the indent width to 8 at once,
    // without an apply.
    tab.findChild<QRadioButton *>(QStringLiteral("rbIndentWithTabs"))->setChecked(true);
    QCOMPARE(tab.findChild<VIntSpinBox *>(QStringLiteral("sbIndentWidth"))->value(), 8);
}

// A stored 1 checks the button for indenting, and the smart button stores 2. An indentation script
// that is not known shows as the first mode, so applying after another edit replaces the unknown
// name with "none".
void OrvikConfigPagesTest::tabHandling()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->setTabHandling(1);
    document->setIndentationMode(QStringLiteral("no such script"));
    ZazodIndentConfigTab tab(nullptr);
    QVERIFY(tab.findChild<QRadioButton *>(QStringLiteral("rbTabIndents"))->isChecked());
    QCOMPARE(tab.findChild<QComboBox *>(QStringLiteral("cmbMode"))->currentIndex(), 0);
    tab.findChild<QRadioButton *>(QStringLiteral("rbTabSmart"))->setChecked(true);
    tab.apply();
    QCOMPARE(document->tabHandling(), 2);
    QCOMPARE(document->indentationMode(), QStringLiteral("none"));
}

void OrvikConfigPagesTest::viMappings()
{
    Session session;
    ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
    // One mapping in each of three modes: normal to be edited, visual to be removed, and command
    // to be left alone because the tab has no table for it.
    vi->addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("<c-a>"), QStringLiteral("dd"),
                   ZazodViGlobal::Recursive);
    vi->addMapping(ZazodViGlobal::VisualModeMapping, QStringLiteral("v"), QStringLiteral("y"),
                   ZazodViGlobal::Recursive);
    vi->addMapping(ZazodViGlobal::CommandModeMapping, QStringLiteral("c"), QStringLiteral("x"),
                   ZazodViGlobal::Recursive);
    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    QTableWidget *visual = tab.findChild<QTableWidget *>(QStringLiteral("tblVisualModeMappings"));
    QCOMPARE(normal->rowCount(), 1);
    QCOMPARE(normal->item(0, 0)->text(), QStringLiteral("<c-a>"));
    QCOMPARE(normal->item(0, 2)->checkState(), Qt::Checked);

    // An added row left empty is dropped; an unchecked box stores a
    // non-recursive mapping; the same command twice keeps the lower row.
    tab.findChild<QPushButton *>(QStringLiteral("btnAddNewRow"))->click();
    QCOMPARE(normal->rowCount(), 2);
    normal->item(0, 2)->setCheckState(Qt::Unchecked);
    // Index 2 is a second row for the command of row 0, below the blank row the button made at
    // index 1. All three cells are filled by hand, as apply skips a row that lacks one of them.
    normal->insertRow(2);
    normal->setItem(2, 0, new QTableWidgetItem(QStringLiteral("<c-a>")));
    normal->setItem(2, 1, new QTableWidgetItem(QStringLiteral("yy")));
    QTableWidgetItem *box = new QTableWidgetItem;
    box->setCheckState(Qt::Unchecked);
    normal->setItem(2, 2, box);
    // Emptying the table stands for removing its rows; apply must then leave the visual mode
    // without mappings.
    visual->setRowCount(0);
    QVERIFY(tab.hasChanged());
    tab.apply();

    // The vi state lists its commands encoded, so the expected one is encoded the same way before
    // it is compared.
    const QString ctrlA = ZazodViKeyParser::self()->encodeKeySequence(QStringLiteral("<c-a>"));
    QCOMPARE(vi->getMappings(ZazodViGlobal::NormalModeMapping), QStringList{ctrlA});
    QCOMPARE(vi->getMapping(ZazodViGlobal::NormalModeMapping, ctrlA), QStringLiteral("yy"));
    QVERIFY(!vi->isMappingRecursive(ZazodViGlobal::NormalModeMapping, ctrlA));
    QVERIFY2(vi->getMappings(ZazodViGlobal::VisualModeMapping).isEmpty(),
             qPrintable(vi->getMappings(ZazodViGlobal::VisualModeMapping).join(QLatin1Char('|'))));
    // The command mode is not shown and stays.
    QCOMPARE(vi->getMappings(ZazodViGlobal::CommandModeMapping).size(), 1);
    // Reading back shows the two rows of one command as a single row and the blank row gone.
    tab.reload();
    QCOMPARE(normal->rowCount(), 1);
}

void OrvikConfigPagesTest::viImport()
{
    Session session;
    QTemporaryDir dir;
    const QString vimrc = dir.filePath(QStringLiteral("vimrc"));
    // Three of the nine lines are imported: the two that start with "nnoremap" and the last one,
    // with "no". The others drop out as a comment, by a name that is not in the list, by upper
    // case, or for having only two words, as "nn x" does.
    QVERIFY(VexaTest::writeFile(vimrc, "\" a comment\n"
                                       "nnoremap <F2> I-- <esc>\n"
                                       "nnoremap  <F3>\n"
                                       "nmap a b\n"
                                       "vnoremap a b\n"
                                       "inoremap a b\n"
                                       "nn x\n"
                                       "NNOREMAP a b\n"
                                       "no q w\n"));
    ZazodViInputModeConfigTab tab(nullptr);
    // The insert tab is in front during the import, to show that the rows go to the normal mode
    // table all the same.
    tab.findChild<QTabWidget *>(QStringLiteral("tabMappingModes"))->setCurrentIndex(1);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer file;
    file.result = QDialog::Accepted;
    file.value = vimrc;
    responder.expect(VDialogResponder::FileDialog, file);
    tab.findChild<QPushButton *>(QStringLiteral("btnImportNormal"))->click();
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    QCOMPARE(normal->rowCount(), 3);
    QCOMPARE(normal->item(0, 0)->text(), QStringLiteral("<F2>"));
    // Only the third word of the line is taken as the replacement; the fourth one is not part of
    // the row.
    QCOMPARE(normal->item(0, 1)->text(), QStringLiteral("I--"));
    QCOMPARE(normal->item(0, 2)->checkState(), Qt::Unchecked);
    // The two spaces in the file leave an empty word between them. That word becomes the command,
    // and the key name moves to the replacement.
    QCOMPARE(normal->item(1, 0)->text(), QString());
    QCOMPARE(normal->item(1, 1)->text(), QStringLiteral("<F3>"));
    QCOMPARE(normal->item(2, 0)->text(), QStringLiteral("q"));
    QCOMPARE(tab.findChild<QTableWidget *>(QStringLiteral("tblInsertModeMappings"))->rowCount(), 0);

    tab.apply();
    ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
    // Three rows are in the table and two are stored, because the empty command is turned down. No
    // message is expected for it, so no answer is queued.
    QCOMPARE(vi->getMappings(ZazodViGlobal::NormalModeMapping).size(), 2);

    // A file that cannot be read: a message, the table unchanged.
    responder.clear();
    file.value = dir.filePath(QStringLiteral("missing"));
    responder.expect(VDialogResponder::FileDialog, file);
    responder.expect(VDialogResponder::MessageBox, 0);
    tab.findChild<QPushButton *>(QStringLiteral("btnImportNormal"))->click();
    QCOMPARE(responder.requests().last().text, QStringLiteral("Unable to open the config file for reading."));
    QCOMPARE(normal->rowCount(), 3);
}

// Names the key notation has no key for ("<leader>") stay as written, in
// the table after apply and in what the vi configuration stores.
void OrvikConfigPagesTest::viImportKeepsKeyNames()
{
    Session session;
    QTemporaryDir dir;
    const QString vimrc = dir.filePath(QStringLiteral("vimrc"));
    QVERIFY(VexaTest::writeFile(vimrc, "nnoremap <leader>w :w<cr>\n"
                                       "nnoremap <localleader><esc> <Nop>\n"
                                       "nnoremap <c-x>q <Plug>z\n"));
    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    // Starts from an empty table, so that the rows counted below come from the file alone.
    normal->setRowCount(0);
    VScriptedDialogResponder responder;
    answerFileDialog(responder, vimrc);
    tab.findChild<QPushButton *>(QStringLiteral("btnImportNormal"))->click();
    tab.apply();
    tab.reload();

    const QStringList shown{"<leader>w", ":w<cr>", "<localleader><esc>", "<Nop>", "<c-x>q", "<Plug>z"};
    QCOMPARE(normal->rowCount(), 3);
    // The list holds command and replacement by turns, so a command stands at an even index with
    // its replacement right after it. Looking the pairs up this way makes the test independent of
    // the order in which the mappings are listed.
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows << normal->item(row, 0)->text() << normal->item(row, 1)->text();
    for (int i = 0; i < shown.size(); i += 2) {
        const int at = rows.indexOf(shown.at(i));
        QVERIFY2(at >= 0 && at % 2 == 0, qPrintable(rows.join(QLatin1Char(' '))));
        QCOMPARE(rows.at(at + 1), shown.at(i + 1));
    }

    // The stored form is looked at through a configuration file in the temporary folder, so
    // nothing is written to the shared configuration for it.
    VConfig config(dir.filePath(QStringLiteral("virc")), VConfig::SimpleConfig);
    VConfigGroup group(&config, QStringLiteral("Vi"));
    ZazodGlobal::self()->viInputModeGlobal()->writeConfig(group);
    const QString stored = group.readEntry("Normal Mode Mapping Keys", QStringList()).join(QLatin1Char(' '));
    QVERIFY2(stored.contains(QLatin1String("<leader>w")) && !stored.contains(QLatin1String("invalid")),
             qPrintable(stored));
}

void OrvikConfigPagesTest::viRemoveSeparateRows()
{
    Session session;
    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    normal->setRowCount(5);
    // Each row carries its old number as text, so the rows that are left can be recognized after
    // the removal.
    for (int i = 0; i < 5; ++i)
        normal->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
    // Rows 1 and 3 are selected as two separate ranges. Removing from the bottom up leaves 0, 2
    // and 4; removing row 1 first would shift the rest and leave 0, 2 and 3.
    normal->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 2), true);
    normal->setRangeSelected(QTableWidgetSelectionRange(3, 0, 3, 2), true);
    tab.findChild<QPushButton *>(QStringLiteral("btnRemoveSelectedRows"))->click();
    QCOMPARE(normal->rowCount(), 3);
    QCOMPARE(normal->item(0, 0)->text(), QStringLiteral("0"));
    QCOMPARE(normal->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(normal->item(2, 0)->text(), QStringLiteral("4"));
}

void OrvikConfigPagesTest::appearance()
{
    Session session;
    ZazodViewConfig *view = ZazodViewConfig::global();
    view->setDynWordWrap(false);
    view->setBookmarkSort(1);
    view->setScrollBarMiniMapAll(false);
    {
        ZazodViewDefaultsConfig page(nullptr);
        Ui_TextareaAppearanceConfigWidget *t = page.textareaUi();
        Ui_BordersAppearanceConfigWidget *b = page.bordersUi();
        // The indicator and the depth matter only with dynamic word wrap, which is off here, so
        // both must be disabled.
        QVERIFY(!t->cmbDynamicWordWrapIndicator->isEnabled());
        QVERIFY(!t->sbDynamicWordWrapDepth->isEnabled());
        QVERIFY(b->rbSortBookmarksByCreation->isChecked());
        // The page itself is not shown in this test, so isVisible would be false for all its
        // widgets. isHidden tells whether this one was hidden on its own account.
        QVERIFY(b->chkScrollbarMiniMapAll->isHidden());
        QVERIFY(t->chkDeveloperMode->isHidden());
        b->rbSortBookmarksByPosition->setChecked(true);
        page.apply();
        QCOMPARE(view->bookmarkSort(), 0);
        // The hidden box was filled with false and wrote false back, so storing the page did not
        // alter the setting.
        QVERIFY(!view->scrollBarMiniMapAll());
    }

    // In simple mode the power user switch shows and asks once.
    ZazodGlobal::self()->setSimpleMode(true);
    ZazodDocumentConfig::global()->setAllowSimpleMode(true);
    ZazodViewDefaultsConfig page(nullptr);
    // With simple mode on and allowed, the two hiding rules turn around: the power user switch is
    // offered and the bookmark order is not.
    QVERIFY(!page.textareaUi()->chkDeveloperMode->isHidden());
    QVERIFY(page.bordersUi()->gbSortBookmarks->isHidden());
    QVERIFY(!page.textareaUi()->chkDeveloperMode->isChecked());
    // Ticking the box disallows simple mode. That differs from the stored true, so the apply below
    // shows its message.
    page.textareaUi()->chkDeveloperMode->setChecked(true);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0);
    page.apply();
    QVERIFY(!ZazodDocumentConfig::global()->allowSimpleMode());
    QCOMPARE(responder.requests().size(), 1);
    // Another edit makes the page store again. The switch now agrees with the stored setting, so
    // the number of requests stays at one.
    page.textareaUi()->chkShowTabs->toggle();
    page.apply();
    QCOMPARE(responder.requests().size(), 1);
    ZazodGlobal::self()->setSimpleMode(false);
}

void OrvikConfigPagesTest::saveBackupSuffix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("storedSuffix");
    // A backup needs a prefix or a suffix, or it would have the name of the file itself. With both
    // empty the page shows a message and falls back to "~"; with either one given it stores the
    // texts as typed, so a prefix can go with an empty suffix.
    QTest::newRow("both empty") << QString() << QString() << true << "~";
    QTest::newRow("prefix only") << "bak-" << QString() << false << "";
    QTest::newRow("suffix only") << QString() << ".old" << false << ".old";
}

void OrvikConfigPagesTest::saveBackupSuffix()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(bool, asks);
    QFETCH(QString, storedSuffix);
    Session session;
    ZazodSaveConfigTab page(nullptr);
    page.uiadv()->edtBackupPrefix->setText(prefix);
    page.uiadv()->edtBackupSuffix->setText(suffix);
    // Typing must mark the page changed, except where the text equals what the fields hold
    // already, an empty prefix with the suffix "~".
    QVERIFY2(page.hasChanged() || (prefix.isEmpty() && suffix == QLatin1String("~")),
             qPrintable(QStringLiteral("no change signalled for prefix '%1', suffix '%2'").arg(prefix).arg(suffix)));
    // An edit that has nothing to do with the backup name, so that apply stores the page in any
    // case.
    page.uiadv()->chkNoSync->toggle();
    VScriptedDialogResponder responder;
    if (asks)
        responder.expect(VDialogResponder::MessageBox, 0);
    page.apply();
    QCOMPARE(responder.requests().size(), asks ? 1 : 0);
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    QCOMPARE(document->backupSuffix(), storedSuffix);
    QCOMPARE(document->backupPrefix(), prefix);
    // The replaced suffix must show in the form too, or the next apply would find the field empty
    // again.
    QCOMPARE(page.uiadv()->edtBackupSuffix->text(), storedSuffix);
}

void OrvikConfigPagesTest::saveShowsFlags()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    // The backup flags are bits, 1 for local files and 2 for remote ones, so 2 checks the remote
    // box alone. The -1 in the two settings below has a meaning of its own and is shown as words,
    // not as a number.
    document->setBackupFlags(2);
    document->setLineLengthLimit(-1);
    document->setSearchDirConfigDepth(-1);
    ZazodSaveConfigTab page(nullptr);
    QVERIFY(!page.uiadv()->chkBackupLocalFiles->isChecked());
    QVERIFY(page.uiadv()->chkBackupRemoteFiles->isChecked());
    QCOMPARE(page.ui()->lineLengthLimit->text(), QStringLiteral("Unlimited"));
    QCOMPARE(page.uiadv()->sbConfigFileSearchDepth->text(), QStringLiteral("Do not use config file"));
    QCOMPARE(page.ui()->cmbEncoding->itemText(0), QStringLiteral("Vexa Default"));
    QVERIFY2(page.ui()->cmbEncodingDetection->count() > 1,
             qPrintable(QStringLiteral("%1 entries").arg(page.ui()->cmbEncodingDetection->count())));
    // None of the values filled in above may count as an edit, even those shown as special text.
    QVERIFY(!page.hasChanged());

    // reset leaves edits alone; defaults touches only its widgets.
    page.uiadv()->edtBackupPrefix->setText(QStringLiteral("x"));
    page.reset();
    QCOMPARE(page.uiadv()->edtBackupPrefix->text(), QStringLiteral("x"));
    page.defaults();
    QVERIFY(page.uiadv()->chkBackupLocalFiles->isChecked());
    QVERIFY(!page.uiadv()->chkBackupRemoteFiles->isChecked());
    QCOMPARE(page.uiadv()->edtBackupSuffix->text(), QStringLiteral("~"));
    QCOMPARE(page.ui()->lineLengthLimit->value(), -1);
    page.apply();
    // The defaults left only the local box checked, which is bit 1. Both limits are still -1, so
    // their special texts are stored as that number again.
    QCOMPARE(document->backupFlags(), 1u);
    QCOMPARE(document->lineLengthLimit(), -1);
    QCOMPARE(document->searchDirConfigDepth(), -1);
}

void OrvikConfigPagesTest::extensionsWithoutPlugins()
{
    Session session;
    ZazodPartPluginManager *manager = ZazodPartPluginManager::self();
    QVERIFY(manager);
    // The rest of the test depends on this: with no plugins there is nothing to tick, load or
    // report.
    QCOMPARE(manager->pluginList().size(), 0);
    ZazodPartPluginConfigPage page(nullptr);
    QVERIFY(page.selector());
    QSignalSpy changed(&page, &Penna::ConfigPage::changed);
    // Applying is tried before and after the defaults, so that neither path may report a change or
    // notify the document when the list is empty.
    page.apply();
    page.defaults();
    page.apply();

    // An empty list under its heading; nothing changed, loaded or told.
    QTreeWidget *tree = page.selector()->findChild<QTreeWidget *>();
    QVERIFY(tree);
    // The one top-level entry is the heading, and the plugins would be its children.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!page.hasChanged());
    QCOMPARE(manager->pluginList().size(), 0);
    QCOMPARE(session.notices.count(), 0);
}

void OrvikConfigPagesTest::schemaPage()
{
    Session session;
    ZazodSchemaConfigPage page(nullptr);
    QComboBox *combo = page.defaultSchemaCombo();
    // The combo carries the schema's name as item data, so the selection is compared with the
    // setting by name and does not depend on the order of the entries.
    QCOMPARE(combo->currentData().toString(), ZazodRendererConfig::global()->schema());
    page.apply();
    QCOMPARE(ZazodRendererConfig::global()->schema(), QStringLiteral("Normal"));
}

void OrvikConfigPagesTest::editingTabs()
{
    Session session;
    ZazodEditConfigTab page(nullptr);
    QCOMPARE(tabTexts(&page), (QStringList{"General", "Text Navigation", "Indentation", "Auto Completion",
                                           "Vi Input Mode", "Spellcheck"}));
    // Each tab fills its own widgets while it is built, and none of that may mark the page around
    // them changed.
    QVERIFY(!page.hasChanged());
}

void OrvikConfigPagesTest::editingSpinBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // The two widths begin at 1 and so reach the singular suffix; the wrap column begins at 20 and
    // never does.
    QTest::newRow("wrap column") << "sbWordWrap" << 20 << 200;
    QTest::newRow("indent width") << "sbIndentWidth" << 1 << 16;
    QTest::newRow("tab width") << "sbTabWidth" << 1 << 16;
}

void OrvikConfigPagesTest::editingSpinBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    Session session;
    ZazodEditConfigTab page(nullptr);
    VIntSpinBox *box = page.findChild<VIntSpinBox *>(name);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    // The suffix follows the value shown, not the one stored.
    box->setValue(minimum);
    QCOMPARE(box->suffix(), minimum == 1 ? QStringLiteral(" character") : QStringLiteral(" characters"));
    // A spin box clamps to its range: the wrap column takes 1 as 20 and then goes to 21, while the
    // widths go from 1 to 2. In both cases the suffix must end up plural.
    box->setValue(1);
    box->setValue(minimum + 1);
    QCOMPARE(box->suffix(), QStringLiteral(" characters"));
    if (minimum == 1) {
        box->setValue(1);
        QCOMPARE(box->text(), QStringLiteral("1 character"));
    }

    VIntSpinBox *center = page.findChild<VIntSpinBox *>(QStringLiteral("sbAutoCenterCursor"));
    // Zero is shown as a word in this box, and other values as the number with its unit.
    center->setValue(0);
    QCOMPARE(center->text(), QStringLiteral("Disabled"));
    center->setValue(3);
    QCOMPARE(center->text(), QStringLiteral("3 lines"));
}

void OrvikConfigPagesTest::editingStoredOutOfRange()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    // Both values lie past what the boxes accept, 20 to 200 and 1 to 16, so the page shows the
    // nearest limits, 200 and 16.
    document->setWordWrapAt(500);
    document->setTabWidth(40);
    ZazodEditConfigTab page(nullptr);
    QCOMPARE(page.findChild<VIntSpinBox *>(QStringLiteral("sbWordWrap"))->value(), 200);
    QCOMPARE(page.findChild<VIntSpinBox *>(QStringLiteral("sbTabWidth"))->value(), 16);
    // Showing the limit is no change of the user's.
    QVERIFY(!page.hasChanged());
    // Without an edit apply writes nothing, so the stored 500 is not cut down to the 200 on
    // display.
    page.apply();
    QCOMPARE(document->wordWrapAt(), 500);
}

void OrvikConfigPagesTest::editingSelectionMode()
{
    Session session;
    ZazodViewConfig *view = ZazodViewConfig::global();
    view->setPersistentSelection(false);
    ZazodEditConfigTab page(nullptr);
    QComboBox *mode = page.findChild<QComboBox *>(QStringLiteral("cbTextSelectionMode"));
    QCOMPARE(itemTexts(mode), (QStringList{"Normal", "Persistent"}));
    // Index 0 is normal and 1 is persistent selection. One page is applied twice here, so the
    // second edit has to mark it changed anew after the first apply took the flag.
    mode->setCurrentIndex(1);
    page.apply();
    QVERIFY(view->persistentSelection());
    mode->setCurrentIndex(0);
    page.apply();
    QVERIFY(!view->persistentSelection());
}

void OrvikConfigPagesTest::editingTabKeyHelp()
{
    Session session;
    ZazodIndentConfigTab tab(nullptr);
    QLabel *label = tab.findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label);
    const QString help = QStringLiteral("If you want <b>Tab</b> to align the current line in the current code block "
                                        "like in emacs, make <b>Tab</b> a shortcut to the action <b>Align</b>.");
    QVERIFY2(label->text().contains(help), qPrintable(label->text()));
    // The link must work with the mouse and with the keyboard, so both flags are checked.
    QVERIFY(label->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    QVERIFY(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    // Stands for a click on the link and passes the help text as the activated target. The popup
    // that follows is a private Qt class, so it is looked up by its class name among the top-level
    // widgets.
    emit label->linkActivated(help);
    bool shown = false;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown = shown || (widget->inherits("QWhatsThat") && widget->isVisible());
    QVERIFY(shown);
    // Closes the popup, which could otherwise still be open in the next test.
    QWhatsThis::hideText();
}

void OrvikConfigPagesTest::editingOnlyCompletionChanged()
{
    Session session;
    ZazodViewConfig *view = ZazodViewConfig::global();
    const bool automatic = view->automaticCompletionInvocation();
    ZazodEditConfigTab page(nullptr);
    page.findChild<QCheckBox *>(QStringLiteral("chkAutoCompletionEnabled"))->toggle();
    QVERIFY(page.hasChanged());
    // Automatic completion belongs to the view settings, while the spy listens to the document
    // settings. Any notice from here on would mean that a tab without a change was applied too.
    session.notices.clear();
    page.apply();
    QCOMPARE(view->automaticCompletionInvocation(), !automatic);
    // No other tab opened a batch on the document settings.
    QCOMPARE(session.notices.count(), 0);
    // The tab's own flag is taken by the apply of the page around it.
    QVERIFY(!page.findChild<ZazodCompletionConfigTab *>()->hasChanged());
}

void OrvikConfigPagesTest::spellCheckTab()
{
    Session session;
    // With a second document open, the first one must still hear of the change once and not once
    // for each document.
    ZazodDocument other;
    VConfigGroup spelling(VGlobal::config().data(), QStringLiteral("Spelling"));
    // Written before the page is built, so that it starts with background checking off.
    spelling.writeEntry(QStringLiteral("checkerEnabledByDefault"), false);
    ZazodEditConfigTab page(nullptr);
    ZazodSpellCheckConfigTab *tab = page.findChild<ZazodSpellCheckConfigTab *>();
    QVERIFY(tab);
    Rimeo::ConfigWidget *widget = tab->configWidget();
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), tab);
    // The settings widget comes first, the form's spacer below it.
    QCOMPARE(tab->layout()->itemAt(0)->widget(), widget);
    QCOMPARE(tab->layout()->itemAt(1)->widget()->objectName(), QStringLiteral("SpellCheckConfigWidget"));
    QVERIFY(!widget->backgroundCheckingEnabled());
    QVERIFY(!page.hasChanged());

    // Applying untouched writes nothing.
    spelling.writeEntry(QStringLiteral("defaultLanguage"), QStringLiteral("xx_YY"));
    // The language was changed without the widget knowing, so it survives only if this apply
    // writes nothing.
    tab->apply();
    QCOMPARE(spelling.readEntry(QStringLiteral("defaultLanguage"), QString()), QStringLiteral("xx_YY"));

    QSignalSpy changed(widget, &Rimeo::ConfigWidget::configChanged);
    // One call has to pass through the whole chain: the widget signals, the tab counts as changed,
    // and so does the page around it.
    widget->setBackgroundCheckingEnabled(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(tab->hasChanged());
    QVERIFY(page.hasChanged());
    session.notices.clear();
    page.apply();
    QVERIFY(!tab->hasChanged());
    QVERIFY(spelling.readEntry(QStringLiteral("checkerEnabledByDefault"), false));
    // The widget writes what it shows, the language it was built with too.
    QCOMPARE(spelling.readEntry(QStringLiteral("defaultLanguage"), QString()), widget->language());
    // The documents heard of it once, in the one batch around the save.
    QCOMPARE(session.notices.count(), 1);
    QVERIFY(ZazodDocumentConfig::global()->onTheFlySpellCheck());
    // These entries are in the shared configuration, so they are removed again for the tests that
    // follow.
    spelling.deleteEntry(QStringLiteral("checkerEnabledByDefault"));
    spelling.deleteEntry(QStringLiteral("defaultLanguage"));
}

void OrvikConfigPagesTest::viDependentBoxesStillWritten()
{
    Session session;
    ZazodViewConfig *view = ZazodViewConfig::global();
    // Vi mode is off, which greys out the two boxes but does not clear them. They start as false
    // and true, are swapped by code, and apply must store the swapped values although neither box
    // is enabled.
    view->setViInputMode(false);
    view->setViInputModeStealKeys(false);
    view->setViRelativeLineNumbers(true);
    ZazodViInputModeConfigTab tab(nullptr);
    QCheckBox *steal = tab.findChild<QCheckBox *>(QStringLiteral("chkViCommandsOverride"));
    QCheckBox *relative = tab.findChild<QCheckBox *>(QStringLiteral("chkViRelLineNumbers"));
    QVERIFY(!steal->isEnabled());
    QVERIFY(!relative->isEnabled());
    QVERIFY(relative->isChecked());
    steal->setChecked(true);
    relative->setChecked(false);
    tab.apply();
    QVERIFY(!view->viInputMode());
    QVERIFY(view->viInputModeStealKeys());
    QVERIFY(!view->viRelativeLineNumbers());
    // Only the widget changes here. The two boxes follow it at once, without an apply or a reload.
    tab.findChild<QCheckBox *>(QStringLiteral("chkViInputModeDefault"))->setChecked(true);
    QVERIFY(steal->isEnabled());
    QVERIFY(relative->isEnabled());
}

void OrvikConfigPagesTest::viImportCancelledAndRepeated()
{
    Session session;
    QTemporaryDir dir;
    const QString vimrc = dir.filePath(QStringLiteral("vimrc"));
    QVERIFY(VexaTest::writeFile(vimrc, "nnoremap <F2> x\n"));
    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    QPushButton *import = tab.findChild<QPushButton *>(QStringLiteral("btnImportNormal"));
    const int before = normal->rowCount();
    VScriptedDialogResponder responder;
    // An empty path answers the file dialog with Cancel. The single request counted below is that
    // dialog, so no error message came after it.
    answerFileDialog(responder, QString());
    import->click();
    QCOMPARE(normal->rowCount(), before);
    QCOMPARE(responder.requests().size(), 1);

    // One answer for each of the two clicks that follow. Importing appends without looking for
    // duplicates, so the same row appears twice.
    answerFileDialog(responder, vimrc);
    answerFileDialog(responder, vimrc);
    import->click();
    import->click();
    QCOMPARE(normal->rowCount(), before + 2);
    QCOMPARE(normal->item(before, 0)->text(), QStringLiteral("<F2>"));
    QCOMPARE(normal->item(before + 1, 0)->text(), QStringLiteral("<F2>"));

    // The file does not exist, so the dialog is followed by a message box, and the rows imported
    // before stay.
    answerFileDialog(responder, dir.filePath(QStringLiteral("missing")));
    responder.expect(VDialogResponder::MessageBox, 0);
    import->click();
    QCOMPARE(responder.requests().last().caption, QStringLiteral("Unable to open file"));
    QCOMPARE(normal->rowCount(), before + 2);
}

void OrvikConfigPagesTest::viImportOddFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("replacement");
    // Only spaces split a line. The first line has a tab after the command name and so counts as
    // two words and drops out; in the second the tab stays inside the command.
    QTest::newRow("tab is no separator") << QByteArray("nnoremap\ta b\nnnoremap x\ty z\n") << 1 << "x\ty" << "z";
    // The carriage return belongs to the line end and must not turn up in the replacement.
    QTest::newRow("crlf") << QByteArray("nnoremap a b\r\nnn c d\r\n") << 2 << "a" << "b";
    // What the two bytes decode to depends on the codec in use, so the command is left null and is
    // not compared. The row and its replacement must still be there.
    QTest::newRow("invalid utf-8") << QByteArray("nnoremap \xff\xfe b\n") << 1 << QString() << "b";
    // A line is at most 17 bytes, so the whole file is below 170000 bytes and well within the size
    // bound.
    QByteArray many;
    for (int i = 0; i < 10000; ++i)
        many += "nnoremap k" + QByteArray::number(i) + " j\n";
    QTest::newRow("10000 lines") << many << 10000 << "k0" << "j";
}

void OrvikConfigPagesTest::viImportOddFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, rows);
    QFETCH(QString, command);
    QFETCH(QString, replacement);
    Session session;
    QTemporaryDir dir;
    const QString vimrc = dir.filePath(QStringLiteral("vimrc"));
    QVERIFY(VexaTest::writeFile(vimrc, content));
    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    normal->setRowCount(0);
    VScriptedDialogResponder responder;
    answerFileDialog(responder, vimrc);
    tab.findChild<QPushButton *>(QStringLiteral("btnImportNormal"))->click();
    QCOMPARE(normal->rowCount(), rows);
    // Null, and not merely empty, is the mark for a command that is not compared.
    if (!command.isNull())
        QCOMPARE(normal->item(0, 0)->text(), command);
    QCOMPARE(normal->item(0, 1)->text(), replacement);
}

void OrvikConfigPagesTest::viImportOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    // The message, with %1 for the file's name; empty when it imports.
    QTest::addColumn<QString>("message");
    const QString irregular = QStringLiteral("%1 is not a regular file and cannot be imported.");
    // The number is MaximumVimrcSize, 1024 times 1024, written out the way the message shows it.
    const QString large = QStringLiteral("%1 is larger than 1048576 bytes and cannot be imported.");
    QTest::newRow("a FIFO") << "fifo" << irregular;
    // The kind of the link's target counts, not the link: this one is refused, while the link to a
    // regular file in the last row is imported.
    QTest::newRow("a symbolic link to a FIFO") << "link to fifo" << irregular;
    QTest::newRow("a folder") << "folder" << irregular;
    // These two rows sit on either side of the bound: 1048577 bytes are refused and 1048576 are
    // still imported.
    QTest::newRow("one byte past the bound") << "past the bound" << large;
    QTest::newRow("at the bound") << "at the bound" << QString();
    QTest::newRow("a symbolic link to a file") << "link to file" << QString();
}

// Only a regular file of bounded size is imported: a FIFO used to hold the
// tab until something wrote to it.
void OrvikConfigPagesTest::viImportOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Session session;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("vimrc"));
    // Declared out here so that the pipe exists until the end, where it is asked whether anything
    // opened it.
    std::unique_ptr<VexaTest::WatchedFifo> fifo;
    const QByteArray mapping("nnoremap a b\n");
    // Matches "fifo" and "link to fifo" alike. The link is made further down, over whatever path
    // was prepared here.
    if (kind.contains(QLatin1String("fifo"))) {
        fifo.reset(new VexaTest::WatchedFifo(dir.filePath(QStringLiteral("pipe"))));
        QVERIFY(fifo->isValid());
        path = fifo->path();
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("vimrc")));
    } else {
        // The comparison counts as 1 when it holds, so only the row past the bound gets the extra
        // byte. The row with the link to a file also uses the full permitted size.
        const qint64 size = ZazodViInputModeConfigTab::MaximumVimrcSize + (kind == QLatin1String("past the bound"));
        // The mapping, then a comment that fills the file to its size.
        QByteArray content = mapping + '"' + QByteArray(int(size - mapping.size() - 2), 'x') + '\n';
        // The mapping has 13 bytes, and the quote and the last line end add 2. At the bound that
        // leaves 1048561 bytes of filler, for 1048576 in all.
        QCOMPARE(qint64(content.size()), size);
        QVERIFY(VexaTest::writeFile(path, content));
    }
    if (kind.startsWith(QLatin1String("link"))) {
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(path, link));
        path = link;
    }

    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    normal->setRowCount(0);
    VScriptedDialogResponder responder;
    answerFileDialog(responder, path);
    if (!message.isEmpty())
        responder.expect(VDialogResponder::MessageBox, 0);
    tab.findChild<QPushButton *>(QStringLiteral("btnImportNormal"))->click();
    // Both the file dialog and, where one is expected, the message box must have taken their
    // answers.
    QCOMPARE(responder.pendingAnswers(), 0);
    // Opening a pipe for reading can wait for a writer, so the file has to be recognized without
    // being opened even once.
    if (fifo)
        QVERIFY2(!fifo->wasOpened(), "the FIFO was opened");
    if (message.isEmpty()) {
        // The file dialog is the only request, so no message was shown. The long comment line
        // gives no row, which leaves the one mapping.
        QCOMPARE(responder.requests().size(), 1);
        QCOMPARE(normal->rowCount(), 1);
        QCOMPARE(normal->item(0, 0)->text(), QStringLiteral("a"));
        return;
    }
    // The message names the path that was picked, which for a link is the link and not its target.
    QCOMPARE(responder.requests().last().text, message.arg(path));
    QCOMPARE(normal->rowCount(), 0);
}

// A mapping longer than the vi state keeps is refused with a message when
// the tab is applied; the other rows are stored.
void OrvikConfigPagesTest::viMappingTooLong()
{
    Session session;
    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    normal->setRowCount(2);
    // This is 1048576 characters, far beyond the 65536 that the message names as the limit.
    const QString huge(1 << 20, QLatin1Char('<'));
    // Command and replacement by turns: row 0 takes entries 0 and 1, and row 1 takes entries 2 and
    // 3.
    const QStringList cells{"a", huge, "b", "y"};
    for (int row = 0; row < 2; ++row) {
        QTableWidgetItem *box = new QTableWidgetItem;
        box->setCheckState(Qt::Unchecked);
        normal->setItem(row, 2, box);
        normal->setItem(row, 1, new QTableWidgetItem(cells.at(2 * row + 1)));
        normal->setItem(row, 0, new QTableWidgetItem);
        // As typed: the edit marks the tab changed.
        normal->item(row, 0)->setText(cells.at(2 * row));
    }
    QVERIFY(tab.hasChanged());
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0);
    tab.apply();
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().last().text,
             QStringLiteral("One mapping was not stored: a command or a replacement may be at most 65536 characters "
                            "long."));
    ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
    // Only the row with the long replacement is missing. The refusal does not stop the rows below
    // it from being stored.
    QCOMPARE(vi->getMappings(ZazodViGlobal::NormalModeMapping), QStringList{"b"});
}

void OrvikConfigPagesTest::appearanceForms()
{
    Session session;
    ZazodViewConfig *view = ZazodViewConfig::global();
    view->setScrollBarMiniMap(false);
    ZazodViewDefaultsConfig page(nullptr);
    QCOMPARE(tabTexts(&page), (QStringList{"General", "Borders"}));
    VIntSpinBox *depth = page.textareaUi()->sbDynamicWordWrapDepth;
    QCOMPARE(depth->singleStep(), 10);
    // Zero is shown as a word, and any other depth as a share of the view's width.
    depth->setValue(0);
    QCOMPARE(depth->text(), QStringLiteral("Disabled"));
    depth->setValue(80);
    QCOMPARE(depth->text(), QStringLiteral("80% of View Width"));

    Ui_BordersAppearanceConfigWidget *b = page.bordersUi();
    QCOMPARE(b->spBoxMiniMapWidth->minimum(), 40);
    QCOMPARE(b->spBoxMiniMapWidth->maximum(), 100);
    QCOMPARE(b->spBoxMiniMapWidth->singleStep(), 5);
    QVERIFY(!b->spBoxMiniMapWidth->isEnabled());
    // The width box must follow the mini map box in both directions, directly and without an
    // apply.
    b->chkScrollbarMiniMap->setChecked(true);
    QVERIFY(b->spBoxMiniMapWidth->isEnabled());
    b->chkScrollbarMiniMap->setChecked(false);
    QVERIFY(!b->spBoxMiniMapWidth->isEnabled());
}

void OrvikConfigPagesTest::saveForms()
{
    Session session;
    // Flags 3 are 1 for local files plus 2 for remote ones, so both boxes are checked.
    ZazodDocumentConfig::global()->setBackupFlags(3);
    ZazodSaveConfigTab page(nullptr);
    // A doubled ampersand is how Qt writes a literal one in a tab title; a single one would mark a
    // shortcut key.
    QCOMPARE(tabTexts(&page), (QStringList{"General", "Advanced", "Modes && Filetypes"}));
    QCOMPARE(itemTexts(page.ui()->cmbEOL), (QStringList{"UNIX", "DOS/Windows", "Macintosh"}));
    QVERIFY(page.uiadv()->chkBackupLocalFiles->isChecked());
    QVERIFY(page.uiadv()->chkBackupRemoteFiles->isChecked());
    QVERIFY(!page.hasChanged());
}

void OrvikConfigPagesTest::saveDefaultEncodingIsLocale()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    const QString locale = QString::fromLatin1(VGlobal::locale()->codecForEncoding()->name());
    // The starting encoding has to differ from the locale's, or the test could not see a change.
    // UTF-16 serves unless the locale uses it, and then ISO-8859-1 does.
    const QString other = locale == QLatin1String("UTF-16") ? QStringLiteral("ISO-8859-1") : QStringLiteral("UTF-16");
    QVERIFY(document->setEncoding(other));
    QVERIFY2(document->encoding() != locale, qPrintable(document->encoding()));
    ZazodSaveConfigTab page(nullptr);
    // An index above 0 means that a named encoding is selected and not the default entry at the
    // top.
    QVERIFY2(page.ui()->cmbEncoding->currentIndex() > 0,
             qPrintable(QStringLiteral("index %1").arg(page.ui()->cmbEncoding->currentIndex())));
    // Entry 0 stands for the locale's encoding. Applying it stores the name of that encoding, in
    // the document settings and as the editor's default.
    choose(page.ui()->cmbEncoding, 0);
    page.apply();
    QCOMPARE(document->encoding(), locale);
    QCOMPARE(ZazodGlobal::self()->defaultEncoding(), locale);
}

void OrvikConfigPagesTest::saveEncodingLists()
{
    Session session;
    ZazodSaveConfigTab page(nullptr);
    VCharsets *charsets = VGlobal::charsets();
    QComboBox *encodings = page.ui()->cmbEncoding;
    QComboBox *fallbacks = page.ui()->cmbEncodingFallback;
    // The extra entry is the default at the top, which the fallback list does not have.
    QCOMPARE(encodings->count(), fallbacks->count() + 1);
    int loadable = 0;
    for (const QString &name : charsets->descriptiveEncodingNames()) {
        bool found = false;
        QTextCodec *codec = charsets->codecForName(charsets->encodingForName(name), found);
        // Index 0 is the default entry, so a named encoding counts as listed only above it. The
        // fallback list has no such entry, and there 0 counts as well.
        const bool listed = encodings->findText(name) > 0;
        // An encoding whose codec cannot be found must be in neither list, since choosing it could
        // not be stored.
        QCOMPARE(listed, found && codec != nullptr);
        QCOMPARE(fallbacks->findText(name) >= 0, listed);
        loadable += listed ? 1 : 0;
    }
    // With each listed name checked above, equal counts show that the fallback list holds nothing
    // else.
    QCOMPARE(fallbacks->count(), loadable);

    // The detection list ends before the first type without a name.
    QComboBox *detection = page.ui()->cmbEncodingDetection;
    // The index in this list doubles as the number of the prober type, so the names have to agree
    // position by position.
    for (int i = 0; i < detection->count(); ++i)
        QCOMPARE(detection->itemText(i), VEncodingProber::nameForProberType(VEncodingProber::ProberType(i)));
    QVERIFY2(VEncodingProber::nameForProberType(VEncodingProber::ProberType(detection->count())).isEmpty(),
             qPrintable(VEncodingProber::nameForProberType(VEncodingProber::ProberType(detection->count()))));
}

void OrvikConfigPagesTest::saveEncodingRoundTrip()
{
    QProcess list;
    list.start(QStringLiteral("iconv"), {QStringLiteral("-l")});
    // Without the tool there is nothing to compare with, so the test is skipped and does not fail.
    if (!list.waitForFinished(10000) || list.exitCode() != 0)
        QSKIP("iconv is not available");
    QSet<QString> known;
    // The tool lists names with slashes after them, such as "UTF-8//". The part before the first
    // slash is kept, in upper case, so that the later lookup ignores case.
    for (const QString &name : QString::fromLatin1(list.readAllStandardOutput())
                                   .split(QRegExp(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
        known.insert(name.section(QLatin1Char('/'), 0, 0).toUpper());

    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    ZazodSaveConfigTab page(nullptr);
    VCharsets *charsets = VGlobal::charsets();
    const QString sample = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789.");
    int checked = 0;
    // Starts at 1 to leave out the default entry, whose text is no encoding name.
    for (int i = 1; i < page.ui()->cmbEncoding->count(); ++i) {
        choose(page.ui()->cmbEncoding, i);
        page.apply();
        const QString name = document->encoding();
        bool found = false;
        const QTextCodec *listed = charsets->codecForName(
            charsets->encodingForName(page.ui()->cmbEncoding->itemText(i)), found);
        QCOMPARE(name, QString::fromLatin1(listed->name()));
        // A name that the tool does not know cannot be compared from outside, so only the stored
        // name has been checked for it.
        if (!known.contains(name.toUpper()))
            continue;
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"),
                    {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), name});
        iconv.write(sample.toUtf8());
        // Ends the input. Without this the tool would wait for more, and waitForFinished would run
        // into its time limit.
        iconv.closeWriteChannel();
        QVERIFY(iconv.waitForFinished(10000));
        // The tool can list a charset and still fail to convert to it; such a charset is passed
        // over and not counted.
        if (iconv.exitCode() != 0)
            continue;
        QTextCodec *codec = QTextCodec::codecForName(name.toLatin1());
        QVERIFY2(codec, qPrintable(name));
        // The bytes come from the outside tool and are decoded by the codec found under the stored
        // name. Getting the sample back shows that the name means the same charset to both.
        QCOMPARE(codec->toUnicode(iconv.readAllStandardOutput()), sample);
        ++checked;
    }
    // Guards against passing with nearly every encoding skipped above.
    QVERIFY2(checked >= 10, qPrintable(QString::number(checked)));
}

void OrvikConfigPagesTest::saveUnknownEncodingNames()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    ZazodGlobalConfig *global = ZazodGlobalConfig::global();
    QVERIFY(document->setEncoding(QStringLiteral("ISO-8859-1")));
    // Read back after setting, so that the later comparison uses the name in the form the settings
    // keep it.
    const QString encoding = document->encoding();
    const QString fallback = global->fallbackEncoding();
    session.notices.clear();
    // Both setters answer an unknown name with false, the values in force stay, and the document
    // hears nothing of the attempt.
    QVERIFY(!document->setEncoding(QStringLiteral("no-such-encoding")));
    QVERIFY(!global->setFallbackEncoding(QStringLiteral("no-such-encoding")));
    QCOMPARE(document->encoding(), encoding);
    QCOMPARE(global->fallbackEncoding(), fallback);
    QCOMPARE(session.notices.count(), 0);
}

void OrvikConfigPagesTest::saveUnnamedProberType()
{
    Session session;
    ZazodGlobalConfig *global = ZazodGlobalConfig::global();
    // Looks for the first type without a name, which is also where the detection list ends.
    // Storing that type leaves the page no entry of its own to select, and it then shows entry 1.
    int unnamed = 0;
    while (!VEncodingProber::nameForProberType(VEncodingProber::ProberType(unnamed)).isEmpty())
        ++unnamed;
    global->setProberType(VEncodingProber::ProberType(unnamed));
    ZazodSaveConfigTab page(nullptr);
    QCOMPARE(page.ui()->cmbEncodingDetection->currentIndex(), 1);
    global->setProberType(VEncodingProber::ProberType(2));
    // A page reads the settings when it is built, so the new type needs a second page to show. A
    // type with a name appears at its own number.
    ZazodSaveConfigTab second(nullptr);
    QCOMPARE(second.ui()->cmbEncodingDetection->currentIndex(), 2);
}

void OrvikConfigPagesTest::saveAppliesFileTypesUnchanged()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    // The page is built with 0 on display. The 2 set further down differs from it, so writing the
    // form back would be noticed.
    document->setEol(0);
    ZazodSaveConfigTab page(nullptr);
    ModeConfigPage *types = page.findChild<ModeConfigPage *>();
    QVERIFY(types);
    // A change of the file-type page that this page did not hear of.
    QObject::disconnect(types, nullptr, &page, nullptr);
    // The file-type page now has a change that the page around it does not report. Applying the
    // outer page must still reach the inner one, without storing the outer form.
    types->slotChanged();
    QVERIFY(types->hasChanged());
    QVERIFY(!page.hasChanged());
    document->setEol(2);
    session.notices.clear();
    page.apply();
    QVERIFY(!types->hasChanged());
    // Its own settings stay as they are.
    QCOMPARE(document->eol(), 2);
    QCOMPARE(session.notices.count(), 0);
}

QTEST_MAIN(OrvikConfigPagesTest)

#include "orvikconfigpagestest.moc"
