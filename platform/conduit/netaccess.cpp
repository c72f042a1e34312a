/*
 * Turns each request into one job and hands it to run(), which waits in a nested event loop,
 * copies the result out and records the error in two shared variables. Some local cases of
 * download() and upload() are answered without a job and set those variables themselves. Temporary
 * files made by download() are remembered in a set, and removeTempFile() deletes nothing else.
 * Timers and network events are still delivered during the wait, so a caller's objects can change
 * before the call returns.
 */
#include "netaccess.h"

#include "deletejob.h"
#include "filecopyjob.h"
#include "job.h"
#include "transferjob.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTemporaryFile>

namespace Conduit
{
namespace
{
// Shared by all callers: the next call replaces both values, so read them right after the call
// they belong to.
int s_lastError = 0;
QString s_lastErrorString;

QSet<QString> &tempFiles()
{
    static QSet<QString> files;
    return files;
}

// Takes over the job, which must be on the heap: it is deleted later on success and on failure.
// The outputs data and entry are written only on success, and only when the job is of the matching
// type.
bool run(Job *job, QWidget *window, QByteArray *data = nullptr, UDSEntry *entry = nullptr)
{
    s_lastError = 0;
    s_lastErrorString.clear();
    if (!job) {
        s_lastError = ERR_INTERNAL;
        s_lastErrorString = buildErrorString(ERR_INTERNAL, QStringLiteral("no job"));
        return false;
    }
    job->setWindow(window);
    // The job must outlive its own end, since its error and result are read after the loop.
    job->setAutoDelete(false);
    QPointer<Job> guard(job);
    if (!job->isFinished()) {
        QEventLoop loop;
        QObject::connect(job, &VJob::finished, &loop, &QEventLoop::quit);
        job->start();
        // A job can finish inside start(), as a listing does. quit() then came before exec() and
        // has no effect, so entering the loop would wait for a signal that has already been sent.
        if (guard && !job->isFinished()) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // A slot may have deleted the job during the wait; the guard is null then and nothing may be
    // read from it.
    if (!guard) {
        s_lastError = ERR_INTERNAL;
        s_lastErrorString = buildErrorString(ERR_INTERNAL, QStringLiteral("the job went away"));
        return false;
    }
    const bool ok = job->error() == VJob::NoError;
    if (!ok) {
        s_lastError = job->error();
        s_lastErrorString = job->errorString();
    } else {
        if (data) {
            if (auto *transfer = qobject_cast<TransferJob *>(job)) {
                *data = transfer->data();
            }
        }
        if (entry) {
            if (auto *statJob = qobject_cast<StatJob *>(job)) {
                *entry = statJob->statResult();
            }
        }
    }
    job->deleteLater();
    return ok;
}
}

bool NetAccess::download(const VUrl &src, QString &target, QWidget *window)
{
    // Only an empty target takes this shortcut; a local source with a target given is copied like
    // a remote one. A folder is refused even if it is readable.
    if (target.isEmpty() && src.isLocalFile()) {
        target = src.toLocalFile();
        const bool ok = QFileInfo(target).isReadable() && QFileInfo(target).isFile();
        s_lastError = ok ? 0 : (QFileInfo::exists(target) ? int(ERR_CANNOT_OPEN_FOR_READING) : int(ERR_DOES_NOT_EXIST));
        s_lastErrorString = ok ? QString() : buildErrorString(s_lastError, target);
        return ok;
    }
    bool madeTemp = false;
    if (target.isEmpty()) {
        QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/conduit-XXXXXX"));
        // The file must survive this block, since only its unique name is wanted and the copy
        // fills it afterwards.
        temp.setAutoRemove(false);
        if (!temp.open()) {
            s_lastError = ERR_CANNOT_OPEN_FOR_WRITING;
            s_lastErrorString = buildErrorString(s_lastError, QDir::tempPath());
            return false;
        }
        target = temp.fileName();
        tempFiles().insert(target);
        madeTemp = true;
    }
    // Overwrite is needed because the temporary file already exists by now. The Conduit:: prefix
    // reaches the function that creates a job; the bare name would find the member function.
    const bool ok = run(Conduit::file_copy(src, VUrl::fromPath(target), -1, Overwrite | HideProgressInfo), window);
    // Only a file made in this call is cleaned up; a target named by the caller is left alone.
    if (!ok && madeTemp) {
        removeTempFile(target);
    }
    return ok;
}

void NetAccess::removeTempFile(const QString &name)
{
    // remove() is true only for a name that download() put in the set, so passing the path of a
    // user's own file, as a local download returns it, deletes nothing.
    if (tempFiles().remove(name)) {
        QFile::remove(name);
    }
}

bool NetAccess::upload(const QString &src, const VUrl &target, QWidget *window)
{
    if (target.isEmpty()) {
        s_lastError = ERR_MALFORMED_URL;
        s_lastErrorString = buildErrorString(s_lastError, QString());
        return false;
    }
    const VUrl source = VUrl::fromPath(src);
    if (target.isLocalFile() && QFileInfo(target.toLocalFile()) == QFileInfo(src)) {
        // Uploading a file onto itself is done already.
        s_lastError = 0;
        s_lastErrorString.clear();
        return true;
    }
    return run(Conduit::file_copy(source, target, -1, Overwrite | HideProgressInfo), window);
}

bool NetAccess::file_copy(const VUrl &src, const VUrl &target, QWidget *window)
{
    // No Overwrite here, unlike upload(): a target that already exists makes the copy fail.
    return run(Conduit::file_copy(src, target, -1, HideProgressInfo), window);
}

bool NetAccess::del(const VUrl &url, QWidget *window)
{
    return run(Conduit::del(url, HideProgressInfo), window);
}

bool NetAccess::stat(const VUrl &url, UDSEntry &entry, QWidget *window)
{
    // A local entry keeps the caller's one unchanged when the stat fails.
    UDSEntry found;
    const bool ok = run(Conduit::stat(url, HideProgressInfo), window, nullptr, &found);
    if (ok) {
        entry = found;
    }
    return ok;
}

// False means that the stat failed for whatever reason, an unreachable server included;
// lastError() tells which.
bool NetAccess::exists(const VUrl &url, StatSide side, QWidget *window)
{
    Q_UNUSED(side)
    UDSEntry entry;
    return stat(url, entry, window);
}

bool NetAccess::synchronousRun(Job *job, QWidget *window, QByteArray *data, VUrl *finalURL,
                               QMap<QString, QString> *metaData)
{
    if (finalURL && job) {
        if (auto *transfer = qobject_cast<TransferJob *>(job)) {
            *finalURL = transfer->url();
        }
    }
    if (metaData) {
        metaData->clear();
    }
    // A null job is handled in run(), which reports ERR_INTERNAL.
    return run(job, window, data);
}

int NetAccess::lastError()
{
    return s_lastError;
}

QString NetAccess::lastErrorString()
{
    return s_lastErrorString;
}
}
