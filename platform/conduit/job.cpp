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
};

Job::Job(JobFlags flags)
    : d(new JobPrivate)
{
    d->flags = flags;
    setCapabilities(Killable);
    QTimer::singleShot(0, this, &Job::start);
}

Job::~Job() = default;

void Job::start()
{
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
    setError(errorCode == VJob::NoError ? ERR_UNKNOWN : errorCode);
    setErrorText(errorText);
    emitResult();
}

void Job::abortWork()
{
}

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
}
