// The file-type page: its form, the fixed lists, change tracking, the type
// shown first, generated and user-made types, new and delete, the MIME-type
// chooser, apply, reset, the download dialog, and stored values that the
// widgets cannot show kept as they are.

#include "menutestdata.h"
#include "orvikautoindent.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "orvikmodeconfigpage.h"
#include "orvikmodemanager.h"
#include "orvikvariablelineedit.h"
#include "orvikview.h"

#include <activeviewcontainer.h>
#include <vcombobox.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vscripteddialogresponder.h>
#include <vexatest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <limits>

namespace
{
// A host whose active view the page asks for.
using Container = VexaTest::ActiveViewContainer;

// The path of the file behind the "orvikmoderc" config, for reading its raw bytes. It follows
// XDG_CONFIG_HOME, so that variable has to be set for the test run.
QString modeConfigPath()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("orvikmoderc"));
}

// Finds a widget by object name and type. Most callers use the result unchecked, so the name must
// exist in the form with exactly this type or a base of it; the warning tells which lookup failed.
template <typename T> T *child(ModeConfigPage &page, const char *name)
{
    T *widget = page.findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("no widget %s", name);
    return widget;
}

// Row i of this combo is entry i of page.types(); chooseType and the checks on shownType() rely on
// the two staying parallel.
VComboBox *typeCombo(ModeConfigPage &page)
{
    return child<VComboBox>(page, "cmbFiletypes");
}

// Picks a type in the type combo as the user does.
void chooseType(ModeConfigPage &page, const QString &name)
{
    for (int i = 0; i < page.types().size(); ++i) {
        if (page.types().at(i)->name == name) {
            typeCombo(page)->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which a combo box keeps for choices made by
            // the user, so the signal is sent by hand.
            Q_EMIT typeCombo(page)->activated(i);
            return;
        }
    }
    // The page stays on the type it showed before, so checks that follow would then read the wrong
    // type.
    qWarning("no type %s", qPrintable(name));
}

// Looks in the page's own copies, not in the registry, and so sees edits that have not been
// applied. Null when no copy has the name; the pointer is good only until the page drops or
// rebuilds its list.
const ZazodFileType *copyNamed(ModeConfigPage &page, const QString &name)
{
    for (const ZazodFileType *type : page.types()) {
        if (type->name == name)
            return type;
    }
    return nullptr;
}

// Resets orvikmoderc to two user-made types. "Loose" holds a highlighting and an indenter that do
// not exist plus a large priority; "Low" holds values the widgets can show, with a negative
// priority. Old groups go first, so nothing an earlier test applied remains.
void writeStoredTypes()
{
    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    for (const QString &group : config.groupList())
        config.deleteGroup(group);
    VConfigGroup loose(&config, QStringLiteral("Loose"));
    loose.writeEntry("Section", "Mine");
    loose.writeEntry("Wildcards", "*.loose");
    loose.writeEntry("Priority", 1000);
    loose.writeEntry("Highlighting", "Gone Language");
    loose.writeEntry("Indenter", "no-such-indenter");
    VConfigGroup low(&config, QStringLiteral("Low"));
    low.writeEntry("Wildcards", "*.low");
    low.writeEntry("Priority", -1);
    low.writeEntry("Highlighting", "TAlpha");
    low.writeEntry("Indenter", "normal");
    // The entries have to reach the file before update(), which rebuilds the registry by reading
    // orvikmoderc.
    config.sync();
    ZazodGlobal::self()->modeManager()->update();
}
}

// Drives ModeConfigPage through its widgets and compares the page's copies, the registry and the
// stored file. Qt Test runs init() before every test function and every data row, so each starts
// from the same two stored types, while the syntax definitions are written once in initTestCase().
class OrvikModeConfigPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void form_data();
    void form();
    void fixedLists();
    void changeTracking();
    void showsTheActiveViewsType_data();
    void showsTheActiveViewsType();
    void generatedTypes();
    void outOfRange();
    void newAndDelete();
    void mimeTypeChooser();
    void applyWritesOnlyAfterAChange();
    void resetDiscardsEdits();
    void downloadDialog();
    void masksAreTrimmed();
    void storedValuesTheWidgetsCannotShow();
    void editsSurviveNew();

private:
    // Lives from initTestCase to cleanupTestCase, so the editor object and its registries do not
    // come and go with the documents of single tests.
    ZazodDocument *m_keep = nullptr;
};

void OrvikModeConfigPageTest::initTestCase()
{
    SyntaxTest::clean();
    QVERIFY(MenuTest::writeDefinitions());
    // Comes last because creating the first document brings up the editor object, which reads the
    // definitions; ones written later would be absent from its registries.
    m_keep = new ZazodDocument;
}

// Needed because some tests apply their edits: generatedTypes, for one, stores "*.norm" for
// "Normal", which would otherwise still be there in the next test.
void OrvikModeConfigPageTest::init()
{
    writeStoredTypes();
}

void OrvikModeConfigPageTest::cleanupTestCase()
{
    delete m_keep;
}

// One row per widget, looked up by object name. An empty column means "not checked", not "must be
// empty": edtName has an empty text here although the page fills it with the name of the shown
// type.
void OrvikModeConfigPageTest::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whatsThis");
    QTest::addColumn<QString>("buddy");

    QTest::newRow("lblFiletype") << "lblFiletype" << "&Filetype:" << "" << "cmbFiletypes";
    QTest::newRow("cmbFiletypes") << "cmbFiletypes" << "" << "Select the filetype you want to change." << "";
    QTest::newRow("btnNew") << "btnNew" << "&New" << "Create a new file type." << "";
    QTest::newRow("btnDelete") << "btnDelete" << "&Delete" << "Delete the current file type." << "";
    QTest::newRow("lblName") << "lblName" << "&Name:" << "" << "edtName";
    QTest::newRow("edtName") << "edtName" << ""
                             << "The name of the filetype will be the text of the corresponding menu item." << "";
    QTest::newRow("lblSection") << "lblSection" << "&Section:" << "" << "edtSection";
    QTest::newRow("edtSection") << "edtSection" << "" << "The section name is used to organize the file types in menus."
                                << "";
    QTest::newRow("lblVariables") << "lblVariables" << "&Variables:" << "" << "edtVariables";
    QTest::newRow("lblHl") << "lblHl" << "&Highlighting:" << "" << "cmbHl";
    QTest::newRow("lblIndenter") << "lblIndenter" << "&Indentation Mode:" << "" << "cmbIndenter";
    QTest::newRow("lblExtensions") << "lblExtensions" << "File e&xtensions:" << "" << "edtFileExtensions";
    QTest::newRow("lblMimeTypes") << "lblMimeTypes" << "MIME &types:" << "" << "edtMimeTypes";
    QTest::newRow("btnMimeTypes") << "btnMimeTypes" << "" << "Displays a wizard that helps you easily select mimetypes."
                                  << "";
    QTest::newRow("lblPriority") << "lblPriority" << "P&riority:" << "" << "sbPriority";
    QTest::newRow("sbPriority") << "sbPriority" << ""
                                << "Sets priority for this file type. If more than one file type selects the same "
                                   "file, the one with the highest priority will be used."
                                << "";
    QTest::newRow("btnDownload") << "btnDownload" << "Download Highlighting Files..." << "" << "";
}

void OrvikModeConfigPageTest::form()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, whatsThis);
    QFETCH(QString, buddy);

    ModeConfigPage page(nullptr);
    QVERIFY(page.findChild<QWidget *>(QStringLiteral("FileTypeConfigWidget")));
    QWidget *widget = page.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    // Read as a property because labels, buttons and line edits share no base class with a text()
    // method.
    if (!text.isEmpty())
        QCOMPARE(widget->property("text").toString(), text);
    if (!whatsThis.isEmpty())
        QCOMPARE(widget->whatsThis(), whatsThis);
    // The buddy is the widget that the label's mnemonic moves the focus to, so a wrong one would
    // send the shortcut to another field.
    if (!buddy.isEmpty()) {
        QLabel *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label && label->buddy());
        QCOMPARE(label->buddy()->objectName(), buddy);
    }
    // Checked outside the table because only the beginning of this long help text is compared.
    QVERIFY2(child<VariableLineEdit>(page, "edtVariables")->whatsThis().startsWith(QLatin1String("<p>This string")),
             qPrintable(child<VariableLineEdit>(page, "edtVariables")->whatsThis()));
}

void OrvikModeConfigPageTest::fixedLists()
{
    ModeConfigPage page(nullptr);
    VComboBox *hl = child<VComboBox>(page, "cmbHl");
    const ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    // One row more than the registry has, for "<Unchanged>" at row 0. Definition i is therefore at
    // row i + 1, and its data is the untranslated name.
    QCOMPARE(hl->count(), registry->highlights() + 1);
    QCOMPARE(hl->itemText(0), QStringLiteral("<Unchanged>"));
    QCOMPARE(hl->itemData(0).toString(), QString());
    for (int i = 0; i < registry->highlights(); ++i) {
        const QString section = registry->hlSection(i);
        // TAlpha, in the section shown as "Tested", reads "Tested/TAlpha", while TLoose has no
        // section and reads just "TLoose".
        const QString text = section.isEmpty() ? registry->hlNameTranslated(i)
                                               : section + QLatin1Char('/') + registry->hlNameTranslated(i);
        QCOMPARE(hl->itemText(i + 1), text);
        QCOMPARE(hl->itemData(i + 1).toString(), registry->hlName(i));
    }
    // Hidden definitions and "None" are there too.
    QVERIFY2(hl->findData(QStringLiteral("THidden")) > 0,
             qPrintable(QStringLiteral("THidden at %1").arg(hl->findData(QStringLiteral("THidden")))));
    // Row 0 is "<Unchanged>" and a failed search gives -1, so anything above 0 is a real
    // definition.
    QVERIFY2(hl->findData(QStringLiteral("None")) > 0,
             qPrintable(QStringLiteral("None at %1").arg(hl->findData(QStringLiteral("None")))));
    QVERIFY2(hl->findText(QStringLiteral("Tested/TDup")) > 0,
             qPrintable(QStringLiteral("Tested/TDup at %1").arg(hl->findText(QStringLiteral("Tested/TDup")))));

    VComboBox *indenter = child<VComboBox>(page, "cmbIndenter");
    QCOMPARE(indenter->itemText(0), QStringLiteral("Use Default"));
    const QStringList modes = ZazodAutoIndent::listModes();
    // Shifted by one like the highlighting list: mode i is at row i + 1, after "Use Default".
    QCOMPARE(indenter->count(), modes.size() + 1);
    for (int i = 0; i < modes.size(); ++i)
        QCOMPARE(indenter->itemText(i + 1), modes.at(i));
}

// Each case takes a new page, because a page that has once reported a change would hide whether
// the next step causes one.
void OrvikModeConfigPageTest::changeTracking()
{
    ModeConfigPage page(nullptr);
    QVERIFY(!page.hasChanged());
    // Picking a combo entry programmatically is no change; the user's is.
    child<VComboBox>(page, "cmbIndenter")->setCurrentIndex(1);
    QVERIFY(!page.hasChanged());
    Q_EMIT child<VComboBox>(page, "cmbIndenter")->activated(1);
    QVERIFY(page.hasChanged());

    ModeConfigPage second(nullptr);
    // Refilling the fields for another type counts as a change too.
    chooseType(second, QStringLiteral("Low"));
    QVERIFY(second.hasChanged());

    ModeConfigPage third(nullptr);
    // Here a value set by the program does count, unlike setCurrentIndex above, so no signal has
    // to be emitted by hand.
    child<VIntSpinBox>(third, "sbPriority")->setValue(7);
    QVERIFY(third.hasChanged());
}

// The page opens on the type of the active view's document. If a link of that chain is absent, or
// the document's type is not in the list, it falls back to the first type, "Normal".
void OrvikModeConfigPageTest::showsTheActiveViewsType_data()
{
    QTest::addColumn<bool>("container");
    QTest::addColumn<bool>("activeView");
    QTest::addColumn<QString>("documentType");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no container") << false << false << "Low" << "Normal";
    QTest::newRow("no active view") << true << false << "Low" << "Normal";
    QTest::newRow("active view") << true << true << "Low" << "Low";
    // The empty name makes the test skip updateFileType, so the document keeps the type it was
    // created with, which matches no entry.
    QTest::newRow("type not in the list") << true << true << "" << "Normal";
}

void OrvikModeConfigPageTest::showsTheActiveViewsType()
{
    QFETCH(bool, container);
    QFETCH(bool, activeView);
    QFETCH(QString, documentType);
    QFETCH(QString, shown);

    ZazodDocument doc;
    if (!documentType.isEmpty())
        doc.updateFileType(documentType);
    Penna::View *view = doc.createView(nullptr);
    Container host;
    if (activeView)
        host.view = view;
    if (container)
        ZazodGlobal::self()->setContainer(&host);

    ModeConfigPage page(nullptr);
    // The page asks for the active view while it is constructed, so the container can go right
    // after. Doing it before the checks matters: a failing check returns at once and would leave
    // the editor object pointing at the local host.
    ZazodGlobal::self()->setContainer(nullptr);
    QVERIFY2(page.shownType() >= 0, qPrintable(QStringLiteral("shown type %1").arg(page.shownType())));
    QCOMPARE(page.types().at(page.shownType())->name, shown);
    QCOMPARE(typeCombo(page)->currentIndex(), page.shownType());
    // Created without a parent widget, so it is deleted here, while its document still exists.
    delete view;
}

// Types that come with the registry keep their name, section and highlighting and cannot be
// deleted; their other fields can be edited and are stored. "Normal" and TAlpha stand for these,
// "Low" for the user-made ones.
void OrvikModeConfigPageTest::generatedTypes()
{
    ModeConfigPage page(nullptr);
    QCOMPARE(page.types().first()->name, QStringLiteral("Normal"));
    QCOMPARE(page.shownType(), 0);
    QCOMPARE(child<VLineEdit>(page, "edtName")->text(), QStringLiteral("Normal"));
    QVERIFY(!child<VLineEdit>(page, "edtName")->isEnabled());
    QVERIFY(!child<VLineEdit>(page, "edtSection")->isEnabled());
    QVERIFY(!child<VComboBox>(page, "cmbHl")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "btnDelete")->isEnabled());
    QCOMPARE(child<QGroupBox>(page, "gbProperties")->title(), QStringLiteral("Properties of Normal"));

    // A generated type's masks, MIME types, priority, variables and
    // indenter are the user's to change.
    child<VLineEdit>(page, "edtFileExtensions")->setText(QStringLiteral("*.norm"));
    child<VLineEdit>(page, "edtMimeTypes")->setText(QStringLiteral("text/x-norm"));
    child<VIntSpinBox>(page, "sbPriority")->setValue(4);
    child<VariableLineEdit>(page, "edtVariables")->setText(QStringLiteral("zazod: tab-width 3;"));
    child<VComboBox>(page, "cmbIndenter")->setCurrentIndex(2); // mode 1, "normal"
    page.apply();

    // A config object opened after apply() reads the file itself, so the values below are the
    // stored ones and not the page's copies.
    VConfig stored(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    const VConfigGroup normal(&stored, QStringLiteral("Normal"));
    QCOMPARE(normal.readXdgListEntry(QStringLiteral("Wildcards")), QStringList{"*.norm"});
    QCOMPARE(normal.readXdgListEntry(QStringLiteral("Mimetypes")), QStringList{"text/x-norm"});
    QCOMPARE(normal.readEntry(QStringLiteral("Priority"), 0), 4);
    QCOMPARE(normal.readEntry(QStringLiteral("Variables"), QString()), QStringLiteral("zazod: tab-width 3;"));
    QCOMPARE(normal.readEntry(QStringLiteral("Indenter"), QString()), ZazodAutoIndent::modeName(1));

    chooseType(page, QStringLiteral("TAlpha"));
    QVERIFY(!child<VLineEdit>(page, "edtName")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "btnDelete")->isEnabled());
    chooseType(page, QStringLiteral("Low"));
    QVERIFY(child<VLineEdit>(page, "edtName")->isEnabled());
    QVERIFY(child<QPushButton>(page, "btnDelete")->isEnabled());
}

// An index outside the list, on either side, empties and disables the form. shownType() still
// returns that index unchanged, so it has to be range-checked before it is used on types().
void OrvikModeConfigPageTest::outOfRange()
{
    ModeConfigPage page(nullptr);
    for (int type : {-1, 999}) {
        // Calls the slot by name, since the combo has no row 999 that could be picked.
        QMetaObject::invokeMethod(&page, "typeChanged", Q_ARG(int, type));
        QCOMPARE(page.shownType(), type);
        QCOMPARE(child<QGroupBox>(page, "gbProperties")->title(), QStringLiteral("Properties"));
        QVERIFY(!child<QGroupBox>(page, "gbProperties")->isEnabled());
        QVERIFY(!child<QPushButton>(page, "btnDelete")->isEnabled());
        // The fields go back to zero, first row and empty text, so nothing of the type shown
        // before is left in them.
        QCOMPARE(child<VIntSpinBox>(page, "sbPriority")->value(), 0);
        QCOMPARE(child<VComboBox>(page, "cmbHl")->currentIndex(), 0);
        QCOMPARE(child<VComboBox>(page, "cmbIndenter")->currentIndex(), 0);
        QVERIFY2(child<VLineEdit>(page, "edtName")->text().isEmpty(),
                 qPrintable(child<VLineEdit>(page, "edtName")->text()));
    }
}

void OrvikModeConfigPageTest::newAndDelete()
{
    ModeConfigPage page(nullptr);
    const int before = page.types().size();
    child<QPushButton>(page, "btnNew")->click();
    QCOMPARE(page.types().size(), before + 1);
    // The new type goes to the front, ahead of "Normal", and is shown at once; every other type
    // moves up by one index.
    QCOMPARE(page.types().first()->name, QStringLiteral("New Filetype"));
    QCOMPARE(page.shownType(), 0);

    chooseType(page, QStringLiteral("Low"));
    child<QPushButton>(page, "btnNew")->click();
    // With a "New Filetype" already in the list, New shows that one instead of adding a second, so
    // the count stays at before + 1.
    QCOMPARE(page.types().size(), before + 1);
    QCOMPARE(page.shownType(), 0);
    QCOMPARE(child<VLineEdit>(page, "edtName")->text(), QStringLiteral("New Filetype"));

    // Only user-made types go.
    child<QPushButton>(page, "btnDelete")->click();
    QCOMPARE(page.types().size(), before);
    QVERIFY(!copyNamed(page, QStringLiteral("New Filetype")));
    // Removing entry 0 moves "Normal" back to the front. It is now the type shown, and as a
    // generated type it turns the Delete button off.
    QCOMPARE(page.types().first()->name, QStringLiteral("Normal"));
    QVERIFY(!child<QPushButton>(page, "btnDelete")->isEnabled());
    chooseType(page, QStringLiteral("Low"));
    child<QPushButton>(page, "btnDelete")->click();
    QVERIFY(!copyNamed(page, QStringLiteral("Low")));
}

void OrvikModeConfigPageTest::mimeTypeChooser()
{
    ModeConfigPage page(nullptr);
    chooseType(page, QStringLiteral("Low"));
    // Blanks and empty fields are put in on purpose: the chooser must receive just the two names,
    // trimmed and sorted, as the check of initialValue shows.
    child<VLineEdit>(page, "edtMimeTypes")->setText(QStringLiteral("text/x-csrc ; text/plain;;"));

    {
        VScriptedDialogResponder responder;
        VDialogResponder::Answer answer;
        answer.result = QDialog::Accepted;
        answer.value = QStringList{QStringLiteral("text/x-python"), QStringLiteral("text/x-csrc")};
        // The answer has to be queued before the click, because the dialog is run and answered
        // within click().
        responder.expect(VDialogResponder::MimeTypeChooser, answer);
        child<QToolButton>(page, "btnMimeTypes")->click();
        const QList<VDialogResponder::Request> requests = responder.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).caption, QStringLiteral("Select Mime Types"));
        QCOMPARE(requests.at(0).text,
                 QStringLiteral("Select the MimeTypes you want for this file type.\nPlease note that this will "
                                "automatically edit the associated file extensions as well."));
        QCOMPARE(requests.at(0).initialValue.toStringList(), (QStringList{"text/plain", "text/x-csrc"}));
        QCOMPARE(requests.at(0).details, QStringLiteral("text"));
        QCOMPARE(requests.at(0).parent, &page);
    }
    // The answer listed Python first; the field gets the names sorted and joined with ';'.
    QCOMPARE(child<VLineEdit>(page, "edtMimeTypes")->text(), QStringLiteral("text/x-csrc;text/x-python"));
    const QString masks = child<VLineEdit>(page, "edtFileExtensions")->text();
    // The masks are replaced by those of the chosen MIME types, not added to, so the stored
    // "*.low" is gone. The expected "*.py" and "*.c" come from the MIME database of the system.
    QVERIFY2(masks.contains(QLatin1String("*.py")) && masks.contains(QLatin1String("*.c"))
                 && !masks.contains(QLatin1String("*.low")),
             qPrintable(masks));

    // The first responder ended with the block above, so the two are never active together.
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MimeTypeChooser, QDialog::Rejected);
    child<QToolButton>(page, "btnMimeTypes")->click();
    // A rejected dialog leaves the masks as the accepted one set them.
    QCOMPARE(child<VLineEdit>(page, "edtFileExtensions")->text(), masks);
}

// First a page without edits, whose apply() must leave the file the same byte for byte, then one
// with an edit, whose apply() writes the whole list.
void OrvikModeConfigPageTest::applyWritesOnlyAfterAChange()
{
    const QByteArray before = VexaTest::readFile(modeConfigPath());
    QVERIFY2(!before.isEmpty(), "the mode configuration file is empty");
    {
        ModeConfigPage page(nullptr);
        page.apply();
    }
    QCOMPARE(VexaTest::readFile(modeConfigPath()), before);

    ModeConfigPage page(nullptr);
    chooseType(page, QStringLiteral("Low"));
    child<VLineEdit>(page, "edtFileExtensions")->setText(QStringLiteral("*.lower"));
    page.apply();
    // Asks the registry without calling update() here, so apply() itself must have brought it up
    // to date.
    QCOMPARE(ZazodGlobal::self()->modeManager()->fileType(QStringLiteral("Low")).wildcards, QStringList{"*.lower"});
    VConfig stored(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    // init() stored just "Loose" and "Low". That "Normal" and "TAlpha" have groups now shows that
    // generated types are written too, not only the edited one.
    QVERIFY2(stored.groupList().contains(QStringLiteral("Normal")),
             qPrintable(stored.groupList().join(QLatin1Char('|'))));
    QVERIFY2(stored.groupList().contains(QStringLiteral("TAlpha")),
             qPrintable(stored.groupList().join(QLatin1Char('|'))));
    // The page keeps its copies and the type it shows.
    QCOMPARE(page.types().at(page.shownType())->name, QStringLiteral("Low"));
}

void OrvikModeConfigPageTest::resetDiscardsEdits()
{
    ModeConfigPage page(nullptr);
    chooseType(page, QStringLiteral("Low"));
    child<VLineEdit>(page, "edtFileExtensions")->setText(QStringLiteral("*.edited"));
    // New moves the edited mask from the field into the copy of "Low" first, as editsSurviveNew
    // shows, so reset() has both a changed copy and an added type to discard.
    child<QPushButton>(page, "btnNew")->click();
    page.reset();
    QVERIFY(!copyNamed(page, QStringLiteral("New Filetype")));
    QCOMPARE(copyNamed(page, QStringLiteral("Low"))->wildcards, QStringList{"*.low"});
    // defaults() gives the stored values as well; there is no separate set of built-in ones for
    // "Low".
    page.defaults();
    QCOMPARE(copyNamed(page, QStringLiteral("Low"))->wildcards, QStringList{"*.low"});
}

void OrvikModeConfigPageTest::downloadDialog()
{
    ModeConfigPage page(nullptr);
    // Taken before the dialog runs: if closing it filled the list a second time without clearing
    // it, the count would grow.
    const int hlCount = child<VComboBox>(page, "cmbHl")->count();
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::Dialog, QDialog::Rejected);
    child<QPushButton>(page, "btnDownload")->click();
    QCOMPARE(responder.requests().size(), 1);
    QCOMPARE(responder.requests().at(0).parent, &page);
    QCOMPARE(responder.requests().at(0).variant, QStringLiteral("ZazodHlDownloadDialog"));
    QCOMPARE(child<VComboBox>(page, "cmbHl")->count(), hlCount);
}

// "*.txt; *.text" as the help text writes it gives two masks without blanks.
void OrvikModeConfigPageTest::masksAreTrimmed()
{
    ModeConfigPage page(nullptr);
    chooseType(page, QStringLiteral("Low"));
    // Splitting at ';' gives " *.txt", " *.text " and two empty parts; trimming the first two and
    // dropping the empty ones leaves "*.txt" and "*.text".
    child<VLineEdit>(page, "edtFileExtensions")->setText(QStringLiteral(" *.txt; *.text ;;"));
    child<VLineEdit>(page, "edtMimeTypes")->setText(QStringLiteral("text/plain; text/english"));
    page.apply();
    // Held by value, because fileType() returns a reference into the registry that goes stale with
    // the next rebuild.
    const ZazodFileType low = ZazodGlobal::self()->modeManager()->fileType(QStringLiteral("Low"));
    QCOMPARE(low.wildcards, (QStringList{"*.txt", "*.text"}));
    QCOMPARE(low.mimetypes, (QStringList{"text/plain", "text/english"}));
}

// A priority past the usual range, a highlighting that is no longer
// installed and an indenter no mode has are shown and stored back as they
// are, also after showing another type in between.
void OrvikModeConfigPageTest::storedValuesTheWidgetsCannotShow()
{
    ModeConfigPage page(nullptr);
    chooseType(page, QStringLiteral("Loose"));
    QCOMPARE(child<VIntSpinBox>(page, "sbPriority")->value(), 1000);
    // No installed definition has this name, yet the combo carries it as the current entry's data,
    // so storing the type again does not lose it.
    QCOMPARE(child<VComboBox>(page, "cmbHl")->currentData().toString(), QStringLiteral("Gone Language"));
    QCOMPARE(child<VComboBox>(page, "cmbIndenter")->currentText(), QStringLiteral("no-such-indenter"));
    chooseType(page, QStringLiteral("Low"));
    QCOMPARE(child<VIntSpinBox>(page, "sbPriority")->value(), -1);
    QCOMPARE(child<VComboBox>(page, "cmbHl")->currentData().toString(), QStringLiteral("TAlpha"));
    QCOMPARE(child<VComboBox>(page, "cmbIndenter")->currentIndex(),
             ZazodAutoIndent::modeNumber(QStringLiteral("normal")) + 1);
    // The entry for the unknown highlighting lasts only while "Loose" is shown; otherwise it would
    // be on offer for other types as well.
    QVERIFY2(child<VComboBox>(page, "cmbHl")->findData(QStringLiteral("Gone Language")) < 0,
             qPrintable(QStringLiteral("Gone Language at %1")
                            .arg(child<VComboBox>(page, "cmbHl")->findData(QStringLiteral("Gone Language")))));
    chooseType(page, QStringLiteral("Loose"));
    // Edits a field other than the three in question, so the type is written again and those three
    // must come through untouched.
    child<VLineEdit>(page, "edtSection")->setText(QStringLiteral("Mine Too"));
    page.apply();

    const ZazodFileType loose = ZazodGlobal::self()->modeManager()->fileType(QStringLiteral("Loose"));
    QCOMPARE(loose.priority, 1000);
    QCOMPARE(loose.highlighting, QStringLiteral("Gone Language"));
    QCOMPARE(loose.indenter, QStringLiteral("no-such-indenter"));
    QCOMPARE(loose.section, QStringLiteral("Mine Too"));
    // "Low" was only looked at, but showing a type and leaving it also passes its values through
    // the widgets, so they are compared too.
    const ZazodFileType low = ZazodGlobal::self()->modeManager()->fileType(QStringLiteral("Low"));
    QCOMPARE(low.priority, -1);
    QCOMPARE(low.highlighting, QStringLiteral("TAlpha"));
    QCOMPARE(low.indenter, QStringLiteral("normal"));

    // With the full int range the spin box cannot clamp a stored priority, which would change it
    // just by showing the type.
    VIntSpinBox *priority = child<VIntSpinBox>(page, "sbPriority");
    QCOMPARE(priority->minimum(), std::numeric_limits<int>::min());
    QCOMPARE(priority->maximum(), std::numeric_limits<int>::max());
}

// New switches the page to another type, which refills the fields. The text typed for "Low" must
// be put into its copy before that, without any apply().
void OrvikModeConfigPageTest::editsSurviveNew()
{
    ModeConfigPage page(nullptr);
    chooseType(page, QStringLiteral("Low"));
    child<VLineEdit>(page, "edtFileExtensions")->setText(QStringLiteral("*.kept"));
    child<QPushButton>(page, "btnNew")->click();
    QCOMPARE(copyNamed(page, QStringLiteral("Low"))->wildcards, QStringList{"*.kept"});
}

QTEST_MAIN(OrvikModeConfigPageTest)
#include "orvikmodeconfigpagetest.moc"
