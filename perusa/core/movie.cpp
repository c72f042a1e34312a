/*
 * Keeps the source, size, rotation and playback settings of a movie behind plain setters and
 * getters. A movie made from data writes it to a temporary file in its constructor, and from then
 * on url() hands out that file's path in place of the name given. The setters store values and
 * notify nobody.
 */
#include "movie.h"

#include "debugarea_p.h"
#include "vdebug.h"
#include "vtemporaryfile.h"

namespace Perusa
{

class Movie::Private
{
public:
    explicit Private(const QString &url)
        : m_url(url)
    {
    }

    ~Private() { delete m_tmp; }

    QString m_url;
    QSize m_size;
    Rotation m_rotation = Rotation0;
    PlayMode m_playMode = PlayLimited;
    VTemporaryFile *m_tmp = nullptr;
    QImage m_posterImage;
    // These bit-fields have no initialiser and are undefined until the body of the first Movie
    // constructor sets them.
    bool m_showControls : 1;
    bool m_autoPlay : 1;
    bool m_showPosterImage : 1;
};

Movie::Movie(const QString &fileName)
    : d(new Private(fileName))
{
    d->m_showControls = false;
    d->m_autoPlay = false;
    d->m_showPosterImage = false;
}

// Delegating first gives a movie with embedded data the same starting flags.
Movie::Movie(const QString &fileName, const QByteArray &data)
    : Movie(fileName)
{
    // Players want a file; the data goes to one of our own, removed with
    // the movie.
    d->m_tmp = new VTemporaryFile;
    d->m_tmp->setPrefix(QStringLiteral("prs"));
    if (d->m_tmp->open()) {
        d->m_tmp->write(data);
        // Players open the file by its path while this handle is still open, so the buffered bytes
        // have to reach the file now.
        d->m_tmp->flush();
    } else {
        vDebug(Perusa::DebugArea) << "Failed to create temporary file for video data.";
    }
}

Movie::~Movie()
{
    delete d;
}

QString Movie::url() const
{
    return d->m_tmp ? d->m_tmp->fileName() : d->m_url;
}

void Movie::setSize(const QSize &size)
{
    d->m_size = size;
}

QSize Movie::size() const
{
    return d->m_size;
}

void Movie::setRotation(Rotation rotation)
{
    d->m_rotation = rotation;
}

Rotation Movie::rotation() const
{
    return d->m_rotation;
}

void Movie::setPlayMode(PlayMode mode)
{
    d->m_playMode = mode;
}

Movie::PlayMode Movie::playMode() const
{
    return d->m_playMode;
}

void Movie::setShowControls(bool show)
{
    d->m_showControls = show;
}

bool Movie::showControls() const
{
    return d->m_showControls;
}

void Movie::setAutoPlay(bool autoPlay)
{
    d->m_autoPlay = autoPlay;
}

bool Movie::autoPlay() const
{
    return d->m_autoPlay;
}

void Movie::setShowPosterImage(bool show)
{
    d->m_showPosterImage = show;
}

bool Movie::showPosterImage() const
{
    return d->m_showPosterImage;
}

void Movie::setPosterImage(const QImage &image)
{
    d->m_posterImage = image;
}

QImage Movie::posterImage() const
{
    return d->m_posterImage;
}

}
