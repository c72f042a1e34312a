#ifndef CONDUIT_STATJOB_H
#define CONDUIT_STATJOB_H

// Finds out whether a URL exists and what it is (a HEAD request for http).

#include <conduit/job.h>
#include <conduit/udsentry.h>

#include <vurl.h>

namespace Conduit
{
class StatJobPrivate;

class StatJob : public Job
{
    Q_OBJECT
public:
    enum StatSide { SourceSide, DestinationSide };

    StatJob(const VUrl &url, JobFlags flags);
    ~StatJob() override;

    VUrl url() const;
    void setSide(StatSide side);
    void setDetails(short details);
    // What the stat found; empty until the job succeeded.
    const UDSEntry &statResult() const;

protected:
    void doStart() override;
    void abortWork() override;

private:
    QScopedPointer<StatJobPrivate> d;
};

StatJob *stat(const VUrl &url, JobFlags flags = DefaultFlags);
StatJob *stat(const VUrl &url, StatJob::StatSide side, short details, JobFlags flags = DefaultFlags);
}

#endif
