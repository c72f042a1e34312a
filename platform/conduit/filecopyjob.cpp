#include "filecopyjob.h"

#include "conduitio_p.h"

#include <QFileInfo>
#include <QNetworkReply>

namespace Conduit
{
class FileCopyJobPrivate
{
public:
    VUrl src;
    VUrl dest;
    int permissions = -1;
    QString mimeType;
    QPointer<QNetworkReply> active;
};

FileCopyJob::FileCopyJob(const VUrl &src, const VUrl &dest, int permissions, JobFlags flags)
    : Job(flags)
    , d(new FileCopyJobPrivate)
{
    d->src = src;
    d->dest = dest;
    d->permissions = permissions;
}

FileCopyJob::~FileCopyJob()
{
    abortWork();
}

VUrl FileCopyJob::srcUrl() const { return d->src; }
VUrl FileCopyJob::destUrl() const { return d->dest; }
QString FileCopyJob::mimetype() const { return d->mimeType; }

void FileCopyJob::abortWork()
{
    if (d->active) {
        // The job ends through kill(); the reply must not end it a second time.
        QNetworkReply *reply = d->active;
        reply->disconnect(this);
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
    const bool overwrite = flags() & Overwrite;
    if (d->src.isLocalFile() && d->dest.isLocalFile()) {
        const QFileInfo from(d->src.toLocalFile());
        const QFileInfo to(d->dest.toLocalFile());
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
    QPointer<FileCopyJob> self(this);
    Io::read(this, d->src, &d->active, [this, self, overwrite](const QByteArray &data, const QString &mime,
                                                                 const Io::Failure &readFailure) {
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
    });
}

FileCopyJob *file_copy(const VUrl &src, const VUrl &dest, int permissions, JobFlags flags)
{
    return new FileCopyJob(src, dest, permissions, flags);
}
}
