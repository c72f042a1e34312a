/*
 * Manages the split panes of one main window: a tree of splitters with this object as its root,
 * view spaces as leaves and document views stacked inside them. Creating a view, moving the focus
 * and switching panes lead to activateView(), which flags the active view, swaps the menu and tool
 * bar actions and emits viewChanged(). A view that has not painted yet gets its actions merged
 * later, through m_deferredMerge. While m_blockViewCreationAndActivation is set, no view is
 * created and no actions are merged. The layout is saved to and rebuilt from numbered
 * configuration groups.
 */
#include "orvikviewmanager.h"

#include "orvikdeferredmerge.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewspace.h"

#include <resourceinstance.h>

#include <penna/document.h>
#include <penna/editor.h>
#include <penna/highlightinterface.h>
#include <penna/view.h>
#include <vaction.h>
#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vencodingfiledialog.h>
#include <vglobalsettings.h>
#include <vicon.h>
#include <vmessagebox.h>
#include <vrecentfilesaction.h>
#include <vstandardguiitem.h>
#include <vtoggleaction.h>
#include <vurl.h>
#include <vxmlguifactory.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>

namespace
{
// Files above this size (10 MiB) are "large": opening them asks first.
const qint64 LargeFileBytes = 10 * 1024 * 1024;
const qint64 MegaByte = 1024 * 1024;

// Gives 0 for remote URLs, missing files and folders, so slotDocumentOpen() counts none of these
// as large.
qint64 localFileSize(const VUrl &url)
{
    if (!url.isLocalFile()) {
        return 0;
    }
    const QFileInfo info(url.toLocalFile());
    return info.isFile() ? info.size() : 0;
}

// The application offers its own configuration dialog in place of the view's.
void removeViewConfigActions(Penna::View *view)
{
    // swapGui() calls this just before addClient(), so the two entries are gone when the window's
    // menus are built from the view's actions.
    VActionCollection *actions = view->actionCollection();
    for (const char *name : {"set_confdlg", "editor_options"}) {
        if (QAction *action = actions->action(QLatin1String(name))) {
            actions->removeAction(action);
        }
    }
}
}

// Puts one active view space into the root and lists it. From then on the list keeps at least one
// space: removeViewSpace() spares the last, and restoreViewConfiguration() makes a new one if it
// restored none.
ZazodViewManager::ZazodViewManager(QWidget *parentW, ZazodMainWindow *parent)
    : QSplitter(parentW)
    , m_mainWindow(parent)
    , m_deferredMerge(new ZazodDeferredMerge(this))
{
    connect(m_deferredMerge, &ZazodDeferredMerge::due, this, &ZazodViewManager::mergeDeferredGui);
    setupActions();

    setOpaqueResize(VGlobalSettings::opaqueResize());

    auto *vs = new ZazodViewSpace(this, nullptr);
    addWidget(vs);
    vs->setActive(true);
    m_viewSpaceList.append(vs);

    connect(this, &ZazodViewManager::viewChanged, this, &ZazodViewManager::slotViewChanged);
    ZazodDocManager *docManager = ZazodDocManager::self();
    // Passed straight on as viewChanged(); no view is activated for it.
    connect(docManager, &ZazodDocManager::initialDocumentReplaced, this, &ZazodViewManager::viewChanged);
    connect(docManager, &ZazodDocManager::documentCreated, this, &ZazodViewManager::documentCreated);
    connect(docManager, &ZazodDocManager::documentDeleted, this, &ZazodViewManager::documentDeleted);

    // Documents opened before this window existed: only their save signal is connected here.
    m_blockViewCreationAndActivation = true;
    const QList<Penna::Document *> documents = docManager->documentList();
    for (Penna::Document *doc : documents) {
        // With the block set, documentCreated() returns right after its connection, so no view is
        // made while the window is still being built.
        documentCreated(doc);
    }
    m_blockViewCreationAndActivation = false;
}

ZazodViewManager::~ZazodViewManager()
{
    // Nothing merges any more, also not when the window asks for its factory.
    delete m_deferredMerge;
    m_deferredMerge = nullptr;
    VXMLGUIFactory *factory = m_mainWindow->guiFactory();
    // The views still exist here, since child widgets are deleted only after this body has run.
    // The factory has to let go of them before that.
    for (Penna::View *view : qAsConst(m_viewList)) {
        factory->removeClient(view);
    }
}

void ZazodViewManager::setupActions()
{
    VActionCollection *collection = m_mainWindow->actionCollection();
    // The icon may be null and the key sequence empty; the action then simply has none.
    const auto add = [collection](const char *name, const QString &text, const char *icon, const QKeySequence &shortcut,
                                  const QString &whatsThis) {
        VAction *action = collection->addAction(QLatin1String(name));
        action->setText(text);
        if (icon) {
            action->setIcon(VIcon(QLatin1String(icon)));
        }
        if (!shortcut.isEmpty()) {
            // Set as the default too, so that resetting the shortcuts comes back to this one.
            action->setShortcut(shortcut, VAction::ShortcutTypes(VAction::ActiveShortcut | VAction::DefaultShortcut));
        }
        action->setWhatsThis(whatsThis);
        return action;
    };

    VAction *a = add("view_split_vert", tr("Split Ve&rtical"), "view-split-left-right",
                     QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_L),
                     tr("Split the currently active view vertically into two views."));
    connect(a, &QAction::triggered, this, &ZazodViewManager::slotSplitViewSpaceVert);

    a = add("view_split_horiz", tr("Split &Horizontal"), "view-split-top-bottom",
            QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_T),
            tr("Split the currently active view horizontally into two views."));
    connect(a, &QAction::triggered, this, &ZazodViewManager::slotSplitViewSpaceHoriz);

    m_closeView = add("view_close_current_space", tr("Cl&ose Current View"), "view-close",
                      QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_R), tr("Close the currently active split view"));
    connect(m_closeView, &QAction::triggered, this, &ZazodViewManager::slotCloseCurrentViewSpace);

    m_closeOtherViews = add("view_close_others", tr("Close Inactive Views"), "view-close", QKeySequence(),
                            tr("Close every view but the active one"));
    connect(m_closeOtherViews, &QAction::triggered, this, &ZazodViewManager::slotCloseOtherViews);

    goNext = add("go_next_split_view", tr("Next Split View"), nullptr, QKeySequence(Qt::Key_F8),
                 tr("Make the next split view the active one."));
    connect(goNext, &QAction::triggered, this, &ZazodViewManager::activateNextView);

    goPrev = add("go_prev_split_view", tr("Previous Split View"), nullptr, QKeySequence(Qt::SHIFT + Qt::Key_F8),
                 tr("Make the previous split view the active one."));
    connect(goPrev, &QAction::triggered, this, &ZazodViewManager::activatePrevView);

    a = add("view_split_move_right", tr("Move Splitter Right"), nullptr, QKeySequence(),
            tr("Move the splitter of the current view to the right"));
    connect(a, &QAction::triggered, this, &ZazodViewManager::moveSplitterRight);
    a = add("view_split_move_left", tr("Move Splitter Left"), nullptr, QKeySequence(),
            tr("Move the splitter of the current view to the left"));
    connect(a, &QAction::triggered, this, &ZazodViewManager::moveSplitterLeft);
    a = add("view_split_move_up", tr("Move Splitter Up"), nullptr, QKeySequence(),
            tr("Move the splitter of the current view up"));
    connect(a, &QAction::triggered, this, &ZazodViewManager::moveSplitterUp);
    a = add("view_split_move_down", tr("Move Splitter Down"), nullptr, QKeySequence(),
            tr("Move the splitter of the current view down"));
    connect(a, &QAction::triggered, this, &ZazodViewManager::moveSplitterDown);

    // Each toggle reports through a signal of this class, passed in as a member pointer. The
    // initial state is set before the connection, so it signals nothing; the stored states arrive
    // with restoreViewConfiguration().
    const auto toggle = [this, collection](const char *name, const QString &text,
                                           void (ZazodViewManager::*signal)(bool)) {
        auto *action = new VToggleAction(text, this);
        collection->addAction(QLatin1String(name), action);
        action->setChecked(false);
        connect(action, &QAction::toggled, this, signal);
        return action;
    };
    m_cursorPosToggle = toggle("show_cursor_pos", tr("Show Cursor Position"),
                               &ZazodViewManager::cursorPositionItemVisibilityChanged);
    m_charCountToggle = toggle("show_char_count", tr("Show Characters Count"),
                               &ZazodViewManager::charactersCountItemVisibilityChanged);
    m_insertModeToggle = toggle("show_insert_mode", tr("Show Insertion Mode"),
                                &ZazodViewManager::insertModeItemVisibilityChanged);
    m_selectModeToggle = toggle("show_select_mode", tr("Show Selection Mode"),
                                &ZazodViewManager::selectModeItemVisibilityChanged);
    m_encodingToggle = toggle("show_encoding", tr("Show Encoding"), &ZazodViewManager::encodingItemVisibilityChanged);
    m_docNameToggle = toggle("show_doc_name", tr("Show Document Name"),
                             &ZazodViewManager::documentNameItemVisibilityChanged);
}

// Climbs two levels: createView() gives a view the space's stack as its parent, and the stack's
// parent is the space. Null for a null view or one that sits elsewhere.
ZazodViewSpace *ZazodViewManager::viewSpaceOf(Penna::View *view)
{
    QWidget *stack = view ? view->parentWidget() : nullptr;
    return stack ? qobject_cast<ZazodViewSpace *>(stack->parentWidget()) : nullptr;
}

// Returns the flagged view. Without one it picks a view and activates it, so this getter can
// change state and emit viewChanged(). Null when the window has no view, and also for a call made
// from inside another one.
Penna::View *ZazodViewManager::activeView()
{
    // The activation below emits viewChanged(), whose slot asks for the active view again. That
    // inner call gets null instead of starting a second activation.
    if (m_activeViewRunning) {
        return nullptr;
    }
    m_activeViewRunning = true;

    if (Penna::View *view = flaggedView()) {
        m_activeViewRunning = false;
        return view;
    }

    // No view is marked: take the active space's current view, else the first view.
    ZazodViewSpace *vs = activeViewSpace();
    if (vs && vs->currentView()) {
        activateView(vs->currentView());
        m_activeViewRunning = false;
        // Read again, since the activation asks the space to show the document and may change its
        // current view.
        return vs->currentView();
    }
    if (m_viewList.isEmpty()) {
        m_activeViewRunning = false;
        return nullptr;
    }
    Penna::View *first = m_viewList.first();
    activateView(first);
    m_activeViewRunning = false;
    return first;
}

// Also mends a missing mark: when no space is active, the first one is made so. Null only while
// the list is empty, as at the start of a restore.
ZazodViewSpace *ZazodViewManager::activeViewSpace()
{
    for (ZazodViewSpace *vs : qAsConst(m_viewSpaceList)) {
        if (vs->isActiveSpace()) {
            return vs;
        }
    }
    if (m_viewSpaceList.isEmpty()) {
        return nullptr;
    }
    m_viewSpaceList.first()->setActive(true);
    return m_viewSpaceList.first();
}

// Creates a view of the document in the active space and activates it; a null document stands for
// a new one. False when creation is blocked or the document yields no view.
bool ZazodViewManager::createView(Penna::Document *doc)
{
    // Tested before createDoc(), so that a blocked call leaves no stray new document behind.
    if (m_blockViewCreationAndActivation) {
        return false;
    }
    if (!doc) {
        doc = ZazodDocManager::self()->createDoc(ZazodDocumentInfo());
    }

    ZazodViewSpace *vs = activeViewSpace();
    Penna::View *view = doc->createView(vs->stack());
    if (!view) {
        return false;
    }
    // Has to come before activateView() below: setActiveView() flags only views found in m_views.
    m_viewList.append(view);
    m_views.insert(view);
    m_deferredMerge->watch(view);

    connect(view, SIGNAL(dropEventPass(QDropEvent *)), m_mainWindow, SLOT(slotDropEvent(QDropEvent *)));
    connect(view, &Penna::View::focusIn, this, &ZazodViewManager::activateSpace);

    // The space must hold the view before activateView() asks it to show the document. Otherwise
    // showView() would find nothing and activateView() would call createView() again.
    vs->addView(view, true);

    emit viewCreated(view);

    auto *activity = new Ambit::ResourceInstance(view->window()->winId(), view);
    // In the map before activateView(), which looks it up there to report the focus.
    m_activityResources.insert(view, activity);
    activity->setUri(doc->url());

    activateView(view);
    return true;
}

// Takes the view out of its space, the GUI factory and the lookups before deleting it, because
// these hold plain pointers. A null view counts as deleted. With removeEmptyViewSpace, a space
// left without views goes as well, unless it is the last one.
bool ZazodViewManager::deleteView(Penna::View *view, bool removeEmptyViewSpace)
{
    if (!view) {
        return true;
    }
    // Found while the view still has its parents; the space is needed again after the delete.
    ZazodViewSpace *vs = viewSpaceOf(view);
    if (vs) {
        vs->removeView(view);
    }
    m_deferredMerge->forget(view);
    m_mainWindow->guiFactory()->removeClient(view);

    m_activityResources.remove(view);
    m_lruViews.remove(view);
    m_viewList.removeAll(view);
    m_views.remove(view);
    // A flag left behind would be handed out by activeView() as a living view.
    if (m_flaggedView == view) {
        m_flaggedView = nullptr;
    }

    delete view;

    if (removeEmptyViewSpace && vs && vs->currentView() == nullptr && vs->views().isEmpty()) {
        removeViewSpace(vs);
    }
    return true;
}

void ZazodViewManager::closeViews(Penna::Document *doc)
{
    // Collected first, because deleteView() removes entries from m_viewList and so must not run
    // inside a loop over it.
    QList<Penna::View *> closeList;
    for (Penna::View *view : qAsConst(m_viewList)) {
        if (view->document() == doc) {
            closeList.append(view);
        }
    }
    for (Penna::View *view : qAsConst(closeList)) {
        deleteView(view, true);
    }
    if (m_blockViewCreationAndActivation) {
        return;
    }
    // Sent from the event loop, after the calls now running have returned.
    QTimer::singleShot(0, this, &ZazodViewManager::viewChanged);
}

// Only sets the flag. A view activated while it is set has no merged actions, so after lifting the
// block reactivateActiveView() is needed to bring them in.
void ZazodViewManager::setViewActivationBlocked(bool blocked)
{
    m_blockViewCreationAndActivation = blocked;
}

int ZazodViewManager::viewCount() const
{
    return m_viewList.count();
}

int ZazodViewManager::viewSpaceCount() const
{
    return m_viewSpaceList.count();
}

// Closing and cycling need a second space, so the four commands are off with a single one. To be
// called after each change to the number of spaces.
void ZazodViewManager::updateViewSpaceActions()
{
    const bool several = m_viewSpaceList.count() > 1;
    m_closeView->setEnabled(several);
    m_closeOtherViews->setEnabled(several);
    goNext->setEnabled(several);
    goPrev->setEnabled(several);
}

// Opens the file through the document manager, notes it as recent and, with activate set, shows it
// in the active space. Null when the manager returns no document.
Penna::Document *ZazodViewManager::openUrl(const VUrl &url, const QString &encoding, bool activate, bool isTempFile,
                                           const ZazodDocumentInfo &info)
{
    Penna::Document *doc = ZazodDocManager::self()->openUrl(url, encoding, isTempFile, info);
    if (!doc) {
        return nullptr;
    }
    addRecentFile(doc);
    if (activate) {
        activateView(doc);
    }
    return doc;
}

// Leaves the activation to the caller: returns the last document, which slotDocumentOpen() then
// activates, or null when none was opened.
Penna::Document *ZazodViewManager::openUrls(const QList<VUrl> &urls, const QString &encoding, bool isTempFile,
                                            const ZazodDocumentInfo &info)
{
    const QList<Penna::Document *> docs = ZazodDocManager::self()->openUrls(urls, encoding, isTempFile, info);
    for (Penna::Document *doc : docs) {
        addRecentFile(doc);
    }
    return docs.isEmpty() ? nullptr : docs.last();
}

Penna::View *ZazodViewManager::openUrlWithView(const VUrl &url, const QString &encoding)
{
    Penna::Document *doc = ZazodDocManager::self()->openUrl(url, encoding, false, ZazodDocumentInfo());
    if (!doc) {
        return nullptr;
    }
    addRecentFile(doc);
    activateView(doc);
    return activeView();
}

void ZazodViewManager::addRecentFile(Penna::Document *doc)
{
    // Only a file that is there: a document whose file could not be read
    // (missing, refused) names no file that was opened.
    const VUrl url = doc ? doc->url() : VUrl();
    // A null or untitled document ends here through its empty URL. Remote URLs are taken without a
    // look at the file; only local ones are checked on disk.
    if (url.isEmpty() || (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile())) {
        return;
    }
    m_mainWindow->fileOpenRecent()->addUrl(url);
}

void ZazodViewManager::openUrl(const VUrl &url)
{
    // Spelling out all five arguments selects the other overload; with the URL alone this slot
    // would call itself.
    openUrl(url, QString(), true, false, ZazodDocumentInfo());
}

bool ZazodViewManager::isCursorPositionVisible() const
{
    return m_cursorPosToggle->isChecked();
}

bool ZazodViewManager::isCharactersCountVisible() const
{
    return m_charCountToggle->isChecked();
}

bool ZazodViewManager::isInsertModeVisible() const
{
    return m_insertModeToggle->isChecked();
}

bool ZazodViewManager::isSelectModeVisible() const
{
    return m_selectModeToggle->isChecked();
}

bool ZazodViewManager::isEncodingVisible() const
{
    return m_encodingToggle->isChecked();
}

bool ZazodViewManager::isDocumentNameVisible() const
{
    return m_docNameToggle->isChecked();
}

// The one place where the active view changes. It reports the focus, lets the active space show
// the document, moves the flag, swaps the actions and then emits viewChanged(). It works in the
// active space, so a caller that wants a view of another space has to call setActiveSpace() first.
void ZazodViewManager::activateView(Penna::View *view)
{
    if (!view) {
        return;
    }

    // Done before the early return below, so that a view focused again still reports its focus and
    // a URL that has changed meanwhile.
    if (Ambit::ResourceInstance *activity = m_activityResources.value(view)) {
        activity->setUri(view->document()->url());
        activity->notifyFocusedIn();
    }

    // Spares the GUI a needless swap. reactivateActiveView() clears the flag to get past this
    // test.
    if (view == m_flaggedView) {
        return;
    }

    // When the active space cannot show the document, createView() makes a view there and comes
    // back here with that new one; the view passed in is then not the one activated.
    ZazodViewSpace *vs = activeViewSpace();
    if (!vs || !vs->showView(view->document())) {
        createView(view->document());
        return;
    }

    setActiveView(view);

    // A merge still waiting is for a view that is no longer the active one.
    m_deferredMerge->take();
    Penna::View *leaving = m_guiMergedView;
    // Names the view whose actions are in the GUI or are due to come. mergeDeferredGui() compares
    // with it, so it is set before any merge is put off.
    m_guiMergedView = view;
    if (m_blockViewCreationAndActivation) {
        // While blocked, the old actions go and none come in their place; reactivateActiveView()
        // merges them once the block is lifted.
        swapGui(leaving, nullptr);
    } else if (m_deferredMerge->hasPainted(view)) {
        swapGui(leaving, view);
    } else {
        // A new view's text paints first, its menus and tool bar actions
        // follow. The one leaving goes at once: no menu offers the actions
        // of a view that is not the active one.
        swapGui(leaving, nullptr);
        m_deferredMerge->defer(view);
    }

    // Ages count down, so the smaller number is the more recent use: starting from 0, three
    // activations store 0, -1 and -2.
    m_lruViews[view] = m_minAge--;

    emit viewChanged();
}

// Takes one view's actions out of the window and puts another's in; either may be null. Painting
// is off and the tool bar hidden meanwhile, so that the removal and the addition do not show as
// separate steps.
void ZazodViewManager::swapGui(Penna::View *leaving, Penna::View *coming)
{
    if (!leaving && !coming) {
        return;
    }
    m_mainWindow->setUpdatesEnabled(false);
    QToolBar *toolBar = m_mainWindow->toolBar();
    // Remembered so that a tool bar that was hidden before stays hidden afterwards.
    const bool toolBarVisible = toolBar->isVisible();
    if (toolBarVisible) {
        toolBar->hide();
    }

    VXMLGUIFactory *factory = m_mainWindow->guiFactory();
    if (leaving) {
        factory->removeClient(leaving);
    }
    if (coming) {
        // Here rather than when the view is made: asking a view for its
        // actions makes it build them, and here is where they are needed.
        removeViewConfigActions(coming);
        factory->addClient(coming);
    }

    if (toolBarVisible) {
        toolBar->show();
    }
    m_mainWindow->setUpdatesEnabled(true);
}

// Finishes a merge that activateView() put off. Another view may have become active since, or the
// block may be set; the merge is then dropped, as it would add actions of a view that is not the
// active one.
void ZazodViewManager::mergeDeferredGui(Penna::View *view)
{
    if (!view || view != m_flaggedView || view != m_guiMergedView || m_blockViewCreationAndActivation) {
        return;
    }
    swapGui(nullptr, view);
}

// Carries out a waiting merge at once instead of after the paint. take() hands over the waiting
// view and ends the wait. The null test is for calls that arrive while the destructor runs, after
// it has deleted m_deferredMerge.
void ZazodViewManager::mergePendingGui()
{
    if (!m_deferredMerge) {
        return;
    }
    if (Penna::View *view = m_deferredMerge->take()) {
        mergeDeferredGui(view);
    }
}

// Uses the document's view in the active space, or creates one there. The result is whatever view
// is active at the end, which for a null document or a blocked creation can be a view of another
// document.
Penna::View *ZazodViewManager::activateView(Penna::Document *doc)
{
    if (doc) {
        ZazodViewSpace *vs = activeViewSpace();
        if (vs && vs->showView(doc)) {
            activateView(vs->currentView());
        } else {
            createView(doc);
        }
    }
    return activeView();
}

// Runs when a view gets the focus, and acts only if that view lies in a space other than the
// active one. The space is switched first: activateView() would otherwise look for the document in
// the space being left.
void ZazodViewManager::activateSpace(Penna::View *v)
{
    if (!v) {
        return;
    }
    ZazodViewSpace *vs = viewSpaceOf(v);
    if (!vs || vs->isActiveSpace()) {
        return;
    }
    setActiveSpace(vs);
    activateView(v);
}

void ZazodViewManager::slotDocumentNew()
{
    createView(nullptr);
}

void ZazodViewManager::slotDocumentOpen()
{
    // The dialog starts from the active document's URL, so without a view nothing opens.
    Penna::View *view = activeView();
    if (!view) {
        return;
    }
    Penna::Editor *editor = ZazodDocManager::self()->editor();
    const VEncodingFileDialog::Result result = VEncodingFileDialog::getOpenUrlsAndEncoding(
        editor ? editor->defaultEncoding() : QString(), view->document()->url().url(), QString(), m_mainWindow,
        tr("Open File"));
    if (result.URLs.isEmpty()) {
        return;
    }

    QString largeFiles;
    for (const VUrl &url : result.URLs) {
        const qint64 size = localFileSize(url);
        // Strictly above the limit: a file of exactly 10485760 bytes opens without a question.
        if (size > LargeFileBytes) {
            // Whole units, rounded down: 15728639 bytes, one short of 15 MiB, are shown as 14MB.
            largeFiles += QStringLiteral("<li>%1 (%2MB)</li>").arg(url.fileName()).arg(size / MegaByte);
        }
    }
    if (!largeFiles.isEmpty()) {
        const int answer = VMessageBox::warningYesNo(
            this,
            tr("<p>You are attempting to open one or more large files:</p><ul>%1</ul><p>Do you want to proceed?</p>"
               "<p><strong>Beware that zazod may stop responding for some time when opening large files.</strong></p>")
                .arg(largeFiles),
            tr("Opening Large File"), VStandardGuiItem::cont(), VStandardGuiItem::stop());
        // No is the Stop button, and it drops the whole selection, the small files included.
        if (answer == VMessageBox::No) {
            return;
        }
    }

    ZazodDocumentInfo info;
    info.openedFromDialog = true;
    // Of several files, the last one ends up active.
    if (Penna::Document *last = openUrls(result.URLs, result.encoding, false, info)) {
        activateView(last);
    }
}

void ZazodViewManager::slotDocumentClose()
{
    if (Penna::View *view = activeView()) {
        slotDocumentClose(view->document());
    }
}

void ZazodViewManager::slotDocumentClose(Penna::Document *document)
{
    if (!document) {
        return;
    }
    ZazodDocManager *manager = ZazodDocManager::self();
    // The lone untouched untitled document stays: only its URL is closed.
    if (manager->documents() == 1 && !document->isModified() && document->url().isEmpty()
        && document->documentEnd() == Penna::Cursor::start()) {
        document->closeUrl();
        return;
    }
    manager->closeDocument(document, true);
}

// vs must not be null. The old mark is cleared before the new one is set, so one space at most is
// active, also when vs was active already.
void ZazodViewManager::setActiveSpace(ZazodViewSpace *vs)
{
    if (ZazodViewSpace *active = activeViewSpace()) {
        active->setActive(false);
    }
    vs->setActive(true);
}

void ZazodViewManager::setActiveView(Penna::View *view)
{
    // Only the flag moves. Asking activeView() here would, with no view
    // flagged yet, activate the space's current view on the way: a freshly
    // created view would be merged into the GUI twice. Only a view of this
    // window can be the active one.
    m_flaggedView = view && m_views.contains(view) ? view : nullptr;
}

Penna::View *ZazodViewManager::flaggedView() const
{
    // Kept as a pointer, so that an activation does not look through every
    // view of the window.
    return m_flaggedView;
}

void ZazodViewManager::activateNextView()
{
    if (m_viewSpaceList.isEmpty()) {
        return;
    }
    // Wraps around: with three spaces and the last one active, 2 + 1 gives 3, which becomes 0.
    int i = m_viewSpaceList.indexOf(activeViewSpace()) + 1;
    if (i >= m_viewSpaceList.count()) {
        i = 0;
    }
    activateSpaceAt(i);
}

void ZazodViewManager::activatePrevView()
{
    if (m_viewSpaceList.isEmpty()) {
        return;
    }
    // From the first space, 0 - 1 gives -1, which becomes the last index.
    int i = m_viewSpaceList.indexOf(activeViewSpace()) - 1;
    if (i < 0) {
        i = m_viewSpaceList.count() - 1;
    }
    activateSpaceAt(i);
}

// The index has to be valid for m_viewSpaceList. A space without a view still becomes the active
// one, since activateView() ignores null.
void ZazodViewManager::activateSpaceAt(int index)
{
    ZazodViewSpace *vs = m_viewSpaceList.at(index);
    setActiveSpace(vs);
    activateView(vs->currentView());
}

// Puts the keyboard into the active view. During an activation started by activeView() the inner
// call gives null, and the focus stays where it is.
void ZazodViewManager::slotViewChanged()
{
    Penna::View *view = activeView();
    if (view && !view->hasFocus()) {
        view->setFocus(Qt::OtherFocusReason);
    }
}

void ZazodViewManager::documentCreated(Penna::Document *doc)
{
    // Unique, so that a document passed in twice is still handled once per save.
    connect(doc, &Penna::Document::documentSavedOrUploaded, this, &ZazodViewManager::documentSavedOrUploaded,
            Qt::UniqueConnection);
    if (m_blockViewCreationAndActivation) {
        return;
    }
    // activeView() activates an existing view if none is flagged, so the new document is shown by
    // itself only in a window without views.
    if (!activeView()) {
        activateView(doc);
    }
}

// Keeps the window from standing without a view while documents remain: the last document in the
// manager's list gets one.
void ZazodViewManager::documentDeleted(Penna::Document *)
{
    if (m_blockViewCreationAndActivation) {
        return;
    }
    ZazodDocManager *manager = ZazodDocManager::self();
    if (!activeView() && manager->documents() > 0) {
        createView(manager->document(manager->documents() - 1));
    }
}

void ZazodViewManager::documentSavedOrUploaded(Penna::Document *document, bool)
{
    addRecentFile(document);
}

// Puts a new space next to vs, null meaning the active one, and gives it its own view of the
// active document. The orientation is that of the splitter: Qt::Horizontal sets the two side by
// side.
void ZazodViewManager::splitViewSpace(ZazodViewSpace *vs, Qt::Orientation o)
{
    if (!vs) {
        vs = activeViewSpace();
    }
    if (!vs) {
        return;
    }
    auto *container = qobject_cast<QSplitter *>(vs->parentWidget());
    if (!container) {
        return;
    }

    // Taken now, because moving vs into a nested splitter further down takes it out of the
    // container.
    const int index = container->indexOf(vs);
    auto *newVS = new ZazodViewSpace(this, nullptr);

    if (container->count() == 1) {
        // The lone space shares its place: the new one comes first.
        if (container->orientation() != o) {
            container->setOrientation(o);
        }
        // The handle comes off first: 805 pixels with a handle of 5 give each space 400.
        const int half = (container->sizes().value(0) - container->handleWidth()) / 2;
        container->insertWidget(index, newVS);
        container->setSizes({half, half});
    } else {
        // A nested splitter takes the space's place, the other child keeps its size.
        auto *nested = new QSplitter(o);
        nested->setOpaqueResize(VGlobalSettings::opaqueResize());
        // Read before vs moves out. The nested splitter then stands at the same index, so the list
        // still fits and the neighbours keep their sizes.
        const QList<int> sizes = container->sizes();
        nested->addWidget(vs);
        nested->addWidget(newVS);
        container->insertWidget(index, nested);
        nested->show();
        container->setSizes(sizes);
        const QList<int> nestedSizes = nested->sizes();
        // Shares what the two have together, less the handle: 300 and 200 with a handle of 4 make
        // 248 each.
        const int half = (nestedSizes.value(0) + nestedSizes.value(1) - nested->handleWidth()) / 2;
        nested->setSizes({half, half});
    }

    // Appended wherever it stands on the screen, so the list is in order of creation, not of the
    // tree. saveSplitterConfig() numbers the spaces' groups by this list.
    m_viewSpaceList.append(newVS);
    setActiveSpace(newVS);
    newVS->show();

    // Still the view flagged active, so the new space shows its document.
    if (Penna::View *view = activeView()) {
        createView(view->document());
    }

    updateViewSpaceActions();
}

void ZazodViewManager::slotSplitViewSpaceHoriz()
{
    // The command is named after the dividing line, Qt's value after the direction in which the
    // panes are laid out: a horizontal line means panes one above the other, so Qt::Vertical.
    splitViewSpace(nullptr, Qt::Vertical);
}

void ZazodViewManager::slotSplitViewSpaceVert()
{
    splitViewSpace(nullptr, Qt::Horizontal);
}

// Moves the nearest handle that can go in the key's direction, climbing from the active space
// towards the root. Nothing happens for repeats below 1, for a lone space or when no splitter of
// that direction lies above it.
void ZazodViewManager::moveSplitter(Qt::Key key, int repeats)
{
    if (repeats < 1) {
        return;
    }
    ZazodViewSpace *vs = activeViewSpace();
    if (!vs) {
        return;
    }
    auto *splitter = qobject_cast<QSplitter *>(vs->parentWidget());
    if (!splitter || splitter->count() == 1) {
        return;
    }

    // A line of the document's normal text when it tells its font, else 4 pixels.
    int step = 4 * repeats;
    Penna::View *current = vs->currentView();
    if (auto *highlight = current ? qobject_cast<Penna::HighlightInterface *>(current->document()) : nullptr) {
        const Penna::Attribute::Ptr normal = highlight->defaultStyle(Penna::HighlightInterface::dsNormal);
        if (normal) {
            step = QFontMetrics(normal->font()).height() * repeats;
        }
    }

    const bool horizontalKey = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool verticalKey = key == Qt::Key_Up || key == Qt::Key_Down;
    // The branch of the splitter that contains the space. It climbs together with the splitter, so
    // that indexOf() below finds the pane or group of panes to resize.
    QWidget *child = vs;
    while (true) {
        if (splitter->count() == 1) {
            return;
        }
        const bool horizontal = splitter->orientation() == Qt::Horizontal;
        // Left and Right fit a splitter with panes side by side, Up and Down one with panes
        // stacked. With Right pressed in a pane of a stacked pair, the loop goes on to the
        // splitter around that pair.
        if ((horizontal && horizontalKey) || (!horizontal && verticalKey)) {
            break;
        }
        child = splitter;
        splitter = qobject_cast<QSplitter *>(splitter->parentWidget());
        if (!splitter) {
            return;
        }
    }

    // The handle moves in the direction of the arrow, on either side of it.
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(child);
    const int delta = (key == Qt::Key_Left || key == Qt::Key_Up) ? -step : step;
    // The first child trades room with the next one, any other with the one before it, so the sum
    // stays the same. With sizes of 300 and 500, Right and a step of 16 give 316 and 484 for
    // either child; Left gives 284 and 516.
    const int other = index == 0 ? 1 : index - 1;
    if (index == 0) {
        sizes[0] += delta;
        sizes[other] -= delta;
    } else {
        sizes[index] -= delta;
        sizes[other] += delta;
    }
    splitter->setSizes(sizes);
}

void ZazodViewManager::moveSplitterRight()
{
    moveSplitter(Qt::Key_Right);
}

void ZazodViewManager::moveSplitterLeft()
{
    moveSplitter(Qt::Key_Left);
}

void ZazodViewManager::moveSplitterUp()
{
    moveSplitter(Qt::Key_Up);
}

void ZazodViewManager::moveSplitterDown()
{
    moveSplitter(Qt::Key_Down);
}

// Deletes a space with its views, then mends the splitter tree so that no nested splitter is left
// holding a single child, and finally activates the current view of the space that is now active.
void ZazodViewManager::removeViewSpace(ZazodViewSpace *viewspace)
{
    // The last view space always stays.
    if (!viewspace || m_viewSpaceList.count() < 2) {
        return;
    }
    auto *container = qobject_cast<QSplitter *>(viewspace->parentWidget());
    if (!container) {
        return;
    }

    while (!viewspace->views().isEmpty() && viewspace->currentView()) {
        // False keeps deleteView() from calling back here for the same space once its last view is
        // gone.
        deleteView(viewspace->currentView(), false);
    }
    // Off the list before the delete, so that activeViewSpace() cannot return a deleted space.
    m_viewSpaceList.removeAll(viewspace);
    delete viewspace;

    if (container == this) {
        // A nested splitter left alone in the root hands its children up.
        auto *nested = count() == 1 ? qobject_cast<QSplitter *>(widget(0)) : nullptr;
        if (nested) {
            // Read before the children move. The root takes over direction and sizes, so the panes
            // stay as they were on the screen.
            const QList<int> sizes = nested->sizes();
            setOrientation(nested->orientation());
            // addWidget() gives the child a new parent, which takes it out of the nested splitter;
            // widget(0) is therefore the next child each time.
            while (nested->count() > 0) {
                addWidget(nested->widget(0));
            }
            delete nested;
            setSizes(sizes);
        }
    } else if (container->count() <= 1) {
        // A nested splitter never stays with one child: the child takes its place and size.
        if (auto *grandParent = qobject_cast<QSplitter *>(container->parentWidget())) {
            const int index = grandParent->indexOf(container);
            const QList<int> sizes = grandParent->sizes();
            if (container->count() == 1) {
                // Inserted in front of the container, which is then deleted. With the container at
                // index 1 and sizes of 300 and 500, the child ends up at index 1 with 500.
                grandParent->insertWidget(index, container->widget(0));
            }
            delete container;
            if (sizes.count() == grandParent->count()) {
                grandParent->setSizes(sizes);
            }
        }
    }

    // If the removed space was the active one, this call marks the first remaining space in its
    // place.
    if (ZazodViewSpace *active = activeViewSpace()) {
        if (Penna::View *view = active->currentView()) {
            activateView(view);
        }
    }
    updateViewSpaceActions();
    // Sent here too, because activateView() emits nothing when the view was already the flagged
    // one.
    emit viewChanged();
}

void ZazodViewManager::slotCloseCurrentViewSpace()
{
    removeViewSpace(activeViewSpace());
}

void ZazodViewManager::slotCloseOtherViews()
{
    ZazodViewSpace *active = activeViewSpace();
    // A copy, since removeViewSpace() shortens the member list during the loop.
    const QList<ZazodViewSpace *> spaces = m_viewSpaceList;
    for (ZazodViewSpace *vs : spaces) {
        if (vs != active) {
            removeViewSpace(vs);
        }
    }
}

// Runs the full activation again for the view that is already active, for example to merge its
// actions after a block has been lifted.
void ZazodViewManager::reactivateActiveView()
{
    Penna::View *view = activeView();
    if (!view) {
        return;
    }
    // activateView() returns early for the flagged view, so the flag has to go first.
    if (m_flaggedView == view) {
        m_flaggedView = nullptr;
    }
    activateView(view);
}

void ZazodViewManager::saveViewConfiguration(VConfigGroup &group)
{
    // The walk below overwrites it when it meets the active space.
    group.writeEntry("Active ViewSpace", 0);
    // The root is always number 0, the group from which restoreViewConfiguration() starts.
    m_splitterIndex = 0;
    saveSplitterConfig(this, group.config(), group.name());

    group.writeEntry("Cursor Position Visible", m_cursorPosToggle->isChecked());
    group.writeEntry("Characters Count Visible", m_charCountToggle->isChecked());
    group.writeEntry("Insertion Mode Visible", m_insertModeToggle->isChecked());
    group.writeEntry("Selection Mode Visible", m_selectModeToggle->isChecked());
    group.writeEntry("Encoding Visible", m_encodingToggle->isChecked());
    group.writeEntry("Document Name Visible", m_docNameToggle->isChecked());
}

// Writes one splitter and, by recursion, all it holds. Splitters are numbered in the order they
// are met: a root with two nested splitters gives "-Splitter 0", 1 and 2, and a splitter inside
// the first of them would take 2 and move the other to 3. Spaces are numbered by their place in
// m_viewSpaceList instead.
void ZazodViewManager::saveSplitterConfig(QSplitter *s, VConfig *configBase, const QString &viewConfGrp)
{
    // Bound to its group before the loop, because nested splitters raise m_splitterIndex;
    // "Children" is written to this same group at the end.
    VConfigGroup config(configBase, viewConfGrp + QStringLiteral("-Splitter %1").arg(m_splitterIndex));
    config.writeEntry("Sizes", s->sizes());
    config.writeEntry("Orientation", int(s->orientation()));

    QStringList childList;
    for (int i = 0; i < s->count(); ++i) {
        QWidget *child = s->widget(i);
        if (auto *vs = qobject_cast<ZazodViewSpace *>(child)) {
            const int index = m_viewSpaceList.indexOf(vs);
            childList.append(viewConfGrp + QStringLiteral("-ViewSpace %1").arg(index));
            vs->saveConfig(configBase, index, viewConfGrp);
            if (vs->isActiveSpace()) {
                VConfigGroup(configBase, viewConfGrp).writeEntry("Active ViewSpace", index);
            }
        } else if (auto *nested = qobject_cast<QSplitter *>(child)) {
            ++m_splitterIndex;
            childList.append(viewConfGrp + QStringLiteral("-Splitter %1").arg(m_splitterIndex));
            saveSplitterConfig(nested, configBase, viewConfGrp);
        } else {
            childList.append(QString());
        }
    }
    config.writeEntry("Children", childList);
}

// Replaces the window's whole layout: tears down the present one, rebuilds the stored tree,
// activates the saved space and sets the status bar toggles. All present views are deleted,
// whether or not anything can be restored.
void ZazodViewManager::restoreViewConfiguration(const VConfigGroup &config)
{
    // The old layout goes first, nested splitters included, so the root holds
    // only the restored tree.
    m_deferredMerge->take();
    for (Penna::View *view : qAsConst(m_viewList)) {
        m_deferredMerge->forget(view);
        m_mainWindow->guiFactory()->removeClient(view);
    }
    // Copied so that the members can be emptied before the deletions; code that runs while a view
    // or space is being destroyed then finds no dying one in them.
    const QList<Penna::View *> views = m_viewList;
    m_viewList.clear();
    m_views.clear();
    m_flaggedView = nullptr;
    m_activityResources.clear();
    m_lruViews.clear();
    m_minAge = 0;
    qDeleteAll(views);
    const QList<ZazodViewSpace *> spaces = m_viewSpaceList;
    m_viewSpaceList.clear();
    qDeleteAll(spaces);
    // What is left are nested splitters, now without spaces. Deleting a widget takes it out of the
    // splitter, which is what ends the loop.
    while (count() > 0) {
        delete widget(0);
    }

    const QString viewConfGrp = config.name();
    const VConfig *configBase = config.config();
    const QString rootGroup = viewConfGrp + QStringLiteral("-Splitter 0");
    m_restoredGroups.clear();
    // Entered before the walk, so that a child entry naming the root is skipped instead of
    // starting the tree over.
    m_restoredGroups.insert(rootGroup);
    restoreSplitter(configBase, rootGroup, this, viewConfGrp);
    m_restoredGroups.clear();

    // Comes after the rebuild, which makes each space active in turn and so leaves the last one
    // marked.
    if (ZazodViewSpace *vs = restoredActiveSpace(config)) {
        setActiveSpace(vs);
        if (Penna::View *view = vs->currentView()) {
            activateView(view);
            view->setFocus(Qt::OtherFocusReason);
        }
    }

    // Nothing could be restored. The rest of the class counts on one space being there, so a fresh
    // one is made as in the constructor.
    if (m_viewSpaceList.isEmpty()) {
        while (count() > 0) {
            delete widget(0);
        }
        auto *vs = new ZazodViewSpace(this, nullptr);
        addWidget(vs);
        vs->setActive(true);
        m_viewSpaceList.append(vs);
    }

    // Re-emitted even when unchanged, so every status bar follows.
    const auto restoreToggle = [&config](VToggleAction *toggle, const char *key, bool aDefault, ZazodViewManager *self,
                                         void (ZazodViewManager::*signal)(bool)) {
        const bool visible = config.readEntry(key, aDefault);
        toggle->setChecked(visible);
        // setChecked() has already sent the signal if the state changed, so receivers have to cope
        // with the same value twice.
        emit(self->*signal)(visible);
    };
    restoreToggle(m_cursorPosToggle, "Cursor Position Visible", true, this,
                  &ZazodViewManager::cursorPositionItemVisibilityChanged);
    restoreToggle(m_charCountToggle, "Characters Count Visible", false, this,
                  &ZazodViewManager::charactersCountItemVisibilityChanged);
    restoreToggle(m_insertModeToggle, "Insertion Mode Visible", true, this,
                  &ZazodViewManager::insertModeItemVisibilityChanged);
    restoreToggle(m_selectModeToggle, "Selection Mode Visible", true, this,
                  &ZazodViewManager::selectModeItemVisibilityChanged);
    restoreToggle(m_encodingToggle, "Encoding Visible", true, this, &ZazodViewManager::encodingItemVisibilityChanged);
    restoreToggle(m_docNameToggle, "Document Name Visible", true, this,
                  &ZazodViewManager::documentNameItemVisibilityChanged);

    updateViewSpaceActions();
}

ZazodViewSpace *ZazodViewManager::restoredActiveSpace(const VConfigGroup &config) const
{
    // "Active ViewSpace" is the number the active space was saved under, its
    // place in the list of spaces then, which is the order they were made in.
    // The restored list is in the order of the tree, so the number is found
    // in the names of the spaces' groups. A number no space was restored
    // from, or none at all, gives the first space; a negative one none.
    const int saved = config.readEntry("Active ViewSpace", 0);
    if (saved < 0 || m_viewSpaceList.isEmpty()) {
        return nullptr;
    }
    // With 2 saved, the space restored from the group ending in "-ViewSpace 2" is found, even if
    // it comes first in the tree and so has index 0 in the new list.
    const QString group = config.name() + QStringLiteral("-ViewSpace %1").arg(saved);
    for (ZazodViewSpace *vs : m_viewSpaceList) {
        if (vs->group() == group) {
            return vs;
        }
    }
    return m_viewSpaceList.first();
}

// Every view space needs the room of its status bar, and splits of
// alternating direction take room both ways: deeper or more than this, no
// screen shows the panes, and building them costs more than a start may.
const int ZazodViewManager::MaxSplitDepth = 16;
const int ZazodViewManager::MaxViewSpaces = 64;

// Fills the splitter from its stored group and calls itself for nested ones. Entries that are
// repeated, not stored or beyond the limits are skipped one by one, so the rest of a damaged
// layout still comes back.
void ZazodViewManager::restoreSplitter(const VConfig *configBase, const QString &group, QSplitter *splitter,
                                       const QString &viewConfGrp, int depth)
{
    const VConfigGroup config(configBase, group);
    // Stored as Qt's numbers, 1 for horizontal and 2 for vertical; any value other than 2 is read
    // as horizontal.
    splitter->setOrientation(config.readEntry("Orientation", 1) == 2 ? Qt::Vertical : Qt::Horizontal);

    const QString spacePrefix = viewConfGrp + QStringLiteral("-ViewSpace");
    const QStringList children = config.readEntry("Children", QStringList());
    for (const QString &name : children) {
        // A damaged file may name a group twice, an ancestor, or nothing stored.
        if (m_restoredGroups.contains(name) || !configBase->hasGroup(name)) {
            continue;
        }
        // Marked before going down into it, so that a group listed among its own descendants ends
        // the recursion.
        m_restoredGroups.insert(name);
        if (name.startsWith(spacePrefix)) {
            if (m_viewSpaceList.count() >= MaxViewSpaces) {
                continue;
            }
            auto *vs = new ZazodViewSpace(this, nullptr);
            m_viewSpaceList.append(vs);
            // createView() puts new views into the active space, so this one has to be active
            // before restoreConfig() gets the manager to work with.
            setActiveSpace(vs);
            splitter->addWidget(vs);
            vs->restoreConfig(this, configBase, name);
            vs->show();
        } else {
            // A call at depth 14 still makes a nested splitter, which is at depth 15; one at depth
            // 15 skips it with everything below.
            if (depth + 1 >= MaxSplitDepth) {
                continue;
            }
            auto *nested = new QSplitter(splitter);
            splitter->addWidget(nested);
            restoreSplitter(configBase, name, nested, viewConfGrp, depth + 1);
            // If all its children were skipped, the splitter would stand as an empty gap and count
            // as a child when the sizes are compared.
            if (nested->count() == 0) {
                delete nested;
            }
        }
    }

    const QList<int> sizes = config.readEntry("Sizes", QList<int>());
    // Sizes belong to children by position, so they are used only if none was skipped; otherwise
    // Qt's own distribution stays.
    if (sizes.count() == splitter->count()) {
        splitter->setSizes(sizes);
    }
    splitter->show();
}
