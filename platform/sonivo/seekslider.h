#ifndef SONIVO_SEEKSLIDER_H
#define SONIVO_SEEKSLIDER_H

#include "sonivonamespace.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class QLabel;
class QSlider;
class QTimer;

namespace Sonivo
{

class MediaObject;

// A slider showing where a media object's playback stands, with a small
// icon before it; moving the slider seeks.
class SeekSlider : public QWidget
{
    Q_OBJECT
public:
    explicit SeekSlider(MediaObject *mediaObject, QWidget *parent = nullptr);
    explicit SeekSlider(QWidget *parent = nullptr);
    ~SeekSlider() override;

    MediaObject *mediaObject() const;
    void setMediaObject(MediaObject *mediaObject);
    QSize iconSize() const;
    void setIconSize(const QSize &size);

private Q_SLOTS:
    void stateChanged(Sonivo::State newState, Sonivo::State oldState);
    void updatePosition();
    void seek(int value);

private:
    QPointer<MediaObject> m_mediaObject;
    QLabel *m_icon;
    QSlider *m_slider;
    QTimer *m_ticker;
    QSize m_iconSize;
    bool m_updating = false;
};

}

#endif
