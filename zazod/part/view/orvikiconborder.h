#ifndef ORVIK_ICONBORDER_H
#define ORVIK_ICONBORDER_H

// The strip at the left of a view's text: icon, annotation, line-number,
// folding and modification areas, each switched on and off by the view.
// Created by the text area with the view as parent.

#include <QWidget>

class ZazodDocument;
class ZazodView;
class ZazodViewInternal;

namespace Penna
{
class AnnotationModel;
}

class ZazodIconBorder : public QWidget
{
    Q_OBJECT

public:
    ZazodIconBorder(ZazodViewInternal *internalView, QWidget *parent);

    QSize sizeHint() const override;

    void setIconBorderOn(bool enable);
    void setLineNumbersOn(bool enable);
    void setViRelLineNumbersOn(bool enable);
    void setFoldingMarkersOn(bool enable);
    void setDynWrapIndicators(int state);
    void setAnnotationBorderOn(bool enable);

    bool iconBorderOn() const { return iconAreaShown; }
    bool lineNumbersOn() const { return lineNumbersShown; }
    bool viRelNumbersOn() const { return relativeNumbersShown; }
    bool foldingMarkersOn() const { return foldingAreaShown; }
    bool annotationBorderOn() const { return annotationAreaShown; }
    int dynWrapIndicators() const { return dynWrapIndicatorMode; }

    void updateViRelLineNumbers();
    void updateFont();
    int lineNumberWidth() const;

public Q_SLOTS:
    void updateAnnotationBorderWidth();
    void updateAnnotationLine(int line);
    void annotationModelChanged(Penna::AnnotationModel *oldmodel, Penna::AnnotationModel *newmodel);

private:
    // Asks for a new geometry and repaints on the next event-loop pass.
    void relayout();

    ZazodView *view;
    ZazodDocument *doc;
    ZazodViewInternal *viewInternal;
    bool iconAreaShown = false;
    bool lineNumbersShown = false;
    bool relativeNumbersShown = false;
    bool viRelRepaintPending = false;
    bool foldingAreaShown = false;
    bool wrapArrowsShown = false;
    bool annotationAreaShown = false;
    int dynWrapIndicatorMode = 0;
    double digitWidth = 0.0;
    int iconAreaWidth = 16;
    int annotationAreaWidth = 6;
};

#endif
