/*
 * Loads the movie into a hidden player, starts it from the event loop and acts on the first change
 * to the playing state.
 */
#include "snapshottaker.h"

#include "mediaobject.h"
#include "mediasource.h"
#include "videoplayer.h"

#include <QDir>
#include <QUrl>

SnapshotTaker::SnapshotTaker(const QString &url, QObject *parent)
    : QObject(parent)
    , m_player(new Sonivo::VideoPlayer(Sonivo::NoCategory, nullptr))
{
    m_player->load(QDir::isAbsolutePath(url) ? Sonivo::MediaSource(QUrl::fromLocalFile(url))
                                             : Sonivo::MediaSource(QUrl(url)));
    m_player->hide();
    connect(m_player->mediaObject(), &Sonivo::MediaObject::stateChanged, this, &SnapshotTaker::stateChanged);
    // Once the creator has connected to finished: a back-end may play at once.
    QMetaObject::invokeMethod(this, [this]() { m_player->play(); }, Qt::QueuedConnection);
}

SnapshotTaker::~SnapshotTaker()
{
    m_player->stop();
    // The player was made without a parent widget, so nothing else deletes it.
    delete m_player;
}

void SnapshotTaker::stateChanged(Sonivo::State newState, Sonivo::State oldState)
{
    Q_UNUSED(oldState);
    if (newState != Sonivo::PlayingState)
        return;
    const QImage image = m_player->snapshot();
    // A null picture is not announced, yet the taker still goes away, so a receiver may never hear
    // from it.
    if (!image.isNull())
        emit finished(image);
    m_player->stop();
    // Deletion has to wait for the event loop: this slot runs inside a signal from the player's
    // media object, and the destructor deletes the player.
    deleteLater();
}
