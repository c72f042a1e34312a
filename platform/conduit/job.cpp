/*
 * Takes a job from construction to its result. The constructor queues start(), which lets
 * doStart() run once; the subclass then ends the job through succeed() or fail(), and both do
 * nothing on a finished job. A kill goes through doKill() to abortWork() instead. Meta-data is
 * kept in the private object, where requestHeaders() picks out what goes into a request.
 */
#include "job.h"

#include <QTimer>
#include <QWidget>

namespace Conduit
{
class JobPrivate
{
public:
    bool started = false;
    JobFlags flags;
    QPointer<QWidget> window;
    Job::MetaData metaData;
};

Job::Job(JobFlags flags)
    : d(new JobPrivate)
{
    d->flags = flags;
    setCapabilities(Killable);
    // A zero delay runs the start only after control returns to the event loop. By then the
    // subclass is fully built, so doStart() can be called, and the caller has had time to connect
    // signals and add meta-data.
    QTimer::singleShot(0, this, &Job::start);
}

// Defaulted here, not in the header, because QScopedPointer needs the complete JobPrivate to
// delete it.
Job::~Job() = default;

void Job::start()
{
    // The queued call still arrives after an explicit start(), and it may find a job that has
    // already ended; neither may run the work again.
    if (d->started || isFinished()) {
        return;
    }
    d->started = true;
    doStart();
}

QString Job::errorString() const
{
    return buildErrorString(error(), errorText());
}

void Job::setWindow(QWidget *window)
{
    d->window = window;
}

QWidget *Job::window() const
{
    return d->window;
}

JobFlags Job::flags() const
{
    return d->flags;
}

void Job::fail(int errorCode, const QString &errorText)
{
    if (isFinished()) {
        return;
    }
    // A failure passed with NoError would read as success, so it becomes ERR_UNKNOWN. Code and
    // text are set before emitResult() because listeners read them from there.
    setError(errorCode == VJob::NoError ? ERR_UNKNOWN : errorCode);
    setErrorText(errorText);
    emitResult();
}

void Job::abortWork() { }

bool Job::doKill()
{
    abortWork();
    return true;
}

void Job::succeed()
{
    if (isFinished()) {
        return;
    }
    emitResult();
}

void Job::addMetaData(const QString &key, const QString &value)
{
    d->metaData.insert(key, value);
}

// Merges: a key already present takes the new value and other old keys stay, whereas setMetaData()
// drops them all.
void Job::addMetaData(const MetaData &values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        d->metaData.insert(it.key(), it.value());
    }
}

void Job::setMetaData(const MetaData &values)
{
    d->metaData = values;
}

Job::MetaData Job::metaData() const
{
    return d->metaData;
}

// An unknown key gives a null string, so isEmpty() can't tell it from a key stored with an empty
// value.
QString Job::queryMetaData(const QString &key) const
{
    return d->metaData.value(key);
}

QList<QPair<QByteArray, QByteArray>> Job::requestHeaders() const
{
    QList<QPair<QByteArray, QByteArray>> headers;
    const QString accept = d->metaData.value(QStringLiteral("accept"));
    if (!accept.isEmpty()) {
        // A line break would start a header of its own.
        QByteArray value = accept.toLatin1();
        value.replace('\r', ' ').replace('\n', ' ');
        headers << qMakePair(QByteArray("Accept"), value);
    }
    return headers;
}
}
