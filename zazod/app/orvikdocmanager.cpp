/*
 * Owns the editor's documents and handles their lookup, closing, meta-information and session
 * restore. createDoc enters a document in m_docList in creation order, in m_docInfos with its
 * record, and in m_index with a growing number and its URL bucket; deleteDoc takes it out again.
 * Lookups rest on those numbers and on fileUnderUrl being run after a URL may have changed.
 * Closing goes through closeDocuments, which makes a fresh document when the list runs empty.
 * Restoring reads a first batch directly and the rest through restorePending, with
 * m_documentStillToRestore deciding when the error summary may show.
 */
#include "orvikdocmanager.h"

#include "orvikapp.h"
#include "orvikcontainer.h"
#include "orvikappdebugarea.h"
#include "orvikmainwindow.h"
#include "orviksavemodifieddialog.h"
#include "orviksession.h"
#include "orvikviewmanager.h"

#include <zazod/documentmanager.h>

#include <conduit/deletejob.h>
#include <penna/containerinterface.h>
#include <penna/document.h>
#include <penna/editor.h>
#include <penna/editorchooser.h>
#include <penna/modificationinterface.h>
#include <penna/parameterizedsessionconfiginterface.h>
#include <penna/sessionconfiginterface.h>
#include <penna/view.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vencodingfiledialog.h>
#include <vglobal.h>
#include <vmd5.h>
#include <vmessagebox.h>
#include <vprogressdialog.h>
#include <vlocalizedstring.h>
#include <vstandardguiitem.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace
{
// A session's documents restored before the windows come up, at most so
// many and for at most so long; the rest follow from the event loop. An
// ordinary session comes back whole before its windows, so that its panes
// show the documents they showed.
const int RestoredAtOnce = 256;
const int RestoredAtOnceMs = 2000;
// How long one turn of the event loop restores the rest.
const int RestoreTurnMs = 25;

QDateTime lastModified(const VUrl &url)
{
    return QFileInfo(url.toLocalFile()).lastModified();
}

// The document's identity as the instance service hands it out.
QString decimalToken(Penna::Document *doc)
{
    // The address printed as a signed decimal, so 0x1000 becomes "4096". It is unique only while
    // the document lives, since a later one can get the same address.
    return QString::number(qint64(reinterpret_cast<quintptr>(doc)));
}

// Whether a save may go to target: nothing local is there yet, or the user
// agrees to overwrite it.
bool confirmOverwrite(const VUrl &target, QWidget *parent)
{
    if (!target.isLocalFile() || !QFileInfo::exists(target.toLocalFile())) {
        return true;
    }
    return VMessageBox::warningContinueCancel(
               parent,
               i18n("A file named \"%1\" already exists. Are you sure you want to overwrite it?", target.fileName()),
               i18n("Overwrite File?"), VStandardGuiItem::overwrite(), VStandardGuiItem::cancel(), QString(),
               VMessageBox::Notify | VMessageBox::Dangerous)
           == VMessageBox::Continue;
}
}

ZazodDocManager::ZazodDocManager(QObject *parent)
    : QObject(parent)
{
    m_editor = Penna::EditorChooser::editor(QString(), true);
    if (!m_editor) {
        VMessageBox::error(nullptr, QStringLiteral("A Vexa text-editor component could not be found.\n"
                                                   "Please check your Vexa installation."));
        ::exit(1);
    }
    if (Penna::ContainerInterface *iface = qobject_cast<Penna::ContainerInterface *>(m_editor)) {
        iface->setContainer(new ZazodContainer(ZazodApp::self()));
    } else {
        vDebug(ZazodAppDebugArea).noquote() << "Editor does not support the container interface";
    }
    m_editor->readConfig(VGlobal::config().data());
    m_documentManager = new Zazod::DocumentManager(this);
    m_metaInfos = new VConfig(QStringLiteral("metainfos"), VConfig::NoGlobals, "appdata");
    // Last, because createDoc makes the document with m_editor and emits through
    // m_documentManager. It gives the list its first untitled document, which openUrl can reuse.
    createDoc();
}

ZazodDocManager::~ZazodDocManager()
{
    m_pendingRestore.reset();
    deleteTemporaryFiles();
    m_editor->writeConfig(VGlobal::config().data());
    // The documents are still alive here, being children deleted only by the QObject destructor,
    // so their state can still be read.
    if (m_saveMetaInfos) {
        saveMetaInfos(m_docList);
        expireMetaInfos();
    }
    qDeleteAll(m_docInfos);
    m_docInfos.clear();
    delete m_metaInfos;
    // The facade and the documents go with this object as its children.
}

ZazodDocManager *ZazodDocManager::self()
{
    ZazodApp *app = ZazodApp::self();
    return app ? app->documentManager() : nullptr;
}

uint ZazodDocManager::documents() const
{
    return uint(m_docList.size());
}

Penna::Document *ZazodDocManager::document(uint n) const
{
    return n < uint(m_docList.size()) ? m_docList.at(int(n)) : nullptr;
}

ZazodDocumentInfo *ZazodDocManager::documentInfo(Penna::Document *doc) const
{
    return m_docInfos.value(doc);
}

quint64 ZazodDocManager::numberOf(Penna::Document *doc) const
{
    const auto entry = m_index.constFind(doc);
    return entry == m_index.constEnd() ? 0 : entry->number;
}

int ZazodDocManager::findDocument(Penna::Document *doc) const
{
    const auto entry = m_index.constFind(doc);
    if (entry == m_index.constEnd()) {
        return -1;
    }
    // Documents are appended with ever larger numbers and removed without reordering, so the list
    // is sorted by number and can be searched in halves. With numbers 3, 7 and 9 listed and 7
    // wanted, the bound lands on index 1; the pointer check after it confirms the hit.
    const auto it = std::lower_bound(
        m_docList.cbegin(), m_docList.cend(), entry->number,
        [this](Penna::Document *listed, quint64 wanted) { return numberOf(listed) < wanted; });
    return it != m_docList.cend() && *it == doc ? int(it - m_docList.cbegin()) : -1;
}

namespace
{
// The key of a URL in the index. The toolkit's URLs compare an empty one
// without parts and one with empty parts as equal, but hash them apart.
QUrl urlKey(const QUrl &url)
{
    return url.isEmpty() ? QUrl() : url;
}
}

Penna::Document *ZazodDocManager::findDocument(const VUrl &url) const
{
    VUrl u(url);
    u.cleanPath();
    // A copy of the bucket, since refiling below changes m_docsByUrl. Only this one bucket is
    // searched, which is why code that loads or saves a document files it again afterwards: one
    // that took the URL unnoticed would not be found here.
    const QList<Penna::Document *> filed = m_docsByUrl.value(urlKey(u));
    Penna::Document *found = nullptr;
    QList<Penna::Document *> movedOn;
    for (Penna::Document *doc : filed) {
        // The filing may be stale, so the document's present URL decides. Of several documents
        // with this URL the lowest number, the oldest, wins, as buckets are kept in that order.
        if (doc->url() == u) {
            found = doc;
            break;
        }
        movedOn.append(doc);
    }
    for (Penna::Document *doc : qAsConst(movedOn)) {
        fileUnderUrl(doc);
    }
    return found;
}

void ZazodDocManager::removeFromBucket(const QUrl &key, Penna::Document *doc) const
{
    const auto bucket = m_docsByUrl.find(key);
    if (bucket == m_docsByUrl.end()) {
        return;
    }
    bucket.value().removeOne(doc);
    // An empty bucket goes, or the map would keep a key for each URL a document ever had.
    if (bucket.value().isEmpty()) {
        m_docsByUrl.erase(bucket);
    }
}

void ZazodDocManager::fileUnderUrl(Penna::Document *doc) const
{
    const auto entry = m_index.find(doc);
    // A document without an entry is ignored: unfile needs the entry to find the bucket, so a
    // pointer filed without one could never be taken out.
    if (entry == m_index.end()) {
        return;
    }
    const QUrl key = urlKey(doc->url());
    if (entry->filed) {
        if (entry->filedUnder == key) {
            return;
        }
        // Uses the old key, so it must run before filedUnder is overwritten.
        removeFromBucket(entry->filedUnder, doc);
    }
    entry->filedUnder = key;
    entry->filed = true;
    QList<Penna::Document *> &bucket = m_docsByUrl[key];
    const auto at = std::lower_bound(
        bucket.begin(), bucket.end(), entry->number,
        [this](Penna::Document *other, quint64 wanted) { return numberOf(other) < wanted; });
    // Inserted by number, not appended: into a bucket holding 2 and 9, document 5 goes between
    // them, which keeps the oldest first for findDocument.
    bucket.insert(at, doc);
}

void ZazodDocManager::unfile(Penna::Document *doc)
{
    const auto entry = m_index.constFind(doc);
    if (entry == m_index.constEnd()) {
        return;
    }
    // The bucket is found through the entry, so the entry goes last.
    if (entry->filed) {
        removeFromBucket(entry->filedUnder, doc);
    }
    m_index.erase(entry);
}

void ZazodDocManager::documentUrlChanged(Penna::Document *doc)
{
    fileUnderUrl(doc);
}

bool ZazodDocManager::isOpen(VUrl url) const
{
    return findDocument(url) != nullptr;
}

QList<Penna::Document *> ZazodDocManager::modifiedDocumentList() const
{
    QList<Penna::Document *> modified;
    for (Penna::Document *doc : m_docList) {
        if (doc->isModified()) {
            modified.append(doc);
        }
    }
    return modified;
}

void ZazodDocManager::setSuppressOpeningErrorDialogs(bool suppress)
{
    m_suppressOpeningErrorDialogs = suppress;
}

Penna::Document *ZazodDocManager::createDoc(const ZazodDocumentInfo &info)
{
    vDebug(ZazodAppDebugArea).noquote() << "createDoc";
    Penna::Document *doc = m_editor->createDocument(this);

    const bool modifiedNotification = VConfigGroup(VGlobal::config(), QStringLiteral("General"))
                                          .readEntry("Modified Notification", false);
    if (Penna::ModificationInterface *iface = qobject_cast<Penna::ModificationInterface *>(doc)) {
        // With the notification on, the application's own dialog asks about changes on disk.
        iface->setModifiedOnDiskWarning(!modifiedNotification);
    }

    m_docList.append(doc);
    m_docInfos.insert(doc, new ZazodDocumentInfo(info));
    // The number must exceed all earlier ones, because list and buckets are searched by it. The
    // entry has to exist before fileUnderUrl, which ignores a document without one.
    m_index.insert(doc, IndexEntry{m_nextDocNumber++, QUrl(), false});
    fileUnderUrl(doc);
    connect(doc, &Penna::Document::documentUrlChanged, this, &ZazodDocManager::documentUrlChanged);

    connect(doc, &Penna::Document::modifiedChanged, this, &ZazodDocManager::slotModChanged1);
    // Connected by signature text, which Qt matches at run time: a change to the parameter list
    // must be made in both strings, or the connection fails with only a warning.
    connect(doc, SIGNAL(modifiedOnDisk(Penna::Document *, bool, Penna::ModificationInterface::ModifiedOnDiskReason)),
            this,
            SLOT(slotModifiedOnDisc(Penna::Document *, bool, Penna::ModificationInterface::ModifiedOnDiskReason)));

    // Announced once the lists are complete, so receivers can look the document up.
    emit m_documentManager->documentCreated(doc);
    emit documentCreated(doc);
    return doc;
}

void ZazodDocManager::deleteDoc(Penna::Document *doc)
{
    ZazodApp::self()->emitDocumentClosed(decimalToken(doc));
    vDebug(ZazodAppDebugArea) << "deleting document with name:" << doc->documentName();
    emit m_documentManager->documentWillBeDeleted(doc);
    delete m_docInfos.take(doc);
    m_tempFiles.remove(doc);
    // The search needs the number in m_index, so it has to run before unfile().
    const int index = findDocument(doc);
    if (index >= 0) {
        m_docList.removeAt(index);
    }
    unfile(doc);
    delete doc;
    // The pointer now names a deleted object: receivers may compare it with what they stored but
    // not follow it.
    emit documentDeleted(doc);
    emit m_documentManager->documentDeleted(doc);
}

void ZazodDocManager::loadUrl(Penna::Document *doc, const VUrl &u)
{
    doc->setSuppressOpeningErrorDialogs(m_suppressOpeningErrorDialogs);
    // True means that loadMetaInfos has already opened the file; only otherwise is a plain open
    // left to do.
    if (!loadMetaInfos(doc, u)) {
        doc->openUrl(u);
    }
    doc->setSuppressOpeningErrorDialogs(false);
    // The document has the URL now, even while it is still being fetched.
    fileUnderUrl(doc);
}

Penna::Document *ZazodDocManager::openUrl(const VUrl &url, const QString &encoding, bool isTempFile,
                                          const ZazodDocumentInfo &info)
{
    VUrl u(url);
    u.cleanPath();

    // A lone, untouched, untitled document is used instead of a second one beside it. A single
    // typed character makes isModified() true and sends the URL to a new document.
    if (m_docList.size() == 1 && !m_docList.first()->isModified() && m_docList.first()->url().isEmpty()) {
        Penna::Document *doc = m_docList.first();
        doc->setEncoding(encoding);
        if (!u.isEmpty()) {
            doc->setSuppressOpeningErrorDialogs(m_suppressOpeningErrorDialogs);
            *m_docInfos.value(doc) = info;
            if (!loadMetaInfos(doc, u)) {
                doc->openUrl(u);
            } else if (!encoding.isEmpty()) {
                // The stored session settings can bring an encoding with them, so one the caller
                // asked for is set again after they apply.
                doc->setEncoding(encoding);
            }
            doc->setSuppressOpeningErrorDialogs(false);
            fileUnderUrl(doc);
            if (isTempFile) {
                recordTemporaryFile(doc, u);
            }
        }
        // From now on each change of its modified state saves its meta-information.
        connect(doc, &Penna::Document::modifiedChanged, this, &ZazodDocManager::slotModChanged, Qt::UniqueConnection);
        emit initialDocumentReplaced();
        return doc;
    }

    if (!u.isEmpty()) {
        // The open document is returned as it is: encoding, info and isTempFile have no effect on
        // it.
        if (Penna::Document *open = findDocument(u)) {
            return open;
        }
    }

    Penna::Document *doc = createDoc(info);
    doc->setEncoding(encoding);
    if (!u.isEmpty()) {
        loadUrl(doc, u);
        // A temporary file opened beside other documents (a second one on the
        // command line, one handed over by another instance) is one too.
        if (isTempFile) {
            recordTemporaryFile(doc, u);
        }
    }
    return doc;
}

void ZazodDocManager::recordTemporaryFile(Penna::Document *doc, const VUrl &u)
{
    if (u.isLocalFile() && QFile::exists(u.toLocalFile())) {
        m_tempFiles.insert(doc, qMakePair(u, lastModified(u)));
        vDebug(ZazodAppDebugArea) << "temporary file will be deleted after use unless modified: " << u.prettyUrl();
    }
}

void ZazodDocManager::deleteTemporaryFiles()
{
    // The application quits with these documents still open. Nobody is left
    // to ask, so a file changed since it was opened stays where it is.
    for (auto it = m_tempFiles.constBegin(); it != m_tempFiles.constEnd(); ++it) {
        finishTemporaryFile(it.value(), false);
    }
    m_tempFiles.clear();
}

void ZazodDocManager::finishTemporaryFile(const QPair<VUrl, QDateTime> &entry, bool closing)
{
    const QString shown = entry.first.pathOrUrl();
    // The stamp taken at opening decides: an untouched file stamped 10:00 still reads 10:00 and
    // goes; one rewritten at 10:05 is kept, unless the user, asked only while closing, agrees to
    // delete it.
    bool remove = lastModified(entry.first) <= entry.second;
    if (!remove && closing) {
        remove = VMessageBox::questionYesNo(ZazodApp::self()->activeMainWindow(),
                                            QStringLiteral("The supposedly temporary file %1 has been modified. "
                                                           "Do you want to delete it anyway?")
                                                .arg(shown),
                                            QStringLiteral("Delete File?"))
                 == VMessageBox::Yes;
    }
    if (remove) {
        if (closing) {
            Conduit::del(entry.first, Conduit::HideProgressInfo);
        } else {
            // No event loop runs a job any more; the file is a local one.
            QFile::remove(entry.first.toLocalFile());
        }
        vDebug(ZazodAppDebugArea).nospace().noquote() << "Deleted temporary file " << entry.first.prettyUrl();
    } else {
        vDebug(ZazodAppDebugArea).nospace().noquote()
            << "The supposedly temporary file \"" << shown
            << "\" have been modified since loaded, and has not been deleted.";
    }
}

QList<Penna::Document *> ZazodDocManager::openUrls(const QList<VUrl> &urls, const QString &encoding, bool isTempFile,
                                                   const ZazodDocumentInfo &info)
{
    emit m_documentManager->aboutToLoadDocuments();
    QList<Penna::Document *> docs;
    for (const VUrl &url : urls) {
        docs.append(openUrl(url, encoding, isTempFile, info));
    }
    emit m_documentManager->documentsLoaded(docs);
    return docs;
}

bool ZazodDocManager::closeDocuments(const QList<Penna::Document *> &docs, bool closeUrl)
{
    if (docs.isEmpty()) {
        return false;
    }
    // Runs while the documents still have their URLs and state, since each entry is named by the
    // URL and holds that state.
    saveMetaInfos(docs);
    emit m_documentManager->aboutToDeleteDocuments(docs);

    ZazodApp *app = ZazodApp::self();
    for (Penna::Document *doc : docs) {
        // A document that refuses ends the whole run. Those before it in docs are already deleted,
        // so after false the caller must not use its pointers unchecked.
        if (closeUrl && !doc->closeUrl()) {
            return false;
        }
        for (int i = 0; i < app->mainWindows(); ++i) {
            app->mainWindow(i)->viewManager()->closeViews(doc);
        }
        if (closeUrl && m_tempFiles.contains(doc)) {
            finishTemporaryFile(m_tempFiles.take(doc), true);
        }
        deleteDoc(doc);
    }

    // Every requested document was closed, so none is left of the list.
    emit m_documentManager->documentsDeleted(QList<Penna::Document *>());

    // Keeps at least one document in being, which lets closeInBulk activate document(0).
    if (m_docList.isEmpty()) {
        createDoc();
    }
    return true;
}

bool ZazodDocManager::closeDocument(Penna::Document *doc, bool closeUrl)
{
    if (!doc) {
        return false;
    }
    return closeDocuments(QList<Penna::Document *>() << doc, closeUrl);
}

void ZazodDocManager::setViewActivationBlocked(bool blocked)
{
    ZazodApp *app = ZazodApp::self();
    for (int i = 0; i < app->mainWindows(); ++i) {
        app->mainWindow(i)->viewManager()->setViewActivationBlocked(blocked);
    }
}

bool ZazodDocManager::closeInBulk(const QList<Penna::Document *> &docs, bool closeUrl)
{
    // Blocked for the whole run, so the windows settle on a view once at the end instead of after
    // each closed document.
    setViewActivationBlocked(true);
    const bool result = closeDocuments(docs, closeUrl);
    // Also after a refusal: the windows show the first document again.
    ZazodApp *app = ZazodApp::self();
    for (int i = 0; i < app->mainWindows(); ++i) {
        ZazodViewManager *viewManager = app->mainWindow(i)->viewManager();
        viewManager->setViewActivationBlocked(false);
        viewManager->activateView(document(0));
    }
    return result;
}

bool ZazodDocManager::closeOtherDocuments(Penna::Document *doc)
{
    // A copy, because deleteDoc shortens m_docList while the documents are being closed.
    QList<Penna::Document *> docs = m_docList;
    docs.removeAll(doc);
    return closeInBulk(docs, true);
}

bool ZazodDocManager::closeOtherDocuments(uint n)
{
    // An index past the list names no document: close nothing rather than everything.
    Penna::Document *doc = document(n);
    return doc ? closeOtherDocuments(doc) : false;
}

bool ZazodDocManager::closeAllDocuments(bool closeUrl)
{
    const QList<Penna::Document *> docs = m_docList;
    const bool closed = closeInBulk(docs, closeUrl);
    // What a restore had still to open goes with the documents it joins.
    if (closed) {
        cancelPendingRestores();
    }
    return closed;
}

bool ZazodDocManager::closeDocumentList(QList<Penna::Document *> docs)
{
    setViewActivationBlocked(true);
    QList<Penna::Document *> modified;
    for (Penna::Document *doc : qAsConst(docs)) {
        if (doc->isModified()) {
            modified.append(doc);
        }
    }
    // Asked once for all modified documents together. On a refusal the block is lifted before
    // returning, or the windows would stay unable to change views.
    if (!modified.isEmpty() && !ZazodSaveModifiedDialog::queryClose(nullptr, modified)) {
        setViewActivationBlocked(false);
        return false;
    }
    // The save dialog has settled the unsaved changes: no document is asked again.
    const bool result = closeDocuments(docs, false);
    ZazodApp *app = ZazodApp::self();
    for (int i = 0; i < app->mainWindows(); ++i) {
        ZazodViewManager *viewManager = app->mainWindow(i)->viewManager();
        viewManager->setViewActivationBlocked(false);
        // Unlike closeInBulk, a window whose active view survived keeps it; only one left without
        // goes to the first document.
        if (viewManager->activeView()) {
            viewManager->reactivateActiveView();
        } else {
            viewManager->activateView(document(0));
        }
    }
    return result;
}

void ZazodDocManager::closeOrphaned()
{
    QList<Penna::Document *> orphaned;
    for (Penna::Document *doc : qAsConst(m_docList)) {
        // documentOpened clears openSucceeded when a restore fails. The failures are gathered
        // first because closing changes m_docList.
        if (!m_docInfos.value(doc)->openSucceeded) {
            orphaned.append(doc);
        }
    }
    closeDocuments(orphaned, true);
}

bool ZazodDocManager::queryCloseDocuments(ZazodMainWindow *window)
{
    const uint count = documents();
    const QList<Penna::Document *> docs = m_docList;
    for (Penna::Document *doc : docs) {
        // An untitled document with changes needs a file name, so it is handled here; the others
        // ask for themselves through queryClose().
        if (doc->url().isEmpty() && doc->isModified()) {
            const int answer = VMessageBox::warningYesNoCancel(
                window,
                QStringLiteral("<p>The document '%1' has been modified, but not saved.</p>"
                               "<p>Do you want to save your changes or discard them?</p>")
                    .arg(doc->documentName()),
                QStringLiteral("Close Document"), VStandardGuiItem::save(), VStandardGuiItem::discard());
            if (answer == VMessageBox::Cancel) {
                return false;
            }
            if (answer == VMessageBox::Yes) {
                const VEncodingFileDialog::Result r = VEncodingFileDialog::getSaveUrlAndEncoding(
                    doc->encoding(), QString(), QString(), window, QStringLiteral("Save As"));
                doc->setEncoding(r.encoding);
                // The dialog asks nothing about a file that is there already.
                if (!r.URLs.isEmpty() && !confirmOverwrite(r.URLs.first(), window)) {
                    return false;
                }
                // No URL means the file dialog was cancelled, which stops the closing just as a
                // failed save does.
                const bool saved = !r.URLs.isEmpty() && doc->saveAs(r.URLs.first());
                fileUnderUrl(doc);
                if (!saved) {
                    return false;
                }
            }
        } else if (!doc->queryClose()) {
            return false;
        }
    }
    // The loop ran over a copy, and events are still handled while its dialogs are up, so a
    // document opened meanwhile was not asked. Going from 3 documents to 4 aborts the closing.
    if (documents() > count) {
        VMessageBox::information(window,
                                 QStringLiteral("New file opened while trying to close Zazod, closing aborted."),
                                 QStringLiteral("Closing Aborted"));
        return false;
    }
    return true;
}

void ZazodDocManager::saveAll()
{
    const QList<Penna::Document *> docs = m_docList;
    saveSelected(docs);
}

void ZazodDocManager::saveSelected(const QList<Penna::Document *> &docs)
{
    for (Penna::Document *doc : docs) {
        if (doc->isModified()) {
            doc->documentSave();
            fileUnderUrl(doc);
        }
    }
}

void ZazodDocManager::reloadAll()
{
    const QList<Penna::Document *> docs = m_docList;
    for (Penna::Document *doc : docs) {
        ZazodDocumentInfo *info = m_docInfos.value(doc);
        // Documents changed on disk are passed over and left to the prompt below, where the user
        // decides.
        if (info && !info->modifiedOnDisk) {
            doc->documentReload();
            fileUnderUrl(doc);
        }
    }
    if (ZazodMainWindow *window = ZazodApp::self()->activeMainWindow()) {
        window->showModOnDiskPrompt();
    }
}

void ZazodDocManager::slotModifiedOnDisc(Penna::Document *doc, bool modified,
                                         Penna::ModificationInterface::ModifiedOnDiskReason reason)
{
    ZazodDocumentInfo *info = m_docInfos.value(doc);
    if (!info) {
        return;
    }
    info->modifiedOnDisk = modified;
    info->modifiedOnDiskReason = reason;
    slotModChanged1(doc);
}

void ZazodDocManager::slotModChanged1(Penna::Document *doc)
{
    ZazodDocumentInfo *info = m_docInfos.value(doc);
    if (!info || !info->modifiedOnDisk) {
        return;
    }
    if (ZazodMainWindow *window = ZazodApp::self()->activeMainWindow()) {
        // Queued, so the window acts only after the document's signal has returned. The slot is
        // found by name at run time and, the call being queued, its argument type must be
        // registered with Qt's meta-type system.
        QMetaObject::invokeMethod(window, "queueModifiedOnDisc", Qt::QueuedConnection, Q_ARG(Penna::Document *, doc));
    }
}

void ZazodDocManager::slotModChanged(Penna::Document *doc)
{
    // saveMetaInfos skips modified documents, so of the two changes only the one back to
    // unmodified, as after a save, writes an entry.
    saveMetaInfos(QList<Penna::Document *>() << doc);
}

// Meta-information

bool ZazodDocManager::computeUrlMD5(const VUrl &url, QByteArray &digest)
{
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (path.isEmpty()) {
        return false;
    }
    QFile file(path);
    // Only regular files are read, since a pipe or device might never come to an end. digest is
    // left untouched on failure.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    VMD5 md5;
    if (!md5.update(file)) {
        return false;
    }
    digest = md5.hexDigest();
    file.close();
    return true;
}

void ZazodDocManager::saveMetaInfos(const QList<Penna::Document *> &docs)
{
    if (!m_saveMetaInfos) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (Penna::Document *doc : docs) {
        QByteArray digest;
        // The settings of a modified document belong to text that is not on disk, while the digest
        // stands for the file, so the pair would not fit.
        if (doc->isModified() || !documentMD5(doc, digest)) {
            continue;
        }
        VConfigGroup group(m_metaInfos, doc->url().prettyUrl());
        if (Penna::SessionConfigInterface *iface = qobject_cast<Penna::SessionConfigInterface *>(doc)) {
            iface->writeSessionConfig(group);
        }
        group.writeEntry("MD5", digest.constData());
        group.writeEntry("Time", now);
    }
    m_metaInfos->sync();
}

bool ZazodDocManager::documentMD5(Penna::Document *doc, QByteArray &digest)
{
    // The document's own checksum is raw bytes and is turned to hex to compare with hexDigest():
    // bytes 0x0a 0xff become "0aff". Without one the file itself is digested.
    const QByteArray own = doc->checksum();
    if (own.isEmpty()) {
        return computeUrlMD5(doc->url(), digest);
    }
    digest = own.toHex();
    return true;
}

bool ZazodDocManager::loadMetaInfos(Penna::Document *doc, const VUrl &url)
{
    // False asks the caller to open the file itself. The group name must be formed exactly as in
    // saveMetaInfos.
    if (!m_saveMetaInfos || !m_metaInfos->hasGroup(url.prettyUrl())) {
        return false;
    }
    VConfigGroup group(m_metaInfos, url.prettyUrl());
    auto *iface = qobject_cast<Penna::ParameterizedSessionConfigInterface *>(doc);
    const ZazodDocumentInfo *info = m_docInfos.value(doc);
    const bool skipEncoding = info && info->openedFromDialog;
    const unsigned long flags = skipEncoding ? Penna::ParameterizedSessionConfigInterface::SkipEncoding
                                             : Penna::ParameterizedSessionConfigInterface::SkipNone;

    // When the entry would not change how the file is read (its encoding is
    // the document's already), the file is read once: the document opens it
    // and digests it as it loads, and the rest of the entry applies when
    // that digest is the stored one. Otherwise the file is digested first,
    // so that the encoding can go in before the load.
    const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : QString());
    const QString storedEncoding = group.readEntry("Encoding", QString());
    // With "UTF-8" stored and already set, or nothing stored, one read is enough. If "UTF-8" is
    // stored and the document has another encoding, the test fails and the path further down
    // applies the entry instead.
    if (iface && file.isFile() && file.isReadable()
        && (skipEncoding || storedEncoding.isEmpty() || storedEncoding == doc->encoding())) {
        doc->openUrl(url);
        QByteArray digest;
        if (documentMD5(doc, digest)) {
            if (QString::fromLatin1(digest) == group.readEntry("MD5", QString())) {
                // SkipUrl, because the file is open already and taking the URL from the entry
                // could open it a second time.
                iface->readParameterizedSessionConfig(group,
                                                      flags | Penna::ParameterizedSessionConfigInterface::SkipEncoding
                                                          | Penna::ParameterizedSessionConfigInterface::SkipUrl);
            } else {
                group.deleteGroup();
            }
            m_metaInfos->sync();
        }
        return doc->url() == url;
    }

    bool ok = true;
    QByteArray digest;
    // A file that cannot be digested, a remote one for instance, leaves ok true but the document
    // unopened, so the URL comparison at the end returns false and the caller opens it.
    if (computeUrlMD5(url, digest)) {
        if (QString::fromLatin1(digest) == group.readEntry("MD5", QString())) {
            if (iface) {
                // No SkipUrl here: reading the entry also opens the file, in the stored encoding.
                iface->readParameterizedSessionConfig(group, flags);
            }
        } else {
            group.deleteGroup();
            ok = false;
        }
        m_metaInfos->sync();
    }
    return ok && doc->url() == url;
}

void ZazodDocManager::expireMetaInfos()
{
    if (m_daysMetaInfos <= 0) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
    const QStringList groups = m_metaInfos->groupList();
    for (const QString &name : groups) {
        // An entry without a time counts as written in 1970, so it is very old.
        const QDateTime time = m_metaInfos->group(name).readEntry("Time", epoch);
        // With 30 days set, an entry from 30 days ago stays and one from 31 days ago goes.
        if (time.daysTo(now) > m_daysMetaInfos) {
            m_metaInfos->deleteGroup(name);
        }
    }
}

// The open-document list of a session

void ZazodDocManager::saveDocumentList(VConfig *config)
{
    const int pending = pendingRestores();
    VConfigGroup openDocuments(config, QStringLiteral("Open Documents"));
    // Counts both kinds, so that a session saved in the middle of a restore keeps its waiting
    // documents.
    openDocuments.writeEntry("Count", m_docList.size() + pending);
    for (int i = 0; i < m_docList.size(); ++i) {
        VConfigGroup group(config, QStringLiteral("Document %1").arg(i));
        if (auto *iface = qobject_cast<Penna::ParameterizedSessionConfigInterface *>(m_docList.at(i))) {
            iface->writeParameterizedSessionConfig(group, Penna::ParameterizedSessionConfigInterface::SkipNone);
        }
    }
    // The documents a restore has not reached yet stay in the session as
    // they were read.
    for (int i = 0; i < pending; ++i) {
        // Waiting documents are renumbered to follow the live ones. If 250 are open and the copy
        // still holds 256 to 299, old number 256 is written as 250 and 299 as 293; the count is
        // 294.
        VConfigGroup group(config, QStringLiteral("Document %1").arg(m_docList.size() + i));
        // Clears what an earlier save left under this number, or its keys would mix with the new
        // ones.
        group.deleteGroup();
        const QMap<QString, QString> entries = m_pendingRestore->entryMap(documentGroup(m_pendingNext + i));
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            group.writeEntry(it.key(), it.value());
        }
    }
}

QString ZazodDocManager::documentGroup(int i)
{
    return QStringLiteral("Document %1").arg(i);
}

void ZazodDocManager::restoreDocumentList(VConfig *config)
{
    cancelPendingRestores();
    const int stored = VConfigGroup(config, QStringLiteral("Open Documents")).readEntry("Count", 0);
    const int count = ZazodSession::heldEntries(config, QStringLiteral("Document "), stored);
    if (count <= 0) {
        return;
    }
    int now = qMin(count, RestoredAtOnce);

    VProgressDialog *progress = new VProgressDialog(nullptr, QStringLiteral("Starting Up"),
                                                    QStringLiteral("Reopening files from the last session..."));
    progress->setModal(true);
    progress->setAllowCancel(false);
    progress->progressBar()->setRange(0, now);
    progress->show();

    // One count for the loop itself, so that documents completing while it
    // still runs cannot bring the summary before the last one is asked.
    m_documentStillToRestore = 1;
    m_openingErrors.clear();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < now; ++i) {
        restoreDocument(VConfigGroup(config, documentGroup(i)), i == 0);
        progress->progressBar()->setValue(i + 1);
        // Lowering now ends the loop. With 1000 documents it starts at 256; if two seconds are up
        // after the 40th, it becomes 40 and the other 960 wait. The check comes after the work, so
        // at least one document is restored here.
        if (clock.elapsed() >= RestoredAtOnceMs) {
            now = i + 1;
        }
    }
    delete progress;

    if (now == count) {
        restoredOne();
        return;
    }
    // The rest from the event loop, a few at a time: the windows show and
    // answer while a large session is still coming in. They are copied, so
    // that what happens to the session's configuration meanwhile (a rename
    // drops it) cannot touch them. The copy lives in memory only: nothing
    // is written to it persistently, so it never writes its file, and what
    // that file might hold is hidden group by group.
    const VConfig::WriteConfigFlags memoryOnly;
    m_pendingRestore.reset(
        new VConfig(QDir::temp().filePath(QStringLiteral("zazod-restore-%1").arg(QCoreApplication::applicationPid())),
                    VConfig::SimpleConfig));
    for (int i = now; i < count; ++i) {
        const QString name = documentGroup(i);
        const QMap<QString, QString> entries = config->entryMap(name);
        m_pendingRestore->deleteGroup(name, memoryOnly);
        VConfigGroup copy(m_pendingRestore.data(), name);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            copy.writeEntry(it.key(), it.value(), memoryOnly);
        }
    }
    // The waiting range runs from m_pendingNext up to but not including m_pendingEnd, numbered as
    // in the session.
    m_pendingNext = now;
    m_pendingEnd = count;
    QTimer::singleShot(0, this, &ZazodDocManager::restorePending);
}

void ZazodDocManager::restoreDocument(const VConfigGroup &group, bool first)
{
    // The first stored document takes over the first listed one, such as the untitled one from
    // startup, so that it is not left empty beside the session.
    Penna::Document *doc = first && !m_docList.isEmpty() ? m_docList.first() : createDoc();
    auto *iface = qobject_cast<Penna::ParameterizedSessionConfigInterface *>(doc);
    if (iface) {
        // Only documents asked to read their group report back; the summary waits for them.
        ++m_documentStillToRestore;
        doc->setSuppressOpeningErrorDialogs(true);
        // Unique, so that a document used by two restores in a row does not report twice and lower
        // the count too far.
        connect(doc, &Penna::Document::completed, this, &ZazodDocManager::documentOpened, Qt::UniqueConnection);
        connect(doc, &Penna::Document::canceled, this, &ZazodDocManager::documentOpened, Qt::UniqueConnection);
        // The count was raised before this call, because the document may complete inside it.
        iface->readParameterizedSessionConfig(group, Penna::ParameterizedSessionConfigInterface::SkipNone);
        fileUnderUrl(doc);
    } else {
        doc->setSuppressOpeningErrorDialogs(false);
    }
}

void ZazodDocManager::restorePending()
{
    if (!m_pendingRestore) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // At least one each turn; the turn ends once it has taken its share.
    do {
        // Advanced before the document is made, so that a session saved during the load does not
        // count it both as open and as waiting.
        const int i = m_pendingNext++;
        // Read from the copy; the document keeps nothing of the group.
        restoreDocument(VConfigGroup(m_pendingRestore.data(), documentGroup(i)), false);
    } while (m_pendingRestore && m_pendingNext < m_pendingEnd && clock.elapsed() < RestoreTurnMs);
    // Loading can run code that cancels the restore, which has then given back the loop's count
    // already.
    if (!m_pendingRestore) {
        return;
    }
    if (m_pendingNext < m_pendingEnd) {
        QTimer::singleShot(0, this, &ZazodDocManager::restorePending);
        return;
    }
    m_pendingRestore.reset();
    restoredOne();
}

int ZazodDocManager::pendingRestores() const
{
    return m_pendingRestore ? m_pendingEnd - m_pendingNext : 0;
}

void ZazodDocManager::cancelPendingRestores()
{
    if (!m_pendingRestore) {
        return;
    }
    m_pendingRestore.reset();
    m_pendingNext = m_pendingEnd = 0;
    // The documents asked so far still report, so the loop's own count is given back and their
    // errors are shown.
    restoredOne();
}

void ZazodDocManager::restoredOne()
{
    --m_documentStillToRestore;
    // Three documents and the loop make 4; each completion and the end of the loop take one away,
    // and the last to arrive, whichever it is, brings 0. The summary then shows from the event
    // loop, outside the document's signal.
    if (m_documentStillToRestore == 0) {
        QTimer::singleShot(0, this, &ZazodDocManager::showRestoreErrors);
    }
}

void ZazodDocManager::documentOpened()
{
    // sender() is only set while a signal is being delivered, so this must stay a slot of the
    // documents and not be called directly.
    Penna::Document *doc = qobject_cast<Penna::Document *>(sender());
    if (!doc) {
        return;
    }
    doc->setSuppressOpeningErrorDialogs(false);
    // One report per document: a later completed(), after a reload say, must not lower the count
    // again, nor canceled() after completed().
    disconnect(doc, &Penna::Document::completed, this, &ZazodDocManager::documentOpened);
    disconnect(doc, &Penna::Document::canceled, this, &ZazodDocManager::documentOpened);
    fileUnderUrl(doc);
    if (doc->openingError()) {
        m_openingErrors += QLatin1Char('\n') + doc->openingErrorMessage() + QStringLiteral("\n\n");
        if (ZazodDocumentInfo *info = m_docInfos.value(doc)) {
            info->openSucceeded = false;
        }
    }
    restoredOne();
}

void ZazodDocManager::showRestoreErrors()
{
    if (!m_openingErrors.isEmpty()) {
        VMessageBox::information(nullptr, m_openingErrors, QStringLiteral("Errors/Warnings while opening documents"));
        m_openingErrors.clear();
    }
}
