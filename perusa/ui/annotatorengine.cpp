/*
 * Reads an engine's colour and its annotation template from the tool element, and reduces Qt's
 * mouse and tablet events to the press, move and release steps a drawing engine works with. What
 * the constructor reads stays in the base class for the concrete engines.
 */
#include "annotatorengine.h"

#include "annotations.h"

#include <QMouseEvent>
#include <QTabletEvent>

AnnotatorEngine::AnnotatorEngine(const QDomElement &engineElement)
    : m_engineElement(engineElement)
{
    if (engineElement.hasAttribute(QStringLiteral("color")))
        m_engineColor = QColor(engineElement.attribute(QStringLiteral("color")));
    // Only the first child node is looked at: with anything else in front of the annotation
    // element, m_annotElement stays null.
    const QDomNode first = engineElement.firstChild();
    if (first.isElement() && first.toElement().tagName() == QLatin1String("annotation"))
        m_annotElement = first.toElement();
}

AnnotatorEngine::~AnnotatorEngine() = default;

void AnnotatorEngine::applyStyle(Perusa::Annotation *annotation, const QDomElement &annotElement,
                                 const QColor &engineColor)
{
    annotation->style().setColor(annotElement.hasAttribute(QStringLiteral("color"))
                                     ? QColor(annotElement.attribute(QStringLiteral("color")))
                                     : engineColor);
    // Without the attribute the annotation keeps the opacity it already has.
    if (annotElement.hasAttribute(QStringLiteral("opacity")))
        annotation->style().setOpacity(annotElement.attribute(QStringLiteral("opacity")).toDouble());
}

QCursor AnnotatorEngine::cursor() const
{
    return Qt::CrossCursor;
}

void AnnotatorEngine::decodeEvent(const QMouseEvent *mouseEvent, EventType *eventType, Button *button)
{
    switch (mouseEvent->type()) {
    case QEvent::MouseButtonRelease:
        *eventType = Release;
        break;
    case QEvent::MouseMove:
        *eventType = Move;
        break;
    // A double click also lands here, so its second press counts as a Press.
    default:
        *eventType = Press;
        break;
    }
    // A move has no button() of its own, so the held buttons are read instead; on a release
    // buttons() no longer contains the released one, so button() is needed. Left and right held
    // together during a move match neither test and give None.
    const Qt::MouseButtons buttons = mouseEvent->type() == QEvent::MouseMove ? mouseEvent->buttons()
                                                                             : Qt::MouseButtons(mouseEvent->button());
    if (buttons == Qt::LeftButton)
        *button = Left;
    else if (buttons == Qt::RightButton)
        *button = Right;
    else
        *button = None;
}

void AnnotatorEngine::decodeEvent(const QTabletEvent *tabletEvent, EventType *eventType, Button *button)
{
    switch (tabletEvent->type()) {
    case QEvent::TabletPress:
        *eventType = Press;
        break;
    case QEvent::TabletMove:
        *eventType = Move;
        break;
    case QEvent::TabletRelease:
        *eventType = Release;
        break;
    // Other events leave both outputs as the caller set them.
    default:
        return;
    }
    *button = Left;
}
