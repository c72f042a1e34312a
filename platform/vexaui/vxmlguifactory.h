#ifndef VXMLGUIFACTORY_H
#define VXMLGUIFACTORY_H

// Merges GUI clients into a window. This layer keeps the list of merged
// clients and their named containers (popup menus such as "penna_popup"), built
// from each client's GUI description; menu bars and tool bars are the
// application window's business.

#include <QList>
#include <QObject>
#include <QScopedPointer>

class QAction;
class QWidget;
class VXMLGUIClient;
class VXMLGUIFactoryPrivate;

class VXMLGUIFactory : public QObject
{
    Q_OBJECT
public:
    explicit VXMLGUIFactory(QObject *parent = nullptr);
    ~VXMLGUIFactory() override;

    // Merges the client and its child clients; a client merged elsewhere is
    // taken out of that factory first.
    void addClient(VXMLGUIClient *client);
    // Takes the client and its child clients out and drops their containers.
    void removeClient(VXMLGUIClient *client);
    QList<VXMLGUIClient *> clients() const;

    // The container of that name: one the window registered, else a menu
    // built from the client's description ("Menu" elements with "Action" and
    // "Separator" children). Null when there is none.
    QWidget *container(const QString &containerName, VXMLGUIClient *client, bool useTagName = false);
    // Every container of that tag ("menu", "toolbar", ...; any case): the
    // ones the window registered whose kind matches, then those built from
    // the named elements of each client's description, client by client.
    QList<QWidget *> containers(const QString &tagName);
    // A container the window offers under a name (a menu, a tool bar); not owned.
    void registerContainer(const QString &containerName, QWidget *container);
    // Withdraws that name when it still stands for that container.
    void unregisterContainer(const QString &containerName, QWidget *container);
    // A place the window made for the client's "ActionList" of that name:
    // the actions plugged later go before anchor, in the anchor's menu.
    void addActionListPlace(VXMLGUIClient *client, const QString &name, QAction *anchor);

    // Places the client's plugged actions of that list (or takes them out)
    // in the menus built for the client; VXMLGUIClient::plugActionList calls it.
    void plugActionList(VXMLGUIClient *client, const QString &name);
    void unplugActionList(VXMLGUIClient *client, const QString &name);

Q_SIGNALS:
    void clientAdded(VXMLGUIClient *client);
    void clientRemoved(VXMLGUIClient *client);
    void makingChanges(bool);

private:
    QScopedPointer<VXMLGUIFactoryPrivate> d;
};

#endif
