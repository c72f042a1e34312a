#ifndef SEMORA2_QUERYSERVICECLIENT_H
#define SEMORA2_QUERYSERVICECLIENT_H

// Runs one query on the semantic store's query service and reports its
// results as they come: new entries, removed entries, errors. The query
// service itself is provided by a backend that the platform (or a test)
// installs; without one every query fails with an error.

#include "result.h"

#include <QObject>

#include <functional>

namespace Semora2
{
namespace Query
{

class QueryServiceClient : public QObject
{
    Q_OBJECT
public:
    explicit QueryServiceClient(QObject *parent = nullptr);
    ~QueryServiceClient() override;

    // Maps each named result column to the property its value is bound to.
    bool sparqlQuery(const QString &query, const QHash<QString, QUrl> &requestPropertyMap);

    QString query() const { return m_query; }
    QHash<QString, QUrl> requestPropertyMap() const { return m_map; }

    // Called for every started query; returns whether it was taken on. The
    // backend delivers results by emitting the client's signals.
    using Backend = std::function<bool(QueryServiceClient *client)>;
    static void setBackend(const Backend &backend);

Q_SIGNALS:
    void newEntries(const QList<Semora2::Query::Result> &entries);
    void entriesRemoved(const QList<QUrl> &entries);
    void error(const QString &message);
    void finishedListing();

private:
    QString m_query;
    QHash<QString, QUrl> m_map;
};

}
}

#endif
