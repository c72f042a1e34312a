/*
 * Runs a copy as a chain, Io::read() and then Io::write() from its callback, or a move as one
 * blocking call to moveLocal(). doStart() checks both URLs and picks the way. The private object
 * holds the reply in flight, which the Io functions fill in and abortWork() cancels. Each path
 * ends in a single fail() or succeed().
 */
#include "filecopyjob.h"

#include "conduitio_p.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace Conduit
{
class FileCopyJobPrivate
{
public:
    VUrl src;
    VUrl dest;
    int permissions = -1;
    bool move = false;
    QString mimeType;
    // Null for purely local work, and again once the reply has been deleted.
    QPointer<QNetworkReply> active;
};

FileCopyJob::FileCopyJob(const VUrl &src, const VUrl &dest, int permissions, JobFlags flags, bool move)
    : Job(flags)
    , d(new FileCopyJobPrivate)
{
    d->src = src;
    d->dest = dest;
    d->permissions = permissions;
    d->move = move;
}

FileCopyJob::~FileCopyJob()
{
    // The callbacks use this job, so a running request must be cut off while d still exists.
    abortWork();
}

VUrl FileCopyJob::srcUrl() const
{
    return d->src;
}
VUrl FileCopyJob::destUrl() const
{
    return d->dest;
}
QString FileCopyJob::mimetype() const
{
    return d->mimeType;
}

void FileCopyJob::abortWork()
{
    if (d->active) {
        // The job ends through kill(); the reply must not end it a second time.
        QNetworkReply *reply = d->active;
        reply->disconnect(this);
        // abort() emits finished at once, which is why the disconnect comes first. The callback
        // that would have released the reply is gone by then, so it is released here.
        reply->abort();
        reply->deleteLater();
    }
}

void FileCopyJob::doStart()
{
    Io::Failure f = Io::checkUrl(d->src);
    if (!f.failed()) {
        f = Io::checkUrl(d->dest);
    }
    if (f.failed()) {
        fail(f.code, f.text);
        return;
    }
    if (d->move) {
        moveLocal();
        return;
    }
    const bool overwrite = flags() & Overwrite;
    if (d->src.isLocalFile() && d->dest.isLocalFile()) {
        const QFileInfo from(d->src.toLocalFile());
        const QFileInfo to(d->dest.toLocalFile());
        // Canonical paths see through links, so copying a file onto a link to itself is caught,
        // with Overwrite too. They are empty for missing files, hence the exists() tests.
        if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath()) {
            fail(ERR_IDENTICAL_FILES, d->dest.toLocalFile());
            return;
        }
    }
    if (d->dest.isLocalFile()) {
        // Refuse before any transfer when the target cannot take the result.
        const QFileInfo to(d->dest.toLocalFile());
        if (to.isDir()) {
            fail(ERR_IS_DIRECTORY, d->dest.toLocalFile());
            return;
        }
        if (to.exists() && !overwrite) {
            fail(ERR_FILE_ALREADY_EXIST, d->dest.toLocalFile());
            return;
        }
    }
    // Turns null when the job is deleted, so the callbacks can return before touching members.
    QPointer<FileCopyJob> self(this);
    Io::read(
        this, d->src, &d->active,
        [this, self, overwrite](const QByteArray &data, const QString &mime, const Io::Failure &readFailure) {
            if (!self) {
                return;
            }
            if (readFailure.failed()) {
                fail(readFailure.code, readFailure.text);
                return;
            }
            d->mimeType = mime;
            if (!mime.isEmpty()) {
                emit mimetype(this, mime);
            }
            setTotalAmount(Bytes, data.size());
            // For an http target this is where an existing resource is noticed, after the source
            // has been read. A local target is tested again, as it may have appeared during the
            // transfer.
            Io::write(this, d->dest, data, overwrite, d->permissions, &d->active,
                      [this, self, size = data.size()](const Io::Failure &writeFailure) {
                          if (!self) {
                              return;
                          }
                          if (writeFailure.failed()) {
                              fail(writeFailure.code, writeFailure.text);
                              return;
                          }
                          setProcessedAmount(Bytes, size);
                          succeed();
                      });
        },
        requestHeaders());
}

namespace
{
// The path with the system's reason for the last failed call.
QString withReason(const QString &path, int error)
{
    return QStringLiteral("%1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Maps errno to a job error; values without a case count as a write failure.
int errorCodeFor(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERR_ACCESS_DENIED;
    case ENOENT:
        return ERR_DOES_NOT_EXIST;
    case EEXIST:
    case ENOTEMPTY:
        return ERR_FILE_ALREADY_EXIST;
    case EISDIR:
        return ERR_IS_DIRECTORY;
    default:
        break;
    }
    return ERR_COULD_NOT_WRITE;
}
}

// Blocks until the move is done. The checks come first because rename() would silently replace an
// existing file.
void FileCopyJob::moveLocal()
{
    if (!d->src.isLocalFile() || !d->dest.isLocalFile()) {
        fail(ERR_UNSUPPORTED_ACTION, QStringLiteral("Only local files can be moved."));
        return;
    }
    const QString from = d->src.toLocalFile();
    const QString to = d->dest.toLocalFile();
    const QFileInfo fromInfo(from);
    const QFileInfo toInfo(to);
    // A dangling link may be moved, since rename() acts on the link itself.
    if (!fromInfo.exists() && !fromInfo.isSymLink()) {
        fail(ERR_DOES_NOT_EXIST, from);
        return;
    }
    if (toInfo.exists() && fromInfo.canonicalFilePath() == toInfo.canonicalFilePath()) {
        fail(ERR_IDENTICAL_FILES, to);
        return;
    }
    if (toInfo.isDir()) {
        fail(ERR_IS_DIRECTORY, to);
        return;
    }
    // A dangling link at the target also counts as occupied, though exists() is false for it.
    if ((toInfo.exists() || toInfo.isSymLink()) && !(flags() & Overwrite)) {
        fail(ERR_FILE_ALREADY_EXIST, to);
        return;
    }
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    if (std::rename(fromName.constData(), toName.constData()) != 0) {
        // Saved at once, before another call can change errno.
        const int error = errno;
        // EXDEV means that the paths lie on different file systems. Only a file can then be copied
        // instead, so a folder fails here.
        if (error != EXDEV || fromInfo.isDir()) {
            fail(errorCodeFor(error), withReason(to, error));
            return;
        }
        // Another file system: a whole copy first, then the source goes.
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly)) {
            fail(ERR_CANNOT_OPEN_FOR_READING, from);
            return;
        }
        const QByteArray data = source.readAll();
        source.close();
        Io::Failure written;
        // Capturing a local by reference works only because a local write calls back before it
        // returns. Overwriting is allowed here as the checks above have already decided it; the
        // mode is left to the chmod below.
        Io::write(this, d->dest, data, true, -1, &d->active, [&written](const Io::Failure &f) { written = f; });
        if (written.failed()) {
            fail(written.code, written.text);
            return;
        }
        if (std::remove(fromName.constData()) != 0) {
            const int removeError = errno;
            QFile::remove(to);
            fail(ERR_CANNOT_DELETE, withReason(from, removeError));
            return;
        }
    }
    // Serves both the renamed and the copied file. If it fails, the job reports an error although
    // the file is already at its new place.
    if (d->permissions != -1 && ::chmod(toName.constData(), mode_t(d->permissions)) != 0) {
        fail(ERR_COULD_NOT_WRITE, withReason(to, errno));
        return;
    }
    succeed();
}

FileCopyJob *file_copy(const VUrl &src, const VUrl &dest, int permissions, JobFlags flags)
{
    return new FileCopyJob(src, dest, permissions, flags);
}

FileCopyJob *file_move(const VUrl &src, const VUrl &dest, int permissions, JobFlags flags)
{
    return new FileCopyJob(src, dest, permissions, flags, true);
}
}
