/*
 * Plays a movie in a stack of two pages: index 0 holds the player with its control bar, index 1 a
 * poster label. The bar, a click on the poster and automatic play on entering the page all start
 * it through play, which loads the source on first use. The poster gives way only when the player
 * reports that it is playing, so it covers the time of loading. The bar's icon, text and stop
 * button are not derived from the player's state but set beside the calls that change it.
 */
#include "videowidget.h"

#include "annotations.h"
#include "document.h"
#include "movie.h"
#include "snapshottaker.h"

#include "mediaobject.h"
#include "mediasource.h"
#include "seekslider.h"
#include "videoplayer.h"

#include "vlocalizedstring.h"
#include "vurl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>

// Holds the widget's state. The movie and the document are borrowed, and the helpers here allow
// for either being null.
class VideoWidget::Private
{
public:
    // Named after what the button offers next: PauseMode is set while the movie plays, PlayMode
    // while it rests.
    enum PlayPauseMode { PlayMode = 0, PauseMode = 1 };

    Private(VideoWidget *qq, Perusa::Movie *m, Perusa::Document *doc)
        : q(qq)
        , movie(m)
        , document(doc)
    {
    }

    // The movie's file or URL, a relative path taken from the document's
    // folder.
    QUrl movieUrl() const;
    void load();
    void takeSnapshot();
    void setPlayPauseMode(PlayPauseMode mode);
    bool showsControls() const { return movie && movie->showControls(); }
    bool showsPoster() const { return movie && movie->showPosterImage(); }

    VideoWidget *q;
    Perusa::Movie *movie;
    Perusa::Document *document;
    Perusa::NormalizedRect geometry;
    Sonivo::VideoPlayer *player = nullptr;
    Sonivo::SeekSlider *seekSlider = nullptr;
    QToolBar *controlBar = nullptr;
    QAction *playPauseAction = nullptr;
    QAction *stopAction = nullptr;
    QAction *seekSliderAction = nullptr;
    QAction *seekSliderMenuAction = nullptr;
    QStackedLayout *pageLayout = nullptr;
    QLabel *posterImagePage = nullptr;
    // Set by the first load and never taken back, so the source is fixed from then on.
    bool loaded = false;
};

QUrl VideoWidget::Private::movieUrl() const
{
    const QString text = movie ? movie->url() : QString();
    if (text.isEmpty())
        return QUrl();
    const QUrl url(text);
    // Tested before the scheme, since a path with a drive letter such as C:/clip.avi would
    // otherwise read as a URL with the scheme "c".
    if (QDir::isAbsolutePath(text))
        return QUrl::fromLocalFile(text);
    if (url.scheme().isEmpty()) {
        // Without a scheme the text is relative: for a document /a/b.pdf, clip.avi becomes
        // /a/clip.avi. With no document to start from, the result is an empty URL.
        VUrl resolved = document ? document->currentDocument() : VUrl();
        if (resolved.isEmpty())
            return QUrl();
        resolved.setFileName(text);
        return resolved;
    }
    return url;
}

void VideoWidget::Private::load()
{
    if (loaded)
        return;
    // Set before the outcome is known, so a source that fails to load is not tried again.
    loaded = true;
    const QUrl url = movieUrl();
    player->load(url.isLocalFile() ? Sonivo::MediaSource(QUrl::fromLocalFile(url.toLocalFile()))
                                   : Sonivo::MediaSource(url));
    // Connected behind the guard above and therefore once; connecting on each play would run the
    // slot several times per change.
    connect(player->mediaObject(), &Sonivo::MediaObject::stateChanged, q, &VideoWidget::stateChanged);
    seekSlider->setEnabled(true);
}

void VideoWidget::Private::takeSnapshot()
{
    // The image arrives later through the finished signal, and setPosterImage then shows it and
    // stores it in the movie.
    const QUrl url = movieUrl();
    auto *taker = new SnapshotTaker(url.isLocalFile() ? url.toLocalFile() : url.toString(), q);
    connect(taker, &SnapshotTaker::finished, q, &VideoWidget::setPosterImage);
}

void VideoWidget::Private::setPlayPauseMode(PlayPauseMode mode)
{
    if (mode == PlayMode) {
        playPauseAction->setIcon(QIcon::fromTheme(QStringLiteral("media-playback-start")));
        playPauseAction->setText(i18nc("start the movie playback", "Play"));
    } else {
        playPauseAction->setIcon(QIcon::fromTheme(QStringLiteral("media-playback-pause")));
        playPauseAction->setText(i18nc("pause the movie playback", "Pause"));
    }
}

VideoWidget::VideoWidget(const Perusa::Annotation *annotation, Perusa::Movie *movie, Perusa::Document *document,
                         QWidget *parent)
    : QWidget(parent)
    , d(new Private(this, movie, document))
{
    // Mouse and wheel events over the movie stay with it.
    setAttribute(Qt::WA_NoMousePropagation);

    // Made without a parent; the stacked layout below takes it over as a child of this widget.
    QWidget *playerPage = new QWidget;
    auto *playerLayout = new QVBoxLayout(playerPage);
    playerLayout->setContentsMargins(0, 0, 0, 0);
    playerLayout->setSpacing(0);

    d->player = new Sonivo::VideoPlayer(Sonivo::NoCategory, playerPage);
    playerLayout->addWidget(d->player);

    d->controlBar = new QToolBar(playerPage);
    d->controlBar->setIconSize(QSize(16, 16));
    d->controlBar->setAutoFillBackground(true);
    playerLayout->addWidget(d->controlBar);

    d->playPauseAction = new QAction(d->controlBar);
    d->controlBar->addAction(d->playPauseAction);
    d->setPlayPauseMode(Private::PlayMode);
    d->stopAction = d->controlBar->addAction(QIcon::fromTheme(QStringLiteral("media-playback-stop")),
                                             i18nc("stop the movie playback", "Stop"), this, SLOT(stop()));
    d->stopAction->setEnabled(false);
    d->controlBar->addSeparator();
    d->seekSlider = new Sonivo::SeekSlider(d->player->mediaObject(), d->controlBar);
    d->seekSliderAction = d->controlBar->addWidget(d->seekSlider);
    // There is nothing to seek in yet; load enables it.
    d->seekSlider->setEnabled(false);

    // A second slider on the same media object, placed in a button's menu for a widget too narrow
    // to hold the first one in the bar.
    auto *verticalSeekSlider = new Sonivo::SeekSlider(d->player->mediaObject(), nullptr);
    verticalSeekSlider->setMaximumHeight(100);
    auto *seekButton = new QToolButton(d->controlBar);
    d->seekSliderMenuAction = d->controlBar->addWidget(seekButton);
    seekButton->setAutoRaise(true);
    seekButton->setIcon(QIcon::fromTheme(QStringLiteral("player-time")));
    seekButton->setPopupMode(QToolButton::InstantPopup);
    auto *seekMenu = new QMenu(seekButton);
    seekButton->setMenu(seekMenu);
    auto *seekSliderWidgetAction = new QWidgetAction(seekMenu);
    auto *seekSliderHolder = new QWidget(seekMenu);
    auto *holderLayout = new QVBoxLayout(seekSliderHolder);
    holderLayout->setContentsMargins(5, 5, 5, 5);
    holderLayout->addWidget(verticalSeekSlider);
    seekSliderWidgetAction->setDefaultWidget(seekSliderHolder);
    seekMenu->addAction(seekSliderWidgetAction);
    // Only one of the two seek controls is shown at a time; resizeEvent chooses between them.
    d->seekSliderMenuAction->setVisible(false);

    d->controlBar->setVisible(d->showsControls());

    connect(d->player, &Sonivo::VideoPlayer::finished, this, &VideoWidget::finished);
    connect(d->playPauseAction, &QAction::triggered, this, &VideoWidget::playOrPause);

    if (annotation)
        d->geometry = annotation->transformedBoundingRectangle();

    d->posterImagePage = new QLabel;
    d->posterImagePage->setScaledContents(true);
    // The label has no click signal, so its presses and wheel turns are caught in eventFilter.
    d->posterImagePage->installEventFilter(this);
    d->posterImagePage->setCursor(Qt::PointingHandCursor);

    d->pageLayout = new QStackedLayout(this);
    d->pageLayout->setContentsMargins(0, 0, 0, 0);
    d->pageLayout->setSpacing(0);
    // The order of these two calls gives the pages their indexes, 0 for the player and 1 for the
    // poster, used as plain numbers throughout.
    d->pageLayout->addWidget(playerPage);
    d->pageLayout->addWidget(d->posterImagePage);

    if (d->showsPoster()) {
        d->pageLayout->setCurrentIndex(1);
        const QImage poster = d->movie->posterImage();
        // A poster the movie already has is used as it is; otherwise the label stays blank until
        // the snapshot is ready.
        if (poster.isNull())
            d->takeSnapshot();
        else
            setPosterImage(poster);
    } else {
        d->pageLayout->setCurrentIndex(0);
    }
}

VideoWidget::~VideoWidget()
{
    // The player is a child widget and is destroyed after d, so it is stopped while the slots it
    // may call still have their state.
    d->player->stop();
    delete d;
}

Perusa::NormalizedRect VideoWidget::normGeometry() const
{
    return d->geometry;
}

void VideoWidget::setNormGeometry(const Perusa::NormalizedRect &rect)
{
    d->geometry = rect;
}

bool VideoWidget::isPlaying() const
{
    return d->player->isPlaying();
}

void VideoWidget::pageInitialized()
{
    // Hidden until pageEntered, which shows it for a poster or for automatic play.
    hide();
}

void VideoWidget::pageEntered()
{
    if (d->showsPoster()) {
        d->pageLayout->setCurrentIndex(1);
        show();
    }
    if (d->movie && d->movie->autoPlay()) {
        show();
        // After the event that entered the page has been handled.
        QMetaObject::invokeMethod(this, "play", Qt::QueuedConnection);
    }
}

void VideoWidget::pageLeft()
{
    d->player->stop();
    // Puts the poster back in front for the next visit, as playing had switched to the player
    // page.
    if (d->showsPoster())
        d->pageLayout->setCurrentIndex(1);
    hide();
}

void VideoWidget::play()
{
    // Set again on each start, because the end of a PlayLimited movie hides the bar.
    d->controlBar->setVisible(d->showsControls());
    // Has to come before play, which needs a source; after the first time it does nothing.
    d->load();
    d->player->play();
    d->stopAction->setEnabled(true);
    d->setPlayPauseMode(Private::PauseMode);
}

void VideoWidget::pause()
{
    // The stop action stays enabled, so a paused movie can still be stopped.
    d->player->pause();
    d->setPlayPauseMode(Private::PlayMode);
}

void VideoWidget::stop()
{
    d->player->stop();
    d->stopAction->setEnabled(false);
    d->setPlayPauseMode(Private::PlayMode);
}

void VideoWidget::playOrPause()
{
    if (d->player->isPlaying()) {
        d->player->pause();
        d->setPlayPauseMode(Private::PlayMode);
    } else {
        // Goes through play rather than the player, so that a first click also loads the source
        // and enables the stop action.
        play();
    }
}

void VideoWidget::finished()
{
    if (!d->movie)
        return;
    // Limited and open movies end here, with the bar back at Play and the poster in front, or with
    // the whole widget hidden if there is no poster. The repeating modes start the player again
    // and leave the bar as play had set it.
    switch (d->movie->playMode()) {
    case Perusa::Movie::PlayLimited:
    case Perusa::Movie::PlayOpen:
        d->stopAction->setEnabled(false);
        d->setPlayPauseMode(Private::PlayMode);
        if (d->movie->playMode() == Perusa::Movie::PlayLimited)
            d->controlBar->hide();
        if (d->showsPoster())
            d->pageLayout->setCurrentIndex(1);
        else
            hide();
        break;
    case Perusa::Movie::PlayRepeat:
    case Perusa::Movie::PlayPalindrome:
        d->player->play();
        break;
    }
}

void VideoWidget::setPosterImage(const QImage &image)
{
    // Stored in the movie, so a later widget of it needs no snapshot.
    if (!image.isNull() && d->movie)
        d->movie->setPosterImage(image);
    // A null image empties the label but leaves a poster stored in the movie untouched.
    d->posterImagePage->setPixmap(QPixmap::fromImage(image));
}

void VideoWidget::stateChanged(Sonivo::State newState, Sonivo::State oldState)
{
    Q_UNUSED(oldState);
    // The other states leave the page alone: the poster comes back through pageEntered, pageLeft
    // or finished, not by pausing.
    if (newState == Sonivo::PlayingState)
        d->pageLayout->setCurrentIndex(0);
}

bool VideoWidget::event(QEvent *event)
{
    // No tool tip of the view behind the movie.
    if (event->type() == QEvent::ToolTip) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool VideoWidget::eventFilter(QObject *object, QEvent *event)
{
    if (object != d->posterImagePage)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // A second press before the poster has gone does not start a movie that is already
            // playing.
            if (!d->player->isPlaying())
                play();
            event->accept();
        }
    } else if (event->type() == QEvent::Wheel) {
        // Scrolling over the poster still scrolls the pages behind it.
        if (QWidget *behind = parentWidget()) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            // Sent as a copy because the event at hand still belongs to its sender, while
            // postEvent takes ownership and deletes what it is given. It has to be passed on by
            // hand, since the constructor turns mouse propagation off.
            QApplication::postEvent(behind, new QWheelEvent(wheel->position(), wheel->globalPosition(),
                                                            wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                                                            wheel->modifiers(), wheel->phase(), wheel->inverted()));
        }
    }
    // False also after a handled press or wheel turn, so the label still gets the event itself.
    return false;
}

void VideoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int sliderX = d->seekSlider->geometry().x();
    const int iconWidth = d->seekSlider->iconSize().width();
    // The slider needs its left edge, its icon and 30 pixels more. With the edge at 60 and an icon
    // of 16 the limit is 106: at 106 the slider is shown, at 105 the menu button.
    const bool wide = width() >= sliderX + iconWidth + 30;
    d->seekSliderAction->setVisible(wide);
    d->seekSliderMenuAction->setVisible(!wide);
}
