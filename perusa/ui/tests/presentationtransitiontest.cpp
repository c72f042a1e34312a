/*
 * Checks how a presentation turns a page transition into a list of rectangles to repaint, and how
 * a timer works through that list. A data row supplies plain numbers, transition() builds a
 * PageTransition from them, widgetOfSize() gives the widget its size, and initTransition() fills
 * the list, multiplier and delay that the tests compare. Shuffled transitions are compared with a
 * separate model of the random generator, so both sides must start from the same seed. The default
 * transitions are checked by number, with a scripted source standing in for the random draw. The
 * document, action collection and widget are rebuilt around each test, while the settings are
 * prepared once at the start.
 */
#include "presentationwidget.h"
#include "presentationwidget_p.h"

#include "document.h"
#include "fixturehost.h"
#include "settings.h"

#include "vactioncollection.h"
#include "vmessagebox.h"
#include "vrandom.h"

#include <QApplication>
#include <QPointer>
#include <QRegion>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

using Perusa::PageTransition;

// QTest::addColumn and QFETCH find a column's type through the meta-type system, so the type of
// the head and tail columns is declared to it.
Q_DECLARE_METATYPE(QList<QRect>)

namespace
{
// Takes plain integers and casts them, so that a data row can also ask for types such as 7 and 12.
// The default duration of 1 is one second: every expected delay below is 1000 ms divided by the
// number of steps.
PageTransition transition(int type, int alignment = 0, int direction = 0, int angle = 0, int duration = 1)
{
    PageTransition t{PageTransition::Type(type)};
    t.setAlignment(PageTransition::Alignment(alignment));
    t.setDirection(PageTransition::Direction(direction));
    t.setAngle(angle);
    t.setDuration(duration);
    return t;
}

// The POSIX generator behind drand48, written out on its own:
// X' = (0x5DEECE66D X + 0xB) mod 2^48, seeded as srand48 does.
class Rand48Model
{
public:
    // Only the low 32 bits of the seed are kept, and they go above the fixed low 16 bits. Seed 1
    // therefore starts the state at 0x1330E.
    explicit Rand48Model(long seed)
        : m_x((quint64(quint32(seed)) << 16) | 0x330E)
    {
    }
    double next()
    {
        // The product can exceed 64 bits, but unsigned arithmetic wraps modulo 2^64, which leaves
        // the low 48 bits correct for the mask.
        m_x = (0x5DEECE66DULL * m_x + 0xBULL) & ((1ULL << 48) - 1);
        // A 48-bit state fits a double exactly, so the result is at least 0 and stays below 1.
        // Scaled by 1900 and truncated, it gives an index from 0 to 1899.
        return double(m_x) / double(1ULL << 48);
    }

private:
    quint64 m_x;
};

// Kept at file scope because fromSequence() takes no arguments; a test fills it before asking for
// a random transition.
QList<int> sequence;
int fromSequence()
{
    // An exhausted list yields 0, which is horizontal blinds and not Random, so a redraw past the
    // end of the list still comes to an end.
    return sequence.isEmpty() ? 0 : sequence.takeFirst();
}
}

// The rectangle lists, steps and defaults of the presentation's transitions.
class PresentationTransitionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() before and cleanup() after each test function, and again for each data
    // row, so no row sees a timer or rectangle list left by the one before.
    void init();
    void cleanup();

    void rectangleLists_data();
    void rectangleLists();
    void animatedListsCoverTheWidget_data();
    void animatedListsCoverTheWidget();
    void notAnimated_data();
    void notAnimated();
    void tooSmallForOneStepShowsAtOnce_data();
    void tooSmallForOneStepShowsAtOnce();
    void stepsRepaintTheMultiplierEachDelay();
    void newTransitionReplacesTheRest();
    void dissolveAndGlitterSwapWithDrand48_data();
    void dissolveAndGlitterSwapWithDrand48();
    void defaultTable_data();
    void defaultTable();
    void randomResolvesIntoTheTable();

private:
    PresentationWidgetPrivate *widgetOfSize(int width, int height);

    QTemporaryDir *m_dir = nullptr;
    Perusa::Document *m_document = nullptr;
    VActionCollection *m_collection = nullptr;
    // Becomes null when the widget is destroyed, by whatever route. widgetOfSize() relies on that
    // to know when a new one is needed.
    QPointer<PresentationWidget> m_widget;
};

void PresentationTransitionTest::initTestCase()
{
    // Names a settings file of the test's own, before any widget is created.
    Perusa::Settings::instance(QStringLiteral("presentationtransitiontestrc"));
    // Marks the message as not to be shown again, so that no box waits for an answer while the
    // tests run.
    VMessageBox::saveDontShowAgainContinue(QStringLiteral("presentationInfo"));
}

void PresentationTransitionTest::init()
{
    // The directory comes first because its path is handed to the back-end when the document is
    // opened.
    m_dir = new QTemporaryDir;
    m_document = new Perusa::Document(nullptr);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 3 600 800\n"));
    m_collection = new VActionCollection(this);
}

void PresentationTransitionTest::cleanup()
{
    // The widget was given the document and the collection, so it goes before them, and the
    // directory goes last. Deleting is harmless when a test made no widget, since the pointer is
    // then null.
    delete m_widget.data();
    delete m_collection;
    delete m_document;
    delete m_dir;
    // Takes the scripted source out again, even when a test stopped at a failed check, so that it
    // cannot feed later tests.
    VRandom::setTestSource(nullptr);
}

// Returns the private part of a widget with exactly this client size, creating the widget on the
// first call after init(). The size has to be settled before initTransition(), because the
// rectangles are computed from it.
PresentationWidgetPrivate *PresentationTransitionTest::widgetOfSize(int width, int height)
{
    if (!m_widget)
        m_widget = new PresentationWidget(nullptr, m_document, m_collection);
    // A window that is maximized or full screen does not take its size from resize(), so the state
    // is cleared first.
    m_widget->setWindowState(Qt::WindowNoState);
    // Lowers the minimum so that widths and heights of a few pixels are not raised by the widget's
    // own limit.
    m_widget->setMinimumSize(1, 1);
    m_widget->resize(width, height);
    return PresentationWidgetPrivate::get(m_widget);
}

// The head and tail columns are the first and last rectangles of the expected list, and count is
// its full length. Count divided by multiplier is the number of steps, and the delay is 1000 ms
// over the steps, cut to whole milliseconds: 200 / 2 = 100 steps give 10 ms.
void PresentationTransitionTest::rectangleLists_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QList<QRect>>("head");
    QTest::addColumn<QList<QRect>>("tail");

    // Two bands per step move from the edges to the middle. Half the width, 960, over 100 steps is
    // 9.6 pixels; the edges are cut to whole pixels, 0, 9, 19, so the first band is 9 wide and the
    // second 10.
    QTest::newRow("split horizontal inward")
        << 1920 << 1080 << 1 << 0 << 0 << 0 << 200 << 2 << 10
        << QList<QRect>{QRect(0, 0, 9, 1080), QRect(1911, 0, 9, 1080), QRect(9, 0, 10, 1080), QRect(1901, 0, 10, 1080)}
        << QList<QRect>{QRect(950, 0, 10, 1080), QRect(960, 0, 10, 1080)};
    // The steps run in reverse order, but within a step the left band still comes before the right
    // one.
    QTest::newRow("split horizontal outward") << 1920 << 1080 << 1 << 0 << 1 << 0 << 200 << 2 << 10
                                              << QList<QRect>{QRect(950, 0, 10, 1080), QRect(960, 0, 10, 1080)}
                                              << QList<QRect>{QRect(0, 0, 9, 1080), QRect(1911, 0, 9, 1080)};
    // 540 over 75 steps is 7.2 pixels. The last step starts at 74 x 7.2 = 532.8, cut to 532, and
    // so is 8 high, and 1000 / 75 gives 13 ms.
    QTest::newRow("split vertical inward") << 1920 << 1080 << 1 << 1 << 0 << 0 << 150 << 2 << 13
                                           << QList<QRect>{QRect(0, 0, 1920, 7), QRect(0, 1073, 1920, 7)}
                                           << QList<QRect>{QRect(0, 532, 1920, 8), QRect(0, 540, 1920, 8)};
    QTest::newRow("split vertical outward") << 1920 << 1080 << 1 << 1 << 1 << 0 << 150 << 2 << 13
                                            << QList<QRect>{QRect(0, 532, 1920, 8), QRect(0, 540, 1920, 8)}
                                            << QList<QRect>{QRect(0, 0, 1920, 7), QRect(0, 1073, 1920, 7)};
    // The first step's blinds are empty; each later one is as wide as the
    // whole offset so far, from where the previous offset ended.
    QTest::newRow("blinds horizontal") << 1920 << 1080 << 2 << 0 << 0 << 0 << 480 << 8 << 16
                                       << QList<QRect>{QRect(0, 0, 0, 1080),    QRect(240, 0, 0, 1080),
                                                       QRect(480, 0, 0, 1080),  QRect(720, 0, 0, 1080),
                                                       QRect(960, 0, 0, 1080),  QRect(1200, 0, 0, 1080),
                                                       QRect(1440, 0, 0, 1080), QRect(1680, 0, 0, 1080),
                                                       QRect(0, 0, 4, 1080),    QRect(240, 0, 4, 1080)}
                                       << QList<QRect>{QRect(1680 + 232, 0, 236, 1080)};
    // Six blinds of 180 pixels take 480 / 6 = 80 steps of 2.25 pixels. The last step starts at 78
    // x 2.25 = 175.5, cut to 175, and is 79 x 2.25 = 177.75, cut to 177, high.
    QTest::newRow("blinds vertical") << 1920 << 1080 << 2 << 1 << 0 << 0 << 480 << 6 << 12
                                     << QList<QRect>{QRect(0, 0, 1920, 0),   QRect(0, 180, 1920, 0),
                                                     QRect(0, 360, 1920, 0), QRect(0, 540, 1920, 0),
                                                     QRect(0, 720, 1920, 0), QRect(0, 900, 1920, 0),
                                                     QRect(0, 0, 1920, 2),   QRect(0, 180, 1920, 2)}
                                     << QList<QRect>{QRect(0, 900 + 175, 1920, 177)};
    // Four rectangles per step: left, right, top, bottom. With 192 steps a side moves in 5 pixels
    // and the top 2.8125. At the last step the sides meet at 960, so the top and bottom pieces
    // have no width left.
    QTest::newRow("box inward") << 1920 << 1080 << 3 << 0 << 0 << 0 << 768 << 4 << 5
                                << QList<QRect>{QRect(0, 0, 5, 1080), QRect(1915, 0, 5, 1080), QRect(5, 0, 1910, 2),
                                                QRect(5, 1078, 1910, 2)}
                                << QList<QRect>{QRect(955, 537, 5, 6), QRect(960, 537, 5, 6), QRect(960, 537, 0, 3),
                                                QRect(960, 540, 0, 3)};
    QTest::newRow("box outward") << 1920 << 1080 << 3 << 0 << 1 << 0 << 768 << 4 << 5
                                 << QList<QRect>{QRect(955, 537, 5, 6), QRect(960, 537, 5, 6), QRect(960, 537, 0, 3),
                                                 QRect(960, 540, 0, 3)}
                                 << QList<QRect>{QRect(0, 0, 5, 1080), QRect(1915, 0, 5, 1080), QRect(5, 0, 1910, 2),
                                                 QRect(5, 1078, 1910, 2)};
    // One band per step, 1024 / 8 = 128 of them, and 1000 / 128 is cut to 7 ms. The up and down
    // wipes use the height instead: 768 / 8 = 96 steps of 10 ms.
    QTest::newRow("wipe right at 1024") << 1024 << 768 << 4 << 0 << 0 << 0 << 128 << 1 << 7
                                        << QList<QRect>{QRect(0, 0, 8, 768), QRect(8, 0, 8, 768)}
                                        << QList<QRect>{QRect(1016, 0, 8, 768)};
    // The angle is the direction of travel, counterclockwise from rightwards, so 90 starts with
    // the bottom band.
    QTest::newRow("wipe up") << 1024 << 768 << 4 << 0 << 0 << 90 << 96 << 1 << 10
                             << QList<QRect>{QRect(0, 760, 1024, 8), QRect(0, 752, 1024, 8)}
                             << QList<QRect>{QRect(0, 0, 1024, 8)};
    QTest::newRow("wipe left") << 1024 << 768 << 4 << 0 << 0 << 180 << 128 << 1 << 7
                               << QList<QRect>{QRect(1016, 0, 8, 768)} << QList<QRect>{QRect(0, 0, 8, 768)};
    QTest::newRow("wipe down") << 1024 << 768 << 4 << 0 << 0 << 270 << 96 << 1 << 10
                               << QList<QRect>{QRect(0, 0, 1024, 8)} << QList<QRect>{QRect(0, 760, 1024, 8)};
}

void PresentationTransitionTest::rectangleLists()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, type);
    QFETCH(int, alignment);
    QFETCH(int, direction);
    QFETCH(int, angle);
    QFETCH(int, count);
    QFETCH(int, multiplier);
    QFETCH(int, delay);
    QFETCH(QList<QRect>, head);
    QFETCH(QList<QRect>, tail);

    PresentationWidgetPrivate *d = widgetOfSize(width, height);
    const PageTransition t = transition(type, alignment, direction, angle);
    d->initTransition(&t);
    // Must hold before the tail is compared, since the tail's position is worked out from the
    // expected count. QCOMPARE leaves the function when it fails.
    QCOMPARE(d->transitionRects.count(), count);
    QCOMPARE(d->transitionMultiplier, multiplier);
    QCOMPARE(d->transitionDelay, delay);
    QCOMPARE(d->transitionRects.mid(0, head.count()), head);
    QCOMPARE(d->transitionRects.mid(count - tail.count()), tail);
    QVERIFY(d->transitionTimer->isActive());
    // The first step is due at the next pass of the event loop; the delay applies from the first
    // step on.
    QCOMPARE(d->transitionTimer->interval(), 0);
}

void PresentationTransitionTest::animatedListsCoverTheWidget_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("angle");
    for (int alignment = 0; alignment < 2; ++alignment) {
        for (int direction = 0; direction < 2; ++direction)
            QTest::addRow("split %d %d", alignment, direction) << 1 << alignment << direction << 0;
        // Blinds get one row per alignment, with the direction fixed at 0.
        QTest::addRow("blinds %d", alignment) << 2 << alignment << 0 << 0;
    }
    QTest::newRow("box inward") << 3 << 0 << 0 << 0;
    QTest::newRow("box outward") << 3 << 0 << 1 << 0;
    for (int angle : {0, 90, 180, 270})
        QTest::addRow("wipe %d", angle) << 4 << 0 << 0 << angle;
    QTest::newRow("dissolve") << 5 << 0 << 0 << 0;
    for (int angle : {0, 90, 180, 270, 315})
        QTest::addRow("glitter %d", angle) << 6 << 0 << 0 << angle;
}

void PresentationTransitionTest::animatedListsCoverTheWidget()
{
    QFETCH(int, type);
    QFETCH(int, alignment);
    QFETCH(int, direction);
    QFETCH(int, angle);
    PresentationWidgetPrivate *d = widgetOfSize(1920, 1080);
    const PageTransition t = transition(type, alignment, direction, angle);
    d->initTransition(&t);
    QRegion covered;
    // Empty rectangles, such as those of the first blinds step, add nothing to the region.
    for (const QRect &rect : qAsConst(d->transitionRects))
        covered += rect;
    // Blinds reach past the edge; what matters is that nothing inside is left.
    QCOMPARE(covered.intersected(QRect(0, 0, 1920, 1080)), QRegion(0, 0, 1920, 1080));
}

// These are shown without steps. A wipe is animated along the four axis directions only, so 45 and
// 315 fall out, although a glitter at 315 is animated.
void PresentationTransitionTest::notAnimated_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("angle");
    QTest::newRow("replace") << 0 << 0;
    QTest::newRow("type 7") << 7 << 0;
    QTest::newRow("type 12") << 12 << 0;
    QTest::newRow("wipe at 45") << 4 << 45;
    QTest::newRow("wipe at 315") << 4 << 315;
}

void PresentationTransitionTest::notAnimated()
{
    QFETCH(int, type);
    QFETCH(int, angle);
    PresentationWidgetPrivate *d = widgetOfSize(800, 600);
    const PageTransition t = transition(type, 0, 0, angle);
    d->initTransition(&t);
    QVERIFY(d->transitionRects.isEmpty());
    QVERIFY(!d->transitionTimer->isActive());
}

// Each row is one pixel short of what a single step needs, so the step count comes to 0. The
// limits match the step counts of the larger lists: 1920 / 10 = 192 for the box, 1920 / 32 = 60
// and 1920 / 24 = 80 for the blinds, 1024 / 8 = 128 for the wipe.
void PresentationTransitionTest::tooSmallForOneStepShowsAtOnce_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("angle");
    QTest::newRow("box below 10") << 9 << 400 << 3 << 0 << 0;
    QTest::newRow("blinds horizontal below 32") << 31 << 400 << 2 << 0 << 0;
    // The width sets the number of steps for vertical blinds too: the height of 400 would be ample
    // here.
    QTest::newRow("blinds vertical below 24") << 23 << 400 << 2 << 1 << 0;
    QTest::newRow("wipe right below 8") << 7 << 400 << 4 << 0 << 0;
    QTest::newRow("wipe left below 8") << 7 << 400 << 4 << 0 << 180;
    QTest::newRow("wipe up below 8") << 400 << 7 << 4 << 0 << 90;
    QTest::newRow("wipe down below 8") << 400 << 7 << 4 << 0 << 270;
}

void PresentationTransitionTest::tooSmallForOneStepShowsAtOnce()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, type);
    QFETCH(int, alignment);
    QFETCH(int, angle);
    PresentationWidgetPrivate *d = widgetOfSize(width, height);
    // Guards the premise of the row: if the widget did not take the tiny size, the checks below
    // would be about another case.
    QCOMPARE(m_widget->size(), QSize(width, height));
    const PageTransition t = transition(type, alignment, 0, angle);
    d->initTransition(&t);
    QVERIFY(d->transitionRects.isEmpty());
    QVERIFY(!d->transitionTimer->isActive());
}

void PresentationTransitionTest::stepsRepaintTheMultiplierEachDelay()
{
    PresentationWidgetPrivate *d = widgetOfSize(1024, 768);
    const PageTransition dissolve = transition(PageTransition::Dissolve);
    d->initTransition(&dissolve);
    QCOMPARE(d->transitionDelay, 21);
    // Steps are called directly instead of waiting for the timer, so the count does not depend on
    // timing.
    m_widget->slotTransitionStep();
    QCOMPARE(d->transitionRects.count(), 1900 - 40);
    // The first step replaces the starting interval of 0 with the delay, 1000 / 47.5 cut to 21.
    QCOMPARE(d->transitionTimer->interval(), 21);
    // 47.5 steps: the last one repaints the 20 left, then one more tick
    // finds the list empty and stops.
    int steps = 1;
    while (!d->transitionRects.isEmpty()) {
        m_widget->slotTransitionStep();
        ++steps;
    }
    QCOMPARE(steps, 48);
    QVERIFY(d->transitionTimer->isActive());
    // Stopped by hand, so that the next call shows that a step on an empty list does not start the
    // timer again.
    d->transitionTimer->stop();
    m_widget->slotTransitionStep();
    QVERIFY(!d->transitionTimer->isActive());
}

void PresentationTransitionTest::newTransitionReplacesTheRest()
{
    PresentationWidgetPrivate *d = widgetOfSize(1024, 768);
    const PageTransition dissolve = transition(PageTransition::Dissolve);
    d->initTransition(&dissolve);
    // Leaves 1860 dissolve rectangles pending. The exact count of 128 afterwards shows that the
    // wipe's list replaced them and was not appended.
    m_widget->slotTransitionStep();
    const PageTransition wipe = transition(PageTransition::Wipe);
    d->initTransition(&wipe);
    QCOMPARE(d->transitionRects.count(), 128);
    QCOMPARE(d->transitionRects.first(), QRect(0, 0, 8, 768));
    QCOMPARE(d->transitionMultiplier, 1);
}

// Dissolve makes one swap per cell, 1900, and glitter one for every twenty cells, 95. The glitter
// rows use 270 degrees, whose list starts row by row like that of dissolve.
void PresentationTransitionTest::dissolveAndGlitterSwapWithDrand48_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("angle");
    QTest::addColumn<long>("seed");
    QTest::addColumn<int>("swaps");
    for (long seed : {0L, 1L, 42L, 123456789L}) {
        QTest::addRow("dissolve, seed %ld", seed) << 5 << 0 << seed << 1900;
        QTest::addRow("glitter 270, seed %ld", seed) << 6 << 270 << seed << 95;
    }
}

void PresentationTransitionTest::dissolveAndGlitterSwapWithDrand48()
{
    QFETCH(int, type);
    QFETCH(int, angle);
    QFETCH(long, seed);
    QFETCH(int, swaps);
    // With 50 columns and 38 rows this makes cells of about 20 by 20 pixels.
    const int width = 1000, height = 760;
    PresentationWidgetPrivate *d = widgetOfSize(width, height);

    // The cells in their order before the swaps: row by row.
    QList<QRect> cells;
    for (int r = 0; r < 38; ++r) {
        for (int j = 0; j < 50; ++j) {
            // Dissolve is computed in floating point and glitter in integers. A product just below
            // a whole number is cut one pixel lower, so the expected cells have to follow the same
            // arithmetic and order of operations.
            const int x0 = type == 5 ? int(double(j) / 50 * width) : j * width / 50;
            const int x1 = type == 5 ? int(double(j + 1) / 50 * width) : (j + 1) * width / 50;
            const int y0 = type == 5 ? int(double(height) * r / 38) : height * r / 38;
            const int y1 = type == 5 ? int(double(height) * (r + 1) / 38) : height * (r + 1) / 38;
            cells.append(QRect(x0, y0, x1 - x0, y1 - y0));
        }
    }
    Rand48Model model(seed);
    for (int i = 0; i < swaps; ++i) {
        // Each round uses two draws, a before b, even when they are equal and nothing is swapped.
        // Skipping a draw would shift all the swaps that follow.
        const int a = int(model.next() * 1900);
        const int b = int(model.next() * 1900);
        if (a != b)
            cells.swapItemsAt(a, b);
    }

    // The generator's state is shared by the whole process, so it is seeded right before the call;
    // any draw in between would put the list out of step with the model.
    srand48(seed);
    const PageTransition t = transition(type, 0, 0, angle);
    d->initTransition(&t);
    QCOMPARE(d->transitionRects, cells);
    QCOMPARE(d->transitionMultiplier, type == 5 ? 40 : 19);
    QCOMPARE(d->transitionDelay, type == 5 ? 21 : 10);
}

// Value 8 is missing because it stands for Random and has no fixed result;
// randomResolvesIntoTheTable() covers it. Numbers outside the table give a plain replace.
void PresentationTransitionTest::defaultTable_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("angle");
    QTest::newRow("BlindsHorizontal") << 0 << 2 << 0 << 0 << 0;
    QTest::newRow("BlindsVertical") << 1 << 2 << 1 << 0 << 0;
    QTest::newRow("BoxIn") << 2 << 3 << 0 << 0 << 0;
    QTest::newRow("BoxOut") << 3 << 3 << 0 << 1 << 0;
    QTest::newRow("Dissolve") << 4 << 5 << 0 << 0 << 0;
    QTest::newRow("GlitterDown") << 5 << 6 << 0 << 0 << 270;
    QTest::newRow("GlitterRight") << 6 << 6 << 0 << 0 << 0;
    QTest::newRow("GlitterRightDown") << 7 << 6 << 0 << 0 << 315;
    QTest::newRow("Replace") << 9 << 0 << 0 << 0 << 0;
    QTest::newRow("SplitHorizontalIn") << 10 << 1 << 0 << 0 << 0;
    QTest::newRow("SplitHorizontalOut") << 11 << 1 << 0 << 1 << 0;
    QTest::newRow("SplitVerticalIn") << 12 << 1 << 1 << 0 << 0;
    QTest::newRow("SplitVerticalOut") << 13 << 1 << 1 << 1 << 0;
    QTest::newRow("WipeDown") << 14 << 4 << 0 << 0 << 270;
    QTest::newRow("WipeRight") << 15 << 4 << 0 << 0 << 0;
    QTest::newRow("WipeLeft") << 16 << 4 << 0 << 0 << 180;
    QTest::newRow("WipeUp") << 17 << 4 << 0 << 0 << 90;
    QTest::newRow("18 is replace") << 18 << 0 << 0 << 0 << 0;
    QTest::newRow("-1 is replace") << -1 << 0 << 0 << 0 << 0;
    QTest::newRow("1000 is replace") << 1000 << 0 << 0 << 0 << 0;
}

void PresentationTransitionTest::defaultTable()
{
    QFETCH(int, value);
    QFETCH(int, type);
    QFETCH(int, alignment);
    QFETCH(int, direction);
    QFETCH(int, angle);
    const PageTransition t = PresentationWidgetPrivate::defaultTransition(value);
    QCOMPARE(int(t.type()), type);
    QCOMPARE(int(t.alignment()), alignment);
    QCOMPARE(int(t.direction()), direction);
    QCOMPARE(t.angle(), angle);
    QCOMPARE(t.duration(), 1);
}

void PresentationTransitionTest::randomResolvesIntoTheTable()
{
    VRandom::setTestSource(fromSequence);
    // 8 and 26 draw Random again; 21 is 3, box outward.
    sequence = {8, 26, 21};
    // The source is asked three times: 8 is Random itself, 26 leaves 8 when divided by 18, and 21
    // leaves 3. The empty sequence afterwards shows that no draw was skipped.
    PageTransition t = PresentationWidgetPrivate::defaultTransition(8);
    QCOMPARE(int(t.type()), int(PageTransition::Box));
    QCOMPARE(int(t.direction()), int(PageTransition::Outward));
    QVERIFY(sequence.isEmpty());

    // Whatever the source gives, the value lands in 0 .. 17.
    for (int drawn : {0, 17, 35, 2147483647, -5}) {
        // One number per round is enough: should it lead to Random again, the emptied sequence
        // supplies 0. For instance, 35 folds to 17, wipe up.
        sequence = {drawn};
        t = PresentationWidgetPrivate::defaultTransition(8);
        QVERIFY2(int(t.type()) >= 0 && int(t.type()) <= 6, qPrintable(QString::number(int(t.type()))));
        QCOMPARE(t.duration(), 1);
    }
}

// The fixture host is set up before the application object exists, and the application before any
// widget is made. The number of failures from qExec becomes the exit status, so 0 means success.
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PresentationTransitionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "presentationtransitiontest.moc"
