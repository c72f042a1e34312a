#ifndef PERUSA_SNAPSHOTTAKER_H
#define PERUSA_SNAPSHOTTAKER_H

#include "sonivonamespace.h"

#include <QImage>
#include <QObject>

namespace Sonivo
{
class VideoPlayer;
}

// Takes the first frame of a movie as its poster: plays it hidden and, once
// it plays, sends the picture and deletes itself. A movie that never plays
// keeps the taker until its parent goes.
class SnapshotTaker : public QObject
{
    Q_OBJECT
public:
    // A local path or a URL.
    SnapshotTaker(const QString &url, QObject *parent = nullptr);
    ~SnapshotTaker() override;

Q_SIGNALS:
    void finished(const QImage &image);

private Q_SLOTS:
    void stateChanged(Sonivo::State newState, Sonivo::State oldState);

private:
    Sonivo::VideoPlayer *m_player;
};

#endif
