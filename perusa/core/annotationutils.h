#ifndef PERUSA_ANNOTATIONUTILS_H
#define PERUSA_ANNOTATIONUTILS_H

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QRect>
#include <QString>

namespace Perusa
{

class Annotation;

// Helpers around the annotation XML that do not belong to one annotation
// class: the per-document data and revisions build and store annotations
// through them.
namespace AnnotationUtils
{

// A new annotation of the subtype named by the element's "type", read from
// the element; null for a missing or unknown type. The caller owns it.
Annotation *createAnnotation(const QDomElement &element);

// Writes the annotation's subtype code as "type" on element, then the
// annotation itself into it.
void storeAnnotation(const Annotation *annotation, QDomElement &element, QDomDocument &document);

// The first child element named name; the search gives up at the first child
// that is not an element.
QDomElement findChildElement(const QDomNode &parentNode, const QString &name);

// The pixel rect (inclusive edges) of an annotation on a page drawn
// scaledWidth x scaledHeight pixels; a linked note's icon is included.
QRect annotationGeometry(const Annotation *annotation, double scaledWidth, double scaledHeight);

}

}

#endif
