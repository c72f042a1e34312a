/*
 * Runs a job's body, then emits done() from the same thread.
 */
#include "job.h"

namespace Spindle
{

Job::Job(QObject *parent)
    : QObject(parent)
{
}

Job::~Job() = default;

void Job::execute()
{
    run();
    Q_EMIT done(this);
}

}
