/*
 * Feeds hand-made press, move and release events to the freehand, pick-point and polyline engines
 * and checks what they report and produce. Each engine is built from a small XML tool description
 * and takes positions as fractions of a page that is mostly 400 by 600 pixels. event() returns the
 * area to repaint, creationCompleted() tells when the input is enough, and end() then hands over
 * the new annotations and makes the engine ready for the next one. Inline notes differ: end()
 * leaves a request, and the annotation is made from it once the text is known. Painting is checked
 * on images, pixel by pixel.
 */
#include "annotations.h"
#include "page.h"
#include "pickpointengine.h"
#include "polylineengine.h"
#include "smoothpathengine.h"

#include <QApplication>
#include <QDomDocument>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QtTest>

#include <QSharedPointer>

using namespace Perusa;

namespace
{

// Where collect() stores messages; while it is null they are dropped. It points to a list local to
// a test, so that test must reset it before the list goes away.
QStringList *messages = nullptr;

// A Qt message handler is a plain function that cannot carry any state, so the list is reached
// through the variable above.
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (messages)
        messages->append(text);
}

// The engine element of a tool text; the document keeps it alive.
QDomElement engineOf(QDomDocument &doc, const QString &xml)
{
    // Text that does not parse gives a null element rather than a failure here, so a typing error
    // in a tool text shows up only in the checks that follow.
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

using Owned = QSharedPointer<Annotation>;

// end() returns plain pointers that the caller must delete. Wrapping them at once frees them even
// when a failed check leaves the test early.
QList<Owned> own(const QList<Annotation *> &list)
{
    QList<Owned> owned;
    for (Annotation *annotation : list)
        owned.append(Owned(annotation));
    return owned;
}

// Page size in pixels. These are doubles so that 2 / W is 0.005; with integers it would be 0 and
// the margins would vanish.
const double W = 400;
const double H = 600;

}

// The slots are grouped by engine: event decoding and the common base first, then freehand,
// pick-point and polyline. Each test makes its own document and engine, and the document is
// declared first so that it outlives the engine reading it.
class AnnotatorEngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodeMouse_data();
    void decodeMouse();
    void decodeTablet();
    void baseElements();

    void freehandStroke();
    void freehandClickAlone();
    void freehandIgnoresOtherButtons();
    void freehandSecondPressContinues();
    void freehandColour_data();
    void freehandColour();
    void freehandOtherType();
    void smoothPath();

    void pointFlags_data();
    void pointFlags();
    void pointPopupNote();
    void pointRepaintArea();
    void pointStamp_data();
    void pointStamp();
    void pointGeometry();
    void pointBadSize_data();
    void pointBadSize();
    void pointKeptInsidePage_data();
    void pointKeptInsidePage();
    void pointInlineNote();
    void pointInlineNoteCutToPage();

    void polyFlags_data();
    void polyFlags();
    void polyStraightLine();
    void polyDragAddsNothing();
    void polygonCloses();
    void polygonNeedsTwoPoints();
    void polyZeroPointsNeverCompletes();
    void polyPreview();
};

// Presses and releases are judged by the button that changed, moves by the buttons held down,
// since Qt reports no changed button for a move. Only Left and Right are told apart; the middle
// button and combinations decode to None.
void AnnotatorEngineTest::decodeMouse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("decoded");

    QTest::newRow("left press") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << int(Qt::LeftButton)
                                << int(AnnotatorEngine::Press) << int(AnnotatorEngine::Left);
    // At a release the button is no longer among those held, so buttons is 0 and the answer has to
    // come from the changed button.
    QTest::newRow("right release") << int(QEvent::MouseButtonRelease) << int(Qt::RightButton) << 0
                                   << int(AnnotatorEngine::Release) << int(AnnotatorEngine::Right);
    QTest::newRow("middle press") << int(QEvent::MouseButtonPress) << int(Qt::MiddleButton) << int(Qt::MiddleButton)
                                  << int(AnnotatorEngine::Press) << int(AnnotatorEngine::None);
    QTest::newRow("move with left") << int(QEvent::MouseMove) << 0 << int(Qt::LeftButton) << int(AnnotatorEngine::Move)
                                    << int(AnnotatorEngine::Left);
    // Left and right together equal neither single button, so a drag with both counts as no
    // button.
    QTest::newRow("move with two buttons") << int(QEvent::MouseMove) << 0 << int(Qt::LeftButton | Qt::RightButton)
                                           << int(AnnotatorEngine::Move) << int(AnnotatorEngine::None);
    QTest::newRow("move without button") << int(QEvent::MouseMove) << 0 << 0 << int(AnnotatorEngine::Move)
                                         << int(AnnotatorEngine::None);
    // Qt sends a double click in place of the second press; without this the second of two quick
    // clicks would be lost.
    QTest::newRow("double click is a press")
        << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton) << int(Qt::LeftButton) << int(AnnotatorEngine::Press)
        << int(AnnotatorEngine::Left);
}

// Runs one row through the static decoder.
void AnnotatorEngineTest::decodeMouse()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, buttons);
    QFETCH(int, eventType);
    QFETCH(int, decoded);
    const QMouseEvent event(QEvent::Type(type), QPointF(5, 5), Qt::MouseButton(button), Qt::MouseButtons(buttons),
                            Qt::NoModifier);
    // Preset to Release and Right, values that no press or move row expects, so an output left
    // unwritten is noticed in those rows.
    AnnotatorEngine::EventType outType = AnnotatorEngine::Release;
    AnnotatorEngine::Button outButton = AnnotatorEngine::Right;
    AnnotatorEngine::decodeEvent(&event, &outType, &outButton);
    QCOMPARE(int(outType), eventType);
    QCOMPARE(int(outButton), decoded);
}

// A pen has no left or right button to ask about: press, move and release all decode to Left, even
// though the events are built with no button.
void AnnotatorEngineTest::decodeTablet()
{
    // Only the event type varies; position, pressure and the remaining arguments are fixed.
    auto tablet = [](QEvent::Type type) {
        return QTabletEvent(type, QPointF(1, 1), QPointF(1, 1), QTabletEvent::Stylus, QTabletEvent::Pen, 0.5, 0, 0, 0,
                            0, 0, Qt::NoModifier, 1, Qt::NoButton, Qt::NoButton);
    };
    const QList<QPair<QEvent::Type, AnnotatorEngine::EventType>> cases = {
        {QEvent::TabletPress, AnnotatorEngine::Press},
        {QEvent::TabletMove, AnnotatorEngine::Move},
        {QEvent::TabletRelease, AnnotatorEngine::Release}};
    for (const auto &c : cases) {
        const QTabletEvent event = tablet(c.first);
        AnnotatorEngine::EventType outType = AnnotatorEngine::Move;
        // Preset to None, so Left can come only from the decoder.
        AnnotatorEngine::Button outButton = AnnotatorEngine::None;
        AnnotatorEngine::decodeEvent(&event, &outType, &outButton);
        QCOMPARE(outType, c.second);
        QCOMPARE(outButton, AnnotatorEngine::Left);
    }
    // Other tablet events leave both as they were.
    const QTabletEvent enter = tablet(QEvent::TabletEnterProximity);
    AnnotatorEngine::EventType outType = AnnotatorEngine::Move;
    AnnotatorEngine::Button outButton = AnnotatorEngine::None;
    AnnotatorEngine::decodeEvent(&enter, &outType, &outButton);
    QCOMPARE(outType, AnnotatorEngine::Move);
    QCOMPARE(outButton, AnnotatorEngine::None);
}

// Only a first child named annotation is the annotation element.
void AnnotatorEngineTest::baseElements()
{
    QDomDocument doc;
    // The XML comment is the first child node, so the annotation element behind it is not found.
    // The stroke runs to completion all the same.
    SmoothPathEngine commentFirst(
        engineOf(doc, QStringLiteral("<engine color='#ff0000'><!-- c --><annotation type='Ink'/></engine>")));
    commentFirst.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, nullptr);
    commentFirst.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr);
    commentFirst.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr);
    QVERIFY(commentFirst.creationCompleted());
    // Nothing was made, yet end() still clears the completed state, so the tool can be used again.
    QVERIFY(commentFirst.end().isEmpty());
    QVERIFY(!commentFirst.creationCompleted());
    QCOMPARE(commentFirst.cursor().shape(), Qt::CrossCursor);
    QVERIFY(!commentFirst.item());
}

// Follows one stroke through all phases: the repaint area of each event, then the path, style and
// bounding box of the resulting ink annotation.
void AnnotatorEngineTest::freehandStroke()
{
    QDomDocument doc;
    SmoothPathEngine engine(engineOf(
        doc, QStringLiteral("<engine color='#00ff00'><annotation type='Ink' width='3' opacity='0.5'/></engine>")));
    // A single point draws nothing yet, so the press asks for no repaint.
    QVERIFY(engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.5, 0.5, W, H, nullptr).isNull());
    // Each move repaints only the newest segment with two pixels around.
    const QRect first = engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.6, 0.5, W, H, nullptr);
    // The margin is 2 pixels in both directions although the fractions differ: 2 / 400 = 0.005
    // across and 2 / 600, about 0.0033, down. From x 0.5 to 0.6 this gives 0.495 to 0.605.
    QCOMPARE(first, NormalizedRect(0.5 - 2 / W, 0.5 - 2 / H, 0.6 + 2 / W, 0.5 + 2 / H).geometry(400, 600));
    const QRect second = engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.6, 0.7, W, H, nullptr);
    // Only the segment from (0.6, 0.5) to (0.6, 0.7) is covered; the first one is already on the
    // screen.
    QCOMPARE(second, NormalizedRect(0.6 - 2 / W, 0.5 - 2 / H, 0.6 + 2 / W, 0.7 + 2 / H).geometry(400, 600));
    QVERIFY(!engine.creationCompleted());
    const QRect total = engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.6, 0.7, W, H, nullptr);
    QVERIFY(engine.creationCompleted());
    // No margin at the first point.
    const NormalizedRect expected(0.5, 0.5 - 2 / H, 0.6 + 2 / W, 0.7 + 2 / H);
    // The release returns the whole stroke. The left edge stays at 0.5 because it comes from the
    // first point, while the top does have a margin, which the second point at the same height
    // brings in.
    QCOMPARE(total, expected.geometry(400, 600));

    const QList<Owned> list = own(engine.end());
    QVERIFY(!engine.creationCompleted());
    QCOMPARE(list.count(), 1);
    auto *ink = dynamic_cast<InkAnnotation *>(list.first().get());
    QVERIFY(ink);
    QCOMPARE(ink->inkPaths().count(), 1);
    // One point from the press and one from each move; the release adds none.
    QCOMPARE(ink->inkPaths().first().count(), 3);
    QCOMPARE(ink->style().width(), 3.0);
    QCOMPARE(ink->style().opacity(), 0.5);
    QCOMPARE(ink->style().color(), QColor(QStringLiteral("#00ff00")));
    // The annotation has the same box as the area repainted at the release.
    const NormalizedRect box = ink->boundingRectangle();
    QCOMPARE(box.left, expected.left);
    QCOMPARE(box.top, expected.top);
    QCOMPARE(box.right, expected.right);
    QCOMPARE(box.bottom, expected.bottom);
}

// One point makes no stroke: the release throws it away and the engine does not complete.
void AnnotatorEngineTest::freehandClickAlone()
{
    QDomDocument doc;
    SmoothPathEngine engine(engineOf(doc, QStringLiteral("<engine><annotation type='Ink'/></engine>")));
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.5, 0.5, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.5, 0.5, W, H, nullptr);
    QVERIFY(!engine.creationCompleted());
    // The next press starts afresh.
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.2, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.2, 0.1, W, H, nullptr);
    QVERIFY(engine.creationCompleted());
    const QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    // The path starts at 0.1. Had the point of the lone click been kept, it would start at 0.5 and
    // count three points.
    const QLinkedList<NormalizedPoint> path = static_cast<InkAnnotation *>(list.first().get())->inkPaths().first();
    QCOMPARE(path.count(), 2);
    QCOMPARE(path.first().x, 0.1);
}

// Without the left button an event neither adds points nor asks for a repaint, whatever its type.
void AnnotatorEngineTest::freehandIgnoresOtherButtons()
{
    QDomDocument doc;
    SmoothPathEngine engine(engineOf(doc, QStringLiteral("<engine><annotation type='Ink'/></engine>")));
    for (AnnotatorEngine::Button button : {AnnotatorEngine::None, AnnotatorEngine::Right}) {
        QVERIFY(engine.event(AnnotatorEngine::Press, button, 0.5, 0.5, W, H, nullptr).isNull());
        QVERIFY(engine.event(AnnotatorEngine::Move, button, 0.6, 0.6, W, H, nullptr).isNull());
        QVERIFY(engine.event(AnnotatorEngine::Release, button, 0.6, 0.6, W, H, nullptr).isNull());
    }
    QVERIFY(!engine.creationCompleted());
    // No points were taken: a move alone does nothing.
    QVERIFY(engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.6, 0.6, W, H, nullptr).isNull());
}

// A press in the middle of a stroke is ignored: its position (0.8, 0.8) is not added and the
// stroke is not restarted, so the path holds 0.1, 0.2 and 0.3.
void AnnotatorEngineTest::freehandSecondPressContinues()
{
    QDomDocument doc;
    SmoothPathEngine engine(engineOf(doc, QStringLiteral("<engine><annotation type='Ink'/></engine>")));
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr);
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.8, 0.8, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.3, 0.3, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.3, 0.3, W, H, nullptr);
    const QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    const QLinkedList<NormalizedPoint> path = static_cast<InkAnnotation *>(list.first().get())->inkPaths().first();
    QCOMPARE(path.count(), 3);
    QCOMPARE(path.first().x, 0.1);
    QCOMPARE(path.last().x, 0.3);
}

// The colour of the annotation element wins over that of the engine element. With neither, or with
// a name Qt cannot parse, the colour is invalid, which equals a default QColor.
void AnnotatorEngineTest::freehandColour_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QColor>("color");
    QTest::newRow("annotation colour") << "<engine color='#ff0000'><annotation type='Ink' color='#0000ff'/></engine>"
                                       << QColor(Qt::blue);
    QTest::newRow("engine colour") << "<engine color='#ff0000'><annotation type='Ink'/></engine>" << QColor(Qt::red);
    QTest::newRow("none") << "<engine><annotation type='Ink'/></engine>" << QColor();
    QTest::newRow("unparsable") << "<engine color='nonsense'><annotation type='Ink'/></engine>" << QColor();
}

// The tool texts give no width either, so the default of 1 is checked along the way.
void AnnotatorEngineTest::freehandColour()
{
    QFETCH(QString, xml);
    QFETCH(QColor, color);
    QDomDocument doc;
    SmoothPathEngine engine(engineOf(doc, xml));
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr);
    const QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.first()->style().color(), color);
    QCOMPARE(list.first()->style().width(), 1.0);
}

// The engine draws its preview for any annotation type but makes an annotation only for types it
// supports, and a line is not one of them.
void AnnotatorEngineTest::freehandOtherType()
{
    QDomDocument doc;
    SmoothPathEngine engine(
        engineOf(doc, QStringLiteral("<engine color='#ff0000'><annotation type='Line'/></engine>")));
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.5, 0.1, W, H, nullptr);
    // The preview is drawn, one pixel wide in the engine colour.
    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block destroys the painter, which finishes the drawing before the image is
        // read. The other painting tests do the same.
        QPainter painter(&image);
        engine.paint(&painter, W, H, QRect());
    }
    // The stroke runs at y = 0.1 * 600 = 60 from x = 40 to 200. Pixel (100, 60) lies on it, and
    // two rows further down the page must still be white.
    QCOMPARE(image.pixelColor(100, 60), QColor(Qt::red));
    QCOMPARE(image.pixelColor(100, 62), QColor(Qt::white));
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.5, 0.1, W, H, nullptr);
    QVERIFY(engine.creationCompleted());
    QVERIFY(engine.end().isEmpty());
}

// The other way to finish a stroke: endSmoothPath() returns something that paints itself instead
// of an annotation. It clears the completed state as end() does.
void AnnotatorEngineTest::smoothPath()
{
    QDomDocument doc;
    SmoothPathEngine engine(engineOf(doc, QStringLiteral("<engine color='#ff0000'><annotation type='Ink'/></engine>")));
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.5, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.9, 0.5, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.9, 0.5, W, H, nullptr);
    const SmoothPath path = engine.endSmoothPath();
    QVERIFY(!engine.creationCompleted());
    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        path.paint(&painter, W, H);
    }
    // The stroke goes from x = 40 to 360 at y = 0.5 * 600 = 300, so its middle is sampled.
    QCOMPARE(image.pixelColor(200, 300), QColor(Qt::red));
    // The engine keeps its points: a second stroke from them is the same.
    QImage again(400, 600, QImage::Format_ARGB32_Premultiplied);
    again.fill(Qt::white);
    {
        QPainter painter(&again);
        engine.endSmoothPath().paint(&painter, W, H);
    }
    QCOMPARE(again, image);

    // Under two points nothing is drawn.
    QImage blank(10, 10, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    const QImage before = blank;
    {
        QPainter painter(&blank);
        // The wide pen would leave a clearly visible dot if a single point were drawn.
        SmoothPath(QLinkedList<NormalizedPoint>() << NormalizedPoint(0.5, 0.5), QPen(Qt::red, 5))
            .paint(&painter, 10, 10);
    }
    QCOMPARE(blank, before);
}

// An absent or empty flag, "0" and "false" in any case count as false; any other text counts as
// true. A size that is not a number falls back to 32.
void AnnotatorEngineTest::pointFlags_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("block");
    QTest::addColumn<int>("size");
    QTest::newRow("absent") << "" << false << false << 32;
    QTest::newRow("true") << "center='true' block='true' size='48'" << true << true << 48;
    QTest::newRow("FALSE any case") << "center='FALSE' block='False'" << false << false << 32;
    QTest::newRow("zero") << "center='0' block='0'" << false << false << 32;
    QTest::newRow("other text is true") << "center='yes' block='1'" << true << true << 32;
    QTest::newRow("empty") << "center='' block=''" << false << false << 32;
    QTest::newRow("size not a number") << "size='big'" << false << false << 32;
}

// The flags and the size are read when the engine is built, so no event is needed.
void AnnotatorEngineTest::pointFlags()
{
    QFETCH(QString, attributes);
    QFETCH(bool, center);
    QFETCH(bool, block);
    QFETCH(int, size);
    QDomDocument doc;
    PickPointEngine engine(
        engineOf(doc, QStringLiteral("<engine %1><annotation type='Text'/></engine>").arg(attributes)));
    QCOMPARE(engine.center(), center);
    QCOMPARE(engine.block(), block);
    QCOMPARE(engine.size(), size);
}

// Takes a pop-up note from the first event to the finished annotation, including the events that
// must not start it.
void AnnotatorEngineTest::pointPopupNote()
{
    QDomDocument doc;
    PickPointEngine engine(
        engineOf(doc, QStringLiteral("<engine color='#ffff00' hoverIcon='tool-note'>"
                                     "<annotation type='Text' color='#ff00ff' icon='Key'/></engine>")));
    QCOMPARE(engine.hoverIconName(), QStringLiteral("tool-note"));
    // Moves and releases before the press are ignored.
    QVERIFY(engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr).isNull());
    QVERIFY(engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr).isNull());
    QVERIFY(!engine.creationCompleted());
    // A press without the left button does not start the placing either.
    QVERIFY(engine.event(AnnotatorEngine::Press, AnnotatorEngine::None, 0.2, 0.2, W, H, nullptr).isNull());
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.2, 0.3, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.2, 0.3, W, H, nullptr);
    QVERIFY(engine.creationCompleted());
    const QList<Owned> list = own(engine.end());
    QVERIFY(!engine.creationCompleted());
    QCOMPARE(list.count(), 1);
    auto *note = dynamic_cast<TextAnnotation *>(list.first().get());
    QVERIFY(note);
    // The type "Text" makes a linked note, shown as an icon; an inline note comes from "FreeText"
    // and takes another path.
    QCOMPARE(note->textType(), TextAnnotation::Linked);
    QCOMPARE(note->textIcon(), QStringLiteral("Key"));
    QCOMPARE(note->window().summary(), QStringLiteral("Pop-up Note"));
    // The annotation's magenta wins over the engine's yellow, as it does for freehand strokes.
    QCOMPARE(note->style().color(), QColor(Qt::magenta));
    const NormalizedRect box = note->boundingRectangle();
    QCOMPARE(box.left, 0.2);
    QCOMPARE(box.top, 0.3);
    QCOMPARE(box.right, 0.2 + 0.03);
    // The width is 0.03 of the page, and the height is scaled by W / H to 0.02, so the icon is
    // square on the page: 0.03 * 400 = 12 and 0.02 * 600 = 12 pixels.
    QCOMPARE(box.bottom, 0.3 + 0.03 * W / H);
    // After end() the engine is idle again: a move is ignored.
    QVERIFY(engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.2, 0.2, W, H, nullptr).isNull());
}

// Checks the area to repaint while a block is being dragged.
void AnnotatorEngineTest::pointRepaintArea()
{
    QDomDocument doc;
    PickPointEngine engine(
        engineOf(doc, QStringLiteral("<engine block='true' size='20'><annotation type='GeomSquare'/></engine>")));
    // The point is at pixel (200, 300). With a size of 20 the square reaches to 200 + 20 + 1 = 221
    // and 300 + 20 + 1 = 321, one pixel beyond the picture.
    QCOMPARE(engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.5, 0.5, W, H, nullptr),
             QRect(QPoint(200, 300), QPoint(221, 321)));
    // A drag up and left: the hover square united with the dragged block.
    const QRect area = engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.25, 0.25, W, H, nullptr);
    // The dragged block also extends one pixel past the starting point, to (201, 301). Its corners
    // are sorted even though the drag went up and left, otherwise the rectangle would be invalid.
    QCOMPARE(area, QRect(QPoint(100, 150), QPoint(201, 301)).united(QRect(QPoint(100, 150), QPoint(121, 171))));
    // A second press while placing is ignored.
    QVERIFY(engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.9, 0.9, W, H, nullptr).isNull());
}

// A small movement between press and release still counts as a click, because a hand is rarely
// quite still. The limit is the drag distance of the platform, so the rows are worked out from it.
void AnnotatorEngineTest::pointStamp_data()
{
    QTest::addColumn<bool>("center");
    QTest::addColumn<int>("dragPixels");
    QTest::addColumn<bool>("asClick");
    // With a distance of 10 the short drag is 10 / 2 - 1 = 4 pixels each way. Counting both edges
    // that is 5 + 5 = 10, just within the limit. The lower bound of 0 keeps the offset from going
    // negative when the distance is very small.
    const int within = QApplication::startDragDistance();
    QTest::newRow("click") << false << 0 << true;
    QTest::newRow("centred click") << true << 0 << true;
    // A few pixels: width plus height (both edges counted) within the limit.
    QTest::newRow("short drag") << false << qMax(0, within / 2 - 1) << true;
    QTest::newRow("long drag") << false << within + 20 << false;
}

// A click places the stamp at the size of its picture; a real drag stretches it over the dragged
// rectangle.
void AnnotatorEngineTest::pointStamp()
{
    QFETCH(bool, center);
    QFETCH(int, dragPixels);
    QFETCH(bool, asClick);
    QDomDocument doc;
    // An empty centre attribute counts as false, so one text serves both cases.
    PickPointEngine engine(engineOf(doc, QStringLiteral("<engine hoverIcon=' ' size='64' block='true' center='%1'>"
                                                        "<annotation type='Stamp' icon='approved'/></engine>")
                                             .arg(center ? "true" : "")));
    // The stamp's name stands in for a blank hover icon.
    QCOMPARE(engine.hoverIconName(), QStringLiteral("approved"));
    const double x = 0.25;
    const double y = 0.5;
    // The same number of pixels becomes a different fraction in each direction, since the page is
    // not square.
    const double x2 = x + dragPixels / W;
    const double y2 = y + dragPixels / H;
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, x, y, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, x2, y2, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, x2, y2, W, H, nullptr);
    const QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    auto *stamp = dynamic_cast<StampAnnotation *>(list.first().get());
    QVERIFY(stamp);
    QCOMPARE(stamp->stampIconName(), QStringLiteral("approved"));
    // No colour is given in the tool text, and the annotation must not be given one.
    QVERIFY(!stamp->style().color().isValid());
    const NormalizedRect box = stamp->boundingRectangle();
    if (asClick) {
        // 64 pixels are 64 / 400 = 0.16 of the width and 64 / 600, about 0.107, of the height. The
        // values come from subtractions, hence the fuzzy comparison.
        QVERIFY2(qFuzzyCompare(box.right - box.left, 64 / W),
                 qPrintable(QString::number(box.right - box.left, 'g', 17)));
        QVERIFY2(qFuzzyCompare(box.bottom - box.top, 64 / H),
                 qPrintable(QString::number(box.bottom - box.top, 'g', 17)));
        // The place of the release counts, not that of the press. When centred, half the picture
        // is taken off: 0.25 - 32 / 400 = 0.17.
        QVERIFY2(qFuzzyCompare(box.left, center ? x2 - 32 / W : x2), qPrintable(QString::number(box.left, 'g', 17)));
    } else {
        // Here the press and the release are the two corners, and the size of the picture plays no
        // part.
        QCOMPARE(box.left, x);
        QCOMPARE(box.top, y);
        QCOMPARE(box.right, x2);
        QCOMPARE(box.bottom, y2);
    }
}

// Shapes take their size from the drag alone. The same engine is used twice, so this also checks
// that end() leaves no trace of the first shape.
void AnnotatorEngineTest::pointGeometry()
{
    QDomDocument doc;
    PickPointEngine engine(engineOf(
        doc, QStringLiteral("<engine color='#00ffff' block='true'>"
                            "<annotation type='GeomCircle' width='5' innerColor='#ff0000' opacity='0.25'/></engine>")));
    // A click gives a zero-size shape at the point.
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.4, 0.4, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.4, 0.4, W, H, nullptr);
    QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    auto *geom = dynamic_cast<GeomAnnotation *>(list.first().get());
    QVERIFY(geom);
    QCOMPARE(geom->geometricalType(), GeomAnnotation::InscribedCircle);
    QCOMPARE(geom->style().width(), 5.0);
    QCOMPARE(geom->style().opacity(), 0.25);
    QCOMPARE(geom->style().color(), QColor(Qt::cyan));
    QCOMPARE(geom->geometricalInnerColor(), QColor(Qt::red));
    // Unlike a stamp, a shape has no natural size to fall back on after a click.
    QCOMPARE(geom->boundingRectangle().left, 0.4);
    QCOMPARE(geom->boundingRectangle().right, 0.4);

    // A drag to the upper left spans the rectangle the right way round.
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.6, 0.7, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.2, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.2, 0.1, W, H, nullptr);
    list = own(engine.end());
    QCOMPARE(list.count(), 1);
    // The box runs from the smaller to the larger coordinate, although the drag started at its
    // lower right corner.
    const NormalizedRect box = list.first()->boundingRectangle();
    QCOMPARE(box.left, 0.2);
    QCOMPARE(box.top, 0.1);
    QCOMPARE(box.right, 0.6);
    QCOMPARE(box.bottom, 0.7);

    // A type outside the table makes nothing.
    QDomDocument other;
    // Completion depends only on the events, so an unsupported type is noticed no earlier than in
    // end(), which returns an empty list.
    PickPointEngine unknown(engineOf(other, QStringLiteral("<engine><annotation type='Caret'/></engine>")));
    unknown.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.4, 0.4, W, H, nullptr);
    unknown.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.4, 0.4, W, H, nullptr);
    QVERIFY(unknown.creationCompleted());
    QVERIFY(unknown.end().isEmpty());
}

// Sizes for which no picture can be made; the last one would need far more memory than an image
// can have.
void AnnotatorEngineTest::pointBadSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-40";
    QTest::newRow("absurd") << "2000000000";
}

// A hover picture that cannot be made is simply not drawn.
void AnnotatorEngineTest::pointBadSize()
{
    QFETCH(QString, size);
    QDomDocument doc;
    PickPointEngine engine(
        engineOf(doc, QStringLiteral("<engine hoverIcon='approved' size='%1' center='true' block='true'>"
                                     "<annotation type='Stamp' icon='approved'/></engine>")
                          .arg(size)));
    // The null picture has to be tolerated by event() and paint() below, which go through the same
    // steps as for a usable size.
    QVERIFY(!engine.hoverPixmap());
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.5, 0.5, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.6, 0.6, W, H, nullptr);
    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        engine.paint(&painter, W, H, QRect());
    }
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.6, 0.6, W, H, nullptr);
    // Only the picture is missing; the stamp itself is made as usual.
    QCOMPARE(own(engine.end()).count(), 1);
}

// A note measures 0.03 by 0.02 on this page. Starting at x = 0.99 it would end at 1.02, and
// starting at y = 0.995 it would end at 1.015.
void AnnotatorEngineTest::pointKeptInsidePage_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("right edge") << 0.99 << 0.5;
    QTest::newRow("bottom edge") << 0.5 << 0.995;
    QTest::newRow("corner") << 1.0 << 1.0;
}

// A note that would stick out is moved back, not cut: it keeps its full size and ends on the page
// edge. For the corner row the box becomes 0.97 to 1 across and 0.98 to 1 down.
void AnnotatorEngineTest::pointKeptInsidePage()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QDomDocument doc;
    PickPointEngine engine(engineOf(doc, QStringLiteral("<engine><annotation type='Text'/></engine>")));
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, x, y, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, x, y, W, H, nullptr);
    const QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    const NormalizedRect box = list.first()->boundingRectangle();
    // Compared without tolerance, because even a tiny rounding excess over 1 would lie outside the
    // page.
    QVERIFY2(box.right <= 1.0, qPrintable(QString::number(box.right, 'g', 17)));
    QVERIFY2(box.bottom <= 1.0, qPrintable(QString::number(box.bottom, 'g', 17)));
    QVERIFY2(qFuzzyCompare(box.right - box.left, 0.03), qPrintable(QString::number(box.right - box.left, 'g', 17)));
    QVERIFY2(qFuzzyCompare(box.bottom - box.top, 0.03 * W / H),
             qPrintable(QString::number(box.bottom - box.top, 'g', 17)));
    // Only the direction that overflows has to touch the edge; the other keeps the position that
    // was clicked.
    if (x + 0.03 > 1)
        QCOMPARE(box.right, 1.0);
    if (y + 0.03 * W / H > 1)
        QCOMPARE(box.bottom, 1.0);
}

// The text of an inline note is not known when the mouse is released. end() therefore only records
// a request, and the caller takes it, asks for the text and passes both to makeInlineNote().
void AnnotatorEngineTest::pointInlineNote()
{
    QDomDocument doc;
    PickPointEngine engine(engineOf(
        doc,
        QStringLiteral("<engine color='#ffff00' block='true'>"
                       "<annotation type='FreeText' align='2' font='Sans Serif,14,-1,5,50,0,0,0,0,0'/></engine>")));
    // The note's size has to be worked out against a real page, so a page is passed here where the
    // other tests pass null.
    const Page page(0, 400, 600, Rotation0);
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, &page);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.12, 0.11, W, H, &page);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.12, 0.11, W, H, &page);
    // The text is asked for later: end() itself gives nothing.
    QVERIFY(engine.end().isEmpty());
    QVERIFY(engine.hasInlineNoteRequest());
    // Taking the request also removes it, so one placing cannot produce two notes.
    const PickPointEngine::InlineNoteRequest request = engine.takeInlineNoteRequest();
    QVERIFY(!engine.hasInlineNoteRequest());

    QStringList lines;
    // The list is set before the handler goes in, and the old handler is back before the pointer
    // is cleared, so messages in between are neither lost nor written to a list that is gone.
    messages = &lines;
    const QtMessageHandler old = qInstallMessageHandler(collect);
    const Owned annotation(PickPointEngine::makeInlineNote(request, QStringLiteral("A note\nwith two lines")));
    qInstallMessageHandler(old);
    messages = nullptr;
    // The scale has to be that of the page, 400 by 600; any other would size the text box wrongly.
    QVERIFY2(lines.contains(QStringLiteral("xyScale=400,600")), qPrintable(lines.join(QLatin1Char('|'))));

    auto *note = dynamic_cast<TextAnnotation *>(annotation.get());
    QVERIFY(note);
    QVERIFY(note->flags() & 0x4);
    QCOMPARE(note->contents(), QStringLiteral("A note\nwith two lines"));
    QCOMPARE(note->textType(), TextAnnotation::InPlace);
    // The alignment and the font are read from the tool text and carried through the request to
    // the finished note.
    QCOMPARE(note->inplaceAlignment(), 2);
    QCOMPARE(note->textFont().pointSize(), 14);
    QCOMPARE(note->window().summary(), QStringLiteral("Inline Note"));
    QCOMPARE(note->style().color(), QColor(Qt::yellow));
    // Grown right and down to fit its text, never up or left.
    const NormalizedRect box = note->boundingRectangle();
    QCOMPARE(box.left, 0.1);
    QCOMPARE(box.top, 0.1);
    // The drag covers only 0.02 by 0.01, or 8 by 6 pixels, far too little for two lines at 14
    // points, so both edges have to move.
    QVERIFY2(box.right > 0.12, qPrintable(QString::number(box.right, 'g', 17)));
    QVERIFY2(box.bottom > 0.11, qPrintable(QString::number(box.bottom, 'g', 17)));
    // The height must hold at least two lines in the note's own font. The line spacing depends on
    // the fonts installed, so it is measured here and turned into a fraction of the 600 pixel
    // page.
    const QFontMetricsF metrics(note->textFont());
    QVERIFY2(box.bottom - box.top >= 2 * metrics.lineSpacing() / 600,
             qPrintable(QString::number(box.bottom - box.top, 'g', 17) + QStringLiteral(" against ")
                        + QString::number(2 * metrics.lineSpacing() / 600, 'g', 17)));
}

// A note larger than the page ends inside it instead of below 0.
void AnnotatorEngineTest::pointInlineNoteCutToPage()
{
    QDomDocument doc;
    PickPointEngine engine(engineOf(doc, QStringLiteral("<engine><annotation type='FreeText'/></engine>")));
    // A tiny page keeps the text too large whichever font is in use. The events are given the same
    // 40 by 30 as their scale.
    const Page page(0, 40, 30, Rotation0);
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.5, 0.5, 40, 30, &page);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.5, 0.5, 40, 30, &page);
    // The returned list is empty for an inline note, but the call is needed because it creates the
    // request taken below.
    engine.end();
    QString huge;
    for (int i = 0; i < 200; ++i)
        huge += QStringLiteral("a line of text that is far too wide for the page\n");
    const Owned annotation(PickPointEngine::makeInlineNote(engine.takeInlineNoteRequest(), huge));
    const NormalizedRect box = annotation->boundingRectangle();
    // The box started at 0.5 and is first moved left and up, then cut, so it covers the whole
    // page. QCOMPARE's tolerance is relative and gives no slack at 0, so these zeros must be
    // exact.
    QCOMPARE(box.left, 0.0);
    QCOMPARE(box.top, 0.0);
    QCOMPARE(box.right, 1.0);
    QCOMPARE(box.bottom, 1.0);
}

// Here only the exact text "true" sets the flag, which is stricter than in the pick-point engine,
// where "1" counts as well. A count that is absent or not a number becomes -1, meaning no fixed
// number of points.
void AnnotatorEngineTest::polyFlags_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("block");
    QTest::addColumn<int>("points");
    QTest::newRow("absent") << "" << false << -1;
    QTest::newRow("true") << "block='true' points='2'" << true << 2;
    QTest::newRow("True is not true") << "block='True' points='3'" << false << 3;
    QTest::newRow("1 is not true") << "block='1'" << false << -1;
    QTest::newRow("points not a number") << "points='many'" << false << -1;
}

// As with the pick-point engine, the attributes are read on construction.
void AnnotatorEngineTest::polyFlags()
{
    QFETCH(QString, attributes);
    QFETCH(bool, block);
    QFETCH(int, points);
    QDomDocument doc;
    PolyLineEngine engine(
        engineOf(doc, QStringLiteral("<engine %1><annotation type='Line'/></engine>").arg(attributes)));
    QCOMPARE(engine.block(), block);
    QCOMPARE(engine.numberOfPoints(), points);
}

namespace
{

// A click of the polyline engine: press and release at one place.
QRect click(PolyLineEngine &engine, double x, double y)
{
    // The rectangle from the press is dropped; a point is added only at the release, so that is
    // the result worth returning.
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, x, y, W, H, nullptr);
    return engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, x, y, W, H, nullptr);
}

}

// With points='2' the second click finishes the line without any closing click.
void AnnotatorEngineTest::polyStraightLine()
{
    QDomDocument doc;
    PolyLineEngine engine(engineOf(
        doc, QStringLiteral(
                 "<engine color='#ffe000' points='2'>"
                 "<annotation type='Line' width='4' leadFwd='0.5' leadBack='0.25' innerColor='#ff0000'/></engine>")));
    click(engine, 0.1, 0.2);
    QVERIFY(!engine.creationCompleted());
    const QRect rect = click(engine, 0.5, 0.6);
    QVERIFY(engine.creationCompleted());
    // The corners are the clicked points in pixels with no margin: 0.1 * 400 = 40, 0.2 * 600 =
    // 120, 0.5 * 400 = 200 and 0.6 * 600 = 360.
    QCOMPARE(rect, QRect(QPoint(40, 120), QPoint(200, 360)));
    const QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    auto *line = dynamic_cast<LineAnnotation *>(list.first().get());
    QVERIFY(line);
    QCOMPARE(line->linePoints().count(), 2);
    QCOMPARE(line->lineLeadingForwardPoint(), 0.5);
    QCOMPARE(line->lineLeadingBackwardPoint(), 0.25);
    QVERIFY(!line->lineClosed());
    // The tool text names an inner colour, but an open line has nothing to fill, so it is not
    // passed on.
    QVERIFY(!line->lineInnerColor().isValid());
    QCOMPARE(line->style().width(), 4.0);
    QCOMPARE(line->style().color(), QColor(QStringLiteral("#ffe000")));
    const NormalizedRect box = line->boundingRectangle();
    // The annotation's box matches the pixel rectangle turned back into fractions: 40 / 400 = 0.1
    // and 360 / 600 = 0.6.
    QCOMPARE(box.left, 40 / W);
    QCOMPARE(box.bottom, 360 / H);
}

// Points are set by clicks. A press and a release 0.2 apart are a drag, and the point is given up.
void AnnotatorEngineTest::polyDragAddsNothing()
{
    QDomDocument doc;
    PolyLineEngine engine(engineOf(doc, QStringLiteral("<engine points='2'><annotation type='Line'/></engine>")));
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.3, 0.1, W, H, nullptr);
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.3, 0.1, W, H, nullptr);
    QVERIFY(engine.points().isEmpty());
    // Within 0.01 it is still a click.
    engine.event(AnnotatorEngine::Press, AnnotatorEngine::Left, 0.1, 0.1, W, H, nullptr);
    // The offsets are 0.005 and 0.004, both under the limit.
    engine.event(AnnotatorEngine::Release, AnnotatorEngine::Left, 0.105, 0.104, W, H, nullptr);
    QCOMPARE(engine.points().count(), 1);
    // The press position is what is kept.
    QCOMPARE(engine.points().first().x, 0.1);
}

// With points='-1' the user decides when the shape is finished, by clicking near its first point.
void AnnotatorEngineTest::polygonCloses()
{
    QDomDocument doc;
    PolyLineEngine engine(engineOf(
        doc, QStringLiteral(
                 "<engine color='#007eee' points='-1'><annotation type='Polygon' innerColor='#00ff00'/></engine>")));
    click(engine, 0.1, 0.1);
    click(engine, 0.5, 0.1);
    click(engine, 0.5, 0.5);
    QVERIFY(!engine.creationCompleted());
    // Only 0.004 away from the first point in both directions, so the click closes the shape. It
    // is not stored, which is why three points remain.
    click(engine, 0.104, 0.104);
    QVERIFY(engine.creationCompleted());
    QCOMPARE(engine.points().count(), 3);
    const QList<Owned> list = own(engine.end());
    QCOMPARE(list.count(), 1);
    auto *line = static_cast<LineAnnotation *>(list.first().get());
    // A polygon is closed through its flag, without repeating the first point at the end, and a
    // closed shape does receive the inner colour.
    QVERIFY(line->lineClosed());
    QCOMPARE(line->lineInnerColor(), QColor(Qt::green));
    QCOMPARE(line->linePoints().count(), 3);
}

// Checks the lower limits: when a click may close a shape, and how many points an annotation
// needs.
void AnnotatorEngineTest::polygonNeedsTwoPoints()
{
    QDomDocument doc;
    PolyLineEngine engine(engineOf(doc, QStringLiteral("<engine points='-1'><annotation type='Polyline'/></engine>")));
    click(engine, 0.1, 0.1);
    // Close enough to the first point to close the shape, but with a single point stored there is
    // nothing to close, so it is added as the second point.
    click(engine, 0.102, 0.102);
    QVERIFY(!engine.creationCompleted());
    QCOMPARE(engine.points().count(), 2);
    // A line with fewer than two points, or of another type, adds nothing.
    QDomDocument other;
    // A count of 1 is reached at the first click. The engine completes as told, and end() is what
    // refuses to make a line from one point.
    PolyLineEngine single(engineOf(other, QStringLiteral("<engine points='1'><annotation type='Line'/></engine>")));
    click(single, 0.1, 0.1);
    QVERIFY(single.creationCompleted());
    QVERIFY(single.end().isEmpty());
    QDomDocument third;
    // Enough points, but an annotation type this engine does not make.
    PolyLineEngine ink(engineOf(third, QStringLiteral("<engine points='2'><annotation type='Ink'/></engine>")));
    click(ink, 0.1, 0.1);
    click(ink, 0.3, 0.1);
    QVERIFY(ink.creationCompleted());
    QVERIFY(ink.end().isEmpty());
}

// Only -1 stands for an open number of points; 0 and other negative counts are never reached and
// do not allow closing either.
void AnnotatorEngineTest::polyZeroPointsNeverCompletes()
{
    for (const char *count : {"0", "-2"}) {
        QDomDocument doc;
        PolyLineEngine engine(
            engineOf(doc, QStringLiteral("<engine points='%1'><annotation type='Line'/></engine>").arg(count)));
        for (int i = 0; i < 6; ++i)
            click(engine, 0.1 * i, 0.1);
        // Back exactly on the first point (0, 0.1) after six clicks; with -1 this would close the
        // shape.
        click(engine, 0.0, 0.1);
        // The count is given as the message, so a failure tells which of the two values was
        // running.
        QVERIFY2(!engine.creationCompleted(), count);
    }
}

// Checks what is drawn before the shape is finished, first as a line to the pointer, then as a
// block.
void AnnotatorEngineTest::polyPreview()
{
    QDomDocument doc;
    PolyLineEngine engine(
        engineOf(doc, QStringLiteral("<engine color='#0000ff' points='3'><annotation type='Line'/></engine>")));
    click(engine, 0.1, 0.5);
    const QRect moved = engine.event(AnnotatorEngine::Move, AnnotatorEngine::Left, 0.9, 0.5, W, H, nullptr);
    // From the stored point at x = 40 to the pointer at x = 360, both at y = 300. The height is a
    // single pixel row, again without a margin for the pen.
    QCOMPARE(moved, QRect(QPoint(40, 300), QPoint(360, 300)));
    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        engine.paint(&painter, W, H, QRect());
    }
    // Two pixels wide towards the moving point.
    QCOMPARE(image.pixelColor(200, 300), QColor(Qt::blue));
    // Five rows below the line, well clear of a pen two pixels wide.
    QCOMPARE(image.pixelColor(200, 305), QColor(Qt::white));

    // block with two points: a dotted box between them.
    QDomDocument blockDoc;
    PolyLineEngine block(
        engineOf(blockDoc,
                 QStringLiteral("<engine color='#0000ff' points='3' block='true'><annotation type='Line'/></engine>")));
    // Three points are asked for, so after two clicks the engine is still incomplete and still
    // draws its preview.
    click(block, 0.1, 0.1);
    click(block, 0.5, 0.5);
    QImage boxImage(400, 600, QImage::Format_ARGB32_Premultiplied);
    boxImage.fill(Qt::white);
    {
        QPainter painter(&boxImage);
        block.paint(&painter, W, H, QRect());
    }
    // The first click, 0.1 * 400 = 40 and 0.1 * 600 = 60, is one corner of the box; the other is
    // at (200, 300).
    QCOMPARE(boxImage.pixelColor(40, 60), QColor(Qt::blue));
    int tinted = 0;
    // These ten pixels lie inside the box. Some but not all of them must be coloured, which tells
    // a dotted drawing from a solid fill and from none at all.
    for (int x = 100; x < 110; ++x)
        tinted += boxImage.pixelColor(x, 150) != QColor(Qt::white) ? 1 : 0;
    QVERIFY2(tinted > 0 && tinted < 10, qPrintable(QString::number(tinted)));
}

// Pixmaps and fonts need an application object, which the generated main() creates before the
// tests run.
QTEST_MAIN(AnnotatorEngineTest)
#include "annotatorenginetest.moc"
