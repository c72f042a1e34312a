#ifndef VSCREENS_H
#define VSCREENS_H

// The desktop's screens as the components see them: how many there are,
// which is primary, where each lies, and a notice when one changes size.
// Tests replace the real screens with a list of their own.

#include <QList>
#include <QObject>
#include <QRect>

class QPoint;
class QScreen;
class QWidget;

class VScreens : public QObject
{
    Q_OBJECT
public:
    static VScreens *self();

    static int count();
    static int primaryScreen();
    // A null rectangle for an index outside 0 .. count() - 1.
    static QRect screenGeometry(int screen);
    // The screen that holds the point, else the primary screen.
    static int screenNumber(const QPoint &point);
    // The screen that holds the widget's centre; the primary one for null.
    static int screenNumber(const QWidget *widget);

    // For tests: these screens stand in for the real ones until cleared.
    static void setTestScreens(const QList<QRect> &geometries, int primary = 0);
    // Gives a test screen a new geometry and sends resized() for it.
    static void resizeTestScreen(int screen, const QRect &geometry);
    // Drops the last test screen and sends screenCountChanged().
    static void removeLastTestScreen();
    static void clearTestScreens();

Q_SIGNALS:
    void resized(int screen);
    void screenCountChanged(int count);

private:
    VScreens();
    void watch(QScreen *screen);
};

#endif
