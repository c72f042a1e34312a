#include "threadedhttpserver.h"

#include <QThread>

namespace VexaTest
{
class ThreadedHttpServerPrivate
{
public:
    QThread thread;
    HttpServer *server = nullptr;

    template <typename F> void inServerThread(F function) const
    {
        QMetaObject::invokeMethod(server, function, Qt::BlockingQueuedConnection);
    }
};

ThreadedHttpServer::ThreadedHttpServer()
    : d(new ThreadedHttpServerPrivate)
{
    d->server = new HttpServer;
    d->server->moveToThread(&d->thread);
    d->thread.start();
}

ThreadedHttpServer::~ThreadedHttpServer()
{
    HttpServer *server = d->server;
    d->inServerThread([server] { delete server; });
    d->thread.quit();
    d->thread.wait();
    delete d;
}

bool ThreadedHttpServer::listen()
{
    bool listening = false;
    HttpServer *server = d->server;
    d->inServerThread([server, &listening] { listening = server->listen(); });
    return listening;
}

QUrl ThreadedHttpServer::url(const QString &path) const
{
    QUrl result;
    HttpServer *server = d->server;
    d->inServerThread([server, &path, &result] { result = server->url(path); });
    return result;
}

void ThreadedHttpServer::setResource(const QByteArray &path, const QByteArray &body, int status)
{
    HttpServer *server = d->server;
    d->inServerThread([server, &path, &body, status] { server->setResource(path, body, status); });
}

int ThreadedHttpServer::requestCount(const QByteArray &path) const
{
    int count = 0;
    HttpServer *server = d->server;
    d->inServerThread([server, &path, &count] {
        for (const HttpServer::Request &request : server->requests()) {
            if (request.method == "GET" && request.path == path)
                ++count;
        }
    });
    return count;
}
}
