#include "audiooutput.h"
#include "factory.h"
#include "mediaobject.h"
#include "mediasource.h"
#include "path.h"

#include <QBuffer>
#include <QtTest>

// The Qt Multimedia back-end as the layer finds it: through the back-end
// folder, without a sound device or decoder plug-ins on the test machine.
class QtBackendTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void objects();
};

void QtBackendTest::initTestCase()
{
    qputenv("SONIVO_BACKEND_PATH", SONIVO_QT_BACKEND_DIR);
    QVERIFY2(Sonivo::Factory::backend(true), "the back-end plug-in loads");
}

void QtBackendTest::objects()
{
    Sonivo::AudioOutput output(Sonivo::NotificationCategory);
    output.setVolume(0.4);
    QCOMPARE(output.volume(), 0.4);
    Sonivo::MediaObject media;
    QVERIFY(media.isValid());
    QVERIFY(Sonivo::createPath(&media, &output).isValid());

    QBuffer buffer;
    buffer.setData("not a sound");
    media.setCurrentSource(Sonivo::MediaSource(&buffer));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    media.play();
    media.stop();
    QCOMPARE(media.state() == Sonivo::PlayingState, false);
}

QTEST_GUILESS_MAIN(QtBackendTest)

#include "qtbackendtest.moc"
