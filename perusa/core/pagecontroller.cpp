#include "pagecontroller.h"

#include "page.h"
#include "page_p.h"
#include "rotationjob.h"

#include <weaver.h>

namespace Perusa
{

PageController::PageController()
    : QObject(nullptr)
{
    // rotationFinished may be received through queued connections.
    qRegisterMetaType<Perusa::Page *>("Perusa::Page*");
}

PageController::~PageController() = default;

void PageController::addRotationJob(RotationJob *job)
{
    connect(job, &Spindle::Job::done, this, &PageController::imageRotationDone);
    // Should the controller go first, the job still disposes of itself once
    // it has run (queued to its own, the GUI, thread).
    connect(job, &Spindle::Job::done, job, &QObject::deleteLater);
    Spindle::Weaver::instance()->enqueue(job);
}

void PageController::imageRotationDone(Spindle::Job *j)
{
    RotationJob *job = static_cast<RotationJob *>(j);
    if (PagePrivate *page = job->page()) {
        page->imageRotationDone(job);
        Q_EMIT rotationFinished(int(page->m_number), page->m_page);
    }
    job->deleteLater();
}

}
