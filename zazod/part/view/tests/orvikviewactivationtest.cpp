// Ranges that react to the mouse and the caret: one delayed repaint per
// burst of range changes, entering and leaving with feedback calls, the
// boundary rule, and ranges that die while they are in a set.

#include "inputfixture.h"

#include "orviktextrange.h"

#include <penna/movingrangefeedback.h>

#include <QPointer>
#include <QSignalSpy>

#include <memory>

using namespace ViewFixture;
using namespace InputFixture;

namespace
{
// Entries go into one list in the order the calls arrive, so comparing the list checks order,
// repetition and absence at once. The range and view arguments are dropped, so a test with several
// ranges could not tell them apart here.
class RecordingFeedback : public Penna::MovingRangeFeedback
{
public:
    QStringList calls;
    void mouseEnteredRange(Penna::MovingRange *, Penna::View *) override { calls << QStringLiteral("mouse in"); }
    void mouseExitedRange(Penna::MovingRange *, Penna::View *) override { calls << QStringLiteral("mouse out"); }
    void caretEnteredRange(Penna::MovingRange *, Penna::View *) override { calls << QStringLiteral("caret in"); }
    void caretExitedRange(Penna::MovingRange *, Penna::View *) override { calls << QStringLiteral("caret out"); }
};

// The plain part is bold and the dynamic part italic. Only the slot for the given kind is filled,
// so the range reacts to the mouse or to the caret, not to both.
Penna::Attribute::Ptr attributeWithDynamic(Penna::Attribute::ActivationType kind)
{
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    attribute->setFontBold();
    Penna::Attribute::Ptr dynamic(new Penna::Attribute());
    dynamic->setFontItalic(true);
    attribute->setDynamicAttribute(kind, dynamic);
    return attribute;
}

// The caller owns the range. Declare the result after the fixture, so that it is destroyed before
// the document it belongs to.
std::unique_ptr<Penna::MovingRange>
makeRange(Fixture &f, const Penna::Range &range,
          Penna::MovingRange::InsertBehaviors behaviors = Penna::MovingRange::DoNotExpand)
{
    return std::unique_ptr<Penna::MovingRange>(f.doc->newMovingRange(range, behaviors));
}
}

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row,
// so the two names must stay in step.
class ZazodViewActivationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changesCollectOneSpan_data();
    void changesCollectOneSpan();
    void mouseEntersAndLeaves();
    void caretAtBoundary_data();
    void caretAtBoundary();
    void rangeWithoutFeedbackOrDynamicAttribute();
    void deletedRangeGetsNoExit();
    void invalidPositionEmptiesSet();
    void destroyedViewIgnoresQueuedUpdate();
};

void ZazodViewActivationTest::changesCollectOneSpan_data()
{
    QTest::addColumn<QList<int>>("changes"); // triples: first line, last line, with attribute
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    QTest::newRow("two changes join") << QList<int>{10, 12, 1, 40, 41, 1} << 10 << 41;
    QTest::newRow("first without attribute") << QList<int>{1, 30, 0, 5, 6, 1} << 5 << 6;
    QTest::newRow("later ones without attribute") << QList<int>{5, 6, 1, 1, 30, 0} << 5 << 6;
    // After 5 to 6, the change (-1, 9) keeps 5 as the lowest line and raises the highest to 9.
    // Then (2, -1) lowers the lowest to 2 and keeps 9.
    QTest::newRow("a -1 end leaves that end") << QList<int>{5, 6, 1, -1, 9, 1, 2, -1, 1} << 2 << 9;
    // A change without an attribute still queues the update; it just adds no lines to the span.
    QTest::newRow("no attribute at all") << QList<int>{5, 6, 0} << -1 << -1;
}

void ZazodViewActivationTest::changesCollectOneSpan()
{
    QFETCH(QList<int>, changes);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    Fixture f(numberedLines(50));
    // The spy has to exist before the first notification, or the single signal of the burst would
    // be missed.
    QSignalSpy queued(f.view, &ZazodView::delayedUpdateOfView);
    for (int i = 0; i + 2 < changes.size(); i += 3)
        f.view->notifyAboutRangeChange(changes.at(i), changes.at(i + 1), changes.at(i + 2));

    // These checks must come before the event loop runs, since the pending flag and the span last
    // only until the queued update is handled.
    QCOMPARE(queued.count(), 1);
    QVERIFY(f.view->delayedUpdateTriggered());
    QCOMPARE(f.view->lineToUpdateMin(), lowest);
    QCOMPARE(f.view->lineToUpdateMax(), highest);

    QCoreApplication::processEvents();
    QVERIFY(!f.view->delayedUpdateTriggered());
    QCOMPARE(f.view->lineToUpdateMin(), -1);
    QCOMPARE(f.view->lineToUpdateMax(), -1);
}

void ZazodViewActivationTest::mouseEntersAndLeaves()
{
    Fixture f(QStringList{QStringLiteral("hello world"), QStringLiteral("second")});
    QCoreApplication::processEvents();
    RecordingFeedback feedback;
    auto range = makeRange(f, Penna::Range(0, 6, 0, 11));
    range->setAttribute(attributeWithDynamic(Penna::Attribute::ActivateMouseIn));
    range->setFeedback(&feedback);
    // Runs whatever setting up the range has queued, so that a pending update seen later can only
    // stem from a hover.
    QCoreApplication::processEvents();

    hover(f.area(), pointAt(f, 0, 2));
    QVERIFY2(feedback.calls.isEmpty(), qPrintable(feedback.calls.join(QLatin1Char('|'))));

    // Column 7 lies in "world", which the range covers from column 6 to 11.
    hover(f.area(), pointAt(f, 0, 7));
    QCOMPARE(feedback.calls, QStringList{QStringLiteral("mouse in")});
    QVERIFY2(f.view->rangesMouseIn().contains(static_cast<Zazod::TextRange *>(range.get())),
             qPrintable(QStringLiteral("not among the %1 ranges under the mouse").arg(f.view->rangesMouseIn().size())));
    QVERIFY2(f.view->delayedUpdateTriggered(), "entering a range with a dynamic attribute repaints it");
    QCOMPARE(f.view->lineToUpdateMin(), 0);
    QCoreApplication::processEvents();

    // Moving from column 7 to 9 stays inside the range, so neither a second call nor a repaint may
    // follow.
    hover(f.area(), pointAt(f, 0, 9));
    QCOMPARE(feedback.calls.size(), 1);
    QVERIFY(!f.view->delayedUpdateTriggered());

    hover(f.area(), pointAt(f, 1, 2));
    QCOMPARE(feedback.calls, (QStringList{QStringLiteral("mouse in"), QStringLiteral("mouse out")}));
    QCOMPARE(f.view->rangesMouseIn().size(), 0);
    QVERIFY(f.view->delayedUpdateTriggered());
    QCoreApplication::processEvents();
    // Detaches the feedback before the locals are destroyed. A failing check returns early and
    // skips this line; the range is still destroyed before the feedback, because it is declared
    // after it.
    range->setFeedback(nullptr);
}

// At a boundary the caret counts as inside only if text typed there would join the range. With the
// range at 2 to 5, column 5 is inside with ExpandRight and outside with DoNotExpand.
void ZazodViewActivationTest::caretAtBoundary_data()
{
    // The flags travel through the table as an int and are turned back into InsertBehaviors when
    // the range is made.
    QTest::addColumn<int>("behaviors");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("inside");

    // The range covers columns 2..5.
    QTest::newRow("start, growing there") << int(Penna::MovingRange::ExpandLeft) << 2 << true;
    QTest::newRow("start, not growing") << int(Penna::MovingRange::DoNotExpand) << 2 << false;
    QTest::newRow("end, growing there") << int(Penna::MovingRange::ExpandRight) << 5 << true;
    QTest::newRow("end, not growing") << int(Penna::MovingRange::DoNotExpand) << 5 << false;
    QTest::newRow("inside") << int(Penna::MovingRange::DoNotExpand) << 3 << true;
}

void ZazodViewActivationTest::caretAtBoundary()
{
    QFETCH(int, behaviors);
    QFETCH(int, column);
    QFETCH(bool, inside);

    Fixture f(QStringList{QStringLiteral("abcdefgh")});
    RecordingFeedback feedback;
    auto range = makeRange(f, Penna::Range(0, 2, 0, 5), Penna::MovingRange::InsertBehaviors(behaviors));
    // The range has no attribute at all; feedback alone is enough for it to be tracked.
    range->setFeedback(&feedback);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, column)));
    f.view->updateRangesIn(Penna::Attribute::ActivateCaretIn);
    QCOMPARE(f.view->rangesCaretIn().contains(static_cast<Zazod::TextRange *>(range.get())), inside);
    // Exactly one entry is expected, so moving the caret and updating explicitly must not report
    // the same entry twice.
    QCOMPARE(feedback.calls, inside ? QStringList{QStringLiteral("caret in")} : QStringList());
    range->setFeedback(nullptr);
}

void ZazodViewActivationTest::rangeWithoutFeedbackOrDynamicAttribute()
{
    Fixture f(QStringList{QStringLiteral("abcdefgh")});
    auto plain = makeRange(f, Penna::Range(0, 0, 0, 8));
    plain->setAttribute(Penna::Attribute::Ptr(new Penna::Attribute()));
    // A dynamic attribute of the other kind does not count.
    auto other = makeRange(f, Penna::Range(0, 0, 0, 8));
    other->setAttribute(attributeWithDynamic(Penna::Attribute::ActivateMouseIn));
    auto caret = makeRange(f, Penna::Range(0, 0, 0, 8));
    caret->setAttribute(attributeWithDynamic(Penna::Attribute::ActivateCaretIn));

    // Column 4 is well inside all three ranges, so only their attributes can decide which of them
    // enters the set.
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 4)));
    f.view->updateRangesIn(Penna::Attribute::ActivateCaretIn);
    QCOMPARE(f.view->rangesCaretIn().size(), 1);
    QVERIFY2(f.view->rangesCaretIn().contains(static_cast<Zazod::TextRange *>(caret.get())),
             "the range is not the one the caret is in");
}

void ZazodViewActivationTest::deletedRangeGetsNoExit()
{
    Fixture f(QStringList{QStringLiteral("abcdefgh"), QStringLiteral("x")});
    RecordingFeedback feedback;
    auto range = makeRange(f, Penna::Range(0, 2, 0, 6));
    range->setFeedback(&feedback);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 3)));
    f.view->updateRangesIn(Penna::Attribute::ActivateCaretIn);
    QCOMPARE(feedback.calls, QStringList{QStringLiteral("caret in")});

    // The range dies while the view still has it in its caret set. The view has to drop the
    // pointer, or the next update would work on a deleted range.
    range.reset();
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(1, 0)));
    f.view->updateRangesIn(Penna::Attribute::ActivateCaretIn);
    QCOMPARE(feedback.calls, QStringList{QStringLiteral("caret in")});
    QCOMPARE(f.view->rangesCaretIn().size(), 0);
}

void ZazodViewActivationTest::invalidPositionEmptiesSet()
{
    Fixture f(QStringList{QStringLiteral("hello world")});
    RecordingFeedback feedback;
    auto range = makeRange(f, Penna::Range(0, 0, 0, 11));
    range->setFeedback(&feedback);
    hover(f.area(), pointAt(f, 0, 3));
    QCOMPARE(feedback.calls, QStringList{QStringLiteral("mouse in")});

    // Below the text the pointer is at no position.
    hover(f.area(), QPoint(3, f.area()->height() - 2));
    QCOMPARE(feedback.calls, (QStringList{QStringLiteral("mouse in"), QStringLiteral("mouse out")}));
    QCOMPARE(f.view->rangesMouseIn().size(), 0);
    range->setFeedback(nullptr);
}

void ZazodViewActivationTest::destroyedViewIgnoresQueuedUpdate()
{
    auto f = std::make_unique<Fixture>(numberedLines(20));
    // A second view of the document with an update of its own queued too.
    ZazodView *other = new ZazodView(f->doc.get(), nullptr);
    f->view->notifyAboutRangeChange(2, 3, true);
    other->notifyAboutRangeChange(4, 5, true);
    QVERIFY(f->view->delayedUpdateTriggered());
    QVERIFY(other->delayedUpdateTriggered());
    // Fetched while the view is alive; afterwards it serves only for comparing addresses and must
    // not be dereferenced.
    const Penna::View *gone = f->view->pennaView();
    QPointer<ZazodView> deleted(f->view);
    delete f->view;
    // The fixture must not keep a pointer to the view just deleted, as it is still used below and
    // torn down at the end.
    f->view = nullptr;
    QVERIFY(deleted.isNull());
    QCOMPARE(f->doc->views(), QList<Penna::View *>{other->pennaView()});
    QVERIFY2(f->doc->activeView() != gone, "the document still names the deleted view active");

    // The deleted view's queued call finds no view and does nothing; the
    // other view's runs as usual.
    QCoreApplication::processEvents();
    // A cleared flag shows that the event loop did deliver queued updates, so the deleted view's
    // call had its chance to run too.
    QVERIFY(!other->delayedUpdateTriggered());
    QCOMPARE(f->doc->views(), QList<Penna::View *>{other->pennaView()});
    QCOMPARE(f->doc->lines(), 20);
    f.reset();
}

QTEST_MAIN(ZazodViewActivationTest)

#include "orvikviewactivationtest.moc"
