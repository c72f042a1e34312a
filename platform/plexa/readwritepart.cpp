/*
 * Adds a modified flag, saving and the close question to a read-only part. save() makes sure there
 * is a local path, has saveFile() write it, then calls saveToUrl(), which finishes at once for a
 * local URL and starts an upload job for a remote one. So true from save() may mean just "upload
 * started"; waitSaveComplete() gives the real outcome from saveOk. queryClose() relies on that,
 * and closeUrl() relies on queryClose().
 */
#include "readwritepart.h"

#include <conduit/filecopyjob.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>

#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace Plexa
{
class ReadWritePartPrivate
{
public:
    bool readWrite = true;
    bool modified = false;
    // Outcome of the latest save, false until it has succeeded; waitSaveComplete() returns it.
    bool saveOk = false;
    bool uploading = false;
    QPointer<Conduit::FileCopyJob> uploadJob;
    // Points at the loop on waitSaveComplete()'s stack while it waits, else null.
    QEventLoop *waitLoop = nullptr;
};

ReadWritePart::ReadWritePart(QObject *parent)
    : ReadOnlyPart(parent)
    , d(new ReadWritePartPrivate)
{
}

ReadWritePart::~ReadWritePart()
{
    if (d->uploadJob) {
        disconnect(d->uploadJob, nullptr, this, nullptr);
    }
}

bool ReadWritePart::isReadWrite() const
{
    return d->readWrite;
}

void ReadWritePart::setReadWrite(bool readwrite)
{
    d->readWrite = readwrite;
}

bool ReadWritePart::isModified() const
{
    return d->modified;
}

void ReadWritePart::setModified(bool modified)
{
    // A document that cannot be written cannot become modified.
    if (modified && !d->readWrite) {
        return;
    }
    d->modified = modified;
}

void ReadWritePart::setModified()
{
    setModified(true);
}

// Returns true when closing may go on: at once for a read-only or unmodified document, otherwise
// as the answer and the save decide.
bool ReadWritePart::queryClose()
{
    if (!isReadWrite() || !isModified()) {
        return true;
    }
    QString name = url().fileName();
    if (name.isEmpty()) {
        name = i18n("Untitled");
    }
    QWidget *parent = widget();
    const int answer = VMessageBox::warningYesNoCancel(
        parent, i18n("The document \"%1\" has been modified.\nDo you want to save your changes or discard them?", name),
        i18n("Close Document"), VStandardGuiItem::save(), VStandardGuiItem::discard());
    switch (answer) {
    case VMessageBox::Yes: {
        bool handled = false;
        bool abortClosing = false;
        // The receiver writes through pointers to these local variables, so it has to run
        // directly, during the emit. With no receiver, handled stays false and the part saves by
        // itself.
        emit sigQueryClose(&handled, &abortClosing);
        if (handled) {
            // A receiver that does not abort is expected to have called save(); the result of that
            // save decides whether the document closes.
            return !abortClosing && waitSaveComplete();
        }
        if (url().isEmpty()) {
            // Nowhere to save to: the host must ask for a URL (save as).
            return false;
        }
        // For a remote URL save() returns before the upload ends, and closing then would delete
        // the local copy being sent, hence the wait.
        return save() && waitSaveComplete();
    }
    case VMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool ReadWritePart::closeUrl()
{
    // Stopped before the question, so a download cannot finish and replace the document while the
    // user decides.
    abortLoad();
    if (isReadWrite() && isModified()) {
        if (!queryClose()) {
            return false;
        }
    }
    return ReadOnlyPart::closeUrl();
}

bool ReadWritePart::closeUrl(bool promptToSave)
{
    // Without the prompt the base version is called directly, which drops unsaved changes.
    return promptToSave ? closeUrl() : ReadOnlyPart::closeUrl();
}

bool ReadWritePart::save()
{
    // Cleared first, so an early return below leaves waitSaveComplete() reporting failure.
    d->saveOk = false;
    if (d->uploading) {
        // One save at a time: the upload in flight decides.
        return false;
    }
    // Reached with an empty path when a document has a URL but was not loaded from it. A remote
    // URL then gets a temporary file to write before the upload.
    if (localFilePath().isEmpty()) {
        if (url().isEmpty()) {
            emit canceled(QString());
            return false;
        }
        if (url().isLocalFile()) {
            setLocalFilePath(url().toLocalFile());
            setLocalFileTemporary(false);
        } else {
            const QString temp = makeTemporaryPath(url());
            if (temp.isEmpty()) {
                emit canceled(
                    Conduit::buildErrorString(Conduit::ERR_CANNOT_OPEN_FOR_WRITING, QStringLiteral("temporary file")));
                return false;
            }
            setLocalFilePath(temp);
            setLocalFileTemporary(true);
        }
    }
    emit started(nullptr);
    if (!saveFile()) {
        emit canceled(QString());
        return false;
    }
    return saveToUrl();
}

// Local URLs are done once saveFile() has written the file. For remote ones true means the upload
// has started, and the document stays modified until the job reports success.
bool ReadWritePart::saveToUrl()
{
    if (url().isLocalFile()) {
        setModified(false);
        emit completed();
        d->saveOk = true;
        return true;
    }
    // The local copy is written; now it goes to the remote URL.
    d->uploading = true;
    Conduit::FileCopyJob *job = Conduit::file_copy(VUrl::fromPath(localFilePath()), url(), -1,
                                                   Conduit::Overwrite | Conduit::HideProgressInfo);
    job->setWindow(widget() ? widget()->window() : nullptr);
    d->uploadJob = job;
    connect(job, &VJob::result, this, [this, job]() {
        // Cleared before the signals below, so that a receiver of completed() or canceled() can
        // call save() again without being turned away.
        d->uploading = false;
        d->uploadJob = nullptr;
        if (job->error()) {
            d->saveOk = false;
            emit canceled(job->errorString());
        } else {
            d->saveOk = true;
            setModified(false);
            emit completed();
        }
        // Wakes waitSaveComplete(), after saveOk has been set.
        if (d->waitLoop) {
            d->waitLoop->quit();
        }
    });
    return true;
}

bool ReadWritePart::saveAs(const VUrl &newUrl)
{
    if (!newUrl.isValid() || newUrl.isEmpty()) {
        return false;
    }
    // The state to return to if the save fails at once.
    const VUrl oldUrl = url();
    const QString oldFile = localFilePath();
    const bool oldTemporary = isLocalFileTemporary();
    const bool wasModified = isModified();

    // Set before save(), because save() and saveToUrl() choose between local file and upload by
    // url().
    setUrl(newUrl);
    if (newUrl.isLocalFile()) {
        // A temporary copy of the old remote URL is no longer needed.
        if (oldTemporary && !oldFile.isEmpty()) {
            QFile::remove(oldFile);
        }
        setLocalFilePath(newUrl.toLocalFile());
        setLocalFileTemporary(false);
    } else {
        const QString temp = makeTemporaryPath(newUrl);
        if (temp.isEmpty()) {
            setUrl(oldUrl);
            return false;
        }
        setLocalFilePath(temp);
        setLocalFileTemporary(true);
    }
    const bool ok = save();
    // For a remote URL this comes as soon as the upload has started; its end is reported through
    // completed() or canceled().
    if (ok) {
        emit setWindowCaption(url().prettyUrl());
        return true;
    }
    // Removes the copy made for the new URL; the comparison protects the old document's file.
    if (isLocalFileTemporary() && localFilePath() != oldFile) {
        QFile::remove(localFilePath());
    }
    setUrl(oldUrl);
    setLocalFilePath(oldFile);
    setLocalFileTemporary(oldTemporary && QFile::exists(oldFile));
    setModified(wasModified);
    return false;
}

bool ReadWritePart::waitSaveComplete()
{
    // Nothing in flight, as after a local save: the stored outcome is the answer. Before any save
    // it is false.
    if (!d->uploading) {
        return d->saveOk;
    }
    QEventLoop loop;
    d->waitLoop = &loop;
    QPointer<ReadWritePart> guard(this);
    // User input is held back until the loop ends, so the document cannot be edited during the
    // wait, while the job's events still arrive.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!guard) {
        return false;
    }
    // The loop is about to leave the stack, so a later upload's handler must not find this
    // pointer. It is reached only while the part still exists, since d belongs to the part.
    d->waitLoop = nullptr;
    return d->saveOk;
}
}
