/*
 * Builds a media object and a video widget, joins them, and forwards the player's calls to them.
 * The media object holds the playback state, so isPlaying() and isPaused() ask it afresh.
 */
#include "videoplayer.h"

#include "mediaobject.h"
#include "path.h"
#include "videowidget.h"

#include <QVBoxLayout>

using namespace Sonivo;

VideoPlayer::VideoPlayer(Category category, QWidget *parent)
    : QWidget(parent)
    , m_mediaObject(new MediaObject(this))
    , m_videoWidget(new VideoWidget(this))
{
    // Video has no category of its own in this layer.
    Q_UNUSED(category);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_videoWidget);
    // The returned path is a plain record; dropping it does not undo the join.
    createPath(m_mediaObject, m_videoWidget);
    connect(m_mediaObject, &MediaObject::finished, this, &VideoPlayer::finished);
}

VideoPlayer::VideoPlayer(QWidget *parent)
    : VideoPlayer(VideoCategory, parent)
{
}

VideoPlayer::~VideoPlayer()
{
    // Both children still exist here; the QWidget base deletes them after this body has run.
    m_mediaObject->stop();
}

MediaObject *VideoPlayer::mediaObject() const
{
    return m_mediaObject;
}

VideoWidget *VideoPlayer::videoWidget() const
{
    return m_videoWidget;
}

bool VideoPlayer::isPlaying() const
{
    return m_mediaObject->state() == PlayingState;
}

bool VideoPlayer::isPaused() const
{
    return m_mediaObject->state() == PausedState;
}

qint64 VideoPlayer::totalTime() const
{
    return m_mediaObject->totalTime();
}

qint64 VideoPlayer::currentTime() const
{
    return m_mediaObject->currentTime();
}

void VideoPlayer::load(const MediaSource &source)
{
    m_mediaObject->setCurrentSource(source);
}

void VideoPlayer::play(const MediaSource &source)
{
    // Sources compare by shared data. Playing a copy of the current source does not load it again,
    // while a new source made from the same URL does.
    if (source != m_mediaObject->currentSource())
        load(source);
    play();
}

void VideoPlayer::play()
{
    m_mediaObject->play();
}

void VideoPlayer::pause()
{
    m_mediaObject->pause();
}

void VideoPlayer::stop()
{
    m_mediaObject->stop();
}

void VideoPlayer::seek(qint64 ms)
{
    m_mediaObject->seek(ms);
}

QImage VideoPlayer::snapshot() const
{
    return m_videoWidget->snapshot();
}
