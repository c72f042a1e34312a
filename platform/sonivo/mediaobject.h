#ifndef SONIVO_MEDIAOBJECT_H
#define SONIVO_MEDIAOBJECT_H

#include "medianode.h"
#include "mediasource.h"
#include "sonivonamespace.h"

#include <QObject>

namespace Sonivo
{

class MediaObjectPrivate;

/**
 * The start of a media graph: it reads the media of its current source
 * and plays it into the outputs joined to it by paths.
 */
class MediaObject : public QObject, public MediaNode
{
    Q_OBJECT
public:
    explicit MediaObject(QObject *parent = nullptr);
    ~MediaObject() override;

    MediaSource currentSource() const;
    void setCurrentSource(const MediaSource &source);
    // StoppedState without a back-end.
    State state() const;

    // In milliseconds; -1 while the length is not known.
    qint64 totalTime() const;
    qint64 currentTime() const;

public Q_SLOTS:
    void play();
    void stop();
    void pause();
    void seek(qint64 time);

Q_SIGNALS:
    // The media played to its end.
    void finished();
    void stateChanged(Sonivo::State newState, Sonivo::State oldState);

private:
    friend class MediaObjectPrivate;
};

}

#endif
