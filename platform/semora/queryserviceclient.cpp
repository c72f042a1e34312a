/*
 * Stores each query in the client, then passes the client to one backend shared by the whole
 * process, which answers through the client's signals.
 */
#include "queryserviceclient.h"

#include <QMetaObject>

namespace Semora2
{
namespace Query
{

namespace
{
QueryServiceClient::Backend &backend()
{
    static QueryServiceClient::Backend s_backend;
    return s_backend;
}
}

QueryServiceClient::QueryServiceClient(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<Semora2::Query::Result>();
    qRegisterMetaType<QList<Semora2::Query::Result>>();
}

QueryServiceClient::~QueryServiceClient() = default;

bool QueryServiceClient::sparqlQuery(const QString &query, const QHash<QString, QUrl> &requestPropertyMap)
{
    m_query = query;
    m_map = requestPropertyMap;
    if (backend() && backend()(this))
        return true;
    // Queued, so that a caller who connects to error() only after this call still gets the
    // message; a client deleted before then emits nothing.
    QMetaObject::invokeMethod(
        this, [this] { emit error(QStringLiteral("The semantic store's query service is not available.")); },
        Qt::QueuedConnection);
    return false;
}

void QueryServiceClient::setBackend(const Backend &newBackend)
{
    backend() = newBackend;
}

}
}
