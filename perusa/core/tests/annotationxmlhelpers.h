#ifndef PERUSA_ANNOTATIONXMLHELPERS_H
#define PERUSA_ANNOTATIONXMLHELPERS_H

// What the annotation tests share: a text form of XML that names attributes
// in sorted order (QDom keeps no attribute order), and the two ends of the
// XML road, writing an annotation and parsing an element.

#include "annotations.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QStringList>

namespace AnnotationXml
{

// "tag(a=1,b=2)[child,child]"; comments are "#comment", text "#text".
inline QString describe(const QDomNode &node)
{
    if (node.isComment())
        return QStringLiteral("#comment");
    if (node.isText() || node.isCDATASection())
        return QStringLiteral("#text");
    const QDomElement e = node.toElement();
    QString text = e.tagName();
    const QDomNamedNodeMap map = e.attributes();
    QStringList attributes;
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes << attribute.name() + QLatin1Char('=') + attribute.value();
    }
    attributes.sort();
    if (!attributes.isEmpty())
        text += QLatin1Char('(') + attributes.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList children;
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling())
        children << describe(n);
    if (!children.isEmpty())
        text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    return text;
}

// The pen and effect fields of a style, "pen <width> <line style> <x corners>
// <y corners> <marks> <spaces>|effect <effect> <intensity>".
inline QString penText(const Perusa::Annotation::Style &s)
{
    return QStringLiteral("pen %1 %2 %3 %4 %5 %6|effect %7 %8")
        .arg(s.width())
        .arg(int(s.lineStyle()))
        .arg(s.xCorners())
        .arg(s.yCorners())
        .arg(s.marks())
        .arg(s.spaces())
        .arg(int(s.lineEffect()))
        .arg(s.effectIntensity());
}

// "window <flags> <x> <y> <width> <height> <title>|<summary>".
inline QString windowText(const Perusa::Annotation::Window &w)
{
    return QStringLiteral("window %1 %2 %3 %4 %5 %6|%7")
        .arg(w.flags())
        .arg(w.topLeft().x)
        .arg(w.topLeft().y)
        .arg(w.width())
        .arg(w.height())
        .arg(w.title())
        .arg(w.summary());
}

// The annotation's own element as store() fills it (no "type").
inline QDomElement stored(const Perusa::Annotation &annotation, QDomDocument &document)
{
    QDomElement e = document.createElement(QStringLiteral("annotation"));
    document.appendChild(e);
    annotation.store(e, document);
    return e;
}

inline QString storedText(const Perusa::Annotation &annotation)
{
    QDomDocument document;
    return describe(stored(annotation, document));
}

// The document element of the text, or a null element when it is no XML.
inline QDomElement parse(const QString &xml, QDomDocument &document)
{
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement();
}

}

#endif
