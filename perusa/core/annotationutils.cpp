#include "annotationutils.h"

#include "annotations.h"

#include "area_p.h"

namespace Perusa {

namespace AnnotationUtils {

QRect annotationGeometry(const Annotation *annotation, double scaledWidth, double scaledHeight)
{
    return annotation->transformedBoundingRectangle().geometry(truncatedToInt(scaledWidth), truncatedToInt(scaledHeight));
}

}

}
