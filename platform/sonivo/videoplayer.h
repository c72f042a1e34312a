#ifndef SONIVO_VIDEOPLAYER_H
#define SONIVO_VIDEOPLAYER_H

#include "mediasource.h"
#include "sonivonamespace.h"

#include <QImage>
#include <QWidget>

namespace Sonivo
{

class MediaObject;
class VideoWidget;

// A widget that plays one media source: a media object joined to a video
// widget, which fills the player.
class VideoPlayer : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPlayer(Category category, QWidget *parent = nullptr);
    explicit VideoPlayer(QWidget *parent = nullptr);
    ~VideoPlayer() override;

    MediaObject *mediaObject() const;
    VideoWidget *videoWidget() const;

    bool isPlaying() const;
    bool isPaused() const;
    qint64 totalTime() const;
    qint64 currentTime() const;
    // The video widget's picture now (null when none can be taken).
    QImage snapshot() const;

public Q_SLOTS:
    void load(const Sonivo::MediaSource &source);
    void play(const Sonivo::MediaSource &source);
    void play();
    void pause();
    void stop();
    void seek(qint64 ms);

Q_SIGNALS:
    // The media played to its end.
    void finished();

private:
    MediaObject *m_mediaObject;
    VideoWidget *m_videoWidget;
};

}

#endif
