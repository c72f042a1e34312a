// The text flash: its time line, the enlarged frame around the same centre,
// the repainted areas, deletion in mid-flight and the attribute's weight.

#include "orviktextanimation.h"
#include "orvikrendererconfig.h"
#include "viewfixture.h"

#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QTimeLine>

using namespace ViewFixture;

namespace
{
// Sums up the regions of the paint events sent to a widget. It records from its construction on,
// so paints still pending from earlier steps must be flushed first or they end up in the region as
// well.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintRecorder() override
    {
        // The widget may be destroyed before the recorder; the QPointer is null then and there is
        // no filter left to remove.
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }
    QRegion region;

private:
    QPointer<QWidget> m_widget;
};

// Black on yellow is chosen to suit ink(): qGray() gives about 215 for yellow and 0 for black, so
// with its limit of 100 the text counts as dark and the background does not.
Penna::Attribute::Ptr flashAttribute(bool bold)
{
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    attribute->setBackground(QColor(Qt::yellow));
    attribute->setForeground(QColor(Qt::black));
    attribute->setFontBold(bold);
    return attribute;
}

// Dark pixels of a flash drawn on white.
int ink(ZazodTextAnimation &flash)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    flash.draw(painter);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
        }
    }
    return dark;
}
}

class TextAnimationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void timeLine();
    void growsAroundTheCentre();
    void endsAndGoesAway();
    void unshownStart();
    void deletedMidway();
    void weightFollowsTheAttribute();

private:
    std::unique_ptr<Fixture> f;
};

// Qt Test calls this after each test function, also when a failed check has returned from it
// early. A flash which such a test leaves behind is a child of the text area and is destroyed with
// it.
void TextAnimationTest::cleanup()
{
    f.reset();
}

void TextAnimationTest::timeLine()
{
    f.reset(new Fixture({QStringLiteral("(abc)"), QStringLiteral("x")}));
    QPointer<ZazodTextAnimation> flash = new ZazodTextAnimation(Penna::Range(0, 0, 0, 1), flashAttribute(false),
                                                                f->area());
    QCOMPARE(flash->parent(), static_cast<QObject *>(f->area()));
    QTimeLine *line = flash->timeLine();
    QCOMPARE(line->duration(), 250);
    QCOMPARE(line->curveShape(), QTimeLine::SineCurve);
    // The time line runs from construction on; nobody has to start the flash.
    QCOMPARE(line->state(), QTimeLine::Running);
    // Largest at half time, back to normal at the end.
    QVERIFY2(qFuzzyCompare(line->valueForTime(125), 1.0),
             qPrintable(QStringLiteral("value %1").arg(line->valueForTime(125), 0, 'g', 17)));
    // The sine curve ends close to zero but not exactly on it, and qFuzzyCompare() is of no use
    // against zero, hence the absolute tolerance.
    QVERIFY2(qAbs(line->valueForTime(250)) < 1e-6,
             qPrintable(QStringLiteral("value %1").arg(line->valueForTime(250), 0, 'g', 17)));
    delete flash;
}

// Frames are set by hand with nextFrame(), and no event loop runs in between, so the time line
// cannot put in frames of its own. Value 0 is the normal size and value 1 is 1.5 times that: a
// base 40 wide becomes 60 wide, with 10 more on either side.
void TextAnimationTest::growsAroundTheCentre()
{
    f.reset(new Fixture({QStringLiteral("(abc)"), QStringLiteral("x")}));
    auto *flash = new ZazodTextAnimation(Penna::Range(0, 1, 0, 4), flashAttribute(false), f->area());
    flash->nextFrame(0.0);
    const QRectF base = flash->rectForText();
    QVERIFY2(!base.isEmpty(), qPrintable(QStringLiteral("%1x%2").arg(base.width()).arg(base.height())));
    QCOMPARE(base.topLeft().toPoint(), f->area()->cursorToCoordinate(Penna::Cursor(0, 1), true, false));
    QCOMPARE(int(base.height()), f->lineHeight());

    flash->nextFrame(1.0);
    const QRectF big = flash->rectForText();
    QVERIFY2(
        qFuzzyCompare(big.width(), base.width() * 1.5),
        qPrintable(QStringLiteral("width %1, base %2").arg(big.width(), 0, 'g', 17).arg(base.width(), 0, 'g', 17)));
    QVERIFY2(
        qFuzzyCompare(big.height(), base.height() * 1.5),
        qPrintable(QStringLiteral("height %1, base %2").arg(big.height(), 0, 'g', 17).arg(base.height(), 0, 'g', 17)));
    QVERIFY2(qAbs(big.center().x() - base.center().x()) < 1e-6, qPrintable(QStringLiteral("centres at x %1 and %2")
                                                                               .arg(big.center().x(), 0, 'g', 17)
                                                                               .arg(base.center().x(), 0, 'g', 17)));
    QVERIFY2(qAbs(big.center().y() - base.center().y()) < 1e-6, qPrintable(QStringLiteral("centres at y %1 and %2")
                                                                               .arg(big.center().y(), 0, 'g', 17)
                                                                               .arg(base.center().y(), 0, 'g', 17)));
    delete flash;
}

void TextAnimationTest::endsAndGoesAway()
{
    f.reset(new Fixture({QStringLiteral("(abc)"), QStringLiteral("x")}));
    QPointer<ZazodTextAnimation> flash = new ZazodTextAnimation(Penna::Range(0, 0, 0, 1), flashAttribute(false),
                                                                f->area());
    const QRectF base = flash->rectForText();
    // Enlarges the flash first, so that the normal size compared below has to be reached again and
    // is not just left over from the start.
    flash->nextFrame(0.6);
    // The last frame of the time line is the normal size; its end deletes it.
    flash->nextFrame(flash->timeLine()->valueForTime(250));
    // QSizeF compares with a tolerance, which absorbs the tiny remainder of the curve at 250 ms.
    QCOMPARE(flash->rectForText().size(), base.size());
    // Waiting runs the event loop, which lets the 250 ms time line finish; the 5000 ms are only
    // the upper limit for a slow machine.
    QVERIFY(QTest::qWaitFor([&]() { return flash.isNull(); }, 5000));
}

void TextAnimationTest::unshownStart()
{
    f.reset(new Fixture(numberedLines(200)));
    QCoreApplication::processEvents();
    auto *flash = new ZazodTextAnimation(Penna::Range(150, 0, 150, 1), flashAttribute(false), f->area());
    // Without the stop, the event loop passes below would deliver frames of the time line, or even
    // its end, which deletes the flash while the test still uses the pointer.
    flash->timeLine()->stop();
    QCOMPARE(flash->rectForText(), QRectF());

    // Flushes paints that are still pending, to keep them out of the recorder.
    QCoreApplication::processEvents();
    PaintRecorder recorder(f->area());
    flash->nextFrame(0.5);
    QCoreApplication::processEvents();
    QVERIFY2(QRegion(QRect(-1, -1, 2, 2)).contains(recorder.region.boundingRect()),
             "only the 2 by 2 pixels around the top-left corner are repainted");
    delete flash;
}

void TextAnimationTest::deletedMidway()
{
    f.reset(new Fixture({QStringLiteral("(abc)"), QStringLiteral("x")}));
    auto *flash = new ZazodTextAnimation(Penna::Range(0, 1, 0, 2), flashAttribute(false), f->area());
    // No event loop pass in between: the time line stays at this frame.
    flash->nextFrame(1.0);
    // Taken before the deletion, and rounded outwards to whole pixels so that no fraction of the
    // enlarged frame is cut off.
    const QRect enlarged = flash->rectForText().toAlignedRect();
    // repaint() paints at once instead of through the event loop, so the enlarged frame is drawn
    // without the time line moving on.
    f->area()->repaint();

    PaintRecorder recorder(f->area());
    delete flash;
    QCoreApplication::processEvents();
    QVERIFY2(recorder.region.contains(enlarged.intersected(f->area()->rect())),
             "the enlarged area is repainted once the flash is gone");
}

// Measures the weight by counting dark pixels: a bold attribute must give more ink than a plain
// one, and a plain attribute on a bold font must give the same ink as on a normal font. The
// attribute thus decides, not the configured font.
void TextAnimationTest::weightFollowsTheAttribute()
{
    f.reset(new Fixture({QStringLiteral("WWW"), QStringLiteral("x")}));
    auto inkOf = [this](bool boldFont, bool boldAttribute) {
        QFont font = f->view->renderer()->config()->font();
        // The font comes from the configuration that the previous call has changed, so the weight
        // is set in both directions and the calls do not depend on their order.
        font.setBold(boldFont);
        f->view->renderer()->config()->setFont(font);
        // On the stack, which works only because no event loop runs during its life: the time line
        // cannot end and delete it.
        ZazodTextAnimation flash(Penna::Range(0, 0, 0, 3), flashAttribute(boldAttribute), f->area());
        flash.nextFrame(0.0);
        return ink(flash);
    };
    const int normal = inkOf(false, false);
    const int bold = inkOf(false, true);
    const int normalOnBoldFont = inkOf(true, false);
    QVERIFY2(bold > normal, qPrintable(QStringLiteral("bold %1, normal %2").arg(bold).arg(normal)));
    QCOMPARE(normalOnBoldFont, normal);
}

// QTEST_MAIN supplies main(). The moc file has to follow the class, since a Q_OBJECT class defined
// in a .cpp file is not covered by a header.
QTEST_MAIN(TextAnimationTest)
#include "orviktextanimationtest.moc"
