/*
 * Keeps the list of clients merged into a window and finds menus and tool bars for them by name. A
 * lookup tries the containers the window registered, then the popup menus built earlier, and last
 * builds a menu from the client's description and action collection. Hidden anchor actions mark
 * where action lists go, in menus built here and in those the window reports, so lists can be
 * plugged and unplugged without a rebuild. The clientAdded and clientRemoved signals tell the
 * window when to change its own menus.
 */
#include "vxmlguifactory.h"

#include "vactioncollection.h"
#include "vmenu.h"
#include "vxmlguiclient.h"

#include <QAction>
#include <QDomElement>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStringList>

class VXMLGUIFactoryPrivate
{
public:
    QList<VXMLGUIClient *> clients;
    // Keyed by client and name, so two clients that describe a menu of the same name get a menu
    // apiece. The menus have no parent: dropContainers or the factory's destructor deletes them,
    // and the guarded pointer reads null if something else did so first.
    QHash<QPair<VXMLGUIClient *, QString>, QPointer<QMenu>> built;
    // Not owned. An entry whose widget is gone reads as null, and container() then goes on to the
    // client's description.
    QHash<QString, QPointer<QWidget>> registered;
    // Anchors the window put into its own menus. One list may have several, and their menus may be
    // deleted at another time, hence the guarded pointers.
    QHash<QPair<VXMLGUIClient *, QString>, QList<QPointer<QAction>>> places;

    // Depth-first in document order: an element is tested before its descendants and the first
    // match wins. With useTagName an element also matches by its tag, while a "Menu" still matches
    // by its name attribute.
    static QDomElement findMenu(const QDomElement &parent, const QString &name, bool useTagName)
    {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const bool menuLike = e.tagName() == QLatin1String("Menu");
            if ((useTagName && e.tagName() == name) || (menuLike && e.attribute(QStringLiteral("name")) == name)) {
                return e;
            }
            const QDomElement inner = findMenu(e, name, useTagName);
            if (!inner.isNull()) {
                return inner;
            }
        }
        return QDomElement();
    }

    static QString anchorName(const QString &listName) { return QStringLiteral("actionlist:") + listName; }

    // The anchors of that list in the menus built for the client.
    QList<QAction *> anchors(VXMLGUIClient *client, const QString &listName) const
    {
        QList<QAction *> result;
        for (auto it = built.constBegin(); it != built.constEnd(); ++it) {
            if (it.key().first == client && it.value()) {
                // findChildren searches sub-menus too, since an anchor is a child of the menu it
                // sits in.
                result += it.value()->findChildren<QAction *>(anchorName(listName));
            }
        }
        for (const QPointer<QAction> &anchor : places.value(qMakePair(client, listName))) {
            if (anchor) {
                result.append(anchor);
            }
        }
        return result;
    }

    static void fill(QMenu *menu, const QDomElement &element, VXMLGUIClient *client)
    {
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("text") || tag == QLatin1String("title")) {
                menu->setTitle(e.text());
            } else if (tag == QLatin1String("Action")) {
                if (QAction *action = client->actionCollection()->action(e.attribute(QStringLiteral("name")))) {
                    menu->addAction(action);
                }
            } else if (tag == QLatin1String("Separator")) {
                menu->addSeparator();
            } else if (tag == QLatin1String("ActionList")) {
                // A hidden entry marks the place; plugged actions go before it.
                const QString name = e.attribute(QStringLiteral("name"));
                auto *anchor = new QAction(menu);
                anchor->setObjectName(anchorName(name));
                anchor->setVisible(false);
                menu->addAction(anchor);
                // Actions plugged before the menu was built go in now; later ones come through
                // plugActionList, which finds the anchor by its object name.
                menu->insertActions(anchor, client->pluggedActionList(name));
            } else if (tag == QLatin1String("Menu")) {
                auto *sub = new VMenu(menu);
                fill(sub, e, client);
                menu->addMenu(sub);
            }
        }
    }

    // The names of the elements of that tag, in document order.
    static void collectNames(const QDomElement &parent, const QString &tagName, QStringList &names)
    {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString name = e.attribute(QStringLiteral("name"));
            if (e.tagName().compare(tagName, Qt::CaseInsensitive) == 0 && !name.isEmpty() && !names.contains(name)) {
                names.append(name);
            }
            // Nested menus are listed too, after the menu that holds them, so containers() offers
            // them as containers in their own right.
            collectNames(e, tagName, names);
        }
    }

    // Whether a container the window registered is of the kind a tag names.
    static bool isOfTag(const QWidget *widget, const QString &tagName)
    {
        static const struct {
            const char *tag;
            const char *className;
        } kinds[] = {{"menu", "QMenu"}, {"toolbar", "QToolBar"}, {"menubar", "QMenuBar"}, {"statusbar", "QStatusBar"}};
        for (const auto &kind : kinds) {
            if (tagName.compare(QLatin1String(kind.tag), Qt::CaseInsensitive) == 0) {
                // inherits() looks through the base classes, so a VMenu counts as a QMenu.
                return widget->inherits(kind.className);
            }
        }
        return false;
    }

    void dropContainers(VXMLGUIClient *client)
    {
        for (auto it = built.begin(); it != built.end();) {
            if (it.key().first == client) {
                // Sub-menus, separators and anchors are children of the menu and go with it; the
                // client's actions were merely added to it and stay.
                delete it.value().data();
                it = built.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = places.begin(); it != places.end();) {
            if (it.key().first == client) {
                it = places.erase(it);
            } else {
                ++it;
            }
        }
    }
};

VXMLGUIFactory::VXMLGUIFactory(QObject *parent)
    : QObject(parent)
    , d(new VXMLGUIFactoryPrivate)
{
}

VXMLGUIFactory::~VXMLGUIFactory()
{
    const QList<VXMLGUIClient *> clients = d->clients;
    for (VXMLGUIClient *client : clients) {
        // Clients may outlive the factory, so their pointer to it is reset. No clientRemoved is
        // emitted on this path.
        client->setFactory(nullptr);
    }
    for (auto it = d->built.begin(); it != d->built.end(); ++it) {
        delete it.value().data();
    }
}

void VXMLGUIFactory::addClient(VXMLGUIClient *client)
{
    if (!client || d->clients.contains(client)) {
        return;
    }
    if (client->factory() && client->factory() != this) {
        // That factory lets go of the child clients as well; the loop below adds them here.
        client->factory()->removeClient(client);
    }
    emit makingChanges(true);
    // The client must be listed before clientAdded goes out, because addActionListPlace, which the
    // window calls while handling that signal, ignores clients that are not in the list.
    d->clients.append(client);
    client->setFactory(this);
    const QList<VXMLGUIClient *> children = client->childClients();
    for (VXMLGUIClient *child : children) {
        // Children finish first: for a parent P with a child C, clientAdded comes for C and then
        // for P, and makingChanges gives true, true, false, false, so a receiver has to allow for
        // nesting.
        addClient(child);
    }
    emit makingChanges(false);
    emit clientAdded(client);
}

void VXMLGUIFactory::removeClient(VXMLGUIClient *client)
{
    if (!client || !d->clients.contains(client)) {
        return;
    }
    emit makingChanges(true);
    const QList<VXMLGUIClient *> children = client->childClients();
    for (VXMLGUIClient *child : children) {
        removeClient(child);
    }
    d->clients.removeAll(client);
    d->dropContainers(client);
    client->setFactory(nullptr);
    emit makingChanges(false);
    // By now the client's places are forgotten here and its factory is reset, so a receiver has to
    // work from its own records, as the window does.
    emit clientRemoved(client);
}

QList<VXMLGUIClient *> VXMLGUIFactory::clients() const
{
    return d->clients;
}

QWidget *VXMLGUIFactory::container(const QString &containerName, VXMLGUIClient *client, bool useTagName)
{
    // A window's menu or tool bar is the one container of its name, also for
    // the clients merged into it.
    if (QWidget *registered = d->registered.value(containerName)) {
        return registered;
    }
    if (client && d->clients.contains(client)) {
        const auto key = qMakePair(client, containerName);
        if (QMenu *menu = d->built.value(key)) {
            return menu;
        }
        const QDomElement element = VXMLGUIFactoryPrivate::findMenu(client->domDocumentToRead().documentElement(),
                                                                    containerName, useTagName);
        if (!element.isNull()) {
            auto *menu = new VMenu;
            menu->setObjectName(containerName);
            VXMLGUIFactoryPrivate::fill(menu, element, client);
            // Kept so that later calls return the same menu until the client is removed.
            d->built.insert(key, menu);
            return menu;
        }
    }
    return nullptr;
}

QList<QWidget *> VXMLGUIFactory::containers(const QString &tagName)
{
    QList<QWidget *> result;
    for (auto it = d->registered.constBegin(); it != d->registered.constEnd(); ++it) {
        QWidget *widget = it.value();
        // A widget registered under two names is listed once.
        if (widget && VXMLGUIFactoryPrivate::isOfTag(widget, tagName) && !result.contains(widget)) {
            result.append(widget);
        }
    }
    // Only menus are built here; the window makes the other kinds.
    if (tagName.compare(QLatin1String("menu"), Qt::CaseInsensitive) != 0) {
        return result;
    }
    const QList<VXMLGUIClient *> clients = d->clients;
    for (VXMLGUIClient *client : clients) {
        QStringList names;
        VXMLGUIFactoryPrivate::collectNames(client->domDocumentToRead().documentElement(), QStringLiteral("Menu"),
                                            names);
        for (const QString &name : qAsConst(names)) {
            // Builds the menu if need be. A name the window registered gives the window's widget
            // for any client, so the same widget can come up repeatedly.
            QWidget *widget = container(name, client);
            if (widget && !result.contains(widget)) {
                result.append(widget);
            }
        }
    }
    return result;
}

void VXMLGUIFactory::plugActionList(VXMLGUIClient *client, const QString &name)
{
    // The client's list must already hold the actions. Inserting A and B at an anchor that follows
    // X gives X, A, B, anchor.
    const QList<QAction *> actions = client->pluggedActionList(name);
    for (QAction *anchor : d->anchors(client, name)) {
        if (auto *menu = qobject_cast<QMenu *>(anchor->parent())) {
            menu->insertActions(anchor, actions);
        }
    }
}

void VXMLGUIFactory::unplugActionList(VXMLGUIClient *client, const QString &name)
{
    // The list must still hold the actions at this point, as it is what tells which entries to
    // take out.
    const QList<QAction *> actions = client->pluggedActionList(name);
    for (QAction *anchor : d->anchors(client, name)) {
        if (auto *menu = qobject_cast<QMenu *>(anchor->parent())) {
            for (QAction *action : actions) {
                menu->removeAction(action);
            }
        }
    }
}

void VXMLGUIFactory::registerContainer(const QString &containerName, QWidget *container)
{
    d->registered.insert(containerName, container);
}

void VXMLGUIFactory::unregisterContainer(const QString &containerName, QWidget *container)
{
    const auto it = d->registered.find(containerName);
    // A name that has since been registered for another live widget is left alone; one whose
    // widget is gone is dropped whoever asks.
    if (it != d->registered.end() && (it.value() == container || !it.value())) {
        d->registered.erase(it);
    }
}

void VXMLGUIFactory::addActionListPlace(VXMLGUIClient *client, const QString &name, QAction *anchor)
{
    if (client && anchor && d->clients.contains(client)) {
        d->places[qMakePair(client, name)].append(anchor);
    }
}
