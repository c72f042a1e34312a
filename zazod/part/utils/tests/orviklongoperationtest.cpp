// A long operation: the turns of the event loop it takes, the cancel keys,
// the keys it holds for after the work, the input it drops, the timers that
// wait, a modal dialog elsewhere, and operations that join one another.

#include "orviklongoperation.h"

#include "viewfixture.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

using namespace ViewFixture;

namespace
{
void postKey(QObject *receiver, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Runs steps of work (at most limit) and returns how many went by before
// the operation said to stop.
int runSteps(ZazodLongOperation &operation, int limit)
{
    int steps = 0;
    while (steps < limit && operation.proceed())
        ++steps;
    return steps;
}
}

class OrvikLongOperationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void pointerAndCloseAreDropped();
    void timersOfTheDocumentWait();
    void modalDialogElsewhereGetsItsInput();
    void smallStepsLookAtTheClockNowAndThen();
    void joinedOperationsShareTheCancel();
    void searchesDuringATurnAreNoPartOfTheWork();
    void documentStaysOpenUnderTheWork();
};

void OrvikLongOperationTest::init()
{
    // Every look at the clock turns the event loop.
    ZazodLongOperation::setPacing(0, 0);
}

void OrvikLongOperationTest::cleanup()
{
    ZazodLongOperation::setPacing(-1, -1);
}

// The cancel keys end the work at the turn that sees them and reach nothing
// afterwards; other keys wait for the end of the work and come then, in the
// order typed.
void OrvikLongOperationTest::keys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("cancels");
    QTest::addColumn<QString>("after");
    QTest::newRow("escape") << "" << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << "abc";
    QTest::newRow("control c") << "" << int(Qt::Key_C) << int(Qt::ControlModifier) << true << "abc";
    QTest::newRow("keys typed before escape") << "xy" << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << "xyabc";
    QTest::newRow("plain c") << "" << int(Qt::Key_C) << int(Qt::NoModifier) << false << "cabc";
}

void OrvikLongOperationTest::keys()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, cancels);
    QFETCH(QString, after);

    Fixture f({QStringLiteral("abc")});
    f.view->setFocus();
    for (const QChar c : typed)
        postKey(f.area(), Qt::Key_A + (c.unicode() - 'a'), Qt::NoModifier, QString(c));
    const QString text = key == Qt::Key_Escape              ? QStringLiteral("\x1b")
                         : modifiers == Qt::ControlModifier ? QStringLiteral("\x03")
                                                            : QStringLiteral("c");
    postKey(f.area(), key, Qt::KeyboardModifiers(modifiers), text);
    {
        ZazodLongOperation operation(f.doc.get());
        QCOMPARE(runSteps(operation, 20), cancels ? 0 : 20);
        QCOMPARE(operation.isCancelled(), cancels);
        QCOMPARE(f.doc->text(), QStringLiteral("abc"));
    }
    QCOMPARE(f.doc->text(), QStringLiteral("abc"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.doc->text(), after);
}

// A click, the wheel and a request to close the window do nothing, during
// the work or after it.
void OrvikLongOperationTest::pointerAndCloseAreDropped()
{
    Fixture f(numberedLines(100));
    const QPoint onLine5(5, 5 * f.lineHeight() + f.lineHeight() / 2);
    QCoreApplication::postEvent(
        f.area(), new QMouseEvent(QEvent::MouseButtonPress, onLine5, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        f.area(), new QMouseEvent(QEvent::MouseButtonRelease, onLine5, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(f.area(), new QWheelEvent(QPointF(onLine5), QPointF(onLine5), QPoint(), QPoint(0, -360),
                                                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    // As the window system asks: through the window, which closes the view
    // when its close event is accepted.
    QCoreApplication::postEvent(f.view->windowHandle(), new QCloseEvent);
    {
        ZazodLongOperation operation(f.doc.get());
        QCOMPARE(runSteps(operation, 5), 5);
    }
    QCoreApplication::sendPostedEvents();
    QVERIFY(f.view->isVisible());
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 0));
    QVERIFY(!f.view->selection());
    QCOMPARE(f.area()->startLine(), 0);
}

// The timers of the document and of its views wait for the end of the work;
// others run during it.
void OrvikLongOperationTest::timersOfTheDocumentWait()
{
    Fixture f({QStringLiteral("abc")});
    int documentFired = 0;
    int viewFired = 0;
    int otherFired = 0;
    QTimer documentTimer(f.doc.get());
    QTimer viewTimer(f.area());
    QTimer otherTimer;
    connect(&documentTimer, &QTimer::timeout, [&]() { ++documentFired; });
    connect(&viewTimer, &QTimer::timeout, [&]() { ++viewFired; });
    connect(&otherTimer, &QTimer::timeout, [&]() { ++otherFired; });
    for (QTimer *timer : {&documentTimer, &viewTimer, &otherTimer}) {
        timer->setSingleShot(true);
        timer->start(0);
    }
    {
        ZazodLongOperation operation(f.doc.get());
        runSteps(operation, 5);
        QCOMPARE(otherFired, 1);
        QCOMPARE(documentFired, 0);
        QCOMPARE(viewFired, 0);
    }
    QTRY_COMPARE(documentFired, 1);
    QTRY_COMPARE(viewFired, 1);
}

// A modal dialog that opened away from the view (a message of another
// program part) gets its keys at once; the view's keys still wait.
void OrvikLongOperationTest::modalDialogElsewhereGetsItsInput()
{
    Fixture f({QStringLiteral("abc")});
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    auto *edit = new QLineEdit(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    postKey(edit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    postKey(f.area(), Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QString seen;
    {
        ZazodLongOperation operation(f.doc.get());
        runSteps(operation, 5);
        seen = edit->text();
        QVERIFY(!operation.isCancelled());
    }
    QCOMPARE(seen, QStringLiteral("x"));
    QCOMPARE(f.doc->text(), QStringLiteral("abc"));
}

// Small steps look at the clock only every few calls; once cancelled, every
// step says to stop.
void OrvikLongOperationTest::smallStepsLookAtTheClockNowAndThen()
{
    Fixture f({QStringLiteral("abc")});
    postKey(f.area(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    ZazodLongOperation operation(f.doc.get());
    int steps = 0;
    while (steps < 100 && ZazodLongOperation::proceedCurrentSmallStep())
        ++steps;
    QVERIFY2(steps > 0 && steps < 100, qPrintable(QString::number(steps)));
    QVERIFY(operation.isCancelled());
    QVERIFY(!operation.proceedSmallStep());
    QVERIFY(!operation.proceed());
    QVERIFY(!ZazodLongOperation::proceedCurrentSmallStep());
}

// An operation made while another runs joins it: a cancel during the inner
// one ends the outer one too, and the keys typed come when the outer ends.
void OrvikLongOperationTest::joinedOperationsShareTheCancel()
{
    Fixture f({QStringLiteral("abc")});
    ZazodDocument other;
    {
        ZazodLongOperation outer(f.doc.get());
        QCOMPARE(runSteps(outer, 3), 3);
        postKey(f.area(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        postKey(f.area(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        {
            ZazodLongOperation inner(&other);
            QCOMPARE(runSteps(inner, 3), 0);
            QVERIFY(inner.isCancelled());
        }
        QVERIFY(outer.isCancelled());
        QVERIFY(!outer.proceed());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.doc->text(), QStringLiteral("abc"));
    }
    QVERIFY(ZazodLongOperation::proceedCurrentSmallStep());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.doc->text(), QStringLiteral("xabc"));
}

// Code that runs in a turn (a timer elsewhere) sees no work running: its
// steps are not cut short by the cancel the same turn brings.
void OrvikLongOperationTest::searchesDuringATurnAreNoPartOfTheWork()
{
    Fixture f({QStringLiteral("abc")});
    int stepsInTheTurn = 0;
    QTimer::singleShot(0, [&]() {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(f.area(), &escape);
        while (stepsInTheTurn < 40 && ZazodLongOperation::proceedCurrentSmallStep())
            ++stepsInTheTurn;
    });
    ZazodLongOperation operation(f.doc.get());
    QCOMPARE(runSteps(operation, 5), 0);
    QCOMPARE(stepsInTheTurn, 40);
}

// What runs in a turn (a session switched over the bus, a reload) cannot
// close the document under the work, nor reload it; once the work has ended
// it can.
void OrvikLongOperationTest::documentStaysOpenUnderTheWork()
{
    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    Fixture other({QStringLiteral("xyz")});
    // Unmodified, so that no close asks to save.
    f.doc->setModified(false);
    other.doc->setModified(false);
    bool closed = true;
    bool reloaded = true;
    bool otherClosed = false;
    bool running = false;
    QTimer::singleShot(0, [&]() {
        running = ZazodLongOperation::isRunning();
        closed = f.doc->closeUrl();
        reloaded = f.doc->documentReload();
        otherClosed = other.doc->closeUrl();
    });
    {
        ZazodLongOperation operation(f.doc.get());
        QVERIFY(ZazodLongOperation::isWorkingOn(f.doc.get()));
        QVERIFY(!ZazodLongOperation::isWorkingOn(other.doc.get()));
        runSteps(operation, 1);
    }
    QVERIFY(running);
    QVERIFY(!closed);
    QVERIFY(!reloaded);
    QCOMPARE(f.doc->text(), QStringLiteral("abc\ndef"));
    QVERIFY(otherClosed);
    QVERIFY(!ZazodLongOperation::isRunning());
    QVERIFY(!ZazodLongOperation::isWorkingOn(f.doc.get()));
    QVERIFY(f.doc->closeUrl());
    QCOMPARE(f.doc->text(), QString());
}

QTEST_MAIN(OrvikLongOperationTest)

#include "orviklongoperationtest.moc"
