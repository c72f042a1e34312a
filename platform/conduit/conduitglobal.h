#ifndef CONDUIT_CONDUITGLOBAL_H
#define CONDUIT_CONDUITGLOBAL_H

// Error codes and flags shared by the network-transparent I/O jobs.

#include <vjob.h>

#include <QFlags>
#include <QString>

namespace Conduit
{
// The error of a job (VJob::error()); the job's errorText() holds the detail
// (usually the URL), errorString() the sentence to show.
enum Error {
    ERR_USER_CANCELED = VJob::KilledJobError,
    ERR_CANNOT_OPEN_FOR_READING = VJob::UserDefinedError + 1,
    ERR_CANNOT_OPEN_FOR_WRITING,
    ERR_INTERNAL,
    ERR_MALFORMED_URL,
    ERR_UNSUPPORTED_PROTOCOL,
    ERR_UNSUPPORTED_ACTION,
    ERR_IS_DIRECTORY,
    ERR_IS_FILE,
    ERR_DOES_NOT_EXIST,
    ERR_FILE_ALREADY_EXIST,
    ERR_IDENTICAL_FILES,
    ERR_UNKNOWN_HOST,
    ERR_ACCESS_DENIED,
    ERR_COULD_NOT_CONNECT,
    ERR_CONNECTION_BROKEN,
    ERR_COULD_NOT_READ,
    ERR_COULD_NOT_WRITE,
    ERR_SERVER_TIMEOUT,
    ERR_INTERNAL_SERVER,
    ERR_CANNOT_DELETE,
    ERR_UNKNOWN
};

enum JobFlag { DefaultFlags = 0, HideProgressInfo = 1, Resume = 2, Overwrite = 4 };
Q_DECLARE_FLAGS(JobFlags, JobFlag)

enum LoadType { Reload, NoReload };

// The sentence for an error code with its detail ("The file or folder %1 does not exist.").
QString buildErrorString(int errorCode, const QString &errorText);
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Conduit::JobFlags)

#endif
