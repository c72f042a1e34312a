#include "vjob.h"

#include <QEventLoop>
#include <QPointer>

class VJobPrivate
{
public:
    int error = VJob::NoError;
    QString errorText;
    VJob::Capabilities capabilities = VJob::NoCapabilities;
    bool suspended = false;
    bool finished = false;
    bool autoDelete = true;
    bool inExec = false;
    qulonglong processed[3] = {0, 0, 0};
    qulonglong total[3] = {0, 0, 0};
    unsigned long percent = 0;
};

VJob::VJob(QObject *parent)
    : QObject(parent)
    , d(new VJobPrivate)
{
}

VJob::~VJob() = default;

bool VJob::exec()
{
    QPointer<VJob> guard(this);
    const bool wasAutoDelete = d->autoDelete;
    // The job must outlive the loop that waits for it.
    d->autoDelete = false;
    d->inExec = true;
    QEventLoop loop;
    connect(this, &VJob::finished, &loop, &QEventLoop::quit);
    start();
    if (guard && !d->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!guard)
        return false;
    d->inExec = false;
    d->autoDelete = wasAutoDelete;
    const bool ok = d->error == NoError;
    if (wasAutoDelete)
        deleteLater();
    return ok;
}

int VJob::error() const
{
    return d->error;
}

QString VJob::errorText() const
{
    return d->errorText;
}

QString VJob::errorString() const
{
    return d->errorText;
}

VJob::Capabilities VJob::capabilities() const
{
    return d->capabilities;
}

bool VJob::isSuspended() const
{
    return d->suspended;
}

bool VJob::isFinished() const
{
    return d->finished;
}

bool VJob::isAutoDelete() const
{
    return d->autoDelete;
}

void VJob::setAutoDelete(bool autoDelete)
{
    d->autoDelete = autoDelete;
}

qulonglong VJob::processedAmount(Unit unit) const
{
    return d->processed[unit];
}

qulonglong VJob::totalAmount(Unit unit) const
{
    return d->total[unit];
}

unsigned long VJob::percent() const
{
    return d->percent;
}

bool VJob::kill(KillVerbosity verbosity)
{
    if (d->finished)
        return false;
    if (!doKill())
        return false;
    setError(KilledJobError);
    finishJob(verbosity == EmitResult);
    return true;
}

bool VJob::suspend()
{
    if (d->finished || d->suspended || !doSuspend())
        return false;
    d->suspended = true;
    Q_EMIT suspended(this);
    return true;
}

bool VJob::resume()
{
    if (d->finished || !d->suspended || !doResume())
        return false;
    d->suspended = false;
    Q_EMIT resumed(this);
    return true;
}

bool VJob::doKill()
{
    return false;
}

bool VJob::doSuspend()
{
    return false;
}

bool VJob::doResume()
{
    return false;
}

void VJob::setCapabilities(Capabilities capabilities)
{
    d->capabilities = capabilities;
}

void VJob::setError(int errorCode)
{
    d->error = errorCode;
}

void VJob::setErrorText(const QString &errorText)
{
    d->errorText = errorText;
}

void VJob::setProcessedAmount(Unit unit, qulonglong amount)
{
    if (d->processed[unit] == amount)
        return;
    d->processed[unit] = amount;
    Q_EMIT processedAmountChanged(this, unit, amount);
    if (unit == Bytes && d->total[Bytes] > 0)
        setPercent(static_cast<unsigned long>(100.0 * double(amount) / double(d->total[Bytes])));
}

void VJob::setTotalAmount(Unit unit, qulonglong amount)
{
    if (d->total[unit] == amount)
        return;
    d->total[unit] = amount;
    Q_EMIT totalAmountChanged(this, unit, amount);
    if (unit == Bytes && amount > 0)
        setPercent(static_cast<unsigned long>(100.0 * double(d->processed[Bytes]) / double(amount)));
}

void VJob::setPercent(unsigned long percentage)
{
    if (d->percent == percentage)
        return;
    d->percent = percentage;
    Q_EMIT percentChanged(this, percentage);
}

void VJob::emitSpeed(unsigned long bytesPerSecond)
{
    Q_EMIT speed(this, bytesPerSecond);
}

void VJob::emitResult()
{
    if (d->finished)
        return;
    finishJob(true);
}

void VJob::finishJob(bool emitResultSignal)
{
    d->finished = true;
    QPointer<VJob> guard(this);
    Q_EMIT finished(this);
    if (guard && emitResultSignal)
        Q_EMIT result(this);
    if (guard && d->autoDelete && !d->inExec)
        deleteLater();
}
