#ifndef PERUSA_VIDEOWIDGET_H
#define PERUSA_VIDEOWIDGET_H

#include "area.h"
#include "sonivonamespace.h"

#include <QImage>
#include <QWidget>

namespace Perusa
{
class Annotation;
class Document;
class Movie;
}

// The player laid over a page for one movie, a child of the widget that
// draws the pages. It shows the movie's poster or the playing video with a
// control bar, loads the media on the first play, and knows its place on
// the page in normalized coordinates, by which the views size and move it.
class VideoWidget : public QWidget
{
    Q_OBJECT
public:
    VideoWidget(const Perusa::Annotation *annotation, Perusa::Movie *movie, Perusa::Document *document,
                QWidget *parent = nullptr);
    ~VideoWidget() override;

    Perusa::NormalizedRect normGeometry() const;
    void setNormGeometry(const Perusa::NormalizedRect &rect);
    bool isPlaying() const;

    // The views tell the player when its page is built (hidden), becomes
    // the current page (poster, auto-play) and stops being it (stopped,
    // hidden).
    void pageInitialized();
    void pageEntered();
    void pageLeft();

public Q_SLOTS:
    void play();
    void pause();
    void stop();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void finished();
    void playOrPause();
    void setPosterImage(const QImage &image);
    void stateChanged(Sonivo::State newState, Sonivo::State oldState);

private:
    class Private;
    Private *const d;
};

#endif
