/*
 * Keeps a slider in step with a media object and turns the user's moves into seeks. A state change
 * enables or disables the slider and starts or stops the timer that re-reads the position during
 * playback. Both the timer's updates and the user's moves arrive as valueChanged, so m_updating
 * tells them apart.
 */
#include "seekslider.h"

#include "mediaobject.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSlider>
#include <QTimer>

using namespace Sonivo;

namespace
{
// How often the slider follows the playing position: smooth enough for a
// slider, rare enough to cost nothing while media plays.
const int s_positionTickMs = 200;
}

SeekSlider::SeekSlider(MediaObject *mediaObject, QWidget *parent)
    : SeekSlider(parent)
{
    setMediaObject(mediaObject);
}

SeekSlider::SeekSlider(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_ticker(new QTimer(this))
    , m_iconSize(16, 16)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icon);
    layout->addWidget(m_slider, 1);
    m_icon->setPixmap(QIcon::fromTheme(QStringLiteral("player-time")).pixmap(m_iconSize));
    m_slider->setEnabled(false);
    m_ticker->setInterval(s_positionTickMs);
    connect(m_ticker, &QTimer::timeout, this, &SeekSlider::updatePosition);
    connect(m_slider, &QSlider::valueChanged, this, &SeekSlider::seek);
}

SeekSlider::~SeekSlider() = default;

MediaObject *SeekSlider::mediaObject() const
{
    return m_mediaObject;
}

void SeekSlider::setMediaObject(MediaObject *mediaObject)
{
    // Without this the former object's state changes would still drive the slider.
    if (m_mediaObject)
        disconnect(m_mediaObject, nullptr, this, nullptr);
    m_mediaObject = mediaObject;
    if (mediaObject) {
        connect(mediaObject, &MediaObject::stateChanged, this, &SeekSlider::stateChanged);
        // The object may be playing already and send no signal for it, so its present state is
        // applied by hand.
        stateChanged(mediaObject->state(), mediaObject->state());
    }
}

QSize SeekSlider::iconSize() const
{
    return m_iconSize;
}

void SeekSlider::setIconSize(const QSize &size)
{
    m_iconSize = size;
    m_icon->setPixmap(QIcon::fromTheme(QStringLiteral("player-time")).pixmap(size));
}

void SeekSlider::stateChanged(State newState, State oldState)
{
    Q_UNUSED(oldState);
    const bool active = newState == PlayingState || newState == PausedState || newState == BufferingState;
    m_slider->setEnabled(active && m_mediaObject && m_mediaObject->totalTime() > 0);
    if (newState == PlayingState)
        m_ticker->start();
    else
        m_ticker->stop();
    // Also needed when the timer has just stopped, to show the position at which playback paused
    // or ended.
    updatePosition();
}

void SeekSlider::updatePosition()
{
    if (!m_mediaObject)
        return;
    // setRange and setValue can both emit valueChanged, which would otherwise seek the media to
    // the position just read.
    m_updating = true;
    // An unknown length of -1 becomes the range 0 to 0.
    m_slider->setRange(0, int(qMax<qint64>(0, m_mediaObject->totalTime())));
    m_slider->setValue(int(m_mediaObject->currentTime()));
    m_updating = false;
}

void SeekSlider::seek(int value)
{
    if (!m_updating && m_mediaObject)
        m_mediaObject->seek(value);
}
