// The editor application's configuration dialog over test plug-ins of its
// own and the fake editor with two pages: the page tree, the General and
// Sessions pages and what an apply writes, the lazily made plug-in pages, the
// plug-in list that loads and unloads plug-ins while the dialog is open, and
// the window's run of the dialog.

#include "apptestsupport.h"
#include "colouricontheme.h"
#include "fakeeditor.h"

#include "orvikapp.h"
#include "orvikconfigdialog.h"
#include "orvikconfigpluginpage.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginlistitem.h"
#include "orvikpluginlistview.h"
#include "orvikpluginmanager.h"
#include "orviksession.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"

#include <zazod/application.h>
#include <zazod/mainwindow.h>
#include <zazod/plugin.h>
#include <zazod/pluginconfigpageinterface.h>
#include <zazod/pluginmanager.h>

#include <penna/editorchooser.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vicon.h>
#include <vpagewidgetitem.h>
#include <vtoolinvocation.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace
{
// The save names of the test plug-ins. They serve to look up manager entries and list rows, and as
// keys in the session's plug-in group. The names shown in the list are different texts, so a row
// cannot be found by comparing its first column with these.
const QString One = QStringLiteral("configtestpluginone");
const QString Three = QStringLiteral("configtestpluginthree");
const QString Broken = QStringLiteral("configtestpluginbroken");
const QString Plain = QStringLiteral("configtestpluginplain");
const QString Zero = QStringLiteral("configtestpluginzero");
const QString Always = QStringLiteral("configtestpluginalways");
const QString Missing = QStringLiteral("configtestpluginmissing");

// The keys that an accepted but unchanged dialog must leave absent. A case deletes them first, so
// that finding one afterwards proves a write.
const char *const GeneralKeys[] = {"Restore Window Configuration", "Startup Session", "Save Meta Infos",
                                   "Days Meta Infos", "Modified Notification"};

ZazodPluginManager *manager()
{
    return ZazodPluginManager::self();
}

// Valid only while the document manager runs the fake editor, as the cast is not checked.
FakeEditor *editor()
{
    return static_cast<FakeEditor *>(ZazodDocManager::self()->editor());
}

// Reads and empties the log in one step, so that each comparison sees only what has happened since
// the last call. The log is a property of the application object, a place that plug-ins loaded at
// run time can reach as well as this test.
QStringList takeLog()
{
    const QStringList log = qApp->property("configPluginLog").toStringList();
    qApp->setProperty("configPluginLog", QStringList());
    return log;
}

ZazodPluginInfo *entry(const QString &name)
{
    return AppTestSupport::pluginEntry(name);
}

// Loads a plug-in as a session would, with its views.
void load(const QString &name)
{
    ZazodPluginInfo *info = entry(name);
    // The plug-in has to exist before its views can be made. For a plug-in named three the log
    // then reads "three created", "three view created".
    manager()->loadPlugin(info);
    manager()->enablePluginGUI(info);
}

// Makes a new group object on the shared configuration at each call, so a read after an apply goes
// to the current entries.
VConfigGroup general()
{
    return VConfigGroup(VGlobal::config(), QStringLiteral("General"));
}

// Searches all descendants for an exact match, so the text must include the ampersand of its
// shortcut. The first match wins, and null comes back when there is none. Callers that click the
// result at once depend on the text being there.
template <class T> T *byText(QWidget *root, const QString &text)
{
    for (T *widget : root->findChildren<T *>()) {
        if (widget->text() == text) {
            return widget;
        }
    }
    return nullptr;
}

// Gives the page tree as a flat list in the order of pages(), which lets a case compare the whole
// tree with one expected list.
QStringList pageNames(ZazodConfigDialog *dialog)
{
    QStringList names;
    for (VPageWidgetItem *item : dialog->pages()) {
        names << item->name();
    }
    return names;
}

// Finds a page by its name, not its header: "General" is found, "General Options" is not. Returns
// null when the dialog has no such page.
VPageWidgetItem *page(ZazodConfigDialog *dialog, const QString &name)
{
    for (VPageWidgetItem *item : dialog->pages()) {
        if (item->name() == name) {
            return item;
        }
    }
    return nullptr;
}

// Null when the dialog holds no plug-in page.
ZazodPluginListView *listView(ZazodConfigDialog *dialog)
{
    ZazodConfigPluginPage *pluginPage = dialog->findChild<ZazodConfigPluginPage *>();
    return pluginPage ? pluginPage->listView() : nullptr;
}

// Compares save names, since the first column shows another text. Cases call this again after each
// toggle instead of keeping the item. Null means that the plug-in is not listed.
ZazodPluginListItem *row(ZazodConfigDialog *dialog, const QString &name)
{
    ZazodPluginListView *view = listView(dialog);
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        auto *item = static_cast<ZazodPluginListItem *>(view->topLevelItem(i));
        if (item->info()->saveName() == name) {
            return item;
        }
    }
    return nullptr;
}

// The names of the pages the loaded plug-ins give, in plug-in list order.
QStringList pluginPageNames()
{
    QStringList names;
    for (ZazodPluginInfo &info : manager()->pluginList()) {
        // An entry that yields no page interface is passed over, and one whose interface counts
        // zero pages adds no name.
        if (Zazod::PluginConfigPageInterface *pages = Zazod::pluginConfigPageInterface(info.plugin)) {
            for (uint i = 0; i < pages->pageCount(); ++i) {
                names << pages->pageName(i);
            }
        }
    }
    return names;
}

// Matches the two editor pages that init() asks for; a change of configPageCount there needs a
// change here.
QStringList editorPageNames()
{
    return {QStringLiteral("Editor Component"), QStringLiteral("Fake Page 1"), QStringLiteral("Fake Page 2")};
}

// "Plugins" comes last, so the pages of the plug-ins follow it directly when the expected lists
// are joined.
QStringList applicationPageNames()
{
    return {QStringLiteral("Application"), QStringLiteral("General"), QStringLiteral("Sessions"),
            QStringLiteral("Plugins")};
}

// Goes through the real button, so the dialog handles it like a user's click.
// QAbstractButton::click() does nothing on a disabled button, so a click on Apply has an effect
// only after a change.
void click(ZazodConfigDialog *dialog, VDialog::ButtonCode code)
{
    dialog->button(code)->click();
}
}

// One shown window serves all cases, while plug-ins, editor log and dialog start anew in init().
// Cases build the dialog with newDialog(), act on it through its real widgets, and compare two
// logs: the plug-ins' log from takeLog() and the fake editor's configLog. What a case needs loaded
// before the dialog exists must be loaded before newDialog().
class OrvikConfigDialogTest : public QObject
{
    Q_OBJECT
private:
    // Answers dialogs that run their own event loop. Only windowRunsTheDialog() gives it something
    // to expect, and cleanup() checks that nothing was left unanswered.
    AppTestSupport::RestoringResponder m_responder;
    ZazodMainWindow *m_window = nullptr;
    // The dialog also has the window as its parent, so it must be deleted here before the window
    // is. cleanup() sees to that; otherwise both owners would delete it.
    QScopedPointer<ZazodConfigDialog> m_dialog;
    // A member, because the icon files must exist for as long as the cases read icons.
    QTemporaryDir m_icons;

    // The new dialog is built before reset() deletes the previous one, so the two exist together
    // for a moment. Widgets fetched from the earlier dialog must not be used after this call.
    ZazodConfigDialog *newDialog()
    {
        m_dialog.reset(new ZazodConfigDialog(m_window, m_window->viewManager()->activeView()));
        return m_dialog.data();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The icons the page tree names, so that their names can be read back.
        QMap<QString, QColor> icons;
        for (const char *name :
             {"preferences-other", "go-home", "view-history", "preferences-plugin", "configtest-three",
              "configtest-always", "accessories-text-editor", "document-properties"}) {
            icons.insert(QLatin1String(name), Qt::red);
        }
        QVERIFY(VexaTest::installColourIconTheme(m_icons.path(), icons));
        m_window = AppTestSupport::newShownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // newDialog() hands the active view to the dialog, so there has to be one before the first
        // case.
        m_window->viewManager()->activateView(ZazodDocManager::self()->documentList().first());
        QVERIFY(m_window->viewManager()->activeView());
        // Later cases use these entries without a null check. If the plug-in folder was not found,
        // the failure here makes QtTest skip the cases instead of letting them crash.
        QVERIFY(entry(Always) && entry(One) && entry(Three) && entry(Missing));
    }
    // Every case starts with only the always-loaded plug-in and an editor of two pages.
    void init()
    {
        // Goes before the plug-ins are unloaded, as a dialog still open could hold pages whose
        // code belongs to them.
        m_dialog.reset();
        manager()->unloadAllPlugins();
        // Taken by reference, so that the flag is cleared in the manager's own entries and not in
        // copies.
        for (ZazodPluginInfo &info : manager()->pluginList()) {
            info.load = false;
        }
        // Unloading took this plug-in away as well, so it is loaded again by hand.
        load(Always);
        editor()->configPageCount = 2;
        editor()->configLog.clear();
        // Drops the entries written by the unloading and loading just done.
        takeLog();
    }
    void cleanup()
    {
        m_dialog.reset();
        QCOMPARE(m_responder.pendingAnswers(), 0);
    }
    void cleanupTestCase()
    {
        delete m_window;
        m_window = nullptr;
    }

    void dialogFace();
    void pageTree();
    void helpOpensTheHandbook();
    void generalPage();
    void daysSpinBox_data();
    void daysSpinBox();
    void metaRowFollowsTheKeepBox();
    void startupSession_data();
    void startupSession();
    void applyWritesTheSettings();
    void okWithoutChangesWritesNoGeneralKey();
    void cancelAppliesNothing();
    void pluginPagesMadeWhenFirstShown();
    void pluginPageThatCannotBeMade();
    void pluginsWithoutPages_data();
    void pluginsWithoutPages();
    void showAppPluginPage_data();
    void showAppPluginPage();
    void pluginList();
    void checkingLoadsAndUncheckingUnloads();
    void uncheckingThePluginOfTheCurrentPage();
    void checkThenUncheckLoadsOnce();
    void failedLoadStaysUnchecked();
    void cancelKeepsLoadsButNotTheirRecord();
    void windowRunsTheDialog_data();
    void windowRunsTheDialog();
};

// Checks the untouched dialog. It opens on "General", although "Application" stands before it in
// the tree, and Apply is off until something changes.
void OrvikConfigDialogTest::dialogFace()
{
    ZazodConfigDialog *dialog = newDialog();
    QCOMPARE(dialog->caption(), QStringLiteral("Configure"));
    QCOMPARE(dialog->objectName(), QStringLiteral("configdialog"));
    QCOMPARE(dialog->faceType(), VPageDialog::Tree);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(m_window));
    QCOMPARE(dialog->defaultButton(), VDialog::Ok);
    for (VDialog::ButtonCode code : {VDialog::Help, VDialog::Ok, VDialog::Apply, VDialog::Cancel}) {
        QVERIFY2(dialog->button(code), qPrintable(QString::number(code)));
    }
    QVERIFY(!dialog->isButtonEnabled(VDialog::Apply));
    QCOMPARE(dialog->currentPage()->name(), QStringLiteral("General"));
}

void OrvikConfigDialogTest::pageTree()
{
    load(One);
    load(Three);
    ZazodConfigDialog *dialog = newDialog();
    QCOMPARE(pageNames(dialog), applicationPageNames() + pluginPageNames() + editorPageNames());
    // One page from the first plug-in, three from the second and one from the always-loaded one.
    // The number guards the comparison before it: with no plug-in pages at all, both sides could
    // be short and still agree.
    QCOMPARE(pluginPageNames().size(), 5);

    // What the tree must show for a page. For the plug-ins and the editor only some of their pages
    // are listed, as samples.
    struct Expected {
        const char *name;
        const char *header;
        const char *icon;
    };
    const Expected expected[] = {
        {"Application", "Application Options", "preferences-other"},
        {"General", "General Options", "go-home"},
        {"Sessions", "Session Management", "view-history"},
        {"Plugins", "Plugin Manager", "preferences-plugin"},
        {"three 2", "three 2 Options", "configtest-three"},
        {"always 0", "always 0 Options", "configtest-always"},
        {"Editor Component", "Editor Component Options", "accessories-text-editor"},
        {"Fake Page 2", "Fake Page 2 Options", "document-properties"},
    };
    for (const Expected &e : expected) {
        VPageWidgetItem *item = page(dialog, QLatin1String(e.name));
        // The page name is the failure message, which tells the rows of the loop apart.
        QVERIFY2(item, e.name);
        QCOMPARE(item->header(), QLatin1String(e.header));
        // The name can be read back only because initTestCase() installed a theme that has these
        // icons.
        QCOMPARE(VIcon(item->icon()).iconName(), QLatin1String(e.icon));
    }
    // The editor's pages are made at once, in page order, inside the dialog.
    QCOMPARE(editor()->configLog, QStringList({"page 0 created", "page 1 created"}));
    // The editor made the page, yet its top-level window must be the dialog and not a window of
    // its own.
    QCOMPARE(page(dialog, QStringLiteral("Fake Page 1"))->widget()->window(), static_cast<QWidget *>(dialog));
}

void OrvikConfigDialogTest::helpOpensTheHandbook()
{
    ZazodConfigDialog *dialog = newDialog();
    // Requests left from earlier would break the comparison, which expects exactly one.
    VToolInvocation::clearHelpRequests();
    click(dialog, VDialog::Help);
    QCOMPARE(VToolInvocation::helpRequests(), (QList<QPair<QString, QString>>{{QString(), QStringLiteral("zazod")}}));
}

void OrvikConfigDialogTest::generalPage()
{
    ZazodDocManager *docManager = ZazodDocManager::self();
    // The two settings get opposite values in both passes, so boxes that were mixed up would be
    // noticed.
    for (bool on : {true, false}) {
        m_window->setModNotificationEnabled(on);
        docManager->setMetaInfosEnabled(!on);
        // Needed in each pass, as the dialog must be built after the settings it is to show.
        ZazodConfigDialog *dialog = newDialog();
        auto *notify = byText<QCheckBox>(dialog, QStringLiteral("Wa&rn about files modified by foreign processes"));
        auto *keep = byText<QCheckBox>(dialog, QStringLiteral("Keep &meta-information past sessions"));
        QVERIFY(notify && keep);
        QCOMPARE(notify->isChecked(), on);
        QCOMPARE(keep->isChecked(), !on);
        // Only the beginning and the end of the long help text are compared here.
        QVERIFY2(notify->whatsThis().startsWith(QLatin1String("If enabled, when Zazod receives focus")),
                 qPrintable(notify->whatsThis()));
        QVERIFY2(notify->whatsThis().endsWith(QLatin1String("only when that file is tried to be saved.")),
                 qPrintable(notify->whatsThis()));
        QVERIFY2(keep->whatsThis().startsWith(QLatin1String("Check this if you want document configuration")),
                 qPrintable(keep->whatsThis()));
        auto *restore = byText<QCheckBox>(dialog, QStringLiteral("Include &window configuration"));
        QVERIFY(restore);
        QCOMPARE(restore->whatsThis(),
                 QStringLiteral("Check this if you want all your views and frames restored each time you open Zazod"));
        auto *label = byText<QLabel>(dialog, QStringLiteral("&Delete unused meta-information after:"));
        QVERIFY(label);
        // Takes the first spin box in the dialog, so the one for the days has to come first. As
        // the label's buddy it gets the focus from the label's shortcut.
        QCOMPARE(label->buddy(), static_cast<QWidget *>(dialog->findChild<QSpinBox *>()));
        // Reading the values marks nothing changed.
        QVERIFY(!dialog->isButtonEnabled(VDialog::Apply));
    }
}

// The box holds 0 to 180, and a stored value outside is shown as the nearer bound: 400 becomes 180
// and -3 becomes 0, which reads "(never)".
void OrvikConfigDialogTest::daysSpinBox_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("never") << 0 << 0 << "(never)";
    QTest::newRow("one day") << 1 << 1 << "1 day";
    QTest::newRow("two days") << 2 << 2 << "2 days";
    QTest::newRow("the upper bound") << 180 << 180 << "180 days";
    QTest::newRow("above the range") << 400 << 180 << "180 days";
    QTest::newRow("below the range") << -3 << 0 << "(never)";
}

void OrvikConfigDialogTest::daysSpinBox()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(QString, text);

    // Set on the document manager and not in the configuration, because the value shown is
    // expected to come from there.
    ZazodDocManager::self()->setMetaInfosLifetimeDays(stored);
    ZazodConfigDialog *dialog = newDialog();
    QSpinBox *days = dialog->findChild<QSpinBox *>();
    QVERIFY(days);
    QCOMPARE(days->minimum(), 0);
    QCOMPARE(days->maximum(), 180);
    QCOMPARE(days->value(), shown);
    QCOMPARE(days->text(), text);

    // Stepping follows the plural at once; an apply writes the value in range.
    days->setValue(shown == 1 ? 2 : 1);
    QCOMPARE(days->text(), shown == 1 ? QStringLiteral("2 days") : QStringLiteral("1 day"));
    days->setValue(shown);
    QCOMPARE(days->text(), text);
    // Apply stays on although the value is back where it began: the dialog notes that there was a
    // change and does not compare values.
    QVERIFY(dialog->isButtonEnabled(VDialog::Apply));
    click(dialog, VDialog::Apply);
    // For a stored 400 this expects 180, so the apply replaces the value out of range. The default
    // of -1 equals no expected value, so a missing key fails.
    QCOMPARE(general().readEntry("Days Meta Infos", -1), shown);
    QCOMPARE(ZazodDocManager::self()->metaInfosLifetimeDays(), shown);
}

// Covers both ways the row gets its state: from clicks while the dialog is open, and from the
// setting when the dialog is built.
void OrvikConfigDialogTest::metaRowFollowsTheKeepBox()
{
    ZazodDocManager::self()->setMetaInfosEnabled(true);
    general().writeEntry("Save Meta Infos", true);
    ZazodConfigDialog *dialog = newDialog();
    auto *keep = byText<QCheckBox>(dialog, QStringLiteral("Keep &meta-information past sessions"));
    auto *label = byText<QLabel>(dialog, QStringLiteral("&Delete unused meta-information after:"));
    QSpinBox *days = dialog->findChild<QSpinBox *>();
    QVERIFY(days->isEnabled() && label->isEnabled());
    keep->click();
    QVERIFY(!days->isEnabled());
    QVERIFY(!label->isEnabled());
    // Nothing is written before an apply.
    QVERIFY(ZazodDocManager::self()->metaInfosEnabled());
    // The default is the opposite of the stored value, so a lost entry would fail too.
    QCOMPARE(general().readEntry("Save Meta Infos", false), true);
    keep->click();
    QVERIFY(days->isEnabled());

    // Closed with the box off, the row starts disabled.
    ZazodDocManager::self()->setMetaInfosEnabled(false);
    // The earlier dialog is deleted here, and with it the box, the label and the spin box fetched
    // above.
    dialog = newDialog();
    QVERIFY(!dialog->findChild<QSpinBox *>()->isEnabled());
}

// An empty chosen text means that the case leaves the selection alone. A stored text that is
// unknown, or none at all, shows as the manual choice and is then written as "manual".
void OrvikConfigDialogTest::startupSession_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    const QString newSession = QStringLiteral("&Start new session");
    const QString last = QStringLiteral("&Load last-used session");
    const QString manual = QStringLiteral("&Manually choose a session");
    QTest::newRow("new") << "new" << newSession << last << "last";
    QTest::newRow("last") << "last" << last << manual << "manual";
    QTest::newRow("manual") << "manual" << manual << newSession << "new";
    QTest::newRow("another text") << "sometimes" << manual << QString() << "manual";
    QTest::newRow("not stored") << QString() << manual << QString() << "manual";
}

void OrvikConfigDialogTest::startupSession()
{
    QFETCH(QString, stored);
    QFETCH(QString, checked);
    QFETCH(QString, chosen);
    QFETCH(QString, written);

    VConfigGroup group = general();
    // The row without a stored value stands for an absent key, not for a key with empty text.
    if (stored.isEmpty()) {
        group.deleteEntry("Startup Session");
    } else {
        group.writeEntry("Startup Session", stored);
    }
    ZazodConfigDialog *dialog = newDialog();
    // Compares every radio button in the dialog, so exactly the expected one may be checked. A
    // radio button added on another page would be included here.
    for (QRadioButton *button : dialog->findChildren<QRadioButton *>()) {
        QCOMPARE(button->isChecked(), button->text() == checked);
    }
    if (chosen.isEmpty()) {
        // Any change makes the apply write the choice shown.
        byText<QCheckBox>(dialog, QStringLiteral("Include &window configuration"))->click();
    } else {
        byText<QRadioButton>(dialog, chosen)->click();
    }
    QVERIFY(dialog->isButtonEnabled(VDialog::Apply));
    click(dialog, VDialog::Apply);
    QCOMPARE(general().readEntry("Startup Session", QString()), written);
    // The apply takes the change mark back, so the button is off again.
    QVERIFY(!dialog->isButtonEnabled(VDialog::Apply));
}

void OrvikConfigDialogTest::applyWritesTheSettings()
{
    load(One);
    ZazodDocManager *docManager = ZazodDocManager::self();
    // A second document, so that the warning check covers more than the one always open.
    FakeDocument *second = AppTestSupport::newDocument();
    // The starting values are the reverse of what the apply is to write, so each click or new
    // number shows in the result.
    m_window->setModNotificationEnabled(false);
    docManager->setMetaInfosEnabled(true);
    docManager->setMetaInfosLifetimeDays(30);
    general().writeEntry("Restore Window Configuration", true);
    VConfig *sessionConfig = ZazodSessionManager::self()->activeSession()->configWrite();
    // Removed so that the entries read later can only come from the apply.
    sessionConfig->deleteGroup(QStringLiteral("Zazod Plugins"));

    ZazodConfigDialog *dialog = newDialog();
    byText<QCheckBox>(dialog, QStringLiteral("Wa&rn about files modified by foreign processes"))->click();
    byText<QCheckBox>(dialog, QStringLiteral("Keep &meta-information past sessions"))->click();
    byText<QCheckBox>(dialog, QStringLiteral("Include &window configuration"))->click();
    dialog->findChild<QSpinBox *>()->setValue(7);
    // A plug-in page is made when it is first shown, and only a page that was made can apply
    // anything.
    dialog->setCurrentPage(page(dialog, QStringLiteral("one 0")));
    // Drops the entries for loading the plug-in and making its page, which leaves the apply alone
    // in the log.
    takeLog();
    click(dialog, VDialog::Apply);

    // Each default differs from the expected value, so a key that was not written fails instead of
    // passing by its default.
    QCOMPARE(general().readEntry("Modified Notification", false), true);
    QCOMPARE(general().readEntry("Save Meta Infos", true), false);
    QCOMPARE(general().readEntry("Days Meta Infos", 0), 7);
    QCOMPARE(general().readEntry("Restore Window Configuration", true), false);
    QVERIFY(m_window->modNotificationEnabled());
    QVERIFY(!docManager->metaInfosEnabled());
    QCOMPARE(docManager->metaInfosLifetimeDays(), 7);
    // The window's prompt is on, so the documents' own warning is off.
    QVERIFY2(docManager->documentList().size() >= 2,
             qPrintable(QStringLiteral("%1 documents").arg(docManager->documentList().size())));
    for (Penna::Document *doc : docManager->documentList()) {
        QCOMPARE(static_cast<FakeDocument *>(doc)->modifiedOnDiskWarning, 0);
    }
    QCOMPARE(second->modifiedOnDiskWarning, 0);
    // The window saved its own options alongside.
    QVERIFY(general().hasKey(QStringLiteral("Show Status Bar")));
    // The session records the load states.
    const VConfigGroup plugins(sessionConfig, QStringLiteral("Zazod Plugins"));
    QCOMPARE(plugins.readEntry(One, false), true);
    // Read with a default of true: the plug-in that is not loaded must be recorded as false, not
    // left out.
    QCOMPARE(plugins.readEntry(Three, true), false);
    // The shown plug-in page applied, then the editor's pages in order, then its configuration.
    QCOMPARE(takeLog(), QStringList({"one page 0 applied"}));
    QCOMPARE(editor()->configLog,
             QStringList({"page 0 created", "page 1 created", "page 0 applied", "page 1 applied", "write config"}));
    QVERIFY(!dialog->isButtonEnabled(VDialog::Apply));
}

void OrvikConfigDialogTest::okWithoutChangesWritesNoGeneralKey()
{
    load(One);
    VConfigGroup group = general();
    // Keys from earlier cases would hide whether this dialog wrote any, so they go first.
    for (const char *key : GeneralKeys) {
        group.deleteEntry(key);
    }
    VConfig *sessionConfig = ZazodSessionManager::self()->activeSession()->configWrite();
    sessionConfig->deleteGroup(QStringLiteral("Zazod Plugins"));
    ZazodConfigDialog *dialog = newDialog();
    // Makes this one plug-in page. The page of the other loaded plug-in stays unmade, to show the
    // difference when Ok applies.
    dialog->setCurrentPage(page(dialog, QStringLiteral("always 0")));
    takeLog();
    click(dialog, VDialog::Ok);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    for (const char *key : GeneralKeys) {
        QVERIFY2(!general().hasKey(QLatin1String(key)), key);
    }
    // No plug-in was toggled, so the session gets no record of load states either.
    QVERIFY(!sessionConfig->hasGroup(QStringLiteral("Zazod Plugins")));
    // The page never shown is neither made nor applied.
    QCOMPARE(takeLog(), QStringList({"always page 0 applied"}));
    // The first two entries tell of the pages being created. Plug-in and editor pages are applied
    // on Ok even when nothing was changed; only the application's own settings depend on a change.
    QCOMPARE(editor()->configLog.mid(2), QStringList({"page 0 applied", "page 1 applied", "write config"}));
}

void OrvikConfigDialogTest::cancelAppliesNothing()
{
    general().writeEntry("Modified Notification", false);
    ZazodConfigDialog *dialog = newDialog();
    // Makes a plug-in page that could apply, so that the empty log after Cancel means something.
    dialog->setCurrentPage(page(dialog, QStringLiteral("always 0")));
    byText<QCheckBox>(dialog, QStringLiteral("Wa&rn about files modified by foreign processes"))->click();
    takeLog();
    click(dialog, VDialog::Cancel);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The box was clicked on but the stored false must remain; the default of true makes a lost
    // key fail.
    QCOMPARE(general().readEntry("Modified Notification", true), false);
    QCOMPARE(takeLog(), QStringList());
    QCOMPARE(editor()->configLog.mid(2), QStringList());
}

void OrvikConfigDialogTest::pluginPagesMadeWhenFirstShown()
{
    load(Three);
    ZazodConfigDialog *dialog = newDialog();
    // Building the dialog adds no page entry: the log holds only what load() caused.
    QCOMPARE(takeLog(), QStringList({"three created", "three view created"}));

    VPageWidgetItem *second = page(dialog, QStringLiteral("three 1"));
    dialog->setCurrentPage(second);
    QCOMPARE(takeLog(), QStringList({"three page 1 created"}));
    // Inside its holder, shown.
    auto *made = second->widget()->findChild<Zazod::PluginConfigPage *>();
    QVERIFY(made);
    QVERIFY(!made->isHidden());

    // Once only.
    dialog->setCurrentPage(page(dialog, QStringLiteral("General")));
    dialog->setCurrentPage(second);
    QCOMPARE(takeLog(), QStringList());

    // A change on the page marks the dialog changed.
    QVERIFY(!dialog->isButtonEnabled(VDialog::Apply));
    made->findChild<QCheckBox *>()->click();
    QVERIFY(dialog->isButtonEnabled(VDialog::Apply));
    click(dialog, VDialog::Apply);
    // Only the page that was shown applies. The plug-in's other two pages were never made and log
    // nothing.
    QCOMPARE(takeLog(), QStringList({"three page 1 applied"}));
}

// The plug-in announces a page but refuses to make it. The page must stay in the tree as an empty
// one that can be selected, and the dialog must keep working.
void OrvikConfigDialogTest::pluginPageThatCannotBeMade()
{
    load(Broken);
    ZazodConfigDialog *dialog = newDialog();
    takeLog();
    VPageWidgetItem *item = page(dialog, QStringLiteral("broken 0"));
    QVERIFY(item);
    dialog->setCurrentPage(item);
    QCOMPARE(takeLog(), QStringList({"broken page 0 refused"}));
    // The holder remains without any child widget.
    QCOMPARE(item->widget()->findChildren<QWidget *>().size(), 0);
    QCOMPARE(dialog->currentPage(), item);

    // Not asked again, and nothing applies for it.
    dialog->setCurrentPage(page(dialog, QStringLiteral("General")));
    dialog->setCurrentPage(item);
    click(dialog, VDialog::Ok);
    // One check for three steps: returning to the page asks the plug-in no second time, and Ok
    // finds no page of its to apply. The always-loaded plug-in logs nothing either, as its page
    // was not shown.
    QCOMPARE(takeLog(), QStringList());
}

// Two ways of having no pages: the plug-in offers no page interface, or it offers one that counts
// zero.
void OrvikConfigDialogTest::pluginsWithoutPages_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::newRow("no page interface") << Plain;
    QTest::newRow("no pages") << Zero;
}

void OrvikConfigDialogTest::pluginsWithoutPages()
{
    QFETCH(QString, plugin);
    load(plugin);
    // Makes sure that the plug-in is really loaded, or the missing pages would have another cause.
    QVERIFY(entry(plugin)->plugin);
    ZazodConfigDialog *dialog = newDialog();
    QCOMPARE(pageNames(dialog), applicationPageNames() + QStringList(QStringLiteral("always 0")) + editorPageNames());

    // Loading it from the list adds nothing either.
    row(dialog, plugin)->setCheckState(0, Qt::Unchecked);
    row(dialog, plugin)->setCheckState(0, Qt::Checked);
    QVERIFY(entry(plugin)->plugin);
    QCOMPARE(pageNames(dialog), applicationPageNames() + QStringList(QStringLiteral("always 0")) + editorPageNames());
}

// The plug-in has pages 0 to 2, so 2 is the last and 3 is past the end. In both rows that cannot
// be served the dialog stays on "General".
void OrvikConfigDialogTest::showAppPluginPage_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<uint>("number");
    QTest::addColumn<QString>("current");

    QTest::newRow("first page") << Three << 0u << "three 0";
    QTest::newRow("last page") << Three << 2u << "three 2";
    QTest::newRow("number past the pages") << Three << 3u << "General";
    QTest::newRow("plug-in not in the dialog") << Broken << 0u << "General";
}

void OrvikConfigDialogTest::showAppPluginPage()
{
    QFETCH(QString, plugin);
    QFETCH(uint, number);
    QFETCH(QString, current);

    load(Three);
    // A plug-in loaded after the dialog was made is not in it.
    ZazodConfigDialog *dialog = newDialog();
    // Must come after the dialog is built. The plug-in then has a valid interface that this dialog
    // does not know.
    load(Broken);
    takeLog();
    dialog->showAppPluginPage(Zazod::pluginConfigPageInterface(entry(plugin)->plugin), number);
    QCOMPARE(dialog->currentPage()->name(), current);
    // A refused request makes no page, and a good one makes only the page asked for: number 2 logs
    // "three page 2 created" and nothing for 0 or 1.
    QCOMPARE(takeLog(), current == QLatin1String("General")
                            ? QStringList()
                            : QStringList(QStringLiteral("three page %1 created").arg(number)));
}

void OrvikConfigDialogTest::pluginList()
{
    load(One);
    ZazodConfigDialog *dialog = newDialog();
    ZazodPluginListView *view = listView(dialog);
    QVERIFY(view);
    QCOMPARE(view->columnCount(), 2);
    QCOMPARE(view->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(view->headerItem()->text(1), QStringLiteral("Comment"));
    QVERIFY(!view->rootIsDecorated());
    QCOMPARE(view->whatsThis(), QStringLiteral("Here you can see all available Zazod plugins. Those with a check mark "
                                               "are loaded, and will be loaded again the next time Zazod is started."));
    // Every known plug-in has a row, loaded or not, and also the one that cannot be loaded.
    QCOMPARE(view->topLevelItemCount(), manager()->pluginList().size());

    // By name, whatever the manager's order (it lists the always-loaded one first).
    QCOMPARE(manager()->pluginList().first().saveName(), Always);
    QStringList names;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        names << view->topLevelItem(i)->text(0);
    }
    QCOMPARE(names, QStringList({"Apple Missing", "Banana One", "Cherry Broken", "Kiwi Zero", "Mango Three",
                                 "Papaya Plain", "Zucchini Always"}));

    ZazodPluginListItem *one = row(dialog, One);
    QCOMPARE(one->text(1), QStringLiteral("one page"));
    QCOMPARE(one->checkState(0), Qt::Checked);
    QCOMPARE(row(dialog, Three)->checkState(0), Qt::Unchecked);
    QVERIFY(one->flags() & Qt::ItemIsEnabled);

    // The always-loaded plug-in cannot be toggled.
    ZazodPluginListItem *always = row(dialog, Always);
    QCOMPARE(always->checkState(0), Qt::Checked);
    // A row that is not enabled takes no clicks, so the check mark stays as it is.
    QVERIFY(!(always->flags() & Qt::ItemIsEnabled));
    QVERIFY(entry(Always)->plugin);
    // Setting the check marks while the list is filled must not count as a change by the user.
    QVERIFY(!dialog->isButtonEnabled(VDialog::Apply));
}

void OrvikConfigDialogTest::checkingLoadsAndUncheckingUnloads()
{
    ZazodConfigDialog *dialog = newDialog();
    Zazod::PluginManager *facade = manager()->pluginManager();
    // Listens on the interface that plug-ins see, where a load from the dialog must be announced
    // once.
    QSignalSpy loaded(facade, &Zazod::PluginManager::pluginLoaded);

    // Setting the state takes the same path as a click on the box: the load happens at once and
    // does not wait for an apply.
    row(dialog, Three)->setCheckState(0, Qt::Checked);
    QCOMPARE(takeLog(), QStringList({"three created", "three view created"}));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(entry(Three)->load);
    QVERIFY(m_window->pluginView(Three));
    // Its pages are under "Application" at once, after those of the plug-ins loaded before.
    QCOMPARE(pageNames(dialog),
             applicationPageNames() + QStringList({"always 0", "three 0", "three 1", "three 2"}) + editorPageNames());
    QVERIFY(dialog->isButtonEnabled(VDialog::Apply));
    // Makes one page, so that the unloading further on has a page to delete.
    dialog->setCurrentPage(page(dialog, QStringLiteral("three 2")));
    QCOMPARE(takeLog(), QStringList({"three page 2 created"}));
    // Leaves the plug-in's page, so that the unload need not choose another current page. The next
    // case covers the other situation.
    dialog->setCurrentPage(page(dialog, QStringLiteral("Plugins")));

    row(dialog, Three)->setCheckState(0, Qt::Unchecked);
    // The made page goes with the dialog's items before the plug-in.
    QCOMPARE(takeLog(), QStringList({"three page 2 deleted", "three view deleted", "three deleted"}));
    QVERIFY(!entry(Three)->load);
    QVERIFY(!entry(Three)->plugin);
    QCOMPARE(pageNames(dialog), applicationPageNames() + QStringList({"always 0"}) + editorPageNames());
    QCOMPARE(row(dialog, Three)->checkState(0), Qt::Unchecked);
    // Removing pages elsewhere in the tree must not move the user off the current one.
    QCOMPARE(dialog->currentPage()->name(), QStringLiteral("Plugins"));
}

void OrvikConfigDialogTest::uncheckingThePluginOfTheCurrentPage()
{
    load(Three);
    ZazodConfigDialog *dialog = newDialog();
    dialog->setCurrentPage(page(dialog, QStringLiteral("three 0")));
    // A QPointer turns null when its object is deleted, so it can be tested safely after the
    // unload.
    QPointer<Zazod::PluginConfigPage> made = dialog->currentPage()->widget()->findChild<Zazod::PluginConfigPage *>();
    QVERIFY(made);
    takeLog();

    row(dialog, Three)->setCheckState(0, Qt::Unchecked);
    // Another page is current, and none of the plug-in's other pages was made on the way out.
    QVERIFY(!made);
    QVERIFY(dialog->currentPage());
    QVERIFY2(!dialog->currentPage()->name().startsWith(QLatin1String("three")),
             qPrintable(dialog->currentPage()->name()));
    // Only page 0 appears. Had the dialog moved to page 1 or 2 while removing them, the log would
    // show these being created.
    QCOMPARE(takeLog(), QStringList({"three page 0 deleted", "three view deleted", "three deleted"}));
    // The current page must be one that the dialog still holds, not a removed item.
    QVERIFY2(dialog->pages().contains(dialog->currentPage()), qPrintable(dialog->currentPage()->name()));
    click(dialog, VDialog::Apply);
    // The apply must no longer reach the deleted page, and it makes no new one.
    QCOMPARE(takeLog(), QStringList());
}

void OrvikConfigDialogTest::checkThenUncheckLoadsOnce()
{
    ZazodConfigDialog *dialog = newDialog();
    row(dialog, One)->setCheckState(0, Qt::Checked);
    row(dialog, One)->setCheckState(0, Qt::Unchecked);
    // Each step appears once: checking loads and unchecking unloads, with no second round from the
    // changed check mark.
    QCOMPARE(takeLog(), QStringList({"one created", "one view created", "one view deleted", "one deleted"}));
    QVERIFY(!entry(One)->plugin);
    // The plug-in is back in its first state, yet two toggles were made and the dialog counts as
    // changed.
    QVERIFY(dialog->isButtonEnabled(VDialog::Apply));

    VConfig *sessionConfig = ZazodSessionManager::self()->activeSession()->configWrite();
    // A wrong record is planted for the apply to overwrite. The default of true then makes both an
    // untouched and a missing entry fail.
    VConfigGroup(sessionConfig, QStringLiteral("Zazod Plugins")).writeEntry(One, true);
    click(dialog, VDialog::Apply);
    QCOMPARE(VConfigGroup(sessionConfig, QStringLiteral("Zazod Plugins")).readEntry(One, true), false);
}

void OrvikConfigDialogTest::failedLoadStaysUnchecked()
{
    ZazodConfigDialog *dialog = newDialog();
    // A plug-in that never loaded must not be announced as unloaded when its check mark is taken
    // back.
    QSignalSpy unloaded(manager()->pluginManager(), &Zazod::PluginManager::pluginUnloaded);
    const QStringList before = pageNames(dialog);

    row(dialog, Missing)->setCheckState(0, Qt::Checked);
    // The box is set back by the dialog itself, so that the list goes on showing what is really
    // loaded.
    QCOMPARE(row(dialog, Missing)->checkState(0), Qt::Unchecked);
    QVERIFY(!entry(Missing)->load);
    QVERIFY(!entry(Missing)->plugin);
    QCOMPARE(unloaded.count(), 0);
    QCOMPARE(pageNames(dialog), before);
    QCOMPARE(takeLog(), QStringList());
}

// Toggles take effect at once and a Cancel does not undo them. Only the session's record waits for
// an apply, so the next start goes by the older record.
void OrvikConfigDialogTest::cancelKeepsLoadsButNotTheirRecord()
{
    load(One);
    VConfig *sessionConfig = ZazodSessionManager::self()->activeSession()->configWrite();
    sessionConfig->deleteGroup(QStringLiteral("Zazod Plugins"));
    ZazodConfigDialog *dialog = newDialog();
    row(dialog, Three)->setCheckState(0, Qt::Checked);
    row(dialog, One)->setCheckState(0, Qt::Unchecked);
    click(dialog, VDialog::Cancel);
    // Deletes the dialog before the checks, so that they also cover anything its destruction might
    // do to the plug-ins.
    m_dialog.reset();
    QVERIFY(entry(Three)->plugin);
    QVERIFY(!entry(One)->plugin);
    QVERIFY(!sessionConfig->hasGroup(QStringLiteral("Zazod Plugins")));
}

void OrvikConfigDialogTest::windowRunsTheDialog_data()
{
    QTest::addColumn<bool>("withInterface");
    QTest::addColumn<QString>("current");

    QTest::newRow("on the plug-in's page") << true << "three 1";
    QTest::newRow("without interface") << false << "General";
}

void OrvikConfigDialogTest::windowRunsTheDialog()
{
    QFETCH(bool, withInterface);
    QFETCH(QString, current);

    load(Three);
    Zazod::PluginConfigPageInterface *pages = Zazod::pluginConfigPageInterface(entry(Three)->plugin);
    // Tells after the run whether the dialog still exists.
    QPointer<ZazodConfigDialog> shown;
    QString shownPage;
    VDialogResponder::Answer answer;
    // Runs while the window's own call is waiting for the dialog, so this is the only moment to
    // read its current page. Rejecting it ends the run without an apply.
    answer.interact = [&](QWidget *widget) {
        shown = qobject_cast<ZazodConfigDialog *>(widget);
        shownPage = shown ? shown->currentPage()->name() : QString();
        return int(QDialog::Rejected);
    };
    m_responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("ZazodConfigDialog"));
    // Counts from here on, so that earlier activations are left out.
    QSignalSpy reactivated(m_window->viewManager(), &ZazodViewManager::viewChanged);

    // The page number is 1 in both rows. With the interface it leads to "three 1"; with null it
    // has no effect and the dialog opens on "General".
    m_window->mainWindow()->showPluginConfigPage(withInterface ? pages : nullptr, 1);
    QCOMPARE(shownPage, current);
    // The window deletes the dialog before the call returns. A failed cast would also leave this
    // null, but then the page name compared before would have been empty.
    QVERIFY(!shown);
    // After the dialog the window activates its view again. How often is left open; at least once
    // is required.
    QVERIFY2(reactivated.count() > 0, qPrintable(QStringLiteral("%1 activations").arg(reactivated.count())));
    QCOMPARE(m_responder.requests().last().caption, QStringLiteral("Configure"));
    QCOMPARE(m_responder.requests().last().parent, static_cast<QWidget *>(m_window));
}

// The plug-in path has to be in the environment before run(), so that it is there when the
// plug-ins are looked up. The folder comes from the build as a macro.
int main(int argc, char **argv)
{
    // The test plug-ins live in a folder of their own.
    qputenv("VEXA_PLUGIN_PATH", CONFIG_PLUGIN_DIR);
    OrvikConfigDialogTest test;
    return AppTestSupport::run(&test, argc, argv);
}

#include "orvikconfigdialogtest.moc"
