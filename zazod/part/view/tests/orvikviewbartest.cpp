// View bars: one bar widget shown at a time, closing and focus, the
// permanent widget, bars in a host's window, and the diagnostics.

#include "messagecapture.h"
#include "orvikviewbar.h"
#include "viewfixture.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ViewFixture;

namespace
{
// Counts the calls of closed().
class CountingBarWidget : public ZazodViewBarWidget
{
public:
    explicit CountingBarWidget(bool closeButton = true)
        : ZazodViewBarWidget(closeButton)
    {
    }
    // The tests compare this count with an exact number, so a widget that is closed twice fails
    // just as one that is never closed.
    void closed() override { ++closedCalls; }
    int closedCalls = 0;
};

// A host that keeps the views' bars: it records the calls it gets.
class BarHost : public QObject, public Penna::ViewBarContainer
{
    Q_OBJECT
    Q_INTERFACES(Penna::ViewBarContainer)

public:
    // Hands out the same strip whatever the view or position, so a test can compare a bar's parent
    // with it. The position goes into the record as its number, as in "parent 3".
    QWidget *getViewBarParent(Penna::View *, Position position) override
    {
        calls << QStringLiteral("parent %1").arg(position);
        return &strip;
    }
    // The bar is put into no layout here; the record is the sole effect.
    void addViewBarToLayout(Penna::View *, QWidget *, Position position) override
    {
        calls << QStringLiteral("add %1").arg(position);
    }
    void showViewBarForView(Penna::View *view, Position position) override
    {
        calls << QStringLiteral("show %1").arg(position);
        lastView = view;
    }
    void hideViewBarForView(Penna::View *view, Position position) override
    {
        calls << QStringLiteral("hide %1").arg(position);
        lastView = view;
    }
    void deleteViewBarForView(Penna::View *, Position position) override
    {
        calls << QStringLiteral("delete %1").arg(position);
    }

    // Bars that get this strip as parent are its children, and a QWidget deletes its children when
    // it goes. Views with such bars must therefore be destroyed before the host.
    QWidget strip;
    QStringList calls;
    Penna::View *lastView = nullptr;
};

// Must name the same category as the filter rule in init(); the diagnostics tests look up captured
// debug messages by it.
const QString barArea = QStringLiteral("vexa.area.13025");
}

class ZazodViewBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showingTheCurrentWidgetAgainDoesNotCloseIt();
    void showingAnotherWidgetClosesTheOldOneOnce();
    void hidingClosesAndReturnsFocus_data();
    void hidingClosesAndReturnsFocus();
    void permanentWidgetKeepsTheBarVisible();
    void stackedWidgetsAfterThePermanentOne();
    void hidingABarThatNeverHeldAWidget();
    void stacksFollowTheirBarsInTheFocusChain();
    void removingThePermanentWidget_data();
    void removingThePermanentWidget();
    void externalBarAsksTheHost();
    void addingTwiceChangesNothing();
    void removingAWidgetThatWasNeverAdded();
    void diagnostics();

private:
    // Replaced in init() and emptied in cleanup(), so no test sees a bar from an earlier one.
    std::unique_ptr<Fixture> fixture;
};

void ZazodViewBarTest::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13025.debug=true"));
    fixture.reset(new Fixture(numberedLines(20)));
    // hasFocus() is true only inside the active window, so the focus checks depend on this line.
    QApplication::setActiveWindow(fixture->view);
}

void ZazodViewBarTest::cleanup()
{
    // The view goes first, while the container it may have been built with is still set. self() is
    // then asked for only if the global object exists.
    fixture.reset();
    if (ZazodGlobal::exists())
        ZazodGlobal::self()->setContainer(nullptr);
    // Replaces the rule from init(), so debug output of the category is not left switched on after
    // the test.
    QLoggingCategory::setFilterRules(QString());
}

void ZazodViewBarTest::showingTheCurrentWidgetAgainDoesNotCloseIt()
{
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *widget = new CountingBarWidget;
    bar->addBarWidget(widget);
    bar->showBarWidget(widget);
    // The second call names the widget already shown. If the bar treated it as the old widget to
    // be closed, the count would be 1.
    bar->showBarWidget(widget);
    QCOMPARE(widget->closedCalls, 0);
    QVERIFY(widget->isVisible());
    QVERIFY(bar->isVisible());
}

void ZazodViewBarTest::showingAnotherWidgetClosesTheOldOneOnce()
{
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *first = new CountingBarWidget;
    auto *second = new CountingBarWidget;
    bar->addBarWidget(first);
    bar->addBarWidget(second);
    bar->showBarWidget(first);

    bool firstClosedBeforeSecondShown = false;
    // The lambda runs in the middle of showBarWidget(), at the moment the stack switches pages.
    // Checking after the call could not tell the order, since by then the first widget is closed
    // and the second visible either way.
    QObject::connect(bar->stack(), &QStackedWidget::currentChanged, this,
                     [&] { firstClosedBeforeSecondShown = first->closedCalls == 1 && !second->isVisible(); });
    bar->showBarWidget(second);

    QCOMPARE(first->closedCalls, 1);
    QCOMPARE(second->closedCalls, 0);
    QVERIFY2(firstClosedBeforeSecondShown, "the old widget is closed before the new one is shown");
    QVERIFY(second->isVisible());
    // The bar widget may keep the focus or pass it on to its central widget; both count.
    QVERIFY2(second->hasFocus() || second->centralWidget()->hasFocus(), "the new widget has the focus");
}

void ZazodViewBarTest::hidingClosesAndReturnsFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("escape in the bar") << QStringLiteral("escape");
    QTest::newRow("close button") << QStringLiteral("button");
}

void ZazodViewBarTest::hidingClosesAndReturnsFocus()
{
    QFETCH(QString, how);
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *widget = new CountingBarWidget;
    bar->addBarWidget(widget);
    bar->showBarWidget(widget);
    QVERIFY(bar->isVisible());

    // The key goes to the bar itself, the click to the button on the widget. Both ways must end in
    // the same state: one closed() call, widget and bar hidden.
    if (how == QLatin1String("escape"))
        QTest::keyClick(bar, Qt::Key_Escape);
    else
        QTest::mouseClick(widget->closeButton(), Qt::LeftButton);

    QCOMPARE(widget->closedCalls, 1);
    QVERIFY(!widget->isVisible());
    QVERIFY(!bar->isVisible());
    // The focus belongs in viewInternal(), the child that takes the input, and not in the view
    // object around it.
    QVERIFY2(fixture->view->viewInternal()->hasFocus(), "the focus is back in the view");
}

void ZazodViewBarTest::permanentWidgetKeepsTheBarVisible()
{
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *stacked = new CountingBarWidget;
    auto *permanent = new CountingBarWidget(false);
    bar->addBarWidget(stacked);
    bar->addPermanentBarWidget(permanent);
    // No showBarWidget() call came before this: adding a permanent widget is enough to show the
    // bar.
    QVERIFY(bar->isVisible());
    QVERIFY(bar->hasPermanentWidget(permanent));

    bar->showBarWidget(stacked);
    bar->hideCurrentBarWidget();
    QVERIFY2(bar->isVisible(), "the permanent widget keeps the bar shown");
    // The stack hides although its bar stays, so the bar's visibility alone does not tell whether
    // a stacked widget is shown.
    QVERIFY(!bar->stack()->isVisible());
    QVERIFY(permanent->isVisible());
    delete permanent;
}

void ZazodViewBarTest::stackedWidgetsAfterThePermanentOne()
{
    // The permanent widget comes first; the stack still sits above it.
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *permanent = new CountingBarWidget(false);
    bar->addPermanentBarWidget(permanent);
    auto *stacked = new CountingBarWidget;
    bar->addBarWidget(stacked);
    bar->showBarWidget(stacked);

    QLayout *layout = bar->layout();
    QCOMPARE(layout->count(), 2);
    // Position 0 is the stack and position 1 the permanent widget, although the permanent one was
    // added first. The layout order must not follow the order of the calls.
    QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget *>(bar->stack()));
    QCOMPARE(layout->itemAt(1)->widget(), static_cast<QWidget *>(permanent));
    QVERIFY(stacked->isVisible());

    bar->hideCurrentBarWidget();
    QCOMPARE(stacked->closedCalls, 1);
    QVERIFY2(bar->isVisible(), "the permanent widget keeps the bar shown");
    bar->removePermanentBarWidget(permanent);
    // The stacked widget was hidden before, so with the permanent one gone nothing is left to keep
    // the bar up.
    QVERIFY(!bar->isVisible());
    delete permanent;
}

void ZazodViewBarTest::hidingABarThatNeverHeldAWidget()
{
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    fixture->view->setFocus();
    bar->hideCurrentBarWidget();
    QVERIFY(!bar->isVisible());
    // A null pointer is a valid question and gets the answer no, even while the bar holds nothing.
    QVERIFY(!bar->hasBarWidget(nullptr));
    QVERIFY2(fixture->view->viewInternal()->hasFocus(), "the focus is in the view");

    // The first widget shown after that is the current one, and only it.
    auto *widget = new CountingBarWidget;
    bar->addBarWidget(widget);
    QVERIFY(!bar->stack()->isVisible());
    bar->showBarWidget(widget);
    QCOMPARE(bar->stack()->currentWidget(), static_cast<QWidget *>(widget));
    // A count of 1 means that the earlier hide on the empty bar left no extra page in the stack.
    QCOMPARE(bar->stack()->count(), 1);
    QCOMPARE(widget->closedCalls, 0);
    QVERIFY(bar->isVisible());
}

void ZazodViewBarTest::stacksFollowTheirBarsInTheFocusChain()
{
    // A view in a window with a line edit made after it: each bar's stack
    // comes right after its bar, and the line edit after both bars.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    ZazodDocument doc;
    doc.setText(QStringLiteral("a"));
    auto *view = static_cast<ZazodView *>(doc.createView(&window));
    layout->addWidget(view);
    auto *after = new QLineEdit(&window);
    layout->addWidget(after);

    ZazodViewBar *bottom = view->bottomViewBar();
    ZazodViewBar *top = view->topViewBar();
    QStackedWidget *bottomStack = bottom->stack();
    QStackedWidget *topStack = top->stack();
    // The expected chain is bottom bar, bottom stack, top bar, top stack, line edit.
    // nextInFocusChain() also lists widgets that take no focus, so the window need not be shown
    // for this.
    QCOMPARE(bottom->nextInFocusChain(), static_cast<QWidget *>(bottomStack));
    QCOMPARE(bottomStack->nextInFocusChain(), static_cast<QWidget *>(top));
    QCOMPARE(top->nextInFocusChain(), static_cast<QWidget *>(topStack));
    QCOMPARE(topStack->nextInFocusChain(), static_cast<QWidget *>(after));
    // With Qt::NoFocus the Tab key does not stop at the bars or stacks themselves; they just hold
    // their place in the chain.
    for (QWidget *widget : {static_cast<QWidget *>(bottom), static_cast<QWidget *>(bottomStack),
                            static_cast<QWidget *>(top), static_cast<QWidget *>(topStack)})
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    QCOMPARE(bottom->layout()->itemAt(0)->widget(), static_cast<QWidget *>(bottomStack));
}

void ZazodViewBarTest::removingThePermanentWidget_data()
{
    QTest::addColumn<bool>("stackedShown");
    QTest::addColumn<bool>("barVisibleAfter");
    QTest::newRow("no stacked widget shown: the bar hides") << false << false;
    QTest::newRow("a stacked widget shown: the bar stays") << true << true;
}

void ZazodViewBarTest::removingThePermanentWidget()
{
    QFETCH(bool, stackedShown);
    QFETCH(bool, barVisibleAfter);
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *stacked = new CountingBarWidget;
    auto *permanent = new CountingBarWidget(false);
    bar->addBarWidget(stacked);
    bar->addPermanentBarWidget(permanent);
    // Both rows add the stacked widget, but just one shows it. An added widget that is not shown
    // must not keep the bar visible.
    if (stackedShown)
        bar->showBarWidget(stacked);

    bar->removePermanentBarWidget(permanent);
    QVERIFY(!bar->hasPermanentWidget(permanent));
    QVERIFY(!permanent->isVisible());
    QCOMPARE(bar->isVisible(), barVisibleAfter);
    // Removing hides the widget but does not delete it, as the two checks on it above rely on, so
    // the test deletes it.
    delete permanent;
}

void ZazodViewBarTest::externalBarAsksTheHost()
{
    // The view from init() was built without a host. The container has to be set before a view is
    // created, because the bar's parent is expected to be the host's strip from the start.
    fixture.reset();
    BarHost host;
    ZazodGlobal::self()->setContainer(&host);
    fixture.reset(new Fixture(numberedLines(5)));
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    QVERIFY(bar->isExternal());
    QCOMPARE(bar->parentWidget(), &host.strip);

    auto *widget = new CountingBarWidget;
    bar->addBarWidget(widget);
    // Drops the calls made while the view was built and the widget added, so the next comparison
    // covers showBarWidget() alone.
    host.calls.clear();
    bar->showBarWidget(widget);
    QCOMPARE(host.calls, QStringList{QStringLiteral("show 3")});
    QCOMPARE(host.lastView, static_cast<Penna::View *>(fixture->view));

    host.calls.clear();
    bar->hideCurrentBarWidget();
    QCOMPARE(host.calls, QStringList{QStringLiteral("hide 3")});
    QCOMPARE(widget->closedCalls, 1);

    // The host lives in this function's frame and its strip is the bar's parent, so the view is
    // destroyed and the container cleared before the host goes.
    fixture.reset();
    if (ZazodGlobal::exists())
        ZazodGlobal::self()->setContainer(nullptr);
}

void ZazodViewBarTest::addingTwiceChangesNothing()
{
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *widget = new CountingBarWidget;
    bar->addBarWidget(widget);
    // Taken after the first add, so the check does not depend on how many pages the stack starts
    // with.
    const int count = bar->stack()->count();
    bar->addBarWidget(widget);
    QCOMPARE(bar->stack()->count(), count);
    QVERIFY(bar->hasBarWidget(widget));

    // Still one connection: one click hides once.
    bar->showBarWidget(widget);
    // The signal is emitted directly, without a click. A second connection would run the hide
    // twice for this one signal.
    emit widget->hideMe();
    QCOMPARE(widget->closedCalls, 1);
}

void ZazodViewBarTest::removingAWidgetThatWasNeverAdded()
{
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    CountingBarWidget stranger;
    VexaTest::MessageCapture capture;
    const int count = bar->stack()->count();
    // Removing a widget the bar does not know must change neither the stack nor the log.
    bar->removeBarWidget(&stranger);
    QCOMPARE(bar->stack()->count(), count);
    QVERIFY2(capture.texts(QtDebugMsg, barArea).isEmpty(),
             qPrintable(capture.texts(QtDebugMsg, barArea).join(QLatin1Char('|'))));
    QVERIFY(!bar->hasBarWidget(nullptr));
}

// Each step has its own capture in its own block, so messages from one step cannot count in the
// next. The steps build on each other: the widget added in the first is the duplicate in the
// second and the one shown in the third.
void ZazodViewBarTest::diagnostics()
{
    ZazodViewBar *bar = fixture->view->bottomViewBar();
    auto *widget = new CountingBarWidget;
    auto *other = new CountingBarWidget(false);

    {
        VexaTest::MessageCapture capture;
        bar->addBarWidget(widget);
        const QStringList texts = capture.texts(QtDebugMsg, barArea);
        QCOMPARE(texts.size(), 1);
        // Just the start of the message is fixed; what follows the prefix is left open.
        QVERIFY2(texts.first().startsWith(QLatin1String("add barwidget ")), qPrintable(texts.first()));
    }
    {
        VexaTest::MessageCapture capture;
        bar->addBarWidget(widget);
        QCOMPARE(capture.texts(QtDebugMsg, barArea), QStringList{QStringLiteral("this bar widget is already added")});
    }
    {
        VexaTest::MessageCapture capture;
        bar->showBarWidget(widget);
        bar->hideCurrentBarWidget();
        // Two calls, one message: showing logs nothing, hiding logs once.
        QCOMPARE(capture.texts(QtDebugMsg, barArea), QStringList{QStringLiteral("hide barwidget")});
    }
    {
        // Null without a permanent widget: nothing at all.
        VexaTest::MessageCapture capture;
        bar->removePermanentBarWidget(nullptr);
        QVERIFY2(capture.texts(QtDebugMsg, barArea).isEmpty(),
                 qPrintable(capture.texts(QtDebugMsg, barArea).join(QLatin1Char('|'))));
    }
    bar->addPermanentBarWidget(other);
    {
        VexaTest::MessageCapture capture;
        bar->removePermanentBarWidget(nullptr);
        // The same null argument as before now gives a message, because the bar holds a permanent
        // widget that does not match it.
        QCOMPARE(capture.texts(QtDebugMsg, barArea),
                 QStringList{QStringLiteral("no such permanent widget exists in bar")});
        QVERIFY2(bar->hasPermanentWidget(other), "the permanent widget stays");
    }
    bar->removePermanentBarWidget(other);
    delete other;
}

QTEST_MAIN(ZazodViewBarTest)
#include "orvikviewbartest.moc"
