/*
 * Builds and runs one top-level editor window: its actions, the stack that holds the views and the
 * quick-open form, the bar areas above and below it, and its part of a session's configuration.
 * User actions arrive as slots and mostly go on to the view manager of this window or to the
 * document, session and plugin managers that all windows share. Changes come back as signals, from
 * which the caption, focus, "Open With" menu and bars are brought up to date. Closing passes
 * through queryClose_internal, which may run dialogs, so code after a dialog often checks a
 * QPointer to see whether the window still exists.
 */
#include "orvikmainwindow.h"

#include "orvikapp.h"
#include "orvikconfigdialog.h"
#include "orvikcontainerstackedlayout.h"
#include "orvikdocmanager.h"
#include "orvikmwmodonhddialog.h"
#include "orvikpluginmanager.h"
#include "orvikquickopen.h"
#include "orviksavemodifieddialog.h"
#include "orviksession.h"
#include "orviksessionmanager.h"
#include "orviksessionsaction.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"

#include <zazod/mainwindow.h>
#include <zazod/plugin.h>

#include <conduit/listjob.h>
#include <conduit/vfileitem.h>
#include <penna/document.h>
#include <penna/editor.h>
#include <penna/view.h>
#include <vaboutapplicationdialog.h>
#include <vaboutdata.h>
#include <vedittoolbar.h>
#include <vmimetype.h>
#include <vmimetypetrader.h>
#include <vopenwithdialog.h>
#include <vrun.h>
#include <vservice.h>
#include <vshortcutsdialog.h>
#include <vstandardguiitem.h>
#include <vtipdialog.h>
#include <vtogglefullscreenaction.h>
#include <vtoolinvocation.h>
#include <vaction.h>
#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vcomponentdata.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vrecentfilesaction.h>
#include <vstandardaction.h>
#include <vtoggleaction.h>
#include <vurl.h>
#include <vwindowsystem.h>
#include <vxmlguifactory.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

// Shared by all windows, so that files changed on disk are gathered in one dialog and not in one
// for each window.
ZazodMwModOnHdDialog *ZazodMainWindow::s_modOnHdDialog = nullptr;
int ZazodMainWindow::uniqueID = 1;

namespace
{
const char GeneralGroup[] = "General";

// Reads a GUI client's file again and gives its actions the stored shortcuts.
void reloadXmlGui(VXMLGUIClient *client)
{
    if (!client->xmlFile().isEmpty()) {
        client->setXMLFile(client->xmlFile());
    }
    client->actionCollection()->readSettings();
}
}

ZazodMainWindow::ZazodMainWindow(VConfig *sconfig, const QString &sgroup)
    : ZazodMDI::MainWindow(nullptr)
{
    // The number only grows while the program runs, so a closed window's name is not given out
    // again: the first window is "__ZazodMainWindow#1", the next "__ZazodMainWindow#2".
    setObjectName(QStringLiteral("__ZazodMainWindow#%1").arg(uniqueID));
    myID = uniqueID;
    ++uniqueID;

    m_modignore = false;

    // The window's size: stored for this desktop size in the given group
    // (the restore phase applies it), else the active window's, else the
    // size the last window left behind, else two thirds of the screen.
    if (!initialGeometrySet()) {
        const QSize desktop = desktopSize(parentWidget());
        // When the group does hold a size for this desktop, nothing is resized here, as the
        // restore below applies it.
        if (!sconfig || storedWindowSize(VConfigGroup(sconfig, sgroup), desktop).isEmpty()) {
            ZazodApp *app = ZazodApp::self();
            QSize size;
            // This window registers itself with addMainWindow only further down, so the count
            // covers the other windows alone. With none of them active, the last in the list lends
            // its size.
            if (app->mainWindows() > 0) {
                ZazodMainWindow *other = app->activeMainWindow();
                if (!other) {
                    other = app->mainWindow(app->mainWindows() - 1);
                }
                size = other->size();
            } else {
                size = storedWindowSize(VConfigGroup(VGlobal::config(), QStringLiteral("MainWindow")), desktop);
                // The sum rounds the two thirds up. On 1920 x 1080 this gives 1280 x 720. On 1000
                // x 600 two thirds would be 667 x 400, so the minimum of 700 x 480 applies. On 600
                // x 400 the minimum is cut to the screen, and the window fills it.
                if (size.isEmpty()) {
                    // Two thirds of the screen at least, so that the menus
                    // and the tool bar fit; never less than 700 x 480 where
                    // the screen has room for it.
                    size = QSize(qMax(qMin(desktop.width(), 700), (2 * desktop.width() + 2) / 3),
                                 qMax(qMin(desktop.height(), 480), (2 * desktop.height() + 2) / 3));
                }
            }
            resize(size);
        }
    }

    // Opens the restore phase that finishRestore closes. The plugin GUIs and the views are set up
    // in between.
    startRestore(sconfig, sgroup);

    m_mainWindow = new Zazod::MainWindow(this);

    // Every window action is the window's own, so that its shortcut works
    // whether or not a visible menu or tool bar shows it (the menu bar can be
    // hidden).
    actionCollection()->addAssociatedWidget(this);

    // The order matters: setupActions connects to the view manager that setupMainWindow creates,
    // and it ends with a caption update that reads the path toggle from setupImportantActions.
    setupImportantActions();
    setupMainWindow();
    setupActions();

    setStandardToolBarMenuEnabled(true);
    // The GUI file is one of the application's data files, whatever program hosts the window.
    setComponentData(
        VComponentData(QByteArrayLiteral("zazod"), QByteArray(), VComponentData::SkipMainComponentRegistration));
    setXMLFile(QStringLiteral("orvikui.rc"));
    createShellGUI(true);

    ZazodApp::self()->addMainWindow(this);

    ZazodPluginManager::self()->enableAllPluginsGUI(this, sconfig);

    ZazodDocManager *docManager = ZazodDocManager::self();
    // Documents may be open already when a further window is made. The loop takes those, the
    // connection below takes the ones that come later.
    for (uint i = 0; i < docManager->documents(); ++i) {
        slotDocumentCreated(docManager->document(i));
    }
    connect(docManager, &ZazodDocManager::documentCreated, this, &ZazodMainWindow::slotDocumentCreated);

    // Needs the toggle actions and the view manager, because setting the path toggle updates the
    // caption at once through its toggled signal.
    readOptions();

    if (sconfig) {
        m_viewManager->restoreViewConfiguration(VConfigGroup(sconfig, sgroup));
    }

    finishRestore();

    if (sconfig) {
        loadRecentFiles(sconfig, sgroup);
    }

    setAcceptDrops(true);

    connect(ZazodSessionManager::self(), SIGNAL(sessionChanged()), this, SLOT(updateCaption()));
    connect(this, SIGNAL(sigShowPluginConfigPage(Zazod::PluginConfigPageInterface *, uint)), this,
            SLOT(showPluginConfigPage(Zazod::PluginConfigPageInterface *, uint)));

    // readOptions has done this once already, but before the views were restored. The context menu
    // entry goes to the active view, which may exist only now.
    toggleShowMenuBar(false);
}

ZazodMainWindow::~ZazodMainWindow()
{
    // The first window of the next start takes this size.
    saveWindowSize(VConfigGroup(VGlobal::config(), QStringLiteral("MainWindow")));

    // Reads the toggle actions, so it runs while they still exist.
    saveOptions();

    ZazodApp::self()->removeMainWindow(this);

    ZazodPluginManager::self()->disableAllPluginsGUI(this);

    // The views leave the GUI factory before the window's own parts go.
    delete m_mainStackedWidget;
    // Methods that test m_viewManager, such as updateCaption(doc) and slotWindowActivated, do
    // nothing with a view from here on. The quick-open form and the view manager went with the
    // stack that held them.
    m_mainStackedWidget = nullptr;
    m_viewManager = nullptr;
    m_quickOpen = nullptr;
}

void ZazodMainWindow::setupImportantActions()
{
    // These toggles hold the window's display settings themselves: readOptions sets them,
    // saveOptions reads them back, and no separate member has to be kept in step.
    VActionCollection *collection = actionCollection();

    m_paShowStatusBar = qobject_cast<VToggleAction *>(
        VStandardAction::create(VStandardAction::ShowStatusbar, this, SLOT(toggleShowStatusBar()), this));
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::ShowStatusbar)), m_paShowStatusBar);
    m_paShowStatusBar->setWhatsThis(tr("Use this command to show or hide the view's statusbar"));

    m_paShowMenuBar = qobject_cast<VToggleAction *>(
        VStandardAction::create(VStandardAction::ShowMenubar, this, SLOT(toggleShowMenuBar()), this));
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::ShowMenubar)), m_paShowMenuBar);

    m_paShowPath = new VToggleAction(tr("Sho&w Path in Titlebar"), this);
    collection->addAction(QStringLiteral("settings_show_full_path"), m_paShowPath);
    // The lambda picks the overload without arguments, which takes the active view's document; the
    // signal's bool has no use there.
    connect(m_paShowPath, &QAction::toggled, this, [this]() { updateCaption(); });
    m_paShowPath->setWhatsThis(tr("Show the complete document path in the window caption"));
}

void ZazodMainWindow::setupMainWindow()
{
    setToolViewStyle(VMultiTabBar::KDEV3ICON);

    m_topViewBarContainer = new QWidget(centralWidget());
    m_topContainerStack = new ZazodContainerStackedLayout(m_topViewBarContainer);

    m_mainStackedWidget = new QStackedWidget(centralWidget());
    if (auto *box = qobject_cast<VVBox *>(centralWidget())) {
        // Spare height goes to the stack, so the bar containers above and below it take only what
        // they need.
        box->setStretchFactor(m_mainStackedWidget, 100);
    }

    m_quickOpen = new ZazodQuickOpen(m_mainStackedWidget, this);
    m_mainStackedWidget->addWidget(m_quickOpen);

    m_viewManager = new ZazodViewManager(m_mainStackedWidget, this);
    m_mainStackedWidget->addWidget(m_viewManager);
    // The quick-open form was added first and would otherwise be the page shown.
    m_mainStackedWidget->setCurrentWidget(m_viewManager);

    m_bottomViewBarContainer = new QWidget(centralWidget());
    m_bottomContainerStack = new ZazodContainerStackedLayout(m_bottomViewBarContainer);
}

void ZazodMainWindow::setupActions()
{
    // The names given to addAction are what the GUI file refers to, so a renamed action drops out
    // of the menus and tool bars until the file is changed as well.
    VActionCollection *collection = actionCollection();
    ZazodDocManager *docManager = ZazodDocManager::self();

    QAction *a = VStandardAction::openNew(m_viewManager, SLOT(slotDocumentNew()), this);
    collection->addAction(QStringLiteral("file_new"), a);
    a->setWhatsThis(tr("Create a new document"));
    a = VStandardAction::open(m_viewManager, SLOT(slotDocumentOpen()), this);
    collection->addAction(QStringLiteral("file_open"), a);
    a->setWhatsThis(tr("Open an existing document for editing"));

    m_fileOpenRecent = new VRecentFilesAction(VStandardAction::text(VStandardAction::OpenRecent), this);
    m_fileOpenRecent->setIcon(VIcon(VStandardAction::iconName(VStandardAction::OpenRecent)));
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::OpenRecent)), m_fileOpenRecent);
    connect(m_fileOpenRecent, &VRecentFilesAction::urlSelected, m_viewManager,
            QOverload<const VUrl &>::of(&ZazodViewManager::openUrl));
    m_fileOpenRecent->setWhatsThis(
        tr("This lists files which you have opened recently, and allows you to easily open them again."));

    VAction *va = collection->addAction(QStringLiteral("file_save_all"));
    va->setIcon(VIcon(QStringLiteral("document-save-all")));
    va->setText(tr("Save A&ll"));
    va->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_L));
    a = va;
    connect(a, &QAction::triggered, docManager, &ZazodDocManager::saveAll);
    a->setWhatsThis(tr("Save all open, modified documents to disk."));

    a = collection->addAction(QStringLiteral("file_reload_all"));
    a->setText(tr("&Reload All"));
    connect(a, &QAction::triggered, docManager, &ZazodDocManager::reloadAll);
    a->setWhatsThis(tr("Reload all open documents."));

    a = collection->addAction(QStringLiteral("file_close_orphaned"));
    a->setText(tr("Close Orphaned"));
    connect(a, &QAction::triggered, docManager, &ZazodDocManager::closeOrphaned);
    a->setWhatsThis(tr("Close all documents in the file list that could not be reopened, because they are not "
                       "accessible anymore."));

    a = VStandardAction::close(m_viewManager, SLOT(slotDocumentClose()), this);
    collection->addAction(QStringLiteral("file_close"), a);
    a->setWhatsThis(tr("Close the current document."));

    a = collection->addAction(QStringLiteral("file_close_other"));
    a->setText(tr("Close Other"));
    connect(a, &QAction::triggered, this, QOverload<>::of(&ZazodMainWindow::slotDocumentCloseOther));
    a->setWhatsThis(tr("Close other open documents."));

    a = collection->addAction(QStringLiteral("file_close_all"));
    a->setText(tr("Clos&e All"));
    connect(a, &QAction::triggered, this, &ZazodMainWindow::slotDocumentCloseAll);
    a->setWhatsThis(tr("Close all open documents."));

    // Runs from the event loop, after the action's own handling has returned.
    a = VStandardAction::quit(nullptr, nullptr, this);
    collection->addAction(QStringLiteral("file_quit"), a);
    connect(a, &QAction::triggered, this, &ZazodMainWindow::slotFileQuit, Qt::QueuedConnection);
    a->setWhatsThis(tr("Close this window"));

    a = collection->addAction(QStringLiteral("view_new_view"));
    a->setIcon(VIcon(QStringLiteral("window-new")));
    a->setText(tr("&New Window"));
    connect(a, &QAction::triggered, this, &ZazodMainWindow::newWindow);
    a->setWhatsThis(tr("Create a new Zazod view (a new window with the same document list)."));

    va = collection->addAction(QStringLiteral("view_quick_open"));
    va->setIcon(VIcon(QStringLiteral("fork")));
    va->setText(tr("&Quick Open"));
    va->setShortcuts({QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_O), QKeySequence(Qt::CTRL + Qt::Key_Tab)});
    a = va;
    connect(a, &QAction::triggered, this, &ZazodMainWindow::slotQuickOpen);
    a->setWhatsThis(tr("Open a form to quick open documents."));

    auto *fullScreen = new VToggleFullScreenAction(this, this);
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::FullScreen)), fullScreen);
    connect(fullScreen, &QAction::toggled, this, &ZazodMainWindow::slotFullScreen);

    documentOpenWith = new VActionMenu(tr("Open W&ith"), this);
    collection->addAction(QStringLiteral("file_open_with"), documentOpenWith);
    documentOpenWith->setWhatsThis(tr("Open the current document using another application registered for its "
                                      "file type, or an application of your choice."));
    // The menu is filled each time it is about to open, since the fitting applications depend on
    // the document active at that moment.
    connect(documentOpenWith->menu(), &QMenu::aboutToShow, this, &ZazodMainWindow::mSlotFixOpenWithMenu);
    connect(documentOpenWith->menu(), &QMenu::triggered, this, &ZazodMainWindow::slotOpenWithMenuAction);

    a = VStandardAction::create(VStandardAction::KeyBindings, this, SLOT(editKeys()), this);
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::KeyBindings)), a);
    a->setWhatsThis(tr("Configure the application's keyboard shortcut assignments."));

    a = VStandardAction::create(VStandardAction::ConfigureToolbars, this, SLOT(slotEditToolbars()), this);
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::ConfigureToolbars)), a);
    a->setWhatsThis(tr("Configure which items should appear in the toolbar(s)."));

    a = VStandardAction::preferences(this, SLOT(slotConfigure()), this);
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::Preferences)), a);
    a->setWhatsThis(tr("Configure various aspects of this application and the editing component."));

    a = VStandardAction::create(VStandardAction::TipofDay, this, SLOT(tipOfTheDay()), this);
    collection->addAction(QLatin1String(VStandardAction::name(VStandardAction::TipofDay)), a);
    a->setWhatsThis(tr("This shows useful tips on the use of this application."));

    if (!ZazodPluginManager::self()->pluginList().isEmpty()) {
        a = collection->addAction(QStringLiteral("help_plugins_contents"));
        a->setText(tr("&Plugins Handbook"));
        connect(a, &QAction::triggered, this, &ZazodMainWindow::pluginHelp);
        a->setWhatsThis(tr("This shows help files for various available plugins."));
    }

    a = collection->addAction(QStringLiteral("help_about_editor"));
    a->setText(tr("&About Editor Component"));
    connect(a, &QAction::triggered, this, &ZazodMainWindow::aboutEditor);

    // Qt calls slots in the order of their connection. Listeners of the Zazod::MainWindow
    // interface thus hear of a new view before this window updates its caption, focus and bars.
    connect(m_viewManager, &ZazodViewManager::viewChanged, m_mainWindow, &Zazod::MainWindow::viewChanged);
    connect(m_viewManager, &ZazodViewManager::viewCreated, m_mainWindow, &Zazod::MainWindow::viewCreated);
    connect(m_viewManager, &ZazodViewManager::viewChanged, this, &ZazodMainWindow::slotWindowActivated);
    connect(m_viewManager, &ZazodViewManager::viewChanged, this, &ZazodMainWindow::slotUpdateOpenWith);
    connect(m_viewManager, &ZazodViewManager::viewChanged, this, &ZazodMainWindow::slotUpdateBottomViewBar);
    connect(m_viewManager, &ZazodViewManager::viewChanged, this, &ZazodMainWindow::slotUpdateTopViewBar);
    connect(this, &ZazodMainWindow::unhandledShortcutOverride, m_mainWindow,
            &Zazod::MainWindow::unhandledShortcutOverride);

    // Brings caption, page and focus proxy in line with the present state, as no viewChanged has
    // reached this window yet.
    slotWindowActivated();

    setupSessionActions();
}

VXMLGUIFactory *ZazodMainWindow::guiFactory() const
{
    // The view manager may put off merging a view's GUI. Whoever asks for the factory, the menu
    // bar or a tool bar gets it with that merge done. The pointer is null early in the constructor
    // and late in the destructor, when the base class answers alone.
    if (m_viewManager) {
        m_viewManager->mergePendingGui();
    }
    return ZazodMDI::MainWindow::guiFactory();
}

QMenuBar *ZazodMainWindow::menuBar() const
{
    if (m_viewManager) {
        m_viewManager->mergePendingGui();
    }
    return ZazodMDI::MainWindow::menuBar();
}

QToolBar *ZazodMainWindow::toolBar(const QString &name)
{
    if (m_viewManager) {
        m_viewManager->mergePendingGui();
    }
    return ZazodMDI::MainWindow::toolBar(name);
}

VUrl ZazodMainWindow::activeDocumentUrl()
{
    // A window without a view and a view on an untitled document both give an empty URL, so a
    // caller cannot tell the two apart.
    Penna::View *view = m_viewManager ? m_viewManager->activeView() : nullptr;
    return view ? view->document()->url() : VUrl();
}

Zazod::PluginView *ZazodMainWindow::pluginView(const QString &name)
{
    // Null both for an unknown plugin name and for a plugin that has no view in this window.
    Zazod::Plugin *plugin = ZazodPluginManager::self()->plugin(name);
    return plugin ? m_pluginViews.value(plugin) : nullptr;
}

bool ZazodMainWindow::showStatusBar()
{
    return m_paShowStatusBar->isChecked();
}

void ZazodMainWindow::readOptions()
{
    const VConfigGroup general(VGlobal::config(), QLatin1String(GeneralGroup));
    ZazodDocManager *docManager = ZazodDocManager::self();

    // The settings for meta-information go to the shared document manager, so opening another
    // window applies the stored values to all windows again. The rest stays with this window.
    m_modNotification = general.readEntry("Modified Notification", false);
    docManager->setMetaInfosEnabled(general.readEntry("Save Meta Infos", true));
    docManager->setMetaInfosLifetimeDays(general.readEntry("Days Meta Infos", 30));
    m_paShowPath->setChecked(general.readEntry("Show Full Path in Title", false));
    m_paShowStatusBar->setChecked(general.readEntry("Show Status Bar", true));
    m_paShowMenuBar->setChecked(general.readEntry("Show Menu Bar", true));

    // The signal carries no value; a listener asks showStatusBar(), so the toggle must be set
    // before this line.
    emit statusBarToggled();
    toggleShowMenuBar(false);
}

void ZazodMainWindow::saveOptions()
{
    VConfigGroup general(VGlobal::config(), QLatin1String(GeneralGroup));
    ZazodDocManager *docManager = ZazodDocManager::self();

    general.writeEntry("Save Meta Infos", docManager->metaInfosEnabled());
    general.writeEntry("Days Meta Infos", docManager->metaInfosLifetimeDays());
    general.writeEntry("Show Full Path in Title", m_paShowPath->isChecked());
    general.writeEntry("Show Status Bar", m_paShowStatusBar->isChecked());
    general.writeEntry("Show Menu Bar", m_paShowMenuBar->isChecked());
}

void ZazodMainWindow::toggleShowMenuBar(bool showMessage)
{
    // Runs both when the user toggles the action and, without the message, to apply a stored
    // state. It can be called repeatedly with the same state.
    if (m_paShowMenuBar->isChecked()) {
        menuBar()->show();
        removeMenuBarActionFromContextMenu();
        return;
    }
    if (showMessage) {
        // The shortcut is read at this moment, so the message names the one the user has
        // configured, not the default.
        const QString accel = m_paShowMenuBar->shortcut().toString(QKeySequence::NativeText);
        VMessageBox::information(
            this, tr("This will hide the menu bar completely. You can show it again by typing %1.").arg(accel),
            tr("Hide menu bar"), QStringLiteral("HideMenuBarWarning"));
    }
    menuBar()->hide();
    // With the menu bar gone, the active view's context menu offers a way to bring it back besides
    // the shortcut.
    addMenuBarActionToContextMenu();
}

void ZazodMainWindow::toggleShowStatusBar()
{
    emit statusBarToggled();
}

bool ZazodMainWindow::event(QEvent *e)
{
    // Emitted before the base class handles the event, so that a listener can accept the key for
    // itself and keep it from acting as a shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        emit unhandledShortcutOverride(e);
    }
    return ZazodMDI::MainWindow::event(e);
}

void ZazodMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data) {
        return;
    }
    // Accepts just the two kinds of data that slotDropEvent can use, URLs and text.
    event->setAccepted(data->hasUrls() || data->hasText());
}

void ZazodMainWindow::dropEvent(QDropEvent *event)
{
    slotDropEvent(event);
}

void ZazodMainWindow::slotDropEvent(QDropEvent *event)
{
    if (!event || !event->mimeData()) {
        return;
    }
    const QMimeData *data = event->mimeData();
    // URLs come first: data that offers both, as a dragged file often does, opens the files and
    // ignores the text.
    if (data->hasUrls()) {
        // Files dropped on a pane open in that pane.
        if (auto *view = qobject_cast<Penna::View *>(sender())) {
            QWidget *parent = view->parentWidget();
            if (auto *space = qobject_cast<ZazodViewSpace *>(parent ? parent->parentWidget() : nullptr)) {
                m_viewManager->setActiveSpace(space);
            }
        }
        const QList<QUrl> urls = data->urls();
        for (const QUrl &dropped : urls) {
            const VUrl url(dropped);
            const VFileItem item(VFileItem::Unknown, VFileItem::Unknown, url);
            if (item.isDir()) {
                // The listing runs on its own and reports its files in batches to
                // slotListRecursiveEntries, so this loop goes on before the folder has been read.
                Conduit::ListJob *job = Conduit::listRecursive(url, Conduit::DefaultFlags, false);
                connect(job, &Conduit::ListJob::entries, this, &ZazodMainWindow::slotListRecursiveEntries);
            } else {
                m_viewManager->openUrl(url);
            }
        }
    } else if (data->hasText()) {
        // Dropped text goes into a new document without a URL, so nothing on disk is touched until
        // the user saves it.
        Penna::Document *doc = ZazodDocManager::self()->createDoc(ZazodDocumentInfo());
        doc->setText(data->text());
        m_viewManager->activateView(doc);
    }
}

void ZazodMainWindow::slotListRecursiveEntries(Conduit::Job *job, const Conduit::UDSEntryList &list)
{
    auto *listJob = qobject_cast<Conduit::ListJob *>(job);
    if (!listJob) {
        return;
    }
    const VUrl folder = listJob->url();
    // A batch may hold thousands of files. Activating each one's view would
    // pass every view its space already holds, so the files open without
    // and the last one opened is shown.
    Penna::Document *last = nullptr;
    for (const Conduit::UDSEntry &entry : list) {
        if (entry.isDir()) {
            continue;
        }
        // An entry's name is taken relative to the folder that was dropped: "sub/a.txt" in /home/x
        // becomes /home/x/sub/a.txt. Folders are skipped, as their files come as entries of their
        // own.
        VUrl url = folder;
        url.addPath(entry.stringValue(Conduit::UDSEntry::UDS_NAME));
        if (Penna::Document *doc = m_viewManager->openUrl(url, QString(), false)) {
            last = doc;
        }
    }
    // A batch with no file that could be opened leaves the active view alone. With several
    // batches, the last file of each is shown in turn.
    if (last) {
        m_viewManager->activateView(last);
    }
}

bool ZazodMainWindow::queryClose()
{
    // While the desktop saves its session the window only asks.
    if (VApplication::vApplication() && VApplication::vApplication()->sessionSaving()) {
        return queryClose_internal();
    }
    // One of several windows closes without questions: its documents stay open in the others.
    if (ZazodApp::self()->mainWindows() > 1) {
        // Only the last window asks, since closing it also ends access to the documents.
        return true;
    }
    if (!queryClose_internal()) {
        return false;
    }
    // Reached only after every question was answered in favour of closing, so a cancelled close
    // does not write the session.
    ZazodSessionManager::self()->saveActiveSession(true);
    return true;
}

void ZazodMainWindow::slotDocumentCreated(Penna::Document *doc)
{
    connectDocument(doc);
    updateCaption(doc);
}

void ZazodMainWindow::connectDocument(Penna::Document *doc)
{
    // UniqueConnection makes a second call for the same document harmless: without it, each change
    // would update the caption twice. It works here because the receivers are named slots; Qt does
    // not support it for lambdas.
    connect(doc, SIGNAL(modifiedChanged(Penna::Document *)), this, SLOT(updateCaption(Penna::Document *)),
            Qt::UniqueConnection);
    connect(doc, SIGNAL(readWriteChanged(Penna::Document *)), this, SLOT(updateCaption(Penna::Document *)),
            Qt::UniqueConnection);
    connect(doc, SIGNAL(documentNameChanged(Penna::Document *)), this, SLOT(updateCaption(Penna::Document *)),
            Qt::UniqueConnection);
    connect(doc, SIGNAL(documentNameChanged(Penna::Document *)), this, SLOT(slotUpdateOpenWith()),
            Qt::UniqueConnection);
}

void ZazodMainWindow::updateCaption()
{
    if (Penna::View *view = m_viewManager->activeView()) {
        updateCaption(view->document());
    }
}

void ZazodMainWindow::updateCaption(Penna::Document *doc)
{
    // Without an active view the caption is emptied, whichever document the call was for.
    Penna::View *view = m_viewManager ? m_viewManager->activeView() : nullptr;
    if (!view) {
        setCaption(QString(), false);
        return;
    }
    // Signals arrive from every open document, but only the active one may set the caption. The
    // comparison also comes before any use of doc, so a null pointer ends here.
    if (view->document() != doc) {
        return;
    }

    QString name;
    // An untitled document has no path, so it shows its name even when full paths are wanted.
    if (doc->url().isEmpty() || !m_paShowPath->isChecked()) {
        name = doc->documentName();
    } else {
        name = doc->url().pathOrUrl();
    }

    QString sessionPart;
    if (ZazodSessionManager *sessions = ZazodSessionManager::self()) {
        const QString sessionName = sessions->activeSession() ? sessions->activeSession()->sessionName() : QString();
        if (!sessionName.isEmpty()) {
            sessionPart = QStringLiteral("%1: ").arg(sessionName);
        }
    }

    const QString readOnly = doc->isReadWrite() ? QString() : tr(" [read only]");
    // The parts add up to, for example, "work: notes.txt [read only]" for the session "work" with
    // paths switched off. A session without a name adds no prefix. The modified state is passed
    // separately and not written into the text.
    setCaption(sessionPart + name + readOnly, doc->isModified());
}

void ZazodMainWindow::slotWindowActivated()
{
    if (!m_viewManager) {
        return;
    }
    Penna::View *view = m_viewManager->activeView();
    if (view) {
        updateCaption(view->document());
    }
    // A change of view also leaves the quick-open form, which takes the place of the views while
    // it is shown.
    if (m_mainStackedWidget->currentWidget() != m_viewManager) {
        m_mainStackedWidget->setCurrentWidget(m_viewManager);
    }
    // Focus given to the central widget goes on to the active view. With no view this passes null,
    // which removes an earlier proxy.
    centralWidget()->setFocusProxy(view);
}

void ZazodMainWindow::slotQuickOpen()
{
    // The form is brought up to date before it becomes visible. The focus proxy moves to it as
    // well, and slotWindowActivated gives it back to the view.
    m_quickOpen->update();
    m_mainStackedWidget->setCurrentWidget(m_quickOpen);
    centralWidget()->setFocusProxy(m_quickOpen);
    m_quickOpen->setFocus();
}

void ZazodMainWindow::slotUpdateOpenWith()
{
    Penna::View *view = m_viewManager ? m_viewManager->activeView() : nullptr;
    // An untitled document has no URL that could be handed to another application.
    documentOpenWith->setEnabled(view && !view->document()->url().isEmpty());
}

void ZazodMainWindow::mSlotFixOpenWithMenu()
{
    Penna::View *view = m_viewManager->activeView();
    if (!view) {
        return;
    }
    QMenu *menu = documentOpenWith->menu();
    menu->clear();
    const VMimeType::Ptr type = VMimeType::mimeType(view->document()->mimeType());
    // A type the MIME database does not know is looked up under the document's own type string.
    const QString typeName = type ? type->name() : view->document()->mimeType();
    const VService::List offers = VMimeTypeTrader::self()->query(typeName, QStringLiteral("Application"));
    for (const VService::Ptr &service : offers) {
        // The application itself is not offered.
        if (service->name() == QLatin1String("Zazod")) {
            continue;
        }
        QAction *action = menu->addAction(VIcon(service->icon()), service->name());
        // The entry path is how slotOpenWithMenuAction finds the service again. "Other..." carries
        // an empty string instead, which that method takes as the request for the dialog.
        action->setData(service->entryPath());
    }
    QAction *other = menu->addAction(tr("&Other..."));
    other->setData(QString());
}

void ZazodMainWindow::slotOpenWithMenuAction(QAction *a)
{
    Penna::View *view = m_viewManager->activeView();
    if (!view || !a) {
        return;
    }
    // The URL is copied before any dialog runs, so the view may go away meanwhile without harm to
    // the launch below.
    const QList<VUrl> list{view->document()->url()};
    const QString entryPath = a->data().toString();
    if (!entryPath.isEmpty()) {
        // The menu was filled earlier, so the service may have been removed by now; the lookup is
        // repeated and a miss is reported.
        VService::Ptr service = VService::serviceByDesktopPath(entryPath);
        if (service) {
            VRun::run(*service, list, this);
        } else {
            VMessageBox::error(this, tr("Application '%1' not found.").arg(entryPath), tr("Application not found"));
        }
        return;
    }
    QPointer<ZazodMainWindow> guard(this);
    VOpenWithDialog dialog(list);
    // The guard covers the window being deleted inside exec(), as it is still used as the parent
    // for the launch.
    if (dialog.exec() != QDialog::Accepted || !guard) {
        return;
    }
    if (VService::Ptr service = dialog.service()) {
        VRun::run(*service, list, this);
    }
}

void ZazodMainWindow::newWindow()
{
    ZazodSession::Ptr session = ZazodSessionManager::self()->activeSession();
    ZazodApp::self()->newMainWindow(session ? session->configRead() : nullptr, QString());
}

void ZazodMainWindow::slotConfigure()
{
    showPluginConfigPage(nullptr, 0);
}

void ZazodMainWindow::slotFullScreen(bool on)
{
    VToggleFullScreenAction::setFullScreen(this, on);
}

void ZazodMainWindow::slotOpenDocument(VUrl url)
{
    // The default document info marks the file as not coming from the open-file dialog, so an
    // encoding stored in its meta-information is not held back.
    m_viewManager->openUrl(url, QString(), true, false, ZazodDocumentInfo());
}

void ZazodMainWindow::openUrl(const QString &name)
{
    m_viewManager->openUrl(VUrl(name));
}

void ZazodMainWindow::tipOfTheDay()
{
    VTipDialog::showTip(this, QString(), true);
}

void ZazodMainWindow::pluginHelp()
{
    VToolInvocation::invokeHelp(QString(), QStringLiteral("zazod-plugins"));
}

void ZazodMainWindow::aboutEditor()
{
    Penna::Editor *editor = ZazodDocManager::self()->editor();
    // The dialog is a child of the window. If the window is deleted while it runs, the QPointer
    // turns null and the delete below does nothing.
    QPointer<VAboutApplicationDialog> dialog(new VAboutApplicationDialog(editor ? editor->aboutData() : nullptr, this));
    dialog->exec();
    delete dialog.data();
}

void ZazodMainWindow::editKeys()
{
    QPointer<ZazodMainWindow> guard(this);
    QPointer<VShortcutsDialog> dialog(
        new VShortcutsDialog(VShortcutsDialog::AllActions, VShortcutsDialog::LetterShortcutsAllowed, this));
    // Collects the actions of each client merged into this window, grouped under its program name,
    // so that the editor component's and the plugins' shortcuts are edited along with the window's
    // own.
    for (VXMLGUIClient *client : guiFactory()->clients()) {
        const VAboutData *about = client->componentData().aboutData();
        dialog->addCollection(client->actionCollection(), about ? about->programName() : QString());
    }
    dialog->configure();
    delete dialog.data();
    if (!guard) {
        return;
    }
    // The editor component's actions of every document and view take the new shortcuts.
    for (Penna::Document *doc : ZazodDocManager::self()->documentList()) {
        reloadXmlGui(doc);
        for (Penna::View *view : doc->views()) {
            reloadXmlGui(view);
        }
    }
}

void ZazodMainWindow::slotEditToolbars()
{
    VConfigGroup group(VGlobal::config(), QStringLiteral("MainWindow"));
    // The present layout is stored first, because slotNewToolbarConfig applies this same group
    // after an edit and would otherwise bring back an older state.
    saveMainWindowSettings(group);
    // The window going away while the dialog runs takes the dialog with it.
    QPointer<VEditToolBar> dialog(new VEditToolBar(guiFactory(), this));
    connect(dialog, &VEditToolBar::newToolBarConfig, this, &ZazodMainWindow::slotNewToolbarConfig);
    dialog->exec();
    delete dialog.data();
}

void ZazodMainWindow::slotNewToolbarConfig()
{
    applyMainWindowSettings(VConfigGroup(VGlobal::config(), QStringLiteral("MainWindow")));
}

void ZazodMainWindow::slotDocumentCloseAll()
{
    ZazodDocManager *manager = ZazodDocManager::self();
    if (manager->documents() == 0) {
        return;
    }
    QPointer<ZazodMainWindow> guard(this);
    // A general question comes first; queryClose_internal then asks about unsaved and externally
    // changed documents. Each of them can stop the closing.
    const int answer = VMessageBox::warningContinueCancel(
        this, tr("This will close all open documents. Are you sure you want to continue?"), tr("Close all documents"),
        VStandardGuiItem::cont(), VStandardGuiItem::cancel(), QStringLiteral("closeAll"));
    if (!guard || answer == VMessageBox::Cancel) {
        return;
    }
    if (queryClose_internal()) {
        manager->closeAllDocuments(false);
    }
}

void ZazodMainWindow::slotDocumentCloseOther()
{
    if (Penna::View *view = m_viewManager->activeView()) {
        slotDocumentCloseOther(view->document());
    }
}

void ZazodMainWindow::slotDocumentCloseOther(Penna::Document *document)
{
    // The document that stays open is passed along so that the user is not asked to save it.
    if (document && queryClose_internal(document)) {
        ZazodDocManager::self()->closeOtherDocuments(document);
    }
}

void ZazodMainWindow::slotDocumentCloseSelected(const QList<Penna::Document *> &docList)
{
    QPointer<ZazodMainWindow> guard(this);
    // Agreed documents are gathered and closed in one call at the end, so none of them goes away
    // while the loop still runs.
    QList<Penna::Document *> closeList;
    for (Penna::Document *document : docList) {
        const bool agreed = queryClose_internal(document);
        // The questions run dialogs, during which the window can be deleted. Nothing is closed
        // then, not even documents already agreed to.
        if (!guard) {
            return;
        }
        if (agreed) {
            closeList.append(document);
        }
    }
    ZazodDocManager::self()->closeDocuments(closeList);
}

void ZazodMainWindow::addMenuBarActionToContextMenu()
{
    // The view's context menu comes with its merged GUI.
    m_viewManager->mergePendingGui();
    // Only the active view's menu is changed. A view without a context menu is passed over.
    if (Penna::View *view = m_viewManager->activeView()) {
        if (QMenu *menu = view->contextMenu()) {
            menu->addAction(m_paShowMenuBar);
        }
    }
}

void ZazodMainWindow::removeMenuBarActionFromContextMenu()
{
    // The view's context menu comes with its merged GUI.
    m_viewManager->mergePendingGui();
    if (Penna::View *view = m_viewManager->activeView()) {
        if (QMenu *menu = view->contextMenu()) {
            menu->removeAction(m_paShowMenuBar);
        }
    }
}

void ZazodMainWindow::saveProperties(VConfigGroup &config)
{
    saveSession(config);

    // The plugin's group name is built from the window's number in the application, which keeps
    // the settings of several windows in one session file apart.
    const int id = ZazodApp::self()->mainWindowID(this);
    for (ZazodPluginInfo &info : ZazodPluginManager::self()->pluginList()) {
        // A plugin that is not loaded, or has no view in this window, writes nothing.
        if (Zazod::PluginView *view = info.plugin ? m_pluginViews.value(info.plugin) : nullptr) {
            view->writeSessionConfig(config.config(), info.mainWindowGroupPrefix(id));
        }
    }

    saveRecentFiles(config.config(), config.name());
    m_viewManager->saveViewConfiguration(config);
}

void ZazodMainWindow::readProperties(const VConfigGroup &config)
{
    // Follows the constructor's pattern: the plugin GUIs come up between startRestore and
    // finishRestore. The views are restored last.
    startRestore(config.config(), config.name());
    ZazodPluginManager::self()->enableAllPluginsGUI(this, config.config());
    finishRestore();

    loadRecentFiles(config.config(), config.name());
    m_viewManager->restoreViewConfiguration(config);
}

namespace
{
// Each window's own list, beside its group. All windows once shared the
// group "Recent Files", in which the window saved last won.
QString recentFilesGroup(const QString &windowGroup)
{
    // The window group "MainWindow0", for example, gives "MainWindow0 Recent Files".
    return windowGroup + QStringLiteral(" Recent Files");
}
const QString SharedRecentFilesGroup = QStringLiteral("Recent Files");
}

void ZazodMainWindow::loadRecentFiles(const VConfig *config, const QString &windowGroup)
{
    const QString own = recentFilesGroup(windowGroup);
    // A session file without a list for this window falls back to the shared one, so its entries
    // are not lost on the first load.
    m_fileOpenRecent->loadEntries(VConfigGroup(config, config->hasGroup(own) ? own : SharedRecentFilesGroup));
}

void ZazodMainWindow::saveRecentFiles(VConfig *config, const QString &windowGroup)
{
    m_fileOpenRecent->saveEntries(VConfigGroup(config, recentFilesGroup(windowGroup)));
    // Still written for older versions, which read only this one.
    m_fileOpenRecent->saveEntries(VConfigGroup(config, SharedRecentFilesGroup));
}

void ZazodMainWindow::saveGlobalProperties(VConfig *sessionConfig)
{
    // Holds what belongs to the session as a whole; the state of a single window goes through
    // saveProperties.
    ZazodDocManager::self()->saveDocumentList(sessionConfig);

    VConfigGroup general(sessionConfig, QLatin1String(GeneralGroup));
    ZazodSession::Ptr session = ZazodSessionManager::self()->activeSession();
    // The file name is stored relative, and empty when no session is active.
    general.writeEntry("Last Session", session ? session->sessionFileRelative() : QString());

    ZazodPluginManager::self()->writeConfig(sessionConfig);
}

void ZazodMainWindow::saveWindowConfig(const VConfigGroup &config)
{
    // Writing needs a group that is not const, hence the copy; it stands for the same group of the
    // same file.
    VConfigGroup group = config;
    saveMainWindowSettings(group);
    saveWindowSize(group);
    // Stored as a plain number, which restoreWindowConfig turns back into window state flags.
    group.writeEntry("WindowState", int(windowState()));
    group.sync();
}

void ZazodMainWindow::restoreWindowConfig(const VConfigGroup &config)
{
    // The state is cleared first, because a maximized or full-screen window would not take the
    // stored size as its normal size. The stored state is set again last.
    setWindowState(Qt::WindowNoState);
    applyMainWindowSettings(config);
    restoreWindowSize(config);
    setWindowState(Qt::WindowStates(config.readEntry("WindowState", int(Qt::WindowActive))));
}

void ZazodMainWindow::setAutoSaveSettings(const QString &groupName, bool saveWindowSize)
{
    ZazodMDI::MainWindow::setAutoSaveSettings(groupName, saveWindowSize);
}

void ZazodMainWindow::showPluginConfigPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id)
{
    // The dialog is built with the active view, so without one nothing opens, not even a plugin's
    // page.
    Penna::View *view = m_viewManager->activeView();
    if (!view) {
        return;
    }
    QPointer<ZazodConfigDialog> dialog = new ZazodConfigDialog(this, view);
    if (configpageinterface) {
        dialog->showAppPluginPage(configpageinterface, id);
    }
    dialog->exec();
    delete dialog.data();
    // The view's GUI is merged anew, as its actions may have changed.
    m_viewManager->reactivateActiveView();
}

void ZazodMainWindow::slotFileClose()
{
    m_viewManager->slotDocumentClose();
}

void ZazodMainWindow::slotFileQuit()
{
    ZazodApp::self()->shutdownZazod(this);
}

void ZazodMainWindow::slotUpdateTopViewBar()
{
    updateViewBar(m_topViewBarMapping, m_topContainerStack, m_topViewBarContainer);
}

void ZazodMainWindow::slotUpdateBottomViewBar()
{
    updateViewBar(m_bottomViewBarMapping, m_bottomContainerStack, m_bottomViewBarContainer);
}

void ZazodMainWindow::updateViewBar(const QHash<Penna::View *, BarState> &mapping, ZazodContainerStackedLayout *stack,
                                    QWidget *container)
{
    // The active view's bar when it has one that is to be shown; else nothing.
    const BarState state = mapping.value(m_viewManager->activeView());
    if (state.bar && state.shown) {
        stack->setCurrentWidget(state.bar);
        state.bar->show();
        container->show();
    } else {
        if (QWidget *current = stack->currentWidget()) {
            current->hide();
        }
        container->hide();
    }
}

ZazodMainWindow::BarArea ZazodMainWindow::viewBarArea(Penna::ViewBarContainer::Position position)
{
    switch (position) {
    case Penna::ViewBarContainer::TopBar:
        // Bundles the three members that belong to one position, so that the bar methods need no
        // separate code for top and bottom. Any other position gives an empty area, which callers
        // detect by its null mapping.
        return {&m_topViewBarMapping, m_topContainerStack, m_topViewBarContainer};
    case Penna::ViewBarContainer::BottomBar:
        return {&m_bottomViewBarMapping, m_bottomContainerStack, m_bottomViewBarContainer};
    default:
        return {};
    }
}

QWidget *ZazodMainWindow::viewBarContainer(Penna::ViewBarContainer::Position position)
{
    return viewBarArea(position).container;
}

void ZazodMainWindow::addViewBar(Penna::View *view, QWidget *bar, Penna::ViewBarContainer::Position position)
{
    const BarArea area = viewBarArea(position);
    if (!bar || !area.mapping) {
        return;
    }
    // The bar joins the stack but its entry starts as not shown; showViewBar makes it visible.
    area.stack->addWidget(bar);
    BarState state;
    state.bar = bar;
    area.mapping->insert(view, state);
}

void ZazodMainWindow::showViewBar(Penna::View *view, Penna::ViewBarContainer::Position position)
{
    const BarArea area = viewBarArea(position);
    if (!area.mapping) {
        return;
    }
    const auto it = area.mapping->find(view);
    if (it == area.mapping->end() || !it->bar) {
        return;
    }
    area.stack->setCurrentWidget(it->bar);
    it->bar->show();
    // The flag is what updateViewBar goes by at the next change of view; without it the bar would
    // vanish on the way back.
    it->shown = true;
    area.container->show();
}

void ZazodMainWindow::hideViewBar(Penna::View *view, Penna::ViewBarContainer::Position position)
{
    const BarArea area = viewBarArea(position);
    if (!area.mapping) {
        return;
    }
    const auto it = area.mapping->find(view);
    if (it == area.mapping->end() || !it->bar) {
        return;
    }
    // Cleared even for a view in the background, so its bar does not come back when that view is
    // activated.
    it->shown = false;
    it->bar->hide();
    // A background view closing its bar leaves the bar the area shows alone.
    if (area.stack->currentWidget() == it->bar) {
        area.container->hide();
    }
}

void ZazodMainWindow::deleteViewBar(Penna::View *view, Penna::ViewBarContainer::Position position)
{
    const BarArea area = viewBarArea(position);
    if (!area.mapping) {
        return;
    }
    // take() removes the entry before the bar is deleted, so a later updateViewBar cannot find a
    // dangling pointer in the mapping.
    const BarState state = area.mapping->take(view);
    if (!state.bar) {
        return;
    }
    if (area.stack->currentWidget() == state.bar) {
        // The container is hidden while the bar is still the current one, as the test would no
        // longer match after the delete.
        area.container->hide();
    }
    delete state.bar;
}

bool ZazodMainWindow::queryClose_internal(Penna::Document *doc)
{
    ZazodDocManager *manager = ZazodDocManager::self();
    // Counted before the dialogs run, because their event loops let new documents arrive. If 3
    // were open and 4 are there afterwards, the user was never asked about the fourth, and the
    // closing is called off.
    const uint documentCount = manager->documents();
    // A window deleted while one of the dialogs runs closes nothing.
    QPointer<ZazodMainWindow> guard(this);
    if (!showModOnDiskPrompt() || !guard) {
        return false;
    }
    QList<Penna::Document *> modified = manager->modifiedDocumentList();
    // The given document is left out of the question about saving. With a null pointer nothing is
    // removed, and all modified documents are asked about.
    modified.removeAll(doc);
    // The questions build on each other: saving is offered only after the prompt for files changed
    // on disk was passed, and a refusal at either point returns false.
    if (!modified.isEmpty() && (!ZazodSaveModifiedDialog::queryClose(this, modified) || !guard)) {
        return false;
    }
    if (manager->documents() > documentCount) {
        VMessageBox::information(this, tr("New file opened while trying to close Zazod, closing aborted."),
                                 tr("Closing Aborted"));
        return false;
    }
    return true;
}

bool ZazodMainWindow::showModOnDiskPrompt()
{
    ZazodDocManager *manager = ZazodDocManager::self();
    QVector<Penna::Document *> list;
    for (Penna::Document *doc : manager->documentList()) {
        const ZazodDocumentInfo *info = manager->documentInfo(doc);
        if (info && info->modifiedOnDisk) {
            list.append(doc);
        }
    }
    // While a dialog about changed files is already open, m_modignore lets a close request pass
    // this step without a second one.
    if (list.isEmpty() || m_modignore) {
        return true;
    }

    m_modignore = true;
    QPointer<ZazodMainWindow> guard(this);
    auto *dialog = new ZazodMwModOnHdDialog(list, this);
    const int result = dialog->exec();
    delete dialog;
    // The flag is a member, so it is reset only while the window still exists.
    if (guard) {
        m_modignore = false;
    }
    // A rejected QDialog returns 0, which stops the closing; other results let it go on.
    return result != 0;
}

void ZazodMainWindow::queueModifiedOnDisc(Penna::Document *doc)
{
    // The user can switch these notices off with "Modified Notification". The prompt on closing
    // does not look at that setting.
    if (!m_modNotification || !doc) {
        return;
    }
    // A notice for a document closed before it arrived, or one that is no
    // longer modified on disk (reloaded meanwhile). The second test also
    // covers a new document that took a closed one's address.
    ZazodDocManager *manager = ZazodDocManager::self();
    // findDocument searches for the pointer before documentInfo is asked, so a closed document is
    // recognised without being used.
    const ZazodDocumentInfo *info = manager->findDocument(doc) < 0 ? nullptr : manager->documentInfo(doc);
    if (!info || !info->modifiedOnDisk) {
        return;
    }
    if (s_modOnHdDialog) {
        // The dialog's event loop is still running in an earlier call, perhaps of another window,
        // so the document is added there and this call returns at once.
        s_modOnHdDialog->addDocument(doc);
        return;
    }

    QPointer<ZazodMwModOnHdDialog> dialog(new ZazodMwModOnHdDialog(QVector<Penna::Document *>() << doc, this));
    s_modOnHdDialog = dialog;
    // Keeps showModOnDiskPrompt from opening a second dialog if the window is asked to close while
    // this one runs.
    m_modignore = true;
    QPointer<ZazodMainWindow> guard(this);
    VWindowSystem::setOnAllDesktops(dialog, true);
    dialog->exec();
    // The window going away takes the dialog with it.
    delete dialog.data();
    if (guard) {
        m_modignore = false;
    }
}

void ZazodMainWindow::setupSessionActions()
{
    VActionCollection *collection = actionCollection();
    ZazodSessionManager *sessions = ZazodSessionManager::self();

    QAction *a = collection->addAction(QStringLiteral("sessions_new"));
    a->setText(i18nc("Menu entry Session->New", "&New"));
    a->setIcon(VIcon(QStringLiteral("document-new")));
    // The menu's own handler returns before the session switch starts.
    connect(a, &QAction::triggered, sessions, &ZazodSessionManager::sessionNew, Qt::QueuedConnection);

    a = collection->addAction(QStringLiteral("sessions_open"));
    a->setText(tr("&Open Session"));
    a->setIcon(VIcon(QStringLiteral("document-open")));
    // Queued for the same reason as for a new session. Saving, below, is connected directly.
    connect(a, &QAction::triggered, sessions, &ZazodSessionManager::sessionOpen, Qt::QueuedConnection);

    a = collection->addAction(QStringLiteral("sessions_save"));
    a->setText(tr("&Save Session"));
    a->setIcon(VIcon(QStringLiteral("document-save")));
    connect(a, &QAction::triggered, sessions, &ZazodSessionManager::sessionSave);

    a = collection->addAction(QStringLiteral("sessions_save_as"));
    a->setText(tr("Save Session &As..."));
    a->setIcon(VIcon(QStringLiteral("document-save-as")));
    connect(a, &QAction::triggered, sessions, &ZazodSessionManager::sessionSaveAs);

    a = collection->addAction(QStringLiteral("sessions_manage"));
    a->setText(tr("&Manage Sessions..."));
    a->setIcon(VIcon(QStringLiteral("view-choose")));
    connect(a, &QAction::triggered, sessions, &ZazodSessionManager::sessionManage, Qt::QueuedConnection);

    // The sessions list is an action of its own, added under the name the GUI file uses like the
    // entries above.
    collection->addAction(QStringLiteral("sessions_list"), new ZazodSessionsAction(tr("&Quick Open Session"), this));
}
