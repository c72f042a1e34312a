// The platform pieces the viewer's bars stand on: pixmap sequences and
// their widget, stateful brushes, accelerator marks, the tool-bar font and
// completion lists of many items.

#include "vacceleratormanager.h"
#include "vcolorscheme.h"
#include "vcompletion.h"
#include "vglobalsettings.h"
#include "viconloader.h"
#include "vpixmapsequence.h"
#include "vpixmapsequencewidget.h"
#include "vstatefulbrush.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class VViewerPiecesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sequenceFrames_data();
    void sequenceFrames();
    void sequenceFromTheme();
    void sequenceWidget();
    void statefulBrush();
    void acceleratorMarks();
    void toolBarFont();
    void completionOfManyItems();
};

void VViewerPiecesTest::sequenceFrames_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("frames");

    QTest::newRow("one row") << QSize(88, 22) << 22 << 4;
    QTest::newRow("two rows") << QSize(44, 44) << 22 << 4;
    // 50 / 22 gives 2 whole columns and 30 / 22 gives 1 whole row, so 2 frames; the leftover
    // strips of 6 and 8 pixels are ignored.
    QTest::newRow("partial frames dropped") << QSize(50, 30) << 22 << 2;
    QTest::newRow("smaller than a frame") << QSize(10, 10) << 22 << 0;
    // A frame size of 0 has to end in an empty sequence, not in a division by zero.
    QTest::newRow("no frame size") << QSize(10, 10) << 0 << 0;
}

void VViewerPiecesTest::sequenceFrames()
{
    QFETCH(QSize, image);
    QFETCH(int, frame);
    QFETCH(int, frames);

    QPixmap big(image);
    big.fill(Qt::red);
    const VPixmapSequence sequence(big, QSize(frame, frame));
    QCOMPARE(sequence.frameCount(), frames);
    QCOMPARE(sequence.isValid(), frames > 0);
    QCOMPARE(sequence.isEmpty(), frames == 0);
    // The empty rows have no last frame to ask for, so these checks apply to non-empty sequences.
    if (frames) {
        QCOMPARE(sequence.frameSize(), QSize(frame, frame));
        QCOMPARE(sequence.frameAt(frames - 1).size(), QSize(frame, frame));
    }
    // Valid indexes run from 0 to frames - 1. For the empty rows this asks for frame 0, which must
    // be null as well.
    QVERIFY(sequence.frameAt(frames).isNull());
    QVERIFY(sequence.frameAt(-1).isNull());
    // A strip that cannot be loaded from its path gives an empty sequence.
    QVERIFY(VPixmapSequence(QStringLiteral("/nonexistent/strip.png"), 22).isEmpty());
}

void VViewerPiecesTest::sequenceFromTheme()
{
    QTemporaryDir dir;
    // The loader is expected to look below a theme search path in the folder named after the frame
    // size, here 22x22/animations.
    const QString animations = dir.path() + QStringLiteral("/hicolor/22x22/animations");
    QVERIFY(QDir().mkpath(animations));
    // Six frames side by side, 132 by 22 pixels, which is where the count of 6 below comes from.
    QImage strip(22 * 6, 22, QImage::Format_ARGB32);
    strip.fill(Qt::blue);
    QVERIFY(strip.save(animations + QStringLiteral("/process-working.png")));
    // The search paths belong to the whole process, so the old ones are kept and put back at the
    // end.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({dir.path()});

    QCOMPARE(VIconLoader::global()->loadPixmapSequence(QStringLiteral("process-working"), 22).frameCount(), 6);
    // The strip exists for size 22; a request for 32 is not answered with a scaled or differently
    // cut one.
    QVERIFY(VIconLoader::global()->loadPixmapSequence(QStringLiteral("process-working"), 32).isEmpty());
    QVERIFY(VIconLoader::global()->loadPixmapSequence(QStringLiteral("missing"), 22).isEmpty());
    // A name with directory parts yields an empty sequence too.
    QVERIFY(VIconLoader::global()->loadPixmapSequence(QStringLiteral("../hicolor/process-working"), 22).isEmpty());
    QIcon::setThemeSearchPaths(oldPaths);
}

void VViewerPiecesTest::sequenceWidget()
{
    VPixmapSequenceWidget widget;
    // 200 is the interval of a widget nobody has configured.
    QCOMPARE(widget.interval(), 200);
    QVERIFY(widget.sequence().isEmpty());
    QPixmap big(66, 22);
    big.fill(Qt::green);
    widget.setSequence(VPixmapSequence(big, QSize(22, 22)));
    // The short interval lets the frame advance soon once the widget is shown.
    widget.setInterval(10);
    QCOMPARE(widget.interval(), 10);
    QCOMPARE(widget.sizeHint(), QSize(22, 22));
    // Three frames are set, yet the widget rests on frame 0 until it is shown.
    QCOMPARE(widget.currentFrame(), 0);
    widget.show();
    // Waits for some frame other than the first instead of a given one, since the number of timer
    // ticks before the check is not fixed.
    QTRY_VERIFY(widget.currentFrame() != 0);
    // Hidden, it stops animating.
    QTimer *timer = widget.findChild<QTimer *>();
    // The timer is found as a child object of the widget; the same object is looked at again after
    // hide().
    QVERIFY(timer && timer->isActive());
    widget.hide();
    QVERIFY(!timer->isActive());
}

void VViewerPiecesTest::statefulBrush()
{
    const VStatefulBrush brush(VColorScheme::Selection, VColorScheme::NormalBackground);
    // For each colour group the brush must agree with a VColorScheme built for that same group and
    // set.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(brush.brush(group).color(), VColorScheme(group, VColorScheme::Selection).background().color());
    QPalette palette;
    // Given a whole palette, the brush goes by the palette's current colour group. Given a widget,
    // it goes by the widget's state, so a disabled widget gets the Disabled brush.
    palette.setCurrentColorGroup(QPalette::Disabled);
    QCOMPARE(brush.brush(palette), brush.brush(QPalette::Disabled));
    QWidget widget;
    widget.setEnabled(false);
    QCOMPARE(brush.brush(&widget), brush.brush(QPalette::Disabled));
    // A text role is looked up among the scheme's foregrounds, a background role among its
    // backgrounds.
    const VStatefulBrush text(VColorScheme::Window, VColorScheme::NormalText);
    QCOMPARE(text.brush(QPalette::Active).color(),
             VColorScheme(QPalette::Active, VColorScheme::Window).foreground().color());
    // A default-constructed brush has no scheme behind it and falls back to black.
    QCOMPARE(VStatefulBrush().brush(QPalette::Active).color(), QColor(Qt::black));
}

void VViewerPiecesTest::acceleratorMarks()
{
    QPushButton button(QStringLiteral("Next"));
    QVERIFY(!VAcceleratorManager::hasNoAccel(&button));
    VAcceleratorManager::setNoAccel(&button);
    QVERIFY(VAcceleratorManager::hasNoAccel(&button));
    // Both calls have to accept null: marking does nothing and the query answers false.
    VAcceleratorManager::setNoAccel(nullptr);
    QVERIFY(!VAcceleratorManager::hasNoAccel(nullptr));
}

void VViewerPiecesTest::toolBarFont()
{
    // Until it is set, the tool-bar font follows the general font. This has to be checked before
    // setToolBarFont(), which changes the shared settings.
    QCOMPARE(VGlobalSettings::toolBarFont(), VGlobalSettings::generalFont());
    QFont small = VGlobalSettings::generalFont();
    small.setPointSize(7);
    VGlobalSettings::setToolBarFont(small);
    QCOMPARE(VGlobalSettings::toolBarFont(), small);
}

void VViewerPiecesTest::completionOfManyItems()
{
    VCompletion completion;
    completion.setOrder(VCompletion::Weighted);
    QStringList items;
    // Distinct names label0 to label49999, each at the position given by its number.
    for (int i = 0; i < 50000; ++i)
        items.append(QStringLiteral("label%1").arg(i));
    completion.setItems(items);
    QCOMPARE(completion.items().size(), 50000);
    // Adding an item that is already there does not grow the list.
    completion.addItem(QStringLiteral("label7"));
    QCOMPARE(completion.items().size(), 50000);
    completion.removeItem(QStringLiteral("label3"));
    // The second removal finds nothing, so the count falls by one in total, to 49999.
    completion.removeItem(QStringLiteral("label3"));
    QCOMPARE(completion.items().size(), 49999);
    // Positions stay right after a removal.
    completion.addItem(QStringLiteral("label49999"), 9);
    // Removing label3 moved the items behind it down by one, so label4 now sits at position 3. A
    // lookup that kept the old positions would put this weight, or the one for label49999, on a
    // neighbour.
    completion.addItem(QStringLiteral("label4"), 5);
    QCOMPARE(completion.allWeightedMatches(QStringLiteral("label49999")).size(), 1);
    // The first half of the pair is the weight given above.
    QCOMPARE(completion.allWeightedMatches(QStringLiteral("label49999")).first().first, 9);
    completion.clear();
    QVERIFY(completion.isEmpty());
    // label1 was in the list before clear(). If its old record survived, this add would be taken
    // for a duplicate and the list would stay empty.
    completion.addItem(QStringLiteral("label1"));
    QCOMPARE(completion.items(), QStringList{QStringLiteral("label1")});
}

QTEST_MAIN(VViewerPiecesTest)

#include "vviewerpiecestest.moc"
