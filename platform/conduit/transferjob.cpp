/*
 * Carries out one read or one write through Io and turns its callback into the job's signals and
 * its end. The constructor stores the request, doStart() branches on put, and the callback
 * finishes with fail() or succeed(). The bytes field serves both directions: the payload of a
 * write, the result of a read.
 */
#include "transferjob.h"

#include "conduitio_p.h"

#include <QNetworkReply>

namespace Conduit
{
class TransferJobPrivate
{
public:
    VUrl url;
    bool put = false;
    QByteArray bytes;
    int permissions = -1;
    QString mimeType;
    // Filled through the address given to Io. It turns null by itself when the reply is deleted,
    // so abortWork() can test it without knowing whether a reply still exists.
    QPointer<QNetworkReply> active;
};

TransferJob::TransferJob(const VUrl &url, bool put, const QByteArray &payload, int permissions, JobFlags flags)
    : Job(flags)
    , d(new TransferJobPrivate)
{
    d->url = url;
    d->put = put;
    d->bytes = payload;
    d->permissions = permissions;
}

TransferJob::~TransferJob()
{
    abortWork();
}

VUrl TransferJob::url() const
{
    return d->url;
}
QByteArray TransferJob::data() const
{
    return d->bytes;
}
QString TransferJob::mimetype() const
{
    return d->mimeType;
}
bool TransferJob::isErrorPage() const
{
    return false;
}

void TransferJob::abortWork()
{
    if (d->active) {
        // The job ends through kill(); the reply must not end it a second time.
        QNetworkReply *reply = d->active;
        // abort() can emit finished() before it returns, so the disconnect has to come first.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TransferJob::doStart()
{
    // Turns null once the job is destroyed, which lets the callbacks stop before they touch d or
    // call fail().
    QPointer<TransferJob> self(this);
    if (d->put) {
        Io::write(this, d->url, d->bytes, flags() & Overwrite, d->permissions, &d->active,
                  [this, self](const Io::Failure &f) {
                      if (!self) {
                          return;
                      }
                      if (f.failed()) {
                          fail(f.code, f.text);
                      } else {
                          setProcessedAmount(Bytes, d->bytes.size());
                          succeed();
                      }
                  });
        return;
    }
    Io::read(
        this, d->url, &d->active,
        [this, self](const QByteArray &bytes, const QString &mime, const Io::Failure &f) {
            if (!self) {
                return;
            }
            if (f.failed()) {
                fail(f.code, f.text);
                return;
            }
            d->mimeType = mime;
            if (!mime.isEmpty()) {
                emit mimetype(this, mime);
            }
            d->bytes = bytes;
            setTotalAmount(Bytes, bytes.size());
            setProcessedAmount(Bytes, bytes.size());
            // An empty chunk marks the end, so an empty body sends that one signal alone; a
            // 300-byte body sends its 300 bytes, then the empty chunk.
            if (!bytes.isEmpty()) {
                emit data(this, bytes);
            }
            // A slot connected to data() may have deleted the job.
            if (!self) {
                return;
            }
            emit data(this, QByteArray());
            if (self) {
                succeed();
            }
        },
        requestHeaders());
}

TransferJob *get(const VUrl &url, LoadType reload, JobFlags flags)
{
    Q_UNUSED(reload)
    return new TransferJob(url, false, QByteArray(), -1, flags);
}

TransferJob *storedPut(const QByteArray &payload, const VUrl &url, int permissions, JobFlags flags)
{
    return new TransferJob(url, true, payload, permissions, flags);
}
}
