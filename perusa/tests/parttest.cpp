/*
 * Runs the document viewer part through Qt Test without a real shell: it checks the plugin
 * factory, construction in the different embedding modes, actions, navigation, bookmarks,
 * searching and the page context menu. A typical test builds a part with makePart(), loads a small
 * generated document with open(), triggers an action or slot, and then reads the state of the
 * document, widgets or settings. PartTestAccess reaches the part's non-public members, and a
 * scripted responder answers the dialogs and menus that would otherwise wait for a user. The
 * settings object and its file are shared by the whole process, so initTestCase() has to direct
 * them to a temporary file first and cleanup() puts the defaults back after each test.
 */
#include "part.h"
#include "partfactory.h"
#include "parttestaccess.h"

#include "bookmarkmanager.h"
#include "document.h"
#include "findbar.h"
#include "fixturehost.h"
#include "gotopagedialog.h"
#include "minibar.h"
#include "page.h"
#include "pagesizelabel.h"
#include "pageview.h"
#include "preferencesdialog.h"
#include "presentationwidget.h"
#include "searchlineedit.h"
#include "searchlinewidget.h"
#include "searchwidget.h"
#include "settings.h"
#include "sidebar.h"
#include "vexatest.h"

#include <conduit/vbookmark.h>
#include <plexa/event.h>
#include <vactioncollection.h>
#include <vaction.h>
#include <vconfigdialog.h>
#include <vintnuminput.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>
#include <vstandarddirs.h>
#include <vstandardshortcut.h>
#include <vtoggleaction.h>
#include <vtogglefullscreenaction.h>
#include <vxmlguifactory.h>
#include <vxmlguiwindow.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPluginLoader>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace Perusa;

// The texts of actions, for a failure message.
static QString textsOf(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << action->text();
    return texts.join(QLatin1String(", "));
}

// A host object with the shell's quit slot.
class QuitHost : public QObject
{
    Q_OBJECT
public:
    // Counts the calls, so a test can tell exactly one quit from none or a repeated one.
    int quits = 0;
public Q_SLOTS:
    void slotQuit() { ++quits; }
};

// A host whose quit slot takes an argument: not the one the part calls.
class WrongQuitHost : public QObject
{
    Q_OBJECT
public:
    int quits = 0;
public Q_SLOTS:
    void slotQuit(int) { ++quits; }
};

// A host's GUI client with its own show-menu-bar and full-screen actions.
class HostClient : public VXMLGUIClient
{
public:
    explicit HostClient(QWidget *window)
    {
        // Both actions are registered in the client's own collection under fixed names. The page
        // menu tests add this client to the same GUI factory as the part, set the checked states
        // through the two pointers, and compare the action texts with what the part's menu shows.
        menuBar = new VToggleAction(QStringLiteral("Show &Menubar"), actionCollection());
        actionCollection()->addAction(QStringLiteral("options_show_menubar"), menuBar);
        fullScreen = new VToggleFullScreenAction(window, actionCollection());
        actionCollection()->addAction(QStringLiteral("fullscreen"), fullScreen);
    }
    VToggleAction *menuBar;
    VToggleFullScreenAction *fullScreen;
};

// Qt Test calls the private slots in the order they are declared, with init() and cleanup() around
// each test and, for a test with a _data slot, around each of its rows. The helpers stand in a
// plain private section because a slot there would be run as a test. A new test must be declared
// as a slot here, or it compiles but never runs.
class PartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pluginInstance();
    void factoryMakesReadWriteOrReadOnly();
    void embedMode_data();
    void embedMode();
    void configFileName_data();
    void configFileName();
    void legacySettingsCopiedOnce();

    void sidePanels();
    void columnOrder();
    void bottomBarLayout();
    void quitGoesToHost();
    void guiFileAndDummyMode_data();
    void guiFileAndDummyMode();
    void speechSettingWritten();

    void infoBarDuration();
    void infoBarWithoutOsd();
    void setupHooks();
    void pageChangedFlags();
    void enableTocKeepsCollapsed();
    void generatorPreferences_data();
    void generatorPreferences();
    void destroysWithOpenDocument();

    void viewerActions_data();
    void viewerActions();
    void actionTexts_data();
    void actionTexts();
    void fullViewerActions();
    void viewerWidgetShortcuts();
    void togglesWriteSettings();
    void fullScreenIsStandard();

    void onePageNavigation();
    void firstPageOfLonger();
    void historyAndContainers();
    void commandSlots();
    void togglePresentation();

    void gotoPageDialog();
    void goToPageMoves();
    void pageSteps();
    void gotoLastShowsEnd();

    void addRemoveBookmark();
    void renameBookmark_data();
    void renameBookmark();
    void previousNextNoWrap();
    void bookmarkMenuEmpty();
    void bookmarkMenuInAWindow();
    void bookmarkContextMenu();

    void findCommands();
    void findForwardsToPresentation();
    void escapeStopsSearchFirst();
    void escapeKeyInEveryHost();
    void barsForwardKeysToPageView();

    void pageMenuCurrentPage();
    void pageMenuOtherPage();
    void pageMenuDocumentReplaced();
    void pageMenuTools();
    void pageMenuNothing();

private:
    Part *makePart(const QVariantList &args = QVariantList(), QObject *parent = nullptr);
    void open(Part *part, const QByteArray &body);
    QAction *action(Part *part, const char *name) const;
    // Parent widget handed to the parts. It exists only between init() and cleanup(), so a test
    // must not keep a pointer to it or to its children beyond its own end.
    QWidget *m_window = nullptr;
    // Holds the generated documents and the settings file. QTemporaryDir removes the directory
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // Path of the settings file in use. speechSettingWritten() and togglesWriteSettings() read
    // this file directly, to see what reached the disk and not just what the settings object holds
    // in memory.
    QString m_configFile;
    QString m_pluginFile;
};

// Builds a part whose parent widget is m_window and whose parent object is the optional second
// argument. The caller owns the result. The tests mostly hold it in a scoped pointer, which drops
// it at the end of the test function and so before cleanup() deletes the window. With no arguments
// and no parent the mode is EmbedUnknown, which behaves as a full viewer.
Part *PartTest::makePart(const QVariantList &args, QObject *parent)
{
    return new Part(m_window, parent, args, VComponentData("perusa"));
}

// Writes the body to a new fixture file and opens it in the part's document. The body is a
// line-based description: "pages 3 100 100" gives three pages, so the valid page numbers are 0 to
// 2.
void PartTest::open(Part *part, const QByteArray &body)
{
    // A file of its own each time, so that no bookmarks carry over.
    static int count = 0;
    // The counter is raised before use and shared by all tests of the run, so the names go
    // doc1.pfixture, doc2.pfixture and so on, and no two calls get the same path.
    const QString path = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("doc%1.pfixture").arg(++count), body);
    // The MIME type is passed explicitly. On a failure QCOMPARE records it and returns from this
    // helper, not from the test that called it.
    QCOMPARE(part->document()->openDocument(path, VUrl(path),
                                            FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"))),
             Document::OpenSuccess);
}

// Returns null for a name the part did not register. guiFileAndDummyMode() and
// viewerWidgetShortcuts() rely on that to show that an action is absent in a mode.
QAction *PartTest::action(Part *part, const char *name) const
{
    return part->actionCollection()->action(QLatin1String(name));
}

// Ties the process to a settings file inside m_dir before any test runs. Without this step the
// tests would change settings elsewhere, and those that read m_configFile would look at a file
// nobody writes.
void PartTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The first part decides the settings file of the process.
    m_configFile = m_dir.filePath(QStringLiteral("testpartrc"));
    // This part is built only for the effect of its ConfigFileName argument and is deleted at
    // once. It has to come before the first use of Settings::self() below.
    delete makePart({QStringLiteral("ConfigFileName=") + m_configFile});
    // Writing the defaults out gives the first test the same start that cleanup() gives to the
    // later ones.
    Settings::self()->setDefaults();
    Settings::self()->writeConfig();
}

// The find field's clear button fades as the tests type into it.
void PartTest::cleanupTestCase()
{
    VexaTest::letToolkitAnimationsEnd();
}

// Gives each test, and each data row, a new window. It is not shown here: tests that depend on
// real layout, scrolling or focus show it themselves. The fixed size keeps the view small enough
// for onePageNavigation() to have something to scroll.
void PartTest::init()
{
    m_window = new QWidget;
    m_window->resize(500, 400);
}

void PartTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    // Tests change settings such as ShowOSD, ShowLeftPanel and ShowBottomBar on the shared object.
    // Both the object and the file are reset, otherwise the next part built would start from the
    // values left behind.
    Settings::self()->setDefaults();
    Settings::self()->writeConfig();
}

// Factory

void PartTest::pluginInstance()
{
    // PERUSA_PART_PLUGIN is a string macro the build has to supply. The loader keeps one root
    // object for the plugin: repeated instance() calls return that same object for as long as it
    // lives.
    QPluginLoader loader(QStringLiteral(PERUSA_PART_PLUGIN));
    QObject *first = loader.instance();
    QVERIFY2(first, qPrintable(loader.errorString()));
    QVERIFY(qobject_cast<PartFactory *>(first));
    QCOMPARE(loader.instance(), first);
    QPointer<QObject> guard(first);
    // Deleting the root object must not leave the loader with a dangling pointer: the next
    // instance() call has to make a new factory. The guard proves that the first one is gone. The
    // two addresses are not compared, because the allocator may hand out the same memory again.
    delete first;
    QVERIFY(!guard);
    QObject *second = loader.instance();
    QVERIFY(second);
    QVERIFY(qobject_cast<PartFactory *>(second));
    QCOMPARE(loader.instance(), second);
}

// One factory makes both kinds of part, and the type asked for decides which. The difference is
// checked on the part itself and on the document it opens, where annotation editing is enabled
// only for the read-write one.
void PartTest::factoryMakesReadWriteOrReadOnly()
{
    QPluginLoader loader(QStringLiteral(PERUSA_PART_PLUGIN));
    auto *factory = qobject_cast<VPluginFactory *>(loader.instance());
    QVERIFY(factory);

    // The template argument is the request for write access; parent widget and parent object are
    // the same as in the read-only case below.
    Plexa::ReadWritePart *rw = factory->create<Plexa::ReadWritePart>(m_window, nullptr);
    QVERIFY(rw);
    // The cast compares meta objects, so it succeeds only if the test and the plugin share one
    // Part class and do not each carry a copy. The result is a second pointer to the same object:
    // only rw is deleted, and part is reassigned before it is used again.
    auto *part = qobject_cast<Part *>(rw);
    QVERIFY(part);
    QVERIFY(part->isReadWrite());
    open(part, "pages 1 100 100\n");
    QVERIFY(part->document()->isAnnotationEditingEnabled());
    QCOMPARE(QString::fromLatin1(part->componentData().componentName()), QStringLiteral("perusa"));
    delete rw;

    Plexa::ReadOnlyPart *ro = factory->create<Plexa::ReadOnlyPart>(m_window, nullptr);
    part = qobject_cast<Part *>(ro);
    QVERIFY(part);
    QVERIFY(!part->isReadWrite());
    open(part, "pages 1 100 100\n");
    QVERIFY(!part->document()->isAnnotationEditingEnabled());
    // The host reaches the two viewer interfaces from the plain object.
    QVERIFY(qobject_cast<VDocumentViewer *>(ro));
    // For an interface that is no QObject, qobject_cast works only if the class announces it to
    // the meta-object system. A part that merely inherited the interface would fail here.
    QVERIFY(qobject_cast<Perusa::ViewerInterface *>(ro));
    delete ro;
}

// The rows fix the order of precedence: a parent object named as the shell comes first, then the
// first known string in the argument list, and otherwise the mode is unknown.
void PartTest::embedMode_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<bool>("parentIsWidgetOnly");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<int>("mode");

    const QVariantList none;
    QTest::newRow("no parent, no arguments") << QString() << false << none << int(EmbedUnknown);
    QTest::newRow("shell name") << "perusa::Shell" << false << none << int(EmbedNativeShell);
    QTest::newRow("shell path name beats print preview")
        << "perusa/perusa__Shell" << false << QVariantList{QStringLiteral("Print/Preview")} << int(EmbedNativeShell);
    // The shell's name is given to the parent widget and not to the parent object. It must not
    // count there, so the argument decides and the result is print preview.
    QTest::newRow("shell name on the parent widget only")
        << "perusa/perusa__Shell" << true << QVariantList{QStringLiteral("Print/Preview")} << int(EmbedPrintPreview);
    QTest::newRow("print preview") << QString() << false << QVariantList{QStringLiteral("Print/Preview")}
                                   << int(EmbedPrintPreview);
    // Both strings are valid modes. The earlier one in the list wins, so swapping them would give
    // EmbedPrintPreview.
    QTest::newRow("viewer widget first wins")
        << QString() << false << QVariantList{QStringLiteral("ViewerWidget"), QStringLiteral("Print/Preview")}
        << int(EmbedViewerWidget);
    QTest::newRow("non-string skipped") << QString() << false
                                        << QVariantList{QVariant(4), QStringLiteral("ViewerWidget")}
                                        << int(EmbedViewerWidget);
    // The comparison is case-sensitive: "viewerwidget" is not "ViewerWidget" and leaves the mode
    // unknown.
    QTest::newRow("other strings") << QString() << false << QVariantList{QStringLiteral("viewerwidget")}
                                   << int(EmbedUnknown);
}

// Calls the static detection function with plain objects as parents, so no part has to be built
// for a row.
void PartTest::embedMode()
{
    QFETCH(QString, parentName);
    QFETCH(bool, parentIsWidgetOnly);
    QFETCH(QVariantList, args);
    QFETCH(int, mode);

    QObject parent;
    QWidget parentWidget;
    if (parentIsWidgetOnly)
        parentWidget.setObjectName(parentName);
    else
        parent.setObjectName(parentName);
    // A null parent is passed only for rows with no name. In the row that names the widget only,
    // the function still gets a parent object, but one without a name, so that the two sources are
    // told apart.
    QObject *parentObject = parentName.isEmpty() && !parentIsWidgetOnly ? nullptr : &parent;
    // The data table stores the mode as an int, so the enum result is converted for the
    // comparison.
    QCOMPARE(int(Part::detectEmbedMode(&parentWidget, parentObject, args)), mode);
}

// The value is whatever follows the first equals sign of the first argument that begins with
// exactly "ConfigFileName=". No match gives no name.
void PartTest::configFileName_data()
{
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("name");

    QTest::newRow("none") << QVariantList() << QString();
    // Splitting at the first sign only turns "ConfigFileName=a=b" into "a=b". A split at each
    // sign, or at the last one, would lose part of a file name that contains "=".
    QTest::newRow("after the first equals sign")
        << QVariantList{QStringLiteral("ConfigFileName=a=b")} << QStringLiteral("a=b");
    QTest::newRow("empty name") << QVariantList{QStringLiteral("ConfigFileName=")} << QString();
    QTest::newRow("other letter case") << QVariantList{QStringLiteral("configfilename=x")} << QString();
    QTest::newRow("without equals sign") << QVariantList{QStringLiteral("ConfigFileName")} << QString();
    // The number and the unrelated string are passed over, then "x" is taken and the search ends:
    // the later "y" has no effect.
    QTest::newRow("non-string skipped") << QVariantList{QVariant(1), QStringLiteral("ViewerWidget"),
                                                        QStringLiteral("ConfigFileName=x"),
                                                        QStringLiteral("ConfigFileName=y")}
                                        << QStringLiteral("x");
}

void PartTest::configFileName()
{
    QFETCH(QVariantList, args);
    QFETCH(QString, name);
    QCOMPARE(Part::detectConfigFileName(args), name);
}

// Checks that old settings are taken over when the current file does not exist yet, and never
// again afterwards. It works on the per-user configuration location and not on m_dir, so both
// files are removed at the start and at the end to keep runs independent of each other.
void PartTest::legacySettingsCopiedOnce()
{
    const QString current = VStandardDirs::locateLocal("config", QStringLiteral("perusapartrc"));
    const QString legacy = VStandardDirs::locateLocal("config", QStringLiteral("foliumpartrc"));
    QFile::remove(current);
    QFile::remove(legacy);

    // Nothing to copy: the per-user name, no file made.
    QCOMPARE(Part::defaultConfigFileName(), current);
    QVERIFY(!QFile::exists(current));

    QFile legacyFile(legacy);
    QVERIFY(legacyFile.open(QIODevice::WriteOnly));
    legacyFile.write("[General]\nShowOSD=false\n");
    legacyFile.close();
    // The returned name is the same as before; what counts is the side effect, the copy that the
    // following lines read back byte for byte.
    QCOMPARE(Part::defaultConfigFileName(), current);
    QFile copy(current);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("[General]\nShowOSD=false\n"));
    copy.close();

    // With a file of its own the legacy one is left alone.
    QVERIFY(legacyFile.open(QIODevice::WriteOnly));
    // Opening with WriteOnly truncates, so the legacy file now holds only "changed". If the next
    // call copied again, the comparison after it would find that text in the current file.
    legacyFile.write("changed\n");
    legacyFile.close();
    // Called for its possible side effect alone. The current file exists now, so this call must
    // leave it as it is.
    Part::defaultConfigFileName();
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("[General]\nShowOSD=false\n"));
    copy.close();
    QFile::remove(current);
    QFile::remove(legacy);
}

// Construction

void PartTest::sidePanels()
{
    // The part's widget is the sidebar itself, and the rows of its list are the item indexes used
    // across these tests: 0 contents, 1 thumbnails, 2 reviews, 3 bookmarks. A changed order here
    // would silently give those indexes another meaning elsewhere.
    QScopedPointer<Part> part(makePart());
    auto *sidebar = qobject_cast<Sidebar *>(part->widget());
    QVERIFY(sidebar);
    auto *list = sidebar->findChild<QListWidget *>();
    QVERIFY(list);
    QCOMPARE(list->count(), 4);
    const QStringList texts{QStringLiteral("Contents"), QStringLiteral("Thumbnails"), QStringLiteral("Reviews"),
                            QStringLiteral("Bookmarks")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(list->item(i)->text(), texts.at(i));
    // With no document there is no table of contents, so item 0 is disabled and the thumbnails are
    // the current panel. enableTocKeepsCollapsed() covers the switch to item 0.
    QCOMPARE(sidebar->currentIndex(), 1);
    QVERIFY(!sidebar->isItemEnabled(0));
    QVERIFY(sidebar->isItemEnabled(1));
    // A full viewer leaves the dummy mode: reviews and bookmarks come on.
    QVERIFY(sidebar->isItemEnabled(2));
    QVERIFY(sidebar->isItemEnabled(3));
}

// Reaches the column through the parent of the info bar, which has an object name, and then checks
// the widgets from top to bottom by name or by type.
void PartTest::columnOrder()
{
    QScopedPointer<Part> part(makePart());
    auto *infoBar = part->widget()->findChild<VMessageWidget *>(QStringLiteral("infoBar"));
    QVERIFY(infoBar);
    QLayout *column = infoBar->parentWidget()->layout();
    QCOMPARE(column->count(), 6);
    QCOMPARE(column->itemAt(0)->widget()->objectName(), QStringLiteral("embeddedFilesBar"));
    QCOMPARE(column->itemAt(1)->widget()->objectName(), QStringLiteral("formsBar"));
    QCOMPARE(column->itemAt(2)->widget(), infoBar);
    QVERIFY(qobject_cast<PageView *>(column->itemAt(3)->widget()));
    QVERIFY(qobject_cast<FindBar *>(column->itemAt(4)->widget()));
    // The last item is a container around the page bar, not the bar itself, hence the search among
    // its children where the lines above use a cast.
    QVERIFY(column->itemAt(5)->widget()->findChild<MiniBar *>());

    auto *embedded = qobject_cast<VMessageWidget *>(column->itemAt(0)->widget());
    // The window is not shown in this test, so isVisible() would be false for any widget in it.
    // isHidden() tells the bars that were hidden on purpose from those that only wait for their
    // window.
    QVERIFY(embedded->isHidden());
    QVERIFY(infoBar->isHidden());
    QCOMPARE(embedded->text(),
             QStringLiteral("This document has embedded files. <a href=\"perusa:/embeddedfiles\">Click here to see "
                            "them</a> or go to File -> Embedded Files."));
    QCOMPARE(embedded->messageType(), VMessageWidget::Information);
    QVERIFY(embedded->wordWrap());
    QVERIFY(qobject_cast<FindBar *>(column->itemAt(4)->widget())->isHidden());
}

void PartTest::bottomBarLayout()
{
    QScopedPointer<Part> part(makePart());
    auto *pageBar = part->widget()->findChild<MiniBar *>();
    QVERIFY(pageBar);
    // The layout belongs to the container around the page bar. spacerItem() returns null for an
    // item that holds a widget, so the check on item 0 also proves that the row starts with empty
    // space and not with a control.
    QLayout *bottom = pageBar->parentWidget()->layout();
    QCOMPARE(bottom->count(), 3);
    QVERIFY(bottom->itemAt(0)->spacerItem());
    QCOMPARE(bottom->itemAt(1)->widget(), pageBar);
    QVERIFY(qobject_cast<PageSizeLabel *>(bottom->itemAt(2)->widget()));
    QCOMPARE(bottom->spacing(), 0);
}

void PartTest::quitGoesToHost()
{
    {
        // The host is the part's parent object, and a QObject deletes its children. It is declared
        // before the scoped pointer and the part is released first; in the other order the host
        // would delete the part and the pointer would delete it a second time.
        QuitHost host;
        QScopedPointer<Part> part(makePart(QVariantList(), &host));
        emit part->document()->quit();
        QCOMPARE(host.quits, 1);
        part.reset();
    }
    {
        WrongQuitHost host;
        QScopedPointer<Part> part(makePart(QVariantList(), &host));
        // The part explains instead.
        VScriptedDialogResponder responder;
        // slotQuit(int) does not match the call without arguments, so the part falls back to an
        // information box. It has to be expected before the signal is emitted, because the box is
        // answered inside the emit.
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
        emit part->document()->quit();
        QCOMPARE(host.quits, 0);
        // value(0) yields an empty request if none was made, so a missing box ends in a failed
        // comparison and not in an access beyond the list.
        QCOMPARE(responder.requests().value(0).dontAskAgainName, QStringLiteral("warnNoQuitIfNotInPerusa"));
        part.reset();
    }
}

// Only the viewer widget mode has its own GUI file, while print preview uses the normal one, yet
// both run in dummy mode. That is why the file name and the dummy flag are separate columns.
void PartTest::guiFileAndDummyMode_data()
{
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("xmlFile");
    QTest::addColumn<bool>("dummy");

    QTest::newRow("unknown") << QVariantList() << "part.rc" << false;
    QTest::newRow("viewer widget") << QVariantList{QStringLiteral("ViewerWidget")} << "part-viewermode.rc" << true;
    QTest::newRow("print preview") << QVariantList{QStringLiteral("Print/Preview")} << "part.rc" << true;
}

// In dummy mode the reviews and bookmarks panels stay disabled, the sidebar stays hidden and the
// history action is not registered. All of these are compared with the negated flag, so one body
// serves both kinds of row.
void PartTest::guiFileAndDummyMode()
{
    QFETCH(QVariantList, args);
    QFETCH(QString, xmlFile);
    QFETCH(bool, dummy);

    // The setting asks for the panel in all rows. In the dummy rows a hidden sidebar is then due
    // to the mode and not to a setting that was off anyway.
    Settings::setShowLeftPanel(true);
    QScopedPointer<Part> part(makePart(args));
    QCOMPARE(part->xmlFile(), xmlFile);
    // A correct file name would not show that the file could be loaded. A root element in the
    // parsed document does.
    QVERIFY2(!part->domDocument().documentElement().isNull(), "the GUI file was found and read");
    auto *sidebar = qobject_cast<Sidebar *>(part->widget());
    QCOMPARE(sidebar->isItemEnabled(2), !dummy);
    QCOMPARE(sidebar->isItemEnabled(3), !dummy);
    QCOMPARE(sidebar->isSidebarVisible(), !dummy);
    QCOMPARE(bool(action(part.data(), "go_document_back")), !dummy);
}

void PartTest::speechSettingWritten()
{
    // Set before the part is built, because it is the construction that turns the setting off
    // again when no speech service is found.
    Settings::setUseVTTSD(true);
    QScopedPointer<Part> part(makePart());
    // No speech service is installed here.
    QVERIFY(!Settings::useVTTSD());
    QFile file(m_configFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Looks for the absence of the true value, so the test passes whether the file says false or
    // has no entry for the key.
    QVERIFY2(!written.contains("UseVTTSD=true"), written.constData());
}

// Messages and observer hooks

void PartTest::infoBarDuration()
{
    // With on-screen messages enabled, the info bar shows a message for 500 ms plus 100 ms per
    // character unless the caller gives a duration.
    Settings::setShowOSD(true);
    QScopedPointer<Part> part(makePart());
    auto *infoBar = part->widget()->findChild<VMessageWidget *>(QStringLiteral("infoBar"));
    part->displayInfoMessage(QStringLiteral("twenty characters!!"), VMessageWidget::Warning);
    // The text has 19 characters, so the interval is 500 + 1900 = 2400 ms. The next message has
    // exactly 20 and gives 500 + 2000 = 2500 ms.
    QCOMPARE(PartTestAccess::infoTimer(part.data())->interval(), 500 + 100 * 19);
    part->displayInfoMessage(QStringLiteral("exactly twenty chars"));
    QCOMPARE(PartTestAccess::infoTimer(part.data())->interval(), 2500);
    QVERIFY(PartTestAccess::infoTimer(part.data())->isActive());
    QCOMPARE(infoBar->text(), QStringLiteral("exactly twenty chars"));
    QCOMPARE(infoBar->messageType(), VMessageWidget::Information);
    QVERIFY(!infoBar->isHidden());

    // An explicit duration is taken as it is: 700 ms, where the length of "failed" would have
    // given 1100 ms.
    part->errorMessage(QStringLiteral("failed"), 700);
    QCOMPARE(PartTestAccess::infoTimer(part.data())->interval(), 700);
    QCOMPARE(infoBar->messageType(), VMessageWidget::Error);

    part->displayInfoMessage(QString());
    // The bar need not be hidden by the time the call returns, so the check is repeated while
    // events are processed.
    QTRY_VERIFY(infoBar->isHidden());
}

// With on-screen messages off, warnings and notices vanish, but an error must still reach the user
// and becomes a message box. The info bar and its timer stay unused in all cases.
void PartTest::infoBarWithoutOsd()
{
    Settings::setShowOSD(false);
    QScopedPointer<Part> part(makePart());
    auto *infoBar = part->widget()->findChild<VMessageWidget *>(QStringLiteral("infoBar"));
    {
        // A warning is dropped: the responder fails on any request.
        VScriptedDialogResponder responder;
        part->warningMessage(QStringLiteral("careful"));
        part->displayInfoMessage(QStringLiteral("just so"));
        QCOMPARE(responder.requests().count(), 0);
    }
    VScriptedDialogResponder responder;
    // This second responder lives outside the block above, so its request list starts empty and
    // the count of 1 below belongs to the error alone.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    part->errorMessage(QStringLiteral("broken"));
    QCOMPARE(responder.requests().count(), 1);
    QCOMPARE(responder.requests().first().text, QStringLiteral("broken"));
    QVERIFY(infoBar->isHidden());
    QVERIFY(!PartTestAccess::infoTimer(part.data())->isActive());
}

// Opening a document has to update the actions and panels that depend on it. The expected states
// are read from the document, not written as constants, because they depend on what the backend
// offers.
void PartTest::setupHooks()
{
    QScopedPointer<Part> part(makePart());
    QVERIFY(!action(part.data(), "help_about_backend")->isEnabled());
    open(part.data(), "pages 3 100 100\nfeature text\n");
    QCOMPARE(action(part.data(), "help_about_backend")->isEnabled(), part->document()->componentData() != nullptr);
    QCOMPARE(PartTestAccess::thumbnailFilter(part.data())->isEnabled(), part->document()->supportsSearching());
    // The single entry is the "No Bookmarks" placeholder, so the list is not empty even for a
    // document without bookmarks.
    QCOMPARE(PartTestAccess::bookmarkActions(part.data()).count(), 1);
    QCOMPARE(PartTestAccess::bookmarkActions(part.data()).first()->text(), QStringLiteral("No Bookmarks"));
}

// Calls the part's observer hook directly with the save flag, then uses real bookmarks to tell a
// rebuild of the menu from an update of the actions.
void PartTest::pageChangedFlags()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\n");
    // Puts the viewport on page 0, so that the bookmark added on page 2 further down is surely not
    // one of the current place.
    part->document()->setViewportPage(0);
    QVERIFY(!part->isModified());
    part->notifyPageChanged(0, DocumentObserver::SaveAsNeeded);
    QVERIFY(part->isModified());
    part->setModified(false);

    QAction *add = action(part.data(), "bookmark_add");
    // The marker text makes an update visible: refreshing the actions writes the proper text over
    // it. If it is still there after a change, only the menu was rebuilt.
    add->setText(QStringLiteral("marker"));
    // A bookmark on another page rebuilds the menu only.
    part->document()->bookmarkManager()->addBookmark(2);
    QCOMPARE(add->text(), QStringLiteral("marker"));
    QCOMPARE(PartTestAccess::bookmarkActions(part.data()).count(), 1);
    QVERIFY(PartTestAccess::bookmarkActions(part.data()).first()->isEnabled());
    // One on the current viewport updates the actions too.
    part->document()->bookmarkManager()->addBookmark(part->document()->viewport());
    QCOMPARE(add->text(), QStringLiteral("Remove Bookmark"));
    // One entry for page 2 and one for the current viewport.
    QCOMPARE(PartTestAccess::bookmarkActions(part.data()).count(), 2);
}

// A table of contents becoming available makes its panel the current one, but must not open a
// sidebar that the user has collapsed.
void PartTest::enableTocKeepsCollapsed()
{
    QScopedPointer<Part> part(makePart());
    auto *sidebar = qobject_cast<Sidebar *>(part->widget());
    sidebar->setCollapsed(true);
    part->enableTOC(true);
    QVERIFY(sidebar->isItemEnabled(0));
    QCOMPARE(sidebar->currentIndex(), 0);
    QVERIFY(sidebar->isCollapsed());
    part->enableTOC(false);
    QVERIFY(!sidebar->isItemEnabled(0));
}

void PartTest::generatorPreferences_data()
{
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("caption");
    QTest::newRow("unknown") << QVariantList() << "Configure Backends";
    QTest::newRow("viewer widget") << QVariantList{QStringLiteral("ViewerWidget")} << "Configure Viewer Backends";
}

// The dialog is reached through a guarded pointer because it deletes itself after being closed. It
// hangs on the page view as a modal window.
void PartTest::generatorPreferences()
{
    QFETCH(QVariantList, args);
    QFETCH(QString, caption);
    QScopedPointer<Part> part(makePart(args));
    QPointer<VConfigDialog> dialog = part->slotGeneratorPreferences();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("generator_prefs"));
    // Only the start of the title is compared, since the toolkit may add the application's name
    // behind the caption.
    QVERIFY2(dialog->windowTitle().startsWith(caption), qPrintable(dialog->windowTitle()));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), PartTestAccess::pageView(part.data()).data());
    dialog->close();
    // The deletion happens after close() has returned, so the test keeps processing events until
    // the guard is null.
    QTRY_VERIFY(!dialog);
}

// Deletes a part while its document is still open and has a bookmark. Page view and sidebar must
// go with it at once, which the guards show without any event processing.
void PartTest::destroysWithOpenDocument()
{
    Part *part = makePart();
    open(part, "pages 4 100 100\n");
    part->document()->bookmarkManager()->addBookmark(1);
    QPointer<PageView> view = PartTestAccess::pageView(part).data();
    QPointer<QWidget> sidebar = part->widget();
    // No question is asked: the responder would fail on one.
    VScriptedDialogResponder responder;
    delete part;
    QVERIFY(!view);
    QVERIFY(!sidebar);
}

// Actions

void PartTest::viewerActions_data()
{
    // All rows describe a part without a document, so the commands that need one are expected to
    // be disabled. The page number action is the one enabled row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::addColumn<bool>("enabled");

    // Key sequences are turned into strings so that a row can hold them in a QStringList and a
    // failed comparison prints readable text.
    auto keys = [](const QList<QKeySequence> &list) {
        QStringList result;
        for (const QKeySequence &k : list)
            result << k.toString();
        return result;
    };
    // The expected keys come from the standard shortcut tables at run time, because they differ
    // between platforms and configurations. The part adds "/" after them, and as lists are
    // compared in order, it has to be last.
    QStringList find = keys(VStandardShortcut::shortcut(VStandardShortcut::Find));
    find << QStringLiteral("/");
    QTest::newRow("go to page") << "go_goto_page" << QStringList{QStringLiteral("Ctrl+G")} << false;
    QTest::newRow("previous") << "go_previous" << QStringList() << false;
    QTest::newRow("next") << "go_next" << QStringList() << false;
    QTest::newRow("find") << "edit_find" << find << false;
    QTest::newRow("close find bar") << "close_find_bar" << QStringList{QStringLiteral("Esc")} << false;
    QTest::newRow("reload") << "file_reload" << keys(VStandardShortcut::reload()) << false;
    QTest::newRow("rename bookmark") << "rename_bookmark" << QStringList() << false;
    QTest::newRow("properties") << "properties" << QStringList() << false;
    QTest::newRow("page number") << "page_number" << QStringList() << true;
}

void PartTest::viewerActions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, shortcuts);
    QFETCH(bool, enabled);
    QScopedPointer<Part> part(makePart());
    QAction *a = part->actionCollection()->action(name);
    QVERIFY2(a, qPrintable(name));
    QStringList actual;
    for (const QKeySequence &k : a->shortcuts())
        actual << k.toString();
    QCOMPARE(actual, shortcuts);
    // The default shortcuts must equal the active ones. If only the active ones were set,
    // resetting the action to its defaults would take its keys away.
    if (auto *va = qobject_cast<VAction *>(a))
        QCOMPARE(va->shortcuts(VAction::DefaultShortcut), a->shortcuts());
    QCOMPARE(a->isEnabled(), enabled);
}

void PartTest::actionTexts_data()
{
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The lists for the shell and the unknown mode are both empty: what separates these rows is
    // their tag. actionTexts() gives a part the shell as its parent when the tag contains "shell",
    // so the tag is part of the test data and a shell row must keep that word.
    const QVariantList shell;
    const QVariantList widget{QStringLiteral("ViewerWidget")};
    const QVariantList unknown;
    QTest::newRow("settings, shell") << shell << "options_configure" << "Configure Perusa...";
    QTest::newRow("settings, widget") << widget << "options_configure" << "Configure Viewer...";
    QTest::newRow("settings, unknown") << unknown << "options_configure" << "Configure Viewer...";
    QTest::newRow("backends, widget") << widget << "options_configure_generators" << "Configure Viewer Backends...";
    QTest::newRow("backends, shell") << shell << "options_configure_generators" << "Configure Backends...";
    QTest::newRow("first page") << unknown << "first_page" << "Beginning of the document";
    QTest::newRow("last page") << unknown << "last_page" << "End of the document";
    QTest::newRow("previous bookmark") << unknown << "previous_bookmark" << "Previous Bookmark";
    QTest::newRow("next bookmark") << unknown << "next_bookmark" << "Next Bookmark";
    QTest::newRow("reload") << unknown << "file_reload" << "Reloa&d";
    QTest::newRow("about backend") << unknown << "help_about_backend" << "About Backend";
}

void PartTest::actionTexts()
{
    QFETCH(QVariantList, args);
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The shell rows need the shell as the parent object.
    QObject shell;
    shell.setObjectName(QStringLiteral("perusa::Shell"));
    // For example, "settings, shell" gets the named parent and expects "Configure Perusa...",
    // while "settings, unknown" gets a null parent with the same empty arguments and expects
    // "Configure Viewer...".
    const bool isShell = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("shell"));
    QScopedPointer<Part> part(makePart(args, isShell ? &shell : nullptr));
    QAction *a = part->actionCollection()->action(name);
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), text);
    // Whether this action is enabled depends on the backends installed where the test runs, so the
    // expectation is computed from the document.
    if (name == QLatin1String("options_configure_generators"))
        QCOMPARE(a->isEnabled(), part->document()->configurableGenerators() > 0);
    part.reset();
}

// Covers the actions of the full viewer: texts, keys and the state without a document. Some of
// them are missing altogether in viewer widget mode, as viewerWidgetShortcuts() checks.
void PartTest::fullViewerActions()
{
    QScopedPointer<Part> part(makePart());
    QAction *saveCopy = action(part.data(), "file_save_copy");
    QVERIFY(saveCopy);
    QCOMPARE(saveCopy->text(), QStringLiteral("Save &Copy As..."));
    QCOMPARE(saveCopy->shortcuts(), QList<QKeySequence>());
    QVERIFY(!saveCopy->isEnabled());
    QVERIFY(action(part.data(), "file_save_as"));
    QCOMPARE(action(part.data(), "show_leftpanel")->text(), QStringLiteral("Show &Navigation Panel"));
    QCOMPARE(action(part.data(), "show_leftpanel")->shortcut(), QKeySequence(Qt::Key_F7));
    QVERIFY(action(part.data(), "show_leftpanel")->isCheckable());
    QCOMPARE(action(part.data(), "show_bottombar")->text(), QStringLiteral("Show &Page Bar"));

    QAction *exportAs = action(part.data(), "file_export_as");
    QCOMPARE(exportAs->text(), QStringLiteral("E&xport As"));
    QVERIFY(exportAs->menu());
    // The export menu lists the formats that are always offered, although the action itself stays
    // disabled until there is something to export.
    QCOMPARE(VMenu::entryTexts(exportAs->menu()),
             (QStringList{QStringLiteral("Plain &Text..."), QStringLiteral("Document Archive")}));
    QVERIFY(!exportAs->isEnabled());

    QAction *presentation = action(part.data(), "presentation");
    QCOMPARE(presentation->text(), QStringLiteral("P&resentation"));
    QCOMPARE(presentation->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QVERIFY(!presentation->isEnabled());
    QAction *black = action(part.data(), "switch_blackscreen_mode");
    QCOMPARE(black->text(), QStringLiteral("Switch Blackscreen Mode"));
    QCOMPARE(black->shortcut(), QKeySequence(Qt::Key_B));
    QVERIFY(black->isCheckable());
    QVERIFY(!black->isEnabled());
    // Importing a file and configuring annotations do not need an open document, so unlike their
    // neighbours these two start enabled.
    QVERIFY(action(part.data(), "import_ps")->isEnabled());
    QVERIFY(action(part.data(), "options_configure_annotations")->isEnabled());
    QVERIFY(!action(part.data(), "presentation_play_pause")->isEnabled());
    QVERIFY(!action(part.data(), "embedded_files")->isEnabled());
}

// As a viewer widget the part uses other keys than on its own: the page dialog is on Ctrl+Alt+G
// here and on Ctrl+G in viewerActions_data(). The find actions exist but have no keys at all.
void PartTest::viewerWidgetShortcuts()
{
    QScopedPointer<Part> part(makePart({QStringLiteral("ViewerWidget")}));
    QCOMPARE(action(part.data(), "go_goto_page")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+G")));
    QCOMPARE(action(part.data(), "bookmark_add")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+B")));
    QCOMPARE(action(part.data(), "first_page")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Home")));
    QCOMPARE(action(part.data(), "last_page")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+End")));
    QCOMPARE(action(part.data(), "file_reload")->shortcut(), QKeySequence(QStringLiteral("Alt+F5")));
    QCOMPARE(action(part.data(), "edit_find")->shortcuts(), QList<QKeySequence>());
    QCOMPARE(action(part.data(), "edit_find_next")->shortcuts(), QList<QKeySequence>());
    QCOMPARE(action(part.data(), "edit_find_last")->shortcuts(), QList<QKeySequence>());
    // These actions must not merely be disabled but not be registered, so the lookup has to return
    // null. The name serves as the failure message, since the loop hides which one it was.
    for (const char *name : {"edit_copy", "edit_select_all", "file_save_as", "file_save_copy", "file_export_as",
                             "presentation", "show_leftpanel"})
        QVERIFY2(!action(part.data(), name), name);
}

// Switching a bar on or off has to change the widget, the setting in memory and the file on disk
// together, without waiting for the part to close.
void PartTest::togglesWriteSettings()
{
    // Set before makePart(), because the new part takes the initial state of its action and bar
    // from the settings.
    Settings::setShowBottomBar(true);
    Settings::self()->writeConfig();
    QScopedPointer<Part> part(makePart());
    QAction *bottom = action(part.data(), "show_bottombar");
    QVERIFY(bottom->isChecked());
    auto *pageBar = part->widget()->findChild<MiniBar *>();
    // The container around the page bar is what gets hidden, so the bar's parent is asked and not
    // the bar.
    QVERIFY(!pageBar->parentWidget()->isHidden());
    bottom->toggle();
    QVERIFY(pageBar->parentWidget()->isHidden());
    QVERIFY(!Settings::showBottomBar());
    QFile file(m_configFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.contains("ShowBottomBar=false"), written.constData());
    file.close();

    auto *sidebar = qobject_cast<Sidebar *>(part->widget());
    QAction *left = action(part.data(), "show_leftpanel");
    // Inverts whatever state the panel starts in, then requires the setting and the sidebar to
    // agree with the action. The test therefore does not depend on the default.
    left->setChecked(!left->isChecked());
    QCOMPARE(Settings::showLeftPanel(), left->isChecked());
    QCOMPARE(sidebar->isSidebarVisible(), left->isChecked());
}

// The standard full-screen action comes as the toggling class and carries the name "fullscreen",
// the same name under which HostClient registers its own.
void PartTest::fullScreenIsStandard()
{
    QScopedPointer<QAction> fs(VStandardAction::create(VStandardAction::FullScreen, nullptr, nullptr, m_window));
    QVERIFY(qobject_cast<VToggleFullScreenAction *>(fs.data()));
    QCOMPARE(fs->objectName(), QStringLiteral("fullscreen"));
}

// View actions

void PartTest::onePageNavigation()
{
    QScopedPointer<Part> part(makePart());
    // Adding the part's widget to the layout makes the window its parent. The part still goes
    // first, at the end of this function, and the window follows in cleanup().
    QVBoxLayout *layout = new QVBoxLayout(m_window);
    layout->addWidget(part->widget());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    open(part.data(), "page 300 3000\n");
    part->document()->setViewportPage(0);
    // The scroll range is known only after the view has been laid out for the new document.
    // Without this, maximum() could still be 0 and the middle and bottom positions would be the
    // same as the top.
    QCoreApplication::processEvents();
    QScrollBar *bar = PartTestAccess::pageView(part.data())->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the page is taller than the view");

    // With a single page the page commands stay disabled, but the commands for beginning and end
    // follow the scroll position: at the top only the end can be reached, in the middle both, at
    // the bottom only the beginning.
    bar->setValue(0);
    // Called directly after each scroll, so the checks do not depend on when the view reports its
    // movement.
    part->updateViewActions();
    QVERIFY(!action(part.data(), "go_goto_page")->isEnabled());
    QVERIFY(!action(part.data(), "go_previous")->isEnabled());
    QVERIFY(!action(part.data(), "go_next")->isEnabled());
    QVERIFY(!action(part.data(), "first_page")->isEnabled());
    QVERIFY(action(part.data(), "last_page")->isEnabled());

    bar->setValue(bar->maximum() / 2);
    part->updateViewActions();
    QVERIFY(action(part.data(), "first_page")->isEnabled());
    QVERIFY(action(part.data(), "last_page")->isEnabled());

    bar->setValue(bar->maximum());
    part->updateViewActions();
    QVERIFY(action(part.data(), "first_page")->isEnabled());
    QVERIFY(!action(part.data(), "last_page")->isEnabled());
}

// On page 0 of 5 the forward commands are enabled and the backward ones are not. After the
// document is closed, all ten commands in the list must be disabled, including those that were
// enabled before.
void PartTest::firstPageOfLonger()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 5 100 100\n");
    part->document()->setViewportPage(0);
    // The command for the beginning is disabled only if the first page is also scrolled to its
    // top, so the position is set explicitly.
    PartTestAccess::pageView(part.data())->verticalScrollBar()->setValue(0);
    part->updateViewActions();
    QVERIFY(action(part.data(), "go_goto_page")->isEnabled());
    QVERIFY(!action(part.data(), "first_page")->isEnabled());
    QVERIFY(!action(part.data(), "go_previous")->isEnabled());
    QVERIFY(action(part.data(), "go_next")->isEnabled());
    QVERIFY(action(part.data(), "last_page")->isEnabled());
    QVERIFY(action(part.data(), "file_reload")->isEnabled());
    QVERIFY(action(part.data(), "edit_copy")->isEnabled());
    QVERIFY(action(part.data(), "edit_select_all")->isEnabled());

    part->document()->closeDocument();
    part->updateViewActions();
    for (const char *name : {"go_goto_page", "first_page", "last_page", "go_previous", "go_next", "file_reload",
                             "edit_copy", "edit_select_all", "go_document_back", "go_document_forward"})
        QVERIFY2(!action(part.data(), name)->isEnabled(), name);
}

// Adds the part to a GUI factory, because the menus checked here exist only as containers built
// from the part's GUI file. The client is removed again at the end, before the factory and then
// the part are destroyed.
void PartTest::historyAndContainers()
{
    QScopedPointer<Part> part(makePart());
    VXMLGUIFactory factory;
    factory.addClient(part.data());
    QSignalSpy menuState(part.data(), &Part::viewerMenuStateChange);

    part->updateViewActions();
    QCOMPARE(menuState.count(), 1);
    // takeFirst() also empties the spy, so that last() further down can only return a signal sent
    // after the document was opened.
    QCOMPARE(menuState.takeFirst().at(0).toBool(), false);
    QWidget *viewer = factory.container(QStringLiteral("menu_perusa_part_viewer"), part.data());
    QWidget *orientation = factory.container(QStringLiteral("view_orientation"), part.data());
    QVERIFY(viewer);
    QVERIFY(orientation);
    QVERIFY(!viewer->isEnabled());
    QVERIFY(!orientation->isEnabled());

    open(part.data(), "pages 5 100 100\n");
    part->document()->setViewportPage(0);
    // No explicit updateViewActions() here: opening the document and setting the viewport must
    // enable the menus by themselves.
    QVERIFY(viewer->isEnabled());
    QVERIFY(orientation->isEnabled());
    QVERIFY(menuState.last().at(0).toBool());
    // The jump from page 0 to page 3 creates the history entry. Going back returns to page 0 and
    // is what makes the forward action available.
    part->document()->setViewportPage(3);
    QVERIFY(action(part.data(), "go_document_back")->isEnabled());
    QVERIFY(!action(part.data(), "go_document_forward")->isEnabled());
    action(part.data(), "go_document_back")->trigger();
    QCOMPARE(part->document()->currentPage(), 0);
    QVERIFY(action(part.data(), "go_document_forward")->isEnabled());

    // The host activating the GUI brings the actions up to date.
    action(part.data(), "go_next")->setEnabled(false);
    // The action has just been put into a wrong state by hand. sendEvent() delivers the activation
    // before it returns, so the following check sees whether the part corrected it.
    Plexa::GUIActivateEvent event(true);
    QCoreApplication::sendEvent(part.data(), &event);
    QVERIFY(action(part.data(), "go_next")->isEnabled());
    factory.removeClient(part.data());
}

void PartTest::commandSlots()
{
    QScopedPointer<Part> part(makePart());
    part->slotPreferences();
    // The dialogs are children of the page view. Exactly one must be there; the first has to be
    // gone completely before the second is opened, or the later count would be 2.
    auto dialogs = PartTestAccess::pageView(part.data())->findChildren<PreferencesDialog *>();
    QCOMPARE(dialogs.count(), 1);
    QPointer<PreferencesDialog> dialog = dialogs.first();
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(dialog->isVisible());
    dialog->close();
    QTRY_VERIFY(!dialog);

    PartTestAccess::slotAnnotationPreferences(part.data());
    dialogs = PartTestAccess::pageView(part.data())->findChildren<PreferencesDialog *>();
    QCOMPARE(dialogs.count(), 1);
    dialog = dialogs.first();
    QVERIFY(dialog->isVisible());
    dialog->close();
    QTRY_VERIFY(!dialog);

    // Nothing happens, and nothing is asked.
    VScriptedDialogResponder responder;
    PartTestAccess::slotGetNewStuff(part.data());
    QCOMPARE(responder.requests().count(), 0);
}

// The slot starts the presentation if there is none and ends it if there is one. Without a
// document it does nothing.
void PartTest::togglePresentation()
{
    QScopedPointer<Part> part(makePart());
    part->slotTogglePresentation();
    QVERIFY(!PartTestAccess::presentationWidget(part.data()));
    open(part.data(), "pages 3 100 100\n");
    part->slotTogglePresentation();
    QPointer<PresentationWidget> presentation = PartTestAccess::presentationWidget(part.data()).data();
    QVERIFY(presentation);
    part->slotTogglePresentation();
    // Checked without waiting: the second call deletes the widget before it returns, and the
    // part's own pointer is null as well.
    QVERIFY(!presentation);
    QVERIFY(!PartTestAccess::presentationWidget(part.data()));
}

// Navigation

void PartTest::gotoPageDialog()
{
    // The dialog is opened on page 3 of 7 and counts from 1, as readers do. Input outside the
    // range is clamped: 12 becomes 7 and 0 becomes 1, so getPage() returns a page that exists.
    GotoPageDialog dialog(nullptr, 3, 7);
    QVERIFY2(dialog.windowTitle().startsWith(QStringLiteral("Go to Page")), qPrintable(dialog.windowTitle()));
    VIntNumInput *input = dialog.numberInput();
    QCOMPARE(input->value(), 3);
    QCOMPARE(input->minimum(), 1);
    QCOMPARE(input->maximum(), 7);
    input->setValue(12);
    QCOMPARE(dialog.getPage(), 7);
    input->setValue(0);
    QCOMPARE(dialog.getPage(), 1);
    QLabel *label = dialog.findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("&Page:"));
    QCOMPARE(label->buddy(), input);
    QVERIFY(dialog.findChild<QSlider *>());
}

// The dialog counts from 1 and the document from 0, and the part converts in both directions: the
// viewport on page 1 shows as 2 in the dialog, and entering 5 leads to page 4.
void PartTest::goToPageMoves()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 6 100 100\n");
    part->document()->setViewportPage(1);
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    int initial = 0;
    // Runs while the dialog is open and stands for the user; its return value becomes the dialog's
    // result. For a dialog of another type it declines, and initial stays 0, which fails the
    // comparison with 2. Both returns are cast to int because a lambda with a deduced return type
    // needs the same type in each.
    answer.interact = [&initial](QWidget *dialog) {
        auto *pageDialog = qobject_cast<GotoPageDialog *>(dialog);
        if (!pageDialog)
            return int(QDialog::Rejected);
        initial = pageDialog->getPage();
        pageDialog->numberInput()->setValue(5);
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, answer);
    action(part.data(), "go_goto_page")->trigger();
    QCOMPARE(initial, 2);
    QCOMPARE(part->document()->currentPage(), 4);

    // A declined dialog must leave the current page alone, here still page 4.
    responder.expect(VDialogResponder::Dialog, QDialog::Rejected);
    PartTestAccess::slotGoToPage(part.data());
    QCOMPARE(part->document()->currentPage(), 4);
}

// Stepping stops at both ends and does not wrap. With three pages: previous from 0 stays on 0, two
// steps forward reach 2, a third stays on 2, and the jump to the beginning returns to 0.
void PartTest::pageSteps()
{
    QScopedPointer<Part> part(makePart());
    // Without a document nothing moves (and nothing breaks).
    part->slotPreviousPage();
    part->slotNextPage();
    part->slotGotoFirst();
    part->slotGotoLast();
    // A page number of -1 means that no document is open.
    QCOMPARE(part->document()->currentPage(), -1);

    open(part.data(), "pages 3 100 100\n");
    part->document()->setViewportPage(0);
    part->slotPreviousPage();
    QCOMPARE(part->document()->currentPage(), 0);
    part->slotNextPage();
    part->slotNextPage();
    QCOMPARE(part->document()->currentPage(), 2);
    part->slotNextPage();
    QCOMPARE(part->document()->currentPage(), 2);
    part->slotGotoFirst();
    QCOMPARE(part->document()->currentPage(), 0);
    QVERIFY(!action(part.data(), "first_page")->isEnabled());
}

// Going to the end means the bottom of the last page, not its top: page 2 of the pages 0 to 2,
// with the normalized position (0, 1). The action for the end is then disabled, as there is
// nothing further down.
void PartTest::gotoLastShowsEnd()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\n");
    part->document()->setViewportPage(0);
    part->slotGotoLast();
    const DocumentViewport &vp = part->document()->viewport();
    QCOMPARE(vp.pageNumber, 2);
    QVERIFY(vp.position.enabled);
    QCOMPARE(vp.position.x, 0.0);
    QCOMPARE(vp.position.y, 1.0);
    QCOMPARE(vp.position.anchor, DocumentViewport::AnchorTopLeft);
    QVERIFY(!action(part.data(), "last_page")->isEnabled());
}

// Bookmarks

void PartTest::addRemoveBookmark()
{
    // Follows one action through its two roles. It adds a bookmark when the current viewport has
    // none and removes the one that is there otherwise, and its text changes with the role.
    // Renaming is enabled only on a bookmarked viewport.
    QScopedPointer<Part> part(makePart());
    QAction *add = action(part.data(), "bookmark_add");
    QAction *rename = action(part.data(), "rename_bookmark");
    QVERIFY(!add->isEnabled());
    // The text for adding is read from the action before anything is bookmarked, and it must come
    // back when the viewport moves away or the bookmark is removed.
    const QString standardText = add->text();

    open(part.data(), "pages 3 100 100\n");
    DocumentViewport here(1);
    here.position.enabled = true;
    here.position.x = 0.5;
    here.position.y = 0.25;
    here.position.anchor = DocumentViewport::AnchorCentre;
    part->document()->setViewport(here);
    QVERIFY(add->isEnabled());
    QCOMPARE(add->text(), standardText);
    QVERIFY(!rename->isEnabled());

    add->trigger();
    QVERIFY(part->document()->bookmarkManager()->isBookmarked(here));
    QCOMPARE(add->text(), QStringLiteral("Remove Bookmark"));
    QVERIFY(rename->isEnabled());

    // Another place on the same page is not bookmarked.
    DocumentViewport lower = here;
    lower.position.y = 0.75;
    part->document()->setViewport(lower);
    QCOMPARE(add->text(), standardText);
    QVERIFY(!rename->isEnabled());

    part->document()->setViewport(here);
    QCOMPARE(add->text(), QStringLiteral("Remove Bookmark"));
    add->trigger();
    QVERIFY(!part->document()->bookmarkManager()->isBookmarked(here));
    // The lookup by page number is checked too, so that no entry for the page is left behind when
    // the one for the position is removed.
    QVERIFY(!part->document()->bookmarkManager()->isBookmarked(1));
    QCOMPARE(add->text(), standardText);
}

void PartTest::renameBookmark_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("new name") << "Chapter two" << true;
    QTest::newRow("empty keeps the old") << QString() << false;
}

// The row for a new name answers the input dialog with result 1 and the text, the other with
// result 0 and no text. In the second case the bookmark must keep the name it had.
void PartTest::renameBookmark()
{
    QFETCH(QString, answer);
    QFETCH(bool, renamed);
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\n");
    part->document()->setViewportPage(1);
    BookmarkManager *manager = part->document()->bookmarkManager();
    manager->addBookmark(part->document()->viewport());
    // The initial name is read back and not written as a constant, since the manager chooses it.
    // The dialog must also offer it as the starting value.
    const QString oldName = manager->bookmark(part->document()->viewport()).fullText();

    VScriptedDialogResponder responder;
    VDialogResponder::Answer reply;
    reply.result = answer.isEmpty() ? 0 : 1;
    reply.value = answer;
    responder.expect(VDialogResponder::InputDialog, reply);
    action(part.data(), "rename_bookmark")->trigger();
    QCOMPARE(responder.requests().count(), 1);
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Rename Bookmark"));
    QCOMPARE(responder.requests().first().text, QStringLiteral("Enter the new name of the bookmark:"));
    QCOMPARE(responder.requests().first().initialValue.toString(), oldName);
    QCOMPARE(manager->bookmark(part->document()->viewport()).fullText(), renamed ? answer : oldName);

    // A viewport without a bookmark, and a call without a sending action,
    // ask nothing.
    part->slotRenameBookmark(DocumentViewport(2));
    PartTestAccess::slotRenameBookmarkFromMenu(part.data());
    // Still the single request from the action above: neither of the two calls opened a dialog.
    QCOMPARE(responder.requests().count(), 1);
}

// Bookmarks on pages 1 and 3 of 5. From page 0, next goes to 1, then 3, and then stays on 3;
// previous goes back to 1 and stays there.
void PartTest::previousNextNoWrap()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 5 100 100\n");
    BookmarkManager *manager = part->document()->bookmarkManager();
    manager->addBookmark(1);
    manager->addBookmark(3);
    QVERIFY(action(part.data(), "next_bookmark")->isEnabled());
    part->document()->setViewportPage(0);
    action(part.data(), "next_bookmark")->trigger();
    QCOMPARE(part->document()->currentPage(), 1);
    action(part.data(), "next_bookmark")->trigger();
    QCOMPARE(part->document()->currentPage(), 3);
    action(part.data(), "next_bookmark")->trigger();
    QCOMPARE(part->document()->currentPage(), 3);
    action(part.data(), "previous_bookmark")->trigger();
    QCOMPARE(part->document()->currentPage(), 1);
    action(part.data(), "previous_bookmark")->trigger();
    QCOMPARE(part->document()->currentPage(), 1);
}

// A document without bookmarks shows one disabled entry, and the previous and next commands are
// off. The first bookmark has to replace that entry, not stand beside it.
void PartTest::bookmarkMenuEmpty()
{
    QScopedPointer<Part> part(makePart());
    VXMLGUIFactory factory;
    factory.addClient(part.data());
    open(part.data(), "pages 2 100 100\n");
    // The menu comes from the factory, so the client has to be added first. The list held by the
    // part and the actions in the real menu are both checked, since an entry could be in one and
    // not in the other.
    QWidget *menu = factory.container(QStringLiteral("bookmarks"), part.data());
    QVERIFY(menu);
    QCOMPARE(PartTestAccess::bookmarkActions(part.data()).count(), 1);
    QAction *placeholder = PartTestAccess::bookmarkActions(part.data()).first();
    QCOMPARE(placeholder->text(), QStringLiteral("No Bookmarks"));
    QVERIFY(!placeholder->isEnabled());
    QVERIFY2(menu->actions().contains(placeholder), qPrintable(textsOf(menu->actions())));
    QVERIFY(!action(part.data(), "previous_bookmark")->isEnabled());
    QVERIFY(!action(part.data(), "next_bookmark")->isEnabled());

    // A bookmark replaces the placeholder in the menu.
    part->document()->bookmarkManager()->addBookmark(1);
    // The count is the same as before the bookmark was added, so the checks that follow tell a
    // real entry from the placeholder: it is enabled, and the old text is gone from the menu.
    QCOMPARE(PartTestAccess::bookmarkActions(part.data()).count(), 1);
    QVERIFY(PartTestAccess::bookmarkActions(part.data()).first()->isEnabled());
    QVERIFY2(menu->actions().contains(PartTestAccess::bookmarkActions(part.data()).first()),
             qPrintable(textsOf(menu->actions())));
    QCOMPARE(VMenu::entryTexts(qobject_cast<QMenu *>(menu)).filter(QStringLiteral("No Bookmarks")).count(), 0);
    factory.removeClient(part.data());
}

void PartTest::bookmarkMenuInAWindow()
{
    // A host window that merges the component's GUI into its own menus.
    VXmlGuiWindow window;
    window.actionCollection()->addAction(QStringLiteral("quit"))->setText(QStringLiteral("Quit"));
    // The host describes only a file and a help menu. A bookmarks menu found in the menu bar later
    // can therefore only have come from the part.
    window.setXML(QStringLiteral("<gui name=\"host\"><MenuBar>"
                                 "<Menu name=\"file\"><text>&amp;File</text><Action name=\"quit\"/></Menu>"
                                 "<Menu name=\"help\"><text>&amp;Help</text></Menu>"
                                 "</MenuBar></gui>"));
    // Builds the host's own menus, so that the part is merged into an existing menu bar when it is
    // added as a client below.
    window.createShellGUI(true);
    QScopedPointer<Part> part(makePart());
    window.guiFactory()->addClient(part.data());
    open(part.data(), "pages 4 100 100\n");

    QMenu *bookmarks = nullptr;
    const QList<QAction *> entries = window.menuBar()->actions();
    for (QAction *entry : entries) {
        if (entry->menu() && entry->text() == QLatin1String("&Bookmarks")) {
            bookmarks = entry->menu();
        }
    }
    QVERIFY(bookmarks);
    // Reads the menu afresh on each call and returns the texts of the visible bookmark entries.
    // The fixed commands are left out by object name: "previous_bookmark" by its ending,
    // "bookmark_add" by its beginning. A new command in this menu needs a name that fits one of
    // the two patterns, or it will be taken for a bookmark.
    const auto listed = [bookmarks]() {
        QStringList texts;
        const QList<QAction *> actions = bookmarks->actions();
        for (QAction *action : actions) {
            // The entries after the commands: the list of bookmarks.
            const QString name = action->objectName();
            if (action->isVisible() && !action->isSeparator() && !name.endsWith(QLatin1String("_bookmark"))
                && !name.startsWith(QLatin1String("bookmark_"))) {
                texts << action->text();
            }
        }
        return texts;
    };
    QCOMPARE(listed(), QStringList({"No Bookmarks"}));

    // Bookmarks of the document: by page, a named one by its name.
    BookmarkManager *manager = part->document()->bookmarkManager();
    manager->addBookmark(1);
    manager->addBookmark(3);
    // The manager needs an existing bookmark to rename. It is looked up by a viewport made from
    // the page number, which matches because it was added by page as well.
    VBookmark named = manager->bookmark(DocumentViewport(3));
    QVERIFY(!named.isNull());
    manager->renameBookmark(&named, QStringLiteral("Appendix"));
    const QStringList texts = listed();
    QCOMPARE(texts.size(), 2);
    // Entries are numbered from 1: the bookmark on page 1 starts with "2 - ", and the one on page
    // 3 reads "4 - Appendix". They are in page order.
    QVERIFY2(texts.at(0).startsWith(QLatin1String("2 - ")), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(texts.at(1), QStringLiteral("4 - Appendix"));

    // Choosing one goes to it.
    QCOMPARE(part->document()->currentPage(), 0);
    const QList<QAction *> actions = bookmarks->actions();
    for (QAction *action : actions) {
        if (action->text() == QLatin1String("4 - Appendix")) {
            action->trigger();
        }
    }
    QCOMPARE(part->document()->currentPage(), 3);

    // Without bookmarks the placeholder is back, and the menu leaves with the client.
    manager->removeBookmark(1);
    manager->removeBookmark(3);
    QCOMPARE(listed(), QStringList({"No Bookmarks"}));
    // The menu may go with its client: its entry is held by a guard.
    const QPointer<QAction> entry = bookmarks->menuAction();
    window.guiFactory()->removeClient(part.data());
    // Removing the client may delete the menu or only take it out of the bar. The guard is null in
    // the first case, so both outcomes pass and a deleted action is never looked up.
    QVERIFY2(!entry || !window.menuBar()->actions().contains(entry.data()),
             qPrintable(textsOf(window.menuBar()->actions())));
}

// The bookmarks menu offers a context menu on its entries, to which the part adds an entry for
// renaming. Checked are that repeated showing does not pile up entries and that the choice renames
// the right bookmark.
void PartTest::bookmarkContextMenu()
{
    QScopedPointer<Part> part(makePart());
    VXMLGUIFactory factory;
    factory.addClient(part.data());
    open(part.data(), "pages 3 100 100\n");
    part->document()->setViewportPage(2);
    // The bookmark is made for the current viewport, so the final check can find it again by that
    // same viewport.
    part->document()->bookmarkManager()->addBookmark(part->document()->viewport());
    auto *menu = qobject_cast<VMenu *>(factory.container(QStringLiteral("bookmarks"), part.data()));
    QVERIFY(menu);
    // The menu is looked up again after every rebuild.
    part->rebuildBookmarkMenu(true);
    QAction *entry = PartTestAccess::bookmarkActions(part.data()).first();
    QVERIFY2(menu->actions().contains(entry), qPrintable(textsOf(menu->actions())));

    VScriptedDialogResponder responder;
    // Shown twice on purpose, with an empty answer that chooses nothing. Each showing must replace
    // what the one before added.
    for (int i = 0; i < 2; ++i) {
        responder.expect(VDialogResponder::PopupMenu, VDialogResponder::Answer());
        menu->showContextMenu(entry, QPoint(10, 10));
    }
    QMenu *context = menu->contextMenu();
    const QList<QAction *> added = context->findChildren<QAction *>(
        QStringLiteral("PerusaPrivateRenameBookmarkActions"));
    // The two are one separator and one rename entry, found by their shared object name. Had the
    // first showing's entries stayed, there would be four.
    QCOMPARE(added.count(), 2);
    int separators = 0;
    for (QAction *a : context->actions())
        separators += a->isSeparator();
    QCOMPARE(separators, 1);
    QCOMPARE(VMenu::entryTexts(context), QStringList{QStringLiteral("Rename this Bookmark")});

    // Choosing the entry renames the bookmark it came from.
    VDialogResponder::Answer choose;
    // The popup is answered by the text of the entry to choose. Both answers must be queued before
    // the menu is shown, because the choice opens the name dialog within the same call.
    choose.value = QStringLiteral("Rename this Bookmark");
    responder.expect(VDialogResponder::PopupMenu, choose);
    VDialogResponder::Answer name;
    name.result = 1;
    name.value = QStringLiteral("Last page");
    responder.expect(VDialogResponder::InputDialog, name);
    menu->showContextMenu(entry, QPoint(10, 10));
    QCOMPARE(part->document()->bookmarkManager()->bookmark(part->document()->viewport()).fullText(),
             QStringLiteral("Last page"));
    factory.removeClient(part.data());
}

// Find

void PartTest::findCommands()
{
    // The bar can be opened by find, find next and find previous, and closed by the action or the
    // slot. The close action is enabled exactly while the bar is shown; an enabled one with no bar
    // would take the Escape key for nothing.
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\nfeature text\ntext 0 0.1 0.1 0.2 0.2 word\n");
    FindBar *findBar = PartTestAccess::findBar(part.data());
    QAction *close = action(part.data(), "close_find_bar");
    QVERIFY(findBar->isHidden());
    QVERIFY(!close->isEnabled());

    // With the bar hidden there is no search to continue, so the command opens the bar.
    PartTestAccess::slotFindNext(part.data());
    QVERIFY(!findBar->isHidden());
    QVERIFY(close->isEnabled());

    close->trigger();
    QVERIFY(findBar->isHidden());
    QVERIFY(!close->isEnabled());

    PartTestAccess::slotFindPrev(part.data());
    QVERIFY(!findBar->isHidden());
    PartTestAccess::slotHideFindBar(part.data());
    QVERIFY(findBar->isHidden());

    part->slotFind();
    QVERIFY(!findBar->isHidden());
    QVERIFY(close->isEnabled());
}

void PartTest::findForwardsToPresentation()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\n");
    // While a presentation runs, find must not open the bar in the page view behind it.
    part->slotTogglePresentation();
    QVERIFY(PartTestAccess::presentationWidget(part.data()));
    part->slotFind();
    // The presentation's own search takes the request.
    QVERIFY(PartTestAccess::findBar(part.data())->isHidden());
    QVERIFY(!action(part.data(), "close_find_bar")->isEnabled());
    part->slotTogglePresentation();
}

// The close action has two steps: during a running search it only stops the search and leaves the
// bar open, and once the search has ended it hides the bar and gives the focus to the page view.
void PartTest::escapeStopsSearchFirst()
{
    QScopedPointer<Part> part(makePart());
    QVBoxLayout *layout = new QVBoxLayout(m_window);
    layout->addWidget(part->widget());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
    // Many pages keep the search busy long enough to be caught in the middle. None of them has a
    // text line in the fixture, so it cannot end early on a match.
    open(part.data(), "feature text\npages 400 100 100\n");
    PartTestAccess::slotShowFindBar(part.data());
    SearchLineEdit *edit = PartTestAccess::findBar(part.data())->searchWidget()->lineEdit();
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("nowhere"));
    PartTestAccess::slotFindNext(part.data());
    // Makes sure the case is the intended one: with a search already finished, the first trigger
    // would hide the bar.
    QVERIFY(edit->isSearchRunning());

    QAction *close = action(part.data(), "close_find_bar");
    close->trigger();
    QVERIFY(!PartTestAccess::findBar(part.data())->isHidden());
    QVERIFY(close->isEnabled());
    // Stopping is only a request, and the search ends later. The second trigger has to wait for
    // the signal, or it might still count as a first one; the long limit allows for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    close->trigger();
    QVERIFY(PartTestAccess::findBar(part.data())->isHidden());
    QVERIFY(!close->isEnabled());
    QTRY_VERIFY(PartTestAccess::pageView(part.data())->hasFocus());
}

// Escape typed in the find field, in a host that puts none of the
// component's actions anywhere: the first stops the running search, the
// second hides the bar and gives the page view the focus.
void PartTest::escapeKeyInEveryHost()
{
    QScopedPointer<Part> part(makePart());
    QVBoxLayout *layout = new QVBoxLayout(m_window);
    layout->addWidget(part->widget());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QApplication::setActiveWindow(m_window);
    // Keyboard focus exists only in an active window. Without this wait the check that the field
    // has the focus, and the ones for where it goes later, would depend on the window system's
    // timing.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    open(part.data(), "feature text\npages 400 100 100\n");
    PartTestAccess::slotShowFindBar(part.data());
    SearchLineEdit *edit = PartTestAccess::findBar(part.data())->searchWidget()->lineEdit();
    QTRY_VERIFY(edit->hasFocus());
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("nowhere"));
    PartTestAccess::slotFindNext(part.data());
    QVERIFY(edit->isSearchRunning());

    // The key goes directly to the field, so the result does not depend on a shortcut of the close
    // action being installed in a window.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!PartTestAccess::findBar(part.data())->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    // The first Escape must leave the focus in the field, or the second one typed there would not
    // reach it in real use.
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(PartTestAccess::findBar(part.data())->isHidden());
    QVERIFY(!action(part.data(), "close_find_bar")->isEnabled());
    QTRY_VERIFY(PartTestAccess::pageView(part.data())->hasFocus());
}

// Keys the find bar and the two page bars pass on reach the page view as
// its own key presses.
void PartTest::barsForwardKeysToPageView()
{
    QScopedPointer<Part> part(makePart());
    QSignalSpy escape(PartTestAccess::pageView(part.data()).data(), &PageView::escPressed);
    // One event serves all three signals. It lives on the stack, which is enough because the page
    // view handles it before each emit returns.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    emit PartTestAccess::findBar(part.data())->forwardKeyPressEvent(&event);
    emit PartTestAccess::pageBar(part.data())->forwardKeyPressEvent(&event);
    emit PartTestAccess::pageNumberTool(part.data())->forwardKeyPressEvent(&event);
    // One Escape for each of the three sources: the find bar, the page bar and the page number
    // tool.
    QCOMPARE(escape.count(), 3);
}

// The page context menu

void PartTest::pageMenuCurrentPage()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\n");
    // The menu is opened for the page the viewport is on, which makes its entry act on the
    // viewport's bookmark. pageMenuOtherPage() covers the other case.
    part->document()->setViewportPage(1);
    const Page *page = part->document()->page(1);

    VScriptedDialogResponder responder;
    QStringList seen;
    VDialogResponder::Answer answer;
    answer.value = QStringLiteral("Add Bookmark");
    // Runs while the menu is open and records its texts; the entry to choose is named by
    // answer.value. The list is captured by reference and appended to, so it has to be cleared
    // before the answer is used again.
    answer.interact = [&seen](QWidget *dialog) {
        for (QAction *a : static_cast<QMenu *>(dialog)->actions())
            seen << a->text();
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), page, QPoint(5, 5));
    // The heading counts from 1, so page 1 of the document is shown as "Page 2".
    QCOMPARE(seen.value(0), QStringLiteral("Page 2"));
    QCOMPARE(seen.value(1), QStringLiteral("Add Bookmark"));
    QVERIFY2(seen.contains(QStringLiteral("Previous Bookmark")), qPrintable(seen.join(QLatin1String(", "))));
    QVERIFY2(seen.contains(QStringLiteral("Next Bookmark")), qPrintable(seen.join(QLatin1String(", "))));
    // The entry for fitting the width appears only if the page view says that this would change
    // something, so its presence is compared with the view's own answer.
    QCOMPARE(seen.contains(QStringLiteral("Fit Width")), PartTestAccess::pageView(part.data())->canFitPageWidth());
    QVERIFY(part->document()->bookmarkManager()->isBookmarked(part->document()->viewport()));

    seen.clear();
    answer.value = QStringLiteral("Remove Bookmark");
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), page, QPoint(5, 5));
    QCOMPARE(seen.value(1), QStringLiteral("Remove Bookmark"));
    QVERIFY(!part->document()->bookmarkManager()->isBookmarked(1));
}

// The viewport is on page 0 and the menu is opened for page 2. Adding must mark page 2 and leave
// the current place alone, and on the second showing the entry has become the one that removes the
// mark.
void PartTest::pageMenuOtherPage()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\n");
    part->document()->setViewportPage(0);
    BookmarkManager *manager = part->document()->bookmarkManager();

    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = QStringLiteral("Add Bookmark");
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), part->document()->page(2), QPoint(5, 5));
    QVERIFY(manager->isBookmarked(2));
    // A page bookmark, not one of the current viewport.
    QVERIFY(!manager->isBookmarked(part->document()->viewport()));
    QVERIFY(!manager->isBookmarked(0));

    answer.value = QStringLiteral("Remove Bookmark");
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), part->document()->page(2), QPoint(5, 5));
    QVERIFY(!manager->isBookmarked(2));
}

// A reload while the menu is open deletes its page: the choice goes to the
// page number the menu was opened for, which the new document lacks.
void PartTest::pageMenuDocumentReplaced()
{
    QScopedPointer<Part> part(makePart());
    open(part.data(), "pages 3 100 100\n");
    part->document()->setViewportPage(0);
    BookmarkManager *manager = part->document()->bookmarkManager();
    // Written beforehand but opened only inside the menu callback below, so it cannot go through
    // open().
    const QString path = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("replaced.pfixture"),
                                                    "pages 1 100 100\n");

    VScriptedDialogResponder responder;
    // Starts as an error, so that the check after the menu fails if the callback never ran.
    Document::OpenResult reopened = Document::OpenError;
    VDialogResponder::Answer answer;
    answer.value = QStringLiteral("Add Bookmark");
    // Replaces the document while slotShowMenu() is still waiting for the choice. From here on the
    // page passed to it no longer exists, so the part can go by the page number only.
    answer.interact = [&part, &path, &reopened](QWidget *) {
        part->document()->closeDocument();
        reopened = part->document()->openDocument(
            path, VUrl(path), FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")));
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), part->document()->page(2), QPoint(5, 5));
    QCOMPARE(reopened, Document::OpenSuccess);
    QCOMPARE(int(part->document()->pages()), 1);
    // The menu belonged to page 2, and the new document has only page 0. The choice must not be
    // moved to a page that happens to exist.
    QVERIFY(!manager->isBookmarked(0));
}

// A menu opened away from any page offers the host's own actions under the heading "Tools". Each
// is listed only when it leads back to the normal state: the menu bar while it is hidden, full
// screen while it is on.
void PartTest::pageMenuTools()
{
    QScopedPointer<Part> part(makePart());
    HostClient host(m_window);
    VXMLGUIFactory factory;
    factory.addClient(&host);
    factory.addClient(part.data());
    host.menuBar->setChecked(false);
    host.fullScreen->setChecked(true);

    VScriptedDialogResponder responder;
    QStringList seen;
    VDialogResponder::Answer answer;
    answer.interact = [&seen](QWidget *dialog) {
        for (QAction *a : static_cast<QMenu *>(dialog)->actions())
            seen << a->text();
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), nullptr, QPoint(5, 5));
    QCOMPARE(seen, (QStringList{QStringLiteral("Tools"), host.menuBar->text(), host.fullScreen->text()}));

    // Only what the host's state asks for.
    seen.clear();
    // Full screen is off now, so its entry must go, while the menu bar is still hidden and stays
    // on offer.
    host.fullScreen->setChecked(false);
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), nullptr, QPoint(5, 5));
    QCOMPARE(seen, (QStringList{QStringLiteral("Tools"), host.menuBar->text()}));

    // The host's actions were looked up once: a later client is not asked.
    factory.removeClient(&host);
    HostClient other(m_window);
    other.menuBar->setChecked(false);
    factory.addClient(&other);
    seen.clear();
    responder.expect(VDialogResponder::PopupMenu, answer);
    PartTestAccess::slotShowMenu(part.data(), nullptr, QPoint(5, 5));
    QCOMPARE(seen, (QStringList{QStringLiteral("Tools"), host.menuBar->text()}));
    QVERIFY2(!seen.isEmpty(), "the menu showed no entry");
    factory.removeClient(&other);
    factory.removeClient(part.data());
}

void PartTest::pageMenuNothing()
{
    QScopedPointer<Part> part(makePart());
    HostClient host(m_window);
    VXMLGUIFactory factory;
    factory.addClient(&host);
    factory.addClient(part.data());
    // Menu bar shown and full screen off is the state in which neither host action is offered.
    // With no page either, nothing is left to list, and no menu may open.
    host.menuBar->setChecked(true);
    host.fullScreen->setChecked(false);
    // No menu: the responder fails on any request.
    VScriptedDialogResponder responder;
    PartTestAccess::slotShowMenu(part.data(), nullptr, QPoint(5, 5));
    QCOMPARE(responder.requests().count(), 0);
    factory.removeClient(part.data());

    open(part.data(), "pages 2 100 100\n");
    // In print preview there is no menu even for a real page of an open document.
    QScopedPointer<Part> preview(makePart({QStringLiteral("Print/Preview")}));
    open(preview.data(), "pages 2 100 100\n");
    PartTestAccess::slotShowMenu(preview.data(), preview->document()->page(0), QPoint(5, 5));
    QCOMPARE(responder.requests().count(), 0);
}

int main(int argc, char **argv)
{
    // Called before the application object exists, so the set-up must not need one.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PartTest test;
    // qExec() returns the number of failed tests, which becomes the exit code: 0 only if all of
    // them passed.
    return QTest::qExec(&test, argc, argv);
}

#include "parttest.moc"
