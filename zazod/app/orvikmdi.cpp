/*
 * Surrounds a central widget with four tab bars and manages the tool views that open beside it.
 * MainWindow creates the views and finds them by identifier, a Sidebar holds their tabs and panes
 * and opens or closes them, and GUIClient gives each registered view a checkable menu action. The
 * view's visible flag joins these: a Sidebar sets it, its signal updates the action, and toggling
 * the action calls back into the Sidebar. A session is restored by startRestore(), then creating
 * the views, then finishRestore(); in between, stored positions win over requested ones and
 * showing or hiding is left to finishRestore().
 */
#include "orvikmdi.h"

#include <zazod/plugin.h>

#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vglobalsettings.h>
#include <vhbox.h>
#include <vicon.h>
#include <viconloader.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vshortcut.h>
#include <vxmlguifactory.h>

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QSplitter>

namespace ZazodMDI
{

// Serves both as the root tag of the generated GUI document and as the name of its action list.
// updateActions() plugs by this name, so the two uses must stay equal.
static const char toolViewListName[] = "zazod_mdi_view_actions";

// Guards raw integers from the configuration and from menu data before they are cast to a position
// and used as an index into the four-element sidebars array.
static bool isPosition(int value)
{
    return value >= VMultiTabBar::Left && value <= VMultiTabBar::Bottom;
}

// The stored sidebar of a tool view; anything but 0 to 3 keeps fallback.
static VMultiTabBar::VMultiTabBarPosition storedPosition(const VConfigGroup &group, const QString &identifier,
                                                         VMultiTabBar::VMultiTabBarPosition fallback)
{
    const QString text = group.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Position").arg(identifier), QString())
                             .trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    // A failed toInt() returns 0, which would pass for a real position, so ok has to be tested as
    // well. A stored "2" gives position 2, while "7", "abc" or a missing entry gives fallback.
    return ok && isPosition(value) ? VMultiTabBar::VMultiTabBarPosition(value) : fallback;
}

// A window splitter's stored sizes; a short or unreadable list gives the default.
static QList<int> storedSplitterSizes(const VConfigGroup &group, const QString &key, const QList<int> &fallback)
{
    const QStringList texts = group.readEntry(key, QStringList());
    // Callers read index 0 and index 2 without checking, so a list that gets past this point must
    // have at least three entries.
    if (texts.size() < 3) {
        return fallback;
    }
    QList<int> sizes;
    for (const QString &text : texts) {
        bool ok = false;
        sizes.append(text.trimmed().toInt(&ok));
        // One bad entry discards the whole list: "200, x, 180" yields the default sizes, not a mix
        // of stored and default values.
        if (!ok) {
            return fallback;
        }
    }
    return sizes;
}

// ---------------------------------------------------------------------------

ToggleToolViewAction::ToggleToolViewAction(const QString &text, ToolView *tv, QObject *parent)
    : VToggleAction(text, parent)
    , m_tv(tv)
{
    // The base class already routes toggled() to slotToggled().
    connect(tv, &ToolView::toolVisibleChanged, this, &ToggleToolViewAction::toolVisibleChanged);
    setChecked(tv->toolVisible());
}

ToggleToolViewAction::~ToggleToolViewAction() = default;

// Compares with the view's own state instead of using the argument. The check ends the loop in
// which the view changes the action, the action changes the sidebar and the sidebar sets the view
// again.
void ToggleToolViewAction::toolVisibleChanged(bool)
{
    if (isChecked() != m_tv->toolVisible()) {
        setChecked(m_tv->toolVisible());
    }
}

// Runs for a user's click as well as for setChecked() from toolVisibleChanged(). In the second
// case the sidebar is called for a view that is already in the wanted state.
void ToggleToolViewAction::slotToggled(bool t)
{
    VToggleAction::slotToggled(t);
    MainWindow *mw = m_tv->mainWindow();
    if (t) {
        // During a restore Sidebar::restoreSession() sets the tab, the widget and the flag itself.
        // Calling showWidget() from here would close the other non-persistent views that the
        // stored session wants open.
        if (!mw->isRestoring()) {
            m_tv->sidebar()->showWidget(m_tv);
        }
        m_tv->setFocus(Qt::OtherFocusReason);
    } else {
        if (!mw->isRestoring()) {
            m_tv->sidebar()->hideWidget(m_tv);
        }
        mw->centralWidget()->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------------------

GUIClient::GUIClient(MainWindow *mw)
    : QObject(mw)
    , VXMLGUIClient(mw)
    , m_mainWindow(mw)
{
    // The action list can be plugged only once the factory has taken in this client, so
    // clientAdded() makes up for updateActions() calls that came too early and returned at once.
    connect(mw->guiFactory(), &VXMLGUIFactory::clientAdded, this, &GUIClient::clientAdded);

    // With no GUI document loaded, a minimal one is built: a menu bar holding the "view" menu,
    // which holds just the named action list. That list is the place where updateActions() puts
    // the tool view menu.
    if (domDocument().documentElement().isNull()) {
        QDomDocument doc(QStringLiteral("gui"));
        QDomElement root = doc.createElement(QString::fromLatin1(toolViewListName));
        doc.appendChild(root);
        QDomElement menuBar = doc.createElement(QStringLiteral("MenuBar"));
        root.appendChild(menuBar);
        QDomElement menu = doc.createElement(QStringLiteral("Menu"));
        menu.setAttribute(QStringLiteral("name"), QStringLiteral("view"));
        menuBar.appendChild(menu);
        QDomElement list = doc.createElement(QStringLiteral("ActionList"));
        list.setAttribute(QStringLiteral("name"), QString::fromLatin1(toolViewListName));
        menu.appendChild(list);
        setXML(doc.toString(), false);
    }

    m_toolMenuAction = new VActionMenu(tr("Tool &Views"), this);
    actionCollection()->addAction(QStringLiteral("zazod_mdi_toolview_menu"), m_toolMenuAction);

    m_showSidebarsAction = new VToggleAction(tr("Show Side&bars"), this);
    actionCollection()->addAction(QStringLiteral("zazod_mdi_sidebar_visibility"), m_showSidebarsAction);
    m_showSidebarsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F),
                                      VAction::ShortcutTypes(VAction::ActiveShortcut | VAction::DefaultShortcut));
    // Set before the connect below. This constructor runs at the start of MainWindow's, when the
    // sidebars are still null, and setSidebarsVisible() would call through them.
    m_showSidebarsAction->setChecked(mw->sidebarsVisible());
    connect(m_showSidebarsAction, &QAction::toggled, mw, &MainWindow::setSidebarsVisible);

    m_toolMenuAction->addAction(m_showSidebarsAction);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_toolMenuAction->addAction(separator);

    // The group must be chosen before readSettings(), and both actions must already be in the
    // collection to receive their stored shortcuts. Tool view actions are added later, so
    // registerToolView() looks up their shortcuts itself.
    actionCollection()->setConfigGroup(QStringLiteral("Shortcuts"));
    actionCollection()->readSettings();

    actionCollection()->addAssociatedWidget(mw);
    const QList<QAction *> actions = actionCollection()->actions();
    for (QAction *action : actions) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

GUIClient::~GUIClient() = default;

VToggleAction *GUIClient::showSidebarsAction() const
{
    return m_showSidebarsAction;
}

VActionMenu *GUIClient::toolViewMenu() const
{
    return m_toolMenuAction;
}

QAction *GUIClient::toggleAction(ToolView *tv) const
{
    return m_toolToAction.value(tv);
}

void GUIClient::updateSidebarsVisibleAction()
{
    m_showSidebarsAction->setChecked(m_mainWindow->sidebarsVisible());
}

// The view needs its identifier and text by now, since the action's name and label are built from
// them. An identifier "files" gives the action and the shortcut entry the name
// "zazod_mdi_toolview_files".
void GUIClient::registerToolView(ToolView *tv)
{
    const QString actionName = QStringLiteral("zazod_mdi_toolview_") + tv->id();
    const VConfigGroup shortcuts(VGlobal::config(), QStringLiteral("Shortcuts"));
    const VShortcut shortcut(shortcuts.readEntry(actionName, QString()));

    auto *action = new ToggleToolViewAction(tr("Show %1").arg(tv->text()), tv, this);
    // Only the active shortcut is set, so a shortcut stored by the user is not recorded as the
    // action's default.
    action->setShortcuts(shortcut.toList(), VAction::ActiveShortcut);
    actionCollection()->addAction(QString::fromLatin1(actionName.toLatin1()), action);

    m_toolViewActions.append(action);
    m_toolMenuAction->addAction(action);
    m_toolToAction.insert(tv, action);
    updateActions();
}

// Does nothing for a view without an action. Deleting the action also takes it out of the menu, as
// a QAction leaves its widgets when it is destroyed.
void GUIClient::unregisterToolView(ToolView *tv)
{
    QAction *action = m_toolToAction.value(tv);
    if (!action) {
        return;
    }
    m_toolViewActions.removeOne(action);
    delete action;
    m_toolToAction.remove(tv);
    updateActions();
}

void GUIClient::clientAdded(VXMLGUIClient *client)
{
    if (client == this) {
        updateActions();
    }
}

// Unplugs before plugging so that repeated calls do not add the menu twice. The list holds only
// the tool view menu; the actions of the single views live inside that menu.
void GUIClient::updateActions()
{
    if (!factory()) {
        return;
    }
    unplugActionList(QString::fromLatin1(toolViewListName));
    plugActionList(QString::fromLatin1(toolViewListName), QList<QAction *>() << m_toolMenuAction);
}

// ---------------------------------------------------------------------------

ToolView::ToolView(MainWindow *mainwin, Sidebar *sidebar, QWidget *parent)
    : VVBox(parent)
    , m_mainWin(mainwin)
    , m_sidebar(sidebar)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

// Deleting a view is enough to unregister it: the main window drops its action, its tab and its
// entries. This happens in the destructor body, while the fields that toolViewDeleted() reads are
// still alive.
ToolView::~ToolView()
{
    m_mainWin->toolViewDeleted(this);
}

MainWindow *ToolView::mainWindow() const
{
    return m_mainWin;
}

Sidebar *ToolView::sidebar() const
{
    return m_sidebar;
}

QString ToolView::id() const
{
    return m_id;
}

QString ToolView::text() const
{
    return text_;
}

QPixmap ToolView::icon() const
{
    return icon_;
}

Zazod::Plugin *ToolView::plugin() const
{
    return m_plugin;
}

VMultiTabBar::VMultiTabBarPosition ToolView::position() const
{
    return m_sidebar->position();
}

bool ToolView::toolVisible() const
{
    return m_toolVisible;
}

// Only changes the flag and reports it; showing the widget and raising the tab are the Sidebar's
// work. The early return keeps the signal to real changes, which helps to end the loop between
// view and action.
void ToolView::setToolVisible(bool visible)
{
    if (m_toolVisible == visible) {
        return;
    }
    m_toolVisible = visible;
    emit toolVisibleChanged(visible);
}

bool ToolView::persistent() const
{
    return persistent_;
}

// The widget child added last becomes the focus proxy, so setFocus() on the tool view lands in its
// content. The child may still be under construction here, so it is used as a plain QWidget only.
void ToolView::childEvent(QChildEvent *event)
{
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType()) {
        setFocusProxy(static_cast<QWidget *>(event->child()));
    }
    VVBox::childEvent(event);
}

// ---------------------------------------------------------------------------

Sidebar::Sidebar(VMultiTabBar::VMultiTabBarPosition pos, MainWindow *mainwin, QWidget *parent)
    : VMultiTabBar(pos, parent)
    , m_mainWin(mainwin)
{
    setVisible(false);
}

Sidebar::~Sidebar() = default;

// Must be called before addWidget(), which parents views to the inner splitter made here. The
// moment of the call also fixes the pane's index in sp: the left and top panes are made before the
// centre and get 0, the right and bottom ones after it and get 2. updateLastSize() depends on
// that.
void Sidebar::setSplitter(QSplitter *sp)
{
    m_splitter = sp;
    // Views in the top and bottom panes stand next to each other; those in the left and right
    // panes are stacked.
    const bool sideBySide = position() == VMultiTabBar::Top || position() == VMultiTabBar::Bottom;
    m_ownSplit = new QSplitter(sideBySide ? Qt::Horizontal : Qt::Vertical, sp);
    m_ownSplit->setOpaqueResize(VGlobalSettings::opaqueResize());
    m_ownSplit->setChildrenCollapsible(false);
    m_ownSplit->hide();
}

QSplitter *Sidebar::ownSplitter() const
{
    return m_ownSplit;
}

// Needed for each new tab object, also when restoreSession() removes a tab and appends it again
// under the same id, because the connection and the event filter go with the old object.
void Sidebar::connectTab(int id)
{
    VMultiTabBarTab *t = tab(id);
    connect(t, &VMultiTabBarTab::clicked, this, &Sidebar::tabClicked);
    t->installEventFilter(this);
}

// Creates a view when widget is null, otherwise moves the given one here from its present sidebar.
// A view that is already here is returned untouched. A moved view arrives hidden and
// non-persistent, so the caller has to show it again.
ToolView *Sidebar::addWidget(const QPixmap &icon, const QString &text, ToolView *widget)
{
    // Shared by all sidebars, so a tab id is never used twice, even after a move. Counting starts
    // at 1, which lets tabId() return 0 for a view that is not in this sidebar.
    static int id = 0;

    if (widget) {
        if (widget->sidebar() == this) {
            return widget;
        }
        widget->sidebar()->removeWidget(widget);
    }

    const int newId = ++id;
    appendTab(icon, newId, text);

    if (widget) {
        widget->hide();
        widget->setParent(m_ownSplit);
        widget->hide();
        widget->m_sidebar = this;
    } else {
        widget = new ToolView(m_mainWin, this, m_ownSplit);
        // Hidden explicitly, as a child without its own hidden state would appear together with
        // the splitter as soon as another view is opened.
        widget->hide();
        widget->icon_ = icon;
        widget->text_ = text;
    }
    widget->persistent_ = false;

    m_idToWidget.insert(newId, widget);
    m_widgetToId.insert(widget, newId);
    m_toolview.append(widget);
    // A size of -1 by -1 means none is remembered yet; showWidget() then skips the resize.
    m_widgetToSize.insert(widget, QSize(-1, -1));

    // Has to follow the map inserts, because setVisible(true) is ignored while m_idToWidget is
    // empty.
    setVisible(true);
    connectTab(newId);
    return widget;
}

// Forgets the view without deleting it, for use by both moving and destruction. The inner splitter
// closes when no remaining view is visible, and the tab bar goes too when no view is left.
bool Sidebar::removeWidget(ToolView *widget)
{
    if (!m_widgetToId.contains(widget)) {
        return false;
    }
    const int id = m_widgetToId.value(widget);
    removeTab(id);
    m_idToWidget.remove(id);
    m_widgetToId.remove(widget);
    m_widgetToSize.remove(widget);
    m_toolview.removeOne(widget);

    bool anyVisible = false;
    for (ToolView *tv : qAsConst(m_idToWidget)) {
        if (tv->isVisible()) {
            anyVisible = true;
            break;
        }
    }
    if (m_idToWidget.isEmpty()) {
        m_ownSplit->hide();
        hide();
    } else if (!anyVisible) {
        m_ownSplit->hide();
    }
    return true;
}

// Opens a view and closes the other non-persistent ones. With A persistent and open, and B open,
// showing C closes B and leaves A and C. Returns false for a view that belongs to another sidebar.
bool Sidebar::showWidget(ToolView *widget)
{
    if (!m_widgetToId.contains(widget)) {
        return false;
    }
    // Only one non-persistent tool view is open at a time. Closing one can run
    // back through its toggle action into hideWidget; that is harmless here.
    for (auto it = m_idToWidget.constBegin(); it != m_idToWidget.constEnd(); ++it) {
        ToolView *tv = it.value();
        if (tv != widget && !tv->persistent_) {
            tv->hide();
            setTab(it.key(), false);
            tv->setToolVisible(false);
        }
    }

    setTab(m_widgetToId.value(widget), true);
    widget->setMinimumSize(80, 80);
    const QSize size = m_widgetToSize.value(widget, QSize(-1, -1));
    if (size.width() >= 0 && size.height() >= 0) {
        widget->resize(size);
    }
    widget->show();
    // hideWidget() stores this size when the last open view closes, so the pane comes back at its
    // former size.
    if (m_splitterSize.width() >= 0 && m_splitterSize.height() >= 0) {
        m_ownSplit->resize(m_splitterSize);
    }
    m_ownSplit->show();
    widget->setToolVisible(true);
    return true;
}

bool Sidebar::hideWidget(ToolView *widget)
{
    if (!m_widgetToId.contains(widget)) {
        return false;
    }
    // Measured before anything is hidden; afterwards the pane has collapsed and its extent in the
    // window splitter is lost.
    updateLastSize();

    bool anyOther = false;
    for (ToolView *tv : qAsConst(m_idToWidget)) {
        if (tv == widget) {
            if (tv->isVisible()) {
                m_widgetToSize.insert(tv, tv->size());
            }
        } else if (tv->isVisible()) {
            anyOther = true;
        }
    }

    setTab(m_widgetToId.value(widget), false);
    // The inner splitter stays open as long as another view in it is visible. Its size is recorded
    // only while it is visible, so closing an already closed view does not overwrite the good
    // value.
    if (!anyOther) {
        if (m_ownSplit->isVisible()) {
            m_splitterSize = m_ownSplit->size();
        }
        m_ownSplit->hide();
    }
    widget->setMinimumSize(widget->size());
    widget->hide();
    widget->setToolVisible(false);
    return true;
}

void Sidebar::setLastSize(int s)
{
    m_lastSize = s;
}

int Sidebar::lastSize() const
{
    return m_lastSize;
}

// Remembers the pane's extent in the window splitter while it is open. With sizes 200, 700, 0 the
// left sidebar stores 200, while the right one reads 0 at index 2 and keeps its earlier value, as
// extents of 2 or less count as closed.
void Sidebar::updateLastSize()
{
    const QList<int> sizes = m_splitter->sizes();
    const int index = (position() == VMultiTabBar::Right || position() == VMultiTabBar::Bottom) ? 2 : 0;
    if (index < sizes.size() && sizes.at(index) > 2) {
        m_lastSize = sizes.at(index);
    }
}

QList<ToolView *> Sidebar::toolViews() const
{
    return m_toolview;
}

int Sidebar::tabId(ToolView *widget) const
{
    return m_widgetToId.value(widget, 0);
}

// Hiding always works, but showing is granted only if this sidebar has views and the window's
// sidebars are switched on. A refused request leaves the state as it is. The inner splitter is not
// touched, so open views stay open when the tab bar is hidden.
void Sidebar::setVisible(bool visible)
{
    if (!visible) {
        VMultiTabBar::setVisible(false);
    } else if (!m_idToWidget.isEmpty() && m_mainWin->sidebarsVisible()) {
        VMultiTabBar::setVisible(true);
    }
}

void Sidebar::tabClicked(int id)
{
    ToolView *w = m_idToWidget.value(id);
    if (!w) {
        return;
    }
    // The tab's raised state after the click decides: raised opens the view, lowered closes it and
    // hands the focus back to the central widget.
    if (isTabRaised(id)) {
        showWidget(w);
        w->setFocus(Qt::OtherFocusReason);
    } else {
        hideWidget(w);
        m_mainWin->centralWidget()->setFocus(Qt::OtherFocusReason);
    }
}

// The configuration interface of a tool view's plug-in, when it has pages.
static Zazod::PluginConfigPageInterface *configInterface(ToolView *w)
{
    Zazod::PluginConfigPageInterface *pcpi = Zazod::pluginConfigPageInterface(w->plugin());
    return pcpi && pcpi->pageCount() != 0 ? pcpi : nullptr;
}

// Turns a context menu event on a tab into the popup menu and consumes it. Other events, other
// objects and tabs without a view return false and go on to their normal handling.
bool Sidebar::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() != QEvent::ContextMenu) {
        return false;
    }
    auto *bt = qobject_cast<VMultiTabBarTab *>(obj);
    if (!bt) {
        return false;
    }
    // Kept in a member because buttonPopupActivate() receives only the chosen action and has to
    // find the view through this id.
    m_popupButton = bt->id();
    ToolView *w = m_idToWidget.value(m_popupButton);
    if (!w) {
        return false;
    }

    auto *menu = new VMenu(this);
    if (configInterface(w)) {
        menu->addAction(tr("Configure ..."))->setData(20);
    }
    menu->addTitle(SmallIcon(QStringLiteral("view_remove")), tr("Behavior"));
    if (w->persistent_) {
        menu->addAction(VIcon(QStringLiteral("view-restore")), tr("Make Non-Persistent"))->setData(10);
    } else {
        menu->addAction(VIcon(QStringLiteral("view-fullscreen")), tr("Make Persistent"))->setData(10);
    }
    menu->addTitle(SmallIcon(QStringLiteral("move")), tr("Move To"));
    // The data values 0 to 3 are cast straight to a sidebar position, so they must agree with the
    // enum. The other entries use 10 and 20, outside that range. The sidebar the view is in now is
    // not offered.
    if (position() != VMultiTabBar::Left) {
        menu->addAction(VIcon(QStringLiteral("go-previous")), tr("Left Sidebar"))->setData(0);
    }
    if (position() != VMultiTabBar::Right) {
        menu->addAction(VIcon(QStringLiteral("go-next")), tr("Right Sidebar"))->setData(1);
    }
    if (position() != VMultiTabBar::Top) {
        menu->addAction(VIcon(QStringLiteral("go-up")), tr("Top Sidebar"))->setData(2);
    }
    if (position() != VMultiTabBar::Bottom) {
        menu->addAction(VIcon(QStringLiteral("go-down")), tr("Bottom Sidebar"))->setData(3);
    }

    connect(menu, &QMenu::triggered, this, &Sidebar::buttonPopupActivate);
    menu->exec(static_cast<QContextMenuEvent *>(ev)->globalPos());
    delete menu;
    return true;
}

void Sidebar::buttonPopupActivate(QAction *action)
{
    bool ok = false;
    const int id = action->data().toInt(&ok);
    ToolView *w = m_idToWidget.value(m_popupButton);
    if (!w || !ok) {
        return;
    }
    if (isPosition(id)) {
        // The move gives the view a new tab id, so m_popupButton no longer leads to it; w was
        // fetched beforehand and stays valid. Showing it is a separate step, since a moved view
        // arrives hidden.
        m_mainWin->moveToolView(w, VMultiTabBar::VMultiTabBarPosition(id));
        m_mainWin->showToolView(w);
    } else if (id == 20) {
        if (Zazod::PluginConfigPageInterface *pcpi = configInterface(w)) {
            emit sigShowPluginConfigPage(pcpi, 0);
        }
    } else if (id == 10) {
        // Changes only the flag. It takes effect the next time showWidget() looks for views to
        // close.
        w->persistent_ = !w->persistent_;
    }
}

// Puts tabs and panes in the stored order, then applies sizes, then the open and persistent
// states. Expects the views to be in their final sidebar already, which finishRestore() sees to.
void Sidebar::restoreSession(VConfigGroup &config)
{
    const int count = m_toolview.size();
    int firstWrong = 0;
    for (; firstWrong < count; ++firstWrong) {
        const ToolView *tv = m_toolview.at(firstWrong);
        // The current index is the default, so a view without a stored place counts as correctly
        // placed. Views before the first mismatch keep their tabs untouched.
        const int place = config.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Sidebar-Position").arg(tv->id()),
                                           firstWrong);
        if (place != firstWrong) {
            break;
        }
    }

    if (firstWrong < count) {
        QList<TmpToolViewSorter> toSort;
        for (int i = firstWrong; i < count; ++i) {
            TmpToolViewSorter s;
            s.tv = m_toolview.at(i);
            s.pos = uint(config.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Sidebar-Position").arg(s.tv->id()), i));
            toSort.append(s);
        }
        // Sorts the rest by stored place. For A, B, C stored at 0, 2, 1 the first mismatch is
        // index 1; B with 2 and C with 1 are swapped, and their tabs are appended again as C, B.
        for (int m = 0; m < toSort.size(); ++m) {
            for (int n = m + 1; n < toSort.size(); ++n) {
                if (toSort.at(n).pos < toSort.at(m).pos) {
                    toSort.swapItemsAt(m, n);
                }
            }
        }
        for (int i = count - 1; i >= firstWrong; --i) {
            removeTab(m_widgetToId.value(m_toolview.at(i)));
        }
        for (int k = 0; k < toSort.size(); ++k) {
            ToolView *tv = toSort.at(k).tv;
            // The old id is used again, so the maps between ids and views need no change.
            const int id = m_widgetToId.value(tv);
            m_toolview[firstWrong + k] = tv;
            appendTab(tv->icon_, id, tv->text_);
            connectTab(id);
            // QSplitter moves a widget it already holds to the end, which keeps the panes in tab
            // order. This must come before setSizes() below, as the stored sizes are matched to
            // panes by index.
            m_ownSplit->addWidget(tv);
        }
    }

    updateLastSize();

    const QList<int> sizes = config.readEntry(QStringLiteral("Zazod-MDI-Sidebar-%1-Splitter").arg(int(position())),
                                              QList<int>());
    if (!sizes.isEmpty()) {
        m_ownSplit->setSizes(sizes);
    }

    bool anyOpen = false;
    for (ToolView *tv : qAsConst(m_toolview)) {
        // Read here and not earlier because addWidget() clears the flag on a move.
        tv->persistent_ = config.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Persistent").arg(tv->id()), false);
        const bool open = config.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Visible").arg(tv->id()), false);
        // The signal reaches ToggleToolViewAction::slotToggled(), which leaves the sidebar alone
        // during a restore. So the tab and the widget are set by hand here, and several views can
        // be reopened together.
        tv->setToolVisible(open);
        setTab(m_widgetToId.value(tv), open);
        tv->setVisible(open);
        anyOpen = anyOpen || open;
    }
    m_ownSplit->setVisible(anyOpen);
}

void Sidebar::saveSession(VConfigGroup &config)
{
    config.writeEntry(QStringLiteral("Zazod-MDI-Sidebar-%1-Splitter").arg(int(position())), m_ownSplit->sizes());
    for (int i = 0; i < m_toolview.size(); ++i) {
        const ToolView *tv = m_toolview.at(i);
        config.writeEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Position").arg(tv->id()), int(tv->position()));
        config.writeEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Sidebar-Position").arg(tv->id()), i);
        // Stores the view's own flag, not isVisible(), which would also be false whenever the
        // window itself is hidden.
        config.writeEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Visible").arg(tv->id()), tv->toolVisible());
        config.writeEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Persistent").arg(tv->id()), tv->persistent_);
    }
}

// ---------------------------------------------------------------------------

class MainWindowPrivate
{
public:
    // Lookup by identifier, which createToolView() keeps unique; toolViews holds the same views in
    // order of creation.
    QMap<QString, ToolView *> idToWidget;
    QList<ToolView *> toolViews;
    VVBox *centralWidget = nullptr;
    QSplitter *hsplitter = nullptr;
    QSplitter *vsplitter = nullptr;
    // Indexed by sidebar position, so an index must pass isPosition() first.
    Sidebar *sidebars[4] = {nullptr, nullptr, nullptr, nullptr};
    bool sidebarsVisible = true;
    // Borrowed from the caller of startRestore() until finishRestore() sets it back to null; it is
    // not deleted here.
    VConfig *restoreConfig = nullptr;
    QString restoreGroup;
    GUIClient *guiClient = nullptr;

    // A configuration without the named group does not count as restoring, so views then open,
    // close and move in the normal way.
    bool restoring() const { return restoreConfig && restoreConfig->hasGroup(restoreGroup); }
};

// Sizes in pane order: left, centre, right here, and top, centre, bottom in the next list.
static const QList<int> defaultHSizes = {200, 100, 200};
static const QList<int> defaultVSizes = {150, 100, 200};

// The order of creation is the layout. The outer box gets the left bar, the horizontal splitter
// and the right bar; the middle pane of that splitter gets the top bar, the vertical splitter and
// the bottom bar. Each setSplitter() call must keep its place relative to the centre, or panes and
// their indexes change.
MainWindow::MainWindow(QWidget *parentWidget)
    : Plexa::MainWindow(parentWidget, Qt::Window)
    , d(new MainWindowPrivate)
{
    d->guiClient = new GUIClient(this);

    auto *hb = new VHBox(this);
    setCentralWidget(hb);

    d->sidebars[VMultiTabBar::Left] = new Sidebar(VMultiTabBar::Left, this, hb);

    d->hsplitter = new QSplitter(Qt::Horizontal, hb);
    d->hsplitter->setOpaqueResize(VGlobalSettings::opaqueResize());
    d->sidebars[VMultiTabBar::Left]->setSplitter(d->hsplitter);

    auto *vb = new VVBox(d->hsplitter);
    d->hsplitter->setCollapsible(d->hsplitter->indexOf(vb), false);
    // Only the centre stretches, so resizing the window changes the centre and leaves the tool
    // panes at their size.
    d->hsplitter->setStretchFactor(d->hsplitter->indexOf(vb), 1);

    d->sidebars[VMultiTabBar::Top] = new Sidebar(VMultiTabBar::Top, this, vb);

    d->vsplitter = new QSplitter(Qt::Vertical, vb);
    d->vsplitter->setOpaqueResize(VGlobalSettings::opaqueResize());
    d->sidebars[VMultiTabBar::Top]->setSplitter(d->vsplitter);

    d->centralWidget = new VVBox(d->vsplitter);
    d->centralWidget->setObjectName(QStringLiteral("zazodmdi_centralwidget"));
    d->centralWidget->setSpacing(0);
    d->centralWidget->setMargin(0);
    d->vsplitter->setCollapsible(d->vsplitter->indexOf(d->centralWidget), false);
    d->vsplitter->setStretchFactor(d->vsplitter->indexOf(d->centralWidget), 1);

    d->sidebars[VMultiTabBar::Bottom] = new Sidebar(VMultiTabBar::Bottom, this, vb);
    d->sidebars[VMultiTabBar::Bottom]->setSplitter(d->vsplitter);

    d->sidebars[VMultiTabBar::Right] = new Sidebar(VMultiTabBar::Right, this, hb);
    d->sidebars[VMultiTabBar::Right]->setSplitter(d->hsplitter);

    for (Sidebar *sidebar : d->sidebars) {
        connect(sidebar, &Sidebar::sigShowPluginConfigPage, this, &MainWindow::sigShowPluginConfigPage);
    }
}

MainWindow::~MainWindow()
{
    // Each deletion calls toolViewDeleted(), which takes the view off this list and so ends the
    // loop. The views go first because that call still uses the client and the sidebars.
    while (!d->toolViews.isEmpty()) {
        delete d->toolViews.first();
    }
    delete d->centralWidget;
    d->centralWidget = nullptr;
    for (Sidebar *&sidebar : d->sidebars) {
        delete sidebar;
        sidebar = nullptr;
    }
    // The client leaves the window's GUI factory while that still exists.
    delete d->guiClient;
    d->guiClient = nullptr;
}

// Returns the innermost box meant for the window's content, not the outer box given to
// setCentralWidget().
QWidget *MainWindow::centralWidget() const
{
    return d->centralWidget;
}

// Returns null if the identifier is taken or the position is out of range. During a restore the
// stored sidebar wins: a view requested on the left but stored with position 3 is created in the
// bottom sidebar.
ToolView *MainWindow::createToolView(Zazod::Plugin *plugin, const QString &identifier,
                                     VMultiTabBar::VMultiTabBarPosition pos, const QPixmap &icon, const QString &text)
{
    if (d->idToWidget.contains(identifier) || !isPosition(pos)) {
        return nullptr;
    }
    if (d->restoring()) {
        pos = storedPosition(VConfigGroup(d->restoreConfig, d->restoreGroup), identifier, pos);
    }
    ToolView *v = d->sidebars[pos]->addWidget(icon, text, nullptr);
    v->m_id = identifier;
    v->m_plugin = plugin;
    v->setMinimumSize(80, 80);

    d->idToWidget.insert(identifier, v);
    d->toolViews.append(v);
    // Comes after m_id is set, since the action's name is built from the identifier.
    d->guiClient->registerToolView(v);
    return v;
}

ToolView *MainWindow::toolView(const QString &identifier) const
{
    return d->idToWidget.value(identifier);
}

// Rejects null, a view of another window and a bad position. Moving to the sidebar the view is
// already in changes nothing but still returns true.
bool MainWindow::moveToolView(ToolView *widget, VMultiTabBar::VMultiTabBarPosition pos)
{
    if (!widget || widget->mainWindow() != this || !isPosition(pos)) {
        return false;
    }
    if (d->restoring()) {
        pos = storedPosition(VConfigGroup(d->restoreConfig, d->restoreGroup), widget->id(), pos);
    }
    d->sidebars[pos]->addWidget(widget->icon_, widget->text_, widget);
    return true;
}

bool MainWindow::showToolView(ToolView *widget)
{
    if (!widget || widget->mainWindow() != this) {
        return false;
    }
    // Reports success without acting, because finishRestore() will set the open state from the
    // configuration. hideToolView() does the same.
    if (d->restoring()) {
        return true;
    }
    return widget->sidebar()->showWidget(widget);
}

bool MainWindow::hideToolView(ToolView *widget)
{
    if (!widget || widget->mainWindow() != this) {
        return false;
    }
    if (d->restoring()) {
        return true;
    }
    return widget->sidebar()->hideWidget(widget);
}

bool MainWindow::sidebarsVisible() const
{
    return d->sidebarsVisible;
}

void MainWindow::setSidebarsVisible(bool visible)
{
    const bool old = d->sidebarsVisible;
    // Stored before the loop, because Sidebar::setVisible() asks sidebarsVisible() and would
    // refuse to show while the old value stands.
    d->sidebarsVisible = visible;
    for (Sidebar *sidebar : d->sidebars) {
        sidebar->setVisible(visible);
    }
    // If this changes the action, its toggled() signal calls this method again with the same
    // value. Then old equals visible, so the message below appears once, from the outer call.
    d->guiClient->updateSidebarsVisibleAction();
    if (old && !visible) {
        VMessageBox::information(
            this,
            tr("<qt>You are about to hide the sidebars. With hidden sidebars it is not possible to directly "
               "access the tool views with the mouse anymore, so if you need to access the sidebars again "
               "invoke <b>View &gt; Tool Views &gt; Show Sidebars</b> in the menu. It is still possible to "
               "show/hide the tool views with the assigned shortcuts.</qt>"),
            QString(), QStringLiteral("Zazod hide sidebars notification message"));
    }
}

void MainWindow::setToolViewStyle(int style)
{
    for (Sidebar *sidebar : d->sidebars) {
        sidebar->setStyle(VMultiTabBar::VMultiTabBarStyle(style));
    }
}

int MainWindow::toolViewStyle() const
{
    // Any sidebar would do, as setToolViewStyle() gives all four the same style.
    return d->sidebars[VMultiTabBar::Top]->tabStyle();
}

// Called from the ToolView destructor. The action goes first because it holds a pointer to the
// view and reacts to its signals.
void MainWindow::toolViewDeleted(ToolView *widget)
{
    if (!widget || widget->mainWindow() != this) {
        return;
    }
    d->guiClient->unregisterToolView(widget);
    widget->sidebar()->removeWidget(widget);
    if (d->idToWidget.value(widget->id()) == widget) {
        d->idToWidget.remove(widget->id());
    }
    d->toolViews.removeOne(widget);
}

Sidebar *MainWindow::sidebar(VMultiTabBar::VMultiTabBarPosition pos) const
{
    return isPosition(pos) ? d->sidebars[pos] : nullptr;
}

GUIClient *MainWindow::toolViewGuiClient() const
{
    return d->guiClient;
}

QSplitter *MainWindow::horizontalSplitter() const
{
    return d->hsplitter;
}

QSplitter *MainWindow::verticalSplitter() const
{
    return d->vsplitter;
}

QList<ToolView *> MainWindow::toolViews() const
{
    return d->toolViews;
}

// Opens the restore phase; views created from now on take their stored sidebar. Without the group
// only default sizes are applied, and isRestoring() stays false.
void MainWindow::startRestore(VConfig *config, const QString &group)
{
    d->restoreConfig = config;
    d->restoreGroup = group;
    if (!config || !config->hasGroup(group)) {
        d->sidebars[VMultiTabBar::Left]->setLastSize(defaultHSizes.at(0));
        d->sidebars[VMultiTabBar::Right]->setLastSize(defaultHSizes.at(2));
        d->sidebars[VMultiTabBar::Top]->setLastSize(defaultVSizes.at(0));
        d->sidebars[VMultiTabBar::Bottom]->setLastSize(defaultVSizes.at(2));
        d->hsplitter->setSizes(defaultHSizes);
        d->vsplitter->setSizes(defaultVSizes);
        return;
    }
    const VConfigGroup cg(config, group);
    restoreWindowSize(cg);
    setToolViewStyle(cg.readEntry("Zazod-MDI-Sidebar-Style", toolViewStyle()));
    // Set before the action is updated. If the action changes, its signal runs
    // setSidebarsVisible() with old and new value equal, which updates the tab bars without
    // showing the message.
    d->sidebarsVisible = cg.readEntry("Zazod-MDI-Sidebar-Visible", true);
    d->guiClient->updateSidebarsVisibleAction();
}

// Ends the restore phase. Does nothing without a preceding startRestore(), so a second call has no
// effect.
void MainWindow::finishRestore()
{
    if (!d->restoreConfig) {
        return;
    }
    if (d->restoreConfig->hasGroup(d->restoreGroup)) {
        VConfigGroup cg(d->restoreConfig, d->restoreGroup);
        applyMainWindowSettings(cg);

        // Moves come before the sidebars restore themselves, as ordering tabs and sizing panes
        // needs the full set of views in each. This also catches views created before
        // startRestore().
        const QList<ToolView *> views = d->toolViews;
        for (ToolView *tv : views) {
            const VMultiTabBar::VMultiTabBarPosition pos = storedPosition(cg, tv->id(), tv->position());
            if (pos != tv->position()) {
                moveToolView(tv, pos);
            }
        }
        for (Sidebar *sidebar : d->sidebars) {
            sidebar->restoreSession(cg);
        }

        const QList<int> hs = storedSplitterSizes(cg, QStringLiteral("Zazod-MDI-H-Splitter"), defaultHSizes);
        const QList<int> vs = storedSplitterSizes(cg, QStringLiteral("Zazod-MDI-V-Splitter"), defaultVSizes);
        // Overrides what the sidebars measured during their own restore, so that even a closed
        // pane knows the extent to save later.
        d->sidebars[VMultiTabBar::Left]->setLastSize(hs.at(0));
        d->sidebars[VMultiTabBar::Right]->setLastSize(hs.at(2));
        d->sidebars[VMultiTabBar::Top]->setLastSize(vs.at(0));
        d->sidebars[VMultiTabBar::Bottom]->setLastSize(vs.at(2));
        // Applied after restoreSession() has decided which panes are open.
        d->hsplitter->setSizes(hs);
        d->vsplitter->setSizes(vs);
    }
    // Cleared last, because isRestoring() must stay true while the steps above toggle the views'
    // actions.
    d->restoreConfig = nullptr;
    d->restoreGroup.clear();
}

bool MainWindow::isRestoring() const
{
    return d->restoring();
}

void MainWindow::saveSession(VConfigGroup &config)
{
    saveMainWindowSettings(config);
    saveWindowSize(config);

    QList<int> hs = d->hsplitter->sizes();
    QList<int> vs = d->vsplitter->sizes();
    // Replaces the extent of a closed pane with its last open one. Sizes 0, 800, 200 with the left
    // pane closed and a last size of 250 are saved as 250, 800, 200. A pane that is open but
    // dragged shut keeps its real size.
    const auto closedExtent = [this](QList<int> &sizes, int index, VMultiTabBar::VMultiTabBarPosition pos) {
        Sidebar *sidebar = d->sidebars[pos];
        if (index < sizes.size() && sizes.at(index) <= 2 && !sidebar->ownSplitter()->isVisible()) {
            sizes[index] = sidebar->lastSize();
        }
    };
    closedExtent(hs, 0, VMultiTabBar::Left);
    closedExtent(hs, 2, VMultiTabBar::Right);
    closedExtent(vs, 0, VMultiTabBar::Top);
    closedExtent(vs, 2, VMultiTabBar::Bottom);

    config.writeEntry(QStringLiteral("Zazod-MDI-H-Splitter"), hs);
    config.writeEntry(QStringLiteral("Zazod-MDI-V-Splitter"), vs);
    config.writeEntry(QStringLiteral("Zazod-MDI-Sidebar-Style"), toolViewStyle());
    config.writeEntry(QStringLiteral("Zazod-MDI-Sidebar-Visible"), d->sidebarsVisible);

    // Each sidebar adds its inner splitter sizes and the entries of its views to the same group,
    // under keys that contain its position or the view's identifier.
    for (Sidebar *sidebar : d->sidebars) {
        sidebar->saveSession(config);
    }
}

}
