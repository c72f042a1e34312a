/*
 * Turns an error code and its detail into the translated sentence shown to the user. The result
 * depends on the two arguments alone, so a job's stored code and text can be formatted at any
 * time.
 */
#include "conduitglobal.h"

#include <vlocalizedstring.h>

namespace Conduit
{
// The code is a plain int because values of VJob arrive here as well as those of Error. In most
// cases errorText fills the %1 of a fixed sentence, so callers pass just a path, host or URL:
// ERR_IS_DIRECTORY with "/tmp" gives "/tmp is a folder, but a file was expected."
QString buildErrorString(int errorCode, const QString &errorText)
{
    switch (errorCode) {
    case VJob::NoError:
        return QString();
    // The detail is dropped here, so a cancelled request may pass its URL without it showing up.
    case ERR_USER_CANCELED:
        return i18n("The operation was canceled.");
    case ERR_CANNOT_OPEN_FOR_READING:
        return i18n("Could not read %1.", errorText);
    case ERR_CANNOT_OPEN_FOR_WRITING:
        return i18n("Could not write to %1.", errorText);
    case ERR_INTERNAL:
        return i18n("Internal error: %1", errorText);
    case ERR_MALFORMED_URL:
        return i18n("Malformed URL %1.", errorText);
    case ERR_UNSUPPORTED_PROTOCOL:
        return i18n("The protocol %1 is not supported.", errorText);
    case ERR_UNSUPPORTED_ACTION:
        // Here the detail is a whole sentence, not a name to insert; DeleteJob and FileCopyJob
        // pass one.
        return errorText.isEmpty() ? i18n("The requested action is not supported.") : errorText;
    case ERR_IS_DIRECTORY:
        return i18n("%1 is a folder, but a file was expected.", errorText);
    case ERR_IS_FILE:
        return i18n("%1 is a file, but a folder was expected.", errorText);
    case ERR_DOES_NOT_EXIST:
        return i18n("The file or folder %1 does not exist.", errorText);
    case ERR_FILE_ALREADY_EXIST:
        return i18n("A file named %1 already exists.", errorText);
    case ERR_IDENTICAL_FILES:
        return i18n("The source and destination are the same file: %1.", errorText);
    case ERR_UNKNOWN_HOST:
        return i18n("Unknown host %1.", errorText);
    case ERR_ACCESS_DENIED:
        return i18n("Access denied to %1.", errorText);
    case ERR_COULD_NOT_CONNECT:
        return i18n("Could not connect to host %1.", errorText);
    case ERR_CONNECTION_BROKEN:
        return i18n("Connection to host %1 is broken.", errorText);
    case ERR_COULD_NOT_READ:
        return i18n("Could not read file %1.", errorText);
    case ERR_COULD_NOT_WRITE:
        return i18n("Could not write file %1.", errorText);
    case ERR_SERVER_TIMEOUT:
        return i18n("Timeout on server %1.", errorText);
    case ERR_INTERNAL_SERVER:
        return i18n("The server refused the request: %1", errorText);
    case ERR_CANNOT_DELETE:
        return i18n("Could not delete %1.", errorText);
    default:
        break;
    }
    // Reached by ERR_UNKNOWN and by codes without a case above; the number is shown only when
    // there is no detail.
    return errorText.isEmpty() ? i18n("Unknown error code %1.", errorCode) : errorText;
}
}
