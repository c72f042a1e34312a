#ifndef CONDUIT_LISTJOB_H
#define CONDUIT_LISTJOB_H

// Lists a local folder with everything below it; each entry's name is its
// path relative to the folder.

#include <conduit/job.h>
#include <conduit/udsentry.h>

#include <vurl.h>

namespace Conduit
{
class ListJobPrivate;

class ListJob : public Job
{
    Q_OBJECT
public:
    ListJob(const VUrl &url, bool recursive, bool includeHidden, JobFlags flags);
    ~ListJob() override;

    VUrl url() const;

Q_SIGNALS:
    void entries(Conduit::Job *job, const Conduit::UDSEntryList &list);

protected:
    void doStart() override;

private:
    QScopedPointer<ListJobPrivate> d;
};

ListJob *listDir(const VUrl &url, JobFlags flags = DefaultFlags, bool includeHidden = true);
ListJob *listRecursive(const VUrl &url, JobFlags flags = DefaultFlags, bool includeHidden = true);
}

#endif
