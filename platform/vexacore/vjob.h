#ifndef VJOB_H
#define VJOB_H

// The base of asynchronous work that ends with a result: subclasses do the
// work from start() and call emitResult() when done; watchers read error()
// and errorText() from the result(VJob*) signal. A job deletes itself after
// its result unless auto-deletion is turned off.

#include <QObject>
#include <QString>

#include <memory>

class VJobPrivate;

class VJob : public QObject
{
    Q_OBJECT
public:
    enum Unit { Bytes, Files, Directories };
    Q_ENUM(Unit)

    enum Capability { NoCapabilities = 0x0, Killable = 0x1, Suspendable = 0x2 };
    Q_DECLARE_FLAGS(Capabilities, Capability)

    enum KillVerbosity { Quietly, EmitResult };
    Q_ENUM(KillVerbosity)

    // Error codes; subclasses number their own from UserDefinedError on.
    enum { NoError = 0, KilledJobError = 1, UserDefinedError = 100 };

    explicit VJob(QObject *parent = nullptr);
    ~VJob() override;

    // Begins the work; it must not block. Results come through emitResult().
    virtual void start() = 0;

    // Runs the job to its end in a local event loop (user input excluded);
    // true when it ended without error.
    bool exec();

    int error() const;
    QString errorText() const;
    // The message to show for the error; by default the error text.
    virtual QString errorString() const;

    Capabilities capabilities() const;
    bool isSuspended() const;
    bool isFinished() const;

    bool isAutoDelete() const;
    void setAutoDelete(bool autoDelete);

    qulonglong processedAmount(Unit unit) const;
    qulonglong totalAmount(Unit unit) const;
    unsigned long percent() const;

public Q_SLOTS:
    // Stops the job (when doKill() agrees) with the error KilledJobError; with
    // EmitResult its watchers get result() as for any other end.
    bool kill(VJob::KillVerbosity verbosity = Quietly);
    bool suspend();
    bool resume();

Q_SIGNALS:
    // Emitted once when the job ends for any reason, before result().
    void finished(VJob *job);
    // Emitted once when the job ends, unless it was killed quietly.
    void result(VJob *job);
    void suspended(VJob *job);
    void resumed(VJob *job);
    void infoMessage(VJob *job, const QString &plain, const QString &rich = QString());
    void warning(VJob *job, const QString &plain, const QString &rich = QString());
    void processedAmountChanged(VJob *job, VJob::Unit unit, qulonglong amount);
    void totalAmountChanged(VJob *job, VJob::Unit unit, qulonglong amount);
    void percentChanged(VJob *job, unsigned long percent);
    void speed(VJob *job, unsigned long bytesPerSecond);

protected:
    // Hooks of kill(), suspend() and resume(); they return true when the work
    // really stopped, paused or went on. The defaults refuse.
    virtual bool doKill();
    virtual bool doSuspend();
    virtual bool doResume();

    void setCapabilities(Capabilities capabilities);
    void setError(int errorCode);
    void setErrorText(const QString &errorText);
    void setProcessedAmount(Unit unit, qulonglong amount);
    void setTotalAmount(Unit unit, qulonglong amount);
    void setPercent(unsigned long percentage);
    void emitSpeed(unsigned long bytesPerSecond);

    // Ends the job: finished(), result(), then deletion when auto-deleting.
    // Only the first end counts.
    void emitResult();

private:
    void finishJob(bool emitResultSignal);

    std::unique_ptr<VJobPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VJob::Capabilities)

#endif
