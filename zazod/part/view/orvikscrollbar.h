#ifndef ORVIK_SCROLLBAR_H
#define ORVIK_SCROLLBAR_H

// The vertical scroll bar of a view's text area, with the switches for its
// marks and its mini-map mode and the middle-click jump signal. Created by
// the text area with the view as parent; lives as long as the view.

#include <QScrollBar>
#include <QTimer>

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

    // Restarted by the view when the colours change, so the map is redrawn.
    QTimer &pixmapRebuildTimer() { return rebuildTimer; }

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

private:
    bool middlePressPending = false;
    bool leftButtonHeld = false;
    ZazodView *view;
    ZazodDocument *doc;
    ZazodViewInternal *viewInternal;
    bool marksOn = false;
    bool miniMapOn = false;
    bool wholeDocumentMapOn = true;
    int miniMapWidth = 40;
    QTimer rebuildTimer;
};

#endif
