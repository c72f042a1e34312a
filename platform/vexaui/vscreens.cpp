/*
 * Answers questions about the desktop's screens from one of two sources: the test list while one
 * is active, otherwise QGuiApplication's live list. No copy of the real screens is kept, so an
 * index holds only until that list changes. The single instance from self() forwards Qt's screen
 * signals; while a test list is active these are held back, and resizing or removing a test screen
 * sends them instead.
 */
#include "vscreens.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QWidget>

namespace
{
struct TestScreens {
    bool active = false;
    QList<QRect> geometries;
    int primary = 0;
};

TestScreens &testScreens()
{
    static TestScreens screens;
    return screens;
}
}

VScreens *VScreens::self()
{
    static VScreens *screens = new VScreens;
    return screens;
}

VScreens::VScreens()
{
    // The connections are made only here, so the first self() call has to come after the
    // QGuiApplication exists for real screen changes to be reported.
    if (!qGuiApp)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        if (!testScreens().active)
            Q_EMIT screenCountChanged(count());
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *) {
        if (!testScreens().active)
            Q_EMIT screenCountChanged(count());
    });
}

void VScreens::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this, screen]() {
        if (testScreens().active)
            return;
        // Looked up at each change because an index can shift: with screens A, B, C, removing A
        // moves B from 1 to 0.
        const int index = QGuiApplication::screens().indexOf(screen);
        if (index >= 0)
            Q_EMIT resized(index);
    });
}

int VScreens::count()
{
    if (testScreens().active)
        return testScreens().geometries.size();
    return qGuiApp ? QGuiApplication::screens().size() : 0;
}

int VScreens::primaryScreen()
{
    if (testScreens().active)
        return testScreens().primary;
    if (!qGuiApp)
        return 0;
    return qMax(0, QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}

QRect VScreens::screenGeometry(int screen)
{
    if (testScreens().active)
        return testScreens().geometries.value(screen);
    if (!qGuiApp)
        return QRect();
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screen >= 0 && screen < screens.size() ? screens.at(screen)->geometry() : QRect();
}

// The lowest matching index wins. With 800x600 screens at x 0 and x 800, the point (800, 10) is on
// screen 1, as screen 0 ends at x 799; (800, 700) is on neither and gives the primary.
int VScreens::screenNumber(const QPoint &point)
{
    const int screens = count();
    for (int i = 0; i < screens; ++i) {
        if (screenGeometry(i).contains(point))
            return i;
    }
    return primaryScreen();
}

int VScreens::screenNumber(const QWidget *widget)
{
    if (!widget)
        return primaryScreen();
    const QWidget *window = widget->window();
    // A window not shown yet has no place of its own on the screen.
    const QPoint centre = widget->isVisible() ? widget->mapToGlobal(widget->rect().center())
                                              : window->geometry().center();
    return screenNumber(centre);
}

void VScreens::setTestScreens(const QList<QRect> &geometries, int primary)
{
    TestScreens &screens = testScreens();
    screens.active = true;
    screens.geometries = geometries;
    screens.primary = primary;
    self();
}

void VScreens::resizeTestScreen(int screen, const QRect &geometry)
{
    TestScreens &screens = testScreens();
    if (!screens.active || screen < 0 || screen >= screens.geometries.size())
        return;
    screens.geometries[screen] = geometry;
    Q_EMIT self()->resized(screen);
}

void VScreens::removeLastTestScreen()
{
    TestScreens &screens = testScreens();
    if (!screens.active || screens.geometries.isEmpty())
        return;
    screens.geometries.removeLast();
    // Keeps primary a valid index: with two screens and primary 1, one screen is left and primary
    // becomes 0.
    if (screens.primary >= screens.geometries.size())
        screens.primary = 0;
    Q_EMIT self()->screenCountChanged(screens.geometries.size());
}

void VScreens::clearTestScreens()
{
    testScreens() = TestScreens();
}
