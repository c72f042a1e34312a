/*
 * Tests a message box over a scroll area by recording what it paints instead of comparing images.
 * record() renders the widget into a RecordingDevice, whose engine fills a Drawn, and textRect()
 * repeats the message's size calculation, so expected sizes hold for whatever font is in use.
 * initTestCase() prepares settings and icons, then init() supplies a new view and message. Apart
 * from setUp(), the tests call display() and then look at size, position, timer or recording.
 */
#include "pageviewmessage.h"

#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPicture>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{

// What the message's paint event draws, as the paint engine sees it.
struct Drawn {
    struct Text {
        QPointF origin;
        QString text;
        QColor pen;
    };
    struct Pixmap {
        QRectF rect;
        QColor colour;
    };
    QList<Text> texts;
    QList<Pixmap> pixmaps;
    QList<QPainterPath> paths;
};

// Turns paint commands into entries of a Drawn that it does not own. Pen and transform arrive
// through updateState() ahead of the draw calls, so both are kept here for the calls that follow.
class RecordingEngine : public QPaintEngine
{
public:
    // With AllFeatures claimed, QPainter hands over transforms and paths instead of emulating
    // them, which is why the draw functions have to map coordinates themselves.
    explicit RecordingEngine(Drawn *drawn)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_drawn(drawn)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen().color();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &) override
    {
        // The transform carries the half-pixel shift of the painting, hence the .5 in the expected
        // positions. The middle pixel is enough to tell one-colour icons apart.
        m_drawn->pixmaps.append({m_transform.mapRect(r), pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2)});
    }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        m_drawn->texts.append({m_transform.map(p), textItem.text(), m_pen});
    }
    void drawPath(const QPainterPath &path) override { m_drawn->paths.append(m_transform.map(path)); }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    Type type() const override { return QPaintEngine::User; }

private:
    Drawn *m_drawn;
    QColor m_pen;
    QTransform m_transform;
};

// A paint device without pixels: it answers QPainter's questions about size and resolution and
// hands out the recording engine.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(const QSize &size, Drawn *drawn)
        : m_size(size)
        , m_engine(drawn)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

// Paints the message once. drawn is declared before device because the engine inside device writes
// to it through a bare pointer.
Drawn record(PageViewMessage &message)
{
    Drawn drawn;
    RecordingDevice device(message.size(), &drawn);
    // DrawChildren without DrawWindowBackground leaves out the background fill, so the first
    // recorded path is the frame that paint() expects.
    message.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn;
}

// The text rectangle the message wraps a text into, as it computes it.
QRect textRect(const QWidget &message, int viewportWidth, const QString &text, int iconWidth)
{
    const QFontMetrics metrics = message.fontMetrics();
    // The wrap width leaves 20 pixels and two average characters free. With a viewport of 500 and
    // an average of 7 that is 500 - 14 - 20 = 466, or 466 - 18 = 448 beside a 16-pixel icon.
    int width = viewportWidth - 2 * metrics.averageCharWidth() - 20;
    if (iconWidth > 0)
        width -= iconWidth + 2;
    // A narrow view can make the width negative, so at least 1 is used. The height of 0 sets no
    // limit: the result grows with the wrapped lines.
    const QRect r = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 0),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return QRect(0, 0, r.width() + 2, r.height() + 2);
}

}

class PageViewMessageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs initTestCase() once before the rest, and init() before each test function and
    // each data row. setUp() has no such role: it is a test like the others.
    void initTestCase();
    void init();
    void setUp();
    void icons_data();
    void icons();
    void showOsdOff();
    void hidesAfterItsTime();
    void clickHides_data();
    void clickHides();
    void sizeWithoutIcon();
    void sizeWithDetails();
    void detailsGoAway();
    void rightToLeft();
    void rewrapsOnResize();
    void paint();
    void longTextAndNarrowView_data();
    void longTextAndNarrowView();

private:
    QTemporaryDir m_icons;
    QScopedPointer<QScrollArea> m_view;
    // Goes with m_view: code that resets the view has to create a new message too, as
    // rightToLeft() does, or this still points to the message of the old view.
    PageViewMessage *m_message = nullptr;
};

void PageViewMessageTest::initTestCase()
{
    Perusa::Settings::instance(QStringLiteral("perusapageviewmessagetestrc"));
    // A theme of one-colour icons, one colour per name.
    QVERIFY(m_icons.isValid());
    const QString theme = m_icons.path() + QStringLiteral("/test");
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/16x16")));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=test\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    // Closed before the theme is chosen below, so that Qt finds the whole index on disk and not
    // part of it in a write buffer.
    index.close();
    const QList<QPair<QString, QColor>> icons{{"dialog-information", Qt::blue},
                                              {"dialog-warning", Qt::yellow},
                                              {"dialog-error", Qt::red},
                                              {"zoom-original", Qt::green},
                                              {"draw-freehand", Qt::magenta}};
    for (const auto &icon : icons) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(icon.second);
        QVERIFY(image.save(theme + QStringLiteral("/16x16/") + icon.first + QStringLiteral(".png")));
    }
    QIcon::setThemeSearchPaths({m_icons.path()});
    QIcon::setThemeName(QStringLiteral("test"));
}

void PageViewMessageTest::init()
{
    Perusa::Settings::setShowOSD(true);
    m_view.reset(new QScrollArea);
    m_view->resize(500, 400);
    m_view->setLayoutDirection(Qt::LeftToRight);
    m_message = new PageViewMessage(m_view.data());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
}

// What holds before the first display(): the message is hidden, has no size and owns no timer, so
// a timer comes with a later display() that sets a time.
void PageViewMessageTest::setUp()
{
    QCOMPARE(m_message->objectName(), QStringLiteral("pageViewMessage"));
    QCOMPARE(m_message->focusPolicy(), Qt::NoFocus);
    QCOMPARE(m_message->pos(), QPoint(10, 10));
    QCOMPARE(m_message->size(), QSize(0, 0));
    QVERIFY(!m_message->isVisible());
    QVERIFY(m_message->findChildren<QTimer *>().isEmpty());
    QCOMPARE(m_message->palette().brush(QPalette::Active, QPalette::Window).style(), Qt::SolidPattern);
    QCOMPARE(m_message->palette().color(QPalette::Active, QPalette::Window),
             QApplication::palette().color(QPalette::Active, QPalette::Window));
}

// Icons are given as plain numbers so that values outside 0 to 5 can be tried: 7 and -1 must fall
// back to the information icon. An invalid colour means that no pixmap is expected.
void PageViewMessageTest::icons_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("none") << 0 << QColor();
    QTest::newRow("info") << 1 << QColor(Qt::blue);
    QTest::newRow("warning") << 2 << QColor(Qt::yellow);
    QTest::newRow("error") << 3 << QColor(Qt::red);
    QTest::newRow("find") << 4 << QColor(Qt::green);
    QTest::newRow("annotation") << 5 << QColor(Qt::magenta);
    QTest::newRow("seven") << 7 << QColor(Qt::blue);
    QTest::newRow("minus one") << -1 << QColor(Qt::blue);
}

void PageViewMessageTest::icons()
{
    QFETCH(int, icon);
    QFETCH(QColor, colour);

    m_message->display(QStringLiteral("Hello"), QString(), PageViewMessage::Icon(icon), -1);
    const Drawn drawn = record(*m_message);
    if (!colour.isValid()) {
        QVERIFY(drawn.pixmaps.isEmpty());
        return;
    }
    QCOMPARE(drawn.pixmaps.size(), 1);
    QCOMPARE(drawn.pixmaps.first().colour, colour);
    QCOMPARE(drawn.pixmaps.first().rect.size(), QSizeF(16, 16));
}

// With the setting off, display() hides a message that is showing and takes over nothing of the
// new one: size, text, icon and the running timer stay as they were.
void PageViewMessageTest::showOsdOff()
{
    m_message->display(QStringLiteral("First"), QString(), PageViewMessage::Info, 4000);
    QVERIFY(m_message->isVisible());
    auto *timer = m_message->findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    const QSize size = m_message->size();

    Perusa::Settings::setShowOSD(false);
    m_message->display(QStringLiteral("A much longer second message"), QStringLiteral("with details"),
                       PageViewMessage::Error, -1);
    QVERIFY(!m_message->isVisible());
    QVERIFY(timer->isActive());
    QCOMPARE(m_message->size(), size);
    Perusa::Settings::setShowOSD(true);
    // The old text and icon are still there.
    m_message->show();
    const Drawn drawn = record(*m_message);
    QCOMPARE(drawn.texts.last().text, QStringLiteral("First"));
    QCOMPARE(drawn.pixmaps.first().colour, QColor(Qt::blue));
}

// The timeout signal is raised directly, which spares a wait of four seconds and runs the
// connected slots before the call returns.
void PageViewMessageTest::hidesAfterItsTime()
{
    m_message->display(QStringLiteral("Going"), QString(), PageViewMessage::Info, 4000);
    auto *timer = m_message->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 4000);
    QVERIFY(timer->isActive());
    // The time is up.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QVERIFY(!m_message->isVisible());

    // Replaced by one that stays: the timer stops.
    m_message->display(QStringLiteral("Going"), QString(), PageViewMessage::Info, 4000);
    QVERIFY(timer->isActive());
    // -1 means no time limit. The timer of the message before has to stop, or it would hide this
    // one.
    m_message->display(QStringLiteral("Staying"), QString(), PageViewMessage::Info, -1);
    QVERIFY(!timer->isActive());
    QVERIFY(m_message->isVisible());
    QCOMPARE(m_message->findChildren<QTimer *>().size(), 1);
}

void PageViewMessageTest::clickHides_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

// A press without a release is enough. The timer has to stop as well, or it could run out on a
// later message.
void PageViewMessageTest::clickHides()
{
    QFETCH(int, button);

    m_message->display(QStringLiteral("Click me"), QString(), PageViewMessage::Info, 4000);
    QTest::mousePress(m_message, Qt::MouseButton(button), Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!m_message->isVisible());
    QVERIFY(!m_message->findChild<QTimer *>()->isActive());
}

// The margins add 10 pixels across and 8 down to the text rectangle. Two records, shadow and text,
// are expected for a text on one line, so it has to stay short.
void PageViewMessageTest::sizeWithoutIcon()
{
    const QString text = QStringLiteral("Document loaded");
    m_message->display(text, QString(), PageViewMessage::None, -1);
    const QRect t = textRect(*m_message, m_view->viewport()->width(), text, 0);
    QCOMPARE(m_message->size(), QSize(t.width() + 10, t.height() + 8));
    const Drawn drawn = record(*m_message);
    QCOMPARE(drawn.texts.size(), 2);
    // Shadow, then text; the text starts at x 7 (plus the half pixel).
    QCOMPARE(drawn.texts.at(1).origin.x(), 7.5);
    QCOMPARE(drawn.texts.at(0).origin.x(), 8.5);
    QCOMPARE(drawn.texts.at(0).origin.y() - drawn.texts.at(1).origin.y(), 1.0);
}

void PageViewMessageTest::sizeWithDetails()
{
    const QString text = QStringLiteral("Loaded a one-page document.");
    const QString details = QStringLiteral("Some more words about it");
    const int viewportWidth = m_view->viewport()->width();
    m_message->display(text, details, PageViewMessage::None, -1);
    const QRect t = textRect(*m_message, viewportWidth, text, 0);
    const QRect d = textRect(*m_message, viewportWidth, details, 0);
    const int spacing = int(0.6 * m_message->fontMetrics().height());
    QCOMPARE(m_message->size(), QSize(std::max(t.width(), d.width()) + 10, t.height() + d.height() + spacing + 8));

    // With the icon: it is wider, and the icon's height counts when larger.
    m_message->display(text, details, PageViewMessage::Info, -1);
    // t and d were measured without the icon. They still apply as long as both texts fit on one
    // line with 18 pixels less to wrap in.
    QCOMPARE(m_message->width(), std::max(t.width(), d.width()) + 16 + 2 + 10);
    QCOMPARE(m_message->height(), std::max(t.height() + d.height() + spacing, 16) + 8);

    // At 2 pixels the text block is lower than the icon, so the icon sets the height: 16 + 8 = 24.
    // The QVERIFY2 below makes sure that the font really came out that small.
    QFont tiny = m_message->font();
    tiny.setPixelSize(2);
    m_message->setFont(tiny);
    m_message->display(QStringLiteral("x"), QStringLiteral("y"), PageViewMessage::Info, -1);
    const int tinyText = textRect(*m_message, viewportWidth, QStringLiteral("x"), 16).height()
                         + textRect(*m_message, viewportWidth, QStringLiteral("y"), 16).height()
                         + int(0.6 * m_message->fontMetrics().height());
    QVERIFY2(tinyText < 16, qPrintable(QString::number(tinyText)));
    QCOMPARE(m_message->height(), 16 + 8);
}

// The size is worked out anew by display(), so details shown before must leave neither height nor
// spacing behind.
void PageViewMessageTest::detailsGoAway()
{
    const QString text = QStringLiteral("Reloading");
    m_message->display(text, QStringLiteral("the document changed on disk"), PageViewMessage::None, -1);
    const int withDetails = m_message->height();
    m_message->display(text, QString(), PageViewMessage::None, -1);
    const QRect t = textRect(*m_message, m_view->viewport()->width(), text, 0);
    QVERIFY2(m_message->height() < withDetails,
             qPrintable(QStringLiteral("%1 against %2").arg(m_message->height()).arg(withDetails)));
    QCOMPARE(m_message->size(), QSize(t.width() + 10, t.height() + 8));
    // Without the spacing, the text is centred as one line.
    const Drawn drawn = record(*m_message);
    QCOMPARE(drawn.texts.size(), 2);
}

// Mirrored layout: the icon stands right of the text and the message keeps to the view's right
// edge. Its x depends on its width, so it stays at (0, 0) until display() places it.
void PageViewMessageTest::rightToLeft()
{
    m_view.reset(new QScrollArea);
    m_view->resize(500, 400);
    m_view->setLayoutDirection(Qt::RightToLeft);
    m_message = new PageViewMessage(m_view.data());
    QCOMPARE(m_message->pos(), QPoint(0, 0));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));

    const QString text = QStringLiteral("Right to left");
    m_message->display(text, QString(), PageViewMessage::Info, -1);
    // QRect::right() is x + width - 1, so 488 means that the message ends 11 pixels short of the
    // view's 500.
    QCOMPARE(m_message->geometry().right(), 500 - 11 - 1);
    QCOMPARE(m_message->y(), 10);
    const QRect t = textRect(*m_message, m_view->viewport()->width(), text, 16);
    const Drawn drawn = record(*m_message);
    QCOMPARE(drawn.texts.at(1).origin.x(), 5.5);
    // A text rectangle 100 wide puts the icon at 107.5: a margin of 5, the text, a gap of 2 and
    // the half pixel.
    QCOMPARE(drawn.pixmaps.first().rect.x(), t.width() + 7 + 0.5);

    // It keeps its distance from the right edge.
    m_view->resize(700, 400);
    QTRY_COMPARE(m_message->geometry().right(), 700 - 11 - 1);
}

// No display() follows the resizing, so the message has to keep its text and wrap it again by
// itself. Back at 500 it must have its first size, with nothing left of the narrow wrapping.
void PageViewMessageTest::rewrapsOnResize()
{
    const QString text = QStringLiteral("A message with enough words in it to need several lines "
                                        "when the view gets narrow, and fewer when it is wide again");
    m_message->display(text, QString(), PageViewMessage::None, -1);
    const QSize wide = m_message->size();
    m_view->resize(200, 400);
    QTRY_VERIFY(m_message->height() > wide.height());
    QVERIFY2(m_message->width() < wide.width(),
             qPrintable(QStringLiteral("%1 against %2").arg(m_message->width()).arg(wide.width())));
    const QRect t = textRect(*m_message, m_view->viewport()->width(), text, 0);
    QCOMPARE(m_message->size(), QSize(t.width() + 10, t.height() + 8));
    m_view->resize(500, 400);
    QTRY_COMPARE(m_message->size(), wide);

    // The viewport still gets its events.
    QResizeEvent event(QSize(300, 300), QSize(200, 300));
    // Returning true would swallow the event before the viewport sees it. The call goes through
    // QObject, where eventFilter() is public, and still reaches an override in the message.
    QVERIFY(!static_cast<QObject *>(m_message)->eventFilter(m_view->viewport(), &event));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!static_cast<QObject *>(m_message)->eventFilter(m_view->viewport(), &press));
}

void PageViewMessageTest::paint()
{
    const QString text = QStringLiteral("Drawn");
    const QString details = QStringLiteral("details");
    m_message->display(text, details, PageViewMessage::Warning, -1);
    const Drawn drawn = record(*m_message);
    const int w = m_message->width();
    const int h = m_message->height();

    // The frame: a rounded rectangle just inside the widget.
    QVERIFY(!drawn.paths.isEmpty());
    QPainterPath frame;
    // RelativeSize takes the radii as percentages of half the width and height, so 1600 / w keeps
    // them near 8 pixels: at 200 wide it is 8 percent of about 100. The division is on integers,
    // so 300 gives 5.
    frame.addRoundedRect(1, 1, w - 2, h - 2, 1600 / w, 1600 / h, Qt::RelativeSize);
    QCOMPARE(drawn.paths.first(), frame.translated(0.5, 0.5));

    // Shadow of both texts in the darker window colour, then the texts in
    // the window text colour; the details one pixel right of the message.
    QCOMPARE(drawn.texts.size(), 4);
    const QColor shadow = m_message->palette().color(QPalette::Window).darker(115);
    const QColor ink = m_message->palette().color(QPalette::WindowText);
    QCOMPARE(drawn.texts.at(0).text, text);
    QCOMPARE(drawn.texts.at(0).pen, shadow);
    QCOMPARE(drawn.texts.at(1).text, details);
    QCOMPARE(drawn.texts.at(1).pen, shadow);
    QCOMPARE(drawn.texts.at(2).text, text);
    QCOMPARE(drawn.texts.at(2).pen, ink);
    QCOMPARE(drawn.texts.at(3).text, details);
    QCOMPARE(drawn.texts.at(3).pen, ink);
    QCOMPARE(drawn.texts.at(2).origin.x(), 16 + 7 + 0.5);
    QCOMPARE(drawn.texts.at(3).origin.x(), drawn.texts.at(2).origin.x() + 1);
    // (h - 16) / 2 is cut to an integer before the half pixel is added: a height of 45 gives 14.5.
    QCOMPARE(drawn.pixmaps.first().rect.topLeft(), QPointF(5.5, (h - 16) / 2 + 0.5));
}

// Extremes for the wrapping: a very high block of text, and views whose margins leave less than
// nothing, as 20 - 20 minus two characters is below zero.
void PageViewMessageTest::longTextAndNarrowView_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("length");

    QTest::newRow("long text") << 500 << 10000;
    QTest::newRow("view narrower than the margins") << 20 << 200;
    QTest::newRow("no view width at all") << 0 << 50;
}

void PageViewMessageTest::longTextAndNarrowView()
{
    QFETCH(int, viewWidth);
    QFETCH(int, length);

    m_view->resize(viewWidth, 400);
    QString text;
    // Each seventh character is a space, so the text has places to break: "abcdef hijklm" and so
    // on.
    for (int n = 0; n < length; ++n)
        text.append(n % 7 == 6 ? QLatin1Char(' ') : QLatin1Char('a' + n % 26));
    m_message->display(text, text, PageViewMessage::Info, -1);
    const QString size = QStringLiteral("%1x%2").arg(m_message->width()).arg(m_message->height());
    QVERIFY2(m_message->width() > 0, qPrintable(size));
    QVERIFY2(m_message->height() > 0, qPrintable(size));
    // Qt cuts a widget's size at its maximum, QWIDGETSIZE_MAX by default, so reaching that would
    // mean that part of the message is lost.
    QVERIFY2(m_message->width() < QWIDGETSIZE_MAX, qPrintable(size));
    QVERIFY2(m_message->height() < QWIDGETSIZE_MAX, qPrintable(size));
    // The record is dropped; what counts is that painting gets through at these sizes.
    record(*m_message);
}

QTEST_MAIN(PageViewMessageTest)
#include "pageviewmessagetest.moc"
