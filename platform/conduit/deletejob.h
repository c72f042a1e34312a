/*
 * The URL list is fixed at construction and the deleting happens in doStart(); the del() helpers
 * just create the job, the single-URL one wrapping its URL in a list.
 */
#ifndef CONDUIT_DELETEJOB_H
#define CONDUIT_DELETEJOB_H

// Deletes local files and folders (folders with their content).

#include <conduit/job.h>

#include <vurl.h>

namespace Conduit
{
class DeleteJobPrivate;

class DeleteJob : public Job
{
    Q_OBJECT
public:
    DeleteJob(const VUrl::List &urls, JobFlags flags);
    ~DeleteJob() override;

    VUrl::List urls() const;

protected:
    void doStart() override;

private:
    QScopedPointer<DeleteJobPrivate> d;
};

DeleteJob *del(const VUrl &url, JobFlags flags = DefaultFlags);
DeleteJob *del(const VUrl::List &urls, JobFlags flags = DefaultFlags);
}

#endif
