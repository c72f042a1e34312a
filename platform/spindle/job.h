#ifndef SPINDLE_JOB_H
#define SPINDLE_JOB_H

#include <QObject>

namespace Spindle
{

// One unit of work for the job queue. The queue calls run() once on one of
// its worker threads and then emits done() there; whoever created the job
// owns it and deletes it, usually from a slot connected to done().
class Job : public QObject
{
    Q_OBJECT
public:
    explicit Job(QObject *parent = nullptr);
    ~Job() override;

    // The job body, executed on a worker thread.
    virtual void run() = 0;

    // Runs the job and announces it; called by the queue.
    void execute();

Q_SIGNALS:
    void done(Spindle::Job *job);
};

}

#endif
