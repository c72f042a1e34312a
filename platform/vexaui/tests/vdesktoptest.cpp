/*
 * Drives the static helpers of VScreens and VCursor, then VDialog captions and DesktopIcon,
 * against a running QApplication. Screen layout, hide delay and the position handler are
 * process-wide state, so what one test sets the next would see. The tests therefore put a value
 * in, check what the getters, signals or widget cursor report, and take it out again, partly
 * through cleanup(). Auto-hide is checked through real widgets that receive synthetic mouse and
 * key events.
 */
#include "vcursor.h"
#include "vdialog.h"
#include "viconloader.h"
#include "vscreens.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

// The desktop's screens with their test seam, the pointer's timed
// auto-hide, themed cursors, standard captions and desktop icons.
class VDesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, even a failed one, so faked
    // screens and a shortened delay do not leak into the next test.
    void cleanup()
    {
        VScreens::clearTestScreens();
        VCursor::setHideCursorDelay(0);
    }

    void realScreens()
    {
        QCOMPARE(VScreens::count(), QGuiApplication::screens().count());
        QCOMPARE(VScreens::screenGeometry(0), QGuiApplication::primaryScreen()->geometry());
        // The count is one past the last valid index, so this and -1 probe both ends of the range:
        // a bad index gives a null rectangle.
        QVERIFY(VScreens::screenGeometry(VScreens::count()).isNull());
        QVERIFY(VScreens::screenGeometry(-1).isNull());
    }

    void testScreens()
    {
        // The last argument is the index of the primary screen. Making it 1 instead of 0 lets the
        // fallback checks below tell "primary" apart from "first".
        VScreens::setTestScreens({QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)}, 1);
        QCOMPARE(VScreens::count(), 2);
        QCOMPARE(VScreens::primaryScreen(), 1);
        QCOMPARE(VScreens::screenGeometry(1), QRect(800, 0, 1024, 768));
        // The second screen starts at x = 800 and is 1024 wide, so it covers x from 800 to 1823
        // and 900 falls inside it.
        QCOMPARE(VScreens::screenNumber(QPoint(900, 10)), 1);
        QCOMPARE(VScreens::screenNumber(QPoint(10, 10)), 0);
        // Outside every screen: the primary one.
        QCOMPARE(VScreens::screenNumber(QPoint(5000, 5000)), 1);
        QCOMPARE(VScreens::screenNumber(static_cast<QWidget *>(nullptr)), 1);
        QWidget window;
        // The window is never shown; its geometry alone places it, with x from 850 to 949 inside
        // screen 1.
        window.setGeometry(850, 50, 100, 100);
        QCOMPARE(VScreens::screenNumber(&window), 1);

        QSignalSpy resized(VScreens::self(), &VScreens::resized);
        VScreens::resizeTestScreen(1, QRect(800, 0, 640, 480));
        QCOMPARE(resized.count(), 1);
        QCOMPARE(resized.first().first().toInt(), 1);
        QCOMPARE(VScreens::screenGeometry(1), QRect(800, 0, 640, 480));
        // Index 7 does not exist, so the call must emit nothing: the spy still holds the single
        // signal from the valid resize.
        VScreens::resizeTestScreen(7, QRect(0, 0, 1, 1));
        QCOMPARE(resized.count(), 1);

        QSignalSpy counted(VScreens::self(), &VScreens::screenCountChanged);
        // The removed screen was the primary one, so the primary index has to drop from 1 to 0 to
        // stay in range.
        VScreens::removeLastTestScreen();
        QCOMPARE(counted.count(), 1);
        QCOMPARE(VScreens::count(), 1);
        QCOMPARE(VScreens::primaryScreen(), 0);

        VScreens::clearTestScreens();
        QCOMPARE(VScreens::count(), QGuiApplication::screens().count());
    }

    void autoHideWithADelay()
    {
        VCursor::setHideCursorDelay(50);
        QWidget widget;
        widget.show();
        VCursor::setAutoHideCursor(&widget, true);
        QVERIFY(VCursor::isAutoHideEnabled(&widget));
        // The pointer rests: it goes after the delay, and comes back on a move.
        QTRY_VERIFY(VCursor::isCursorHidden(&widget));
        QCOMPARE(widget.cursor().shape(), Qt::BlankCursor);
        // sendEvent() delivers the event before it returns, so the cursor state can be checked at
        // once, without waiting.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
        QVERIFY(!VCursor::isCursorHidden(&widget));
        // No second move follows, so this passes if the earlier one started the delay afresh
        // instead of ending auto-hide.
        QTRY_VERIFY(VCursor::isCursorHidden(&widget));
        VCursor::setAutoHideCursor(&widget, false);
        QVERIFY(!VCursor::isCursorHidden(&widget));
        QVERIFY(!VCursor::isAutoHideEnabled(&widget));
        QCOMPARE(widget.cursor().shape(), Qt::ArrowCursor);
    }

    void withoutDelayOnlyKeysHide()
    {
        QCOMPARE(VCursor::hideCursorDelay(), 0);
        QWidget widget;
        widget.show();
        VCursor::setAutoHideCursor(&widget, true);
        // Lets pending events run first: a delay of zero has to mean "no timed hiding", not "hide
        // at once".
        QCoreApplication::processEvents();
        QVERIFY(!VCursor::isCursorHidden(&widget));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&widget, &key);
        QVERIFY(VCursor::isCursorHidden(&widget));
        // Negative delays are clamped to zero.
        VCursor::setHideCursorDelay(-5);
        QCOMPARE(VCursor::hideCursorDelay(), 0);
    }

    void pointerMovesGoToTheHandler()
    {
        QList<QPoint> moved;
        // The handler keeps a reference to the local list. cleanup() does not reset it, so this
        // test has to remove it before returning.
        VCursor::setPosHandler([&moved](const QPoint &p) { moved.append(p); });
        VCursor::setPos(QPoint(12, -3));
        VCursor::setPos(QPoint(400, 300));
        QCOMPARE(moved, QList<QPoint>({QPoint(12, -3), QPoint(400, 300)}));
        // An empty handler moves the real pointer again: the recorder sees nothing more.
        VCursor::setPosHandler(VCursor::PosHandler());
        VCursor::setPos(QPoint(1, 1));
        QCOMPARE(moved.size(), 2);
    }

    void themedCursorFallsBack()
    {
        // With no fallback given, an unknown name yields the arrow; a caller's own fallback shape
        // wins over that.
        QCOMPARE(VCursor::themedCursor(QStringLiteral("no-such-cursor-anywhere")).shape(), Qt::ArrowCursor);
        QCOMPARE(VCursor::themedCursor(QString(), Qt::CrossCursor).shape(), Qt::CrossCursor);
    }

    void standardCaption_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        // The caption already contains the separating dash; it is kept whole and the application
        // name is appended after a further dash.
        QTest::newRow("both") << "Viewer" << "doc \u2013 Presentation" << "doc \u2013 Presentation \u2013 Viewer";
        QTest::newRow("no caption") << "Viewer" << "" << "Viewer";
        QTest::newRow("no application") << "" << "doc" << "doc";
    }

    void standardCaption()
    {
        QFETCH(QString, application);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        // The display name belongs to the whole process, so it is saved here and put back at the
        // end.
        const QString before = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName(application);
        if (application.isEmpty() && !QGuiApplication::applicationDisplayName().isEmpty())
            QSKIP("the toolkit falls back to the program name");
        QCOMPARE(VDialog::makeStandardCaption(caption), title);
        VDialog dialog;
        // setCaption() must build its title by the same rule as the static function, hence the
        // same expected text.
        dialog.setCaption(caption);
        QCOMPARE(dialog.windowTitle(), title);
        QGuiApplication::setApplicationDisplayName(before);
    }

    void desktopIconOfAMissingName()
    {
        // A blank of the asked size, as every icon the theme lacks.
        QCOMPARE(DesktopIcon(QStringLiteral("no-such-icon-anywhere"), 64).size(), QSize(64, 64));
    }
};

// The tests need widgets, so the macro creates a QApplication. The moc include below it is
// required because the Q_OBJECT class lives in a source file.
QTEST_MAIN(VDesktopTest)

#include "vdesktoptest.moc"
