/*
 * Loads a document from a URL in one of two ways. A local file is read inside openUrl(), which
 * returns the outcome; a remote one is copied to a temporary file by a job, and the job's result
 * handler calls openFile() later. Both ways set the URL and local path before openFile(), and end
 * in completed() or canceled() unless the load is aborted. The temporary flag decides whether
 * closing deletes the local file.
 */
#include "readonlypart.h"

#include "browserextension.h"

#include <conduit/filecopyjob.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>
#include <QWidget>

namespace Plexa
{
class ReadOnlyPartPrivate
{
public:
    VUrl url;
    QString localFile;
    bool temporary = false;
    OpenUrlArguments arguments;
    bool progressInfo = true;
    // The download in flight, or null; the result handler compares it with its own job to spot a
    // load that was replaced.
    QPointer<Conduit::FileCopyJob> job;
};

ReadOnlyPart::ReadOnlyPart(QObject *parent)
    : Part(parent)
    , d(new ReadOnlyPartPrivate)
{
}

// Stops the download and removes the copy as closeUrl() does, but asks nothing about unsaved
// changes.
ReadOnlyPart::~ReadOnlyPart()
{
    abortLoad();
    removeTemporaryFile();
}

VUrl ReadOnlyPart::url() const
{
    return d->url;
}
QString ReadOnlyPart::localFilePath() const
{
    return d->localFile;
}
bool ReadOnlyPart::isLocalFileTemporary() const
{
    return d->temporary;
}
void ReadOnlyPart::setArguments(const OpenUrlArguments &arguments)
{
    d->arguments = arguments;
}
OpenUrlArguments ReadOnlyPart::arguments() const
{
    return d->arguments;
}
void ReadOnlyPart::setProgressInfo(bool show)
{
    d->progressInfo = show;
}
bool ReadOnlyPart::isProgressInfoEnabled() const
{
    return d->progressInfo;
}
void ReadOnlyPart::setUrl(const VUrl &url)
{
    d->url = url;
}
void ReadOnlyPart::setLocalFilePath(const QString &path)
{
    d->localFile = path;
}
void ReadOnlyPart::setLocalFileTemporary(bool temporary)
{
    d->temporary = temporary;
}

BrowserExtension *ReadOnlyPart::browserExtension() const
{
    return findChild<BrowserExtension *>(QString(), Qt::FindDirectChildrenOnly);
}

// Ends the load silently: neither completed() nor canceled() follows, since the part forgets and
// disconnects the job before killing it.
void ReadOnlyPart::abortLoad()
{
    if (d->job) {
        Conduit::FileCopyJob *job = d->job;
        d->job = nullptr;
        disconnect(job, nullptr, this, nullptr);
        job->kill(VJob::Quietly);
    }
}

QString ReadOnlyPart::makeTemporaryPath(const VUrl &url)
{
    // The complete suffix is kept, so "notes.tar.gz" gives a name like plexa-XXXXXX.tar.gz, with
    // the X's replaced by QTemporaryFile. Without a suffix no dot is added.
    const QString suffix = QFileInfo(url.fileName()).completeSuffix();
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/plexa-XXXXXX")
                        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
    // The empty file must outlive this object: it reserves the name until the copy or the save
    // writes to it.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        return QString();
    }
    return temp.fileName();
}

// Deletes the file only when the flag says it is a temporary copy, so a user's own file stays. The
// path is kept; clearing the flag makes a second call harmless.
void ReadOnlyPart::removeTemporaryFile()
{
    if (d->temporary && !d->localFile.isEmpty()) {
        QFile::remove(d->localFile);
    }
    d->temporary = false;
}

bool ReadOnlyPart::closeUrl()
{
    abortLoad();
    removeTemporaryFile();
    return true;
}

bool ReadOnlyPart::openUrl(const VUrl &url)
{
    if (!url.isValid() || url.isEmpty()) {
        return false;
    }
    // closeUrl() may reset the arguments; the ones given for this open stay.
    const OpenUrlArguments arguments = d->arguments;
    // Virtual: a read-write part may ask the user here, and a refusal leaves the current document
    // and URL in place.
    if (!closeUrl()) {
        return false;
    }
    d->arguments = arguments;
    setUrl(url);
    if (url.isLocalFile()) {
        d->localFile = url.toLocalFile();
        d->temporary = false;
        emit started(nullptr);
        const bool ok = openFile();
        if (ok) {
            emit setWindowCaption(url.prettyUrl());
            emit completed();
        } else {
            emit canceled(QString());
        }
        return ok;
    }
    const QString temp = makeTemporaryPath(url);
    if (temp.isEmpty()) {
        emit canceled(Conduit::buildErrorString(Conduit::ERR_CANNOT_OPEN_FOR_WRITING, QDir::tempPath()));
        return false;
    }
    d->localFile = temp;
    d->temporary = true;
    // Overwrite is needed because makeTemporaryPath() has already created the target file.
    Conduit::JobFlags flags = Conduit::Overwrite;
    if (!d->progressInfo) {
        flags |= Conduit::HideProgressInfo;
    }
    Conduit::FileCopyJob *job = Conduit::file_copy(url, VUrl::fromPath(temp), 0600, flags);
    job->setWindow(widget() ? widget()->window() : nullptr);
    d->job = job;
    connect(job, &VJob::result, this, [this, job]() {
        // A result from a job that is no longer the current one must not touch the newer document.
        if (d->job != job) {
            return;
        }
        d->job = nullptr;
        if (job->error()) {
            // Nothing usable arrived: do not leave a partial copy behind.
            removeTemporaryFile();
            emit canceled(job->errorString());
            return;
        }
        if (openFile()) {
            emit setWindowCaption(d->url.prettyUrl());
            emit completed();
        } else {
            // The copy arrived but the part could not read it. The temporary file stays until the
            // next close or the destructor.
            emit canceled(QString());
        }
    });
    emit started(job);
    return true;
}
}
