#include "orvikiconborder.h"

#include "orvikdocument.h"
#include "orvikrendererconfig.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <penna/annotationmodel.h>

#include <QTimer>

#include <cmath>

ZazodIconBorder::ZazodIconBorder(ZazodViewInternal *internalView, QWidget *parent)
    : QWidget(parent)
    , view(internalView->view())
    , doc(internalView->view()->doc())
    , viewInternal(internalView)
{
    setAttribute(Qt::WA_StaticContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    setMouseTracking(true);
    updateFont();
}

void ZazodIconBorder::relayout()
{
    updateGeometry();
    QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void ZazodIconBorder::setIconBorderOn(bool enable)
{
    if (enable == iconAreaShown)
        return;
    iconAreaShown = enable;
    relayout();
}

void ZazodIconBorder::setLineNumbersOn(bool enable)
{
    if (enable == lineNumbersShown)
        return;
    lineNumbersShown = enable;
    wrapArrowsShown = dynWrapIndicatorMode == 1 ? enable : dynWrapIndicatorMode != 0;
    relayout();
}

void ZazodIconBorder::setViRelLineNumbersOn(bool enable)
{
    if (enable == relativeNumbersShown)
        return;
    relativeNumbersShown = enable;
    relayout();
}

void ZazodIconBorder::setFoldingMarkersOn(bool enable)
{
    if (enable == foldingAreaShown)
        return;
    foldingAreaShown = enable;
    relayout();
}

void ZazodIconBorder::setDynWrapIndicators(int state)
{
    if (state == dynWrapIndicatorMode)
        return;
    dynWrapIndicatorMode = state;
    wrapArrowsShown = state == 1 ? lineNumbersShown : state != 0;
    relayout();
}

void ZazodIconBorder::setAnnotationBorderOn(bool enable)
{
    if (enable == annotationAreaShown)
        return;
    annotationAreaShown = enable;
    emit view->annotationBorderVisibilityChanged(view, enable);
    relayout();
}

void ZazodIconBorder::updateViRelLineNumbers()
{
    if (relativeNumbersShown) {
        viRelRepaintPending = true;
        update();
    }
}

void ZazodIconBorder::updateFont()
{
    const QFontMetricsF &fm = view->renderer()->config()->fontMetrics();
    digitWidth = 0.0;
    for (int i = 0; i < 10; ++i)
        digitWidth = qMax(digitWidth, std::ceil(fm.width(QChar('0' + i))));
    iconAreaWidth = int(fm.height());
    relayout();
}

int ZazodIconBorder::lineNumberWidth() const
{
    int width = 0;
    if (lineNumbersShown && doc) {
        const int digits = int(std::ceil(std::log10(double(doc->lines() + 1))));
        width = int(std::ceil((digits + 1) * digitWidth));
    }
    if (view->dynWordWrap() && wrapArrowsShown)
        width = qMax(16 + 4, width);
    return width;
}

QSize ZazodIconBorder::sizeHint() const
{
    int w = 0;
    if (iconAreaShown)
        w += iconAreaWidth + 2;
    if (annotationAreaShown)
        w += annotationAreaWidth + 2;
    if (lineNumbersShown || (view->dynWordWrap() && wrapArrowsShown))
        w += lineNumberWidth() + 2;
    if (foldingAreaShown)
        w += iconAreaWidth;
    if (view->config() && view->config()->lineModification())
        w += 3;
    w += 2;
    return QSize(w, 0);
}

void ZazodIconBorder::updateAnnotationBorderWidth()
{
    annotationAreaWidth = 6;
    relayout();
}

void ZazodIconBorder::updateAnnotationLine(int)
{
}

void ZazodIconBorder::annotationModelChanged(Penna::AnnotationModel *oldmodel, Penna::AnnotationModel *newmodel)
{
    if (oldmodel)
        oldmodel->disconnect(this);
    if (newmodel) {
        connect(newmodel, SIGNAL(reset()), this, SLOT(updateAnnotationBorderWidth()));
        connect(newmodel, SIGNAL(lineChanged(int)), this, SLOT(updateAnnotationLine(int)));
    }
    updateAnnotationBorderWidth();
}
