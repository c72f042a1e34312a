#ifndef SPINDLE_WEAVER_H
#define SPINDLE_WEAVER_H

#include <QObject>

class QThreadPool;

namespace Spindle
{

class Job;

// The process-wide job queue: jobs handed to it run on a pool of worker
// threads. The queue never takes ownership of a job and never deletes one.
class Weaver : public QObject
{
    Q_OBJECT
public:
    static Weaver *instance();

    // Queues the job; it runs once, on a worker thread, then emits done().
    void enqueue(Job *job);

    // Blocks until every queued job has run (or the timeout, in ms, passed;
    // -1 waits for ever). Returns whether the queue is idle.
    bool finish(int msecs = -1);

private:
    Weaver();
    ~Weaver() override;

    QThreadPool *m_pool;
};

}

#endif
