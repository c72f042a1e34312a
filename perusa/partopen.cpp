// The component's opening, watching, reloading, closing, saving and
// session members.

#include "part.h"
#include "part_p.h"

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
    // The link is read by hand because only its first hop is wanted. For /docs/in/a.pdf linking to
    // ../b.pdf the result is /docs/b.pdf; an absolute target is kept as it is, apart from path
    // cleaning.
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
    // readlink returns -1 for a plain or absent file. On success it writes no terminating zero, so
    // the length it returns is what bounds the name below.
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
    // The parent owns the action, but closeUrl deletes it earlier, when the document it was made
    // for goes away.
    return action;
}

bool isArchiveType(const VMimeType::Ptr &mime)
{
    // The type may be null, as when no type was found for a file; that counts as no archive.
    return mime && mime->is(QLatin1String(archiveMimeType));
}

}

// Puts a file, its folder and (for a symbolic link) the link's target under watch.
void addFileToWatcher(VDirWatch *watcher, const QString &filePath)
{
    // The checks keep a path that is already watched from being registered a second time.
    if (!watcher->contains(filePath))
        watcher->addFile(filePath);
    // The folder is watched as well because a file that is deleted and written anew is noticed
    // through its folder; slotFileDirty has a branch for that notice.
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
    // A refused close, such as Cancel in the save question, ends the open here with the old
    // document untouched. An accepted close clears the modified flag, so a further close during
    // the base class's open has nothing to ask about.
    if (!closeUrl())
        return false;

    VUrl url(_url);
    if (url.hasRef()) {
        // The part after '#' picks the starting place. "#12" parses as a number and becomes page
        // index 11, shown from its top left corner, since viewports count pages from 0. "#intro"
        // is no number and is passed on as a named destination.
        const QString reference = url.ref();
        bool isNumber = false;
        const int page = reference.toInt(&isNumber, 10);
        if (isNumber) {
            DocumentViewport viewport(page - 1);
            viewport.position.enabled = true;
            viewport.position.x = 0;
            viewport.position.y = 0;
            viewport.position.anchor = DocumentViewport::AnchorTopLeft;
            d->m_document->setNextDocumentViewport(viewport);
        } else if (!reference.isEmpty()) {
            d->m_document->setNextDocumentDestination(reference);
        }
        // The reference is dropped so that the part's URL names the document alone.
        // openUrlFromBookmarks relies on this when it compares addresses.
        url.setRef(QString());
    }

    // The closes inside this open must keep a converted file that is the
    // very file being opened.
    const QString openingBefore = d->m_openingLocalPath;
    // Set only for the time of the base class's open, then put back to its earlier value. For a
    // remote URL it is empty, so it protects no converted file.
    d->m_openingLocalPath = url.isLocalFile() ? url.toLocalFile() : QString();
    const bool ok = Plexa::ReadWritePart::openUrl(url);
    d->m_openingLocalPath = openingBefore;

    if (ok) {
        // Page number -1 means that no reload is pending. A successful open replaces whatever
        // document a failed reload was still trying to bring back.
        d->m_reloadViewport.pageNumber = -1;
        setWindowTitleFromDocument();
    } else {
        resetStartArguments();
        // An empty or invalid URL names nothing to report.
        if (url.isValid() && !url.isEmpty())
            VMessageBox::error(widget(), i18n("Could not open %1", url.pathOrUrl()));
    }
    return ok;
}

// Collects the candidate types, hands them to doOpenFile until one settles the matter, and then
// brings the actions, bars, export menu and file watch into line with the result. On both failure
// paths the URL is cleared before false is returned.
bool Part::openFile()
{
    QString fileNameToOpen = localFilePath();
    // A document from standard input has "-" as its file name, so no file of that name needs to
    // exist.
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
    // When one type is a kind of the other, only the more specific one is tried: application/xml
    // from the path and image/svg+xml from the arguments leave image/svg+xml. For unrelated types
    // the path's type goes first and the argument's type is the fallback.
    if (argMime && pathMime) {
        if (argMime->name() == pathMime->name() || argMime->is(pathMime->name()))
            mimes << argMime;
        else if (pathMime->is(argMime->name()))
            mimes << pathMime;
        else
            mimes << pathMime << argMime;
        // Plain text is a weak guess, so the type found from the content goes in front of it. The
        // types already listed stay behind it as fallbacks.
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
    // Only OpenError moves on to the next type. OpenNeedsPassword also ends the loop, so a user
    // who cancels the password dialog is not asked again for another type.
    while (!mimes.isEmpty() && openResult == Document::OpenError) {
        mime = mimes.takeFirst();
        openResult = doOpenFile(mime, fileNameToOpen, &isCompressedFile);
    }

    const bool ok = openResult == Document::OpenSuccess;
    // Sent after a failure too. It carries the last type tried, or a null type if there was none
    // to try.
    emit mimeTypeChanged(mime);
    emit enableCloseAction(ok);

    // The action pointers start out null in the record, hence the check before each use here and
    // in closeUrl.
    if (d->m_findAction)
        d->m_findAction->setEnabled(ok && d->m_document->supportsSearching());
    if (d->m_findNextAction)
        d->m_findNextAction->setEnabled(ok && d->m_document->supportsSearching());
    if (d->m_findPrevAction)
        d->m_findPrevAction->setEnabled(ok && d->m_document->supportsSearching());
    // A document opened from an archive can be written as an archive again by saveAs, even when
    // its back-end cannot save changes.
    if (d->m_saveAsAction)
        d->m_saveAsAction->setEnabled(ok && (d->m_document->canSaveChanges() || d->m_openedAsArchive));
    if (d->m_saveCopyAsAction)
        d->m_saveCopyAsAction->setEnabled(ok);
    emit enablePrintAction(ok && d->m_document->printingSupport());
    if (d->m_printPreviewAction)
        d->m_printPreviewAction->setEnabled(ok && d->m_document->printingSupport());
    if (d->m_propertiesAction)
        d->m_propertiesAction->setEnabled(ok);

    // The document is asked for its embedded files only after a successful open; a null list and
    // an empty one are treated alike.
    const QList<EmbeddedFile *> *embedded = ok ? d->m_document->embeddedFiles() : nullptr;
    const bool hasEmbeddedFiles = embedded && !embedded->isEmpty();
    if (d->m_embeddedFilesAction)
        d->m_embeddedFilesAction->setEnabled(hasEmbeddedFiles);
    if (d->m_embeddedFilesBar)
        d->m_embeddedFilesBar->setVisible(hasEmbeddedFiles && Settings::showOSD());

    // The order of the tests matters: unsupported XFA forms give the warning even if the forms
    // action is enabled, and the hint about ordinary forms comes second.
    if (d->m_formsBar) {
        if (!ok) {
            d->m_formsBar->hide();
        } else if (d->m_document->metaData(QStringLiteral("HasUnsupportedXfaForm")).toBool()) {
            d->m_formsBar->setText(i18n("This document has XFA forms, which are currently <b>unsupported</b>."));
            d->m_formsBar->setIcon(VIcon(QStringLiteral("dialog-warning")));
            d->m_formsBar->setMessageType(VMessageWidget::Warning);
            d->m_formsBar->show();
        } else if (d->m_pageView && d->m_pageView->toggleFormsAction()
                   && d->m_pageView->toggleFormsAction()->isEnabled()) {
            d->m_formsBar->setText(
                i18n("This document has forms. Click on the button to interact with them, or use View -> Show Forms."));
            d->m_formsBar->setMessageType(VMessageWidget::Information);
            d->m_formsBar->show();
        } else {
            d->m_formsBar->hide();
        }
    }

    if (d->m_presentationAction)
        d->m_presentationAction->setEnabled(ok);

    if (ok) {
        if (d->m_exportAsAction) {
            d->m_exportFormats = d->m_document->exportFormats();
            // closeUrl picks the menu by the same rule. The two must agree, or the entries added
            // here would outlive the document.
            QMenu *menu = d->m_exportAsAction->menu() ? d->m_exportAsAction->menu() : d->m_exportMenu;
            if (menu) {
                for (const ExportFormat &format : qAsConst(d->m_exportFormats))
                    menu->addAction(actionForExportFormat(format, menu));
            }
        }
        // The file that was read is then an unpacked temporary copy, so the address the user
        // opened is recorded. closeUrl clears it.
        if (isCompressedFile)
            d->m_realUrl = url();
    }
    if (d->m_exportAsTextAction)
        d->m_exportAsTextAction->setEnabled(ok && d->m_document->canExportToText());
    if (d->m_exportAsArchiveAction)
        d->m_exportAsArchiveAction->setEnabled(ok);
    if (d->m_exportAsAction)
        d->m_exportAsAction->setEnabled(ok);

    updateViewActions();
    d->m_fileWasRemoved = false;

    if (!ok) {
        if (d->m_pageView)
            d->m_pageView->viewport()->update();
        if (d->m_thumbnailList)
            d->m_thumbnailList->update();
        setUrl(VUrl());
        return false;
    }

    // Remote documents are not watched: the local path is then not the place where changes would
    // appear.
    if (url().isLocalFile())
        addFileToWatcher(d->m_watcher, localFilePath());

    // The switch to panel 0 is made only if that panel is enabled and the sidebar is open, so a
    // sidebar the user has collapsed stays collapsed.
    if (d->m_document->metaData(QStringLiteral("OpenTOC")).toBool() && d->m_sidebar->isItemEnabled(0)
        && !d->m_sidebar->isCollapsed() && d->m_sidebar->currentIndex() != 0)
        d->m_sidebar->setCurrentIndex(0, Sidebar::KeepCollapsed);

    // A start in presentation mode requested through m_startInPresentation needs no question; a
    // request found in the document itself does. The flag is cleared below, so it holds for one
    // successful open only.
    if (d->m_document->metaData(QStringLiteral("StartFullScreen")).toBool() || d->m_startInPresentation) {
        bool goAheadWithPresentationMode = true;
        if (!d->m_startInPresentation) {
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
        d->m_startInPresentation = false;
        // Queued, so the presentation starts from the event loop, after this open and the work
        // that follows it in the callers have finished.
        if (goAheadWithPresentationMode)
            QMetaObject::invokeMethod(this, "slotShowPresentation", Qt::QueuedConnection);
    }

    // Without a factory there is no host interface to merge into, so the back-end's menus are left
    // out. closeUrl removes the client again.
    if (factory()) {
        d->m_backendGuiClient = d->m_document->guiClient();
        if (d->m_backendGuiClient)
            factory()->addClient(d->m_backendGuiClient);
    } else {
        d->m_backendGuiClient = nullptr;
    }

    if (d->m_startWithPrint) {
        // Cleared before printing, so a reload or the next document does not print again.
        d->m_startWithPrint = false;
        slotPrint();
    }
    return true;
}

// Opens one file as one type. It unpacks a compressed file first, then tries without a password,
// then with the stored one, then with those typed by the user. If the user gives up, the result
// stays OpenNeedsPassword.
Document::OpenResult Part::doOpenFile(const VMimeType::Ptr &mimeA, const QString &fileNameToOpenA,
                                      bool *isCompressedFile)
{
    VMimeType::Ptr mime = mimeA;
    QString fileNameToOpen = fileNameToOpenA;

    // A type that is not known as compressed itself gets a second look under its first parent
    // type. An empty result from both means the file is read as it is.
    QString filter = mime ? CompressedInput::compressedMimeFor(mime->name()) : QString();
    if (filter.isEmpty() && mime) {
        const QStringList parents = mime->parentMimeTypes();
        if (!parents.isEmpty())
            filter = CompressedInput::compressedMimeFor(parents.first());
    }
    if (!filter.isEmpty()) {
        *isCompressedFile = true;
        // On success fileNameToOpen is changed to the unpacked copy, and the steps below work on
        // that path.
        if (!handleCompressed(fileNameToOpen, localFilePath(), filter)) {
            d->m_openedAsArchive = false;
            return Document::OpenError;
        }
        // The compressed type says nothing about what was inside, so the type is looked up again
        // on the unpacked copy.
        mime = VMimeType::findByPath(fileNameToOpen);
    } else {
        *isCompressedFile = false;
    }

    // The first try and each password try go through here, so m_openedAsArchive matches the way
    // the document was last opened. url() is passed beside the file name because the file may be a
    // temporary copy.
    auto open = [&](const QString &password) {
        if (isArchiveType(mime)) {
            d->m_openedAsArchive = true;
            return d->m_document->openDocumentArchive(fileNameToOpen, url(), password);
        }
        d->m_openedAsArchive = false;
        return d->m_document->openDocument(fileNameToOpen, url(), mime, password);
    };

    d->m_openedAsArchive = false;
    Document::OpenResult openResult = open(QString());

    QString walletName, walletFolder, walletKey;
    d->m_document->walletDataForFile(fileNameToOpen, &walletName, &walletFolder, &walletKey);

    bool firstInput = true;
    bool triedWallet = false;
    QScopedPointer<VWallet::Wallet> wallet;
    bool keep = true;
    while (openResult == Document::OpenNeedsPassword) {
        QString password;

        // The store is asked once at most, and not at all if the document gave a null key. If the
        // stored password turns out wrong, the next round goes on to the dialog.
        if (!triedWallet && !walletKey.isNull()) {
            wallet.reset(VWallet::Wallet::openWallet(walletName, widget() ? widget()->window() : nullptr));
            triedWallet = true;
            if (wallet && wallet->isOpen()) {
                if (!wallet->hasFolder(walletFolder))
                    wallet->createFolder(walletFolder);
                wallet->setFolder(walletFolder);
                QString retrievedPass;
                // readPassword returns zero when it succeeds, hence the negation. Otherwise the
                // password stays empty and the dialog is shown.
                if (!wallet->readPassword(walletKey, retrievedPass))
                    password = retrievedPass;
            } else {
                wallet.reset();
            }
        }

        // Reached with an empty password when the store is closed, holds nothing usable or has
        // been tried already.
        if (password.isEmpty()) {
            const bool storeOpen = wallet && wallet->isOpen();
            VPasswordDialog dialog(widget(), storeOpen ? VPasswordDialog::ShowKeepPassword : VPasswordDialog::NoFlags);
            dialog.setWindowTitle(i18n("Document Password"));
            dialog.setPrompt(firstInput ? i18n("Please enter the password to read the document:")
                                        : i18n("Incorrect password. Try again:"));
            if (!storeOpen)
                dialog.addCommentLine(QString(),
                                      i18n("No password store is available: the password will not be kept."));
            // Only typed passwords count. After a wrong stored password the first dialog still has
            // the neutral prompt, and "Incorrect password" appears from the second dialog on.
            firstInput = false;
            if (dialog.exec() != QDialog::Accepted)
                break;
            password = dialog.password();
            // Read only if the dialog offered the choice. A password taken from the store leaves
            // the default, true, and is written back unchanged.
            if (storeOpen)
                keep = dialog.keepPassword();
        }

        openResult = open(password);

        // Written only after the password has opened the document, so a mistyped one never
        // replaces a good entry.
        if (openResult == Document::OpenSuccess && wallet && wallet->isOpen() && keep)
            wallet->writePassword(walletKey, password);
        password.fill(QLatin1Char('\0'));
    }
    return openResult;
}

// Unpacks path into a temporary file and puts that file's name in destPath. On failure destPath is
// left alone, and the scoped pointer deletes the temporary file.
bool Part::handleCompressed(QString &destPath, const QString &path, const QString &compressedMimetype)
{
    d->m_decompressedFile = nullptr;

    QScopedPointer<VTemporaryFile> newTempFile(new VTemporaryFile);
    newTempFile->setAutoRemove(true);
    if (!newTempFile->open()) {
        VMessageBox::error(widget(), i18n("<qt><strong>File Error!</strong> Could not create temporary file "
                                          "<nobr><strong>%1</strong></nobr>.</qt>",
                                          newTempFile->errorString()));
        return false;
    }

    std::unique_ptr<QIODevice> filterDev(VFilterDev::deviceForFile(path, compressedMimetype, true));
    // No filter device for this type: the open fails without a message box from here.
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
    // The record takes over the temporary file from the scoped pointer. The file must last as long
    // as the document reads from it; closeUrl deletes it after closing the document.
    d->m_decompressedFile = newTempFile.take();
    destPath = d->m_decompressedFile->fileName();
    return true;
}

// ---- links, bookmarks, drops ------------------------------------------------

void Part::openUrlFromDocument(const VUrl &url)
{
    if (d->m_embedMode == EmbedPrintPreview)
        return;

    // Checked before openUrl because openUrl closes the current document first. A dead link
    // therefore costs only a message, and the present document stays open.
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
    // Bookmarks keep a whole viewport in the reference, not a page number or a destination name,
    // so it is parsed here and not left to openUrl.
    const DocumentViewport viewport(url.htmlRef());
    if (viewport.isValid())
        d->m_document->setNextDocumentViewport(viewport);
    // Must go before the comparison, since the open document's address has no reference. Left in
    // place, it would also make openUrl look for a page or destination of that text.
    url.setRef(QString());
    if (d->m_document->currentDocument() == url) {
        // The document is already open, so the view only moves; nothing is closed or loaded again.
        if (viewport.isValid())
            d->m_document->setViewport(viewport);
    } else {
        openUrl(url);
    }
}

void Part::handleDroppedUrls(const VUrl::List &urls)
{
    if (urls.isEmpty())
        return;
    // A native shell that uses tabs gets the whole list and opens the files itself. In other cases
    // only the first URL is used, and it replaces the current document.
    if (d->m_embedMode == EmbedNativeShell && openNewFilesInTabs()) {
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
    // A cancelled dialog gives an empty URL, which is not local either, so both cases end here
    // without a message.
    if (!url.isLocalFile()) {
        d->m_convertedFilePath.clear();
        return false;
    }

    VTemporaryFile tf;
    tf.setSuffix(QStringLiteral(".pdf"));
    // The object serves only to reserve a file name for ps2pdf. With automatic removal on, the
    // file would vanish when this function returns, while the process still needs it. From then on
    // psTransformEnded and closeUrl do the deleting.
    tf.setAutoRemove(false);
    if (!tf.open())
        return false;
    d->m_convertedFilePath = tf.fileName();
    tf.close();

    // Kept so that a failed conversion can put the path of the document still on show back.
    d->m_psPreviousLocalPath = localFilePath();
    d->m_psSourcePath = url.toLocalFile();
    setLocalFilePath(d->m_psSourcePath);

    // Child of the part, so that it never outlives it.
    QProcess *process = new QProcess(this);
    d->m_psProcess = process;
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &Part::psTransformEnded);
    // Also when the program cannot be started at all.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A program that never starts emits no finished signal, so the import has to be ended from
        // here. Other errors are left out because a crash is followed by finished, which would end
        // the import twice.
        if (error == QProcess::FailedToStart && process == d->m_psProcess)
            psTransformEnded(-1, QProcess::CrashExit);
    });
    if (d->m_pageView)
        d->m_pageView->displayMessage(i18n("Importing PS file as PDF (this may take a while)..."));
    process->start(app, QStringList() << d->m_psSourcePath << d->m_convertedFilePath);
    return true;
}

void Part::psTransformEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    QProcess *process = d->m_psProcess;
    // Forgetting the process and cutting its connections means that one process cannot end the
    // import a second time.
    d->m_psProcess = nullptr;
    if (process) {
        process->disconnect(this);
        // Deleted later and not at once, since this slot may be running inside a signal of that
        // very process.
        process->deleteLater();
    }

    if (exitStatus != QProcess::NormalExit) {
        // The old document stays; what the conversion left goes away.
        setLocalFilePath(d->m_psPreviousLocalPath);
        if (!d->m_convertedFilePath.isEmpty()) {
            QFile::remove(d->m_convertedFilePath);
            d->m_convertedFilePath.clear();
        }
        VMessageBox::error(widget(), i18n("Could not open %1", d->m_psSourcePath));
        return;
    }

    // Whatever the exit code: ps2pdf may leave a usable file behind.
    const QString converted = d->m_convertedFilePath;
    // Must come before openUrl. The close inside it deletes the file in m_convertedFilePath
    // whenever that differs from the local path, so without this line the new PDF would be gone
    // before it could be read.
    setLocalFilePath(converted);
    if (openUrl(VUrl::fromPath(converted))) {
        // Kept while this document is shown; its close deletes it.
        d->m_shownConvertedPath = converted;
    } else {
        // Nothing shows the converted file after a failed open, so no later close would remove it.
        QFile::remove(converted);
    }
    d->m_convertedFilePath.clear();
}

// ---- download progress ------------------------------------------------------

void Part::slotJobStarted(Conduit::Job *job)
{
    if (!job)
        return;
    const QStringList supportedMimeTypes = d->m_document->supportedMimeTypes();
    job->addMetaData(QStringLiteral("accept"),
                     supportedMimeTypes.join(QStringLiteral(", ")) + QStringLiteral(", */*;q=0.5"));
    connect(job, &VJob::result, this, &Part::slotJobFinished);
}

void Part::slotJobFinished(VJob *job)
{
    // Only a cancelled download is reported here; loadCancelled shows the reason for a failed
    // load.
    if (job->error() == VJob::KilledJobError) {
        if (d->m_pageView)
            d->m_pageView->displayMessage(i18n("The loading of %1 has been canceled.", realUrl().pathOrUrl()));
    }
}

void Part::loadCancelled(const QString &reason)
{
    emit setWindowCaption(QString());
    resetStartArguments();

    // No box while a reload is pending: it is retried quietly.
    if (d->m_reloadViewport.pageNumber == -1 && !reason.isEmpty()) {
        VMessageBox::error(widget(), i18n("Could not open %1. Reason: %2", url().prettyUrl(), reason));
    }
}

void Part::setWindowTitleFromDocument()
{
    const VUrl source = realUrl();
    // The setting chooses between the full address and the bare file name; this is also the
    // fallback when the document has no usable title.
    QString title = Settings::displayDocumentNameOrPath() == Settings::EnumDisplayDocumentNameOrPath::Path
                        ? source.pathOrUrl()
                        : source.fileName();

    if (Settings::displayDocumentTitle()) {
        const QString docTitle = d->m_document->metaData(QStringLiteral("DocumentTitle")).toString();
        // A title made only of spaces is treated as missing, so the window keeps the file name or
        // path.
        if (!docTitle.isEmpty() && !docTitle.trimmed().isEmpty())
            title = docTitle;
    }
    emit setWindowCaption(title);
}

void Part::resetStartArguments()
{
    d->m_startWithPrint = false;
}

void Part::slotShowPresentation()
{
    // The guarded pointer becomes null when the widget is deleted, wherever that happens. A second
    // call while a presentation is open does nothing.
    if (!d->m_presentationWidget)
        d->m_presentationWidget = new PresentationWidget(widget(), d->m_document, actionCollection());
}

void Part::slotHidePresentation()
{
    delete d->m_presentationWidget;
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
            d->m_dirtyTimer->start(reloadDelayMs);
        else
            d->m_fileWasRemoved = true;
    } else if (path == localInfo.absolutePath()) {
        // A folder notice can be about any file in it, so it counts only if the document has
        // vanished, or has come back after having been seen missing.
        if (!QFile::exists(localPath)) {
            d->m_fileWasRemoved = true;
        } else if (d->m_fileWasRemoved) {
            // The file at this path is a new one. It is taken off the watch and added again so
            // that the watch follows the new file and not the deleted one.
            d->m_watcher->removeFile(localPath);
            d->m_watcher->addFile(localPath);
            d->m_dirtyTimer->start(reloadDelayMs);
        }
    } else if (localInfo.isSymLink() && path == readLinkTarget(localPath)) {
        if (QFile::exists(path))
            d->m_dirtyTimer->start(reloadDelayMs);
        else
            d->m_fileWasRemoved = true;
    }
}

// Closes the document and opens it again from the same URL, then puts the view back. If the file
// cannot be opened yet, perhaps because it is half written, the saved state is kept and the timer
// starts another try.
void Part::slotDoFileDirty()
{
    bool tocReloadPrepared = false;

    // The state is saved on the first try only. On a retry the document is already closed and
    // url() is empty, so saving again would overwrite the good values with blank ones.
    if (d->m_reloadViewport.pageNumber == -1) {
        d->m_reloadUrl = url();
        d->m_reloadViewport = d->m_document->viewport();
        d->m_reloadPanelIndex = d->m_sidebar->currentIndex();
        d->m_reloadSidebarVisible = d->m_sidebar->isSidebarVisible();
        d->m_reloadSidebarCollapsed = d->m_sidebar->isCollapsed();
        d->m_reloadPresentationOpen = d->m_presentationWidget != nullptr;
        if (d->m_toc) {
            d->m_toc->prepareForReload();
            tocReloadPrepared = true;
        }
        d->m_reloadRotation = d->m_document->rotation();
        if (d->m_pageView)
            d->m_pageView->displayMessage(i18n("Reloading the document..."));
    }

    // A converted document reloading from its own file keeps that file.
    const QString openingBefore = d->m_openingLocalPath;
    d->m_openingLocalPath = d->m_reloadUrl.isLocalFile() ? d->m_reloadUrl.toLocalFile() : QString();

    // The user may refuse the close because of unsaved annotations. The document then stays as it
    // is, and the reload is dropped along with the saved state of the table of contents.
    if (!closeUrl()) {
        d->m_openingLocalPath = openingBefore;
        d->m_reloadViewport.pageNumber = -1;
        if (tocReloadPrepared && d->m_toc)
            d->m_toc->rollbackReload();
        return;
    }

    // Only the pass that prepared the table of contents may finish it; a retry has prepared
    // nothing.
    if (tocReloadPrepared && d->m_toc)
        d->m_toc->finishReload();

    if (d->m_pageView)
        d->m_pageView->displayMessage(i18n("Reloading the document..."));

    // The base class is called directly. Part::openUrl would show an error box after each failed
    // try and would clear the pending state after a successful one, before the view could be
    // restored from it.
    const bool reopened = Plexa::ReadOnlyPart::openUrl(d->m_reloadUrl);
    d->m_openingLocalPath = openingBefore;
    if (!reopened) {
        // Stays pending: the next expiry tries again.
        if (d->m_reloadUrl.isLocalFile())
            addFileToWatcher(d->m_watcher, d->m_reloadUrl.toLocalFile());
        d->m_dirtyTimer->start(reloadDelayMs);
        return;
    }

    // The new version may be shorter. Someone at page index 19 of a document that now has 12 pages
    // lands on index 11, the last one.
    if (d->m_reloadViewport.pageNumber >= int(d->m_document->pages()))
        d->m_reloadViewport.pageNumber = int(d->m_document->pages()) - 1;
    d->m_document->setViewport(d->m_reloadViewport, nullptr, false);
    d->m_reloadUrl = VUrl();
    // Marks the reload as done. It has to follow setViewport, which still needs the saved page
    // number.
    d->m_reloadViewport.pageNumber = -1;
    d->m_document->setRotation(d->m_reloadRotation);
    // The earlier panel is chosen again only if the new version of the document still enables it
    // and the sidebar is not collapsed.
    if (d->m_sidebar->currentIndex() != d->m_reloadPanelIndex && d->m_sidebar->isItemEnabled(d->m_reloadPanelIndex)
        && !d->m_sidebar->isCollapsed())
        d->m_sidebar->setCurrentIndex(d->m_reloadPanelIndex, Sidebar::ExpandIfCollapsed);
    if (d->m_sidebar->isSidebarVisible() != d->m_reloadSidebarVisible)
        d->m_sidebar->setSidebarVisibility(d->m_reloadSidebarVisible);
    if (d->m_sidebar->isCollapsed() != d->m_reloadSidebarCollapsed)
        d->m_sidebar->setCollapsed(d->m_reloadSidebarCollapsed);
    // closeUrl deleted the presentation widget, so a running presentation has to be made anew for
    // the reopened document.
    if (d->m_reloadPresentationOpen)
        slotShowPresentation();
    emit enablePrintAction(d->m_document->printingSupport());
}

void Part::reload()
{
    if (d->m_document->isOpened())
        slotReload();
}

void Part::slotReload()
{
    // A reload asked for by hand also covers a change notice still waiting in the timer; stopping
    // it avoids a second reload right after this one.
    d->m_dirtyTimer->stop();
    slotDoFileDirty();
}

// ---- closing ----------------------------------------------------------------

bool Part::closeUrl()
{
    return closeUrl(true);
}

// Undoes what openFile set up. False with nothing changed means the user refused; after that point
// the close runs to its end, and the base class's result is returned.
bool Part::closeUrl(bool promptToSave)
{
    if (promptToSave && !queryClose())
        return false;

    // The question has been answered by now, so the flag is cleared to keep later closes from
    // asking it again.
    setModified(false);

    if (!d->m_convertedFilePath.isEmpty() && d->m_convertedFilePath != localFilePath()) {
        QFile::remove(d->m_convertedFilePath);
        d->m_convertedFilePath.clear();
    }
    // A converted PDF goes when its document is closed for good, not when
    // the same file is being opened again.
    if (!d->m_shownConvertedPath.isEmpty() && d->m_shownConvertedPath != d->m_openingLocalPath) {
        QFile::remove(d->m_shownConvertedPath);
        d->m_shownConvertedPath.clear();
    }

    // The presentation was built on this document, so it goes before the document is closed.
    if (d->m_presentationWidget)
        delete d->m_presentationWidget;

    emit enableCloseAction(false);
    for (QAction *action :
         {d->m_findAction, d->m_findNextAction, d->m_findPrevAction, d->m_saveAsAction, d->m_saveCopyAsAction,
          d->m_printPreviewAction, d->m_propertiesAction, d->m_embeddedFilesAction, d->m_exportAsAction,
          d->m_exportAsTextAction, d->m_exportAsArchiveAction}) {
        if (action)
            action->setEnabled(false);
    }
    d->m_exportFormats.clear();
    // Same choice of menu as in openFile, which appended the entries removed below.
    QMenu *exportMenu = d->m_exportAsAction && d->m_exportAsAction->menu() ? d->m_exportAsAction->menu()
                                                                           : d->m_exportMenu;
    if (exportMenu) {
        const QList<QAction *> entries = exportMenu->actions();
        // The first two entries stay; those after them belong to the document. With five entries,
        // indexes 2, 3 and 4 go. The loop runs over a copy of the list, so removing an action does
        // not shift the indexes.
        for (int i = 2; i < entries.size(); ++i) {
            exportMenu->removeAction(entries.at(i));
            delete entries.at(i);
        }
    }
    if (d->m_presentationAction)
        d->m_presentationAction->setEnabled(false);

    emit setWindowCaption(QString());
    emit enablePrintAction(false);
    d->m_realUrl = VUrl();

    // Has to run while url() and the local path still name the old document, as both are needed to
    // find the watched paths.
    if (url().isLocalFile()) {
        const QString path = localFilePath();
        d->m_watcher->removeFile(path);
        d->m_watcher->removeDir(QFileInfo(path).absolutePath());
        const QString target = readLinkTarget(path);
        if (!target.isEmpty())
            d->m_watcher->removeFile(target);
    }
    d->m_fileWasRemoved = false;

    // The client came from the document, so it is taken out of the host's interface while that
    // document is still open.
    if (d->m_backendGuiClient) {
        if (factory())
            factory()->removeClient(d->m_backendGuiClient);
        d->m_backendGuiClient = nullptr;
    }

    d->m_document->closeDocument();
    updateViewActions();

    // Only after closeDocument, since the document may be reading from the unpacked copy until
    // then. Deleting a null pointer does nothing, so files that were not compressed need no check.
    delete d->m_decompressedFile;
    d->m_decompressedFile = nullptr;

    // These are touched only while the part still has its widget.
    if (widget()) {
        if (d->m_thumbnailFilter)
            d->m_thumbnailFilter->clearText();
        if (d->m_embeddedFilesBar)
            d->m_embeddedFilesBar->hide();
        if (d->m_formsBar)
            d->m_formsBar->hide();
    }

    // False, because the save question was already dealt with at the top.
    const bool ok = Plexa::ReadWritePart::closeUrl(false);
    setUrl(VUrl());
    return ok;
}

// Decides whether a close may go on. A read-only part or an unmodified document never asks.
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
        // slotSaveFileAs returns nothing, so the modified flag tells how it went: saveAs clears it
        // only after a complete save. A cancelled file dialog or a failed copy leaves it set, and
        // the document stays open.
        return !isModified();
    case VMessageBox::No:
        return true;
    default:
        return false;
    }
}

void Part::close()
{
    // Only in its own shell may a link in the document close it; inside another host the user just
    // gets a notice.
    if (d->m_embedMode == EmbedNativeShell) {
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
    // Reports failure so that no caller takes the changes as written; saveAs is the way to store
    // them.
    return false;
}

// Saves in two steps: the document writes a local temporary file, which is then copied to the
// target. The target can therefore be remote, and a failed write leaves an existing file there
// untouched.
bool Part::saveAs(const VUrl &saveUrl)
{
    VTemporaryFile tf;
    QString fileName;
    if (!tf.open()) {
        VMessageBox::information(widget(), i18n("Could not open the temporary file for saving."));
        return false;
    }
    fileName = tf.fileName();
    // Closed so that the document can write to the file by name. The object stays alive to the end
    // of the function, so the file is still there during the copy.
    tf.close();

    QString errorText;
    bool saved;
    // An archive is written back as an archive. Only saveChanges supplies an error text, so a
    // failed archive gets the general message below.
    if (d->m_openedAsArchive)
        saved = d->m_document->saveDocumentArchive(fileName);
    else
        saved = d->m_document->saveChanges(fileName, &errorText);

    if (!saved) {
        if (!errorText.isEmpty())
            VMessageBox::information(widget(), i18n("File could not be saved in '%1'. %2", fileName, errorText));
        else
            VMessageBox::information(
                widget(), i18n("File could not be saved in '%1'. Try to save it to another location.", fileName));
        return false;
    }

    Conduit::FileCopyJob *copyJob = Conduit::file_copy(VUrl::fromPath(fileName), saveUrl, -1, Conduit::Overwrite);
    // Waits for the copy to finish. Returning earlier would delete the temporary file while it was
    // being read.
    if (!Conduit::NetAccess::synchronousRun(copyJob, widget())) {
        VMessageBox::information(widget(), i18n("File could not be saved in '%1'. Try to save it to another location.",
                                                saveUrl.prettyUrl()));
        return false;
    }

    // Cleared only here, so every failure above leaves the document modified and queryClose will
    // still ask.
    setModified(false);
    return true;
}

void Part::slotSaveFileAs()
{
    if (d->m_embedMode == EmbedPrintPreview)
        return;

    // Annotations made here that the back-end cannot write would be lost.
    if (!d->m_openedAsArchive && !d->m_document->canSaveChanges(Document::SaveAnnotationsCapability)) {
        bool containsLocalAnnotations = false;
        const int pagecount = int(d->m_document->pages());
        // Stops at the first annotation without the External flag, since one is enough for the
        // warning.
        for (int pageno = 0; pageno < pagecount && !containsLocalAnnotations; ++pageno) {
            const Page *page = d->m_document->page(pageno);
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
    // A cancelled dialog ends here with the modified flag still set, which queryClose reads as a
    // refusal to close.
    if (!saveUrl.isValid() || saveUrl.isEmpty())
        return;
    saveAs(saveUrl);
}

// Copies the file as it was opened, byte for byte. Annotations made since then are not in the
// copy, and the modified flag is not touched.
void Part::slotSaveCopyAs()
{
    if (d->m_embedMode == EmbedPrintPreview)
        return;

    const VUrl saveUrl = VFileDialog::getSaveUrl(VUrl(QStringLiteral("vfiledialog:///perusa/") + url().fileName()),
                                                 QString(), widget(), QString(), VFileDialog::ConfirmOverwrite);
    if (!saveUrl.isValid() || saveUrl.isEmpty())
        return;

    VUrl srcUrl = VUrl::fromPath(localFilePath());
    // If the local file is gone, a local document has no other source and the user is told so. A
    // remote one can be fetched again from its own URL.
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
    // Written as text that restoreDocument turns back into a viewport.
    group.writeEntry("Viewport", d->m_document->viewport().toString());
}

void Part::restoreDocument(const VConfigGroup &group)
{
    const VUrl url(group.readPathEntry("URL", QString()));
    // A session entry without a scheme names nothing that could be opened.
    if (url.isValid() && !url.isEmpty() && !url.isRelative()) {
        const QString viewport = group.readEntry("Viewport", QString());
        // Set before openUrl, as it applies to the next document opened. An entry without a
        // viewport just opens the document at its default place.
        if (!viewport.isEmpty())
            d->m_document->setNextDocumentViewport(DocumentViewport(viewport));
        openUrl(url);
    }
}

}
