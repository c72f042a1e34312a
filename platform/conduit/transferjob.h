#ifndef CONDUIT_TRANSFERJOB_H
#define CONDUIT_TRANSFERJOB_H

// Fetches a URL's content (get) or stores bytes at a URL (storedPut). The
// fetched bytes come through data() (the signal, then an empty chunk at the
// end) and stay readable from the job.

#include <conduit/job.h>

#include <vurl.h>

namespace Conduit
{
class TransferJobPrivate;

class TransferJob : public Job
{
    Q_OBJECT
public:
    ~TransferJob() override;

    VUrl url() const;
    // Everything fetched so far (get) or the bytes to store (put).
    QByteArray data() const;
    QString mimetype() const;
    bool isErrorPage() const;

Q_SIGNALS:
    void data(Conduit::Job *job, const QByteArray &data);
    void mimetype(Conduit::Job *job, const QString &type);

protected:
    void doStart() override;
    void abortWork() override;

private:
    TransferJob(const VUrl &url, bool put, const QByteArray &payload, int permissions, JobFlags flags);
    QScopedPointer<TransferJobPrivate> d;

    friend TransferJob *get(const VUrl &url, LoadType reload, JobFlags flags);
    friend TransferJob *storedPut(const QByteArray &payload, const VUrl &url, int permissions, JobFlags flags);
};

TransferJob *get(const VUrl &url, LoadType reload = NoReload, JobFlags flags = DefaultFlags);
TransferJob *storedPut(const QByteArray &payload, const VUrl &url, int permissions, JobFlags flags = DefaultFlags);
}

#endif
