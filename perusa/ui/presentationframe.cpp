#include "presentationframe.h"

#include "page.h"
#include "videowidget.h"

PresentationFrame::PresentationFrame(Perusa::Page *p)
    : page(p)
{
}

PresentationFrame::~PresentationFrame()
{
    qDeleteAll(videoWidgets);
}

void PresentationFrame::recalcGeometry(int width, int height, float screenRatio)
{
    // A page without an extent (0 x 0) has no ratio: it is shown across the
    // full width with no height rather than with sizes made of NaN.
    float pageRatio = float(page->ratio());
    if (!(pageRatio >= 0.0f))
        pageRatio = 0.0f;
    int pageWidth = width;
    int pageHeight = height;
    if (pageRatio > screenRatio)
        pageWidth = int(height / pageRatio);
    else
        pageHeight = int(width * pageRatio);
    geometry.setRect((width - pageWidth) / 2, (height - pageHeight) / 2, pageWidth, pageHeight);
    for (VideoWidget *video : qAsConst(videoWidgets)) {
        const QRect r = video->normGeometry().geometry(geometry.width(), geometry.height());
        video->resize(r.size());
        video->move(geometry.topLeft() + r.topLeft());
    }
}
