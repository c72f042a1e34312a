#ifndef VPIXMAPSEQUENCE_H
#define VPIXMAPSEQUENCE_H

// The frames of an animation cut from one image: frames of one size, left
// to right, row after row. Implicitly shared.

#include <QPixmap>
#include <QSharedDataPointer>
#include <QSize>
#include <QString>

class VPixmapSequencePrivate;

class VPixmapSequence
{
public:
    // No frames.
    VPixmapSequence();
    // The frames of size x size in the image file; none when it cannot be read.
    explicit VPixmapSequence(const QString &fullPath, int size = 22);
    VPixmapSequence(const QPixmap &bigPixmap, const QSize &frameSize);
    VPixmapSequence(const VPixmapSequence &other);
    VPixmapSequence &operator=(const VPixmapSequence &other);
    ~VPixmapSequence();

    bool isValid() const;
    bool isEmpty() const;
    QSize frameSize() const;
    int frameCount() const;
    // A null pixmap outside 0 .. frameCount() - 1.
    QPixmap frameAt(int index) const;

private:
    QSharedDataPointer<VPixmapSequencePrivate> d;
};

#endif
