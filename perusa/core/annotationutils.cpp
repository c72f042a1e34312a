/*
 * Converts annotations to and from XML elements and computes the pixel rectangle one takes up on a
 * page. The type code that storeAnnotation() writes is what createAnnotation() reads to pick a
 * class, so the two must agree.
 */
#include "annotationutils.h"

#include "annotations.h"

#include "area_p.h"

namespace Perusa
{

namespace AnnotationUtils
{

// The caller gets a new object. A type that is not a number reads as 0, matches no case and gives
// null, as do 9 to 13.
Annotation *createAnnotation(const QDomElement &element)
{
    if (!element.hasAttribute(QStringLiteral("type")))
        return nullptr;

    // The other subtypes are written, but never rebuilt from the XML.
    switch (element.attribute(QStringLiteral("type")).toInt()) {
    case Annotation::AText:
        return new TextAnnotation(element);
    case Annotation::ALine:
        return new LineAnnotation(element);
    case Annotation::AGeom:
        return new GeomAnnotation(element);
    case Annotation::AHighlight:
        return new HighlightAnnotation(element);
    case Annotation::AStamp:
        return new StampAnnotation(element);
    case Annotation::AInk:
        return new InkAnnotation(element);
    case Annotation::ACaret:
        return new CaretAnnotation(element);
    default:
        return nullptr;
    }
}

void storeAnnotation(const Annotation *annotation, QDomElement &element, QDomDocument &document)
{
    element.setAttribute(QStringLiteral("type"), int(annotation->subType()));
    annotation->store(element, document);
}

QDomElement findChildElement(const QDomNode &parentNode, const QString &name)
{
    // Looks at direct children and stops at the first node that is not an element, which includes
    // the null node after the last child.
    for (QDomNode n = parentNode.firstChild(); n.isElement(); n = n.nextSibling()) {
        QDomElement e = n.toElement();
        if (e.tagName() == name)
            return e;
    }
    return QDomElement();
}

QRect annotationGeometry(const Annotation *annotation, double scaledWidth, double scaledHeight)
{
    const NormalizedRect boundary = annotation->transformedBoundingRectangle();
    QRect geometry = boundary.geometry(truncatedToInt(scaledWidth), truncatedToInt(scaledHeight));

    // A linked note is drawn as an icon of 24 pixels at its top-left corner.
    if (annotation->subType() == Annotation::AText
        && static_cast<const TextAnnotation *>(annotation)->textType() == TextAnnotation::Linked) {
        // At (0.25, 0.5) on a 600 by 800 page the icon starts at pixel (150, 400). Its size
        // ignores zoom, so the union keeps the whole icon covered when the boundary is smaller.
        const QRect icon(truncatedToInt(boundary.left * scaledWidth), truncatedToInt(boundary.top * scaledHeight), 24,
                         24);
        geometry = geometry | icon;
    }
    return geometry;
}

}

}
