#include "videowidget.h"

#include "annotations.h"
#include "movie.h"

#include <QMetaObject>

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

bool VideoWidget::isPlaying() const
{
    return d->playing;
}

void VideoWidget::pageInitialized()
{
    hide();
}

void VideoWidget::pageEntered()
{
    if (d->movie && d->movie->showPosterImage())
        show();
    if (d->movie && d->movie->autoPlay()) {
        show();
        // After the event that entered the page has been handled.
        QMetaObject::invokeMethod(this, "play", Qt::QueuedConnection);
    }
}

void VideoWidget::pageLeft()
{
    stop();
    hide();
}

void VideoWidget::play()
{
    d->playing = true;
}

void VideoWidget::pause()
{
    d->playing = false;
}

void VideoWidget::stop()
{
    d->playing = false;
}
