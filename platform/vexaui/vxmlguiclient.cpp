#include "vxmlguiclient.h"

#include "vactioncollection.h"
#include "vcomponentdata.h"
#include "vglobal.h"
#include "vstandarddirs.h"
#include "vxmlguifactory.h"
#include "vxmlreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QStandardPaths>
#include <qplatformdefs.h>

namespace
{

// GUI files are tens of kilobytes.
constexpr qint64 guiFileMaximumSize = qint64(16) * 1024 * 1024;

// Every client of a kind (each editor view, say) names the same GUI file: it
// is looked for in the data folders and parsed once per process, and parsed
// again only when its size or time stamp on disk changes. The folders hold
// files shipped with the program, so where a file was found stays known for
// the process; a file found there no longer is looked for again. Files that
// cannot be found, read or parsed are tried again each time.
class ParsedGuiFiles
{
public:
    // The parse of a GUI file named relative to the data folders of
    // component. A file gone from where it was found is looked for once more.
    QDomDocument relativeDocument(const QString &file, const VComponentData &componentData, const QString &component)
    {
        bool known = false;
        bool missing = false;
        const QDomDocument doc = document(locate(file, componentData, component, &known), &missing);
        if (!known || !missing)
            return doc;
        forget(file, component);
        return document(locate(file, componentData, component));
    }

    // The parse of the GUI file at path (null when it cannot be read or
    // parsed); missing tells whether no file is there.
    QDomDocument document(const QString &path, bool *missing = nullptr)
    {
        const Stamp stamp = Stamp::of(path);
        if (missing)
            *missing = !stamp.exists;
        if (!stamp.exists)
            return QDomDocument();
        QMutexLocker locker(&m_mutex);
        auto it = m_files.constFind(path);
        if (it != m_files.constEnd() && it->stamp == stamp)
            return it->document;
        locker.unlock();

        QFile file(path);
        QDomDocument parsed;
        if (!file.open(QIODevice::ReadOnly) || !VXmlReader(guiFileMaximumSize).read(&parsed, &file))
            return QDomDocument();
        locker.relock();
        m_files.insert(path, Entry{stamp, parsed});
        return parsed;
    }

private:
    // The path of a GUI file named relative to the data folders; known tells
    // whether it was found before.
    QString locate(const QString &file, const VComponentData &componentData, const QString &component,
                   bool *known = nullptr)
    {
        const QString key = component + QLatin1Char('/') + file;
        {
            QMutexLocker locker(&m_mutex);
            const auto it = m_located.constFind(key);
            if (known)
                *known = it != m_located.constEnd();
            if (it != m_located.constEnd())
                return *it;
        }
        // GUI description files are data files of their component: "<component>/<file>".
        QString path = VStandardDirs::locate("data", component.isEmpty() ? file : key, componentData);
        if (path.isEmpty())
            path = VStandardDirs::locate("data", file, componentData);
        if (!path.isEmpty()) {
            QMutexLocker locker(&m_mutex);
            m_located.insert(key, path);
        }
        return path;
    }

    // Forgets where a file was found, once it is no longer there.
    void forget(const QString &file, const QString &component)
    {
        QMutexLocker locker(&m_mutex);
        m_located.remove(component + QLatin1Char('/') + file);
    }

    // Size and modification time as the file system gives them: a plain
    // stat, with no time zone to convert.
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        qint64 seconds = 0;
        qint64 nanoseconds = 0;

        static Stamp of(const QString &path)
        {
            Stamp stamp;
            QT_STATBUF info;
            if (QT_STAT(QFile::encodeName(path).constData(), &info) != 0)
                return stamp;
            stamp.exists = true;
            stamp.size = qint64(info.st_size);
            stamp.seconds = qint64(info.st_mtim.tv_sec);
            stamp.nanoseconds = qint64(info.st_mtim.tv_nsec);
            return stamp;
        }
        bool operator==(const Stamp &other) const
        {
            return exists == other.exists && size == other.size && seconds == other.seconds
                   && nanoseconds == other.nanoseconds;
        }
    };
    struct Entry {
        Stamp stamp;
        // Never handed out for writing: each client takes a copy of its own.
        QDomDocument document;
    };
    QMutex m_mutex;
    QHash<QString, Entry> m_files;
    QHash<QString, QString> m_located;
};

ParsedGuiFiles &parsedGuiFiles()
{
    static ParsedGuiFiles files;
    return files;
}

}

class VXMLGUIClientPrivate
{
public:
    mutable VActionCollection *collection = nullptr;
    VComponentData componentData;
    bool hasComponentData = false;
    QString xmlFile;
    QString localXMLFile;
    QString xml;
    QDomDocument document;
    // The document is still the process's parsed copy of the GUI file, read
    // but not yet taken over: the first access that might change it copies it.
    bool documentShared = false;

    QDomDocument &ownDocument()
    {
        if (documentShared) {
            document = document.cloneNode(true).toDocument();
            documentShared = false;
        }
        return document;
    }
    VXMLGUIFactory *factory = nullptr;
    VXMLGUIClient *parent = nullptr;
    QList<VXMLGUIClient *> children;
    QHash<QString, QList<QPointer<QAction>>> actionLists;
};

VXMLGUIClient::VXMLGUIClient()
    : d(new VXMLGUIClientPrivate)
{
}

VXMLGUIClient::VXMLGUIClient(VXMLGUIClient *parent)
    : d(new VXMLGUIClientPrivate)
{
    if (parent) {
        parent->insertChildClient(this);
    }
}

VXMLGUIClient::~VXMLGUIClient()
{
    if (d->factory) {
        d->factory->removeClient(this);
    }
    if (d->parent) {
        d->parent->removeChildClient(this);
    }
    const QList<VXMLGUIClient *> children = d->children;
    for (VXMLGUIClient *child : children) {
        child->d->parent = nullptr;
    }
    delete d->collection;
}

VActionCollection *VXMLGUIClient::actionCollection() const
{
    if (!d->collection) {
        d->collection = new VActionCollection;
        d->collection->setObjectName(QStringLiteral("VXMLGUIClient-VActionCollection"));
        d->collection->setParentGUIClient(const_cast<VXMLGUIClient *>(this));
    }
    return d->collection;
}

QAction *VXMLGUIClient::action(const char *name) const
{
    return action(QString::fromLatin1(name));
}

QAction *VXMLGUIClient::action(const QString &name) const
{
    return actionCollection()->action(name);
}

VComponentData VXMLGUIClient::componentData() const
{
    if (d->hasComponentData) {
        return d->componentData;
    }
    if (d->parent) {
        return d->parent->componentData();
    }
    return VGlobal::mainComponent();
}

void VXMLGUIClient::setComponentData(const VComponentData &componentData)
{
    d->componentData = componentData;
    d->hasComponentData = true;
}

QString VXMLGUIClient::componentName() const
{
    return QString::fromUtf8(componentData().componentName());
}

void VXMLGUIClient::aboutToUseGUI() const { }

void VXMLGUIClient::setXMLFile(const QString &file, bool merge, bool setXMLDoc)
{
    aboutToUseGUI();
    d->xmlFile = file;
    if (!setXMLDoc || file.isEmpty()) {
        return;
    }
    ParsedGuiFiles &files = parsedGuiFiles();
    const QDomDocument doc = QDir::isRelativePath(file) ? files.relativeDocument(file, componentData(), componentName())
                                                        : files.document(file);
    if (doc.isNull()) {
        return;
    }
    if (merge && !d->document.isNull()) {
        setDOMDocument(doc, true);
        return;
    }
    d->document = doc;
    d->documentShared = true;
}

QString VXMLGUIClient::xmlFile() const
{
    aboutToUseGUI();
    return d->xmlFile;
}

void VXMLGUIClient::setXML(const QString &document, bool merge)
{
    aboutToUseGUI();
    QDomDocument doc;
    if (!VXmlReader(guiFileMaximumSize).read(&doc, document)) {
        return;
    }
    setDOMDocument(doc, merge);
}

QString VXMLGUIClient::xml() const
{
    aboutToUseGUI();
    return d->document.toString();
}

QDomDocument VXMLGUIClient::domDocument() const
{
    aboutToUseGUI();
    return d->ownDocument();
}

QDomDocument VXMLGUIClient::domDocumentToRead() const
{
    aboutToUseGUI();
    return d->document;
}

void VXMLGUIClient::setDOMDocument(const QDomDocument &document, bool merge)
{
    aboutToUseGUI();
    if (merge && !d->document.isNull()) {
        QDomDocument &own = d->ownDocument();
        QDomElement root = own.documentElement();
        for (QDomNode n = document.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
            root.appendChild(own.importNode(n, true));
        }
        return;
    }
    d->document = document;
    d->documentShared = false;
}

VXMLGUIFactory *VXMLGUIClient::factory() const
{
    return d->factory;
}

void VXMLGUIClient::setFactory(VXMLGUIFactory *factory)
{
    d->factory = factory;
}

VXMLGUIClient *VXMLGUIClient::parentClient() const
{
    return d->parent;
}

void VXMLGUIClient::insertChildClient(VXMLGUIClient *child)
{
    if (!child || child == this || d->children.contains(child)) {
        return;
    }
    if (child->d->parent) {
        child->d->parent->removeChildClient(child);
    }
    d->children.append(child);
    child->d->parent = this;
}

void VXMLGUIClient::removeChildClient(VXMLGUIClient *child)
{
    if (d->children.removeAll(child) > 0) {
        child->d->parent = nullptr;
    }
}

QList<VXMLGUIClient *> VXMLGUIClient::childClients() const
{
    return d->children;
}

void VXMLGUIClient::plugActionList(const QString &name, const QList<QAction *> &actions)
{
    if (VXMLGUIClient *parent = parentClient()) {
        parent->plugActionList(name, actions);
        return;
    }
    // A second plug of the same list replaces the first.
    unplugActionList(name);
    QList<QPointer<QAction>> &list = d->actionLists[name];
    for (QAction *action : actions) {
        list.append(action);
    }
    if (d->factory) {
        d->factory->plugActionList(this, name);
    }
}

void VXMLGUIClient::unplugActionList(const QString &name)
{
    if (VXMLGUIClient *parent = parentClient()) {
        parent->unplugActionList(name);
        return;
    }
    if (!d->actionLists.contains(name)) {
        return;
    }
    if (d->factory) {
        d->factory->unplugActionList(this, name);
    }
    d->actionLists.remove(name);
}

QList<QAction *> VXMLGUIClient::pluggedActionList(const QString &name) const
{
    QList<QAction *> actions;
    const QList<QPointer<QAction>> list = d->actionLists.value(name);
    for (const QPointer<QAction> &action : list) {
        if (action) {
            actions.append(action);
        }
    }
    return actions;
}

void VXMLGUIClient::setLocalXMLFile(const QString &file)
{
    d->localXMLFile = file;
}

QString VXMLGUIClient::localXMLFile() const
{
    return d->localXMLFile;
}

QString VXMLGUIClient::findMostRecentXMLFile(const QStringList &files, QString &doc)
{
    QString best;
    QString bestText;
    uint bestVersion = 0;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        QDomDocument parsed;
        uint version = 0;
        if (VXmlReader(guiFileMaximumSize).read(&parsed, text)) {
            version = parsed.documentElement().attribute(QStringLiteral("version")).toUInt();
        }
        if (best.isEmpty() || version > bestVersion) {
            best = path;
            bestText = text;
            bestVersion = version;
        }
    }
    if (!best.isEmpty()) {
        doc = bestText;
    }
    return best;
}
