#ifndef PERUSA_MOVIE_H
#define PERUSA_MOVIE_H

#include "area.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace Perusa
{

// A video that a movie or screen annotation plays, by URL or from data the
// document embeds; embedded data is written to a temporary file that goes
// with the movie. The annotation holding it owns it.
class Movie
{
public:
    // What the player does when the movie ends.
    enum PlayMode : int {
        PlayLimited = 0, // stop and hide the control bar
        PlayOpen = 1, // stop and keep the control bar
        PlayRepeat = 2, // start again from the beginning
        PlayPalindrome = 3,
    };

    explicit Movie(const QString &fileName);
    Movie(const QString &fileName, const QByteArray &data);
    ~Movie();

    // The temporary file's path for embedded data (empty when it could not
    // be made), else the URL the movie was made with.
    QString url() const;

    void setSize(const QSize &size);
    QSize size() const;
    void setRotation(Rotation rotation);
    Rotation rotation() const;
    void setPlayMode(PlayMode mode);
    PlayMode playMode() const;
    void setShowControls(bool show);
    bool showControls() const;
    void setAutoPlay(bool autoPlay);
    bool autoPlay() const;
    void setShowPosterImage(bool show);
    bool showPosterImage() const;
    void setPosterImage(const QImage &image);
    QImage posterImage() const;

private:
    class Private;
    Private *const d;
    Q_DISABLE_COPY(Movie)
};

}

#endif
