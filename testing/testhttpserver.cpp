#include "testhttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace VexaTest
{
namespace
{
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
}

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            socket->setProperty("buffer", QByteArray());
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { handle(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QUrl HttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
}

void HttpServer::setResource(const QByteArray &path, const Resource &resource)
{
    m_resources.insert(path, resource);
}

void HttpServer::setResource(const QByteArray &path, const QByteArray &body, int status)
{
    Resource r;
    r.body = body;
    r.status = status;
    m_resources.insert(path, r);
}

bool HttpServer::hasResource(const QByteArray &path) const
{
    return m_resources.contains(path);
}

HttpServer::Resource HttpServer::resource(const QByteArray &path) const
{
    return m_resources.value(path);
}

void HttpServer::setPutStatus(int status)
{
    m_putStatus = status;
}

QList<HttpServer::Request> HttpServer::requests() const
{
    return m_requests;
}

void HttpServer::handle(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    qint64 length = 0;
    QHash<QByteArray, QByteArray> headers;
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon <= 0) {
            continue;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        headers.insert(name, line.mid(colon + 1).trimmed());
        if (name == "content-length") {
            length = line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    if (buffer.size() - headerEnd - 4 < length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("buffer", QByteArray());
    Request request;
    request.method = first.value(0);
    request.path = first.value(1);
    request.body = buffer.mid(headerEnd + 4, int(length));
    request.headers = headers;
    m_requests << request;

    int status = 404;
    QByteArray body;
    QByteArray type = "text/plain";
    int closeAfter = -1;
    if (request.method == "PUT") {
        status = m_putStatus;
        if (status < 300) {
            setResource(request.path, request.body);
        }
    } else if (request.method == "DELETE") {
        status = m_resources.remove(request.path) ? 204 : 404;
    } else if (m_resources.contains(request.path)) {
        const Resource r = m_resources.value(request.path);
        status = r.status;
        body = r.body;
        type = r.contentType;
        closeAfter = r.closeAfter;
    } else {
        body = "not found";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    head += "Content-Type: " + type + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (request.method != "HEAD") {
        socket->write(closeAfter >= 0 ? body.left(closeAfter) : body);
    }
    socket->flush();
    socket->disconnectFromHost();
}
}
