// The view's vertical scroll bar: the rows of its mark lines and their
// painting, the mapping of mini-map presses, the drag tooltip, the
// middle-click signal, the rebuild timer and the document miniature
// (sizes, pixels, selection and line markers).

#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "viewfixture.h"

#include <vurl.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <functional>

using namespace ViewFixture;

namespace
{
// A sub-control of the bar as its style places it now.
QRect subControl(ZazodScrollBar *bar, QStyle::SubControl control)
{
    // QScrollBar's own initStyleOption() is protected, so the option is filled in here from the
    // public getters. A value left out would place the slider wrongly.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
}

QRect grooveOf(ZazodScrollBar *bar)
{
    // The groove is the track in which the slider moves, without the arrow buttons that a style
    // may add.
    return subControl(bar, QStyle::SC_ScrollBarGroove);
}

QRect sliderOf(ZazodScrollBar *bar)
{
    return subControl(bar, QStyle::SC_ScrollBarSlider);
}

// Resizes the bar, outside the view's layout, so that its groove is
// grooveHeight pixels high.
void setGrooveHeight(ZazodScrollBar *bar, int grooveHeight)
{
    // The part of the bar outside the groove depends on the style and may change with the height,
    // so it is measured again each round. With a height of 200 and a groove of 160, a groove of 11
    // needs 11 + 40 = 51.
    for (int i = 0; i < 3; ++i) {
        const int extra = bar->height() - grooveOf(bar).height();
        // qMax keeps the height from going below zero when a style reports a groove taller than
        // the bar.
        bar->resize(bar->width(), qMax(0, grooveHeight + extra));
        if (grooveOf(bar).height() == grooveHeight)
            return;
    }
}

// Paints the mini-map once, which measures the groove, and rebuilds the
// miniature from that measure.
QImage rebuiltMap(ZazodScrollBar *bar)
{
    bar->grab();
    // Called directly, so the test does not have to wait for the rebuild timer.
    bar->updatePixmap();
    return bar->miniMapPixmap().toImage();
}

// What a failed colour check prints: both colours with their alpha.
QString colours(const QColor &actual, const QColor &expected)
{
    // HexArgb puts the alpha first, as #AARRGGBB.
    return actual.name(QColor::HexArgb) + QStringLiteral(" against ") + expected.name(QColor::HexArgb);
}

// Colours read back from a premultiplied image are off by a unit or two.
bool near(const QColor &a, const QColor &b)
{
    // With alpha 180, a channel of 100 is stored as 100 * 180 / 255, rounded to 71, and read back
    // as 71 * 255 / 180, which is about 101. Alpha itself is not scaled, so it gets the tighter
    // limit.
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2
           && qAbs(a.alpha() - b.alpha()) <= 1;
}

// Takes its argument by value, so the caller's colour keeps its alpha.
QColor opaque(QColor color)
{
    color.setAlpha(255);
    return color;
}

// The colour the miniature is expected to use for selected text: the palette's highlighted text
// colour at alpha 180.
QColor selectionColor(ZazodScrollBar *bar)
{
    QColor color = bar->palette().color(QPalette::HighlightedText);
    color.setAlpha(180);
    return color;
}
}

class ZazodScrollBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markRows_data();
    void markRows();
    void marksSharingRowDrawOneLine();
    void degenerateGrooveAndSingleLine();
    void marksPaintAroundSlider();
    void miniMapYMapping();
    void dragTooltip();
    void middleClickReportsOnce();
    void rebuildTriggers();
    void pixmapSize_data();
    void pixmapSize();
    void characterAlpha_data();
    void characterAlpha();
    void characterColourSources();
    void selectionInMap();
    void markersFollowTheirLines();
    void markerColoursAndLargeDocuments();
    void scrollPastEndLeavesRowsTransparent();
};

void ZazodScrollBarTest::markRows_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("markLine");
    QTest::addColumn<bool>("scrollPastEnd");

    // 101 lines leave 100 steps between the first and the last, so the mark line reads as a
    // percentage of the groove.
    QTest::newRow("first line on the groove's top") << 101 << 0 << false;
    QTest::newRow("middle line") << 101 << 50 << false;
    QTest::newRow("last line on the groove's bottom") << 101 << 100 << false;
    QTest::newRow("scroll past end, last line") << 101 << 100 << true;
    QTest::newRow("scroll past end, middle line") << 101 << 50 << true;
}

// Computes the expected row from the groove and compares it with the cached one, with and without
// the extra rows of scrolling past the end.
void ZazodScrollBarTest::markRows()
{
    QFETCH(int, lines);
    QFETCH(int, markLine);
    QFETCH(bool, scrollPastEnd);

    Fixture f(numberedLines(lines));
    // Set in both cases, so the test does not depend on the configured default.
    f.view->config()->setScrollPastEnd(scrollPastEnd);
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setMarksShown(true);
    f.doc->addMark(markLine, Penna::MarkInterface::markType01);
    // Painting is what fills markLines(), so the bar has to be grabbed before they are read.
    bar->grab();

    const QRect groove = grooveOf(bar);
    int n = lines - 1;
    if (scrollPastEnd)
        n = lines + f.area()->linesDisplayed() - f.view->config()->autoCenterLines() - 2;
    const int row = groove.top() + int(double(markLine) / n * (groove.height() - 1));
    QCOMPARE(bar->markLines().keys(), QList<int>{row});
    QCOMPARE(bar->markLines().value(row), ZazodRendererConfig::global()->lineMarkerColor(1));
    if (!scrollPastEnd && markLine == lines - 1)
        QCOMPARE(row, groove.bottom());
    if (scrollPastEnd && markLine == lines - 1)
        QVERIFY2(row < groove.bottom() - 1, "the rows are compressed toward the top");
}

void ZazodScrollBarTest::marksSharingRowDrawOneLine()
{
    Fixture f(numberedLines(5000));
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setMarksShown(true);
    f.doc->addMark(10, Penna::MarkInterface::markType01);
    // Another mark type on a line of the same row. markLines() is keyed by row, so only one entry
    // and one colour remain.
    f.doc->addMark(11, Penna::MarkInterface::markType02);
    f.doc->addMark(4000, Penna::MarkInterface::markType01);
    bar->grab();
    QCOMPARE(bar->markLines().size(), 2);

    // A mark change empties the cache; the next paint fills it again.
    f.doc->removeMark(4000, Penna::MarkInterface::markType01);
    QCOMPARE(bar->markLines().size(), 0);
    bar->grab();
    QCOMPARE(bar->markLines().size(), 1);
}

void ZazodScrollBarTest::degenerateGrooveAndSingleLine()
{
    {
        Fixture f(numberedLines(50));
        ZazodScrollBar *bar = f.area()->verticalScrollBar();
        bar->setMarksShown(true);
        f.doc->addMark(20, Penna::MarkInterface::markType01);
        // With one pixel the height minus one is 0, and there is nothing to spread the lines over.
        setGrooveHeight(bar, 1);
        // setGrooveHeight() gives up after three rounds without reporting it, so the height is
        // checked before the result is relied on.
        QVERIFY2(grooveOf(bar).height() <= 1,
                 qPrintable(QStringLiteral("groove height %1").arg(grooveOf(bar).height())));
        bar->grab();
        QVERIFY2(bar->markLines().isEmpty(), "a groove of one pixel draws no marks");
    }
    {
        // One visible line: the rows would divide by zero.
        Fixture f(QStringList{QStringLiteral("only")});
        ZazodScrollBar *bar = f.area()->verticalScrollBar();
        bar->setMarksShown(true);
        f.doc->addMark(0, Penna::MarkInterface::markType01);
        bar->grab();
        QCOMPARE(bar->markLines().size(), 0);
    }
}

void ZazodScrollBarTest::marksPaintAroundSlider()
{
    Fixture f(numberedLines(400));
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setMarksShown(true);
    const QColor color(QStringLiteral("#ff00ff"));
    // The renderer config is global, so a test that compares mark colours has to ask it for them,
    // as markRows does.
    ZazodRendererConfig::global()->setLineMarkerColor(color, Penna::MarkInterface::markType01);
    f.doc->addMark(0, Penna::MarkInterface::markType01);
    f.doc->addMark(300, Penna::MarkInterface::markType01);
    const QImage image = bar->grab().toImage();
    QCOMPARE(bar->markLines().size(), 2);

    const QRect slider = sliderOf(bar);
    for (int row : bar->markLines().keys()) {
        const int w = image.width();
        // Clear of the slider, the line runs across the whole width, so the middle pixel has its
        // colour.
        if (row < slider.top() || row > slider.bottom()) {
            QCOMPARE(image.pixelColor(w / 2, row), color);
        } else {
            // On the slider only a stub at each side is painted, at least 2 pixels wide. A bar of
            // 16 with a slider of 10 gives stubs of 3.
            const int stub = qMax(2, (w - slider.width()) / 2);
            QCOMPARE(image.pixelColor(0, row), color);
            QCOMPARE(image.pixelColor(w - 1, row), color);
            // The pixel just inside the left stub must not be painted. The second condition drops
            // the check in a narrow bar: with width 6 and stubs of 2, pixel 4 already belongs to
            // the right stub.
            QVERIFY2(image.pixelColor(stub + 2, row) != color || stub + 2 >= w - stub,
                     "the slider stays visible between the stubs");
        }
    }
}

void ZazodScrollBarTest::miniMapYMapping()
{
    // Few lines: the miniature is shorter than the groove, so there is
    // shaded room below it.
    Fixture f(numberedLines(20));
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setShowMiniMap(true);
    rebuiltMap(bar);
    // rebuiltMap() painted before the miniature was built; this paints again with the miniature in
    // place.
    bar->grab();

    const QRect groove = grooveOf(bar);
    const int docTop = groove.top() + 1;
    // The miniature is drawn at up to twice its height, limited by the groove, less one pixel at
    // each end. Its 20 rows give 40 - 2 = 38 in a taller groove.
    const int docHeight = qMin(groove.height(), 2 * bar->miniMapPixmap().height()) - 2;
    // Without room below the miniature, the press checked there would have nowhere to land.
    QVERIFY2(docHeight < groove.height() - 2,
             qPrintable(QStringLiteral("document height %1, groove height %2").arg(docHeight).arg(groove.height())));

    // Positions outside the groove come back unchanged. When the groove starts at 0 there is
    // nothing above it in the bar to test.
    if (groove.top() > 0)
        QCOMPARE(bar->minimapYToStdY(groove.top() - 1), groove.top() - 1);
    QCOMPARE(bar->minimapYToStdY(groove.bottom() + 1), groove.bottom() + 1);
    QCOMPARE(bar->minimapYToStdY(groove.top()), groove.top() + 1);
    // A press in the room below the miniature is taken as one near the groove's end, one pixel
    // inside it.
    QCOMPARE(bar->minimapYToStdY(docTop + docHeight + 2), groove.bottom() - 1);
    const int y = docTop + docHeight / 2;
    // Inside the miniature the position is stretched to the groove. With top 0, groove 200 and
    // document 38, y is 20 and maps to 19 * 200 / 38 = 100, the middle of the groove.
    QCOMPARE(bar->minimapYToStdY(y), groove.top() + (y - docTop) * groove.height() / docHeight);

    // The whole-document flag draws nothing different.
    const QImage before = bar->grab().toImage();
    bar->setWholeDocumentMap(!bar->wholeDocumentMap());
    QCOMPARE(bar->grab().toImage(), before);
}

void ZazodScrollBarTest::dragTooltip()
{
    Fixture f(numberedLines(200));
    f.setRows(10);
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    f.area()->scrollLines(20);
    // Lets posted events run, so that the slider's place is measured after the scrolling has
    // settled.
    QCoreApplication::processEvents();

    // The press has to hit the slider itself; on the groove it would not begin a drag.
    const QPoint slider = sliderOf(bar).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, slider);
    QTRY_VERIFY(QToolTip::isVisible());
    // Lines are counted from 0 inside and shown from 1. The end position goes through
    // toRealCursor() before its line is used.
    const QString expected = QStringLiteral("<center>%1<br/>&#x2014;<br/>%2</center>")
                                 .arg(f.area()->startLine() + 1)
                                 .arg(f.area()->toRealCursor(f.area()->endPos()).line() + 1);
    QCOMPARE(QToolTip::text(), expected);
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("<center>21<br/>")), qPrintable(QToolTip::text()));

    // A drag renews it at the anchor, with the lines shown then.
    QTest::mouseMove(bar, slider + QPoint(0, 20));
    // This event names the left button as held, which makes it a drag whatever QTest::mouseMove()
    // reports about buttons.
    QMouseEvent move(QEvent::MouseMove, slider + QPoint(0, 20), bar->mapToGlobal(slider + QPoint(0, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    QVERIFY2(f.area()->startLine() > 20, qPrintable(QStringLiteral("start line %1").arg(f.area()->startLine())));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("<center>%1<br/>&#x2014;<br/>%2</center>")
                                       .arg(f.area()->startLine() + 1)
                                       .arg(f.area()->toRealCursor(f.area()->endPos()).line() + 1));
    // Ends the drag before the fixture goes away.
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, slider + QPoint(0, 20));
}

void ZazodScrollBarTest::middleClickReportsOnce()
{
    Fixture f(numberedLines(500));
    f.setRows(10);
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    QSignalSpy spy(bar, &ZazodScrollBar::sliderMMBMoved);
    const QRect groove = grooveOf(bar);

    // A middle press near the bottom of the groove moves the slider there, and this change of
    // value is the one to be reported.
    QTest::mousePress(bar, Qt::MiddleButton, Qt::NoModifier, QPoint(bar->width() / 2, groove.bottom() - 2));
    QTest::mouseRelease(bar, Qt::MiddleButton, Qt::NoModifier, QPoint(bar->width() / 2, groove.bottom() - 2));
    QCOMPARE(spy.count(), 1);
    QVERIFY2(spy.at(0).at(0).toInt() > 0, qPrintable(QStringLiteral("value %1").arg(spy.at(0).at(0).toInt())));
    QCOMPARE(spy.at(0).at(0).toInt(), bar->value());
    // After the release a change of value is no longer the user's middle click and must not be
    // reported.
    bar->setValue(5);
    QCOMPARE(spy.count(), 1);

    // A middle press that moves nothing keeps the flag until its release.
    bar->setValue(bar->maximum());
    // Clears the first click's signal, so that the counts below belong to the second press alone.
    spy.clear();
    QTest::mousePress(bar, Qt::MiddleButton, Qt::NoModifier, QPoint(bar->width() / 2, groove.bottom() - 1));
    QCOMPARE(spy.count(), 0);
    // The press itself moved nothing, so this is the first change while the flag is set: 7 is
    // reported and the flag is used up, and the 9 that follows stays silent.
    bar->setValue(7);
    bar->setValue(9);
    QTest::mouseRelease(bar, Qt::MiddleButton, Qt::NoModifier, QPoint(bar->width() / 2, groove.bottom() - 1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 7);
}

void ZazodScrollBarTest::rebuildTriggers()
{
    Fixture f(numberedLines(30));
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    QTimer &timer = bar->pixmapRebuildTimer();
    QCOMPARE(timer.interval(), 300);
    QVERIFY(timer.isSingleShot());

    // Off: a rebuild does nothing, and the sources start no timer.
    QTest::qWait(30);
    bar->updatePixmap();
    QVERIFY(bar->miniMapPixmap().isNull());
    // Stopped first, so that an active timer below could only come from the inserted text.
    timer.stop();
    f.doc->insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
    QVERIFY(!timer.isActive());

    bar->setShowMiniMap(true);
    // Stops the timer before the change, so an active timer afterwards can only have been started
    // by that change.
    const auto startedBy = [&](const std::function<void()> &change) {
        timer.stop();
        change();
        return timer.isActive();
    };
    QVERIFY2(startedBy([&] { f.doc->insertText(Penna::Cursor(1, 0), QStringLiteral("y")); }), "text change");
    QVERIFY2(startedBy([&] { f.view->setSelection(Penna::Range(0, 0, 2, 1)); }), "selection change");
    QVERIFY2(startedBy([&] {
                 f.view->textFolding().newFoldingRange(Penna::Range(3, 0, 6, 2), Zazod::TextFolding::IsFolded);
             }),
             "folding change");
    // The signal is emitted from here in the view's place; the bar has to be connected to it.
    QVERIFY2(startedBy([&] { emit f.view->delayedUpdateOfView(); }), "delayed view update");

    timer.stop();
    timer.start();
    // So far the changes have only started the timer. The miniature is built when it runs out,
    // well within the 2000 ms allowed below.
    QVERIFY(bar->miniMapPixmap().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!bar->miniMapPixmap().isNull(), 2000);
}

// G is the groove height, T the number of lines and S the character step. The widths come to 8
// columns of margin plus 100 / S in whole numbers: 108 for S 1, 58 for S 2 and 24 for S 6.
void ZazodScrollBarTest::pixmapSize_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("grooveHeight");
    QTest::addColumn<QSize>("size");

    QTest::newRow("few lines in a tall bar") << 5 << 200 << QSize(108, 5);
    // 22 is exactly twice 11, where the reduction sets in: S is 22 / 11 = 2, and 22 / 2 gives 11
    // rows. The next row, with 21 lines, lies just below that limit.
    QTest::newRow("G 11, T 22: two lines a row") << 22 << 11 << QSize(58, 11);
    QTest::newRow("T below 2G: a row a line") << 21 << 11 << QSize(108, 21);
    // 100 lines are far more than twice 10, but a groove this low is not used for reducing.
    QTest::newRow("G 10: a row a line") << 100 << 10 << QSize(108, 100);
    QTest::newRow("tiny groove taken as 5") << 12 << 2 << QSize(108, 12);
    // 10000 / 15 gives 666 lines, and 666 / 100 gives S 6, so there are 666 / 6 = 111 rows. A line
    // step of 14 would still give 714 / 100 = 7.
    QTest::newRow("T 10000, G 100: line step 15, S 6") << 10000 << 100 << QSize(24, 111);
}

void ZazodScrollBarTest::pixmapSize()
{
    QFETCH(int, lines);
    QFETCH(int, grooveHeight);
    QFETCH(QSize, size);

    Fixture f(numberedLines(lines));
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setShowMiniMap(true);
    // The groove has to have its height before the rebuild, which takes the row count from it.
    setGrooveHeight(bar, grooveHeight);
    rebuiltMap(bar);
    QCOMPARE(bar->miniMapPixmap().size(), size);
}

void ZazodScrollBarTest::characterAlpha_data()
{
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<int>("alpha");

    QTest::newRow("W") << QChar('W') << 238;
    QTest::newRow("i") << QChar('i') << 149;
    QTest::newRow("@") << QChar('@') << 248;
    QTest::newRow("space") << QChar(' ') << 0;
    QTest::newRow("24") << QChar(24) << 255;
    QTest::newRow("26") << QChar(26) << 255;
    QTest::newRow("other control") << QChar(9) << 0;
    QTest::newRow("127") << QChar(127) << 0;
    QTest::newRow("160") << QChar(160) << 0;
    QTest::newRow("outside Latin-1") << QChar(0x4e2d) << 1;
    // The first code past the 256 entries that the loop in characterAlpha reaches the end of; it
    // gets the same faint alpha as other characters outside Latin-1.
    QTest::newRow("256") << QChar(256) << 1;
}

void ZazodScrollBarTest::characterAlpha()
{
    QFETCH(QChar, ch);
    QFETCH(int, alpha);

    Fixture f(numberedLines(1));
    int index = 0;
    // With no runs and no decorations the fallback colour is used, so only the alpha depends on
    // the character. index is a variable because charColor() may advance it.
    const QColor color = f.area()->verticalScrollBar()->charColor({}, index, {}, Qt::black, 0, ch);
    QCOMPARE(color.alpha(), alpha);

    // The codes 192 to 255, the accented letters of Latin-1 for the most part, must all be clearly
    // visible in the miniature.
    for (int code = 192; code < 256; ++code)
        QVERIFY2(ZazodScrollBar::characterOpacity[code] >= 132, qPrintable(QString::number(code)));
}

// Checks the order in which a colour is looked for: the background of a decoration, then its
// foreground, then the attribute run, then the fallback.
void ZazodScrollBarTest::characterColourSources()
{
    Fixture f(numberedLines(1));
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    const QColor fallback(QStringLiteral("#123456"));

    QTextLayout::FormatRange withBackground;
    withBackground.start = 0;
    withBackground.length = 2;
    withBackground.format.setForeground(QColor(Qt::green));
    withBackground.format.setBackground(QColor(Qt::red));
    QTextLayout::FormatRange foregroundOnly;
    foregroundOnly.start = 2;
    foregroundOnly.length = 2;
    foregroundOnly.format.setForeground(QColor(Qt::blue));

    int index = 0;
    // Column 1 lies in the first range, which has both colours, and the background wins: red, not
    // green. rgb() leaves out the alpha, which depends on the character.
    QCOMPARE(bar->charColor({}, index, {withBackground, foregroundOnly}, fallback, 1, 'W').rgb(),
             QColor(Qt::red).rgb());
    QCOMPARE(bar->charColor({}, index, {withBackground, foregroundOnly}, fallback, 3, 'W').rgb(),
             QColor(Qt::blue).rgb());
    // Column 5 is past the range, which covers only columns 0 and 1.
    QCOMPARE(bar->charColor({}, index, {withBackground}, fallback, 5, 'W').rgb(), fallback.rgb());

    // A run that starts after x still gives its colour while x is below its end.
    const QVector<Zazod::TextLineData::Attribute> runs{Zazod::TextLineData::Attribute(0, 2, 0),
                                                       Zazod::TextLineData::Attribute(6, 3, 0)};
    const QColor runColor = f.view->renderer()->attribute(0)->foreground().color();
    index = 0;
    // The first run ends at 2 and is passed over, which moves index to 1. The second covers 6 to
    // 8, and 4 is below its end at 9, so its colour is used.
    QCOMPARE(bar->charColor(runs, index, {}, fallback, 4, 'W').rgb(), runColor.rgb());
    QCOMPARE(index, 1);
    // Column 9 is the end of the last run and no longer part of it, so the fallback applies.
    QCOMPARE(bar->charColor(runs, index, {}, fallback, 9, 'W').rgb(), fallback.rgb());
}

void ZazodScrollBarTest::selectionInMap()
{
    Fixture f(QStringList{QStringLiteral("abc"), QStringLiteral(" \t \t"), QStringLiteral("WWWW")});
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setShowMiniMap(true);
    f.view->setSelection(Penna::Range(0, 2, 1, 2));
    const QImage image = rebuiltMap(bar);
    QCOMPARE(image.size(), QSize(108, 3));
    const QColor selection = selectionColor(bar);

    // The selected last character fills the row to column 99, over the text.
    QVERIFY2(image.pixelColor(8, 0).alpha() > 192,
             qPrintable(QStringLiteral("alpha %1").arg(image.pixelColor(8, 0).alpha())));
    // Column 50 is far beyond the three characters, so only the fill to the end of the line can
    // have coloured it.
    QVERIFY2(near(image.pixelColor(50, 0), selection), qPrintable(colours(image.pixelColor(50, 0), selection)));
    QVERIFY2(near(image.pixelColor(99, 0), selection), qPrintable(colours(image.pixelColor(99, 0), selection)));
    QCOMPARE(image.pixelColor(100, 0).alpha(), 0);
    // Blanks draw nothing; their selection still marks column 8.
    // Two selected blanks draw it twice.
    QVERIFY2(near(opaque(image.pixelColor(8, 1)), opaque(selection)),
             qPrintable(colours(opaque(image.pixelColor(8, 1)), opaque(selection))));
    // One drawing would leave an alpha of 180. The second covers part of what is left: 180 + 180 *
    // 75 / 255 is about 233.
    QVERIFY2(image.pixelColor(8, 1).alpha() > 180,
             qPrintable(QStringLiteral("alpha %1").arg(image.pixelColor(8, 1).alpha())));
    QCOMPARE(image.pixelColor(9, 1).alpha(), 0);
    QCOMPARE(image.pixelColor(10, 1).alpha(), 0);
    // An unselected line shows its text.
    QCOMPARE(image.pixelColor(8, 2).alpha(), 238);
    // 238 is the alpha of "W" from characterAlpha. Four of them take columns 8 to 11, so column 12
    // is empty.
    QCOMPARE(image.pixelColor(11, 2).alpha(), 238);
    QCOMPARE(image.pixelColor(12, 2).alpha(), 0);
}

void ZazodScrollBarTest::markersFollowTheirLines()
{
    // T 10000 and G 100 give line step 15 and character step 6: 111 rows.
    // The text of the lines reaches the last row, and so must their
    // markers; every line of a new text is marked modified.
    Fixture f(numberedLines(10000));
    // Makes sure that a marker is due at the very end of the text; otherwise an empty last row
    // would prove nothing.
    QVERIFY(f.doc->plainZazodTextLine(9999)->markedAsModified());
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setShowMiniMap(true);
    setGrooveHeight(bar, 100);
    const QImage image = rebuiltMap(bar);
    QCOMPARE(image.size(), QSize(24, 111));
    for (int row = 0; row < image.height(); ++row) {
        QVERIFY2(image.pixelColor(8, row).alpha() > 0, qPrintable(QStringLiteral("text on row %1").arg(row)));
        // Column 3 is the middle of the marker's columns 2 to 4, and column 8 is the first of the
        // text.
        QVERIFY2(image.pixelColor(3, row).alpha() == 255, qPrintable(QStringLiteral("marker on row %1").arg(row)));
    }
}

void ZazodScrollBarTest::markerColoursAndLargeDocuments()
{
    {
        Fixture f(numberedLines(10));
        QTemporaryDir dir;
        QVERIFY(f.doc->saveAs(VUrl::fromLocalFile(dir.filePath(QStringLiteral("a.txt")))));
        f.doc->insertText(Penna::Cursor(4, 0), QStringLiteral("x"));
        ZazodScrollBar *bar = f.area()->verticalScrollBar();
        bar->setShowMiniMap(true);
        const QImage image = rebuiltMap(bar);
        // The style can be null; the background then comes from the palette's base colour.
        const Penna::Attribute::Ptr normal = f.doc->defaultStyle(Penna::HighlightInterface::dsNormal);
        const QColor background = normal ? normal->background().color() : bar->palette().color(QPalette::Base);

        const QColor modified = image.pixelColor(3, 4);
        QCOMPARE(modified.hsvHue(), ZazodRendererConfig::global()->modifiedLineColor().hsvHue());
        QCOMPARE(modified.hsvSaturation(), 255);
        // Only the hue comes from the configured colour. The brightness follows the background: a
        // white one of 255 gives 255 - 85 = 170, a black one gives 255.
        QCOMPARE(modified.value(), 255 - background.value() / 3);
        const QColor saved = image.pixelColor(3, 3);
        QCOMPARE(saved.hsvHue(), ZazodRendererConfig::global()->savedLineColor().hsvHue());
        // The saturation is worked out again from 8-bit channels, so 100 can come back off by one.
        QVERIFY2(qAbs(saved.hsvSaturation() - 100) <= 1,
                 qPrintable(QStringLiteral("saturation %1").arg(saved.hsvSaturation())));
        QCOMPARE(saved.value(), 255 - background.value() / 3);
        // Columns 2 to 4 of the line's own row.
        QCOMPARE(image.pixelColor(2, 4), modified);
        QCOMPARE(image.pixelColor(4, 4), modified);
        QCOMPARE(image.pixelColor(1, 4).alpha(), 0);
        QCOMPARE(image.pixelColor(5, 4).alpha(), 0);
    }
    {
        // 50000 is the first line count without markers, so this tests the limit itself.
        Fixture f(numberedLines(50000));
        ZazodScrollBar *bar = f.area()->verticalScrollBar();
        bar->setShowMiniMap(true);
        const QImage image = rebuiltMap(bar);
        QVERIFY(!image.isNull());
        for (int row = 0; row < image.height(); ++row)
            QVERIFY2(image.pixelColor(3, row).alpha() == 0, "no markers from 50000 lines on");
    }
}

void ZazodScrollBarTest::scrollPastEndLeavesRowsTransparent()
{
    Fixture f(numberedLines(10));
    f.view->config()->setScrollPastEnd(true);
    // Lets the view and the bar take up the new setting before pageStep() and the miniature depend
    // on it.
    QCoreApplication::processEvents();
    ZazodScrollBar *bar = f.area()->verticalScrollBar();
    bar->setShowMiniMap(true);
    const QImage image = rebuiltMap(bar);
    // The rows past the end count as well: a page step of 25 gives 35 rows for 10 lines.
    QCOMPARE(image.height(), 10 + bar->pageStep());
    // With a page step of 0 the loop below would have no rows to look at and would pass without
    // testing anything.
    QVERIFY2(bar->pageStep() > 0, qPrintable(QStringLiteral("page step %1").arg(bar->pageStep())));
    QVERIFY2(image.pixelColor(8, 9).alpha() > 0, "row 9 is transparent");
    // Goes over the full width, so a marker or a selection drawn past the text would be found too.
    for (int row = 10; row < image.height(); ++row) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixelColor(x, row).alpha() == 0, "rows past the text stay transparent");
    }
}

QTEST_MAIN(ZazodScrollBarTest)

#include "orvikscrollbartest.moc"
