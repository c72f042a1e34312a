/*
 * Builds the main window's menu bar and tool bars from its GUI description, and merges other
 * clients' menus and actions into them. createShellGUI makes the window's own part and then adds
 * the window to the factory, whose clientAdded and clientRemoved signals lead to mergeClient and
 * unmergeClient. Merging records what it puts where, and unmerging works from those records alone,
 * so one client can leave without disturbing the rest. Menus that clients name and the window
 * lacks are shared by name and live as long as a client uses them.
 */
#include "vxmlguiwindow.h"

#include "vactioncollection.h"
#include "vactionmenu.h"
#include "vmenu.h"
#include "vxmlguifactory.h"

#include <QDomElement>
#include <functional>
#include <QHash>
#include <QSet>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace
{
// One entry that mergeClient put into a menu, the menu bar or a tool bar. Both pointers are
// guarded because the container or the action may be deleted before the client is unmerged.
struct Placed {
    QPointer<QWidget> container;
    QPointer<QAction> action;
    bool owned = false; // a separator or sub-menu made for the merge
};
}

class VXmlGuiWindowPrivate
{
public:
    // Made on first use by guiFactory() without a parent, so the window's destructor has to delete
    // it.
    VXMLGUIFactory *factory = nullptr;
    bool toolBarMenuEnabled = false;
    // The window's menus by name, sub-menus included, along with those createShellGUI makes for
    // child clients. mergeClient adds to a menu found here instead of making another.
    QHash<QString, QPointer<QMenu>> menus;
    // Marker action of each "ActionList" place, and what is plugged there.
    QHash<QString, QPair<QPointer<QWidget>, QPointer<QAction>>> actionListPlaces;
    // What plugActionList inserted for each list, so that unplugActionList takes out those actions
    // and no others.
    QHash<QString, QList<QPointer<QAction>>> pluggedLists;
    // Menu-bar entries and tool bar separators made by createShellGUI, deleted when the shell is
    // taken down.
    QList<QPointer<QAction>> shellItems;
    // Entries in the order they were placed; unmergeClient goes through them in that order.
    QHash<VXMLGUIClient *, QList<Placed>> merged;
    // A client's action menus that stand for its menus of the same name in
    // the menu bar, by name.
    QHash<VXMLGUIClient *, QHash<QString, QPointer<QMenu>>> clientMenus;
    // Menus that clients name and the window does not: one per name, shared
    // by every merged client that names it, gone with the last of them.
    QHash<QString, QPointer<QMenu>> sharedMenus;
    // A client is listed at most once for a name, however often its description names the menu.
    QHash<QString, QList<VXMLGUIClient *>> sharedUsers;
    // The "ActionList" places made for each client: list name and anchor.
    QHash<VXMLGUIClient *, QList<QPair<QString, QPointer<QAction>>>> clientListPlaces;
    // Where the menus that only a client names go: before this menu-bar entry
    // (the one after the window's "Merge" mark; none means at the end).
    bool hasMergeMark = false;
    // Null while hasMergeMark is set means that no menu followed the mark, so client menus go at
    // the end.
    QPointer<QAction> mergeBefore;

    // Whether the menu has an entry to show; a client's menu without one is hidden.
    static bool hasEntries(const QMenu *menu)
    {
        const QList<QAction *> actions = menu->actions();
        for (const QAction *action : actions) {
            // Hidden anchors, separators and hidden sub-menus do not count, so a menu that holds
            // nothing but an unfilled action list is empty.
            if (action->isVisible() && !action->isSeparator()) {
                return true;
            }
        }
        return false;
    }

    // The menu-bar entry before which a client's own menus go: the window's
    // mark, else its "settings" or "help" menu, whichever comes first.
    QAction *mergePoint(QMenuBar *bar) const
    {
        if (hasMergeMark) {
            return mergeBefore;
        }
        const QList<QAction *> actions = bar->actions();
        for (QAction *action : actions) {
            const QMenu *menu = action->menu();
            if (menu
                && (menu->objectName() == QLatin1String("settings") || menu->objectName() == QLatin1String("help"))) {
                return action;
            }
        }
        // Qt's insertAction and insertMenu append when the entry to insert before is null.
        return nullptr;
    }

    // Fills one of the window's menus from the children of element. Here window is the client
    // whose collection supplies the actions: the window itself, or a child client when
    // createShellGUI adds that child's menus.
    void fillMenu(VXMLGUIClient *window, QMenu *menu, const QDomElement &element)
    {
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("text") || tag == QLatin1String("title")) {
                menu->setTitle(e.text());
            } else if (tag == QLatin1String("Action")) {
                if (QAction *action = window->actionCollection()->action(e.attribute(QStringLiteral("name")))) {
                    menu->addAction(action);
                }
            } else if (tag == QLatin1String("Separator")) {
                menu->addSeparator();
            } else if (tag == QLatin1String("ActionList")) {
                // A child client's place of a list the window already placed is left out.
                if (actionListPlaces.contains(e.attribute(QStringLiteral("name")))) {
                    continue;
                }
                // A separator that stays hidden serves as the fixed point before which
                // plugActionList inserts.
                QAction *marker = menu->addSeparator();
                marker->setVisible(false);
                actionListPlaces.insert(e.attribute(QStringLiteral("name")),
                                        qMakePair(QPointer<QWidget>(menu), QPointer<QAction>(marker)));
            } else if (tag == QLatin1String("Menu")) {
                auto *sub = new VMenu(menu);
                const QString name = e.attribute(QStringLiteral("name"));
                sub->setObjectName(name);
                fillMenu(window, sub, e);
                menu->addMenu(sub);
                // Sub-menus are known by name just like top-level ones, so a client can add to
                // them wherever they sit.
                menus.insert(name, sub);
                factory->registerContainer(name, sub);
            }
        }
    }
};

VXmlGuiWindow::VXmlGuiWindow(QWidget *parent, Qt::WindowFlags flags)
    : VMainWindow(parent, flags)
    , d(new VXmlGuiWindowPrivate)
{
}

VXmlGuiWindow::~VXmlGuiWindow()
{
    if (d->factory) {
        // The slots work on this window's private data, so the factory is cut off from them before
        // it is deleted.
        disconnect(d->factory, nullptr, this, nullptr);
        delete d->factory;
    }
}

VXMLGUIFactory *VXmlGuiWindow::guiFactory() const
{
    if (!d->factory) {
        // The slots change the window, so a non-const pointer is needed. Connecting where the
        // factory is created makes sure that each signal is connected once.
        auto *self = const_cast<VXmlGuiWindow *>(this);
        d->factory = new VXMLGUIFactory;
        connect(d->factory, &VXMLGUIFactory::clientAdded, self,
                [self](VXMLGUIClient *client) { self->mergeClient(client); });
        connect(d->factory, &VXMLGUIFactory::clientRemoved, self,
                [self](VXMLGUIClient *client) { self->unmergeClient(client); });
    }
    return d->factory;
}

void VXmlGuiWindow::createShellGUI(bool create)
{
    VXMLGUIFactory *factory = guiFactory();
    if (!create) {
        // Takes the child clients out too, so unmergeClient runs for them while the shell's
        // menu-bar entries still exist.
        factory->removeClient(this);
        for (const QPointer<QAction> &item : qAsConst(d->shellItems)) {
            delete item.data();
        }
        d->shellItems.clear();
        d->menus.clear();
        // fillMenu leaves out a list whose name is still in this hash, even if its menu is gone,
        // so the hash must be empty before the shell is built again.
        d->actionListPlaces.clear();
        // A later build takes up a mark only while this is false.
        d->hasMergeMark = false;
        d->mergeBefore = nullptr;
        return;
    }
    // The action has to exist before the description is read, so that an "Action" element naming
    // it finds it. Its menu is filled further down, once the tool bars have been made.
    if (d->toolBarMenuEnabled && !actionCollection()->action(QStringLiteral("options_show_toolbar"))) {
        auto *menu = new VActionMenu(tr("Toolbars Shown"), this);
        actionCollection()->addAction(QStringLiteral("options_show_toolbar"), menu);
    }
    const QDomDocument document = domDocumentToRead();
    const QDomElement root = document.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("MenuBar")) {
            bool markPending = false;
            for (QDomElement m = e.firstChildElement(); !m.isNull(); m = m.nextSiblingElement()) {
                if (m.tagName() == QLatin1String("Merge") || m.tagName() == QLatin1String("MergeLocal")) {
                    // The first mark wins; the entry after it is the merge point.
                    if (!d->hasMergeMark) {
                        d->hasMergeMark = true;
                        d->mergeBefore = nullptr;
                        // Stays set until the next menu is added. With the menus file, mark,
                        // settings, the settings entry becomes mergeBefore; with the mark last,
                        // mergeBefore stays null.
                        markPending = true;
                    }
                    continue;
                }
                if (m.tagName() != QLatin1String("Menu")) {
                    continue;
                }
                auto *menu = new VMenu(this);
                const QString name = m.attribute(QStringLiteral("name"));
                menu->setObjectName(name);
                d->menus.insert(name, menu);
                factory->registerContainer(name, menu);
                // The menu is already in the hash and registered here, so its name resolves while
                // its sub-menus are being filled.
                d->fillMenu(this, menu, m);
                QAction *entry = menuBar()->addMenu(menu);
                d->shellItems.append(entry);
                if (markPending) {
                    d->mergeBefore = entry;
                    markPending = false;
                }
            }
        } else if (e.tagName() == QLatin1String("ToolBar")) {
            QToolBar *bar = toolBar(e.attribute(QStringLiteral("name")));
            const QString text = e.firstChildElement(QStringLiteral("text")).text();
            if (!text.isEmpty()) {
                bar->setWindowTitle(text);
            }
            // The bar is registered under its own object name, not under the attribute as written
            // in the description.
            factory->registerContainer(bar->objectName(), bar);
            for (QDomElement a = e.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
                if (a.tagName() == QLatin1String("Action")) {
                    if (QAction *action = actionCollection()->action(a.attribute(QStringLiteral("name")))) {
                        bar->addAction(action);
                    }
                } else if (a.tagName() == QLatin1String("Separator")) {
                    // Actions belong to the collection and are not recorded, but a separator is
                    // made by the bar and has to be deleted with the shell.
                    d->shellItems.append(bar->addSeparator());
                }
            }
        }
    }
    const QList<VXMLGUIClient *> children = childClients();
    for (VXMLGUIClient *child : children) {
        const QDomElement childRoot = child->domDocumentToRead().documentElement();
        for (QDomElement m =
                 childRoot.firstChildElement(QStringLiteral("MenuBar")).firstChildElement(QStringLiteral("Menu"));
             !m.isNull(); m = m.nextSiblingElement(QStringLiteral("Menu"))) {
            const QString name = m.attribute(QStringLiteral("name"));
            // A child client's menu joins the window's menu of the same name. If there is none, a
            // new one goes at the end of the menu bar, regardless of the merge mark, and counts as
            // the window's from then on.
            QMenu *menu = d->menus.value(name);
            if (!menu) {
                auto *created = new VMenu(this);
                created->setObjectName(name);
                d->menus.insert(name, created);
                factory->registerContainer(name, created);
                d->shellItems.append(menuBar()->addMenu(created));
                menu = created;
            }
            // The child is passed in place of the window because its actions are in its own
            // collection.
            d->fillMenu(child, menu, m);
        }
    }
    if (auto *menu = qobject_cast<VActionMenu *>(actionCollection()->action(QStringLiteral("options_show_toolbar")))) {
        // Tool bars get their toggle entries here because those named in the description exist by
        // now.
        const QList<QToolBar *> bars = toolBars();
        for (QToolBar *bar : bars) {
            menu->addAction(bar->toggleViewAction());
        }
    }
    // Comes last because clientAdded is emitted for the child clients during this call, and
    // mergeClient then needs the finished menus and the merge point.
    factory->addClient(this);
}

void VXmlGuiWindow::setStandardToolBarMenuEnabled(bool enable)
{
    d->toolBarMenuEnabled = enable;
    if (!enable) {
        if (QAction *action = actionCollection()->action(QStringLiteral("options_show_toolbar"))) {
            // A menu made by an earlier createShellGUI goes away at once, while enabling takes
            // effect at the next createShellGUI.
            actionCollection()->removeAction(action);
        }
    }
}

bool VXmlGuiWindow::isStandardToolBarMenuEnabled() const
{
    return d->toolBarMenuEnabled;
}

void VXmlGuiWindow::plugActionList(const QString &name, const QList<QAction *> &actions)
{
    // Plugging a list again replaces what was there instead of adding to it.
    unplugActionList(name);
    const auto place = d->actionListPlaces.value(name);
    // With no place for the list, the actions are dropped here and not remembered for later.
    if (!place.first || !place.second) {
        return;
    }
    for (QAction *action : actions) {
        // Inserting before the fixed marker keeps the order: A and then B give A, B, marker.
        place.first->insertAction(place.second, action);
        d->pluggedLists[name].append(action);
    }
}

void VXmlGuiWindow::unplugActionList(const QString &name)
{
    const auto place = d->actionListPlaces.value(name);
    // The record is taken even when the menu is gone, so that no stale entries are left behind.
    const QList<QPointer<QAction>> plugged = d->pluggedLists.take(name);
    if (!place.first) {
        return;
    }
    for (const QPointer<QAction> &action : plugged) {
        if (action) {
            place.first->removeAction(action);
        }
    }
}

void VXmlGuiWindow::applyMainWindowSettings(const VConfigGroup &config, bool force)
{
    VMainWindow::applyMainWindowSettings(config, force);
}

void VXmlGuiWindow::mergeClient(VXMLGUIClient *client)
{
    // The window is a client of its own factory, but createShellGUI has already built its part.
    if (client == this || !client) {
        return;
    }
    // These references stay in use throughout the method, which adds no other client to either
    // hash.
    QList<Placed> &placed = d->merged[client];
    QHash<QString, QPointer<QMenu>> &ownMenus = d->clientMenus[client];
    // The menus made or shared for this client that are hidden while empty,
    // each after the sub-menus made inside it.
    QList<QMenu *> built;
    const QDomDocument document = client->domDocumentToRead();
    const QDomElement root = document.documentElement();
    // Notes an entry for unmergeClient without adding it, for callers that have already inserted
    // the action at a certain position.
    const auto record = [&placed](QWidget *container, QAction *action, bool owned) {
        Placed p;
        p.container = container;
        p.action = action;
        p.owned = owned;
        placed.append(p);
    };
    // The actions each menu holds, gathered once per merge: a description
    // that names an action twice shows it once, without a search per entry.
    QHash<QWidget *, QSet<QAction *>> held;
    const auto holds = [&held](QWidget *container, QAction *action) {
        auto it = held.find(container);
        if (it == held.end()) {
            const QList<QAction *> actions = container->actions();
            it = held.insert(container, QSet<QAction *>(actions.cbegin(), actions.cend()));
        }
        return it->contains(action);
    };
    const auto place = [&record, &held](QWidget *container, QAction *action, bool owned) {
        container->addAction(action);
        const auto it = held.find(container);
        // A set that has not been gathered yet needs no update: when holds() builds it, it reads
        // the container's actions, this one included.
        if (it != held.end()) {
            it->insert(action);
        }
        record(container, action, owned);
    };
    // windowMenu: the menu is the window's, so the client's part of it is
    // set off by a separator.
    std::function<void(QMenu *, const QDomElement &, bool)> fill = [&](QMenu *menu, const QDomElement &element,
                                                                       bool windowMenu) {
        bool first = windowMenu;
        // Sets the client's part off just before its first action or list, so a part that adds
        // neither gets no separator. A menu with Open and Quit to which a client adds Print
        // becomes Open, Quit, separator, Print. An empty menu gets no separator.
        const auto separateFromWindow = [&]() {
            if (first && !menu->actions().isEmpty()) {
                place(menu, new QAction(menu), true);
                placed.last().action->setSeparator(true);
            }
            first = false;
        };
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("Action")) {
                QAction *action = client->actionCollection()->action(e.attribute(QStringLiteral("name")));
                // A description that names an action twice shows it once.
                if (!action || holds(menu, action)) {
                    continue;
                }
                separateFromWindow();
                place(menu, action, false);
            } else if (tag == QLatin1String("Separator")) {
                auto *separator = new QAction(menu);
                separator->setSeparator(true);
                place(menu, separator, true);
            } else if (tag == QLatin1String("ActionList")) {
                const QString name = e.attribute(QStringLiteral("name"));
                separateFromWindow();
                auto *anchor = new QAction(menu);
                anchor->setObjectName(QStringLiteral("actionlist:") + name);
                anchor->setSeparator(true);
                anchor->setVisible(false);
                place(menu, anchor, true);
                // These actions are not recorded in placed; unmergeClient takes them out by way of
                // clientListPlaces.
                menu->insertActions(anchor, client->pluggedActionList(name));
                d->clientListPlaces[client].append(qMakePair(name, QPointer<QAction>(anchor)));
                // Lets the factory put actions plugged after the merge before this same anchor.
                d->factory->addActionListPlace(client, name, anchor);
            } else if (tag == QLatin1String("Menu")) {
                const QString name = e.attribute(QStringLiteral("name"));
                // A window menu of that name is filled where it already is, even if the client's
                // description nests it elsewhere.
                QMenu *target = d->menus.value(name);
                const bool windowSub = target != nullptr;
                if (!target) {
                    // A sub-menu named twice is one sub-menu.
                    const QList<QAction *> actions = menu->actions();
                    for (QAction *action : actions) {
                        if (action->menu() && !name.isEmpty() && action->menu()->objectName() == name) {
                            target = action->menu();
                            break;
                        }
                    }
                }
                if (target) {
                    fill(target, e, windowSub);
                } else {
                    auto *sub = new VMenu(e.firstChildElement(QStringLiteral("text")).text(), menu);
                    sub->setObjectName(name);
                    // Filled before its own entry is placed, so its contents come ahead of it in
                    // both built and placed. Visibility is decided, and entries are removed, from
                    // the inside out.
                    fill(sub, e, false);
                    built.append(sub);
                    // Placed as owned through its menu action; unmergeClient sees that the action
                    // has a menu and deletes the menu.
                    place(menu, sub->menuAction(), true);
                }
            }
        }
    };
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("MenuBar")) {
            // The client's own menus go to the merge point in the client's order.
            QAction *before = d->mergePoint(menuBar());
            for (QDomElement m = e.firstChildElement(QStringLiteral("Menu")); !m.isNull();
                 m = m.nextSiblingElement(QStringLiteral("Menu"))) {
                const QString name = m.attribute(QStringLiteral("name"));
                if (QMenu *target = d->menus.value(name)) {
                    fill(target, m, true);
                    continue;
                }
                if (QMenu *shared = name.isEmpty() ? nullptr : d->sharedMenus.value(name).data()) {
                    // Another client's part of the menu is set off by a separator.
                    QList<VXMLGUIClient *> &users = d->sharedUsers[name];
                    // False when this client made the menu or has already added to it, so a menu
                    // it names twice is not split by a separator.
                    const bool another = !users.contains(client);
                    if (another) {
                        users.append(client);
                    }
                    fill(shared, m, another);
                    if (!built.contains(shared)) {
                        built.append(shared);
                    }
                    continue;
                }
                // A menu named again after its action menu has taken the place adds nothing.
                if (ownMenus.contains(name)) {
                    continue;
                }
                // A client action menu of the same name fills itself when it
                // opens (a list of bookmarks, say): that menu is the entry.
                QAction *own = name.isEmpty() ? nullptr : client->actionCollection()->action(name);
                if (own && own->menu()) {
                    menuBar()->insertAction(before, own);
                    // Not owned: unmerging takes the entry off the menu bar and leaves the
                    // client's action and its menu alive.
                    record(menuBar(), own, false);
                    ownMenus.insert(name, own->menu());
                    d->factory->registerContainer(name, own->menu());
                    continue;
                }
                auto *menu = new VMenu(m.firstChildElement(QStringLiteral("text")).text(), this);
                menu->setObjectName(name);
                fill(menu, m, false);
                built.append(menu);
                menuBar()->insertMenu(before, menu);
                if (name.isEmpty()) {
                    // Without a name no other client can share the menu, so it belongs to this
                    // client and is deleted at unmerge.
                    record(menuBar(), menu->menuAction(), true);
                } else {
                    // A named menu is left out of placed because it may outlive the client that
                    // made it; sharedUsers decides when it is deleted.
                    d->sharedMenus.insert(name, menu);
                    d->sharedUsers[name] = {client};
                    d->factory->registerContainer(name, menu);
                }
            }
        } else if (e.tagName() == QLatin1String("ToolBar")) {
            const QString name = e.attribute(QStringLiteral("name"));
            const QList<QToolBar *> bars = toolBars();
            for (QToolBar *bar : bars) {
                // A "ToolBar" element without a name means the main tool bar. A name that matches
                // no existing bar adds nothing, as bars are not created here.
                if (bar->objectName() != (name.isEmpty() ? QStringLiteral("mainToolBar") : name)) {
                    continue;
                }
                for (QDomElement a = e.firstChildElement(QStringLiteral("Action")); !a.isNull();
                     a = a.nextSiblingElement(QStringLiteral("Action"))) {
                    if (QAction *action = client->actionCollection()->action(a.attribute(QStringLiteral("name")))) {
                        place(bar, action, false);
                    }
                }
            }
        }
    }
    // A sub-menu comes before the menu that holds it, so its visibility is
    // known when the holder's is decided (twice: a menu named again may have
    // got sub-menus after it).
    for (int pass = 0; pass < 2; ++pass) {
        for (QMenu *menu : qAsConst(built)) {
            menu->menuAction()->setVisible(VXmlGuiWindowPrivate::hasEntries(menu));
        }
    }
}

void VXmlGuiWindow::unmergeClient(VXMLGUIClient *client)
{
    // What the client plugged at its places leaves the window's menus with it.
    const QList<QPair<QString, QPointer<QAction>>> places = d->clientListPlaces.take(client);
    for (const auto &place : places) {
        // The menu is found through the anchor's parent, so this has to run before the loop over
        // placed deletes the anchors.
        if (QWidget *menu = place.second ? qobject_cast<QWidget *>(place.second->parent()) : nullptr) {
            const QList<QAction *> plugged = client->pluggedActionList(place.first);
            for (QAction *action : plugged) {
                menu->removeAction(action);
            }
        }
    }
    const QHash<QString, QPointer<QMenu>> ownMenus = d->clientMenus.take(client);
    for (auto it = ownMenus.constBegin(); it != ownMenus.constEnd(); ++it) {
        if (d->factory) {
            // These menus belong to the client's actions and live on, so their names have to be
            // withdrawn from the factory.
            d->factory->unregisterContainer(it.key(), it.value());
        }
    }
    const QList<Placed> placed = d->merged.take(client);
    for (const Placed &p : placed) {
        // Either may be gone by now, for instance when a menu was deleted together with its
        // children.
        if (p.container && p.action) {
            p.container->removeAction(p.action);
        }
        if (p.owned && p.action) {
            if (QMenu *menu = p.action->menu()) {
                // A menu owns its menu action, so deleting the menu removes both; deleting the
                // action alone would leave the menu behind.
                delete menu;
            } else {
                delete p.action.data();
            }
        }
    }
    // Runs after the client's entries are gone, so hasEntries() sees what the others still have.
    // If clients A and B share a menu, it stays when A leaves, hidden if nothing is left to show,
    // and is deleted when B leaves.
    for (auto it = d->sharedUsers.begin(); it != d->sharedUsers.end();) {
        if (!it->removeAll(client)) {
            ++it;
            continue;
        }
        QPointer<QMenu> menu = d->sharedMenus.value(it.key());
        if (it->isEmpty()) {
            if (d->factory) {
                // Withdrawn before the menu is deleted, while the pointer still identifies the
                // registered container.
                d->factory->unregisterContainer(it.key(), menu);
            }
            d->sharedMenus.remove(it.key());
            delete menu.data();
            it = d->sharedUsers.erase(it);
        } else {
            if (menu) {
                menu->menuAction()->setVisible(VXmlGuiWindowPrivate::hasEntries(menu));
            }
            ++it;
        }
    }
}
