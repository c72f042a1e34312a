/*
 * Asks for the facts about one URL and turns the answer into a UDSEntry. doStart() hands the
 * request to Io::stat() together with a callback that either fails the job or stores the entry and
 * succeeds. The reply in flight is kept in the active pointer so that a kill or the destructor can
 * stop it through abortWork().
 */
#include "statjob.h"

#include "conduitio_p.h"

#include <QNetworkReply>

#include <sys/stat.h>

namespace Conduit
{
class StatJobPrivate
{
public:
    VUrl url;
    StatJob::StatSide side = StatJob::SourceSide;
    short details = 2;
    UDSEntry entry;
    // A QPointer, so it turns null by itself once the reply is deleted and abortWork() then has
    // nothing to do.
    QPointer<QNetworkReply> active;
};

StatJob::StatJob(const VUrl &url, JobFlags flags)
    : Job(flags)
    , d(new StatJobPrivate)
{
    d->url = url;
}

StatJob::~StatJob()
{
    // Called here because the base destructor can no longer reach this override, and while d still
    // exists.
    abortWork();
}

VUrl StatJob::url() const
{
    return d->url;
}
void StatJob::setSide(StatSide side)
{
    d->side = side;
}
void StatJob::setDetails(short details)
{
    d->details = details;
}
const UDSEntry &StatJob::statResult() const
{
    return d->entry;
}

void StatJob::abortWork()
{
    if (d->active) {
        // The job ends through kill(); the reply must not end it a second time.
        QNetworkReply *reply = d->active;
        // Must come before abort(), which emits finished() at once.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void StatJob::doStart()
{
    QPointer<StatJob> self(this);
    Io::stat(this, d->url, &d->active, [this, self](const Io::Info &info, const Io::Failure &f) {
        // The callback may arrive after the job is gone; nothing of the job, d included, may be
        // touched then.
        if (!self) {
            return;
        }
        if (f.failed()) {
            fail(f.code, f.text);
            return;
        }
        UDSEntry entry;
        entry.insert(UDSEntry::UDS_NAME, d->url.fileName());
        entry.insert(UDSEntry::UDS_FILE_TYPE, (long long)(info.isDir ? S_IFDIR : S_IFREG));
        // A negative size means unknown and is left out, while 0 is stored as a real size.
        // Permissions follow the same rule, so a reader can tell a missing field from a zero.
        if (info.size >= 0) {
            entry.insert(UDSEntry::UDS_SIZE, (long long)info.size);
        }
        if (info.modified.isValid()) {
            entry.insert(UDSEntry::UDS_MODIFICATION_TIME, (long long)info.modified.toSecsSinceEpoch());
        }
        if (info.permissions >= 0) {
            entry.insert(UDSEntry::UDS_ACCESS, (long long)info.permissions);
        }
        if (!info.mimeType.isEmpty()) {
            entry.insert(UDSEntry::UDS_MIME_TYPE, info.mimeType);
        }
        if (d->url.isLocalFile()) {
            entry.insert(UDSEntry::UDS_LOCAL_PATH, d->url.toLocalFile());
        }
        // Stored before succeed(), whose listeners may read statResult() straight away.
        d->entry = entry;
        succeed();
    });
}

StatJob *stat(const VUrl &url, JobFlags flags)
{
    return new StatJob(url, flags);
}

StatJob *stat(const VUrl &url, StatJob::StatSide side, short details, JobFlags flags)
{
    auto *job = new StatJob(url, flags);
    job->setSide(side);
    job->setDetails(details);
    return job;
}
}
