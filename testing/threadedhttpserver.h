#ifndef THREADEDHTTPSERVER_H
#define THREADEDHTTPSERVER_H

// The test HTTP server of testhttpserver.h, serving from a thread of its own:
// for tests and benchmarks that block (waiting for a child program that
// fetches from the server) while it answers. Every call is handed to the
// server's thread and waits there, so nothing races with a request.

#include "testhttpserver.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace VexaTest
{
class ThreadedHttpServerPrivate;

class ThreadedHttpServer
{
public:
    ThreadedHttpServer();
    ~ThreadedHttpServer();
    ThreadedHttpServer(const ThreadedHttpServer &) = delete;
    ThreadedHttpServer &operator=(const ThreadedHttpServer &) = delete;

    // False when no port on 127.0.0.1 could be had.
    bool listen();
    QUrl url(const QString &path) const;
    void setResource(const QByteArray &path, const QByteArray &body, int status = 200);
    // GET requests received for a path so far.
    int requestCount(const QByteArray &path) const;

private:
    ThreadedHttpServerPrivate *const d;
};
}

#endif
