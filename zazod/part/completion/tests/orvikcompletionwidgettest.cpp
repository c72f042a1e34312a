// The completion popup of a view: registration, the three ways completion
// starts, following the cursor, the wait for model resets, showing, placing
// and sizing the popup, executing items, Tab, navigation and expansion.

#include "completionpopupfixture.h"
#include "orvikargumenthintmodel.h"
#include "orvikargumenthinttree.h"
#include "orvikcompletionmodel.h"
#include "orvikcompletiontree.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikviewconfig.h"
#include "orvikscrollbar.h"
#include "orvikundomanager.h"
#include "orvikviewinternal.h"
#include "pennatest.h"

#include <penna/movingrange.h>
#include <vdialog.h>
#include <vscripteddialogresponder.h>

#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Three of the names start with "al" and "beta" does not, so a completion over "a" or "al" has
// several matches and one entry that cannot match.
const QStringList kNames{"alpha", "alphabet", "alpine", "beta"};

// Builds a one-line range from two columns. In "alpha al", wordBefore(0, 6, 8) covers the second
// word, whose start (6) and end (8) many expectations below rely on.
Penna::Range wordBefore(int line, int start, int end)
{
    return Penna::Range(Penna::Cursor(line, start), Penna::Cursor(line, end));
}

// Rows whose navigation roles are recorded when asked.
class NavigationModel : public RecordingModel
{
    Q_OBJECT
public:
    // Notes the role first and then hands the query to RecordingModel, so recording never changes
    // the answer the popup gets.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The comparison works only while the navigation roles are consecutive enum values.
        // navigationRoles reads the recorded numbers as 46, 45 and 44, so renumbering the roles
        // breaks both places.
        if (role >= NavigateNextRole && role <= NavigateAcceptRole)
            asked << role;
        return RecordingModel::data(index, role);
    }
    // Mutable because data() is const. The order of the queries is kept, since navigationRoles
    // compares the whole list and not just its contents.
    mutable QList<int> asked;
};

// An embedded widget with the accept slot only.
class EmbeddedWidget : public QWidget
{
    Q_OBJECT
public:
    // Raised by the slot below. It stands at 1 after one navigateAccept(), which shows that the
    // call reached the widget and reached it once.
    int accepted = 0;
public Q_SLOTS:
    void embeddedWidgetAccept() { ++accepted; }
};

// Counts size-hint queries by the list.
class SizeHintModel : public RecordingModel
{
    Q_OBJECT
public:
    // Size hints are asked per cell, so the counter grows with rows times columns, not with rows
    // alone. The answer itself still comes from RecordingModel.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            ++sizeHints;
        return RecordingModel::data(index, role);
    }
    mutable int sizeHints = 0;
};

// A model of the first interface only.
class PlainModel : public Penna::CodeCompletionModel
{
    Q_OBJECT
public:
    // A single row is enough: execute() then expects executedRow to be 0.
    PlainModel() { setRowCount(1); }
    // Answers nothing but the display text of the Name column. Every other role or column yields
    // an invalid QVariant, so the popup has to cope with a model that offers no match quality, no
    // expansion and no grouping.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == Name)
            return QStringLiteral("alphorn");
        return QVariant();
    }
    // Does the edit itself by replacing the word range it is handed. With "x alph" and a range
    // over columns 2 to 6 the line becomes "x alphorn". The row is stored before the edit.
    void executeCompletionItem(Penna::Document *document, const Penna::Range &word, int row) const override
    {
        executedRow = row;
        document->replaceText(word, QStringLiteral("alphorn"));
    }
    // Stays at -1 until an item is executed, which keeps "never called" apart from "called with
    // row 0".
    mutable int executedRow = -1;
};
}

// Every slot builds a popup of its own and registers its models by hand. Models on the stack are
// declared after the fixture, so they are destroyed before it while often still registered; the
// popup must survive that. A slot with a partner named with _data runs once for each row of that
// partner, and init() runs before each of those runs. Waits with QTRY are used where something
// must happen, fixed waits where something must not.
class OrvikCompletionWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void registration();
    void listsBuiltOnFirstUse_data();
    void listsBuiltOnFirstUse();
    void registrationDuringCompletion();
    void unregisterAndDestroyAbort();
    void destroyedWhileResetAwaited();
    void automaticStart_data();
    void automaticStart();
    void wordModelMinimalLength();
    void typingInAnotherView();
    void leftLimit_data();
    void leftLimit();
    void oneOfTwoModelsAborts();
    void userStartRenewsRanges();
    void currentItemSurvivesUpdate();
    void resetWait();
    void resetAwaitedAcrossAbort_data();
    void resetAwaitedAcrossAbort();
    void badSenders();
    void showing_data();
    void showing();
    void noFocusShowsNothing();
    void noActiveWindow();
    void abortAnnouncesOnlyWhenActive();
    void placement();
    void placementAtScreenEdge();
    void alignsWithLastRange();
    void scrollingStartOutOfViewEnds();
    void height_data();
    void height();
    void heightMeasuresNoRowAbove15();
    void heightWithEmbeddedWidget_data();
    void heightWithEmbeddedWidget();
    void refitDebounced();
    void listWidth_data();
    void listWidth();
    void listRefit_data();
    void listRefit();
    void listSizeHintLimit_data();
    void listSizeHintLimit();
    void listMovesSkipHeaders();
    void altTapExpands();
    void hidingTheViewAborts();
    void execute_data();
    void execute();
    void executeWithoutSelection();
    void executeModelWithoutRange();
    void executeReadOnly();
    void chainedInvocation();
    void undoStartsNoCompletion_data();
    void undoStartsNoCompletion();
    void tabInsertsCommonPrefix();
    void shiftTab_data();
    void shiftTab();
    void navigation();
    void navigationRoles();
    void embeddedWidgetSlots();
    void showConfig();
};

void OrvikCompletionWidgetTest::initTestCase()
{
    // Debug output of a category that is switched off never reaches an installed message handler,
    // and listSizeHintLimit reads its messages through one.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13035.debug=true"));
    // Lets the pointer type travel in a QVariant by name, so that a QSignalSpy can store it.
    // execute() reads the model back from the recorded arguments of completionExecuted.
    qRegisterMetaType<Penna::CodeCompletionModel *>();
}

void OrvikCompletionWidgetTest::init()
{
    ZazodGlobal::self();
    // The global setting is put back before each run, so automatic starts do not depend on what
    // ran earlier. The "auto completion off" row changes the view's own config instead and leaves
    // this one alone.
    ZazodViewConfig::global()->setAutomaticCompletionInvocation(true);
}

// Registering the same model twice keeps one entry, and registrations are not counted: a single
// unregister call empties the list again.
void OrvikCompletionWidgetTest::registration()
{
    PopupFixture f({"al"});
    RecordingModel model;
    f.popup->registerCompletionModel(&model);
    f.popup->registerCompletionModel(&model);
    QCOMPARE(f.popup->registeredCompletionModels().count(), 1);
    f.popup->unregisterCompletionModel(&model);
    QVERIFY2(f.popup->registeredCompletionModels().isEmpty(),
             qPrintable(QStringLiteral("%1 models registered").arg(f.popup->registeredCompletionModels().size())));
}

// The list can come into being in two ways, through a start or through a plain request for it.
// Both rows then go through the same checks, so the result must not depend on the way taken.
void OrvikCompletionWidgetTest::listsBuiltOnFirstUse_data()
{
    QTest::addColumn<bool>("byStart");
    QTest::newRow("by the first completion") << true;
    QTest::newRow("by asking for the list") << false;
}

void OrvikCompletionWidgetTest::listsBuiltOnFirstUse()
{
    QFETCH(bool, byStart);
    PopupFixture f({"al"});
    // The absence of the list is read from the child widgets and not from treeView(), because
    // calling treeView() would itself build it.
    QVERIFY2(f.popup->findChildren<ZazodCompletionTree *>().isEmpty(), "a popup never used has no list yet");
    QVERIFY(!f.popup->isCompletionActive());
    // Idle paths leave the lists unbuilt.
    f.popup->abortCompletion();
    RecordingModel model;
    model.setNames(kNames);
    f.popup->registerCompletionModel(&model);
    f.popup->unregisterCompletionModel(&model);
    QVERIFY2(f.popup->findChildren<ZazodCompletionTree *>().isEmpty(), "aborting or registering built the list");

    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    ZazodCompletionTree *list = nullptr;
    // In the second row no completion runs when treeView() is called, so that call alone has to
    // create the list, its model connection and the hint window.
    if (byStart) {
        f.popup->userInvokedCompletion();
        QVERIFY(f.popup->isCompletionActive());
        list = f.popup->treeView();
    } else {
        list = f.popup->treeView();
    }

    // As a popup that built its lists at once had them.
    QCOMPARE(f.popup->findChildren<ZazodCompletionTree *>(), QList<ZazodCompletionTree *>{list});
    QCOMPARE(list->parentWidget(), f.popup);
    QCOMPARE(list->model(), static_cast<QAbstractItemModel *>(f.popup->model()));
    QCOMPARE(list->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
    // The list sits inside the popup's frame, one frame width from the left and the top.
    QCOMPARE(list->pos(), QPoint(f.popup->frameWidth(), f.popup->frameWidth()));
    // findChildren searches recursively, so the list's viewport and scroll bars are checked along
    // with the list. The popup itself is not among them and keeps Qt::ClickFocus.
    const QList<QWidget *> children = f.popup->findChildren<QWidget *>();
    for (QWidget *child : children)
        QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->metaObject()->className()));
    QCOMPARE(f.popup->focusPolicy(), Qt::ClickFocus);
    ZazodArgumentHintTree *hints = f.popup->argumentHintTree();
    QVERIFY(hints);
    // Without a parent the hint window does not turn up among the popup's children, so it can be
    // reached only through argumentHintTree().
    QVERIFY2(!hints->parent(), "the hint window is a window of its own");
    QCOMPARE(hints->windowFlags() & (Qt::ToolTip | Qt::FramelessWindowHint), Qt::ToolTip | Qt::FramelessWindowHint);
    QCOMPARE(hints->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(hints->model(), f.popup->argumentHintModel());
    // Asking for the list fits no columns, so all three are still 0 wide. After a start they have
    // been fitted to the items, and the check would not hold.
    if (!byStart) {
        QVERIFY2(list->columnWidth(0) == 0 && list->columnWidth(1) == 0 && list->columnWidth(2) == 0,
                 qPrintable(QStringLiteral("widths %1 %2 %3")
                                .arg(list->columnWidth(0))
                                .arg(list->columnWidth(1))
                                .arg(list->columnWidth(2))));
    }

    // A second completion builds nothing again.
    f.popup->abortCompletion();
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isCompletionActive());
    // Comparing pointers shows that the same objects are used again. Counting the children as well
    // rules out a second list or hint model built beside the first.
    QCOMPARE(f.popup->treeView(), list);
    QCOMPARE(f.popup->argumentHintTree(), hints);
    QCOMPARE(f.popup->findChildren<ZazodCompletionTree *>().size(), 1);
    QCOMPARE(f.popup->findChildren<ZazodArgumentHintModel *>().size(), 1);
}

// Being merged into the list and taking part in the completion are two things. A model registered
// late shows its rows at once but has no range until the next start. executeModelWithoutRange
// covers what happens when such a row is chosen.
void OrvikCompletionWidgetTest::registrationDuringCompletion()
{
    PopupFixture f({"al"});
    RecordingModel first;
    first.setNames(kNames);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->registerCompletionModel(&first);
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isCompletionActive());

    RecordingModel second;
    second.setNames({"alder"});
    f.popup->registerCompletionModel(&second);
    QVERIFY2(f.popup->model()->completionModels().contains(&second),
             qPrintable(QStringLiteral("%1 other models").arg(f.popup->model()->completionModels().size())));
    QVERIFY2(!f.popup->completionRange(&second), "a model registered late gets its range at the next start");
}

void OrvikCompletionWidgetTest::unregisterAndDestroyAbort()
{
    PopupFixture f({"al"});
    QSignalSpy aborted(f.view, &ZazodView::completionAborted);
    RecordingModel stays;
    stays.setNames(kNames);
    // On the heap, so that it can be destroyed in the middle of a running completion.
    auto *dying = new RecordingModel;
    dying->setNames({"alder"});
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->registerCompletionModel(&stays);
    f.popup->registerCompletionModel(dying);
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isCompletionActive());
    QCOMPARE(f.popup->completionRanges().count(), 2);

    // The dying model is not told anything; the other one is aborted.
    delete dying;
    QVERIFY(!f.popup->isCompletionActive());
    QVERIFY2(f.popup->completionRanges().isEmpty(),
             qPrintable(QStringLiteral("%1 completions running").arg(f.popup->completionRanges().size())));
    QCOMPARE(f.popup->registeredCompletionModels(), QList<Penna::CodeCompletionModel *>{&stays});
    // The surviving model is told once, and the view announces one abort for the completion as a
    // whole, not one per model.
    QCOMPARE(stays.abortedCount, 1);
    QCOMPARE(aborted.count(), 1);

    // After the abort the remaining registration still works: a new start runs with that model
    // alone. Unregistering it while it runs ends the completion too and gives the second signal.
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isCompletionActive());
    f.popup->unregisterCompletionModel(&stays);
    QVERIFY(!f.popup->isCompletionActive());
    QCOMPARE(aborted.count(), 2);
}

void OrvikCompletionWidgetTest::destroyedWhileResetAwaited()
{
    PopupFixture f({"al"});
    RecordingModel other;
    other.setNames(kNames);
    auto *waiting = new RecordingModel;
    waiting->setNames({"alder"});
    // Makes the model announce a coming reset when it is invoked. The other model has its rows
    // ready, yet the popup stays hidden as long as one model is awaited.
    waiting->announceReset = true;
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->registerCompletionModel(&other);
    f.popup->registerCompletionModel(waiting);
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isWaitingForReset());
    QVERIFY(!f.popup->isVisible());

    delete waiting;
    QVERIFY2(!f.popup->isWaitingForReset(), "a destroyed model is no longer awaited");
    // Destroying the awaited model ends the wait. The popup is expected to be visible after this
    // new start; nothing is asserted about it showing by itself before.
    f.popup->userInvokedCompletion();
    QVERIFY2(f.popup->isVisible(), "the popup shows again once nothing is awaited");
}

// "asked" is how often the model is asked whether to start. Moving the cursor away, pressing
// Return or switching the setting off must each leave it at 0, although the same two characters
// were typed.
void OrvikCompletionWidgetTest::automaticStart_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("asked");
    QTest::newRow("two characters") << "type" << 1;
    QTest::newRow("click elsewhere") << "click" << 0;
    QTest::newRow("return") << "return" << 0;
    QTest::newRow("auto completion off") << "off" << 0;
}

void OrvikCompletionWidgetTest::automaticStart()
{
    QFETCH(QString, action);
    QFETCH(int, asked);
    PopupFixture f({"", "other line"});
    RecordingModel model;
    model.setNames(kNames);
    // The model declines to start, so no completion opens and the recorded questions are the only
    // result.
    model.startAnswer = false;
    f.popup->registerCompletionModel(&model);
    if (action == "off")
        f.view->config()->setAutomaticCompletionInvocation(false);

    QTest::keyClicks(f.view->viewInternal(), "al");
    if (action == "click")
        f.view->setCursorPosition(Penna::Cursor(1, 3));
    else if (action == "return")
        QTest::keyClick(f.view->viewInternal(), Qt::Key_Return);
    // With the setting off, typing does not even set up a delayed start. The other rows may have
    // one pending for a while, so they are judged only after the wait.
    if (action == "off")
        QVERIFY(!f.popup->isAutomaticInvocationPending());
    // Three rows expect that nothing happens, which no polling can show, so the full delay is
    // waited out before counting.
    QTest::qWait(250);

    QCOMPARE(model.startAsked.count(), asked);
    if (asked) {
        // The pair holds the run of typed text and a flag. The flag is true for text typed with
        // the keyboard and false in chainedInvocation, where the text came from an executed item.
        QCOMPARE(model.startAsked.first().first, QString("al"));
        QVERIFY(model.startAsked.first().second);
    }
}

void OrvikCompletionWidgetTest::wordModelMinimalLength()
{
    // The word model declares only the newer controller interface; its own
    // start rule must decide.
    PopupFixture f({"alphabet alphorn", ""});
    ZazodWordCompletionModel *words = ZazodGlobal::self()->wordCompletionModel();
    // With a limit of 3, "al" (2 characters) must not start anything, while the "p" typed next
    // gives "alp" (3 characters) and does. Both words of the first line match it.
    f.view->config()->setWordCompletionMinimalWordLength(3);
    f.popup->registerCompletionModel(words);
    f.view->setCursorPosition(Penna::Cursor(1, 0));

    QTest::keyClicks(f.view->viewInternal(), "al");
    QTest::qWait(250);
    QVERIFY2(!f.popup->isCompletionActive(), "two characters are below the word model's limit");

    QTest::keyClicks(f.view->viewInternal(), "p");
    QTRY_VERIFY(f.popup->isCompletionActive());
    f.popup->abortCompletion();
    // The word model is a global object that outlives the fixture, so the registration is taken
    // back by hand. Models on the stack leave by being destroyed.
    f.popup->unregisterCompletionModel(words);
}

void OrvikCompletionWidgetTest::typingInAnotherView()
{
    // The popup follows the document: text typed elsewhere is seen, but only
    // this view's cursor at the end of the run starts completion here.
    PopupFixture f({"", ""});
    RecordingModel model;
    model.setNames(kNames);
    f.popup->registerCompletionModel(&model);
    // Owned by the document.
    auto *other = new ZazodView(f.doc.get(), nullptr);
    other->setCursorPosition(Penna::Cursor(1, 0));
    // The text goes in through the second view while this view's cursor stays elsewhere. The run
    // is still recorded and a start becomes pending, but when the delay is over no model is asked.
    other->insertText(QStringLiteral("al"));
    QCOMPARE(f.popup->typedText(), QString("al"));
    QVERIFY(f.popup->isAutomaticInvocationPending());
    QTRY_VERIFY(!f.popup->isAutomaticInvocationPending());
    QVERIFY2(model.startAsked.isEmpty(), qPrintable(QStringLiteral("%1 start questions").arg(model.startAsked.size())));

    // The cursor is put exactly at the end of the recorded run, so the run goes on: "al" becomes
    // "alp" with the next insertion instead of beginning again with "p". Compare the click in
    // automaticStart, which lands elsewhere and drops it.
    f.view->setCursorPosition(Penna::Cursor(1, 2));
    f.doc->insertText(Penna::Cursor(1, 2), QStringLiteral("p"));
    QCOMPARE(f.popup->typedText(), QString("alp"));
    QTRY_COMPARE(model.startAsked.count(), 1);
}

// Types are the numeric invocation types: 0 automatic, 1 user, 2 manual. The word in "alpha al"
// covers columns 6 to 8 and the cursor begins at 8. User and manual completions go on while the
// cursor is at column 6 or later and end at 5. An automatic one ends at the first step to the
// left, at 7.
void OrvikCompletionWidgetTest::leftLimit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("running");
    QTest::newRow("user, inside the range") << 1 << 7 << true;
    QTest::newRow("user, at the range start") << 1 << 6 << true;
    QTest::newRow("user, before the range") << 1 << 5 << false;
    QTest::newRow("automatic, one left of the cursor") << 0 << 7 << false;
    QTest::newRow("manual, at the range start") << 2 << 6 << true;
}

void OrvikCompletionWidgetTest::leftLimit()
{
    QFETCH(int, type);
    QFETCH(int, column);
    QFETCH(bool, running);
    PopupFixture f({"alpha al"});
    RecordingModel model;
    model.setNames(kNames);
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 8));
    // A manual start names its range and model itself through the view. The other types leave the
    // popup to find the range, which must come out the same for the columns above to hold.
    if (type == 2)
        f.view->startCompletion(wordBefore(0, 6, 8), &model);
    else
        f.popup->startCompletion(Penna::CodeCompletionModel::InvocationType(type));
    QVERIFY(f.popup->isCompletionActive());
    QCOMPARE(model.invoked, QList<int>{type});

    f.view->setCursorPosition(Penna::Cursor(0, column));
    QCOMPARE(f.popup->isCompletionActive(), running);
}

void OrvikCompletionWidgetTest::oneOfTwoModelsAborts()
{
    PopupFixture f({"al"});
    QSignalSpy aborted(f.view, &ZazodView::completionAborted);
    RecordingModel first;
    first.setNames(kNames);
    RecordingModel second;
    second.setNames({"alder"});
    f.popup->registerCompletionModel(&first);
    f.popup->registerCompletionModel(&second);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->userInvokedCompletion();
    QCOMPARE(f.popup->completionRanges().count(), 2);

    // From here on the second model answers that it wants to abort. The question is put when the
    // cursor moves, which is why each change of abortAnswer is followed by a cursor move.
    second.abortAnswer = true;
    f.view->setCursorPosition(Penna::Cursor(0, 1));
    QVERIFY(f.popup->isCompletionActive());
    // Only the model that asked to stop is dropped: it loses its range and its rows and is told
    // so. The view stays silent until the last model has gone, hence 0 signals here and 1 at the
    // end.
    QCOMPARE(f.popup->completionRanges().keys(), QList<Penna::CodeCompletionModel *>{&first});
    QCOMPARE(second.abortedCount, 1);
    QCOMPARE(first.abortedCount, 0);
    QVERIFY2(!f.popup->model()->completionModels().contains(&second), "the second model is still merged");
    QCOMPARE(aborted.count(), 0);

    first.abortAnswer = true;
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    QVERIFY(!f.popup->isCompletionActive());
    QCOMPARE(first.abortedCount, 1);
    QCOMPARE(aborted.count(), 1);
}

void OrvikCompletionWidgetTest::userStartRenewsRanges()
{
    PopupFixture f({"al"});
    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 2));
    // Kept to compare identity: after the manual start the very same range object must still be in
    // use, not an equal one.
    Penna::MovingRange *first = f.popup->completionRange(&model);
    QVERIFY(first);

    // A manual start over the same range leaves the model running.
    f.popup->startCompletion(Penna::Range(Penna::Cursor(-1, -1), Penna::Cursor(-1, -1)),
                             QList<Penna::CodeCompletionModel *>{&model}, Penna::CodeCompletionModel::ManualInvocation);
    // The one invocation is the one made by f.start(). An invalid range together with a model that
    // is already running must not invoke it again.
    QCOMPARE(model.invoked.count(), 1);
    QCOMPARE(f.popup->completionRange(&model), first);

    f.popup->userInvokedCompletion();
    QCOMPARE(model.invoked.count(), 2);
    // The range is fetched anew and not read through the earlier pointer, as a user start renews
    // it and the old object may be gone. The result covers the same word, columns 0 to 2.
    QCOMPARE(f.popup->completionRange(&model)->toRange(), wordBefore(0, 0, 2));
}

void OrvikCompletionWidgetTest::currentItemSurvivesUpdate()
{
    PopupFixture f({"a"});
    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 1));
    // Moves off the first entry. Otherwise a list that simply jumps back to its top after each
    // update would pass as well.
    f.popup->cursorDown();
    const QString chosen = f.popup->treeView()
                               ->currentIndex()
                               .sibling(f.popup->treeView()->currentIndex().row(), f.popup->model()->translateColumn(3))
                               .data()
                               .toString();
    QVERIFY2(!chosen.isEmpty(), "no entry is current");

    // The word grows from "a" to "al". The names starting with "al" still match, so the list is
    // filtered again without losing the chosen entry.
    QTest::keyClicks(f.view->viewInternal(), "l");
    const QModelIndex current = f.popup->treeView()->currentIndex();
    const QModelIndex source = f.popup->model()->mapToSource(current);
    // Confirms that column 3, used as a plain number here, is the Name column of the source model.
    QCOMPARE(source.sibling(source.row(), Penna::CodeCompletionModel::Name).data().toString(),
             f.popup->model()->mapToSource(current).sibling(source.row(), 3).data().toString());
    // Looks for the source name inside the remembered text, since the popup's own column may show
    // more than the bare name.
    QVERIFY2(chosen.contains(source.sibling(source.row(), 3).data().toString()),
             qPrintable("the current item changed to " + source.sibling(source.row(), 3).data().toString()));
}

void OrvikCompletionWidgetTest::resetWait()
{
    PopupFixture f({"al"});
    RecordingModel model;
    model.setNames(kNames);
    model.announceReset = true;
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isWaitingForReset());
    QVERIFY(!f.popup->isVisible());

    // Setting new names resets the model and so delivers what it announced. The wait ends at once,
    // but showing may take a turn of the event loop, hence QTRY for the visibility only.
    model.setNames({"alpha", "alps"});
    QVERIFY(!f.popup->isWaitingForReset());
    QTRY_VERIFY(f.popup->isVisible());
}

// Aborting does not forget a reset a model announced: the model's rows are
// still about to change, so the next start shows nothing until the reset
// comes, even when the model announces nothing this time.
void OrvikCompletionWidgetTest::resetAwaitedAcrossAbort_data()
{
    QTest::addColumn<bool>("resetBeforeRestart");
    QTest::newRow("reset after the next start") << false;
    QTest::newRow("reset while idle") << true;
}

void OrvikCompletionWidgetTest::resetAwaitedAcrossAbort()
{
    QFETCH(bool, resetBeforeRestart);
    PopupFixture f({"al"});
    RecordingModel model;
    model.setNames(kNames);
    model.announceReset = true;
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isWaitingForReset());
    f.popup->abortCompletion();
    QVERIFY2(f.popup->isWaitingForReset(), "aborting forgot the announced reset");

    // The second start announces nothing, so any waiting after it can only be left over from the
    // first.
    model.announceReset = false;
    if (resetBeforeRestart) {
        model.setNames({"alpha", "alps"});
        QVERIFY(!f.popup->isWaitingForReset());
        // Gives a delayed showing the chance to run. Without it the popup would be found hidden
        // even if the reset had scheduled it to appear.
        QCoreApplication::processEvents();
        QVERIFY2(!f.popup->isVisible(), "a reset while idle shows nothing");
    }
    f.popup->userInvokedCompletion();
    QCoreApplication::processEvents();
    // Visible at once if the reset came while idle. Otherwise the old announcement still holds and
    // the popup stays hidden until the names are set below.
    QCOMPARE(f.popup->isVisible(), resetBeforeRestart);

    if (!resetBeforeRestart) {
        model.setNames({"alpha", "alps"});
        QVERIFY(!f.popup->isWaitingForReset());
        QTRY_VERIFY(f.popup->isVisible());
    }
}

// invokeMethod calls the slots without a signal, so they have no sender to identify a model by.
// ignoreMessage also fails the run if its message never appears, so both warnings are required. No
// wait may begin from such a call.
void OrvikCompletionWidgetTest::badSenders()
{
    PopupFixture f({"al"});
    QTest::ignoreMessage(QtWarningMsg, "waitForReset signal from bad model");
    QMetaObject::invokeMethod(f.popup, "waitForModelReset");
    QTest::ignoreMessage(QtWarningMsg, "bad sender");
    QMetaObject::invokeMethod(f.popup, "completionModelReset");
    QVERIFY(!f.popup->isWaitingForReset());
}

// The list holds one item, "alpine", over the text "alpin". Completing the word by typing leaves
// nothing to offer, but only an automatic completion hides for that reason. Inserting the last
// letter with Tab keeps even the automatic one open.
void OrvikCompletionWidgetTest::showing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("shown");
    QTest::newRow("automatic, partial word") << 0 << "" << true;
    QTest::newRow("automatic, typed to an exact match") << 0 << "type" << false;
    QTest::newRow("automatic, tab to an exact match") << 0 << "tab" << true;
    QTest::newRow("user, typed to an exact match") << 1 << "type" << true;
    QTest::newRow("manual, typed to an exact match") << 2 << "type" << true;
}

void OrvikCompletionWidgetTest::showing()
{
    QFETCH(int, type);
    QFETCH(QString, last);
    QFETCH(bool, shown);
    PopupFixture f({"alpin"});
    RecordingModel model;
    model.setNames({"alpine"});
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 5));
    f.popup->startCompletion(Penna::CodeCompletionModel::InvocationType(type), {&model});
    QVERIFY(f.popup->isVisible());
    const QModelIndex current = f.popup->treeView()->currentIndex();
    // The current row must be an entry that can be executed. Were a header current, Tab and
    // execute() would have nothing to work on.
    QVERIFY2(f.popup->model()->indexIsItem(current), "the first item (not a header) is current");
    QCOMPARE(current.row(), 0);

    if (last == "type")
        QTest::keyClicks(f.view->viewInternal(), "e");
    else if (last == "tab")
        f.popup->tab(false);
    if (!last.isEmpty())
        QCOMPARE(f.doc->line(0), QString("alpine"));
    QCOMPARE(f.popup->isVisible(), shown);
    // Hidden does not mean ended: in the second row the popup is gone but the model keeps its
    // range. That is why the ranges are checked here and not isCompletionActive().
    QVERIFY2(!f.popup->completionRanges().isEmpty(), "no completion is running");
}

void OrvikCompletionWidgetTest::noFocusShowsNothing()
{
    PopupFixture f({"al"});
    RecordingModel model;
    model.setNames(kNames);
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    // Without focus in the view, even an explicit start with a valid range and a model that has
    // matches must show nothing and leave no completion active.
    f.view->clearFocus();
    QVERIFY(!f.view->hasFocus());
    f.popup->startCompletion(Penna::Range(Penna::Cursor(0, 0), Penna::Cursor(0, 2)),
                             QList<Penna::CodeCompletionModel *>{&model}, Penna::CodeCompletionModel::ManualInvocation);
    QVERIFY(!f.popup->isVisible());
    QVERIFY(!f.popup->isCompletionActive());
}

void OrvikCompletionWidgetTest::noActiveWindow()
{
    // Before any start, with no active window, nothing can be followed.
    auto doc = std::make_unique<ZazodDocument>();
    doc->setText("al");
    auto *view = new ZazodView(doc.get(), nullptr);
    // A new view comes with these three models registered. They are removed so that the recording
    // model alone could be invoked.
    view->unregisterCompletionModel(ZazodGlobal::self()->wordCompletionModel());
    view->unregisterCompletionModel(ZazodGlobal::self()->keywordCompletionModel());
    view->unregisterCompletionModel(ZazodGlobal::self()->snippetGlobal()->completionModel());
    // The case needs an application without an active window. That depends on the surroundings, so
    // it is skipped where it cannot be had.
    if (QApplication::activeWindow())
        QSKIP("another window is active");
    RecordingModel model;
    model.setNames(kNames);
    view->completionWidget()->registerCompletionModel(&model);
    view->setCursorPosition(Penna::Cursor(0, 2));
    QTest::ignoreMessage(QtWarningMsg, "No active window to install event filter on!!");
    view->completionWidget()->userInvokedCompletion();
    // The start is given up before any model is involved: the model is not invoked, and no range
    // is left behind that would later have to be aborted.
    QVERIFY2(model.invoked.isEmpty(), qPrintable(QStringLiteral("%1 invocations").arg(model.invoked.size())));
    QVERIFY2(
        view->completionWidget()->completionRanges().isEmpty(),
        qPrintable(QStringLiteral("%1 completions running").arg(view->completionWidget()->completionRanges().size())));
}

void OrvikCompletionWidgetTest::abortAnnouncesOnlyWhenActive()
{
    PopupFixture f({"al"});
    QSignalSpy aborted(f.view, &ZazodView::completionAborted);
    // With nothing running an abort is silent. Listeners of completionAborted can therefore take
    // each signal as the end of a real completion.
    f.popup->abortCompletion();
    QCOMPARE(aborted.count(), 0);

    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 2));
    QVERIFY(f.popup->isVisible());
    f.popup->abortCompletion();
    QVERIFY(!f.popup->isVisible());
    QVERIFY(!f.popup->argumentHintTree()->isVisible());
    QCOMPARE(model.abortedCount, 1);
    QCOMPARE(aborted.count(), 1);
}

void OrvikCompletionWidgetTest::placement()
{
    PopupFixture f({"alpha al"});
    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 8));
    QVERIFY(f.popup->isVisible());

    // The popup is placed by the start of the word (column 6) and not by the cursor (column 8), so
    // it need not move sideways while the word grows.
    const QPoint start = f.view->mapToGlobal(f.view->cursorToCoordinate(Penna::Cursor(0, 6)));
    const qreal lineHeight = f.view->renderer()->config()->fontMetrics().height();
    QCOMPARE(f.popup->y(), int(start.y() + lineHeight + 4.0));
    ZazodCompletionTree *list = f.popup->treeView();
    const int nameColumn = f.popup->model()->translateColumn(Penna::CodeCompletionModel::Name);
    // The list has other content and margins to the left of the names. The popup is moved left by
    // that much, and by 4 px more, so that the names line up with the word in the text.
    QCOMPARE(f.popup->x(), start.x() - 4 - list->columnTextViewportPosition(nameColumn) - list->viewport()->x());
    // The return value tells whether the screen edge limited the position: false here, true in
    // placementAtScreenEdge.
    QVERIFY(!f.popup->updatePosition(false));

    // The popup follows the main window; the move is not swallowed.
    const QPoint before = f.popup->pos();
    f.view->move(f.view->pos() + QPoint(20, 10));
    // Window moves arrive through the event loop, so the popup is polled. It must shift by exactly
    // the same 20 and 10 px as the view.
    QTRY_COMPARE(f.popup->pos(), before + QPoint(20, 10));
}

void OrvikCompletionWidgetTest::placementAtScreenEdge()
{
    PopupFixture f({QString(200, QLatin1Char('x'))}, 780);
    f.view->move(0, 0);
    // The last column shown well inside the view, near the screen's right edge.
    int column = 0;
    // Looks one column ahead and stops when the next one is no longer shown or would reach 720 px.
    // The chosen column is then visible but too close to the edge for the popup to fit at its
    // normal place.
    while (f.view->cursorToCoordinate(Penna::Cursor(0, column + 1)).x() > 0
           && f.view->mapToGlobal(f.view->cursorToCoordinate(Penna::Cursor(0, column + 1))).x() < 720)
        ++column;
    RecordingModel model;
    model.setNames({"xxalpha"});
    model.keepRunning = true;
    // The range covers the two "x" before the cursor, which the item "xxalpha" starts with. The
    // line is one long run of "x", so a range found by word would begin at column 0.
    model.fixedRange = wordBefore(0, column - 2, column);
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, column));
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isVisible());
    const QRect screen = f.view->screen()->geometry();
    // QRect::right() is left + width - 1, so on a screen 800 px wide the expected sum is 799.
    QCOMPARE(f.popup->x() + f.popup->width(), screen.right());
    QVERIFY(f.popup->updatePosition(false));
}

void OrvikCompletionWidgetTest::alignsWithLastRange()
{
    PopupFixture f({"alpha al"});
    RecordingModel early;
    early.setNames(kNames);
    // This range starts at column 0 and the other model's at column 6. Asked without a model,
    // completionRange() must give the one that starts further right, so the popup stands at the
    // word nearest the cursor.
    early.fixedRange = wordBefore(0, 0, 8);
    early.keepRunning = true;
    RecordingModel late;
    late.setNames({"alder"});
    f.popup->registerCompletionModel(&early);
    f.popup->registerCompletionModel(&late);
    f.view->setCursorPosition(Penna::Cursor(0, 8));
    f.popup->userInvokedCompletion();
    QCOMPARE(f.popup->completionRanges().count(), 2);
    QCOMPARE(f.popup->completionRange()->toRange(), wordBefore(0, 6, 8));
}

void OrvikCompletionWidgetTest::scrollingStartOutOfViewEnds()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("al%1").arg(i);
    PopupFixture f(lines);
    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 2));
    QVERIFY(f.popup->isCompletionActive());
    f.view->viewInternal()->verticalScrollBar()->setValue(100);
    QVERIFY(!f.popup->isCompletionActive());
}

// Up to 15 rows the height comes from the rows themselves; from 16 on it is 300 px without
// measuring. 15 and 16 sit on the two sides of that limit.
void OrvikCompletionWidgetTest::height_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("measured");
    QTest::newRow("fifteen rows are measured") << 15 << true;
    QTest::newRow("sixteen rows are 300 px") << 16 << false;
    QTest::newRow("three rows") << 3 << true;
}

void OrvikCompletionWidgetTest::height()
{
    QFETCH(int, items);
    QFETCH(bool, measured);
    PopupFixture f({"a"});
    RecordingModel model;
    QStringList names;
    // Padded to two digits ("a00", "a01" and so on), so all names start with "a" and have the same
    // length.
    for (int i = 0; i < items; ++i)
        names << QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'));
    f.start(model, names, Penna::Cursor(0, 1));
    QVERIFY(f.popup->isVisible());

    ZazodCompletionTree *list = f.popup->treeView();
    ZazodCompletionModel *merged = f.popup->model();
    int rows = 0;
    int sum = 0;
    // Adds up the heights as the popup should, visiting top-level rows and their children. The row
    // count is then compared with the number of items, which makes sure that no header slipped in
    // and distorted the sum.
    for (int r = 0; r < merged->rowCount(); ++r) {
        ++rows;
        sum += list->sizeHintForRow(r);
        const QModelIndex top = merged->index(r, 0);
        for (int c = 0; c < merged->rowCount(top); ++c) {
            ++rows;
            sum += list->sizeHintForIndex(merged->index(c, 0, top)).height();
        }
    }
    QCOMPARE(rows, items);
    const int natural = sum + 2 * f.popup->frameWidth();
    // Measured rows can also exceed the limit: a natural height of 320 is cut to 300 and needs a
    // scroll bar. At 300 or below the height is exact and the bar is switched off, as there is
    // nothing to scroll.
    if (!measured || natural > 300) {
        QCOMPARE(f.popup->height(), 300);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    } else {
        QCOMPARE(f.popup->height(), natural);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    QCOMPARE(list->height(), f.popup->height() - 2 * f.popup->frameWidth());
}

void OrvikCompletionWidgetTest::heightMeasuresNoRowAbove15()
{
    PopupFixture f({"a"});
    SizeHintModel model;
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("a%1").arg(i);
    f.start(model, names, Penna::Cursor(0, 1));
    QVERIFY(f.popup->isVisible());
    // Showing the popup has already asked for hints. The counter is cleared so that it covers
    // updateHeight() alone.
    model.sizeHints = 0;
    f.popup->updateHeight();
    QCOMPARE(model.sizeHints, 0);

    // A refit measures only the rows in view.
    f.popup->treeView()->resizeColumns(true, true);
    QVERIFY2(model.sizeHints > 0, "no size hint was asked");
    // The bound is 240, six queries for each of the 40 rows. Measuring every cell would go past
    // what a refit of the visible rows needs.
    QVERIFY2(model.sizeHints < 40 * 6, qPrintable(QString::number(model.sizeHints)));
}

void OrvikCompletionWidgetTest::heightWithEmbeddedWidget_data()
{
    QTest::addColumn<int>("viewTop");
    QTest::newRow("room below") << 0;
    QTest::newRow("near the screen's bottom") << 420;
}

void OrvikCompletionWidgetTest::heightWithEmbeddedWidget()
{
    QFETCH(int, viewTop);
    PopupFixture f({"a"});
    f.view->move(0, viewTop);
    // The move must have taken effect before the popup is placed, as its top and the room left
    // below it depend on where the view is.
    QApplication::processEvents();
    RecordingModel model;
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'));
    model.setNames(names);
    auto *widget = new QWidget;
    widget->resize(100, 50);
    // Only the first entry can be expanded. It is the one that is current after the start, so
    // expanding the current item shows this widget.
    model.root()->children[0]->roles.insert(Penna::CodeCompletionModel::ExpandableRole, true);
    model.root()->children[0]->roles.insert(Penna::CodeCompletionModel::ExpandWidgetRole,
                                            QVariant::fromValue<QWidget *>(widget));
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 1));
    f.popup->userInvokedCompletion();
    const int bottom = f.view->screen()->geometry().bottom();
    // Never past the screen's bottom.
    const int top = f.popup->geometry().top();
    // Which branch applies depends on where the popup came to stand, so the expectation is worked
    // out from its real top: 300 px if that fits, otherwise down to the screen's bottom edge.
    if (top + 300 <= bottom)
        QCOMPARE(f.popup->height(), 300);
    else
        QCOMPARE(top + f.popup->height(), bottom);

    // The widget is 50 px high and is added to the 300, giving 350. The list is not squeezed to
    // make room unless the screen's bottom gets in the way.
    f.popup->setCurrentItemExpanded(true);
    if (top + 350 <= bottom)
        QCOMPARE(f.popup->height(), 350);
    else
        QCOMPARE(top + f.popup->height(), bottom);
    f.popup->abortCompletion();
}

void OrvikCompletionWidgetTest::refitDebounced()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("a%1").arg(i);
    PopupFixture f({"a"});
    RecordingModel model;
    f.start(model, lines, Penna::Cursor(0, 1));
    ZazodCompletionTree *list = f.popup->treeView();
    // A start only schedules the refit of the columns. Several changes in a row can then share one
    // refit, which runs once the delay is over.
    QVERIFY(list->isResizePending());
    QTRY_VERIFY(!list->isResizePending());

    // While the popup changes its height the contents stay, but the refit
    // is still scheduled.
    list->setScrollingEnabled(false);
    // The scroll bar moves while scrolling is disabled. The pending refit found afterwards must
    // come from this change, because the earlier one has been waited out.
    list->verticalScrollBar()->setValue(5);
    list->setScrollingEnabled(true);
    QVERIFY(list->isResizePending());
}

void OrvikCompletionWidgetTest::listWidth_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("capped");
    QTest::newRow("narrow items") << 1 << false;
    QTest::newRow("a very wide item") << 120 << true;
}

void OrvikCompletionWidgetTest::listWidth()
{
    QFETCH(int, nameLength);
    QFETCH(bool, capped);
    PopupFixture f({"a"});
    RecordingModel model;
    // With a length of 1 the first item is just "a". With 120 it is "a" followed by 119 "w", far
    // wider than the limit.
    f.start(model, {QStringLiteral("a") + QString(nameLength - 1, QLatin1Char('w')), "ab"}, Penna::Cursor(0, 1));
    QVERIFY(f.popup->isVisible());
    ZazodCompletionTree *list = f.popup->treeView();
    // The scroll bar's width comes on top of the width allowed for the items, in the narrow and in
    // the capped case alike.
    const int scrollBar = list->verticalScrollBar()->width();
    // Three quarters of the offscreen screen's 800 px.
    QCOMPARE(list->width(), (capped ? 600 : 75) + scrollBar);
    QCOMPARE(f.popup->width(), list->width() + 2);
    // Only a capped list has content wider than itself, so only then may a horizontal bar appear.
    QCOMPARE(list->horizontalScrollBarPolicy(), capped ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// "extra" is how much wider than needed the column is made. A surplus of 30 px is left alone
// because the change is too small. One of 100 px is also left while the list is below its width
// limit, unless the refit is forced. This keeps the popup from jumping while one types.
void OrvikCompletionWidgetTest::listRefit_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("shrinking by less than 40 px") << 30 << false << false;
    QTest::newRow("shrinking by 40 px, below the width limit") << 100 << false << false;
    QTest::newRow("shrinking by 40 px, forced") << 100 << true << true;
}

void OrvikCompletionWidgetTest::listRefit()
{
    QFETCH(int, extra);
    QFETCH(bool, force);
    QFETCH(bool, shrinks);
    PopupFixture f({"a"});
    RecordingModel model;
    f.start(model, {"alpha", "alphabet"}, Penna::Cursor(0, 1));
    ZazodCompletionTree *list = f.popup->treeView();
    const int name = f.popup->model()->translateColumn(Penna::CodeCompletionModel::Name);
    const int needed = list->columnWidth(name);
    // Guards the comparison below: with a column that was never fitted, "needed" would be close to
    // 0 and prove nothing.
    QVERIFY2(needed >= 5, qPrintable(QStringLiteral("column width %1").arg(needed)));

    list->setColumnWidth(name, needed + extra);
    list->resizeColumns(force, false);
    QCOMPARE(list->columnWidth(name), shrinks ? needed : needed + extra);
}

namespace
{
// At namespace scope because a Qt message handler is a plain function pointer and cannot carry
// state of its own.
QStringList s_messages;
QtMessageHandler s_previousHandler = nullptr;

// Stores the text and passes the message on to the handler that was active before, so that Qt Test
// still sees and logs it.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    s_messages << message;
    // The pointer is set only when qInstallMessageHandler() returns, and it is cleared nowhere, so
    // a call without a predecessor has to be allowed for.
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}
}

// The limit is exclusive: 2000 px is accepted without a word and 2001 is the first width that is
// reported.
void OrvikCompletionWidgetTest::listSizeHintLimit_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("message");
    QTest::newRow("above 2000 px") << 2001 << true;
    QTest::newRow("exactly 2000 px") << 2000 << false;
}

void OrvikCompletionWidgetTest::listSizeHintLimit()
{
    QFETCH(int, width);
    QFETCH(bool, message);
    PopupFixture f({"a"});
    RecordingModel model;
    model.setNames({"alpha"});
    model.root()->children[0]->roles.insert(Qt::SizeHintRole, QSize(width, 16));
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 1));
    f.popup->userInvokedCompletion();

    // The list outlives a single row, so messages left from the row before would otherwise be
    // counted here.
    s_messages.clear();
    s_previousHandler = qInstallMessageHandler(recordMessage);
    f.popup->treeView()->resizeColumns(true, true);
    // Put back before the first check, because a failing QCOMPARE returns from the function at
    // once and would leave the recording handler installed for the tests that follow.
    qInstallMessageHandler(s_previousHandler);
    // The two spaces belong to the text: contains() compares whole strings, so the expectation has
    // to match the message exactly.
    const QString expected = QStringLiteral("got invalid size-hint of width  %1").arg(width);
    QCOMPARE(s_messages.contains(expected), message);
    // Not finding the exact text is weaker than finding no complaint at all, so the quiet row also
    // makes sure that no width was reported.
    if (!message) {
        for (const QString &m : qAsConst(s_messages))
            QVERIFY2(!m.startsWith("got invalid size-hint"), qPrintable(m));
    }
    // Never wider than the limit.
    QVERIFY2(f.popup->treeView()->width() <= 600 + f.popup->treeView()->verticalScrollBar()->width(),
             qPrintable(QStringLiteral("width %1, scroll bar %2")
                            .arg(f.popup->treeView()->width())
                            .arg(f.popup->treeView()->verticalScrollBar()->width())));
}

void OrvikCompletionWidgetTest::listMovesSkipHeaders()
{
    PopupFixture f({"a"});
    RecordingModel model;
    model.setGroups(true);
    // addRow() returns the new node, which then serves as parent for the entries. The result is
    // two headers with the entries "alpha" and "alps" under the first and "amber" under the
    // second.
    CompletionTestModel::Node *first = model.addRow("first group");
    model.root()->children[0]->roles.insert(Penna::CodeCompletionModel::GroupRole, Qt::DisplayRole);
    model.addRow("alpha", {}, QString(), first);
    model.addRow("alps", {}, QString(), first);
    CompletionTestModel::Node *second = model.addRow("second group");
    model.root()->children[1]->roles.insert(Penna::CodeCompletionModel::GroupRole, Qt::DisplayRole);
    model.addRow("amber", {}, QString(), second);
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 1));
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isVisible());

    ZazodCompletionTree *list = f.popup->treeView();
    ZazodCompletionModel *merged = f.popup->model();
    QVERIFY2(merged->hasGroups(), "the model shows its own groups");
    QVERIFY(merged->indexIsItem(list->currentIndex()));
    QVERIFY(list->currentIndex().parent().isValid());
    QStringList seen;
    // Checks the current entry before moving on, so the first and the last are covered too. Three
    // steps, alpha, alps and amber, mean that the second header was passed over and never became
    // current.
    do {
        QVERIFY(merged->indexIsItem(list->currentIndex()));
        seen << merged->mapToSource(list->currentIndex())
                    .sibling(merged->mapToSource(list->currentIndex()).row(), 3)
                    .data()
                    .toString();
    } while (list->nextCompletion());
    QCOMPARE(seen.count(), 3);
    // At the last item the move reports none and stays.
    const QModelIndex last = list->currentIndex();
    QVERIFY(!list->nextCompletion());
    QCOMPARE(list->currentIndex(), last);
    // The very first row is a header, so top() has to go one further to the first entry. From
    // there previousCompletion() reports false instead of moving up to the header.
    list->top();
    QVERIFY(merged->indexIsItem(list->currentIndex()));
    QVERIFY(!list->previousCompletion());
}

void OrvikCompletionWidgetTest::altTapExpands()
{
    PopupFixture f({"a"});
    RecordingModel model;
    model.setNames({"alpha"});
    model.root()->children[0]->roles.insert(Penna::CodeCompletionModel::ExpandableRole, true);
    // The role may hold plain text as well as a widget, unlike in heightWithEmbeddedWidget.
    model.root()->children[0]->roles.insert(Penna::CodeCompletionModel::ExpandWidgetRole, QStringLiteral("details"));
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 1));
    f.popup->userInvokedCompletion();
    // Being able to expand is used here as the sign that the item is collapsed, and being able to
    // collapse as the sign that it is expanded.
    QVERIFY(f.popup->canExpandCurrentItem());

    // A short tap without navigation leaves the item expanded.
    QTest::keyPress(f.view->viewInternal(), Qt::Key_Alt);
    QVERIFY(f.popup->canCollapseCurrentItem());
    QTest::keyRelease(f.view->viewInternal(), Qt::Key_Alt);
    QVERIFY(f.popup->canCollapseCurrentItem());
    // Another tap collapses it again.
    QTest::keyPress(f.view->viewInternal(), Qt::Key_Alt);
    QTest::keyRelease(f.view->viewInternal(), Qt::Key_Alt);
    QVERIFY(f.popup->canExpandCurrentItem());
    // Holding Alt while navigating shows the item only meanwhile.
    QTest::keyPress(f.view->viewInternal(), Qt::Key_Alt);
    QVERIFY(f.popup->canCollapseCurrentItem());
    // This navigation makes the difference between holding and tapping: it is remembered, and the
    // release of Alt then collapses the item instead of leaving it open.
    f.popup->navigateDown();
    QTest::keyRelease(f.view->viewInternal(), Qt::Key_Alt);
    QVERIFY(f.popup->canExpandCurrentItem());
}

void OrvikCompletionWidgetTest::hidingTheViewAborts()
{
    PopupFixture f({"al"});
    QSignalSpy aborted(f.view, &ZazodView::completionAborted);
    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 2));
    QVERIFY(f.popup->isCompletionActive());
    f.view->hide();
    QVERIFY(!f.popup->isCompletionActive());
    // Hiding may lead to more than one abort announcement, so the view's signal is only required
    // to come. The model, in contrast, must be told exactly once.
    QVERIFY2(aborted.count() >= 1, "the completion was not aborted");
    QCOMPARE(model.abortedCount, 1);
}

void OrvikCompletionWidgetTest::execute_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("second model interface") << "model2" << "alphabet";
    QTest::newRow("first model interface") << "plain" << "alphorn";
}

void OrvikCompletionWidgetTest::execute()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    PopupFixture f({"x alph"});
    QSignalSpy executed(f.view, &ZazodView::completionExecuted);
    QSignalSpy aborted(f.view, &ZazodView::completionAborted);
    RecordingModel model2;
    model2.setNames({"alphabet"});
    PlainModel plain;
    // Both branches need one common pointer type. The cast on the first lets the second convert by
    // itself.
    Penna::CodeCompletionModel *model = kind == "model2" ? static_cast<Penna::CodeCompletionModel *>(&model2) : &plain;
    f.popup->registerCompletionModel(model);
    f.view->setCursorPosition(Penna::Cursor(0, 6));
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->isCompletionActive());

    f.popup->execute();
    QCOMPARE(f.doc->line(0), "x " + text);
    QVERIFY(!f.popup->isCompletionActive());
    QCOMPARE(executed.count(), 1);
    // The recorded position is the start of the replaced word, column 2 in "x alph", and not the
    // cursor after the insertion.
    QCOMPARE(executed.first().at(1).value<Penna::Cursor>(), Penna::Cursor(0, 2));
    QCOMPARE(executed.first().at(2).value<Penna::CodeCompletionModel *>(), model);
    // The richer model is told that its completion is over once the item has been executed. The
    // plain one has no such call and shows by its row that it did the edit itself.
    if (kind == "model2")
        QCOMPARE(model2.abortedCount, 1);
    else
        QCOMPARE(plain.executedRow, 0);

    // One undo step takes the whole execution back.
    f.doc->undo();
    QCOMPARE(f.doc->line(0), QString("x alph"));
}

void OrvikCompletionWidgetTest::executeWithoutSelection()
{
    PopupFixture f({"al"});
    RecordingModel model;
    model.setNames(kNames);
    // Executing before any start must do nothing; the popup has no list and no current entry yet.
    f.popup->execute();
    QCOMPARE(f.doc->line(0), QString("al"));

    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->userInvokedCompletion();
    // The completion runs but no entry is current. Executing then inserts nothing and still closes
    // the completion, so Return never leaves a popup behind that cannot be used.
    f.popup->treeView()->setCurrentIndex(QModelIndex());
    f.popup->execute();
    QVERIFY(!f.popup->isCompletionActive());
    QVERIFY2(model.executed.isEmpty(), qPrintable(QStringLiteral("%1 executions").arg(model.executed.size())));
}

void OrvikCompletionWidgetTest::executeModelWithoutRange()
{
    PopupFixture f({"al"});
    RecordingModel first;
    first.setNames({"alpha"});
    f.popup->registerCompletionModel(&first);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->userInvokedCompletion();
    RecordingModel late;
    late.setNames({"alder"});
    f.popup->registerCompletionModel(&late);

    ZazodCompletionTree *list = f.popup->treeView();
    QModelIndex lateIndex;
    // Walks the rows as they are displayed and so also enters expanded groups. Each row is traced
    // to its source model to find the one that belongs to the late model.
    for (QModelIndex i = f.popup->model()->index(0, 0); i.isValid(); i = list->indexBelow(i)) {
        if (f.popup->model()->mapToSource(i).model() == &late)
            lateIndex = i;
    }
    QVERIFY(lateIndex.isValid());
    list->setCurrentIndex(lateIndex);
    f.popup->execute();
    // Without a range there is no word the item could replace, so the model is not called and the
    // text stays. The completion ends all the same.
    QVERIFY2(late.executed.isEmpty(), qPrintable(QStringLiteral("%1 executions").arg(late.executed.size())));
    QCOMPARE(f.doc->line(0), QString("al"));
    QVERIFY(!f.popup->isCompletionActive());
}

void OrvikCompletionWidgetTest::executeReadOnly()
{
    PopupFixture f({"al"});
    RecordingModel model;
    f.start(model, {"alpha"}, Penna::Cursor(0, 2));
    // Made read-only after the start. The popup still calls the model, and it is the edit inside
    // that call which fails, so the completion must end cleanly without any change to the text.
    f.doc->setReadWrite(false);
    f.popup->execute();
    QCOMPARE(model.executed, QStringList{"alpha"});
    QVERIFY(!model.editedOk);
    QCOMPARE(f.doc->line(0), QString("al"));
    QVERIFY(!f.popup->isCompletionActive());
}

void OrvikCompletionWidgetTest::chainedInvocation()
{
    PopupFixture f({"al"});
    RecordingModel model;
    model.setNames({"alpha"});
    model.suffix = "()";
    // Declines the follow-up start, so the single question is recorded and no second list opens.
    model.startAnswer = false;
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 2));
    f.popup->userInvokedCompletion();
    f.popup->execute();
    QCOMPARE(f.doc->line(0), QString("alpha()"));
    // The whole inserted text, with the model's "()" at its end, becomes the typed run. That lets
    // a model react to its last character when it is asked whether to start again.
    QCOMPARE(f.popup->typedText(), QString("alpha()"));
    QVERIFY(f.popup->isAutomaticInvocationPending());
    QTRY_COMPARE(model.startAsked.count(), 1);
    QCOMPARE(model.startAsked.first(), qMakePair(QString("alpha()"), false));
}

void OrvikCompletionWidgetTest::undoStartsNoCompletion_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("undo of an accepted completion") << "undo";
    QTest::newRow("redo of an accepted completion") << "redo";
    QTest::newRow("undo of a deletion of typed text") << "undo deletion";
}

// What an undo or redo puts back was not typed: the list does not open.
void OrvikCompletionWidgetTest::undoStartsNoCompletion()
{
    QFETCH(QString, what);
    PopupFixture f({"x al"});
    RecordingModel model;
    model.setNames({"alphabet"});
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 4));
    if (what == "undo deletion") {
        f.doc->undoManager()->undoSafePoint();
        // Two presses turn "x al" into "x ". The single undo() further down has to bring both
        // letters back, so they form one undo step.
        QTest::keyClick(f.view->viewInternal(), Qt::Key_Backspace);
        QTest::keyClick(f.view->viewInternal(), Qt::Key_Backspace);
        QCOMPARE(f.doc->line(0), QString("x "));
    } else {
        f.popup->userInvokedCompletion();
        QVERIFY(f.popup->isCompletionActive());
        f.popup->execute();
        QCOMPARE(f.doc->line(0), QString("x alphabet"));
        // The start that follows an accepted item has had its turn.
        QTRY_VERIFY(!f.popup->isAutomaticInvocationPending());
        // The follow-up start may have opened the list again. It is closed so that an active
        // completion found later can only come from the undo or redo.
        f.popup->abortCompletion();
        if (what == "redo")
            f.doc->undo();
    }
    // Drops the questions from the preparation, above all the one after the accepted item.
    model.startAsked.clear();

    if (what == "redo")
        f.doc->redo();
    else
        f.doc->undo();
    QCOMPARE(f.doc->line(0), QString(what == "redo" ? "x alphabet" : "x al"));
    // Nothing is expected to happen, so the time in which a delayed start would fire is waited out
    // in full.
    QTest::qWait(250);
    QVERIFY(!f.popup->isCompletionActive());
    QVERIFY2(model.startAsked.isEmpty(), qPrintable(QStringLiteral("%1 start questions").arg(model.startAsked.size())));

    // Typing goes on starting it as before.
    f.view->setCursorPosition(Penna::Cursor(0, f.doc->lineLength(0)));
    QTest::keyClicks(f.view->viewInternal(), "p");
    QTRY_COMPARE(model.startAsked.count(), 1);
}

void OrvikCompletionWidgetTest::tabInsertsCommonPrefix()
{
    PopupFixture f({"al"});
    RecordingModel model;
    f.start(model, {"alphabet", "alphorn"}, Penna::Cursor(0, 2));
    f.popup->tab(false);
    // "alphabet" and "alphorn" agree up to "alph", so two letters are added to "al". Both items
    // still match and the completion goes on.
    QCOMPARE(f.doc->line(0), QString("alph"));
    QVERIFY(f.popup->isCompletionActive());
    // Nothing more in common: the selected item's next character decides.
    f.popup->tab(false);
    // The selected item is "alphabet", so its next letter "a" is added. That rules out "alphorn",
    // and with one item left the rest of it follows in the same step.
    QCOMPARE(f.doc->line(0), QString("alphabet"));
    // An exact match leaves no prefix: nothing is inserted.
    f.popup->tab(false);
    QCOMPARE(f.doc->line(0), QString("alphabet"));
}

// In the first row "alpha" and "alph" match the same two items, and "alp" lets "alpine" in as a
// third. The removal goes on until the set of items changes, from column 5 back to 3. A space
// before the cursor or the start of the line stops it before anything is removed.
void OrvikCompletionWidgetTest::shiftTab_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("back to where the items change") << "alpha" << 5 << "alp";
    QTest::newRow("after a space") << "al " << 3 << "al ";
    QTest::newRow("at column 0") << "al" << 0 << "al";
}

void OrvikCompletionWidgetTest::shiftTab()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, expected);
    PopupFixture f({line});
    RecordingModel model;
    model.setNames({"alpha", "alphabet", "alpine"});
    // The range always begins at column 0. For "al " it includes the space and for column 0 it is
    // empty, so keepRunning is needed to keep the completion alive in these rows.
    model.fixedRange = wordBefore(0, 0, column);
    model.keepRunning = true;
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, column));
    f.popup->startCompletion(Penna::CodeCompletionModel::ManualInvocation, {&model});
    QVERIFY2(!f.popup->completionRanges().isEmpty(), "no completion is running");
    f.popup->tab(true);
    QCOMPARE(f.doc->line(0), expected);
}

void OrvikCompletionWidgetTest::navigation()
{
    PopupFixture f({"a"});
    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 1));
    ZazodCompletionTree *list = f.popup->treeView();
    const QModelIndex first = list->currentIndex();
    QVERIFY(first.isValid());

    // Without hints Up on the first item stays.
    f.popup->cursorUp();
    // At either end the selection stays where it is: it neither wraps round nor becomes empty, and
    // the popup stays usable.
    QCOMPARE(list->currentIndex(), first);
    f.popup->cursorDown();
    QVERIFY2(list->currentIndex() != first,
             qPrintable(QStringLiteral("still on row %1").arg(list->currentIndex().row())));
    f.popup->bottom();
    const QModelIndex last = list->currentIndex();
    f.popup->cursorDown();
    QCOMPARE(list->currentIndex(), last);
    f.popup->top();
    QCOMPARE(list->currentIndex(), first);
}

void OrvikCompletionWidgetTest::navigationRoles()
{
    PopupFixture f({"a"});
    NavigationModel model;
    f.start(model, kNames, Penna::Cursor(0, 1));
    // Showing the list may already have queried the model, so the record is cleared to hold only
    // what the calls below ask for.
    model.asked.clear();
    f.popup->resetHadNavigation();

    QVERIFY(f.popup->navigateAccept());
    QVERIFY(f.popup->hadNavigation());
    QVERIFY(f.popup->navigateLeft());
    QVERIFY(f.popup->navigateRight());
    // Up, down and back report that the model did nothing and ask it for no role. Hence the record
    // below has three entries only, for accept, left and right in the order of the calls.
    QVERIFY(!f.popup->navigateUp());
    QVERIFY(!f.popup->navigateDown());
    QVERIFY(!f.popup->navigateBack());
    QCOMPARE(model.asked, (QList<int>{46, 45, 44}));

    // Through the view's Alt keys.
    model.asked.clear();
    // Alt with Return must arrive at the same place as navigateAccept(), seen by the same role
    // being asked once.
    QTest::keyClick(f.view->viewInternal(), Qt::Key_Return, Qt::AltModifier);
    QCOMPARE(model.asked, QList<int>{46});
}

void OrvikCompletionWidgetTest::embeddedWidgetSlots()
{
    PopupFixture f({"a"});
    RecordingModel model;
    auto *widget = new EmbeddedWidget;
    widget->resize(100, 50);
    model.setNames({"alpha"});
    model.root()->children[0]->roles.insert(Penna::CodeCompletionModel::ExpandableRole, true);
    model.root()->children[0]->roles.insert(Penna::CodeCompletionModel::ExpandWidgetRole,
                                            QVariant::fromValue<QWidget *>(widget));
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 1));
    f.popup->userInvokedCompletion();
    QVERIFY(f.popup->canExpandCurrentItem());
    // The widget becomes the target of navigation only once the item is expanded; then the calls
    // go to its slots instead of the model's roles.
    QVERIFY(f.popup->toggleExpanded());
    QCOMPARE(f.popup->currentEmbeddedWidget(), widget);
    f.popup->navigateAccept();
    QCOMPARE(widget->accepted, 1);
    f.popup->navigateLeft(); // no such slot: ignored
    // A call the widget has no slot for must not change the state: the item is still expanded.
    QVERIFY(f.popup->canCollapseCurrentItem());
    // The second argument asks for a collapse. Afterwards no embedded widget is current any more.
    QVERIFY(f.popup->toggleExpanded(false, true));
    QVERIFY(!f.popup->currentEmbeddedWidget());
    f.popup->abortCompletion();
}

void OrvikCompletionWidgetTest::showConfig()
{
    PopupFixture f({"al"});
    RecordingModel model;
    f.start(model, kNames, Penna::Cursor(0, 2));
    VScriptedDialogResponder responder;
    // The dialog is modal and would wait for a user, so its answer is arranged before showConfig()
    // is called.
    responder.expect(VDialogResponder::Dialog, VDialog::Cancel);
    f.popup->showConfig();
    // The completion ends even though the dialog was cancelled, and exactly one dialog was opened.
    QVERIFY(!f.popup->isCompletionActive());
    QCOMPARE(responder.requests().count(), 1);
}

// Supplies main() with the application object the widgets need. The moc output has to be included
// after it because the classes with Q_OBJECT are declared in this source and not in a header.
QTEST_MAIN(OrvikCompletionWidgetTest)
#include "orvikcompletionwidgettest.moc"
