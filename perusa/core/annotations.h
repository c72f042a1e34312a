#ifndef PERUSA_ANNOTATIONS_H
#define PERUSA_ANNOTATIONS_H

#include "area.h"

#include <QString>

namespace Perusa {

class AnnotationPrivate;

// The base of every annotation: a handle over its private data, which each
// subtype extends. A page owns the annotations added to it.
class Annotation
{
public:
    enum SubType {
        AText = 1,
        ALine = 2,
        AGeom = 3,
        AHighlight = 4,
        AStamp = 5,
        AInk = 6,
        ACaret = 8,
        AFileAttachment = 9,
        ASound = 10,
        AMovie = 11,
        AScreen = 12,
        AWidget = 13
    };

    enum Flag {
        Hidden = 1,
        FixedSize = 2,
        FixedRotation = 4,
        DenyPrint = 8,
        DenyWrite = 16,
        DenyDelete = 32,
        ToggleHidingOnMouse = 64,
        External = 128,
        ExternallyDrawn = 256,
        BeingMoved = 512
    };

    virtual ~Annotation();

    virtual SubType subType() const = 0;

    QString uniqueName() const;
    void setUniqueName(const QString &name);

    int flags() const;
    void setFlags(int flags);

    NormalizedRect boundingRectangle() const;
    void setBoundingRectangle(const NormalizedRect &rectangle);
    NormalizedRect transformedBoundingRectangle() const;

    void translate(const NormalizedPoint &delta);

protected:
    explicit Annotation(AnnotationPrivate &dd);

    AnnotationPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(Annotation)
    Q_DISABLE_COPY(Annotation)
    friend class ObjectRect;
    friend class AnnotationObjectRect;
    friend class Page;
    friend class PagePrivate;
    friend class DocumentPrivate;
};

}

#endif
