#ifndef CONDUIT_CONDUITIO_P_H
#define CONDUIT_CONDUITIO_P_H

// Reading and writing whole resources by URL: local files directly, http and
// https through the network access manager. Used by the jobs.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkReply;
class QObject;

namespace Conduit
{
namespace Io
{
struct Failure {
    int code = 0;
    QString text;
    bool failed() const { return code != 0; }
};

// What a stat finds out.
struct Info {
    bool exists = false;
    bool isDir = false;
    qint64 size = -1;
    QDateTime modified;
    QString mimeType;
    int permissions = -1;
};

bool isLocal(const QUrl &url);
bool isHttp(const QUrl &url);
// A failure for URLs this layer cannot handle; none when it can.
Failure checkUrl(const QUrl &url);
QString display(const QUrl &url);

using ReadDone = std::function<void(const QByteArray &data, const QString &mimeType, const Failure &failure)>;
using WriteDone = std::function<void(const Failure &failure)>;
using StatDone = std::function<void(const Info &info, const Failure &failure)>;

// Each calls done exactly once, later for network URLs, at once for local
// files; the reply in flight is kept in *active so that a kill can abort it.
// headers are extra request fields for http and https.
void read(QObject *context, const QUrl &url, QPointer<QNetworkReply> *active, const ReadDone &done,
          const QList<QPair<QByteArray, QByteArray>> &headers = {});
void write(QObject *context, const QUrl &url, const QByteArray &data, bool overwrite, int permissions,
           QPointer<QNetworkReply> *active, const WriteDone &done);
void stat(QObject *context, const QUrl &url, QPointer<QNetworkReply> *active, const StatDone &done);
}
}

#endif
