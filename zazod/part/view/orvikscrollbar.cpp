#include "orvikscrollbar.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviewinternal.h"

#include <QMouseEvent>

ZazodScrollBar::ZazodScrollBar(Qt::Orientation orientation, ZazodViewInternal *parent)
    : QScrollBar(orientation, parent->view())
    , view(parent->view())
    , doc(parent->view()->doc())
    , viewInternal(parent)
{
    connect(this, &QScrollBar::valueChanged, this, &ZazodScrollBar::sliderMaybeMoved);
    if (doc)
        connect(doc, &ZazodDocument::marksChanged, this, &ZazodScrollBar::marksChanged);
    rebuildTimer.setSingleShot(true);
    rebuildTimer.setInterval(300);
    connect(&rebuildTimer, &QTimer::timeout, this, &ZazodScrollBar::updatePixmap);
}

QSize ZazodScrollBar::sizeHint() const
{
    QSize hint = QScrollBar::sizeHint();
    if (miniMapOn)
        hint.setWidth(miniMapWidth);
    return hint;
}

void ZazodScrollBar::setMarksShown(bool on)
{
    marksOn = on;
    update();
}

void ZazodScrollBar::setShowMiniMap(bool on)
{
    miniMapOn = on;
    updateGeometry();
    update();
}

void ZazodScrollBar::setWholeDocumentMap(bool on)
{
    wholeDocumentMapOn = on;
    updateGeometry();
    update();
}

void ZazodScrollBar::setMapWidth(int width)
{
    miniMapWidth = width;
    updateGeometry();
    update();
}

void ZazodScrollBar::updatePixmap()
{
    // The miniature is drawn once the mini-map painting exists.
}

void ZazodScrollBar::marksChanged()
{
    update();
}

void ZazodScrollBar::sliderMaybeMoved(int value)
{
    if (middlePressPending) {
        middlePressPending = false;
        emit sliderMMBMoved(value);
    }
}

void ZazodScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        middlePressPending = true;
    else if (event->button() == Qt::LeftButton)
        leftButtonHeld = true;
    QScrollBar::mousePressEvent(event);
}

void ZazodScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        middlePressPending = false;
    else if (event->button() == Qt::LeftButton)
        leftButtonHeld = false;
    QScrollBar::mouseReleaseEvent(event);
}
