#ifndef CONDUIT_JOB_H
#define CONDUIT_JOB_H

// The base of the network-transparent I/O jobs: a VJob that starts by itself
// on the next pass of the event loop (or at once through exec()). A failed
// job ends with an error code and text, never as a success.

#include <conduit/conduitglobal.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QScopedPointer>

class QWidget;

namespace Conduit
{
class JobPrivate;

class Job : public VJob
{
    Q_OBJECT
public:
    ~Job() override;

    void start() final;
    QString errorString() const override;

    // The window that questions and progress belong to; may be null.
    void setWindow(QWidget *window);
    QWidget *window() const;
    JobFlags flags() const;

    // Extra settings of the transfer, by key. "accept" becomes the Accept
    // header of an http or https request; other keys are kept for whoever asks.
    using MetaData = QMap<QString, QString>;
    void addMetaData(const QString &key, const QString &value);
    void addMetaData(const MetaData &values);
    void setMetaData(const MetaData &values);
    MetaData metaData() const;
    QString queryMetaData(const QString &key) const;

protected:
    // The request header fields the meta-data asks for.
    QList<QPair<QByteArray, QByteArray>> requestHeaders() const;

    explicit Job(JobFlags flags = DefaultFlags);
    // The work, run once when the job starts.
    virtual void doStart() = 0;
    // Ends the job with an error.
    void fail(int errorCode, const QString &errorText);
    // Ends the job successfully.
    void succeed();
    // Stops the work in flight (network requests) when the job is killed.
    virtual void abortWork();
    bool doKill() override;

private:
    QScopedPointer<JobPrivate> d;
};
}

#endif
