/*
 * Keeps one DOM document in memory for each bookmark file and hands out entries that point into
 * it. Callers edit those entries and then call emitChanged(), which saves the file and, if that
 * worked, sends a bus signal. A manager for the same path in another process answers the signal in
 * notifyChanged() by reading the file again. Both sides end by emitting changed().
 */
#include "vbookmarkmanager.h"

#include <vsavefile.h>
#include <vxmlreader.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace
{

const QString busPath = QStringLiteral("/VBookmarkManager");
const QString busInterface = QStringLiteral("org.vexa.VBookmarkManager");
const QString busSignal = QStringLiteral("bookmarksChanged");

// Registry of managers by absolute path, created on first use. The destructor takes its manager
// out, so no deleted one is handed out.
QHash<QString, VBookmarkManager *> &managers()
{
    static QHash<QString, VBookmarkManager *> all;
    return all;
}

QDomDocument emptyStore()
{
    QDomDocument doc(QStringLiteral("vexa-bookmarks"));
    doc.appendChild(
        doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("bookmarks"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1"));
    doc.appendChild(root);
    return doc;
}

// The store read from the file; false when the file holds something that
// is no store (it is then kept aside before the first write).
bool readStore(const QString &path, QDomDocument *doc)
{
    QFile file(path);
    // A missing or empty file counts as a new store, not as an unreadable one, so no copy is set
    // aside for it.
    if (!file.exists() || file.size() == 0) {
        *doc = emptyStore();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Parsed into a local document so that the caller's stays untouched on failure;
    // notifyChanged() relies on this to keep what it has.
    QDomDocument read;
    if (!VXmlReader().read(&read, &file) || read.documentElement().tagName() != QLatin1String("bookmarks"))
        return false;
    *doc = read;
    return true;
}

}

class VBookmarkManagerPrivate
{
public:
    QString path;
    QString name;
    QDomDocument doc;
    QString caption;
    bool browser = false;
    bool update = false;
    // The file could not be read: it is copied aside before it is replaced,
    // so that nothing of it is lost.
    mutable bool keepUnreadable = false;
};

VBookmarkManager *VBookmarkManager::managerForFile(const QString &bookmarksFile, const QString &name)
{
    const QString key = QFileInfo(bookmarksFile).absoluteFilePath();
    // For an unknown key the lookup inserts a null pointer, and the reference lets the new manager
    // fill that slot. The name counts only on the first call for a path. Symbolic links are not
    // resolved, so two paths to one file give two managers.
    VBookmarkManager *&manager = managers()[key];
    if (!manager)
        manager = new VBookmarkManager(key, name);
    return manager;
}

VBookmarkManager::VBookmarkManager(const QString &bookmarksFile, const QString &name)
    : QObject(QCoreApplication::instance())
    , d(new VBookmarkManagerPrivate)
{
    d->path = bookmarksFile;
    d->name = name;
    if (!readStore(d->path, &d->doc)) {
        d->doc = emptyStore();
        d->keepUnreadable = true;
    }
    // The empty service name accepts the signal from any sender, and notifyChanged() then filters
    // by path. The slot is matched by its text at run time, so its four strings must agree with
    // the message built in emitChanged().
    QDBusConnection::sessionBus().connect(QString(), busPath, busInterface, busSignal, this,
                                          SLOT(notifyChanged(QString, QString, QString, QString)));
}

VBookmarkManager::~VBookmarkManager()
{
    managers().remove(d->path);
    delete d;
}

QString VBookmarkManager::path() const
{
    return d->path;
}

VBookmarkGroup VBookmarkManager::root() const
{
    return VBookmarkGroup(d->doc.documentElement());
}

VBookmark VBookmarkManager::findByAddress(const QString &address) const
{
    VBookmark entry = root();
    // "/1/0" gives the steps "1" and "0". Skipping empty parts drops the one before the leading
    // slash, which would fail as a number; an empty address has no steps and returns the root.
    const QStringList steps = address.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        bool ok = false;
        int index = step.toInt(&ok);
        const VBookmarkGroup group = entry.toGroup();
        if (!ok || index < 0 || group.isNull())
            return VBookmark();
        entry = group.first();
        // Index 2 means first() and then next() twice; running out of entries leaves a null entry.
        while (index-- > 0 && !entry.isNull())
            entry = group.next(entry);
        if (entry.isNull())
            return VBookmark();
    }
    return entry;
}

void VBookmarkManager::setEditorOptions(const QString &caption, bool browser)
{
    d->caption = caption;
    d->browser = browser;
}

QString VBookmarkManager::editorCaption() const
{
    return d->caption;
}

void VBookmarkManager::setUpdate(bool update)
{
    d->update = update;
}

bool VBookmarkManager::updateEnabled() const
{
    return d->update;
}

bool VBookmarkManager::save() const
{
    QDir().mkpath(QFileInfo(d->path).absolutePath());
    // The copy is made before anything is written, and if it fails the save stops with the
    // original untouched. The flag is cleared after a successful copy, so later saves skip this.
    if (d->keepUnreadable && QFile::exists(d->path)) {
        const QString aside = d->path + QStringLiteral(".unreadable");
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(aside);
        if (!QFile::copy(d->path, aside))
            return false;
        d->keepUnreadable = false;
    }
    VSaveFile file(d->path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = d->doc.toByteArray(1);
    // A short write is aborted so that an incomplete store does not replace the file.
    if (file.write(bytes) != bytes.size()) {
        file.abort();
        return false;
    }
    return file.finalize();
}

bool VBookmarkManager::emitChanged()
{
    return emitChanged(root());
}

bool VBookmarkManager::emitChanged(const VBookmarkGroup &group)
{
    const bool written = save();
    const QString address = group.address();
    const QString caller = QString::number(QCoreApplication::applicationPid());
    // Other processes read the file anew, so they only hear of what was
    // written.
    if (written) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage message = QDBusMessage::createSignal(busPath, busInterface, busSignal);
            message << d->path << address << caller << bus.baseService();
            bus.send(message);
        }
    }
    // Emitted even when the write failed, because the document in memory has changed either way;
    // the return value reports the failure.
    emit changed(address, caller);
    return written;
}

void VBookmarkManager::notifyChanged(const QString &file, const QString &groupAddress, const QString &caller,
                                     const QString &sender)
{
    // The bus also delivers the signal to the process that sent it. That one has already emitted
    // changed(), and reading again would needlessly replace its document.
    if (file != d->path || sender == QDBusConnection::sessionBus().baseService())
        return;
    QDomDocument read;
    if (readStore(d->path, &read)) {
        // Entries fetched earlier still belong to the replaced document, so edits to them would no
        // longer be saved. Get them again from root() or findByAddress() after changed().
        d->doc = read;
        d->keepUnreadable = false;
    }
    emit changed(groupAddress, caller);
}
