#ifndef PERUSA_ANNOTATIONUTILS_H
#define PERUSA_ANNOTATIONUTILS_H

#include <QRect>

namespace Perusa {

class Annotation;

// Helpers around annotations that do not belong to one annotation class.
namespace AnnotationUtils {

// The pixel rect (inclusive edges) of an annotation on a page drawn
// scaledWidth x scaledHeight pixels.
QRect annotationGeometry(const Annotation *annotation, double scaledWidth, double scaledHeight);

}

}

#endif
