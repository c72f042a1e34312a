#ifndef PERUSA_PAGECONTROLLER_H
#define PERUSA_PAGECONTROLLER_H

#include <QObject>

namespace Spindle
{
class Job;
}

namespace Perusa
{

class Page;
class RotationJob;

// Queues the pages' rotation jobs and applies their results on the GUI
// thread. The document model creates one per open document.
class PageController : public QObject
{
    Q_OBJECT
public:
    PageController();
    ~PageController() override;

    // Queues the job; the controller disposes of it once it has run.
    void addRotationJob(RotationJob *job);

Q_SIGNALS:
    void rotationFinished(int page, Perusa::Page *perusaPage);

private Q_SLOTS:
    void imageRotationDone(Spindle::Job *job);
};

}

#endif
