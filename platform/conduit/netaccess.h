#ifndef CONDUIT_NETACCESS_H
#define CONDUIT_NETACCESS_H

// Synchronous forms of the I/O jobs: each runs a job to its end in a local
// event loop (user input excluded) and returns whether it succeeded; the
// error of the last failure stays readable in lastError()/lastErrorString().

#include <conduit/statjob.h>
#include <conduit/udsentry.h>

#include <vurl.h>

#include <QMap>
#include <QString>

class QWidget;

namespace Conduit
{
class Job;

class NetAccess
{
public:
    enum StatSide { SourceSide, DestinationSide };

    // Makes the resource available as a local file: a local URL gives its own
    // path (no copy) when target is empty; otherwise the content is copied to
    // target, or to a new temporary file whose path is put into target.
    static bool download(const VUrl &src, QString &target, QWidget *window);
    // Forgets and deletes a temporary file made by download().
    static void removeTempFile(const QString &name);
    // Copies a local file to the URL, replacing what is there.
    static bool upload(const QString &src, const VUrl &target, QWidget *window);
    static bool file_copy(const VUrl &src, const VUrl &target, QWidget *window = nullptr);
    static bool del(const VUrl &url, QWidget *window);
    static bool stat(const VUrl &url, UDSEntry &entry, QWidget *window);
    static bool exists(const VUrl &url, StatSide side, QWidget *window);
    // Runs any job to its end; a transfer job's content goes into *data.
    static bool synchronousRun(Job *job, QWidget *window, QByteArray *data = nullptr, VUrl *finalURL = nullptr,
                               QMap<QString, QString> *metaData = nullptr);

    static int lastError();
    static QString lastErrorString();
};
}

#endif
