#ifndef SEMORA2_CLEANINGJOB_H
#define SEMORA2_CLEANINGJOB_H

#include "semoracleaner_export.h"
#include "vjob.h"

namespace Semora2
{

// The base of jobs that clean the semantic-desktop store: start() queues the
// body, execute(), on the job's event loop; the body looks at shouldQuit()
// to stop early, and the job always ends with its result.
class SEMORACLEANER_EXPORT CleaningJob : public VJob
{
    Q_OBJECT
public:
    explicit CleaningJob(QObject *parent = nullptr);
    ~CleaningJob() override;

    void start() override;
    // A short name of what the job cleans, for logs and progress.
    virtual QString jobName() const = 0;

    // Asks the running body to stop; a request before the body starts is
    // lost, as starting clears it.
    void quit();
    // The quit flag, for the body to consult.
    bool shouldQuit() const;

protected:
    virtual void execute() = 0;

private Q_SLOTS:
    void slotStartExecution();

private:
    bool m_shouldQuit;
};

}

#endif
