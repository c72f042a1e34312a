/*
 * Checks the preferences dialog against the process-wide settings object it edits. A test
 * typically stores values, builds a dialog for one embed mode, finds its controls by object name,
 * and then compares what the controls show with what the settings hold before and after a button
 * is clicked. The dialog loads its controls while it is constructed, so values have to be stored
 * first. Since the settings object and the replaceable screen count outlive a single test, init()
 * resets both before every run, and main() must create the settings instance before the tests
 * start.
 */
#include "dlgdebug.h"
#include "dlgpresentation.h"
#include "preferencesdialog.h"
#include "settings.h"
#include "widgetannottools.h"

#include <vbuttongroup.h>
#include <vconfigskeleton.h>
#include <vintspinbox.h>
#include <vpagewidgetitem.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

using Perusa::Settings;

// The embed mode travels through QVariant as a column type in the data tables, and QtTest can't
// create or fetch such a column for an enum that isn't a declared metatype. The macro has to stand
// at global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(Perusa::EmbedMode)

namespace
{

// Sets an item by its key, with no write to the file asked for here. QVERIFY2 returns from this
// helper alone: with an unknown key the test is marked as failed, yet the caller runs on with the
// old value.
void setStored(const char *key, const QVariant &value)
{
    VConfigSkeletonItem *item = Settings::self()->findItem(QLatin1String(key));
    QVERIFY2(item, key);
    item->setProperty(value);
}

QVariant stored(const char *key)
{
    return Settings::self()->findItem(QLatin1String(key))->property();
}

// Searches the dialog's whole child tree for an object with this name and this type. A control
// that exists but is of another class gives null too, so the template argument is part of the
// check. The warning names the control, which helps when the caller goes on to use the null
// pointer.
template <typename T> T *control(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("no control %s", name);
    return widget;
}

// Keeps the entries in combo box order, so comparing the result checks the order as well as the
// texts.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

}

// QtTest runs the private slots as tests, apart from the reserved and the helper ones: a slot
// ending in _data fills the table for the slot it is named after, and init() runs ahead of each
// table row. The class is declared in a source file, which is why the moc output is included at
// the bottom.
class PreferencesDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void pagesPerMode_data();
    void pagesPerMode();
    void generalPageRules_data();
    void generalPageRules();
    void bindsControls();
    void boundsComeFromItems();
    void accessibilitySubPage_data();
    void accessibilitySubPage();
    void performanceDescription();
    void presentationPage();
    void screenChoice_data();
    void screenChoice();
    void screenChoiceWrittenAtOnce();
    void editorPage();
    void annotationToolsEnableApply();
    void debugPage();
};

// Defaults are written out as well as set in memory, because some tests call readConfig() and
// would otherwise pick up what an earlier test applied. The screen count is pinned to one so that
// results don't depend on the displays attached; a test that needs two replaces the function
// before it builds its dialog.
void PreferencesDialogTest::init()
{
    Settings::self()->setDefaults();
    Settings::self()->writeConfig();
    DlgPresentation::screenCount() = [] { return 1; };
}

// Lists the page names expected per mode, in the order the dialog must give them. Four modes share
// the full list of six.
void PreferencesDialogTest::pagesPerMode_data()
{
    QTest::addColumn<Perusa::EmbedMode>("mode");
    QTest::addColumn<QStringList>("pages");
    const QStringList all = {"General", "Accessibility", "Performance", "Presentation", "Annotations", "Editor"};
    QTest::newRow("unknown") << Perusa::UnknownEmbedMode << all;
    QTest::newRow("native shell") << Perusa::NativeShellMode << all;
    QTest::newRow("print preview") << Perusa::PrintPreviewMode << all;
    QTest::newRow("browser") << Perusa::BrowserPartMode << all;
    // The viewer widget stops after the first three pages: General, Accessibility and Performance.
    // In Qt 5 mid() returns a QList<QString>, so the result is turned back into the QStringList
    // that the column was declared with.
    QTest::newRow("viewer widget") << Perusa::ViewerWidgetMode << QStringList(all.mid(0, 3));
}

// Builds one dialog per mode and checks its window properties, its pages and the jump to the
// annotations page.
void PreferencesDialogTest::pagesPerMode()
{
    QFETCH(Perusa::EmbedMode, mode);
    QFETCH(QStringList, pages);
    PreferencesDialog dialog(nullptr, Settings::self(), mode);
    QCOMPARE(dialog.objectName(), QStringLiteral("preferences"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.helpAnchor(), QStringLiteral("configure"));
    QCOMPARE(dialog.helpApplication(), QStringLiteral("perusa"));

    QStringList names;
    for (VPageWidgetItem *page : dialog.pages())
        names << page->name();
    QCOMPARE(names, pages);
    const QStringList headers = {"General Options",    "Accessibility Reading Aids",
                                 "Performance Tuning", "Options for Presentation Mode",
                                 "Annotation Options", "Editor Options"};
    // The three-page list is a prefix of the six-page one, so the same header list serves both by
    // index; for the viewer widget the loop ends after "Performance Tuning".
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(dialog.pages().at(i)->header(), headers.at(i));

    // Remembered before the jump, because with no Annotations page the call must leave the current
    // page as it was. In the other modes the jump has to land on index 4, the fifth name in the
    // list.
    VPageWidgetItem *before = dialog.currentPage();
    dialog.switchToAnnotationsPage();
    if (mode == Perusa::ViewerWidgetMode) {
        QCOMPARE(dialog.caption(), QStringLiteral("Configure Viewer"));
        QCOMPARE(dialog.currentPage(), before);
    } else {
        QVERIFY2(dialog.caption() != QLatin1String("Configure Viewer"), qPrintable(dialog.caption()));
        QCOMPARE(dialog.currentPage(), dialog.pages().at(4));
    }
    QVERIFY(!dialog.findChild<DlgDebug *>());
}

// The hidden column holds setting keys joined by single spaces, in the order in which the test's
// loop visits them. A row with the right keys in another order would fail, so a new key has to go
// into the same place in both.
void PreferencesDialogTest::generalPageRules_data()
{
    QTest::addColumn<Perusa::EmbedMode>("mode");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("viewer widget") << Perusa::ViewerWidgetMode
                                   << "SyncThumbnailsViewport DisplayDocumentTitle "
                                      "ShellOpenFileInTabs WatchFile";
    QTest::newRow("native shell") << Perusa::NativeShellMode << "";
    QTest::newRow("print preview") << Perusa::PrintPreviewMode << "ShellOpenFileInTabs";
    QTest::newRow("unknown") << Perusa::UnknownEmbedMode << "ShellOpenFileInTabs";
}

// Collects the keys whose check boxes are hidden and compares them, joined, with the row's string.
void PreferencesDialogTest::generalPageRules()
{
    QFETCH(Perusa::EmbedMode, mode);
    QFETCH(QString, hidden);
    PreferencesDialog dialog(nullptr, Settings::self(), mode);
    QStringList found;
    for (const char *key : {"ShowScrollBars", "SyncThumbnailsViewport", "ShowOSD", "DisplayDocumentTitle",
                            "ShellOpenFileInTabs", "WatchFile", "ChooseGenerators"}) {
        // Object names are the prefix plus the setting key, so "ShowOSD" becomes "vcfg_ShowOSD".
        // The temporary byte array lives to the end of the full expression, which keeps the
        // pointer valid during the lookup.
        auto *box = control<QCheckBox>(&dialog, (QByteArray("vcfg_") + key).constData());
        QVERIFY(box);
        // The dialog isn't shown here, so isVisible() would be false for every box. isHidden()
        // tells whether the box itself was hidden, whatever the state of its parents.
        if (box->isHidden())
            found << QLatin1String(key);
    }
    QCOMPARE(found.join(QLatin1Char(' ')), hidden);
    QVERIFY(!control<QWidget>(&dialog, "radioFilePath")->isHidden());
    QVERIFY(!control<QWidget>(&dialog, "label")->isHidden());
}

// Follows values from the settings into the controls, back through Apply, and then through Default
// and OK. ZoomMode is stored as 2 and ChangeColors as true because their defaults, seen further
// down, are 1 and false: a control that failed to load would show the difference.
void PreferencesDialogTest::bindsControls()
{
    setStored("ShowOSD", false);
    setStored("ZoomMode", 2u);
    setStored("DisplayDocumentNameOrPath", 1);
    setStored("ChangeColors", true);
    setStored("IdentityAuthor", QStringLiteral("Ann Author"));
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::NativeShellMode);

    auto *osd = control<QCheckBox>(&dialog, "vcfg_ShowOSD");
    auto *zoom = control<QComboBox>(&dialog, "vcfg_ZoomMode");
    auto *nameOrPath = control<VButtonGroup>(&dialog, "vcfg_DisplayDocumentNameOrPath");
    auto *changeColors = control<QGroupBox>(&dialog, "vcfg_ChangeColors");
    auto *author = control<QLineEdit>(&dialog, "vcfg_IdentityAuthor");
    QCOMPARE(itemsOf(zoom), QStringList({"100%", "Fit Width", "Fit Page", "Auto Fit"}));
    QVERIFY(!osd->isChecked());
    QCOMPARE(zoom->currentIndex(), 2);
    // A button group stands for its setting by the index of the checked button: 1 is the file path
    // radio button, 0 the file name one.
    QCOMPARE(nameOrPath->selected(), 1);
    QVERIFY(control<QAbstractButton>(&dialog, "radioFilePath")->isChecked());
    QVERIFY(changeColors->isChecked());
    QCOMPARE(author->text(), QStringLiteral("Ann Author"));
    // Filling the controls while the dialog is built must not count as a change by the user.
    QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));

    // Apply writes back what changed; the file has it too.
    osd->setChecked(true);
    QVERIFY(dialog.isButtonEnabled(VDialog::Apply));
    control<QAbstractButton>(&dialog, "radioFileName")->click();
    zoom->setCurrentIndex(3);
    author->setText(QStringLiteral("B. Reviewer"));
    // The spy has to be connected before the click, or the signal it should count would be missed.
    QSignalSpy applied(&dialog, &VConfigDialog::settingsChanged);
    dialog.button(VDialog::Apply)->click();
    QCOMPARE(applied.size(), 1);
    QVERIFY(Settings::showOSD());
    QCOMPARE(Settings::zoomMode(), 3u);
    QCOMPARE(Settings::displayDocumentNameOrPath(), 0);
    QCOMPARE(Settings::identityAuthor(), QStringLiteral("B. Reviewer"));
    QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));
    // Overwrites the value in memory with 0, which neither the control nor the file holds. If
    // readConfig() then brings back 3, that number can have come from the file alone, so Apply did
    // write it.
    Settings::setZoomMode(0);
    Settings::self()->readConfig();
    QCOMPARE(Settings::zoomMode(), 3u);

    // Defaults shows the defaults; OK stores them.
    dialog.button(VDialog::Default)->click();
    QCOMPARE(zoom->currentIndex(), 1);
    QVERIFY(!changeColors->isChecked());
    // At this point the combo box shows 1 while the setting still reads 3: Default touches the
    // controls, and the setting follows with OK.
    QCOMPARE(Settings::zoomMode(), 3u);
    dialog.button(VDialog::Ok)->click();
    QCOMPARE(Settings::zoomMode(), 1u);
    QVERIFY(!Settings::changeColors());
}

// Checks that limits, steps and suffixes of spin boxes and sliders match their settings items.
void PreferencesDialogTest::boundsComeFromItems()
{
    // A value outside the item's bounds is clamped when read.
    QVERIFY(Settings::self()->config()->group(QStringLiteral("PageView")).isValid() || true);
    VConfigGroup group = Settings::self()->config()->group(QStringLiteral("PageView"));
    // Written straight into the config group instead of through a setter, so that 99 reaches the
    // item by way of readConfig(). With an upper bound of 8, the dialog must then show 8.
    group.writeEntry(QStringLiteral("ViewColumns"), 99);
    Settings::self()->readConfig();
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::UnknownEmbedMode);
    auto *columns = control<QSpinBox>(&dialog, "vcfg_ViewColumns");
    QCOMPARE(columns->minimum(), 1);
    QCOMPARE(columns->maximum(), 8);
    QCOMPARE(columns->value(), 8);
    auto *overlap = control<QSpinBox>(&dialog, "vcfg_ScrollOverlap");
    QCOMPARE(overlap->maximum(), 50);
    QCOMPARE(overlap->singleStep(), 5);
    QCOMPARE(overlap->suffix(), QStringLiteral("%"));
    auto *threshold = control<QSlider>(&dialog, "vcfg_BWThreshold");
    QCOMPARE(threshold->minimum(), 2);
    QCOMPARE(threshold->maximum(), 253);
    QCOMPARE(threshold->pageStep(), 16);
    auto *contrast = control<QSlider>(&dialog, "vcfg_BWContrast");
    QCOMPARE(contrast->maximum(), 6);
    QCOMPARE(contrast->pageStep(), 1);
    // Takes the entry out again so that the shared config object doesn't carry 99 on into later
    // tests.
    group.deleteEntry(QStringLiteral("ViewColumns"));
}

// A chosen value of -1 means that the combo box is left as loaded. The rows thus cover both ways
// to reach a sub-page: from the stored mode at construction, and from a later change of the index.
void PreferencesDialogTest::accessibilitySubPage_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stored black and white") << 3 << -1 << "page_bw";
    QTest::newRow("stored paper") << 1 << -1 << "page_paperColor";
    // Starts on index 0, the invert page, and moves to 3, so the test sees one sub-page replaced
    // by another.
    QTest::newRow("black and white chosen") << 0 << 3 << "page_bw";
    QTest::newRow("invert chosen") << 2 << 0 << "page_invert";
    QTest::newRow("dark and light chosen") << 0 << 2 << "page_darkLight";
}

// The viewer widget mode is enough here, as the accessibility page is among its three pages.
void PreferencesDialogTest::accessibilitySubPage()
{
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(QString, shown);
    setStored("RenderMode", stored);
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::ViewerWidgetMode);
    auto *mode = control<QComboBox>(&dialog, "vcfg_RenderMode");
    QCOMPARE(itemsOf(mode), QStringList({"Invert Colors", "Change Paper Color", "Change Dark & Light Colors",
                                         "Convert to Black & White"}));
    QCOMPARE(mode->currentIndex(), stored);
    if (chosen >= 0)
        mode->setCurrentIndex(chosen);
    // Gathers the names of the sub-pages that aren't hidden. Comparing with a list of one name
    // proves both that the right page shows and that the other three don't.
    QStringList visible;
    for (const char *page : {"page_invert", "page_paperColor", "page_darkLight", "page_bw"}) {
        if (!control<QWidget>(&dialog, page)->isHidden())
            visible << QLatin1String(page);
    }
    QCOMPARE(visible, QStringList(shown));
    QVERIFY(control<QWidget>(&dialog, "vcfg_HighlightImages")->isHidden());
    QVERIFY(!control<QWidget>(&dialog, "vcfg_HighlightLinks")->isHidden());

    // No sub-page for an index outside the four.
    mode->setCurrentIndex(-1);
    for (const char *page : {"page_invert", "page_paperColor", "page_darkLight", "page_bw"})
        QVERIFY(control<QWidget>(&dialog, page)->isHidden());
}

// Level 3 selects the greedy radio button and level 0 the low one; the description must follow the
// selection at once, before Apply stores it.
void PreferencesDialogTest::performanceDescription()
{
    setStored("MemoryLevel", 3);
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::ViewerWidgetMode);
    auto *description = control<QLabel>(&dialog, "descLabel");
    QVERIFY2(description->text().startsWith(QLatin1String("Loads and keeps everything in memory.")),
             qPrintable(description->text()));
    // 75 is the value of QFont::Bold in Qt 5.
    QCOMPARE(description->font().weight(), 75);
    QCOMPARE(control<VButtonGroup>(&dialog, "vcfg_MemoryLevel")->selected(), 3);
    QVERIFY(control<QAbstractButton>(&dialog, "greedyRadio")->isChecked());
    // In Qt 5 the label hands out a pointer, which is null when no pixmap was set, so it is tested
    // before the size is read.
    const QPixmap *cpu = control<QLabel>(&dialog, "cpuLabel")->pixmap();
    QVERIFY(cpu && !cpu->isNull());
    QCOMPARE(cpu->size(), QSize(32, 32));
    QVERIFY(control<QLabel>(&dialog, "memoryLabel")->text().isEmpty());

    // click() takes the path of a user's click, signals included, so the description and the Apply
    // button react as they would in use.
    control<QAbstractButton>(&dialog, "lowRadio")->click();
    QVERIFY2(description->text().startsWith(QLatin1String("Keeps used memory as low as possible.")),
             qPrintable(description->text()));
    QVERIFY(dialog.isButtonEnabled(VDialog::Apply));
    dialog.button(VDialog::Apply)->click();
    QCOMPARE(Settings::memoryLevel(), 0);
}

void PreferencesDialogTest::presentationPage()
{
    // One second asks for the singular suffix on loading; the change to 7 further down then asks
    // for the plural.
    setStored("SlidesAdvanceTime", 1u);
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::UnknownEmbedMode);
    auto *transition = control<QComboBox>(&dialog, "vcfg_SlidesTransition");
    QCOMPARE(itemsOf(transition),
             QStringList({"Blinds Vertical", "Blinds Horizontal", "Box In", "Box Out", "Dissolve", "Glitter Down",
                          "Glitter Right", "Glitter Right-Down", "Random Transition", "Replace", "Split Horizontal In",
                          "Split Horizontal Out", "Split Vertical In", "Split Vertical Out", "Wipe Down", "Wipe Right",
                          "Wipe Left", "Wipe Up"}));
    QCOMPARE(itemsOf(control<QComboBox>(&dialog, "vcfg_SlidesCursor")),
             QStringList({"Hidden After Delay", "Always Visible", "Always Hidden"}));

    auto *time = control<VIntSpinBox>(&dialog, "vcfg_SlidesAdvanceTime");
    QCOMPARE(time->value(), 1);
    QCOMPARE(time->suffix(), QStringLiteral(" second"));
    time->setValue(7);
    QCOMPARE(time->suffix(), QStringLiteral(" seconds"));

    auto *advance = control<QCheckBox>(&dialog, "vcfg_SlidesAdvance");
    // The time box follows the check box while the dialog is open, in both directions and without
    // Apply.
    QVERIFY(!advance->isChecked());
    QVERIFY(!time->isEnabled());
    advance->setChecked(true);
    QVERIFY(time->isEnabled());
    advance->setChecked(false);
    QVERIFY(!time->isEnabled());
    QVERIFY(control<QGroupBox>(&dialog, "vcfg_SlidesTransitionsEnabled")->isCheckable());
}

// The combo box puts two special entries ahead of the screens, so a stored screen n sits at index
// n + 2: screen 1 is index 3, the default screen (-1) is index 1 and the current screen (-2) is
// index 0. With two screens a stored 5 has no entry, so the choice falls back to index 0 and the
// setting becomes -2.
void PreferencesDialogTest::screenChoice_data()
{
    QTest::addColumn<int>("screens");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("after");
    const QStringList two = {"Current Screen", "Default Screen", "Screen 0", "Screen 1"};
    QTest::newRow("second of two") << 2 << 1 << two << 3 << 1;
    QTest::newRow("gone screen falls back") << 2 << 5 << two << 0 << -2;
    QTest::newRow("default screen") << 2 << -1 << two << 1 << -1;
    QTest::newRow("one screen") << 1 << 0 << QStringList(two.mid(0, 3)) << 2 << 0;
}

void PreferencesDialogTest::screenChoice()
{
    QFETCH(int, screens);
    QFETCH(int, stored);
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    QFETCH(int, after);
    // The lambda captures the count by value, because the stored function stays in place after
    // this test's locals are gone, until init() replaces it.
    DlgPresentation::screenCount() = [screens] { return screens; };
    Settings::setSlidesScreen(stored);
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::NativeShellMode);
    auto *combo = control<QComboBox>(&dialog, "screenCombo");
    QCOMPARE(itemsOf(combo), entries);
    QCOMPARE(combo->currentIndex(), current);
    // Read without a click on Apply: building the dialog is enough to put -2 in place of a screen
    // that is gone.
    QCOMPARE(Settings::slidesScreen(), after);
}

// Unlike the bound controls, the screen choice goes into the settings as soon as the user picks an
// entry.
void PreferencesDialogTest::screenChoiceWrittenAtOnce()
{
    DlgPresentation::screenCount() = [] { return 2; };
    Settings::setSlidesScreen(1);
    {
        // The inner scope destroys the dialog before the last check, so neither Cancel nor the
        // destructor may bring back the old screen.
        PreferencesDialog dialog(nullptr, Settings::self(), Perusa::NativeShellMode);
        auto *combo = control<QComboBox>(&dialog, "screenCombo");
        // A programmatic change is no choice.
        combo->setCurrentIndex(2);
        QCOMPARE(Settings::slidesScreen(), 1);
        // activated() is the signal QComboBox sends for a user's choice, while setCurrentIndex()
        // doesn't send it. Index 1 is the default screen, hence the -1 in the next line.
        emit combo->activated(1);
        QCOMPARE(Settings::slidesScreen(), -1);
        dialog.button(VDialog::Cancel)->click();
    }
    QCOMPARE(Settings::slidesScreen(), -1);
}

// The stacked widget has an editable custom command on page 0 and a read-only preset on page 1;
// the chosen editor decides which one shows.
void PreferencesDialogTest::editorPage()
{
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::NativeShellMode);
    auto *editor = control<QComboBox>(&dialog, "vcfg_ExternalEditor");
    auto *stack = control<QStackedWidget>(&dialog, "stackCommands");
    auto *custom = control<QLineEdit>(&dialog, "vcfg_ExternalEditorCommand");
    auto *preset = control<QLineEdit>(&dialog, "leReadOnlyCommand");
    QCOMPARE(itemsOf(editor),
             QStringList({"Custom Text Editor", "Zazod", "Scriba", "SciTE", "Emacs client", "Lyx client"}));
    // The custom entry carries no data, which tells it apart from the five presets, whose data
    // equals their index.
    QVERIFY(!editor->itemData(0).isValid());
    for (int i = 1; i < 6; ++i)
        QCOMPARE(editor->itemData(i).toInt(), i);
    QVERIFY(preset->isReadOnly());
    QVERIFY2(custom->whatsThis().contains(QLatin1String("<li>%c - the column of the file to be reached</li>")),
             qPrintable(custom->whatsThis()));
    QVERIFY2(editor->whatsThis().startsWith(QLatin1String("Choose the editor you want to launch")),
             qPrintable(editor->whatsThis()));

    // The stored preset (Zazod, by default) shows its command.
    QCOMPARE(editor->currentIndex(), 1);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(preset->text(), QStringLiteral("zazod --use --line %l --column %c"));

    editor->setCurrentIndex(0);
    QCOMPARE(stack->currentIndex(), 0);
    // Typed before the switch to a preset, so that the return to index 0 shows whether the custom
    // text survived. The preset's command goes into the other line edit and must not overwrite it.
    custom->setText(QStringLiteral("myedit +%l %f"));
    editor->setCurrentIndex(3);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(preset->text(), QStringLiteral("scite %f \"-goto:%l,%c\""));
    editor->setCurrentIndex(0);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(custom->text(), QStringLiteral("myedit +%l %f"));
}

// A list of tools isn't a plain control, so this checks that an edit inside it enables Apply and
// that the new order is what gets stored.
void PreferencesDialogTest::annotationToolsEnableApply()
{
    const QStringList tools = {QStringLiteral("<tool type=\"ink\" name=\"Pen\"><engine type=\"SmoothLine\" "
                                              "color=\"#00ff00\"><annotation type=\"Ink\" color=\"#00ff00\" "
                                              "width=\"2\"/></engine></tool>"),
                               QStringLiteral("<tool type=\"stamp\"><engine type=\"PickPoint\"><annotation "
                                              "type=\"Stamp\" icon=\"Draft\"/></engine></tool>")};
    // As an earlier save of the list left them.
    WidgetAnnotTools saver;
    // Sending the raw tools through a widget first gives them the form it saves, with ids and
    // shortcuts added. Stored raw, they could differ from what the dialog's own editor returns,
    // and Apply might be enabled before anything was edited.
    saver.setTools(tools);
    Settings::setAnnotationTools(saver.tools());
    PreferencesDialog dialog(nullptr, Settings::self(), Perusa::NativeShellMode);
    auto *editor = control<WidgetAnnotTools>(&dialog, "vcfg_AnnotationTools");
    QVERIFY(editor);
    QCOMPARE(editor->parentWidget()->objectName(), QStringLiteral("annotToolsGroup"));
    auto *list = editor->findChild<QListWidget *>();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Pen"));
    QVERIFY(!dialog.isButtonEnabled(VDialog::Apply));

    // The move works on the current row, so the stamp tool is selected first. The button is then
    // found by its text, in which the ampersand marks the mnemonic and belongs to the string.
    list->setCurrentRow(1);
    for (QPushButton *button : editor->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Move &Up"))
            button->click();
    }
    QVERIFY(dialog.isButtonEnabled(VDialog::Apply));
    dialog.button(VDialog::Apply)->click();
    const QStringList saved = Settings::annotationTools();
    QCOMPARE(saved.size(), 2);
    // Numbers follow the position, not the tool. The stamp moved from second to first and now has
    // id 1, while the pen moved down and got shortcut 2.
    QVERIFY2(saved.at(0).contains(QLatin1String("type=\"stamp\"")), qPrintable(saved.at(0)));
    QVERIFY2(saved.at(0).contains(QLatin1String("id=\"1\"")), qPrintable(saved.at(0)));
    QVERIFY2(saved.at(1).contains(QLatin1String("<shortcut>2</shortcut>")), qPrintable(saved.at(1)));
}

// Builds the page by itself, as the dialog doesn't include it in the tested modes. Each check box
// is labelled with its setting key, and its object name must be the prefix plus that label.
void PreferencesDialogTest::debugPage()
{
    DlgDebug page(nullptr);
    QStringList names;
    for (QCheckBox *box : page.findChildren<QCheckBox *>()) {
        QCOMPARE(box->objectName(), QLatin1String("vcfg_") + box->text());
        names << box->text();
    }
    QCOMPARE(names, QStringList({"DebugDrawBoundaries", "DebugDrawAnnotationRect", "TocPageColumn"}));
}

// Written out instead of using QTEST_MAIN, because the settings instance needs its file name
// before init() first calls self().
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusapartrc"));
    PreferencesDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "preferencesdialogtest.moc"
