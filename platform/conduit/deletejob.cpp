/*
 * Deletes the given URLs one after another inside doStart(), without going back to the event loop
 * between them. The first failure ends the job through fail(); an empty list succeeds at once.
 */
#include "deletejob.h"

#include "conduitio_p.h"

#include <QDir>
#include <QFileInfo>

namespace Conduit
{
class DeleteJobPrivate
{
public:
    VUrl::List urls;
};

DeleteJob::DeleteJob(const VUrl::List &urls, JobFlags flags)
    : Job(flags)
    , d(new DeleteJobPrivate)
{
    d->urls = urls;
}

DeleteJob::~DeleteJob() = default;

VUrl::List DeleteJob::urls() const
{
    return d->urls;
}

// Nothing is rolled back: given a, b and c with b missing, a is gone, b is reported and c is
// untouched.
void DeleteJob::doStart()
{
    for (const VUrl &url : qAsConst(d->urls)) {
        const Io::Failure bad = Io::checkUrl(url);
        if (bad.failed()) {
            fail(bad.code, bad.text);
            return;
        }
        if (!url.isLocalFile()) {
            fail(ERR_UNSUPPORTED_ACTION, QStringLiteral("Deleting %1 is not supported.").arg(url.url()));
            return;
        }
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        // exists() follows links, so a dangling link needs the second test to be deletable.
        if (!info.exists() && !info.isSymLink()) {
            fail(ERR_DOES_NOT_EXIST, path);
            return;
        }
        // A link to a folder is removed as a link; the folder behind it keeps its content.
        const bool removed = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (!removed) {
            fail(ERR_CANNOT_DELETE, path);
            return;
        }
    }
    succeed();
}

DeleteJob *del(const VUrl &url, JobFlags flags)
{
    return new DeleteJob(VUrl::List() << url, flags);
}

DeleteJob *del(const VUrl::List &urls, JobFlags flags)
{
    return new DeleteJob(urls, flags);
}
}
