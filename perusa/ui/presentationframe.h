#ifndef PERUSA_PRESENTATIONFRAME_H
#define PERUSA_PRESENTATIONFRAME_H

#include "smoothpath.h"

#include <QHash>
#include <QList>
#include <QRect>

class VideoWidget;

namespace Perusa
{
class Movie;
class Page;
}

// One page of a presentation: where it is shown in the presentation window,
// the players of its movies and the pencil strokes drawn on it. Owned by
// the presentation, which deletes the players with the frame.
class PresentationFrame
{
public:
    explicit PresentationFrame(Perusa::Page *page);
    ~PresentationFrame();

    // Fits the page into a width x height window by its ratio, centred,
    // and lays its movies over it.
    void recalcGeometry(int width, int height, float screenRatio);

    Perusa::Page *page;
    QRect geometry;
    QHash<Perusa::Movie *, VideoWidget *> videoWidgets;
    QList<SmoothPath> drawings;

private:
    Q_DISABLE_COPY(PresentationFrame)
};

#endif
