#ifndef ORVIK_SCROLLBAR_H
#define ORVIK_SCROLLBAR_H

// The vertical scroll bar of a view's text area: document marks as coloured
// lines, an optional mini-map of the whole document, a tooltip naming the
// visible lines while dragged, and the middle-click jump signal. Created by
// the text area with the view as parent; lives as long as the view.

#include "orviktextline.h"

#include <QHash>
#include <QPixmap>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

class QStyleOptionSlider;
class ZazodDocument;
class ZazodView;
class ZazodViewInternal;

class ZazodScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    ZazodScrollBar(Qt::Orientation orientation, ZazodViewInternal *parent);

    QSize sizeHint() const override;

    bool marksShown() const { return marksOn; }
    void setMarksShown(bool on);
    bool miniMapShown() const { return miniMapOn; }
    void setShowMiniMap(bool on);
    bool wholeDocumentMap() const { return wholeDocumentMapOn; }
    void setWholeDocumentMap(bool on);
    int mapWidth() const { return miniMapWidth; }
    void setMapWidth(int width);

    void redrawMarks();

    // Restarted by the view when the colours change, so the map is redrawn.
    QTimer &pixmapRebuildTimer() { return rebuildTimer; }

    // Maps a y of the mini-map to the y the toolkit's scroll bar expects.
    int minimapYToStdY(int y) const;

    // The document miniature, null until the mini-map was first rebuilt.
    const QPixmap &miniMapPixmap() const { return pixmap; }
    // Mark lines by pixel row, as the last paint drew them.
    const QHash<int, QColor> &markLines() const { return markRows; }

    // The colour of the character ch at column x of a line, for the map.
    // attributeIndex only moves forward along a line.
    QColor charColor(const QVector<Zazod::TextLineData::Attribute> &attributes, int &attributeIndex,
                     const QVector<QTextLayout::FormatRange> &decorations, const QColor &defaultColor, int x,
                     QChar ch) const;

    // How much of its cell the glyph of each Latin-1 character covers.
    static const unsigned char characterOpacity[256];

public Q_SLOTS:
    void updatePixmap();
    void marksChanged();
    void sliderMaybeMoved(int value);

Q_SIGNALS:
    // The value changed because of a middle-button press on the bar.
    void sliderMMBMoved(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    void styleChange();
    void recomputeMarksPositions();
    void normalPaintEvent(QPaintEvent *event);
    void miniMapPaintEvent(QPaintEvent *event);
    QStyleOptionSlider sliderOption() const;
    // The text's background and foreground: the normal default style, or
    // the palette's Base and Text.
    void documentColors(QColor &background, QColor &foreground) const;
    // Shows the first and last visible line at tooltipAnchor.
    void showLinesTooltip();
    void anchorTooltip(QMouseEvent *event);
    // Hands a pointer event to the toolkit's bar, at x and the mapped y in
    // mini-map mode.
    void passToToolkit(QMouseEvent *event, int x);

    bool middlePressPending = false;
    bool leftButtonHeld = false;
    ZazodView *view;
    ZazodDocument *doc;
    ZazodViewInternal *viewInternal;
    QHash<int, QColor> markRows;
    bool marksOn = false;
    bool miniMapOn = false;
    bool wholeDocumentMapOn = true;
    int miniMapWidth = 40;
    QPixmap pixmap;
    int measuredGrooveHeight;
    QRect styleGroove;
    QRect documentRect;
    QRect styleSlider;
    QRect visibleFrame;
    QTimer rebuildTimer;
    QPoint tooltipAnchor;
};

#endif
