/*
 * Cuts one large pixmap into equally sized frames and hands them out by index. All the cutting
 * happens in the constructors; afterwards the frames are only read. A sequence without frames is
 * the invalid state, and a null pixmap or an unusable frame size leads to it.
 */
#include "vpixmapsequence.h"

#include <QSharedData>
#include <QVector>

class VPixmapSequencePrivate : public QSharedData
{
public:
    void cut(const QPixmap &big, const QSize &size);

    QVector<QPixmap> frames;
};

void VPixmapSequencePrivate::cut(const QPixmap &big, const QSize &size)
{
    frames.clear();
    // A zero width or height would keep the loops below from ever advancing.
    if (big.isNull() || size.width() <= 0 || size.height() <= 0)
        return;
    // Goes row by row, left to right, taking whole frames only: a 64x70 pixmap with 32x32 frames
    // gives four, and the last 6 pixel rows are dropped.
    for (int y = 0; y + size.height() <= big.height(); y += size.height()) {
        for (int x = 0; x + size.width() <= big.width(); x += size.width())
            frames.append(big.copy(x, y, size.width(), size.height()));
    }
}

VPixmapSequence::VPixmapSequence()
    : d(new VPixmapSequencePrivate)
{
}

VPixmapSequence::VPixmapSequence(const QString &fullPath, int size)
    : d(new VPixmapSequencePrivate)
{
    d->cut(QPixmap(fullPath), QSize(size, size));
}

VPixmapSequence::VPixmapSequence(const QPixmap &bigPixmap, const QSize &frameSize)
    : d(new VPixmapSequencePrivate)
{
    d->cut(bigPixmap, frameSize);
}

VPixmapSequence::VPixmapSequence(const VPixmapSequence &other) = default;
VPixmapSequence &VPixmapSequence::operator=(const VPixmapSequence &other) = default;
VPixmapSequence::~VPixmapSequence() = default;

bool VPixmapSequence::isValid() const
{
    return !d->frames.isEmpty();
}

bool VPixmapSequence::isEmpty() const
{
    return d->frames.isEmpty();
}

QSize VPixmapSequence::frameSize() const
{
    return d->frames.isEmpty() ? QSize() : d->frames.first().size();
}

int VPixmapSequence::frameCount() const
{
    return d->frames.count();
}

QPixmap VPixmapSequence::frameAt(int index) const
{
    // An index out of range gives a null pixmap.
    return index >= 0 && index < d->frames.count() ? d->frames.at(index) : QPixmap();
}
