#ifndef VXMLGUICLIENT_H
#define VXMLGUICLIENT_H

// Something that contributes actions to a window's menus and tool bars: an
// action collection, the GUI description (XML) that places the actions, child
// clients, and the factory it is currently merged into.

#include <QDomDocument>
#include <QList>
#include <QScopedPointer>
#include <QString>

class QAction;
class VComponentData;
class VActionCollection;
class VXMLGUIFactory;
class VXMLGUIClientPrivate;

class VXMLGUIClient
{
public:
    VXMLGUIClient();
    // A child client of parent (inserted into it).
    explicit VXMLGUIClient(VXMLGUIClient *parent);
    virtual ~VXMLGUIClient();

    // The client's actions; created on first use, owned by the client.
    virtual VActionCollection *actionCollection() const;
    // The action of that name in this client's collection, or null.
    QAction *action(const char *name) const;
    QAction *action(const QString &name) const;

    // The component the client belongs to (its name finds the GUI files);
    // the program's main component until one is set.
    virtual VComponentData componentData() const;
    virtual void setComponentData(const VComponentData &componentData);
    QString componentName() const;

    // The GUI description file name (e.g. "orvikpartui.rc"); its text is read
    // when the file can be found beside the program's data files.
    virtual void setXMLFile(const QString &file, bool merge = false, bool setXMLDoc = true);
    QString xmlFile() const;
    virtual void setXML(const QString &document, bool merge = false);
    QString xml() const;
    QDomDocument domDocument() const;
    // The GUI description to read from, as the GUI factory and the windows do
    // when they merge the client: while the client has not changed it, the
    // parse it shares with every other client of its GUI file. Whatever
    // changes the document goes through domDocument(), which gives the
    // client a copy of its own first.
    QDomDocument domDocumentToRead() const;
    void setDOMDocument(const QDomDocument &document, bool merge = false);

    // The factory that the client is merged into, or null.
    VXMLGUIFactory *factory() const;
    void setFactory(VXMLGUIFactory *factory);

    // Puts actions at the "ActionList" place of that name in the window's
    // menus; a child client goes through its parent, the window does the work.
    virtual void plugActionList(const QString &name, const QList<QAction *> &actions);
    virtual void unplugActionList(const QString &name);
    // The actions plugged into the action list of that name, for the
    // factory that places them at the list's "ActionList" element.
    QList<QAction *> pluggedActionList(const QString &name) const;

    VXMLGUIClient *parentClient() const;
    void insertChildClient(VXMLGUIClient *child);
    void removeChildClient(VXMLGUIClient *child);
    QList<VXMLGUIClient *> childClients() const;

    // The per-user copy of the GUI file, where the user's changes (shortcuts,
    // tool bars) are kept; empty when the client keeps none.
    virtual void setLocalXMLFile(const QString &file);
    QString localXMLFile() const;

    // Of the GUI files given, the one whose <gui version="N"> is highest (the
    // first of equals; a file without a number counts as 0); its text goes
    // into doc. Empty, and doc left alone, when none can be read.
    static QString findMostRecentXMLFile(const QStringList &files, QString &doc);

protected:
    // Called before the GUI description file or document is read or set: a
    // client that names its GUI file only when it is first needed names it
    // here. Does nothing by default.
    virtual void aboutToUseGUI() const;

private:
    VXMLGUIClient(const VXMLGUIClient &) = delete;
    VXMLGUIClient &operator=(const VXMLGUIClient &) = delete;
    QScopedPointer<VXMLGUIClientPrivate> d;
};

#endif
