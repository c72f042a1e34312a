// The component's opening, watching, reloading, closing, saving and
// session members.

#include "part.h"

#include "annotations.h"
#include "compressedinput.h"
#include "document.h"
#include "embeddedfile.h"
#include "page.h"
#include "pageview.h"
#include "presentationwidget.h"
#include "searchwidget.h"
#include "settings.h"
#include "sidebar.h"
#include "thumbnaillist.h"
#include "toc.h"

#include <conduit/filecopyjob.h>
#include <conduit/job.h>
#include <conduit/netaccess.h>
#include <plexa/browserextension.h>
#include <vactioncollection.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vdirwatch.h>
#include <vfiledialog.h>
#include <vfilterdev.h>
#include <vicon.h>
#include <vjob.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vpassworddialog.h>
#include <vstandarddirs.h>
#include <vstandardguiitem.h>
#include <vtemporaryfile.h>
#include <vwallet.h>
#include <vxmlguifactory.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopedPointer>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace Perusa
{

namespace
{

const char archiveMimeType[] = "application/vnd.vexa.perusa-archive";
// A reload waits this long after the last change notice.
const int reloadDelayMs = 750;

// The target a symbolic link names, made absolute against the link's folder
// but not followed any further; empty for anything that is no link.
QString readLinkTarget(const QString &path)
{
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
    if (length <= 0)
        return QString();
    const QString target = QFile::decodeName(buffer.left(int(length)));
    return QDir::cleanPath(QFileInfo(path).absoluteDir().absoluteFilePath(target));
}

QAction *actionForExportFormat(const ExportFormat &format, QObject *parent)
{
    QAction *action = new QAction(format.description(), parent);
    if (!format.icon().isNull())
        action->setIcon(format.icon());
    return action;
}

bool isArchiveType(const VMimeType::Ptr &mime)
{
    return mime && mime->is(QLatin1String(archiveMimeType));
}

}

// Puts a file, its folder and (for a symbolic link) the link's target under watch.
void addFileToWatcher(VDirWatch *watcher, const QString &filePath)
{
    if (!watcher->contains(filePath))
        watcher->addFile(filePath);
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!watcher->contains(folder))
        watcher->addDir(folder);
    const QString target = readLinkTarget(filePath);
    if (!target.isEmpty())
        watcher->addFile(target);
}

// ---- opening ----------------------------------------------------------------

bool Part::openUrl(const VUrl &_url)
{
    if (!closeUrl())
        return false;

    VUrl url(_url);
    if (url.hasRef()) {
        const QString reference = url.ref();
        bool isNumber = false;
        const int page = reference.toInt(&isNumber, 10);
        if (isNumber) {
            DocumentViewport viewport(page - 1);
            viewport.position.enabled = true;
            viewport.position.x = 0;
            viewport.position.y = 0;
            viewport.position.anchor = DocumentViewport::AnchorTopLeft;
            m_document->setNextDocumentViewport(viewport);
        } else if (!reference.isEmpty()) {
            m_document->setNextDocumentDestination(reference);
        }
        url.setRef(QString());
    }

    // The closes inside this open must keep a converted file that is the
    // very file being opened.
    const QString openingBefore = m_openingLocalPath;
    m_openingLocalPath = url.isLocalFile() ? url.toLocalFile() : QString();
    const bool ok = Plexa::ReadWritePart::openUrl(url);
    m_openingLocalPath = openingBefore;

    if (ok) {
        m_reloadViewport.pageNumber = -1;
        setWindowTitleFromDocument();
    } else {
        resetStartArguments();
        // An empty or invalid URL names nothing to report.
        if (url.isValid() && !url.isEmpty())
            VMessageBox::error(widget(), i18n("Could not open %1", url.pathOrUrl()));
    }
    return ok;
}

bool Part::openFile()
{
    QString fileNameToOpen = localFilePath();
    const bool isStdin = url().isLocalFile() && url().fileName(VUrl::ObeyTrailingSlash) == QLatin1String("-");
    if (!isStdin && !QFileInfo::exists(fileNameToOpen)) {
        // Nothing was opened: the component stays closed, without a URL.
        setUrl(VUrl());
        return false;
    }

    // The types to try, in order.
    VMimeType::List mimes;
    const VMimeType::Ptr pathMime = VMimeType::findByPath(fileNameToOpen);
    const QString argName = arguments().mimeType();
    const VMimeType::Ptr argMime = argName.isEmpty() ? VMimeType::Ptr() : VMimeType::mimeType(argName);
    if (argMime && pathMime) {
        if (argMime->name() == pathMime->name() || argMime->is(pathMime->name()))
            mimes << argMime;
        else if (pathMime->is(argMime->name()))
            mimes << pathMime;
        else
            mimes << pathMime << argMime;
        if (mimes.first()->name() == QLatin1String("text/plain")) {
            const VMimeType::Ptr contentMime = VMimeType::findByFileContent(fileNameToOpen);
            if (contentMime)
                mimes.prepend(contentMime);
        }
    } else if (pathMime) {
        mimes << pathMime;
    } else if (argMime) {
        mimes << argMime;
    }

    Document::OpenResult openResult = Document::OpenError;
    bool isCompressedFile = false;
    VMimeType::Ptr mime;
    while (!mimes.isEmpty() && openResult == Document::OpenError) {
        mime = mimes.takeFirst();
        openResult = doOpenFile(mime, fileNameToOpen, &isCompressedFile);
    }

    const bool ok = openResult == Document::OpenSuccess;
    emit mimeTypeChanged(mime);
    emit enableCloseAction(ok);

    if (m_findAction)
        m_findAction->setEnabled(ok && m_document->supportsSearching());
    if (m_findNextAction)
        m_findNextAction->setEnabled(ok && m_document->supportsSearching());
    if (m_findPrevAction)
        m_findPrevAction->setEnabled(ok && m_document->supportsSearching());
    if (m_saveAsAction)
        m_saveAsAction->setEnabled(ok && (m_document->canSaveChanges() || m_openedAsArchive));
    if (m_saveCopyAsAction)
        m_saveCopyAsAction->setEnabled(ok);
    emit enablePrintAction(ok && m_document->printingSupport());
    if (m_printPreviewAction)
        m_printPreviewAction->setEnabled(ok && m_document->printingSupport());
    if (m_propertiesAction)
        m_propertiesAction->setEnabled(ok);

    const QList<EmbeddedFile *> *embedded = ok ? m_document->embeddedFiles() : nullptr;
    const bool hasEmbeddedFiles = embedded && !embedded->isEmpty();
    if (m_embeddedFilesAction)
        m_embeddedFilesAction->setEnabled(hasEmbeddedFiles);
    if (m_embeddedFilesBar)
        m_embeddedFilesBar->setVisible(hasEmbeddedFiles && Settings::showOSD());

    if (m_formsBar) {
        if (!ok) {
            m_formsBar->hide();
        } else if (m_document->metaData(QStringLiteral("HasUnsupportedXfaForm")).toBool()) {
            m_formsBar->setText(i18n("This document has XFA forms, which are currently <b>unsupported</b>."));
            m_formsBar->setIcon(VIcon(QStringLiteral("dialog-warning")));
            m_formsBar->setMessageType(VMessageWidget::Warning);
            m_formsBar->show();
        } else if (m_pageView && m_pageView->toggleFormsAction() && m_pageView->toggleFormsAction()->isEnabled()) {
            m_formsBar->setText(
                i18n("This document has forms. Click on the button to interact with them, or use View -> Show Forms."));
            m_formsBar->setMessageType(VMessageWidget::Information);
            m_formsBar->show();
        } else {
            m_formsBar->hide();
        }
    }

    if (m_presentationAction)
        m_presentationAction->setEnabled(ok);

    if (ok) {
        if (m_exportAsAction) {
            m_exportFormats = m_document->exportFormats();
            QMenu *menu = m_exportAsAction->menu() ? m_exportAsAction->menu() : m_exportMenu;
            if (menu) {
                for (const ExportFormat &format : qAsConst(m_exportFormats))
                    menu->addAction(actionForExportFormat(format, menu));
            }
        }
        if (isCompressedFile)
            m_realUrl = url();
    }
    if (m_exportAsTextAction)
        m_exportAsTextAction->setEnabled(ok && m_document->canExportToText());
    if (m_exportAsArchiveAction)
        m_exportAsArchiveAction->setEnabled(ok);
    if (m_exportAsAction)
        m_exportAsAction->setEnabled(ok);

    updateViewActions();
    m_fileWasRemoved = false;

    if (!ok) {
        if (m_pageView)
            m_pageView->viewport()->update();
        if (m_thumbnailList)
            m_thumbnailList->update();
        setUrl(VUrl());
        return false;
    }

    if (url().isLocalFile())
        addFileToWatcher(m_watcher, localFilePath());

    if (m_document->metaData(QStringLiteral("OpenTOC")).toBool() && m_sidebar->isItemEnabled(0)
        && !m_sidebar->isCollapsed() && m_sidebar->currentIndex() != 0)
        m_sidebar->setCurrentIndex(0, Sidebar::KeepCollapsed);

    if (m_document->metaData(QStringLiteral("StartFullScreen")).toBool() || m_startInPresentation) {
        bool goAheadWithPresentationMode = true;
        if (!m_startInPresentation) {
            const QString text = i18n("The document requested to be launched in presentation mode.\n"
                                      "Do you want to allow it?");
            const QString caption = i18n("Presentation Mode");
            const VGuiItem yesItem(i18n("Allow"), QStringLiteral("dialog-ok"), i18n("Allow the presentation mode"));
            const VGuiItem noItem(i18n("Do Not Allow"), QStringLiteral("process-stop"),
                                  i18n("Do not allow the presentation mode"));
            const int result = VMessageBox::questionYesNo(widget(), text, caption, yesItem, noItem);
            if (result == VMessageBox::No)
                goAheadWithPresentationMode = false;
        }
        m_startInPresentation = false;
        if (goAheadWithPresentationMode)
            QMetaObject::invokeMethod(this, "slotShowPresentation", Qt::QueuedConnection);
    }

    if (factory()) {
        m_backendGuiClient = m_document->guiClient();
        if (m_backendGuiClient)
            factory()->addClient(m_backendGuiClient);
    } else {
        m_backendGuiClient = nullptr;
    }

    if (m_startWithPrint) {
        m_startWithPrint = false;
        slotPrint();
    }
    return true;
}

Document::OpenResult Part::doOpenFile(const VMimeType::Ptr &mimeA, const QString &fileNameToOpenA,
                                      bool *isCompressedFile)
{
    VMimeType::Ptr mime = mimeA;
    QString fileNameToOpen = fileNameToOpenA;

    QString filter = mime ? CompressedInput::compressedMimeFor(mime->name()) : QString();
    if (filter.isEmpty() && mime) {
        const QStringList parents = mime->parentMimeTypes();
        if (!parents.isEmpty())
            filter = CompressedInput::compressedMimeFor(parents.first());
    }
    if (!filter.isEmpty()) {
        *isCompressedFile = true;
        if (!handleCompressed(fileNameToOpen, localFilePath(), filter)) {
            m_openedAsArchive = false;
            return Document::OpenError;
        }
        mime = VMimeType::findByPath(fileNameToOpen);
    } else {
        *isCompressedFile = false;
    }

    auto open = [&](const QString &password) {
        if (isArchiveType(mime)) {
            m_openedAsArchive = true;
            return m_document->openDocumentArchive(fileNameToOpen, url(), password);
        }
        m_openedAsArchive = false;
        return m_document->openDocument(fileNameToOpen, url(), mime, password);
    };

    m_openedAsArchive = false;
    Document::OpenResult openResult = open(QString());

    QString walletName, walletFolder, walletKey;
    m_document->walletDataForFile(fileNameToOpen, &walletName, &walletFolder, &walletKey);

    bool firstInput = true;
    bool triedWallet = false;
    QScopedPointer<VWallet::Wallet> wallet;
    bool keep = true;
    while (openResult == Document::OpenNeedsPassword) {
        QString password;

        if (!triedWallet && !walletKey.isNull()) {
            wallet.reset(VWallet::Wallet::openWallet(walletName, widget() ? widget()->window() : nullptr));
            triedWallet = true;
            if (wallet && wallet->isOpen()) {
                if (!wallet->hasFolder(walletFolder))
                    wallet->createFolder(walletFolder);
                wallet->setFolder(walletFolder);
                QString retrievedPass;
                if (!wallet->readPassword(walletKey, retrievedPass))
                    password = retrievedPass;
            } else {
                wallet.reset();
            }
        }

        if (password.isEmpty()) {
            const bool storeOpen = wallet && wallet->isOpen();
            VPasswordDialog dialog(widget(), storeOpen ? VPasswordDialog::ShowKeepPassword : VPasswordDialog::NoFlags);
            dialog.setWindowTitle(i18n("Document Password"));
            dialog.setPrompt(firstInput ? i18n("Please enter the password to read the document:")
                                        : i18n("Incorrect password. Try again:"));
            if (!storeOpen)
                dialog.addCommentLine(QString(),
                                      i18n("No password store is available: the password will not be kept."));
            firstInput = false;
            if (dialog.exec() != QDialog::Accepted)
                break;
            password = dialog.password();
            if (storeOpen)
                keep = dialog.keepPassword();
        }

        openResult = open(password);

        if (openResult == Document::OpenSuccess && wallet && wallet->isOpen() && keep)
            wallet->writePassword(walletKey, password);
        password.fill(QLatin1Char('\0'));
    }
    return openResult;
}

bool Part::handleCompressed(QString &destPath, const QString &path, const QString &compressedMimetype)
{
    m_decompressedFile = nullptr;

    QScopedPointer<VTemporaryFile> newTempFile(new VTemporaryFile);
    newTempFile->setAutoRemove(true);
    if (!newTempFile->open()) {
        VMessageBox::error(widget(), i18n("<qt><strong>File Error!</strong> Could not create temporary file "
                                          "<nobr><strong>%1</strong></nobr>.</qt>",
                                          newTempFile->errorString()));
        return false;
    }

    std::unique_ptr<QIODevice> filterDev(VFilterDev::deviceForFile(path, compressedMimetype, true));
    if (!filterDev)
        return false;

    if (!filterDev->open(QIODevice::ReadOnly)) {
        VMessageBox::detailedError(widget(),
                                   i18n("<qt><strong>File Error!</strong> Could not open the file "
                                        "<nobr><strong>%1</strong></nobr> for uncompression. "
                                        "The file will not be loaded.</qt>",
                                        path),
                                   i18n("<qt>This error typically occurs if you do "
                                        "not have enough permissions to read the file. "
                                        "You can check ownership and permissions if you "
                                        "right-click on the file in the Navexo "
                                        "file manager and then choose the 'Properties' tab.</qt>"));
        return false;
    }

    const CompressedInput::CopyResult copied = CompressedInput::copy(filterDev.get(), newTempFile.data());
    filterDev.reset();

    if (copied != CompressedInput::Copied) {
        // The partial copy goes with the temporary file.
        VMessageBox::detailedError(widget(),
                                   i18n("<qt><strong>File Error!</strong> Could not uncompress "
                                        "the file <nobr><strong>%1</strong></nobr>. "
                                        "The file will not be loaded.</qt>",
                                        path),
                                   i18n("<qt>This error typically occurs if the file is corrupt. "
                                        "If you want to be sure, try to decompress the file manually "
                                        "using command-line tools.</qt>"));
        return false;
    }
    m_decompressedFile = newTempFile.take();
    destPath = m_decompressedFile->fileName();
    return true;
}

// ---- links, bookmarks, drops ------------------------------------------------

void Part::openUrlFromDocument(const VUrl &url)
{
    if (m_embedMode == EmbedPrintPreview)
        return;

    if (Conduit::NetAccess::exists(url, Conduit::NetAccess::SourceSide, widget())) {
        if (Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(this)) {
            emit extension->openUrlNotify();
            emit extension->setLocationBarUrl(url.prettyUrl());
        }
        openUrl(url);
    } else {
        VMessageBox::error(widget(), i18n("Could not open '%1'. File does not exist", url.pathOrUrl()));
    }
}

void Part::openUrlFromBookmarks(const VUrl &_url)
{
    VUrl url = _url;
    const DocumentViewport viewport(url.htmlRef());
    if (viewport.isValid())
        m_document->setNextDocumentViewport(viewport);
    url.setRef(QString());
    if (m_document->currentDocument() == url) {
        if (viewport.isValid())
            m_document->setViewport(viewport);
    } else {
        openUrl(url);
    }
}

void Part::handleDroppedUrls(const VUrl::List &urls)
{
    if (urls.isEmpty())
        return;
    if (m_embedMode == EmbedNativeShell && openNewFilesInTabs()) {
        emit urlsDropped(urls);
        return;
    }
    openUrlFromDocument(urls.first());
}

// ---- PostScript import ------------------------------------------------------

bool Part::slotImportPSFile()
{
    const QString app = VStandardDirs::findExe(QStringLiteral("ps2pdf"));
    if (app.isEmpty()) {
        VMessageBox::error(widget(),
                           i18n("The program \"ps2pdf\" was not found, so Perusa can not import PS files using it."),
                           i18n("ps2pdf not found"));
        return false;
    }

    const VUrl url = VFileDialog::getOpenUrl(VUrl(), QStringLiteral("application/postscript"), widget());
    if (!url.isLocalFile()) {
        m_convertedFilePath.clear();
        return false;
    }

    VTemporaryFile tf;
    tf.setSuffix(QStringLiteral(".pdf"));
    tf.setAutoRemove(false);
    if (!tf.open())
        return false;
    m_convertedFilePath = tf.fileName();
    tf.close();

    m_psPreviousLocalPath = localFilePath();
    m_psSourcePath = url.toLocalFile();
    setLocalFilePath(m_psSourcePath);

    // Child of the part, so that it never outlives it.
    QProcess *process = new QProcess(this);
    m_psProcess = process;
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &Part::psTransformEnded);
    // Also when the program cannot be started at all.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == m_psProcess)
            psTransformEnded(-1, QProcess::CrashExit);
    });
    if (m_pageView)
        m_pageView->displayMessage(i18n("Importing PS file as PDF (this may take a while)..."));
    process->start(app, QStringList() << m_psSourcePath << m_convertedFilePath);
    return true;
}

void Part::psTransformEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    QProcess *process = m_psProcess;
    m_psProcess = nullptr;
    if (process) {
        process->disconnect(this);
        process->deleteLater();
    }

    if (exitStatus != QProcess::NormalExit) {
        // The old document stays; what the conversion left goes away.
        setLocalFilePath(m_psPreviousLocalPath);
        if (!m_convertedFilePath.isEmpty()) {
            QFile::remove(m_convertedFilePath);
            m_convertedFilePath.clear();
        }
        VMessageBox::error(widget(), i18n("Could not open %1", m_psSourcePath));
        return;
    }

    // Whatever the exit code: ps2pdf may leave a usable file behind.
    const QString converted = m_convertedFilePath;
    setLocalFilePath(converted);
    if (openUrl(VUrl::fromPath(converted))) {
        // Kept while this document is shown; its close deletes it.
        m_shownConvertedPath = converted;
    } else {
        QFile::remove(converted);
    }
    m_convertedFilePath.clear();
}

// ---- download progress ------------------------------------------------------

void Part::slotJobStarted(Conduit::Job *job)
{
    if (!job)
        return;
    const QStringList supportedMimeTypes = m_document->supportedMimeTypes();
    job->addMetaData(QStringLiteral("accept"),
                     supportedMimeTypes.join(QStringLiteral(", ")) + QStringLiteral(", */*;q=0.5"));
    connect(job, &VJob::result, this, &Part::slotJobFinished);
}

void Part::slotJobFinished(VJob *job)
{
    if (job->error() == VJob::KilledJobError) {
        if (m_pageView)
            m_pageView->displayMessage(i18n("The loading of %1 has been canceled.", realUrl().pathOrUrl()));
    }
}

void Part::loadCancelled(const QString &reason)
{
    emit setWindowCaption(QString());
    resetStartArguments();

    // No box while a reload is pending: it is retried quietly.
    if (m_reloadViewport.pageNumber == -1 && !reason.isEmpty()) {
        VMessageBox::error(widget(), i18n("Could not open %1. Reason: %2", url().prettyUrl(), reason));
    }
}

void Part::setWindowTitleFromDocument()
{
    const VUrl source = realUrl();
    QString title = Settings::displayDocumentNameOrPath() == Settings::EnumDisplayDocumentNameOrPath::Path
                        ? source.pathOrUrl()
                        : source.fileName();

    if (Settings::displayDocumentTitle()) {
        const QString docTitle = m_document->metaData(QStringLiteral("DocumentTitle")).toString();
        if (!docTitle.isEmpty() && !docTitle.trimmed().isEmpty())
            title = docTitle;
    }
    emit setWindowCaption(title);
}

void Part::resetStartArguments()
{
    m_startWithPrint = false;
}

void Part::slotShowPresentation()
{
    if (!m_presentationWidget)
        m_presentationWidget = new PresentationWidget(widget(), m_document, actionCollection());
}

void Part::slotHidePresentation()
{
    delete m_presentationWidget;
}

// ---- watching and reloading -------------------------------------------------

void Part::slotFileDirty(const QString &path)
{
    const QString localPath = localFilePath();
    if (localPath.isEmpty())
        return;
    const QFileInfo localInfo(localPath);

    if (path == localPath) {
        if (QFile::exists(path))
            m_dirtyTimer->start(reloadDelayMs);
        else
            m_fileWasRemoved = true;
    } else if (path == localInfo.absolutePath()) {
        if (!QFile::exists(localPath)) {
            m_fileWasRemoved = true;
        } else if (m_fileWasRemoved) {
            m_watcher->removeFile(localPath);
            m_watcher->addFile(localPath);
            m_dirtyTimer->start(reloadDelayMs);
        }
    } else if (localInfo.isSymLink() && path == readLinkTarget(localPath)) {
        if (QFile::exists(path))
            m_dirtyTimer->start(reloadDelayMs);
        else
            m_fileWasRemoved = true;
    }
}

void Part::slotDoFileDirty()
{
    bool tocReloadPrepared = false;

    if (m_reloadViewport.pageNumber == -1) {
        m_reloadUrl = url();
        m_reloadViewport = m_document->viewport();
        m_reloadPanelIndex = m_sidebar->currentIndex();
        m_reloadSidebarVisible = m_sidebar->isSidebarVisible();
        m_reloadSidebarCollapsed = m_sidebar->isCollapsed();
        m_reloadPresentationOpen = m_presentationWidget != nullptr;
        if (m_toc) {
            m_toc->prepareForReload();
            tocReloadPrepared = true;
        }
        m_reloadRotation = m_document->rotation();
        if (m_pageView)
            m_pageView->displayMessage(i18n("Reloading the document..."));
    }

    // A converted document reloading from its own file keeps that file.
    const QString openingBefore = m_openingLocalPath;
    m_openingLocalPath = m_reloadUrl.isLocalFile() ? m_reloadUrl.toLocalFile() : QString();

    if (!closeUrl()) {
        m_openingLocalPath = openingBefore;
        m_reloadViewport.pageNumber = -1;
        if (tocReloadPrepared && m_toc)
            m_toc->rollbackReload();
        return;
    }

    if (tocReloadPrepared && m_toc)
        m_toc->finishReload();

    if (m_pageView)
        m_pageView->displayMessage(i18n("Reloading the document..."));

    const bool reopened = Plexa::ReadOnlyPart::openUrl(m_reloadUrl);
    m_openingLocalPath = openingBefore;
    if (!reopened) {
        // Stays pending: the next expiry tries again.
        if (m_reloadUrl.isLocalFile())
            addFileToWatcher(m_watcher, m_reloadUrl.toLocalFile());
        m_dirtyTimer->start(reloadDelayMs);
        return;
    }

    if (m_reloadViewport.pageNumber >= int(m_document->pages()))
        m_reloadViewport.pageNumber = int(m_document->pages()) - 1;
    m_document->setViewport(m_reloadViewport, nullptr, false);
    m_reloadUrl = VUrl();
    m_reloadViewport.pageNumber = -1;
    m_document->setRotation(m_reloadRotation);
    if (m_sidebar->currentIndex() != m_reloadPanelIndex && m_sidebar->isItemEnabled(m_reloadPanelIndex)
        && !m_sidebar->isCollapsed())
        m_sidebar->setCurrentIndex(m_reloadPanelIndex, Sidebar::ExpandIfCollapsed);
    if (m_sidebar->isSidebarVisible() != m_reloadSidebarVisible)
        m_sidebar->setSidebarVisibility(m_reloadSidebarVisible);
    if (m_sidebar->isCollapsed() != m_reloadSidebarCollapsed)
        m_sidebar->setCollapsed(m_reloadSidebarCollapsed);
    if (m_reloadPresentationOpen)
        slotShowPresentation();
    emit enablePrintAction(m_document->printingSupport());
}

void Part::reload()
{
    if (m_document->isOpened())
        slotReload();
}

void Part::slotReload()
{
    m_dirtyTimer->stop();
    slotDoFileDirty();
}

// ---- closing ----------------------------------------------------------------

bool Part::closeUrl()
{
    return closeUrl(true);
}

bool Part::closeUrl(bool promptToSave)
{
    if (promptToSave && !queryClose())
        return false;

    setModified(false);

    if (!m_convertedFilePath.isEmpty() && m_convertedFilePath != localFilePath()) {
        QFile::remove(m_convertedFilePath);
        m_convertedFilePath.clear();
    }
    // A converted PDF goes when its document is closed for good, not when
    // the same file is being opened again.
    if (!m_shownConvertedPath.isEmpty() && m_shownConvertedPath != m_openingLocalPath) {
        QFile::remove(m_shownConvertedPath);
        m_shownConvertedPath.clear();
    }

    if (m_presentationWidget)
        delete m_presentationWidget;

    emit enableCloseAction(false);
    for (QAction *action :
         {m_findAction, m_findNextAction, m_findPrevAction, m_saveAsAction, m_saveCopyAsAction, m_printPreviewAction,
          m_propertiesAction, m_embeddedFilesAction, m_exportAsAction, m_exportAsTextAction, m_exportAsArchiveAction}) {
        if (action)
            action->setEnabled(false);
    }
    m_exportFormats.clear();
    QMenu *exportMenu = m_exportAsAction && m_exportAsAction->menu() ? m_exportAsAction->menu() : m_exportMenu;
    if (exportMenu) {
        const QList<QAction *> entries = exportMenu->actions();
        for (int i = 2; i < entries.size(); ++i) {
            exportMenu->removeAction(entries.at(i));
            delete entries.at(i);
        }
    }
    if (m_presentationAction)
        m_presentationAction->setEnabled(false);

    emit setWindowCaption(QString());
    emit enablePrintAction(false);
    m_realUrl = VUrl();

    if (url().isLocalFile()) {
        const QString path = localFilePath();
        m_watcher->removeFile(path);
        m_watcher->removeDir(QFileInfo(path).absolutePath());
        const QString target = readLinkTarget(path);
        if (!target.isEmpty())
            m_watcher->removeFile(target);
    }
    m_fileWasRemoved = false;

    if (m_backendGuiClient) {
        if (factory())
            factory()->removeClient(m_backendGuiClient);
        m_backendGuiClient = nullptr;
    }

    m_document->closeDocument();
    updateViewActions();

    delete m_decompressedFile;
    m_decompressedFile = nullptr;

    if (widget()) {
        if (m_thumbnailFilter)
            m_thumbnailFilter->clearText();
        if (m_embeddedFilesBar)
            m_embeddedFilesBar->hide();
        if (m_formsBar)
            m_formsBar->hide();
    }

    const bool ok = Plexa::ReadWritePart::closeUrl(false);
    setUrl(VUrl());
    return ok;
}

bool Part::queryClose()
{
    if (!isReadWrite() || !isModified())
        return true;

    const int res = VMessageBox::warningYesNoCancel(
        widget(), i18n("Do you want to save your annotation changes or discard them?"), i18n("Close Document"),
        VStandardGuiItem::saveAs(), VStandardGuiItem::discard());

    switch (res) {
    case VMessageBox::Yes:
        slotSaveFileAs();
        return !isModified();
    case VMessageBox::No:
        return true;
    default:
        return false;
    }
}

void Part::close()
{
    if (m_embedMode == EmbedNativeShell) {
        closeUrl();
    } else {
        VMessageBox::information(widget(),
                                 i18n("This link points to a close document action that does not work when using "
                                      "the embedded viewer."),
                                 QString(), QStringLiteral("warnNoCloseIfNotInPerusa"));
    }
}

void Part::cannotQuit()
{
    VMessageBox::information(widget(),
                             i18n("This link points to a quit application action that does not work when using "
                                  "the embedded viewer."),
                             QString(), QStringLiteral("warnNoQuitIfNotInPerusa"));
}

// ---- saving -----------------------------------------------------------------

bool Part::saveFile()
{
    vDebug() << "Perusa part doesn't support saving the file in the location from which it was opened";
    return false;
}

bool Part::saveAs(const VUrl &saveUrl)
{
    VTemporaryFile tf;
    QString fileName;
    if (!tf.open()) {
        VMessageBox::information(widget(), i18n("Could not open the temporary file for saving."));
        return false;
    }
    fileName = tf.fileName();
    tf.close();

    QString errorText;
    bool saved;
    if (m_openedAsArchive)
        saved = m_document->saveDocumentArchive(fileName);
    else
        saved = m_document->saveChanges(fileName, &errorText);

    if (!saved) {
        if (!errorText.isEmpty())
            VMessageBox::information(widget(), i18n("File could not be saved in '%1'. %2", fileName, errorText));
        else
            VMessageBox::information(
                widget(), i18n("File could not be saved in '%1'. Try to save it to another location.", fileName));
        return false;
    }

    Conduit::FileCopyJob *copyJob = Conduit::file_copy(VUrl::fromPath(fileName), saveUrl, -1, Conduit::Overwrite);
    if (!Conduit::NetAccess::synchronousRun(copyJob, widget())) {
        VMessageBox::information(widget(), i18n("File could not be saved in '%1'. Try to save it to another location.",
                                                saveUrl.prettyUrl()));
        return false;
    }

    setModified(false);
    return true;
}

void Part::slotSaveFileAs()
{
    if (m_embedMode == EmbedPrintPreview)
        return;

    // Annotations made here that the back-end cannot write would be lost.
    if (!m_openedAsArchive && !m_document->canSaveChanges(Document::SaveAnnotationsCapability)) {
        bool containsLocalAnnotations = false;
        const int pagecount = int(m_document->pages());
        for (int pageno = 0; pageno < pagecount && !containsLocalAnnotations; ++pageno) {
            const Page *page = m_document->page(pageno);
            for (const Annotation *ann : page->annotations()) {
                if (!(ann->flags() & Annotation::External)) {
                    containsLocalAnnotations = true;
                    break;
                }
            }
        }
        if (containsLocalAnnotations) {
            const int res = VMessageBox::warningContinueCancel(
                widget(), i18n("Your annotations will not be exported.\nYou can export the annotated document using "
                               "File -> Export As -> Document Archive"));
            if (res != VMessageBox::Continue)
                return;
        }
    }

    const VUrl saveUrl = VFileDialog::getSaveUrl(url(), QString(), widget(), QString(), VFileDialog::ConfirmOverwrite);
    if (!saveUrl.isValid() || saveUrl.isEmpty())
        return;
    saveAs(saveUrl);
}

void Part::slotSaveCopyAs()
{
    if (m_embedMode == EmbedPrintPreview)
        return;

    const VUrl saveUrl = VFileDialog::getSaveUrl(VUrl(QStringLiteral("vfiledialog:///perusa/") + url().fileName()),
                                                 QString(), widget(), QString(), VFileDialog::ConfirmOverwrite);
    if (!saveUrl.isValid() || saveUrl.isEmpty())
        return;

    VUrl srcUrl = VUrl::fromPath(localFilePath());
    if (!QFile::exists(localFilePath())) {
        if (url().isLocalFile()) {
            VMessageBox::sorry(widget(), i18n("Perusa cannot copy %1 to the specified location.\n\n"
                                              "The document does not exist anymore.",
                                              localFilePath()));
            return;
        }
        srcUrl = url();
    }

    Conduit::FileCopyJob *copyJob = Conduit::file_copy(srcUrl, saveUrl, -1, Conduit::Overwrite);
    if (!Conduit::NetAccess::synchronousRun(copyJob, widget())) {
        VMessageBox::information(widget(), i18n("File could not be saved in '%1'. Try to save it to another location.",
                                                saveUrl.prettyUrl()));
    }
}

// ---- session ----------------------------------------------------------------

void Part::saveDocumentRestoreInfo(VConfigGroup &group)
{
    group.writePathEntry("URL", url().url());
    group.writeEntry("Viewport", m_document->viewport().toString());
}

void Part::restoreDocument(const VConfigGroup &group)
{
    const VUrl url(group.readPathEntry("URL", QString()));
    // A session entry without a scheme names nothing that could be opened.
    if (url.isValid() && !url.isEmpty() && !url.isRelative()) {
        const QString viewport = group.readEntry("Viewport", QString());
        if (!viewport.isEmpty())
            m_document->setNextDocumentViewport(DocumentViewport(viewport));
        openUrl(url);
    }
}

}
