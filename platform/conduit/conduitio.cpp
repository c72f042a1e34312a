/*
 * Carries out reads, writes and stats on whole resources, choosing between direct file access and
 * the network by the URL's scheme. read(), write() and stat() first put the URL through
 * checkUrl(), then finish local files before they return. For http and https they send a request,
 * store the reply in *active and report from its finished signal. replyFailure() maps a finished
 * reply to the same kind of Failure that the local branches produce, so callers handle both alike.
 * Content is held in memory as one QByteArray.
 */
#include "conduitio_p.h"

#include "conduitglobal.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QThread>

namespace Conduit
{
namespace Io
{
namespace
{
// Requests that get no answer at all end after this long instead of hanging.
const int s_transferTimeoutMs = 60000;

// One manager per thread, created on first use, because a QNetworkAccessManager may only be used
// from the thread it lives in. Requests of one thread share it and so can reuse its connections.
QNetworkAccessManager *network()
{
    static thread_local QNetworkAccessManager *manager = nullptr;
    if (!manager) {
        manager = new QNetworkAccessManager;
        // The manager has no parent, so the end of its thread is what disposes of it.
        QObject::connect(QThread::currentThread(), &QThread::finished, manager, &QObject::deleteLater);
    }
    return manager;
}

// The settings common to GET, HEAD and PUT; callers add their own headers to the returned request.
QNetworkRequest request(const QUrl &url)
{
    QNetworkRequest r(url);
    // Redirects are followed from http to http or https and from https to https, but not from
    // https down to http.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The limit counts time without any bytes moving, not the whole duration, so a slow but steady
    // download can run for longer than 60 seconds.
    r.setTransferTimeout(s_transferTimeoutMs);
    r.setRawHeader("User-Agent", "Vexa-Conduit/1.0");
    return r;
}

Failure failure(int code, const QString &text)
{
    Failure f;
    f.code = code;
    f.text = text;
    return f;
}

// The failure of a finished reply, none for a complete 2xx answer.
Failure replyFailure(QNetworkReply *reply, const QUrl &url, qint64 received)
{
    const QString where = display(url);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Transport errors are sorted out first, since they may come without any HTTP status. They
    // mostly name just the host, as the path has no part in the problem.
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ConnectionRefusedError:
        return failure(ERR_COULD_NOT_CONNECT, url.host());
    case QNetworkReply::HostNotFoundError:
        return failure(ERR_UNKNOWN_HOST, url.host());
    case QNetworkReply::TimeoutError:
        return failure(ERR_SERVER_TIMEOUT, url.host());
    case QNetworkReply::OperationCanceledError:
        return failure(ERR_USER_CANCELED, where);
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return failure(ERR_CONNECTION_BROKEN, url.host());
    case QNetworkReply::SslHandshakeFailedError:
        return failure(ERR_COULD_NOT_CONNECT,
                       url.host() + QStringLiteral(" (") + reply->errorString() + QLatin1Char(')'));
    // Qt also reports HTTP error statuses as reply errors. With a status present they go on to the
    // checks below: a 404 arrives here as an error and leaves as ERR_DOES_NOT_EXIST. Status 0
    // means no HTTP answer came, so the connection is blamed.
    default:
        if (status == 0) {
            return failure(ERR_CONNECTION_BROKEN,
                           url.host() + QStringLiteral(" (") + reply->errorString() + QLatin1Char(')'));
        }
        break;
    }
    if (status == 404 || status == 410) {
        return failure(ERR_DOES_NOT_EXIST, where);
    }
    if (status == 401 || status == 403) {
        return failure(ERR_ACCESS_DENIED, where);
    }
    if (status >= 400 || (status != 0 && status < 200) || (status >= 300 && status < 400)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return failure(ERR_INTERNAL_SERVER, QStringLiteral("%1 %2 (%3)").arg(status).arg(reason, where));
    }
    // A server that closes early leaves the body short of its announced length.
    bool known = false;
    // With 1000 bytes announced and 600 received the connection counts as broken. A missing header
    // leaves known false and skips the test, as does received = -1, which HEAD and PUT callers
    // pass because they have no body to measure.
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && received >= 0 && announced > received && reply->operation() == QNetworkAccessManager::GetOperation) {
        return failure(ERR_CONNECTION_BROKEN, url.host());
    }
    return Failure();
}

// Maps chmod bits to Qt's flags: 0640 becomes read and write for owner and user plus read for
// group. The owner bits set both the Owner and the User flags. Bits above 0777, such as setuid,
// are ignored.
QFileDevice::Permissions toQtPermissions(int mode)
{
    QFileDevice::Permissions p;
    if (mode & 0400)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0100)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 0040)
        p |= QFileDevice::ReadGroup;
    if (mode & 0020)
        p |= QFileDevice::WriteGroup;
    if (mode & 0010)
        p |= QFileDevice::ExeGroup;
    if (mode & 0004)
        p |= QFileDevice::ReadOther;
    if (mode & 0002)
        p |= QFileDevice::WriteOther;
    if (mode & 0001)
        p |= QFileDevice::ExeOther;
    return p;
}

// The reverse of toQtPermissions(), for the nine rwx bits. Only the Owner flags are read for the
// first digit; the User flags describe the access of the current user, who need not be the owner.
int fromQtPermissions(QFileDevice::Permissions p)
{
    int mode = 0;
    if (p & QFileDevice::ReadOwner)
        mode |= 0400;
    if (p & QFileDevice::WriteOwner)
        mode |= 0200;
    if (p & QFileDevice::ExeOwner)
        mode |= 0100;
    if (p & QFileDevice::ReadGroup)
        mode |= 0040;
    if (p & QFileDevice::WriteGroup)
        mode |= 0020;
    if (p & QFileDevice::ExeGroup)
        mode |= 0010;
    if (p & QFileDevice::ReadOther)
        mode |= 0004;
    if (p & QFileDevice::WriteOther)
        mode |= 0002;
    if (p & QFileDevice::ExeOther)
        mode |= 0001;
    return mode;
}

// Sends the upload without looking for an existing resource; write() settles that beforehand.
// active must not be null.
void putData(QObject *context, const QUrl &url, const QByteArray &data, QPointer<QNetworkReply> *active,
             const WriteDone &done)
{
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    QNetworkReply *reply = network()->put(r, data);
    *active = reply;
    // With context as the receiver, the callback is dropped once context is destroyed, so done
    // cannot run into a deleted job. The reply is released with deleteLater() because it is still
    // emitting this signal.
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, url, done]() {
        reply->deleteLater();
        done(replyFailure(reply, url, -1));
    });
}
}

bool isLocal(const QUrl &url)
{
    return url.isLocalFile();
}

bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The form of a URL used in error texts: a plain path for local files, otherwise a readable URL,
// from which toDisplayString() leaves out any password.
QString display(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
}

Failure checkUrl(const QUrl &url)
{
    if (url.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        return failure(ERR_MALFORMED_URL, url.toString());
    }
    if (isLocal(url)) {
        if (url.toLocalFile().isEmpty()) {
            return failure(ERR_MALFORMED_URL, url.toString());
        }
        return Failure();
    }
    if (isHttp(url)) {
        if (url.host().isEmpty()) {
            return failure(ERR_MALFORMED_URL, url.toString());
        }
        return Failure();
    }
    return failure(ERR_UNSUPPORTED_PROTOCOL, url.scheme());
}

// For local files and rejected URLs done runs before this returns, so callers must have their
// state ready before the call. active is touched only for http and https.
void read(QObject *context, const QUrl &url, QPointer<QNetworkReply> *active, const ReadDone &done,
          const QList<QPair<QByteArray, QByteArray>> &headers)
{
    const Failure bad = checkUrl(url);
    if (bad.failed()) {
        done(QByteArray(), QString(), bad);
        return;
    }
    if (isLocal(url)) {
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (!info.exists()) {
            done(QByteArray(), QString(), failure(ERR_DOES_NOT_EXIST, path));
            return;
        }
        // Tested before opening so that a folder gets its own error code instead of a general open
        // failure.
        if (info.isDir()) {
            done(QByteArray(), QString(), failure(ERR_IS_DIRECTORY, path));
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            done(QByteArray(), QString(), failure(ERR_CANNOT_OPEN_FOR_READING, path));
            return;
        }
        const QByteArray data = file.readAll();
        // readAll() returns whatever it got even when reading stops on an error, so only the error
        // state tells a partial result from a full one.
        if (file.error() != QFileDevice::NoError) {
            done(QByteArray(), QString(), failure(ERR_COULD_NOT_READ, path));
            return;
        }
        done(data, QMimeDatabase().mimeTypeForFileNameAndData(path, data).name(), Failure());
        return;
    }
    QNetworkRequest getRequest = request(url);
    // Set after the defaults of request(), so a caller's header of the same name, for example
    // User-Agent, replaces the default.
    for (const auto &header : headers) {
        getRequest.setRawHeader(header.first, header.second);
    }
    QNetworkReply *reply = network()->get(getRequest);
    *active = reply;
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, url, done]() {
        reply->deleteLater();
        // The body is taken before the check because replyFailure() compares its size with the
        // announced length.
        const QByteArray data = reply->readAll();
        const Failure f = replyFailure(reply, url, data.size());
        // Parameters are cut off: "text/html; charset=utf-8" becomes "text/html". Without the
        // header the type is empty.
        QString mime =
            reply->header(QNetworkRequest::ContentTypeHeader).toString().section(QLatin1Char(';'), 0, 0).trimmed();
        // An error page sent with a failing status is withheld, so callers do not take it for
        // content.
        done(f.failed() ? QByteArray() : data, mime, f);
    });
}

// permissions are chmod bits and apply to local files only; -1 leaves the mode alone. Uploads
// ignore them.
void write(QObject *context, const QUrl &url, const QByteArray &data, bool overwrite, int permissions,
           QPointer<QNetworkReply> *active, const WriteDone &done)
{
    const Failure bad = checkUrl(url);
    if (bad.failed()) {
        done(bad);
        return;
    }
    if (isLocal(url)) {
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        // Comes before the overwrite test, so a folder is refused even when overwriting is
        // allowed.
        if (info.isDir()) {
            done(failure(ERR_IS_DIRECTORY, path));
            return;
        }
        if (info.exists() && !overwrite) {
            done(failure(ERR_FILE_ALREADY_EXIST, path));
            return;
        }
        // Written beside the target and renamed over it: a failure leaves the old file whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            done(failure(ERR_CANNOT_OPEN_FOR_WRITING, path));
            return;
        }
        if (file.write(data) != data.size()) {
            file.cancelWriting();
            done(failure(ERR_COULD_NOT_WRITE, path));
            return;
        }
        // The target changes only here. On the earlier returns the temporary file is discarded.
        if (!file.commit()) {
            done(failure(ERR_COULD_NOT_WRITE, path));
            return;
        }
        // Runs after the rename, so a failure here is reported with the new content already in
        // place.
        if (permissions != -1 && !QFile::setPermissions(path, toQtPermissions(permissions))) {
            done(failure(ERR_COULD_NOT_WRITE, path));
            return;
        }
        done(Failure());
        return;
    }
    if (overwrite) {
        putData(context, url, data, active, done);
        return;
    }
    // Without overwrite, a resource already there stops the upload.
    stat(context, url, active, [context, url, data, active, done](const Info &info, const Failure &f) {
        // Only ERR_DOES_NOT_EXIST, from a 404 or 410, lets the upload go ahead. Other failures,
        // such as a 403, are passed on, since they don't show whether the target is free. *active
        // then moves from the HEAD reply to that of the PUT, so a kill reaches whichever is
        // running.
        if (!f.failed() && info.exists) {
            done(failure(ERR_FILE_ALREADY_EXIST, display(url)));
        } else if (f.failed() && f.code != ERR_DOES_NOT_EXIST) {
            done(f);
        } else {
            putData(context, url, data, active, done);
        }
    });
}

// A local link is followed, so one whose target is gone counts as missing. Over http a HEAD
// request supplies the facts, and permissions keep their -1.
void stat(QObject *context, const QUrl &url, QPointer<QNetworkReply> *active, const StatDone &done)
{
    const Failure bad = checkUrl(url);
    if (bad.failed()) {
        done(Info(), bad);
        return;
    }
    if (isLocal(url)) {
        const QString path = url.toLocalFile();
        const QFileInfo fi(path);
        if (!fi.exists()) {
            done(Info(), failure(ERR_DOES_NOT_EXIST, path));
            return;
        }
        Info info;
        info.exists = true;
        info.isDir = fi.isDir();
        info.size = fi.isDir() ? 0 : fi.size();
        info.modified = fi.lastModified();
        info.permissions = fromQtPermissions(fi.permissions());
        info.mimeType = fi.isDir() ? QStringLiteral("inode/directory") : QMimeDatabase().mimeTypeForFile(fi).name();
        done(info, Failure());
        return;
    }
    QNetworkReply *reply = network()->head(request(url));
    *active = reply;
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, url, done]() {
        reply->deleteLater();
        const Failure f = replyFailure(reply, url, -1);
        if (f.failed()) {
            done(Info(), f);
            return;
        }
        Info info;
        info.exists = true;
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // Not every server announces a length; -1 keeps "unknown" apart from an empty resource.
        info.size = known ? length : -1;
        info.modified = reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
        info.mimeType =
            reply->header(QNetworkRequest::ContentTypeHeader).toString().section(QLatin1Char(';'), 0, 0).trimmed();
        info.isDir = url.path().endsWith(QLatin1Char('/')) && info.mimeType == QLatin1String("inode/directory");
        done(info, Failure());
    });
}
}
}
