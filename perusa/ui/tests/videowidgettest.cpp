#include "videowidget.h"

#include "annotations.h"
#include "document.h"
#include "fakebackend.h"
#include "fixturehost.h"
#include "movie.h"
#include "settings.h"
#include "snapshottaker.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Perusa;

// Counts the wheel events that reach the widget behind the movie.
class WheelCounter : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++wheels;
        event->accept();
    }
};

class VideoWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void construction_data();
    void construction();
    void loadsOnceOnFirstPlay();
    void relativePathFromTheDocument();
    void playerPageOnlyWhenPlaying();
    void endOfMovie_data();
    void endOfMovie();
    void pageLife();
    void posterSnapshot();
    void nullSnapshot();
    void posterInput();
    void narrowWidget();

private:
    VideoWidget *makeWidget(Movie *movie);
    int page(VideoWidget *widget) const { return widget->findChild<QStackedLayout *>()->currentIndex(); }
    QAction *action(VideoWidget *widget, const QString &text) const;
    SonivoFake::MediaObject *player() const { return m_backend->mediaObjects().first(); }

    SonivoFake::Backend *m_backend = nullptr;
    QTemporaryDir *m_dir = nullptr;
    Document *m_document = nullptr;
    WheelCounter *m_parent = nullptr;
    std::unique_ptr<Movie> m_movie;
};

void VideoWidgetTest::init()
{
    m_backend = SonivoFake::Backend::install();
    m_backend->playReachesPlaying = true;
    m_backend->snapshotImage = QImage();
    m_dir = new QTemporaryDir;
    m_parent = new WheelCounter;
    m_parent->resize(400, 300);
    m_document = new Document(m_parent);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "page 200 100\n"));
    m_movie.reset(new Movie(QStringLiteral("clip.mpg")));
}

void VideoWidgetTest::cleanup()
{
    // The document belongs to no widget: it goes after the widgets that use it.
    delete m_parent;
    delete m_document;
    m_document = nullptr;
    m_movie.reset();
    delete m_dir;
}

VideoWidget *VideoWidgetTest::makeWidget(Movie *movie)
{
    MovieAnnotation annotation;
    annotation.setBoundingRectangle(NormalizedRect(0.1, 0.2, 0.5, 0.6));
    return new VideoWidget(&annotation, movie, m_document, m_parent);
}

QAction *VideoWidgetTest::action(VideoWidget *widget, const QString &text) const
{
    for (QAction *candidate : widget->findChild<QToolBar *>()->actions()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

void VideoWidgetTest::construction_data()
{
    QTest::addColumn<bool>("controls");
    QTest::newRow("with controls") << true;
    QTest::newRow("without controls") << false;
}

void VideoWidgetTest::construction()
{
    QFETCH(bool, controls);
    m_movie->setShowControls(controls);
    VideoWidget *widget = makeWidget(m_movie.get());
    QVERIFY(widget->testAttribute(Qt::WA_NoMousePropagation));
    QCOMPARE(widget->normGeometry(), NormalizedRect(0.1, 0.2, 0.5, 0.6));
    QToolBar *bar = widget->findChild<QToolBar *>();
    QCOMPARE(bar->iconSize(), QSize(16, 16));
    QCOMPARE(!bar->isHidden(), controls);
    QAction *play = action(widget, QStringLiteral("Play"));
    QVERIFY(play);
    QAction *stop = action(widget, QStringLiteral("Stop"));
    QVERIFY(stop && !stop->isEnabled());
    QCOMPARE(page(widget), 0);
    QVERIFY(!widget->isPlaying());

    widget->play();
    QVERIFY(widget->isPlaying());
    QVERIFY(stop->isEnabled());
    QCOMPARE(play->text(), QStringLiteral("Pause"));
    play->trigger();
    QVERIFY(!widget->isPlaying());
    QCOMPARE(play->text(), QStringLiteral("Play"));
    widget->stop();
    QVERIFY(!stop->isEnabled());
}

void VideoWidgetTest::loadsOnceOnFirstPlay()
{
    VideoWidget *widget = makeWidget(m_movie.get());
    QVERIFY2(!m_backend->log.join(QLatin1Char(' ')).contains(QLatin1String("source")),
             qPrintable(m_backend->log.join(QLatin1Char('|'))));
    widget->play();
    widget->stop();
    widget->play();
    QCOMPARE(m_backend->log.filter(QStringLiteral("source")).count(), 1);
    QCOMPARE(player()->plays, 2);
}

void VideoWidgetTest::relativePathFromTheDocument()
{
    VideoWidget *widget = makeWidget(m_movie.get());
    widget->play();
    const QString folder = QFileInfo(m_document->currentDocument().toLocalFile()).absolutePath();
    QCOMPARE(
        m_backend->log.filter(QStringLiteral("source")),
        QStringList{QStringLiteral("source ") + QUrl::fromLocalFile(folder + QStringLiteral("/clip.mpg")).toString()});

    // An absolute path stays as it is.
    Movie absolute(QStringLiteral("/elsewhere/film.mpg"));
    m_backend->log.clear();
    makeWidget(&absolute)->play();
    QCOMPARE(m_backend->log.filter(QStringLiteral("source")), QStringList{"source file:///elsewhere/film.mpg"});
}

void VideoWidgetTest::playerPageOnlyWhenPlaying()
{
    m_movie->setShowPosterImage(true);
    QImage poster(8, 8, QImage::Format_RGB32);
    poster.fill(Qt::red);
    m_movie->setPosterImage(poster);
    m_backend->playReachesPlaying = false;
    VideoWidget *widget = makeWidget(m_movie.get());
    QCOMPARE(page(widget), 1);
    widget->play();
    // Media that never plays: the poster stays.
    QCOMPARE(page(widget), 1);
    player()->setState(Sonivo::BufferingState);
    QCOMPARE(page(widget), 1);
    player()->setState(Sonivo::PlayingState);
    QCOMPARE(page(widget), 0);
}

void VideoWidgetTest::endOfMovie_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("poster");
    QTest::addColumn<bool>("restarts");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<bool>("widgetShown");

    QTest::newRow("limited, poster") << 0 << true << false << false << true;
    QTest::newRow("limited, no poster") << 0 << false << false << false << false;
    QTest::newRow("open, poster") << 1 << true << false << true << true;
    QTest::newRow("repeat") << 2 << true << true << true << true;
    QTest::newRow("palindrome") << 3 << false << true << true << true;
}

void VideoWidgetTest::endOfMovie()
{
    QFETCH(int, mode);
    QFETCH(bool, poster);
    QFETCH(bool, restarts);
    QFETCH(bool, barShown);
    QFETCH(bool, widgetShown);
    m_movie->setPlayMode(Movie::PlayMode(mode));
    m_movie->setShowControls(true);
    m_movie->setShowPosterImage(poster);
    if (poster)
        m_movie->setPosterImage(QImage(4, 4, QImage::Format_RGB32));
    VideoWidget *widget = makeWidget(m_movie.get());
    m_parent->show();
    widget->show();
    widget->play();
    QCOMPARE(page(widget), 0);
    player()->finish();
    QCOMPARE(player()->plays, restarts ? 2 : 1);
    QCOMPARE(!widget->findChild<QToolBar *>()->isHidden(), barShown);
    QCOMPARE(!widget->isHidden(), widgetShown);
    if (!restarts) {
        QVERIFY(!action(widget, QStringLiteral("Stop"))->isEnabled());
        QVERIFY(action(widget, QStringLiteral("Play")));
        if (poster)
            QCOMPARE(page(widget), 1);
    } else {
        QCOMPARE(page(widget), 0);
        widget->pageLeft();
        QVERIFY(!widget->isPlaying());
    }
}

void VideoWidgetTest::pageLife()
{
    m_movie->setAutoPlay(true);
    m_movie->setShowPosterImage(true);
    m_movie->setPosterImage(QImage(4, 4, QImage::Format_RGB32));
    VideoWidget *widget = makeWidget(m_movie.get());
    m_parent->show();
    widget->pageInitialized();
    QVERIFY(widget->isHidden());
    widget->pageEntered();
    QVERIFY(!widget->isHidden());
    // Queued: not during the call.
    QVERIFY(m_backend->mediaObjects().isEmpty() || player()->plays == 0);
    QTRY_VERIFY(widget->isPlaying());
    widget->pageLeft();
    QVERIFY(!widget->isPlaying());
    QVERIFY(widget->isHidden());
    QCOMPARE(page(widget), 1);
}

void VideoWidgetTest::posterSnapshot()
{
    m_movie->setShowPosterImage(true);
    QImage frame(6, 4, QImage::Format_RGB32);
    frame.fill(Qt::green);
    m_backend->snapshotImage = frame;
    VideoWidget *first = makeWidget(m_movie.get());
    QTRY_VERIFY(!m_movie->posterImage().isNull());
    QCOMPARE(m_movie->posterImage(), frame);
    QTRY_VERIFY(!first->findChild<SnapshotTaker *>());
    QVERIFY(first->findChild<QLabel *>()->pixmap() && !first->findChild<QLabel *>()->pixmap()->isNull());

    const int objects = m_backend->mediaObjects().count();
    VideoWidget *second = makeWidget(m_movie.get());
    QVERIFY(!second->findChild<SnapshotTaker *>());
    // Only the second widget's own player.
    QCOMPARE(m_backend->mediaObjects().count(), objects + 1);
}

void VideoWidgetTest::nullSnapshot()
{
    m_movie->setShowPosterImage(true);
    VideoWidget *widget = makeWidget(m_movie.get());
    QPointer<SnapshotTaker> taker = widget->findChild<SnapshotTaker *>();
    QVERIFY(taker);
    QSignalSpy finished(taker.data(), &SnapshotTaker::finished);
    QTRY_VERIFY(!taker);
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_movie->posterImage().isNull());
}

void VideoWidgetTest::posterInput()
{
    m_movie->setShowPosterImage(true);
    m_movie->setPosterImage(QImage(4, 4, QImage::Format_RGB32));
    VideoWidget *widget = makeWidget(m_movie.get());
    widget->resize(100, 80);
    m_parent->show();
    widget->show();
    QLabel *poster = widget->findChild<QLabel *>();

    QTest::mouseClick(poster, Qt::RightButton);
    QVERIFY(!widget->isPlaying());
    QTest::mouseClick(poster, Qt::LeftButton);
    QVERIFY(widget->isPlaying());

    QWheelEvent wheel(QPointF(5, 5), QPointF(poster->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(poster, &wheel);
    QTRY_COMPARE(m_parent->wheels, 1);

    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(widget, &tip));
    QVERIFY(tip.isAccepted());
}

void VideoWidgetTest::narrowWidget()
{
    m_movie->setShowControls(true);
    VideoWidget *widget = makeWidget(m_movie.get());
    m_parent->show();
    widget->show();
    widget->resize(400, 100);
    QToolBar *bar = widget->findChild<QToolBar *>();
    QTRY_VERIFY(bar->isVisible());
    QWidget *slider = nullptr;
    for (QWidget *child : bar->findChildren<QWidget *>()) {
        if (QString::fromLatin1(child->metaObject()->className()) == QLatin1String("Sonivo::SeekSlider")
            && child->parentWidget() == bar)
            slider = child;
    }
    QVERIFY(slider);
    const int threshold = slider->geometry().x() + 16 + 30;
    QToolButton *popup = nullptr;
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (button->menu())
            popup = button;
    }
    QVERIFY(popup);

    QAction *sliderAction = nullptr;
    QAction *popupAction = nullptr;
    for (QAction *candidate : bar->actions()) {
        if (bar->widgetForAction(candidate) == slider)
            sliderAction = candidate;
        else if (bar->widgetForAction(candidate) == popup)
            popupAction = candidate;
    }
    QVERIFY(sliderAction && popupAction);

    widget->resize(threshold, 100);
    QVERIFY(sliderAction->isVisible());
    QVERIFY(!popupAction->isVisible());
    widget->resize(threshold - 1, 100);
    QVERIFY(!sliderAction->isVisible());
    QVERIFY(popupAction->isVisible());
    QCOMPARE(popup->icon().name(), QIcon::fromTheme(QStringLiteral("player-time")).name());
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusavideowidgettestrc"));
    VideoWidgetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "videowidgettest.moc"
