#ifndef PERUSA_ROTATIONJOB_H
#define PERUSA_ROTATIONJOB_H

#include "area.h"

#include <job.h>

#include <QImage>
#include <QTransform>

namespace Perusa
{

class DocumentObserver;
class PagePrivate;

// Turns one page image by quarter turns on a worker thread of the job queue.
// It works on its own copy of the image; the page controller delivers the
// result to the page on the GUI thread and then disposes of the job.
class RotationJob : public Spindle::Job
{
    Q_OBJECT
public:
    RotationJob(const QImage &image, Rotation oldRotation, Rotation newRotation, DocumentObserver *observer);

    void setPage(PagePrivate *page);
    void setRect(const NormalizedRect &rect);

    QImage image() const { return m_rotatedImage; }
    Rotation rotation() const { return m_rotation; }
    DocumentObserver *observer() const { return m_observer; }
    PagePrivate *page() const { return m_pd; }
    NormalizedRect rect() const { return m_rect; }

    // A pure turn (no shift) from one rotation to another.
    static QTransform rotationMatrix(Rotation from, Rotation to);

    void run() override;

private:
    QImage m_image;
    Rotation m_oldRotation;
    Rotation m_rotation;
    DocumentObserver *m_observer;
    QImage m_rotatedImage;
    PagePrivate *m_pd;
    NormalizedRect m_rect;
};

}

#endif
