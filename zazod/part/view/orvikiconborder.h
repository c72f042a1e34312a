#ifndef ORVIK_ICONBORDER_H
#define ORVIK_ICONBORDER_H

// The strip at the left of a view's text: icon, annotation, line-number,
// folding and modification areas, each switched on and off by the view.
// Its clicks set marks and fold code; resting in the folding area shades
// the block under the pointer. Created by the text area with the view as
// parent.

#include <QColor>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QPainter;
class ZazodDocument;
class ZazodView;
class ZazodViewInternal;

namespace Penna
{
class AnnotationModel;
class MovingRange;
}

class ZazodIconBorder : public QWidget
{
    Q_OBJECT

public:
    enum IconBorderArea {
        NoArea = 0,
        LineNumberArea = 1,
        IconArea = 2,
        FoldingArea = 3,
        AnnotationArea = 4,
        ModificationArea = 5
    };

    ZazodIconBorder(ZazodViewInternal *internalView, QWidget *parent);
    ~ZazodIconBorder() override;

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
    int annotationLineWidth(int line) const;

    IconBorderArea positionToArea(const QPoint &point) const;

    // The block shaded while the pointer rests in the folding area; null
    // when none is.
    Penna::MovingRange *highlightedFoldingBlock() const { return highlightedBlock; }

public Q_SLOTS:
    void updateAnnotationBorderWidth();
    void updateAnnotationLine(int line);
    void annotationModelChanged(Penna::AnnotationModel *oldmodel, Penna::AnnotationModel *newmodel);
    void showBlock();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Asks for a new geometry and repaints on the next event-loop pass.
    void relayout();
    void paintBorder(int y, int height);
    void paintTriangle(QPainter &painter, QColor color, int x, int y, int width, int height, bool open);
    Penna::AnnotationModel *annotationModel() const;
    // The document line under a y of the border, -1 below the last line.
    int lineAt(int y) const;
    void forwardToText(QEvent::Type type, QMouseEvent *event);

    void showDelayedBlock(int line);
    void hideBlock();
    void foldAt(int line);
    void showMarkMenu(unsigned int line, const QPoint &pos);
    void showAnnotationMenu(int line, const QPoint &pos);
    void showAnnotationTooltip(int line, const QPoint &pos);
    void hideAnnotationTooltip();
    void removeAnnotationHovering();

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
    // Matches no line a release can report (those are -1 or above).
    int lastPressedLine = -2;
    int lineNumberAreaWidth = 0;
    double digitWidth = 0.0;
    int iconAreaWidth = 16;
    int annotationAreaWidth = 6;
    // Redrawn by lineNumberWidth(), which stays const for its callers.
    mutable QPixmap wrapArrow;
    QColor arrowBackgroundColor;
    Penna::MovingRange *highlightedBlock = nullptr;
    int pendingBlockLine = -2;
    int shownBlockLine = -1;
    QTimer blockHighlightTimer;
    QString hoverGroupId;
};

#endif
