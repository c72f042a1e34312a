/*
 * Turns a page image from one rotation to another when the job queue calls run(). The page and the
 * rectangle are set separately and must be in place before the job is queued, since they tell the
 * receiver where the result belongs.
 */
#include "rotationjob.h"

namespace Perusa
{

RotationJob::RotationJob(const QImage &image, Rotation oldRotation, Rotation newRotation, DocumentObserver *observer)
    : m_image(image)
    , m_oldRotation(oldRotation)
    , m_rotation(newRotation)
    , m_observer(observer)
    , m_pd(nullptr)
{
}

void RotationJob::setPage(PagePrivate *page)
{
    m_pd = page;
}

void RotationJob::setRect(const NormalizedRect &rect)
{
    m_rect = rect;
}

QTransform RotationJob::rotationMatrix(Rotation from, Rotation to)
{
    QTransform matrix;
    // Equal or out-of-range rotations give the identity matrix, which means no turn.
    if (from == to || int(from) < 0 || int(from) > 3 || int(to) < 0 || int(to) > 3)
        return matrix;
    // Adding 4 keeps the remainder positive when turning back: from 3 to 0, -3 % 4 is -3, which
    // becomes 1, so the image turns 90 degrees.
    const int quarterTurns = ((int(to) - int(from)) % 4 + 4) % 4;
    matrix.rotate(quarterTurns * 90);
    return matrix;
}

void RotationJob::run()
{
    if (m_oldRotation == m_rotation) {
        m_rotatedImage = m_image;
        return;
    }
    // QImage::transformed places the result at (0, 0) and swaps the sides
    // for quarter and three-quarter turns.
    m_rotatedImage = m_image.transformed(rotationMatrix(m_oldRotation, m_rotation), Qt::FastTransformation);
}

}
