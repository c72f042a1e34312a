#ifndef CONDUIT_FILECOPYJOB_H
#define CONDUIT_FILECOPYJOB_H

// Copies one file from a URL to a URL (file:, http:, https:). Without the
// Overwrite flag an existing target stops the copy; a local target is
// replaced only once the whole content is there. A move job (file_move)
// renames a local file to a local path instead, copying and removing the
// source only when the two are on different file systems.

#include <conduit/job.h>

#include <vurl.h>

namespace Conduit
{
class FileCopyJobPrivate;

class FileCopyJob : public Job
{
    Q_OBJECT
public:
    FileCopyJob(const VUrl &src, const VUrl &dest, int permissions, JobFlags flags, bool move = false);
    ~FileCopyJob() override;

    VUrl srcUrl() const;
    VUrl destUrl() const;
    // The MIME type of the copied content, once known.
    QString mimetype() const;

Q_SIGNALS:
    void mimetype(Conduit::Job *job, const QString &type);

protected:
    void doStart() override;
    void abortWork() override;

private:
    void moveLocal();

    QScopedPointer<FileCopyJobPrivate> d;
};

// permissions: chmod bits for the target, -1 to leave them to the system.
FileCopyJob *file_copy(const VUrl &src, const VUrl &dest, int permissions = -1, JobFlags flags = DefaultFlags);
// Moves a local file (or folder) to a local path; other URLs fail with
// ERR_UNSUPPORTED_ACTION. A failure names the path and the system's reason.
FileCopyJob *file_move(const VUrl &src, const VUrl &dest, int permissions = -1, JobFlags flags = DefaultFlags);
}

#endif
