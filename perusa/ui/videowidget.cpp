#include "videowidget.h"

#include "annotations.h"

class VideoWidget::Private
{
public:
    Private(VideoWidget *qq, Perusa::Movie *m, Perusa::Document *doc)
        : q(qq)
        , movie(m)
        , document(doc)
    {
    }

    VideoWidget *q;
    Perusa::Movie *movie;
    Perusa::Document *document;
    Perusa::NormalizedRect geometry;
    bool playing = false;
};

VideoWidget::VideoWidget(const Perusa::Annotation *annotation, Perusa::Movie *movie, Perusa::Document *document,
                         QWidget *parent)
    : QWidget(parent)
    , d(new Private(this, movie, document))
{
    // Mouse and wheel events over the movie stay with it.
    setAttribute(Qt::WA_NoMousePropagation);
    if (annotation)
        d->geometry = annotation->transformedBoundingRectangle();
}

VideoWidget::~VideoWidget()
{
    delete d;
}

Perusa::NormalizedRect VideoWidget::normGeometry() const
{
    return d->geometry;
}

void VideoWidget::setNormGeometry(const Perusa::NormalizedRect &rect)
{
    d->geometry = rect;
}

void VideoWidget::pageInitialized()
{
    hide();
}

void VideoWidget::pageEntered()
{
}

void VideoWidget::pageLeft()
{
    stop();
}

bool VideoWidget::isPlaying() const
{
    return d->playing;
}

void VideoWidget::stop()
{
    d->playing = false;
}
