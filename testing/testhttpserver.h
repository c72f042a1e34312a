#ifndef TESTHTTPSERVER_H
#define TESTHTTPSERVER_H

// A small HTTP server on 127.0.0.1 for tests: it answers GET, HEAD, PUT and
// DELETE from a table of resources kept in memory, records every request,
// and can misbehave on purpose (refuse with a status, close early).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace VexaTest
{
class HttpServer : public QObject
{
    Q_OBJECT
public:
    struct Resource {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        // Announce the whole length but send only this many bytes, then close.
        int closeAfter = -1;
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray body;
        // Header fields by lower-case name.
        QHash<QByteArray, QByteArray> headers;
    };

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    // False when no port on 127.0.0.1 could be had.
    bool listen();
    // http://127.0.0.1:<port><path>
    QUrl url(const QString &path) const;

    void setResource(const QByteArray &path, const Resource &resource);
    void setResource(const QByteArray &path, const QByteArray &body, int status = 200);
    bool hasResource(const QByteArray &path) const;
    Resource resource(const QByteArray &path) const;
    // Status a PUT gets (201 by default; the body is stored when below 300).
    void setPutStatus(int status);
    QList<Request> requests() const;

private:
    void handle(QTcpSocket *socket);
    QTcpServer *m_server;
    QHash<QByteArray, Resource> m_resources;
    QList<Request> m_requests;
    int m_putStatus = 201;
};
}

#endif
