// The message areas of a view: queueing by priority, auto-hide, animations,
// word wrap, closing, and the routing of posted messages by position.

#include "documentfixture.h"
#include "orvikanimation.h"
#include "orvikdocument.h"
#include "orvikfadeeffect.h"
#include "orvikmessagewidget.h"
#include "orvikview.h"

#include <penna/message.h>
#include <vglobalsettings.h>
#include <vmessagewidget.h>

#include <QAction>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimeLine>
#include <QTimer>

namespace
{
// Fires a running timer now instead of waiting for it.
bool fire(QTimer *timer)
{
    // A null or stopped timer gives false, so QVERIFY(fire(...)) also proves that the timer was
    // running.
    if (!timer || !timer->isActive())
        return false;
    // Emitting timeout by hand does not end a timer; without this stop it would stay active and
    // could fire again later.
    timer->stop();
    // The direct call runs the connected slots before fire() returns, so the caller can check
    // their effect on its next line.
    return QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// Finds the timer by object name among the direct children of the widget's animation. An unknown
// name gives null, which fire() turns into false.
QTimer *animationTimer(ZazodMessageWidget &widget, const char *name)
{
    return widget.animation()->findChild<QTimer *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// The caller owns the result. The tests keep it in a QScopedPointer when it should live to the end
// of the scope, and in a QPointer when it is deleted on the way.
Penna::Message *message(const QString &text, int priority = 0)
{
    auto *m = new Penna::Message(text);
    m->setPriority(priority);
    return m;
}

void flushDeletes()
{
    // deleteLater() needs an event loop to take effect. The null receiver covers every object, and
    // the event type keeps other posted events from being delivered too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

class MessageWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void priorityQueue();
    void pushedAsideComesBackWithFreshTime();
    // QtTest runs a slot with this ending before the test of the same name, and then runs that
    // test once for each row added.
    void autoHideImmediate_data();
    void autoHideImmediate();
    void autoHideAfterInteraction();
    void postingDuringHideDoesNotInterrupt();
    void effectsOffIsImmediate();
    void animationTimers();
    void wordWrap_data();
    void wordWrap();
    void textAndIconChangesShowAtOnce();
    void messageTypeAndActions();
    void closingLastHidesAfterAnimation();
    void deletedWhileQueuedOrHiding();
    void postedTwiceLeavesNoEntry();

    void viewRoutesByPosition_data();
    void viewRoutesByPosition();
    void viewUnknownPosition();
    void viewFloatingAreas();
    void viewCursorMoveStartsAutoHide();

private:
    QList<QPointer<Penna::Message>> m_messages;
};

// Runs before each test and each data row. With effects off, showing and hiding finish inside the
// call that causes them; tests of the animations raise the level themselves.
void MessageWidgetTest::init()
{
    VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::NoEffects);
}

// The level is global. A failed QVERIFY or QCOMPARE leaves its test early, but QtTest still calls
// this, so a raised level does not reach the next test.
void MessageWidgetTest::cleanup()
{
    VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::NoEffects);
}

// Posts the same four messages with and without animations; both runs must end with the same queue
// and the same message on show.
void MessageWidgetTest::priorityQueue()
{
    for (bool effects : {false, true}) {
        VGlobalSettings::setGraphicEffectsLevel(effects ? VGlobalSettings::SimpleAnimationEffects
                                                        : VGlobalSettings::NoEffects);
        QWidget parent;
        // Declared after its parent, so it is destroyed first and leaves the parent's child list.
        // In the other order the parent would delete an object on the stack.
        ZazodMessageWidget widget(&parent);
        QScopedPointer<Penna::Message> m0(message("zero", 0)), m5a(message("five a", 5)), m5b(message("five b", 5)),
            m1(message("one", 1));

        widget.postMessage(m0.data());
        QCOMPARE(widget.currentMessage(), m0.data());
        // Ends the show animation, so that the next post meets a message that is fully shown.
        if (effects)
            QVERIFY(fire(animationTimer(widget, "showTimer")));

        // Priority 5 beats 0, so m0 has to give up the front place.
        widget.postMessage(m5a.data());
        if (effects) {
            // The shown message goes away first; the new front comes after.
            QVERIFY(widget.animation()->hideAnimationActive());
            QCOMPARE(widget.currentMessage(), static_cast<Penna::Message *>(nullptr));
        }
        // With effects on, this post and the next arrive while m0 is still being hidden. m5b ties
        // with m5a and goes behind it; m1 fits between the fives and m0.
        widget.postMessage(m5b.data());
        widget.postMessage(m1.data());
        if (effects)
            QVERIFY(fire(animationTimer(widget, "hideTimer")));

        // Priorities 5, 5, 1, 0: the highest first, equal ones in order of posting, and the
        // pushed-aside m0 still queued at the end.
        const QList<Penna::Message *> expected{m5a.data(), m5b.data(), m1.data(), m0.data()};
        QCOMPARE(widget.queue(), expected);
        QCOMPARE(widget.currentMessage(), m5a.data());
        QCOMPARE(widget.text(), QStringLiteral("five a"));
    }
}

// A message pushed aside by a higher priority loses its running time and gets the whole of it
// again once it is back in front.
void MessageWidgetTest::pushedAsideComesBackWithFreshTime()
{
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    QPointer<Penna::Message> low = message("low", 0);
    low->setAutoHide(2000);
    // With Immediate the time starts as soon as the message is shown, without any interaction.
    low->setAutoHideMode(Penna::Message::Immediate);
    widget.postMessage(low);
    QVERIFY(widget.autoHideTimer()->isActive());

    QPointer<Penna::Message> high = message("high", 3);
    widget.postMessage(high);
    QCOMPARE(widget.currentMessage(), high.data());
    QVERIFY2(!widget.autoHideTimer()->isActive(), "the pushed-aside message's time must not run on");

    // Deleting a message is the way to close it: the widget drops it and, with effects off, shows
    // the next one before delete returns.
    delete high;
    QCOMPARE(widget.currentMessage(), low.data());
    QVERIFY(widget.autoHideTimer()->isActive());
    QCOMPARE(widget.autoHideTimer()->interval(), 2000);
    QVERIFY(fire(widget.autoHideTimer()));
    // The message may be deleted through the event loop, so the QPointer is read only after the
    // deferred deletes have run.
    flushDeletes();
    QVERIFY2(low.isNull(), "the auto-hide timer must delete the message it shows");
}

// An expected interval of -1 marks the row in which the timer must not run at all.
void MessageWidgetTest::autoHideImmediate_data()
{
    QTest::addColumn<int>("autoHide");
    QTest::addColumn<int>("expectedInterval");
    // An auto-hide time of 0 asks for the widget's default of 6000 ms; a positive time, as in the
    // next row, is taken as it is.
    QTest::newRow("default time") << 0 << 6000;
    QTest::newRow("own time") << 2000 << 2000;
    QTest::newRow("never") << -1 << -1;
}

void MessageWidgetTest::autoHideImmediate()
{
    QFETCH(int, autoHide);
    QFETCH(int, expectedInterval);

    QWidget parent;
    ZazodMessageWidget widget(&parent);
    QPointer<Penna::Message> m = message("hide me");
    m->setAutoHide(autoHide);
    m->setAutoHideMode(Penna::Message::Immediate);
    widget.postMessage(m);

    if (expectedInterval < 0) {
        QVERIFY(!widget.autoHideTimer()->isActive());
        // Even an explicit start must do nothing for a message with a negative time.
        widget.startAutoHideTimer();
        QVERIFY(!widget.autoHideTimer()->isActive());
        // No timer will delete this message, so the test has to do it before it returns.
        delete m;
        return;
    }
    QVERIFY(widget.autoHideTimer()->isActive());
    QCOMPARE(widget.autoHideTimer()->interval(), expectedInterval);
    QVERIFY(fire(widget.autoHideTimer()));
    flushDeletes();
    QVERIFY(m.isNull());
    QCOMPARE(widget.queue().size(), 0);
    // isHidden() reports the widget's own hidden state. isVisible() would be no use here: it is
    // false anyway while the parent is not shown.
    QVERIFY(widget.isHidden());
}

// In this mode posting alone does not start the time. The first call of startAutoHideTimer() does,
// and later calls leave the running time as it is.
void MessageWidgetTest::autoHideAfterInteraction()
{
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    QPointer<Penna::Message> m = message("after interaction");
    m->setAutoHide(0);
    m->setAutoHideMode(Penna::Message::AfterUserInteraction);
    widget.postMessage(m);
    QVERIFY2(!widget.autoHideTimer()->isActive(), "the time starts only with the user's next interaction");

    // The direct call takes the place of a user interaction; viewCursorMoveStartsAutoHide checks
    // the way through the view.
    widget.startAutoHideTimer();
    QVERIFY(widget.autoHideTimer()->isActive());
    QCOMPARE(widget.autoHideTimer()->interval(), int(ZazodMessageWidget::DefaultAutoHideTime));

    // Lets part of the time pass so that a restart would show: about 5970 of 6000 ms remain, and a
    // restart would lift that to 6000 again.
    QTest::qWait(30);
    const int remaining = widget.autoHideTimer()->remainingTime();
    widget.startAutoHideTimer();
    QVERIFY2(widget.autoHideTimer()->remainingTime() <= remaining,
             "a later interaction must not restart the running time");

    QVERIFY(fire(widget.autoHideTimer()));
    flushDeletes();
    QVERIFY(m.isNull());
}

// A post during a running hide only changes the queue. Which message comes next is settled when
// the hide ends, not when it begins.
void MessageWidgetTest::postingDuringHideDoesNotInterrupt()
{
    VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::ComplexAnimationEffects);
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    // Rising priorities, so that each post takes the front place from the one before.
    QScopedPointer<Penna::Message> a(message("a", 0)), b(message("b", 1)), c(message("c", 2));
    widget.postMessage(a.data());
    QVERIFY(fire(animationTimer(widget, "showTimer")));

    widget.postMessage(b.data());
    QVERIFY(widget.animation()->hideAnimationActive());
    QTimer *hideTimer = animationTimer(widget, "hideTimer");
    // Some of the hide time must be used up; otherwise a restarted timer would have the same
    // remaining time as an undisturbed one.
    QTest::qWait(20);
    const int remaining = hideTimer->remainingTime();
    widget.postMessage(c.data());
    QVERIFY2(hideTimer->isActive() && hideTimer->remainingTime() <= remaining,
             "the running hide animation must go on unchanged");
    // Between the two messages nothing is current: a is on its way out and no successor has been
    // shown yet.
    QCOMPARE(widget.currentMessage(), static_cast<Penna::Message *>(nullptr));

    QVERIFY(fire(hideTimer));
    // c has passed b in the meantime. A successor fixed at the start of the hide would have been
    // b.
    QCOMPARE(widget.currentMessage(), c.data());
    QVERIFY(widget.animation()->showAnimationActive());
}

void MessageWidgetTest::effectsOffIsImmediate()
{
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    // Both spies must exist before the first post, because without effects the signals come while
    // postMessage() and delete are still running.
    QSignalSpy shown(widget.animation(), &ZazodAnimation::widgetShown);
    QSignalSpy hidden(widget.animation(), &ZazodAnimation::widgetHidden);

    QPointer<Penna::Message> m = message("now");
    widget.postMessage(m);
    QCOMPARE(shown.count(), 1);
    QVERIFY(!widget.animation()->showAnimationActive());
    QVERIFY(!widget.messageBox()->isHidden());

    // Nothing waits behind this message, so its end hides both the box and the area around it.
    delete m;
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!widget.animation()->hideAnimationActive());
    QVERIFY(widget.messageBox()->isHidden());
    QVERIFY(widget.isHidden());
}

void MessageWidgetTest::animationTimers()
{
    VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::SimpleAnimationEffects);
    QWidget parent;
    // The constructor's second argument decides whether the animation gets a fade effect; without
    // it fadeEffect() is null.
    ZazodMessageWidget box(&parent, false);
    ZazodMessageWidget faded(&parent, true);
    QVERIFY(!box.animation()->fadeEffect());
    QVERIFY(faded.animation()->fadeEffect());

    for (ZazodMessageWidget *widget : {&box, &faded}) {
        // The timers last 50 ms longer than the 500 ms fade checked below, so a fade has time to
        // finish before its timer ends the animation.
        QCOMPARE(animationTimer(*widget, "showTimer")->interval(), 550);
        QCOMPARE(animationTimer(*widget, "hideTimer")->interval(), 550);
        QVERIFY(animationTimer(*widget, "showTimer")->isSingleShot());
        QVERIFY(animationTimer(*widget, "hideTimer")->isSingleShot());
    }
    QTimeLine *line = faded.animation()->fadeEffect()->timeLine();
    // At 40 ms a step, a fade of 500 ms has about twelve steps.
    QCOMPARE(line->duration(), 500);
    QCOMPARE(line->updateInterval(), 40);

    // The fade starts in the next pass of the event loop and ends hidden.
    QSignalSpy shown(faded.animation(), &ZazodAnimation::widgetShown);
    QScopedPointer<Penna::Message> m(message("fade"));
    faded.postMessage(m.data());
    QVERIFY(faded.animation()->showAnimationActive());
    // Unlike the case without effects, widgetShown waits for the show timer, which is fired by
    // hand further down.
    QCOMPARE(shown.count(), 0);
    QCOMPARE(line->state(), QTimeLine::NotRunning);
    QCoreApplication::processEvents();
    QCOMPARE(line->state(), QTimeLine::Running);
    QCOMPARE(line->direction(), QTimeLine::Forward);
    QVERIFY(fire(animationTimer(faded, "showTimer")));
    QCOMPARE(shown.count(), 1);

    QSignalSpy fadeHidden(faded.animation()->fadeEffect(), &ZazodFadeEffect::widgetHidden);
    // Called on the effect itself, past the animation and its hide timer, so only the effect's own
    // widgetHidden is counted.
    faded.animation()->fadeEffect()->fadeOut();
    QCOMPARE(line->direction(), QTimeLine::Backward);
    QVERIFY(faded.messageBox()->graphicsEffect());
    // QTimeLine::stop() does not emit finished(), so the handler is called by hand on the next
    // line. The direction stays Backward, as it would at the real end of a fade-out.
    line->stop();
    faded.animation()->fadeEffect()->animationFinished();
    QCOMPARE(fadeHidden.count(), 1);
    QVERIFY(faded.messageBox()->isHidden());
    QVERIFY2(!faded.messageBox()->graphicsEffect(), "the opacity effect is removed after the fade");
}

void MessageWidgetTest::wordWrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asksForWrap");
    QTest::addColumn<bool>("wraps");
    // 20 characters repeated 20 times make 400 characters, far more than fit into the 400 pixel
    // wide parent of the test.
    const QString longText = QString(QStringLiteral("a long line of text ")).repeated(20);
    QTest::newRow("fits") << QStringLiteral("short") << false << false;
    QTest::newRow("too wide") << longText << false << true;
    // This text would fit on one line, so the wrap can only come from the message's own request.
    QTest::newRow("asks for wrap") << QStringLiteral("short") << true << true;
}

void MessageWidgetTest::wordWrap()
{
    QFETCH(QString, text);
    QFETCH(bool, asksForWrap);
    QFETCH(bool, wraps);

    QWidget parent;
    // The width is fixed before the widget is made, so the "too wide" row does not hang on a
    // default window size.
    parent.resize(400, 300);
    ZazodMessageWidget widget(&parent);
    QScopedPointer<Penna::Message> m(message(text));
    m->setWordWrap(asksForWrap);
    widget.postMessage(m.data());
    QCOMPARE(widget.messageBox()->wordWrap(), wraps);
}

void MessageWidgetTest::textAndIconChangesShowAtOnce()
{
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    QScopedPointer<Penna::Message> m(message("before"));
    widget.postMessage(m.data());
    // There is no second post: the widget has to follow the changes of the message it shows.
    m->setText(QStringLiteral("after"));
    QCOMPARE(widget.text(), QStringLiteral("after"));

    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    m->setIcon(icon);
    // QIcon has no comparison operator. Copies of an icon share its cache key, so equal keys mean
    // the same icon.
    QCOMPARE(widget.messageBox()->icon().cacheKey(), icon.cacheKey());

    // A queued message behind it does not write into the box.
    QScopedPointer<Penna::Message> waiting(message("waiting", -1));
    // Priority -1 keeps it behind the shown message of priority 0.
    widget.postMessage(waiting.data());
    waiting->setText(QStringLiteral("changed"));
    QCOMPARE(widget.text(), QStringLiteral("after"));
}

// Checks that each message type is mapped to the box's own type, that the actions become buttons
// in their order, and that triggering one closes the message.
void MessageWidgetTest::messageTypeAndActions()
{
    struct Case {
        Penna::Message::MessageType type;
        VMessageWidget::MessageType shown;
    };
    const Case cases[] = {{Penna::Message::Positive, VMessageWidget::Positive},
                          {Penna::Message::Information, VMessageWidget::Information},
                          {Penna::Message::Warning, VMessageWidget::Warning},
                          {Penna::Message::Error, VMessageWidget::Error}};
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    for (const Case &c : cases) {
        // Each pass needs a new message, because triggering the action deletes the old one.
        QPointer<Penna::Message> m = new Penna::Message(QStringLiteral("typed"), c.type);
        auto *first = new QAction(QStringLiteral("First"));
        auto *second = new QAction(QStringLiteral("Second"));
        m->addAction(first);
        m->addAction(second);
        // The shared pointers own the actions. The list lives to the end of the pass, so first is
        // still there when it is triggered.
        const QList<QSharedPointer<QAction>> handles{QSharedPointer<QAction>(first), QSharedPointer<QAction>(second)};
        widget.postMessage(m, handles);
        QCOMPARE(widget.messageBox()->messageType(), c.shown);
        const QList<QAction *> expected{first, second};
        QCOMPARE(widget.messageBox()->buttonActions(), expected);
        // Using a closing action deletes the message; the area empties.
        first->trigger();
        flushDeletes();
        QVERIFY(m.isNull());
        // The widget is used for all the types, so each pass must leave it empty for the next.
        QCOMPARE(widget.queue().size(), 0);
    }
}

// With animations on, the area must stay until the hide has ended; hiding it at once would cut the
// animation off.
void MessageWidgetTest::closingLastHidesAfterAnimation()
{
    VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::SimpleAnimationEffects);
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    QPointer<Penna::Message> m = message("last");
    widget.postMessage(m);
    // The show has to be over first, so that the delete below starts a hide from a fully shown
    // box.
    QVERIFY(fire(animationTimer(widget, "showTimer")));
    QVERIFY(!widget.isHidden());

    delete m;
    QVERIFY2(!widget.isHidden(), "the area stays while the hide animation runs");
    QVERIFY(widget.animation()->hideAnimationActive());
    QVERIFY(fire(animationTimer(widget, "hideTimer")));
    QVERIFY(widget.isHidden());
}

void MessageWidgetTest::deletedWhileQueuedOrHiding()
{
    VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::SimpleAnimationEffects);
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    QScopedPointer<Penna::Message> shown(message("shown", 0));
    // Priority -5 keeps this one waiting behind the shown message, and it is deleted without ever
    // having been shown.
    QPointer<Penna::Message> queued = message("queued", -5);
    widget.postMessage(shown.data());
    widget.postMessage(queued);
    QVERIFY(fire(animationTimer(widget, "showTimer")));

    delete queued;
    QCOMPARE(widget.queue(), QList<Penna::Message *>{shown.data()});

    // A message pushed aside and deleted while its hide runs is gone; the
    // next one is shown when the hide ends.
    QPointer<Penna::Message> front = message("front", 9);
    QScopedPointer<Penna::Message> next(message("next", 4));
    // Priority 9 pushes "shown" aside and starts its hide. The next post, with priority 4, goes
    // between the two: the queue is 9, 4, 0.
    widget.postMessage(front);
    widget.postMessage(next.data());
    QVERIFY(widget.animation()->hideAnimationActive());
    // It is "shown" that is being hidden here; front was first in the queue but never on screen.
    // The queue shrinks to 4, 0, and the end of the hide must pick the 4.
    delete front;
    QVERIFY(fire(animationTimer(widget, "hideTimer")));
    QCOMPARE(widget.currentMessage(), next.data());
    const QList<Penna::Message *> expected{next.data(), shown.data()};
    QCOMPARE(widget.queue(), expected);
}

// However often a message is posted, one delete has to remove it completely. An entry left behind
// would point to a deleted object.
void MessageWidgetTest::postedTwiceLeavesNoEntry()
{
    QWidget parent;
    ZazodMessageWidget widget(&parent);
    QScopedPointer<Penna::Message> other(message("other", -1));
    QPointer<Penna::Message> twice = message("twice", 0);
    widget.postMessage(twice);
    widget.postMessage(other.data());
    widget.postMessage(twice);
    delete twice;
    QCOMPARE(widget.queue(), QList<Penna::Message *>{other.data()});
    QCOMPARE(widget.currentMessage(), other.data());
}

void MessageWidgetTest::viewRoutesByPosition_data()
{
    // The position travels as int, which QtTest can store and fetch without a metatype for the
    // enum.
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("fades");
    QTest::newRow("above") << int(Penna::Message::AboveView) << false;
    QTest::newRow("below") << int(Penna::Message::BelowView) << false;
    QTest::newRow("floating top") << int(Penna::Message::TopInView) << true;
    QTest::newRow("floating bottom") << int(Penna::Message::BottomInView) << true;
}

void MessageWidgetTest::viewRoutesByPosition()
{
    QFETCH(int, position);
    QFETCH(bool, fades);

    ZazodDocument doc;
    // The cast is unchecked and relies on a ZazodDocument creating ZazodView objects.
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    const auto where = Penna::Message::MessagePosition(position);
    // Declared after the document, so the message is destroyed first, while its area can still
    // react.
    QScopedPointer<Penna::Message> m(message("routed"));
    m->setPosition(where);
    view->postMessage(m.data(), {});

    ZazodMessageWidget *area = view->messageWidget(where);
    QVERIFY(area);
    QCOMPARE(area->currentMessage(), m.data());
    QCOMPARE(bool(area->animation()->fadeEffect()), fades);
    // The loop relies on the positions being consecutive numbers from AboveView to BottomInView.
    for (int other = Penna::Message::AboveView; other <= Penna::Message::BottomInView; ++other) {
        if (other == position)
            continue;
        ZazodMessageWidget *elsewhere = view->messageWidget(Penna::Message::MessagePosition(other));
        // An area may be null, as the floating ones are made only with their first message; a
        // missing area counts as empty.
        QVERIFY2(!elsewhere || elsewhere->queue().isEmpty(),
                 qPrintable(QStringLiteral("%1 messages queued at position %2")
                                .arg(elsewhere ? elsewhere->queue().size() : 0)
                                .arg(other)));
    }
}

void MessageWidgetTest::viewUnknownPosition()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QPointer<Penna::Message> m = message("nowhere");
    // 17 is none of the positions that the loop below walks through.
    m->setPosition(Penna::Message::MessagePosition(17));
    view->postMessage(m, {});
    QVERIFY2(!m.isNull(), "a message no area takes stays alive");
    for (int p = Penna::Message::AboveView; p <= Penna::Message::BottomInView; ++p) {
        ZazodMessageWidget *area = view->messageWidget(Penna::Message::MessagePosition(p));
        QVERIFY2(!area || area->queue().isEmpty(),
                 qPrintable(
                     QStringLiteral("%1 messages queued at position %2").arg(area ? area->queue().size() : 0).arg(p)));
    }
    // No area has taken the message, so it still belongs to the test.
    delete m;
}

void MessageWidgetTest::viewFloatingAreas()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QVERIFY2(!view->messageWidget(Penna::Message::TopInView), "floating areas come with their first message");
    QVERIFY(!view->messageWidget(Penna::Message::BottomInView));

    QScopedPointer<Penna::Message> bottom(message("bottom")), top(message("top"));
    bottom->setPosition(Penna::Message::BottomInView);
    top->setPosition(Penna::Message::TopInView);
    // The bottom message goes first on purpose: the layout must still put the top area at index 0,
    // whichever area was made first.
    view->postMessage(bottom.data(), {});
    view->postMessage(top.data(), {});
    ZazodMessageWidget *topArea = view->messageWidget(Penna::Message::TopInView);
    ZazodMessageWidget *bottomArea = view->messageWidget(Penna::Message::BottomInView);
    QVERIFY(topArea && bottomArea);

    // Both floating areas lie in the layout of one common parent, so it can be reached through
    // either of them.
    QLayout *layout = topArea->parentWidget()->layout();
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(20, 20, 20, 20));
    QCOMPARE(layout->indexOf(topArea), 0);
    QCOMPARE(layout->indexOf(bottomArea), 1);
    QCOMPARE(layout->itemAt(0)->alignment(), Qt::AlignTop | Qt::AlignRight);
    QCOMPARE(layout->itemAt(1)->alignment(), Qt::AlignBottom | Qt::AlignRight);

    // The same area takes the next message of its position.
    QScopedPointer<Penna::Message> again(message("again"));
    again->setPosition(Penna::Message::TopInView);
    view->postMessage(again.data(), {});
    // The same pointer means that no second area was made; the first message is still alive, so
    // two are queued.
    QCOMPARE(view->messageWidget(Penna::Message::TopInView), topArea);
    QCOMPARE(topArea->queue().size(), 2);
}

void MessageWidgetTest::viewCursorMoveStartsAutoHide()
{
    ZazodDocument doc;
    DocumentFixture::fill(doc, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    for (int p = Penna::Message::AboveView; p <= Penna::Message::BottomInView; ++p) {
        QPointer<Penna::Message> m = message("wait");
        m->setPosition(Penna::Message::MessagePosition(p));
        // No mode is set, so this relies on the default one waiting for an interaction, which the
        // check before the cursor move confirms.
        m->setAutoHide(1500);
        view->postMessage(m, {});
        ZazodMessageWidget *area = view->messageWidget(Penna::Message::MessagePosition(p));
        QVERIFY(area);
        QVERIFY(!area->autoHideTimer()->isActive());
        // Consecutive positions give different lines, so each pass really moves the cursor. The
        // remainder stays within 0 to 2, the three lines of the text, and each has a column 1.
        view->setCursorPosition(Penna::Cursor(p % 3, 1));
        QVERIFY2(area->autoHideTimer()->isActive(), "a cursor move starts the waiting message's time");
        QCOMPARE(area->autoHideTimer()->interval(), 1500);
        // Removed before the next pass, so that its cursor move finds only the one message
        // waiting.
        delete m;
    }
}

QTEST_MAIN(MessageWidgetTest)
#include "orvikmessagewidgettest.moc"
