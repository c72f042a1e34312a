#include "vxmlguiwindow.h"

#include "vactioncollection.h"
#include "vactionmenu.h"
#include "vmenu.h"
#include "vxmlguifactory.h"

#include <QDomElement>
#include <functional>
#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace
{
struct Placed {
    QPointer<QWidget> container;
    QPointer<QAction> action;
    bool owned = false; // a separator or sub-menu made for the merge
};
}

class VXmlGuiWindowPrivate
{
public:
    VXMLGUIFactory *factory = nullptr;
    bool toolBarMenuEnabled = false;
    QHash<QString, QPointer<QMenu>> menus;
    // Marker action of each "ActionList" place, and what is plugged there.
    QHash<QString, QPair<QPointer<QWidget>, QPointer<QAction>>> actionListPlaces;
    QHash<QString, QList<QPointer<QAction>>> pluggedLists;
    QList<QPointer<QAction>> shellItems;
    QHash<VXMLGUIClient *, QList<Placed>> merged;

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
                QAction *marker = menu->addSeparator();
                marker->setVisible(false);
                actionListPlaces.insert(e.attribute(QStringLiteral("name")), qMakePair(QPointer<QWidget>(menu), QPointer<QAction>(marker)));
            } else if (tag == QLatin1String("Menu")) {
                auto *sub = new VMenu(menu);
                const QString name = e.attribute(QStringLiteral("name"));
                sub->setObjectName(name);
                fillMenu(window, sub, e);
                menu->addMenu(sub);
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
        disconnect(d->factory, nullptr, this, nullptr);
        delete d->factory;
    }
}

VXMLGUIFactory *VXmlGuiWindow::guiFactory() const
{
    if (!d->factory) {
        auto *self = const_cast<VXmlGuiWindow *>(this);
        d->factory = new VXMLGUIFactory;
        connect(d->factory, &VXMLGUIFactory::clientAdded, self, [self](VXMLGUIClient *client) {
            self->mergeClient(client);
        });
        connect(d->factory, &VXMLGUIFactory::clientRemoved, self, [self](VXMLGUIClient *client) {
            self->unmergeClient(client);
        });
    }
    return d->factory;
}

void VXmlGuiWindow::createShellGUI(bool create)
{
    VXMLGUIFactory *factory = guiFactory();
    if (!create) {
        factory->removeClient(this);
        for (const QPointer<QAction> &item : qAsConst(d->shellItems)) {
            delete item.data();
        }
        d->shellItems.clear();
        d->menus.clear();
        d->actionListPlaces.clear();
        return;
    }
    if (d->toolBarMenuEnabled && !actionCollection()->action(QStringLiteral("options_show_toolbar"))) {
        auto *menu = new VActionMenu(tr("Toolbars Shown"), this);
        actionCollection()->addAction(QStringLiteral("options_show_toolbar"), menu);
    }
    const QDomDocument document = domDocument();
    const QDomElement root = document.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("MenuBar")) {
            for (QDomElement m = e.firstChildElement(QStringLiteral("Menu")); !m.isNull();
                 m = m.nextSiblingElement(QStringLiteral("Menu"))) {
                auto *menu = new VMenu(this);
                const QString name = m.attribute(QStringLiteral("name"));
                menu->setObjectName(name);
                d->menus.insert(name, menu);
                factory->registerContainer(name, menu);
                d->fillMenu(this, menu, m);
                d->shellItems.append(menuBar()->addMenu(menu));
            }
        } else if (e.tagName() == QLatin1String("ToolBar")) {
            QToolBar *bar = toolBar(e.attribute(QStringLiteral("name")));
            const QString text = e.firstChildElement(QStringLiteral("text")).text();
            if (!text.isEmpty()) {
                bar->setWindowTitle(text);
            }
            factory->registerContainer(bar->objectName(), bar);
            for (QDomElement a = e.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
                if (a.tagName() == QLatin1String("Action")) {
                    if (QAction *action = actionCollection()->action(a.attribute(QStringLiteral("name")))) {
                        bar->addAction(action);
                    }
                } else if (a.tagName() == QLatin1String("Separator")) {
                    d->shellItems.append(bar->addSeparator());
                }
            }
        }
    }
    const QList<VXMLGUIClient *> children = childClients();
    for (VXMLGUIClient *child : children) {
        const QDomElement childRoot = child->domDocument().documentElement();
        for (QDomElement m = childRoot.firstChildElement(QStringLiteral("MenuBar")).firstChildElement(QStringLiteral("Menu"));
             !m.isNull(); m = m.nextSiblingElement(QStringLiteral("Menu"))) {
            const QString name = m.attribute(QStringLiteral("name"));
            QMenu *menu = d->menus.value(name);
            if (!menu) {
                auto *created = new VMenu(this);
                created->setObjectName(name);
                d->menus.insert(name, created);
                factory->registerContainer(name, created);
                d->shellItems.append(menuBar()->addMenu(created));
                menu = created;
            }
            d->fillMenu(child, menu, m);
        }
    }
    if (auto *menu = qobject_cast<VActionMenu *>(actionCollection()->action(QStringLiteral("options_show_toolbar")))) {
        const QList<QToolBar *> bars = toolBars();
        for (QToolBar *bar : bars) {
            menu->addAction(bar->toggleViewAction());
        }
    }
    factory->addClient(this);
}

void VXmlGuiWindow::setStandardToolBarMenuEnabled(bool enable)
{
    d->toolBarMenuEnabled = enable;
    if (!enable) {
        if (QAction *action = actionCollection()->action(QStringLiteral("options_show_toolbar"))) {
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
    unplugActionList(name);
    const auto place = d->actionListPlaces.value(name);
    if (!place.first || !place.second) {
        return;
    }
    for (QAction *action : actions) {
        place.first->insertAction(place.second, action);
        d->pluggedLists[name].append(action);
    }
}

void VXmlGuiWindow::unplugActionList(const QString &name)
{
    const auto place = d->actionListPlaces.value(name);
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
    if (client == this || !client) {
        return;
    }
    QList<Placed> &placed = d->merged[client];
    const QDomDocument document = client->domDocument();
    const QDomElement root = document.documentElement();
    const auto place = [&placed](QWidget *container, QAction *action, bool owned) {
        container->addAction(action);
        Placed p;
        p.container = container;
        p.action = action;
        p.owned = owned;
        placed.append(p);
    };
    std::function<void(QMenu *, const QDomElement &)> fill = [&](QMenu *menu, const QDomElement &element) {
        bool first = true;
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("Action")) {
                QAction *action = client->actionCollection()->action(e.attribute(QStringLiteral("name")));
                if (!action) {
                    continue;
                }
                if (first && !menu->actions().isEmpty()) {
                    place(menu, new QAction(menu), true);
                    placed.last().action->setSeparator(true);
                }
                first = false;
                place(menu, action, false);
            } else if (tag == QLatin1String("Separator")) {
                auto *separator = new QAction(menu);
                separator->setSeparator(true);
                place(menu, separator, true);
            } else if (tag == QLatin1String("Menu")) {
                const QString name = e.attribute(QStringLiteral("name"));
                QMenu *target = d->menus.value(name);
                if (target) {
                    fill(target, e);
                } else {
                    auto *sub = new VMenu(e.firstChildElement(QStringLiteral("text")).text(), menu);
                    sub->setObjectName(name);
                    fill(sub, e);
                    place(menu, sub->menuAction(), true);
                }
            }
        }
    };
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("MenuBar")) {
            for (QDomElement m = e.firstChildElement(QStringLiteral("Menu")); !m.isNull();
                 m = m.nextSiblingElement(QStringLiteral("Menu"))) {
                if (QMenu *target = d->menus.value(m.attribute(QStringLiteral("name")))) {
                    fill(target, m);
                }
            }
        } else if (e.tagName() == QLatin1String("ToolBar")) {
            const QString name = e.attribute(QStringLiteral("name"));
            const QList<QToolBar *> bars = toolBars();
            for (QToolBar *bar : bars) {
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
}

void VXmlGuiWindow::unmergeClient(VXMLGUIClient *client)
{
    const QList<Placed> placed = d->merged.take(client);
    for (const Placed &p : placed) {
        if (p.container && p.action) {
            p.container->removeAction(p.action);
        }
        if (p.owned && p.action) {
            if (QMenu *menu = p.action->menu()) {
                delete menu;
            } else {
                delete p.action.data();
            }
        }
    }
}
