#include "weaver.h"

#include "job.h"

#include <QRunnable>
#include <QThreadPool>

namespace Spindle
{

namespace
{

// Carries one job into the pool; the pool deletes the carrier, never the job.
class JobRunner : public QRunnable
{
public:
    explicit JobRunner(Job *job)
        : m_job(job)
    {
        setAutoDelete(true);
    }

    void run() override { m_job->execute(); }

private:
    Job *m_job;
};

}

Weaver::Weaver()
    : m_pool(new QThreadPool(this))
{
}

Weaver::~Weaver()
{
    m_pool->waitForDone();
}

Weaver *Weaver::instance()
{
    static Weaver weaver;
    return &weaver;
}

void Weaver::enqueue(Job *job)
{
    if (!job)
        return;
    m_pool->start(new JobRunner(job));
}

bool Weaver::finish(int msecs)
{
    return m_pool->waitForDone(msecs);
}

}
