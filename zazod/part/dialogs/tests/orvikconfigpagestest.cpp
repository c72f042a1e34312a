// The editor's configuration pages: which page each number gives, the
// configuration dialog applying them (OK in one batch, Cancel, Apply, a
// dialog that goes away while it runs) and what the pages show and store.

#include "orvikappearanceconfigwidgets.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikeditconfigtab.h"
#include "orvikeditingconfigwidgets.h"
#include "orvikglobal.h"
#include "orvikindentconfigtab.h"
#include "orvikkeyparser.h"
#include "orvikpartpluginconfigpage.h"
#include "orvikpartpluginmanager.h"
#include "orvikrendererconfig.h"
#include "orviksaveconfigtab.h"
#include "orviksaveconfigwidgets.h"
#include "orvikschemaconfig.h"
#include "orvikviewconfig.h"
#include "orvikviewdefaultsconfig.h"
#include "orvikviglobal.h"
#include "orvikviinputmodeconfigtab.h"
#include "vexatest.h"

#include <vcombobox.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vmessagebox.h>
#include <vpagedialog.h>
#include <vpluginselector.h>
#include <vscripteddialogresponder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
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
    std::unique_ptr<ZazodDocument> document;
    QSignalSpy notices;
};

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
    responder.expect(VDialogResponder::Dialog, interact(result, work), QStringLiteral("VPageDialog"));
    ZazodGlobal::self()->configDialog(nullptr);
}

ZazodEditConfigTab *editPage(QWidget *dialog)
{
    return dialog->findChild<ZazodEditConfigTab *>();
}
}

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
    void viRemoveSeparateRows();
    void appearance();
    void saveBackupSuffix_data();
    void saveBackupSuffix();
    void saveShowsFlags();
    void extensionsWithoutPlugins();
    void schemaPage();
};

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
    QCOMPARE(page->parentWidget(), &parent);
}

void OrvikConfigPagesTest::untouchedOkWritesNothing()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->setTabWidth(5);
    session.notices.clear();
    VScriptedDialogResponder responder;
    runDialog(responder, QDialog::Accepted, [](QWidget *) {});
    QCOMPARE(document->tabWidth(), 5);
    // The dialog's own batch still closes once.
    QCOMPARE(session.notices.count(), 1);
    QCOMPARE(responder.pendingAnswers(), 0);
}

void OrvikConfigPagesTest::okAppliesInOneBatch()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    const bool wrap = document->wordWrap();
    VScriptedDialogResponder responder;
    runDialog(responder, QDialog::Accepted, [&](QWidget *dialog) {
        ZazodEditConfigTab *edit = editPage(dialog);
        QVERIFY(edit);
        edit->findChild<QCheckBox *>(QStringLiteral("chkStaticWordWrap"))->toggle();
        edit->findChild<VIntSpinBox *>(QStringLiteral("sbTabWidth"))->setValue(3);
        session.notices.clear();
    });
    QCOMPARE(document->wordWrap(), !wrap);
    QCOMPARE(document->tabWidth(), 3);
    QCOMPARE(session.notices.count(), 1);
}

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

void OrvikConfigPagesTest::dialogDeletedWhileRunning()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    const bool wrap = document->wordWrap();
    QPointer<QWidget> gone;
    VScriptedDialogResponder responder;
    runDialog(responder, QDialog::Accepted, [&](QWidget *dialog) {
        editPage(dialog)->findChild<QCheckBox *>(QStringLiteral("chkStaticWordWrap"))->toggle();
        gone = dialog;
        delete dialog;
    });
    QVERIFY(!gone);
    QCOMPARE(document->wordWrap(), wrap);
}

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
    QVERIFY(changed.count() > 0);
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
        tab.findChild<VIntSpinBox *>(QStringLiteral("sbTabWidth"))->setValue(4);
        QCOMPARE(tab.findChild<VIntSpinBox *>(QStringLiteral("sbIndentWidth"))->value(), 4);
        tab.apply();
        QCOMPARE(document->tabWidth(), 4);
        QCOMPARE(document->indentationWidth(), 4);
        QVERIFY(!document->replaceTabsDyn());
    }
    document->setTabWidth(8);
    document->setIndentationWidth(4);
    ZazodIndentConfigTab tab(nullptr);
    tab.findChild<QRadioButton *>(QStringLiteral("rbIndentWithTabs"))->setChecked(true);
    QCOMPARE(tab.findChild<VIntSpinBox *>(QStringLiteral("sbIndentWidth"))->value(), 8);
}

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
    normal->insertRow(2);
    normal->setItem(2, 0, new QTableWidgetItem(QStringLiteral("<c-a>")));
    normal->setItem(2, 1, new QTableWidgetItem(QStringLiteral("yy")));
    QTableWidgetItem *box = new QTableWidgetItem;
    box->setCheckState(Qt::Unchecked);
    normal->setItem(2, 2, box);
    visual->setRowCount(0);
    QVERIFY(tab.hasChanged());
    tab.apply();

    const QString ctrlA = ZazodViKeyParser::self()->encodeKeySequence(QStringLiteral("<c-a>"));
    QCOMPARE(vi->getMappings(ZazodViGlobal::NormalModeMapping), QStringList{ctrlA});
    QCOMPARE(vi->getMapping(ZazodViGlobal::NormalModeMapping, ctrlA), QStringLiteral("yy"));
    QVERIFY(!vi->isMappingRecursive(ZazodViGlobal::NormalModeMapping, ctrlA));
    QVERIFY(vi->getMappings(ZazodViGlobal::VisualModeMapping).isEmpty());
    // The command mode is not shown and stays.
    QCOMPARE(vi->getMappings(ZazodViGlobal::CommandModeMapping).size(), 1);
    tab.reload();
    QCOMPARE(normal->rowCount(), 1);
}

void OrvikConfigPagesTest::viImport()
{
    Session session;
    QTemporaryDir dir;
    const QString vimrc = dir.filePath(QStringLiteral("vimrc"));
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
    QCOMPARE(normal->item(0, 1)->text(), QStringLiteral("I--"));
    QCOMPARE(normal->item(0, 2)->checkState(), Qt::Unchecked);
    QCOMPARE(normal->item(1, 0)->text(), QString());
    QCOMPARE(normal->item(1, 1)->text(), QStringLiteral("<F3>"));
    QCOMPARE(normal->item(2, 0)->text(), QStringLiteral("q"));
    QCOMPARE(tab.findChild<QTableWidget *>(QStringLiteral("tblInsertModeMappings"))->rowCount(), 0);

    tab.apply();
    ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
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

void OrvikConfigPagesTest::viRemoveSeparateRows()
{
    Session session;
    ZazodViInputModeConfigTab tab(nullptr);
    QTableWidget *normal = tab.findChild<QTableWidget *>(QStringLiteral("tblNormalModeMappings"));
    normal->setRowCount(5);
    for (int i = 0; i < 5; ++i)
        normal->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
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
        QVERIFY(!t->cmbDynamicWordWrapIndicator->isEnabled());
        QVERIFY(!t->sbDynamicWordWrapDepth->isEnabled());
        QVERIFY(b->rbSortBookmarksByCreation->isChecked());
        QVERIFY(b->chkScrollbarMiniMapAll->isHidden());
        QVERIFY(t->chkDeveloperMode->isHidden());
        b->rbSortBookmarksByPosition->setChecked(true);
        page.apply();
        QCOMPARE(view->bookmarkSort(), 0);
        QVERIFY(!view->scrollBarMiniMapAll());
    }

    // In simple mode the power user switch shows and asks once.
    ZazodGlobal::self()->setSimpleMode(true);
    ZazodDocumentConfig::global()->setAllowSimpleMode(true);
    ZazodViewDefaultsConfig page(nullptr);
    QVERIFY(!page.textareaUi()->chkDeveloperMode->isHidden());
    QVERIFY(page.bordersUi()->gbSortBookmarks->isHidden());
    QVERIFY(!page.textareaUi()->chkDeveloperMode->isChecked());
    page.textareaUi()->chkDeveloperMode->setChecked(true);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0);
    page.apply();
    QVERIFY(!ZazodDocumentConfig::global()->allowSimpleMode());
    QCOMPARE(responder.requests().size(), 1);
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
    QVERIFY(page.hasChanged() || (prefix.isEmpty() && suffix == QLatin1String("~")));
    page.uiadv()->chkNoSync->toggle();
    VScriptedDialogResponder responder;
    if (asks)
        responder.expect(VDialogResponder::MessageBox, 0);
    page.apply();
    QCOMPARE(responder.requests().size(), asks ? 1 : 0);
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    QCOMPARE(document->backupSuffix(), storedSuffix);
    QCOMPARE(document->backupPrefix(), prefix);
    QCOMPARE(page.uiadv()->edtBackupSuffix->text(), storedSuffix);
}

void OrvikConfigPagesTest::saveShowsFlags()
{
    Session session;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->setBackupFlags(2);
    document->setLineLengthLimit(-1);
    document->setSearchDirConfigDepth(-1);
    ZazodSaveConfigTab page(nullptr);
    QVERIFY(!page.uiadv()->chkBackupLocalFiles->isChecked());
    QVERIFY(page.uiadv()->chkBackupRemoteFiles->isChecked());
    QCOMPARE(page.ui()->lineLengthLimit->text(), QStringLiteral("Unlimited"));
    QCOMPARE(page.uiadv()->sbConfigFileSearchDepth->text(), QStringLiteral("Do not use config file"));
    QCOMPARE(page.ui()->cmbEncoding->itemText(0), QStringLiteral("Vexa Default"));
    QVERIFY(page.ui()->cmbEncodingDetection->count() > 1);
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
    QCOMPARE(document->backupFlags(), 1u);
    QCOMPARE(document->lineLengthLimit(), -1);
    QCOMPARE(document->searchDirConfigDepth(), -1);
}

void OrvikConfigPagesTest::extensionsWithoutPlugins()
{
    Session session;
    ZazodPartPluginManager *manager = ZazodPartPluginManager::self();
    QVERIFY(manager);
    QVERIFY(manager->pluginList().isEmpty());
    ZazodPartPluginConfigPage page(nullptr);
    QVERIFY(page.selector());
    QSignalSpy changed(&page, &Penna::ConfigPage::changed);
    page.apply();
    page.defaults();
    page.apply();

    // An empty list under its heading; nothing changed, loaded or told.
    QTreeWidget *tree = page.selector()->findChild<QTreeWidget *>();
    QVERIFY(tree);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!page.hasChanged());
    QVERIFY(manager->pluginList().isEmpty());
    QCOMPARE(session.notices.count(), 0);
}

void OrvikConfigPagesTest::schemaPage()
{
    Session session;
    ZazodSchemaConfigPage page(nullptr);
    QComboBox *combo = page.defaultSchemaCombo();
    QCOMPARE(combo->currentData().toString(), ZazodRendererConfig::global()->schema());
    page.apply();
    QCOMPARE(ZazodRendererConfig::global()->schema(), QStringLiteral("Normal"));
}

QTEST_MAIN(OrvikConfigPagesTest)

#include "orvikconfigpagestest.moc"
