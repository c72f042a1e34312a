#include "cleaningjob.h"

#include <QTimer>

namespace Semora2
{

CleaningJob::CleaningJob(QObject *parent)
    : VJob(parent)
    , m_shouldQuit(false)
{
}

CleaningJob::~CleaningJob() = default;

void CleaningJob::start()
{
    QTimer::singleShot(0, this, SLOT(slotStartExecution()));
}

void CleaningJob::slotStartExecution()
{
    m_shouldQuit = false;
    execute();
    emitResult();
}

void CleaningJob::quit()
{
    m_shouldQuit = true;
}

bool CleaningJob::shouldQuit() const
{
    return m_shouldQuit;
}

}
